#!/usr/bin/env bash
# Starts the program in a real X server, finds its window by title, checks that it opens
# at the designed width with nothing of the analog output panel (placed just beyond that
# width) showing at its right edge, takes a screenshot that must not be blank, closes
# the window like a window manager would and expects a clean exit.
# Usage: real_window_smoke.sh PROGRAM CLOSE-TOOL WORKDIR
set -euo pipefail
program=$1 close_tool=$2 work=$3
source "$(dirname "$(realpath "$0")")/../../tools/xvfb_session.sh"
mkdir -p "$work" && cd "$work"
start_xvfb "$work"

start_tarvik "$program" program.out
sleep 0.5  # let the first polling ticks paint the meters
import -window "$main" shot.png
colours=$(convert shot.png -format '%k' info:)
echo "screenshot has $colours colours"
[ "$colours" -gt 16 ] || fail "screenshot is blank"

width=$(xwininfo -id "$main" | awk '$1 == "Width:" {print $2}')
echo "window is $width pixels wide"
[ "$width" -eq 441 ] || fail "the window should be 441 pixels wide"
# A column just left of the page's right frame, from below the tabs to above the status
# bar, is all page background: the background between the two meters.
column=$(convert shot.png -crop "1x400+$((width - 3))+30" +repage -unique-colors \
  -format '%k %[pixel:p{0,0}]' info:)
background=$(convert shot.png -format '%[pixel:p{216,100}]' info:)
echo "right edge column: $column; background: $background"
[ "$column" = "1 $background" ] || fail "something shows at the window's right edge"

"$close_tool" "$main"
for _ in $(seq 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && fail "program did not exit"
wait $pid && status=0 || status=$?
echo "exit code $status"
[ -s program.out ] && fail "the program printed something"
exit $status
