#!/usr/bin/env bash
# The analysis window in a real X server, opened as a pupil opens it: the TY-Schreiber
# tab, Start, Stop, a right click on the chart and "Auswerten …" (the item before the menu's last).
# The window "Tarvik – Auswertung" must appear at its start size with a drawn plot; both
# windows are then closed like a window manager would, and the program must exit cleanly.
# Usage: real_window_analysis.sh PROGRAM CLOSE-TOOL WORKDIR
set -euo pipefail
program=$1 close_tool=$2 work=$3
source "$(dirname "$(realpath "$0")")/../../tools/xvfb_session.sh"
mkdir -p "$work" && cd "$work"
start_xvfb "$work"

start_tarvik "$program" program.out
start_yt_recording
sleep 1.5
xdotool key --window "$main" alt+s  # "&Stop"
sleep 0.3
# The chart's menu by a right click. From the top, Up selects the last item ("Klasse
# zeigen …"), the next Up "Auswerten …". On a busy machine the menu may open too late for
# the keys: then the whole gesture is made again (Escape closes what a stray key opened).
open_analysis() {
  xdotool key Escape
  xdotool mousemove --window "$main" 220 200 click 3
  sleep 1
  xdotool key Up
  sleep 0.3
  xdotool key Up
  sleep 0.3
  xdotool key Return
  for _ in $(seq 50); do
    analysis=$(xdotool search --onlyvisible --name '^Tarvik – Auswertung$' 2>/dev/null | head -1)
    [ -n "$analysis" ] && return 0
    sleep 0.1
  done
  return 1
}
open_analysis || open_analysis || open_analysis || fail "window 'Tarvik – Auswertung' not found"
sleep 0.5
import -window "$analysis" analysis.png
colours=$(convert analysis.png -format '%k' info:)
echo "screenshot has $colours colours"
[ "$colours" -gt 16 ] || fail "screenshot is blank"
size=$(xwininfo -id "$analysis" | awk '$1 == "Width:" {w=$2} $1 == "Height:" {h=$2} END {print w "x" h}')
echo "analysis window is $size"
[ "$size" = "1000x650" ] || fail "the analysis window should open at 1000x650"

"$close_tool" "$analysis"
"$close_tool" "$main"
for _ in $(seq 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "program did not exit"
wait $pid && status=0 || status=$?
echo "exit code $status"
[ -s program.out ] && fail "the program printed something"
exit $status
