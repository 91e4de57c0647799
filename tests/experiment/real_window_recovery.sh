#!/usr/bin/env bash
# A recording that survives a kill, in the real program: Tarvik records on the
# TY-Schreiber tab (the built-in simulation) and is killed with SIGKILL. The sqlite3 tool
# must find the samples in the autosave, all but at most the last second (and a little
# for the keys to reach the program); the next start must ask whether to recover them
# and, with "Ja", show them in "Tarvik – Auswertung". A normal end then leaves no autosave.
# Usage: real_window_recovery.sh PROGRAM CLOSE-TOOL WORKDIR
set -euo pipefail
program=$1 close_tool=$2 work=$3
source "$(dirname "$(realpath "$0")")/../../tools/xvfb_session.sh"
rm -rf "$work" && mkdir -p "$work" && cd "$work"
start_xvfb "$work"
autosaves="$XDG_STATE_HOME/tarvik"

start_tarvik "$program" program1.out
start_yt_recording
started=$(date +%s.%N)
sleep 4
kill -KILL "$pid"
killed=$(date +%s.%N)
wait "$pid" 2>/dev/null || true

autosave=$(ls "$autosaves"/autosave-*.tvx 2>/dev/null | head -1)
[ -n "$autosave" ] || fail "no autosave in $autosaves"
read -r samples last < <(sqlite3 -readonly -separator ' ' "$autosave" \
  "SELECT count(*), max(x) FROM samples")
echo "the autosave holds $samples samples up to t = $last s"
[ "$samples" -gt 0 ] || fail "the autosave holds no samples"
awk -v s="$started" -v k="$killed" -v t="$last" 'BEGIN {
  lost = k - s - t
  printf "recorded for %.2f s, lost %.2f s\n", k - s, lost
  exit !(lost <= 1.5)
}' || fail "more than the last second was lost"

QT_QPA_PLATFORM=xcb "$program" >program2.out 2>&1 &
pid=$!
# The question box; Qt may make its window anew while it settles, so it is looked up
# again and answered through the keyboard focus.
wait_for_window --name '^Tarvik$' >/dev/null || fail "the recovery question did not come"
sleep 0.5
question=$(wait_for_window --name '^Tarvik$') || fail "the recovery question went away"
xdotool windowfocus --sync "$question"
xdotool key Return  # "Ja", the default
analysis=$(wait_for_window --name '^Tarvik – Auswertung$') || fail "the recording was not shown"
main=$(wait_for_window --name '^ Tarvik Rubrin$') || fail "window ' Tarvik Rubrin' not found"
"$close_tool" "$analysis"
"$close_tool" "$main"
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "program did not exit"
wait "$pid" && status=0 || status=$?
echo "exit code $status"
[ "$status" = 0 ] || fail "the program ended with $status"
left=$(ls "$autosaves"/autosave-*.tvx 2>/dev/null || true)
[ -z "$left" ] || fail "autosaves left after a normal end: $left"
[ -s program2.out ] && fail "the program printed something"
exit 0
