#!/usr/bin/env bash
# Starts the built program in a real X server, finds its window by title, takes a
# screenshot that must not be blank, closes the window like a window manager would and
# expects a clean exit. Usage: real_window_smoke.sh PROGRAM CLOSE-TOOL WORKDIR
set -euo pipefail
program=$1 close_tool=$2 work=$3
mkdir -p "$work" && cd "$work"

display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export DISPLAY=$display

"$program" >program.out 2>&1 &
pid=$!
window=""
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^ Tarvik Rubrin$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "window ' Tarvik Rubrin' not found"; kill $pid; exit 1; }

sleep 0.5  # let the first polling ticks paint the meters
import -window "$window" shot.png
colours=$(convert shot.png -format '%k' info:)
echo "screenshot has $colours colours"
[ "$colours" -gt 16 ] || { echo "screenshot is blank"; exit 1; }

"$close_tool" "$window"
for _ in $(seq 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "program did not exit"; kill $pid; exit 1; fi
wait $pid && status=0 || status=$?
echo "exit code $status"
if [ -s program.out ]; then echo "program printed:"; cat program.out; exit 1; fi
exit $status
