#!/usr/bin/env bash
# Configures and builds one build tree: tools/build.sh NAME [cmake options...]
# Trees live in build/NAME. Assets are generated once into build/assets by the release tree.
# PAVOLUNE_TARGETS (space-separated) limits the build to those targets.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=$1; shift
dir="$root/build/$name"
jobs=${PAVOLUNE_JOBS:-$(nproc)}
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
targets=()
for t in ${PAVOLUNE_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$dir" -j "$jobs" "${targets[@]}"
