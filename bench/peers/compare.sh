#!/usr/bin/env bash
# The bunnymark against its peers: Pavolune's engine, a bare-GL baseline and LÖVE 11.
#
# The work is the same on every side: N sprites of four 32 x 32 textures (a disc with a soft
# edge and transparent corners) move and turn in a 640 x 960 frame, placed and moved by the same
# generator, the sprites of one texture drawn one after the other, cleared and drawn every frame
# through GLES2 on Mesa (llvmpipe when there is no GPU), offscreen through EGL, with the
# renderer's default threads. All three keep one frame in flight with the same EGL fence (LÖVE
# through LuaJIT's FFI after it presents a frame, see bunnymark/main.lua), so that none of them
# runs frames ahead of the rasteriser. The baseline is the limit of this renderer: the same
# quads, vertex layout, shader and blend as Pavolune draws them with (untinted premultiplied
# texels, as the sprites are white and opaque), uploaded once a frame and drawn with one draw
# call per texture, and nothing else. Pavolune's renderer would start a frame from its copy of the
# frame before's beginning when that beginning stays the same (a still background); here every
# sprite moves from the first batch on, so every frame is drawn afresh, as on the other sides.
# LÖVE draws them its own way, which gives the same picture (to a step of rounding): its default
# shader (texel times vertex colour), straight-alpha blending and the framebuffer of SDL's
# offscreen window, where ours and the baseline's is an RGBA texture. Every program times
# its frames from a finished pipeline to a finished pipeline after 60 frames of warm-up and
# prints the mean time of a frame.
#
# The three run alternately, round after round, in a rotating order, so that a busy moment of
# the machine falls on all of them alike; the table shows the median of the rounds and the
# ratios of those medians.
#
#   bench/peers/compare.sh [--rounds R] [--frames F] [--sizes "1000 5000 10000 20000"] [--cores 0,1]
#
# --cores pins every program to those cores (taskset). Needs root (or sudo) only to install
# what is missing (LÖVE among it).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
rounds=5
frames=300
sizes="1000 5000 10000 20000"
cores=""
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    *) echo "usage: $0 [--rounds R] [--frames F] [--sizes \"N ...\"] [--cores LIST]" >&2; exit 2 ;;
  esac
done

bash "$root/tools/setup.sh"
if ! command -v love >/dev/null 2>&1; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get install -y -qq --no-install-recommends love
fi
PAVOLUNE_TARGETS="bench_bunnymark bench_bunnymark_gl" bash "$root/tools/build.sh" release \
  -DCMAKE_BUILD_TYPE=Release -DPAVOLUNE_BUILD_TESTS=OFF >/dev/null

bin="$root/build/release/bench"
pin=()
[ -n "$cores" ] && pin=(taskset -c "$cores")
sides=(pavolune baseline love)

# One program's mean frame time in ms for N sprites.
run_side() {
  local side=$1 n=$2
  case "$side" in
    pavolune) "${pin[@]}" "$bin/bench_bunnymark" "$n" "$frames" ;;
    baseline) "${pin[@]}" "$bin/bench_bunnymark_gl" "$n" "$frames" ;;
    love) SDL_VIDEODRIVER=offscreen LOVE_GRAPHICS_USE_OPENGLES=1 SDL_AUDIODRIVER=dummy \
            "${pin[@]}" love "$root/bench/peers/bunnymark" "$n" "$frames" 2>/dev/null ;;
  esac | awk '$1 == "bunnymark" { print $4 }'
}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((r = 0; r < rounds; r++)); do
  for n in $sizes; do
    for ((k = 0; k < ${#sides[@]}; k++)); do
      side=${sides[$(((k + r) % ${#sides[@]}))]}
      ms=$(run_side "$side" "$n")
      [ -n "$ms" ] || { echo "compare: $side gave no figure for $n sprites" >&2; exit 1; }
      echo "$n $side $ms" >>"$results"
    done
  done
  echo "round $((r + 1)) of $rounds done" >&2
done

echo "bunnymark, 640 x 960, mean ms a frame, median of $rounds rounds of $frames frames${cores:+, cores $cores}"
awk -v sizes="$sizes" '
  { v[$1, $2, ++c[$1, $2]] = $3 }
  function median(n, side,    i, j, t, m, a) {
    m = c[n, side]
    for (i = 1; i <= m; i++) a[i] = v[n, side, i]
    for (i = 2; i <= m; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
  }
  END {
    printf "%8s %12s %12s %10s %18s %14s\n", "sprites", "pavolune", "baseline", "love", "pavolune/baseline", "pavolune/love"
    met = 1
    n = split(sizes, list, " ")
    for (i = 1; i <= n; i++) {
      s = list[i]; p = median(s, "pavolune"); b = median(s, "baseline"); l = median(s, "love")
      printf "%8d %12.2f %12.2f %10.2f %18.3f %14.3f\n", s, p, b, l, p / b, p / l
      if (p / b > 1.1 || p >= l) met = 0
    }
    print met ? "goals met: within 1.1x of the baseline and ahead of LOVE at every size" \
              : "goals missed: see the ratios above (at most 1.1 against the baseline, under 1 against LOVE)"
  }' "$results"
