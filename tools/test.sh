#!/usr/bin/env bash
# Installs what is missing, generates the assets, builds the Android APK of the Java host, then
# builds and runs every test:
#  - Debug with AddressSanitizer and UndefinedBehaviorSanitizer: all tests;
#  - ThreadSanitizer: the threaded tests again;
#  - clang with libFuzzer: each fuzzer for a short, bounded time on its seed corpus.
# The sanitizer trees build the engine and the game as shared libraries: every test program then
# links one copy of them instead of its own, which keeps all the trees under two gigabytes of disk.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${PAVOLUNE_JOBS:-$(nproc)}
bash "$root/tools/setup.sh"

# The release tree builds the asset generator and writes build/assets.
bash "$root/tools/build.sh" release -DCMAKE_BUILD_TYPE=Release -DPAVOLUNE_BUILD_TESTS=OFF

# The signed debug APK of the Java host, built and verified; skipped only when the API jar and the
# dexer of Debian bullseye cannot be fetched on this machine.
apk_status=0
bash "$root/tools/android/build-apk.sh" --assets "$root/build/assets" || apk_status=$?
if [ "$apk_status" -eq 3 ]; then
  echo "test: Android APK skipped: no Android API jar"
elif [ "$apk_status" -ne 0 ]; then
  exit "$apk_status"
fi

# Leak checking scans every thread's static TLS; the dynamic TLS blocks that the GL driver's
# libraries take are not followed (intercept_tls_get_addr=0): glibc frees such a block while the
# sanitizer still holds its range, and LeakSanitizer's exit-time tracer then reads freed memory
# and crashes. The driver's own allocations are suppressed in any case.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash "$root/tools/build.sh" asan -DCMAKE_BUILD_TYPE=Debug "-DPAVOLUNE_SANITIZE=address;undefined" \
  -DBUILD_SHARED_LIBS=ON -DPAVOLUNE_BUILD_ASSETS=OFF -DPAVOLUNE_BUILD_BENCH=OFF
(cd "$root/build/asan" && ctest --output-on-failure -j "$jobs")

export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
threaded=""
for d in "$root"/tests/*_threaded; do [ -d "$d" ] && threaded="$threaded test_$(basename "$d")"; done
PAVOLUNE_TARGETS="$threaded" bash "$root/tools/build.sh" tsan -DCMAKE_BUILD_TYPE=Debug -DPAVOLUNE_SANITIZE=thread \
  -DBUILD_SHARED_LIBS=ON -DPAVOLUNE_BUILD_ASSETS=OFF -DPAVOLUNE_BUILD_BENCH=OFF
(cd "$root/build/tsan" && ctest --output-on-failure -j "$jobs" -L threaded)

fuzzers=""
for f in "$root"/fuzz/fuzz_*.cpp; do fuzzers="$fuzzers $(basename "$f" .cpp)"; done
PAVOLUNE_TARGETS="$fuzzers" CC=clang CXX=clang++ bash "$root/tools/build.sh" fuzz -DCMAKE_BUILD_TYPE=Debug -DPAVOLUNE_FUZZ=ON \
  -DPAVOLUNE_BUILD_TESTS=OFF -DPAVOLUNE_BUILD_ASSETS=OFF -DPAVOLUNE_BUILD_BENCH=OFF
bash "$root/tools/fuzz.sh" "$root/build/fuzz"
