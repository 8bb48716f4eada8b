#!/usr/bin/env bash
# Lays out what the Android app packages besides its code, for tools/android/build-apk.sh and for
# the Gradle build alike:
#  - build/android/assets: the generated assets (built first when needed), as hard links, without
#    the launcher icons and the generator's own files;
#  - build/android/res: the launcher icons in the app's resource layout (ic_launcher.xhdpi.png
#    becomes mipmap-xhdpi/ic_launcher.png).
# The assets come from build/assets, or from the folder given with --assets DIR (then nothing is
# built).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
assets=""
while [ $# -gt 0 ]; do
  case "$1" in
    --assets) assets=$2; shift 2 ;;
    *) echo "usage: $0 [--assets DIR]" >&2; exit 2 ;;
  esac
done

if [ -z "$assets" ]; then
  # The release tree generates the assets; an unchanged tree does nothing.
  PAVOLUNE_TARGETS=assets bash "$root/tools/build.sh" release -DCMAKE_BUILD_TYPE=Release -DPAVOLUNE_BUILD_TESTS=OFF \
    >/dev/null
  assets=$root/build/assets
fi
if [ ! -f "$assets/ic_launcher.mdpi.png" ]; then
  echo "prepare: $assets holds no generated assets (no launcher icon)" >&2
  exit 1
fi

out=$root/build/android
rm -rf "$out/assets" "$out/res"
mkdir -p "$out/assets" "$out/res"
for f in "$assets"/*; do
  name=$(basename "$f")
  [ -f "$f" ] || continue
  case "$name" in
    ic_launcher*.png)
      # NAME.DENSITY.png -> mipmap-DENSITY/NAME.png
      base=${name%%.*}
      density=${name#*.}
      density=${density%.png}
      mkdir -p "$out/res/mipmap-$density"
      cp "$f" "$out/res/mipmap-$density/$base.png"
      ;;
    *)
      ln "$f" "$out/assets/$name" 2>/dev/null || cp "$f" "$out/assets/$name"
      ;;
  esac
done
