#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the asset tools need, or only the
# packages named on the command line (tools/setup.sh aapt zipalign).
# Idempotent: does nothing when everything is present. Needs root (or sudo) only to install.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang libclang-rt-14-dev
  libsdl2-dev libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri libgbm1
  libpng-dev libjpeg62-turbo-dev zlib1g-dev
  libfreetype-dev libharfbuzz-dev libharfbuzz-bin libfribidi-dev
  libpugixml-dev libbox2d-dev libcurl4-openssl-dev
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev librsvg2-dev ffmpeg
  festival festvox-us-slt-hts espeak-ng pocketsphinx pocketsphinx-en-us
  fonts-noto-core fonts-noto-cjk
  openjdk-17-jdk-headless android-libnativehelper-dev android-liblog-dev
  xvfb xauth xdotool
  love
  time
)
if [ $# -gt 0 ]; then PACKAGES=("$@"); fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Node.js may come from another repository that bundles npm; only ask Debian when it is absent.
if [ $# -eq 0 ] && ! command -v npm >/dev/null 2>&1; then missing+=(nodejs npm); fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
