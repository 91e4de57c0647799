#!/usr/bin/env bash
# Renews the README's pictures from the real window under Xvfb: the programming tab with
# the example program docs/lauflicht.tvk, the I/O tab, and the analysis window with a fit
# and in the projector look.
# Usage: tools/screenshots.sh [PROGRAM [DIRECTORY]]
#   (defaults: build/ui/tarvik, docs/; needs xvfb, xdotool, imagemagick, x11-utils)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/ui/tarvik}")
out=$(realpath "${2:-$root/docs}")
work=$(mktemp -d)
source "$root/tools/xvfb_session.sh"
start_xvfb "$work"
trap 'kill $pid 2>/dev/null || true; kill $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT

# A program file on the command line opens the programming tab.
QT_QPA_PLATFORM=xcb "$program" "$root/docs/lauflicht.tvk" >"$work/program.out" 2>&1 &
pid=$!
window=$(wait_for_window --pid "$pid") || { echo "no window; the program printed:"; cat "$work/program.out"; exit 1; }
sleep 1
import -window "$window" "$out/program-tab.png"

# Alt+E: the mnemonic of "&Ein-/Ausgänge"; the meters move after the first ticks.
xdotool windowfocus --sync "$window" key alt+e
sleep 1.5
import -window "$window" "$out/io-tab.png"
echo "written: $out/program-tab.png $out/io-tab.png"

# The analysis window with the example discharge docs/entladung.csv: the tool "Bereich"
# (B) drawn across the plot, "Anpassen" (A) with its fourth model, "Exponentiell"; then
# the projector look (F5).
kill $pid 2>/dev/null || true
QT_QPA_PLATFORM=xcb "$program" --auswerten "$root/docs/entladung.csv" >"$work/program.out" 2>&1 &
pid=$!
window=$(wait_for_window --name '^Tarvik – Auswertung$') || { echo "no analysis window; the program printed:"; cat "$work/program.out"; exit 1; }
sleep 1
xdotool windowfocus --sync "$window" key b
sleep 0.3
xdotool mousemove --window "$window" 90 250 mousedown 1 mousemove --window "$window" 400 250 \
  mousemove --window "$window" 700 250 mouseup 1
sleep 0.5
xdotool key --window "$window" a
sleep 0.5
xdotool key Down Down Down Down Return
sleep 0.8
import -window "$window" "$out/analysis-window.png"
xdotool key --window "$window" F5
sleep 0.8
import -window "$window" "$out/analysis-beamer.png"
echo "written: $out/analysis-window.png $out/analysis-beamer.png"
