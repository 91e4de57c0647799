# A private X server for the calling script, to be sourced:
#   source tools/xvfb_session.sh; start_xvfb WORKDIR
# Xvfb picks a free display itself (-displayfd), so parallel runs never meet on one
# server; DISPLAY is exported only once the server answers, and the server is stopped
# when the calling shell exits. A program started under it should get
# QT_QPA_PLATFORM=xcb, whatever the caller's environment says.
#
# -noreset: by default the server resets itself whenever its last client leaves, and
# the check that it answers is such a client. A program connecting during that reset
# is turned away ("could not connect to display"), which on a busy machine happened
# every few runs.

xvfb_fail() {
  echo "$1"
  cat "$xvfb_work/xvfb.out" 2>/dev/null
  exit 1
}

# Waits up to 30 s for COMMAND to succeed while the server is alive.
xvfb_wait_for() {
  local deadline=$((SECONDS + 30))
  until "$@"; do
    kill -0 "$XVFB_PID" 2>/dev/null || xvfb_fail "Xvfb stopped:"
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

xvfb_display_number() {
  grep -qx '[0-9][0-9]*' "$xvfb_work/display.txt" 2>/dev/null
}

xvfb_answers() {
  xdpyinfo >/dev/null 2>&1
}

start_xvfb() {
  xvfb_work=$1
  mkdir -p "$xvfb_work"
  # The program's autosave of running recordings goes to the session's own directory:
  # never into the user's, and no recording an earlier session left is offered at start.
  export XDG_STATE_HOME="$xvfb_work/state"
  : >"$xvfb_work/display.txt"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$xvfb_work/display.txt" >"$xvfb_work/xvfb.out" 2>&1 &
  XVFB_PID=$!
  trap 'kill $XVFB_PID 2>/dev/null || true' EXIT
  xvfb_wait_for xvfb_display_number || xvfb_fail "Xvfb named no display within 30 s:"
  export DISPLAY=":$(cat "$xvfb_work/display.txt")"
  xvfb_wait_for xvfb_answers || xvfb_fail "X server $DISPLAY did not answer within 30 s:"
}

# For the real-window tests: prints MESSAGE, what the program printed (each program*.out
# in the working directory) and what Xvfb did, stops the program ($pid) and fails.
fail() {
  local out
  echo "$1"
  for out in program*.out "$xvfb_work/xvfb.out"; do
    if [ -s "$out" ]; then echo "$out:"; cat "$out"; fi
  done
  kill "${pid:-}" 2>/dev/null || true
  exit 1
}

# Starts Tarvik (PROGRAM) on this server, what it prints going to OUT, and waits for its
# main window: sets pid and main.
start_tarvik() {
  QT_QPA_PLATFORM=xcb "$1" >"$2" 2>&1 &
  pid=$!
  main=$(wait_for_window --name '^ Tarvik Rubrin$') || fail "window ' Tarvik Rubrin' not found"
}

# Starts a recording on the main window's TY-Schreiber tab, with the keys a pupil uses.
start_yt_recording() {
  xdotool windowfocus --sync "$main"
  xdotool key --window "$main" alt+y  # "T&Y-Schreiber"
  sleep 0.3
  xdotool key --window "$main" alt+s  # "&Start"
}

# Prints the id of the first visible window that `xdotool search --onlyvisible ARGS`
# finds within 30 s; fails when there is none.
wait_for_window() {
  local window="" deadline=$((SECONDS + 30))
  until window=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -1) && [ -n "$window" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
  echo "$window"
}
