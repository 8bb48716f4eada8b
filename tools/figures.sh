#!/usr/bin/env bash
# The game's figures in one report: builds Release, then measures, side by side,
#  - the engine benchmarks (bench/) and the bunnymark against its peers (bench/peers),
#  - the headless speed of the story and the demo scripts, on every core and on two (game time
#    over wall time, drawing only for the screenshots),
#  - cold start to the first frame,
#  - the worst frame of every scene switch (bench_scene_switches),
#  - the peak memory over the whole story and every scene's mean, 99th-percentile and worst
#    frame, from a run that draws every frame as a window does (the trace's "frames" events),
#  - the peak memory of the story, of the demo script and of the player alone (an empty script),
#    headless on two cores, and where it is (tools/memory.sh),
#  - the asset generation time and size, from scratch.
# The report is printed and kept in build/figures/figures.txt.
#   PAVOLUNE_FIGURES_ROUNDS (default 3): rounds of the headless speed, the scene-switch benchmark
#   and the bunnymark.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build/figures"
rounds=${PAVOLUNE_FIGURES_ROUNDS:-3}
story="$root/tests/game_whole/scripts/story.script"
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" release -DCMAKE_BUILD_TYPE=Release -DPAVOLUNE_BUILD_TESTS=OFF >/dev/null
exe="$root/build/release/Classes/pavolune"
bench="$root/build/release/bench"
rm -rf "$out"
mkdir -p "$out"

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
# The value of a numeric field of a JSON line ("t", "worst_ms", ...).
field() { sed -n "s/.*\"$1\":\\([-0-9.e]*\\).*/\\1/p"; }
play() {  # play DIR [options...]: the story into DIR, its largest resident set into DIR/rss
  local dir=$1; shift
  mkdir -p "$dir/data"
  /usr/bin/time -f '%M' -o "$dir/rss" "$exe" --headless --script "$story" --data "$dir/data" --shots "$dir" \
    --trace "$dir/trace.jsonl" --lang en --seed 1 "$@" >"$dir/out.log" 2>&1
}

report() {
  echo "Pavolune figures: $(git -C "$root" rev-parse --short HEAD), $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores"
  echo "($(uname -m), $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -1), load $(cut -d' ' -f1-3 /proc/loadavg))"

  echo
  echo "== Engine benchmarks (Release; Google Benchmark, wall time per iteration)"
  for b in "$bench"/bench_*; do
    # The switches and the bunnymark have sections of their own.
    case "$(basename "$b")" in bench_scene_switches | bench_bunnymark*) continue ;; esac
    echo "-- $(basename "$b")"
    "$b" --benchmark_min_time=0.2 2>/dev/null | sed -n '/^Benchmark/,$p' | grep -v '^---'
  done

  echo
  echo "== The bunnymark against its peers (bench/peers/compare.sh, $rounds rounds)"
  bash "$root/bench/peers/compare.sh" --rounds "$rounds" 2>/dev/null || echo "(the comparison could not run)"

  echo
  echo "== Headless speed (drawn only for the screenshots: game time over wall time, median of $rounds)"
  # The story script and the demo script, on every core and pinned to two (taskset -c 0,1).
  local start end game wall
  speed() {  # speed NAME SCRIPT [taskset...]: the median of $rounds runs
    local name=$1 script=$2; shift 2
    local walls=()
    for _ in $(seq "$rounds"); do
      rm -rf "$out/speed"
      mkdir -p "$out/speed/data"
      start=$(now)
      "$@" "$exe" --headless --script "$script" --data "$out/speed/data" --shots "$out/speed" \
        --trace "$out/speed/trace.jsonl" --lang en --seed 1 >/dev/null 2>&1
      end=$(now)
      walls+=("$(seconds "$start" "$end")")
    done
    game=$(tail -1 "$out/speed/trace.jsonl" | field t)
    wall=$(printf '%s\n' "${walls[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    awk -v n="$name" -v g="$game" -v w="$wall" 'BEGIN { printf "%-22s game time %.1f s in %.2f s of wall time: %.0fx real time\n", n, g, w, g / w }'
  }
  speed "story" "$story"
  speed "story, two cores" "$story" taskset -c 0,1
  speed "demo" "$root/tools/demo.script"
  speed "demo, two cores" "$root/tools/demo.script" taskset -c 0,1
  rm -rf "$out/speed"

  echo
  echo "== Cold start to the first frame (a fresh process: launch, the splash drawn once, exit)"
  : >"$out/first-frame.script"
  local runs=()
  for _ in 1 2 3 4 5 6 7 8 9 10 11; do
    rm -rf "$out/first"
    mkdir -p "$out/first/data"
    start=$(now)
    "$exe" --headless --frame-times --script "$out/first-frame.script" --data "$out/first/data" >/dev/null 2>&1
    end=$(now)
    runs+=("$(seconds "$start" "$end")")
  done
  printf '%s\n' "${runs[@]}" | sort -n | awk '{ v[NR] = $1 } END { printf "median %.3f s, fastest %.3f s, slowest %.3f s over %d runs\n", v[int((NR + 1) / 2)], v[1], v[NR], NR }'

  echo
  echo "== Scene switches (bench_scene_switches, $rounds rounds)"
  "$bench/bench_scene_switches" --rounds "$rounds" 2>/dev/null || true

  echo
  echo "== The story with every frame drawn (640 x 960, as a window draws it)"
  play "$out/story-drawn" --frame-times
  awk '{ printf "peak memory (largest resident set) %.1f MB\n", $1 / 1024 }' "$out/story-drawn/rss"
  echo "frame times of each scene, in the order the story meets them:"
  printf '  %-22s %7s %9s %9s %9s\n' scene frames "mean ms" "p99 ms" "worst ms"
  grep '"ev":"frames"' "$out/story-drawn/trace.jsonl" | while read -r line; do
    printf '  %-22s %7s %9s %9s %9s\n' "$(sed -n 's/.*"name":"\([^"]*\)".*/\1/p' <<<"$line")" \
      "$(field frames <<<"$line")" "$(field mean_ms <<<"$line")" "$(field p99_ms <<<"$line")" \
      "$(field worst_ms <<<"$line")"
  done

  echo
  echo "== Peak memory, headless on two cores (taskset -c 0,1; drawn only for screenshots; tools/memory.sh)"
  : >"$out/nothing.script"
  local name
  for name in "the whole story:$story" "the demo script:$root/tools/demo.script" \
    "the player alone (an empty script):$out/nothing.script"; do
    echo "$name" | cut -d: -f1
    echo "  $(bash "$root/tools/memory.sh" "${name#*:}" 2>&1)"
  done

  echo
  echo "== Assets, generated from scratch"
  start=$(now)
  "$root/build/release/tools/assetgen" --manifest-dir "$root/assets/manifest" --out "$out/assets" \
    --npm "$root/build/npm" >"$out/assetgen.log" 2>&1
  end=$(now)
  echo "$(seconds "$start" "$end") s, $(find "$out/assets" -type f | wc -l) files, $(du -sh "$out/assets" | cut -f1)"
}

report 2>&1 | tee "$out/figures.txt"
