#!/usr/bin/env bash
# Installs what is missing, builds everything (Release), generates the assets and starts the game:
# in a window when there is a display, otherwise a scripted headless demo that writes screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" release -DCMAKE_BUILD_TYPE=Release
game="$root/build/release/Classes/pavolune"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
shots="$root/shots"
mkdir -p "$shots"
"$game" --headless --script "$root/tools/demo.script" --shots "$shots" --trace "$shots/trace.jsonl" "$@"
echo "headless demo done: screenshots in $shots"
