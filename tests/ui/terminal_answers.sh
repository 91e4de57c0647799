#!/bin/sh
# The built program's answers on the terminal, in an empty environment (no display, no
# platform chosen for Qt): a mistyped option and a missing graphical session end it
# before any window, each with its German message on standard error and its status.
#   terminal_answers.sh PROGRAM WORKDIR
set -u
program=$1 work=$2
mkdir -p "$work"
status=0

fail() {
  echo "FAILED: $*" >&2
  status=1
}

# expect STATUS FIRST-ERROR-LINE [ARGUMENT...]
expect() {
  want_status=$1 want_line=$2
  shift 2
  env -i "$program" "$@" >"$work/out" 2>"$work/err"
  got=$?
  [ "$got" -eq "$want_status" ] || fail "tarvik $*: status $got, expected $want_status"
  [ ! -s "$work/out" ] || fail "tarvik $*: printed on standard output: $(cat "$work/out")"
  [ "$(head -n 1 "$work/err")" = "$want_line" ] ||
    fail "tarvik $*: standard error begins '$(head -n 1 "$work/err")'"
}

expect 2 "tarvik: unbekannte Option „--unknown-option“" --unknown-option
grep -qxF 'Aufruf: tarvik [Programmdatei | Versuch] [--auswerten DATEI …]' "$work/err" || fail "the usage does not follow"
expect 2 "tarvik: unbekannte Option „-x“" Ampel.tvk -x
no_session="tarvik: Keine grafische Sitzung gefunden (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt). Tarvik braucht einen Bildschirm."
expect 1 "$no_session"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "more than the one line: $(cat "$work/err")"
expect 1 "$no_session" Ampel.tvk
exit $status
