#!/usr/bin/env bash
# Where a headless run's memory is: tools/memory.sh [--cores LIST] SCRIPT [pavolune options...]
# Plays SCRIPT on the headless player pinned to two cores (taskset, default 0,1) with the
# renderer's default threads, and prints
#  - the peak resident set (the kernel's own maximum, as /usr/bin/time reports it),
#  - the largest resident set seen while sampling the process's memory map every few
#    milliseconds, split into the renderer's code and data (Mesa's driver and the LLVM it
#    compiles shaders with), the other shared libraries, and the heap and anonymous mappings
#    (every allocation: the driver's textures, shaders and frames, decoded pictures and sounds,
#    fonts, the game's own objects, thread stacks).
# Library pages count once they are mapped, even though other processes share them.
# A folder under build/memory takes the run's data, shots and trace.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=0,1
if [ "${1:-}" = "--cores" ]; then cores=$2; shift 2; fi
script=${1:?usage: tools/memory.sh [--cores LIST] SCRIPT [pavolune options...]}
shift
exe="$root/build/release/Classes/pavolune"
out="$root/build/memory/$(basename "$script" .script)"
rm -rf "$out"
mkdir -p "$out/data"

# One sample of /proc/PID/smaps: "total renderer libraries anonymous" in kB.
sample() {
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anon]"; next }
    /^Rss:/ {
      if (name ~ /libLLVM|_dri\.so|libgallium/) r += $2
      else if (name ~ /\.so/ || name ~ /\/pavolune$/) l += $2
      else a += $2
    }
    END { printf "%d %d %d %d\n", r + l + a, r, l, a }' "/proc/$1/smaps" 2>/dev/null || true
}

/usr/bin/time -f '%M' -o "$out/rss" taskset -c "$cores" "$exe" --headless --script "$script" \
  --data "$out/data" --shots "$out" --trace "$out/trace.jsonl" --lang en --seed 1 "$@" >"$out/out.log" 2>&1 &
timer=$!
best="0 0 0 0"
pid=""
while kill -0 "$timer" 2>/dev/null; do
  [ -n "$pid" ] || pid=$(pgrep -P "$timer" -x pavolune || true)
  if [ -n "$pid" ]; then
    now=$(sample "$pid")
    if [ -n "$now" ] && [ "${now%% *}" -gt "${best%% *}" ]; then best=$now; fi
  fi
  sleep 0.005
done
status=0
wait "$timer" || status=$?
if [ "$status" -ne 0 ]; then
  echo "memory: the run failed ($status); see $out/out.log" >&2
  exit "$status"
fi
read -r total renderer libraries anonymous <<<"$best"
awk -v peak="$(cat "$out/rss")" -v t="$total" -v r="$renderer" -v l="$libraries" -v a="$anonymous" 'BEGIN {
  printf "peak resident set %.1f MB; largest sampled %.1f MB = renderer code and data %.1f + other libraries %.1f + heap and anonymous %.1f\n",
    peak / 1024, t / 1024, r / 1024, l / 1024, a / 1024 }'
