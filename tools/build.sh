#!/usr/bin/env bash
# Configures and builds one build tree: tools/build.sh NAME [cmake options...]
# Trees live in build/NAME. Assets are generated once into build/assets by the release tree.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
name=$1; shift
dir="$root/build/$name"
jobs=${PAVOLUNE_JOBS:-$(nproc)}
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" -j "$jobs"
