#!/usr/bin/env bash
# Checks the C++ that only an Android build compiles, without an NDK:
#  - every source with an __ANDROID__ branch, and the JNI glue, is compiled for syntax and types
#    (clang++ -fsyntax-only) with __ANDROID__ defined, Android's own jni.h (Debian's
#    android-libnativehelper-dev) and its log header (android-liblog-dev);
#  - the CMake project configures as an Android build would (ANDROID set), and that build's
#    sources leave out the desktop's window, runner, headless player and SDL2 sound.
# tools/android/check-sources.sh [SCRATCH_DIR]   (default build/android/check)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=${1:-$root/build/android/check}
jni_dir=/usr/include/android/nativehelper
log_dir=/usr/include/android
[ -f "$jni_dir/jni.h" ] || { echo "check-sources: no Android jni.h (android-libnativehelper-dev)" >&2; exit 1; }
[ -f "$log_dir/android/log.h" ] || { echo "check-sources: no Android log.h (android-liblog-dev)" >&2; exit 1; }

cd "$root"
mapfile -t sources < <({ grep -rl --include='*.cpp' -e '__ANDROID__' -e '<jni\.h>' engine Classes android
  find engine android -path '*/jni/*.cpp'; } | sort -u)
[ ${#sources[@]} -gt 0 ] || { echo "check-sources: no Android sources found" >&2; exit 1; }
# shellcheck disable=SC2046
flags=(-std=c++20 -D__ANDROID__ -DPAVOLUNE_HAVE_JNI=1 -DGL_GLEXT_PROTOTYPES=1
  -Wall -Wextra -Wpedantic -Wno-unused-parameter -Werror
  -isystem "$jni_dir" -isystem "$log_dir" -I "$root" -I "$root/Classes"
  $(pkg-config --cflags freetype2 harfbuzz fribidi libavformat libavcodec libswresample libavutil))
failed=0
for f in "${sources[@]}"; do
  if ! clang++ "${flags[@]}" -fsyntax-only "$f"; then
    echo "check-sources: $f does not compile for Android" >&2
    failed=1
  fi
done
echo "check-sources: ${#sources[@]} Android sources checked"

# The Android build's configuration, on this machine's compiler: only its choices are checked.
rm -rf "$scratch"
cmake -S "$root" -B "$scratch" -G Ninja -DANDROID=ON -DANDROID_ABI=arm64-v8a >"$scratch.log" 2>&1 ||
  { cat "$scratch.log" >&2; echo "check-sources: the project does not configure for Android" >&2; exit 1; }
commands=$(cat "$scratch/compile_commands.json")
for wanted in android/jni/PavoluneNative.cpp engine/services/jni/HostAudio.cpp engine/platform/Launch.cpp; do
  grep -q "\"file\": \"$root/$wanted\"" <<<"$commands" ||
    { echo "check-sources: the Android build leaves out $wanted" >&2; failed=1; }
done
for unwanted in engine/platform/desktop/ engine/platform/headless/ engine/platform/harness/ \
    engine/platform/Runner.cpp engine/services/AudioSdlBackend.cpp Classes/main.cpp tests/ tools/ bench/; do
  grep -q "\"file\": \"$root/$unwanted" <<<"$commands" &&
    { echo "check-sources: the Android build compiles $unwanted" >&2; failed=1; }
done
exit $failed
