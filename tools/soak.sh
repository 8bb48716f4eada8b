#!/usr/bin/env bash
# The release check's monkey: a million random gestures in all, spread over every scene the
# program can start in and over many seeds, under AddressSanitizer and UndefinedBehaviorSanitizer
# (the test command's sanitizer tree). Fails on any crash, sanitizer report, leak or game that
# stops making progress, naming the command that reproduces it; prints every run's figures and
# the totals.
#   PAVOLUNE_SOAK_EVENTS (default 1000000): gestures in all
#   PAVOLUNE_SOAK_RUN (default 25000): gestures per run (each run: one scene, one seed)
#   PAVOLUNE_JOBS: runs at the same time (default: the cores)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
total=${PAVOLUNE_SOAK_EVENTS:-1000000}
per_run=${PAVOLUNE_SOAK_RUN:-25000}
jobs=${PAVOLUNE_JOBS:-$(nproc)}
out="$root/build/soak"
bash "$root/tools/setup.sh"
[ -d "$root/build/assets" ] || bash "$root/tools/build.sh" release -DCMAKE_BUILD_TYPE=Release -DPAVOLUNE_BUILD_TESTS=OFF
PAVOLUNE_TARGETS=pavolune bash "$root/tools/build.sh" asan -DCMAKE_BUILD_TYPE=Debug "-DPAVOLUNE_SANITIZE=address;undefined" \
  -DPAVOLUNE_BUILD_ASSETS=OFF -DPAVOLUNE_BUILD_BENCH=OFF >/dev/null
exe="$root/build/asan/Classes/pavolune"
export PAVOLUNE_ASSETS="$root/build/assets"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
rm -rf "$out"
mkdir -p "$out"

read -r -a scenes <<<"$("$exe" --help | sed -n 's/^scenes for --start: //p')"
runs=$(( (total + per_run - 1) / per_run ))
echo "soak: $total gestures in $runs runs of up to $per_run over ${#scenes[@]} scenes, $jobs at a time"

# One run: its scene and seed from its number; a line of figures, or FAIL with what to rerun.
soak_one() {
  local n=$1 scene=${scenes[$(( $1 % ${#scenes[@]} ))]} seed=$(( $1 + 1 ))
  local events=$(( n == runs - 1 ? total - n * per_run : per_run ))
  local dir="$out/run-$n"
  mkdir -p "$dir/data"
  local command="$exe --headless --monkey $events --seed $seed --start $scene --lang en --data $dir/data"
  local status=0
  $command >/dev/null 2>"$dir/err.txt" || status=$?
  if [ $status -ne 0 ] || grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer' "$dir/err.txt"; then
    echo "FAIL run $n (exit $status): $command"
    grep -E 'ERROR|runtime error|monkey:' "$dir/err.txt" | head -5 | sed 's/^/  /'
    return 0
  fi
  echo "run $n $scene seed $seed: $(sed -n 's/^pavolune: monkey: //p' "$dir/err.txt")"
  rm -rf "$dir"
}
export -f soak_one
export exe out runs total per_run
export scenes_list="${scenes[*]}"
start=$(date +%s)
seq 0 $(( runs - 1 )) | xargs -P "$jobs" -I{} bash -c 'read -r -a scenes <<<"$scenes_list"; soak_one {}' | tee "$out/runs.txt"
end=$(date +%s)

failed=$(grep -c '^FAIL' "$out/runs.txt" || true)
awk -v secs=$(( end - start )) -v failed="$failed" '
  /^run / {
    runs++
    match($0, /: [0-9]+ events/); events += substr($0, RSTART + 2, RLENGTH - 9)
    match($0, /, [0-9]+ frames/); frames += substr($0, RSTART + 2, RLENGTH - 9)
    match($0, /frames, [0-9.]+ s of game time/); game += substr($0, RSTART + 8, RLENGTH - 25)
    match($0, /\(.*\)/); split(substr($0, RSTART + 1, RLENGTH - 2), seen, ", ")
    for (i in seen) visited[seen[i]] = 1
  }
  END {
    n = 0; for (s in visited) n++
    printf "soak: %d runs, %d gestures, %d frames, %.0f s of game time, %d scenes visited, %d failed, %d s of wall time\n",
      runs, events, frames, game, n, failed, secs
  }' "$out/runs.txt" | tee "$out/summary.txt"
[ "$failed" -eq 0 ]
