#!/usr/bin/env bash
# Plays the demo scene in a window on the current X display and drives it with xdotool:
#   window_input.sh PAVOLUNE
# A click at window pixel (320, 240) of the 640 x 960 frame is window point (160, 360); Escape
# and Backspace are the Back key, an arrow key tilts; a click after a resize lands by the
# fill-and-crop rule; hiding and showing the window send the app to the background and back. Both must show in the trace the program writes. Every wait polls with a
# generous deadline, so a slow machine only makes the test slower.
set -uo pipefail
exe=$1
work=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- program's standard error"; cat "$work/err.txt" 2>/dev/null
  echo "--- trace"; cat "$work/trace.jsonl" 2>/dev/null
  exit 1
}

# Polls until the trace holds the text (fixed string), for up to $2 seconds.
wait_for_trace() {
  local text=$1 limit=$2 start=$SECONDS
  while (( SECONDS - start < limit )); do
    grep -qF -- "$text" "$work/trace.jsonl" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for $text"
    sleep 0.2
  done
  fail "no $text in the trace after ${limit}s"
}

"$exe" --start Demo --frame 640x960 --data "$work/data" --shots "$work" \
  --trace "$work/trace.jsonl" 2>"$work/err.txt" &
pid=$!

# The window is up and the demo is running (drawn at least once: the scene switch is traced).
wait_for_trace '"name":"DemoScene"' 240
wid=""
start=$SECONDS
while [ -z "$wid" ] && (( SECONDS - start < 120 )); do
  wid=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)
  [ -n "$wid" ] || sleep 0.2
done
[ -n "$wid" ] || fail "no visible window of the program"

# A click well away from the demo's button; the demo logs where its layer saw the touch.
xdotool mousemove --window "$wid" 320 240 || fail "mousemove"
sleep 0.1
xdotool click 1 || fail "click"
wait_for_trace '"text":"touch began 160.0,360.0"' 120
wait_for_trace '"text":"touch ended 160.0,360.0"' 120

# The pointer rests on the window, which therefore has the keyboard (no window manager here).
xdotool key Escape || fail "key"
wait_for_trace '"text":"back"' 120
xdotool key BackSpace || fail "key"
start=$SECONDS
until [ "$(grep -cF '"text":"back"' "$work/trace.jsonl")" -ge 2 ]; do
  (( SECONDS - start < 120 )) || fail "Backspace was not the Back key"
  kill -0 "$pid" 2>/dev/null || fail "the program ended"
  sleep 0.2
done

# A held arrow key tilts the device half a g that way; letting go levels it.
xdotool keydown Right || fail "keydown"
wait_for_trace '"text":"tilt 0.50,0.00,-0.87"' 120
xdotool keyup Right || fail "keyup"
wait_for_trace '"text":"tilt 0.00,0.00,-1.00"' 120

# Resized, the window still fills and crops: at 480 x 480 pixels the factor is 1.5 and 120 pixels
# of the 720-pixel-high window are cut at the top and bottom, so the centre is point (160, 240).
xdotool windowsize "$wid" 480 480 || fail "windowsize"
wait_for_trace '"text":"window frame 480x480"' 120
xdotool mousemove --window "$wid" 240 240 || fail "mousemove"
xdotool click 1 || fail "click"
wait_for_trace '"text":"touch began 160.0,240.0"' 120

# Hidden (as a minimised window is), the app goes to the background and its sound pauses;
# shown again, it returns.
xdotool windowunmap "$wid" || fail "windowunmap"
wait_for_trace '"ev":"effect","op":"pauseAll"' 120
xdotool windowmap "$wid" || fail "windowmap"
wait_for_trace '"ev":"effect","op":"resumeAll"' 120

# SIGTERM ends SDL's loop like closing the window does; the program exits cleanly.
kill -TERM "$pid"
status=0
start=$SECONDS
while kill -0 "$pid" 2>/dev/null && (( SECONDS - start < 120 )); do sleep 0.2; done
if kill -0 "$pid" 2>/dev/null; then fail "the program did not end on SIGTERM"; fi
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
echo "desktop window input: ok"
