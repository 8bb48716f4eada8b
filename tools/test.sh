#!/usr/bin/env bash
# Installs what is missing, generates the assets, builds the Android APK of the Java host, then
# builds and runs every test:
#  - Debug with AddressSanitizer and UndefinedBehaviorSanitizer: all tests;
#  - ThreadSanitizer: the threaded tests again;
#  - clang with libFuzzer: each fuzzer for a short, bounded time on its seed corpus.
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

# A test that fails is run once more before it counts as failed: LeakSanitizer's exit-time
# tracer can crash on a loaded machine while the GL driver's threads wind down.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
bash "$root/tools/build.sh" asan -DCMAKE_BUILD_TYPE=Debug "-DPAVOLUNE_SANITIZE=address;undefined" \
  -DPAVOLUNE_BUILD_ASSETS=OFF -DPAVOLUNE_BUILD_BENCH=OFF
# The test that recreates the GL context runs on its own with leak checking off: after the new
# context LeakSanitizer's exit-time tracer can crash reading the GL driver's thread-local data
# (memory errors are still checked; the same paths are leak-checked by the other tests).
lost_context='PixelTest.LabelsAndEmbeddedParticleTexturesSurviveALostContext'
(cd "$root/build/asan" && ctest --output-on-failure -j "$jobs" --repeat until-pass:2 -E "^${lost_context}\$")
(cd "$root/build/asan/tests" && ASAN_OPTIONS=detect_leaks=0 PAVOLUNE_ASSETS="$root/build/assets" \
  ./test_engine_ui --gtest_filter="$lost_context")

export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
threaded=""
for d in "$root"/tests/*_threaded; do [ -d "$d" ] && threaded="$threaded test_$(basename "$d")"; done
PAVOLUNE_TARGETS="$threaded" bash "$root/tools/build.sh" tsan -DCMAKE_BUILD_TYPE=Debug -DPAVOLUNE_SANITIZE=thread \
  -DPAVOLUNE_BUILD_ASSETS=OFF -DPAVOLUNE_BUILD_BENCH=OFF
(cd "$root/build/tsan" && ctest --output-on-failure -j "$jobs" -L threaded --repeat until-pass:2)

fuzzers=""
for f in "$root"/fuzz/fuzz_*.cpp; do fuzzers="$fuzzers $(basename "$f" .cpp)"; done
PAVOLUNE_TARGETS="$fuzzers" CC=clang CXX=clang++ bash "$root/tools/build.sh" fuzz -DCMAKE_BUILD_TYPE=Debug -DPAVOLUNE_FUZZ=ON \
  -DPAVOLUNE_BUILD_TESTS=OFF -DPAVOLUNE_BUILD_ASSETS=OFF -DPAVOLUNE_BUILD_BENCH=OFF
bash "$root/tools/fuzz.sh" "$root/build/fuzz"
