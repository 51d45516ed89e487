#!/usr/bin/env bash
# The GNU conventions of a program's command line: --help on the standard output and status 0,
# --version naming the program and its version, and a wrong argument named on the standard
# error with status 2. No window is opened for any of them.
# Usage: command_line.sh PROGRAM VERSION
set -uo pipefail
program=$1 version=$2
name=$(basename "$program")
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
faults=0
fail() { echo "FAIL: $name $*"; faults=$((faults + 1)); }

# Without a display, so that an option that opened a window would fail here.
run() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" "$@" >"$out" 2>"$err"; }

for help in --help -h; do
  run "$help"; status=$?
  [ "$status" -eq 0 ] || fail "$help: status $status"
  grep -q "^Usage: $name \[OPTION\]\.\.\.$" "$out" || fail "$help: no usage line on the standard output"
  grep -q -- "--version" "$out" || fail "$help: --version is not listed"
  grep -q "man $name" "$out" || fail "$help: the manual page is not named"
  [ -s "$err" ] && fail "$help: wrote to the standard error: $(cat "$err")"
done

for v in --version -V; do
  run "$v"; status=$?
  [ "$status" -eq 0 ] || fail "$v: status $status"
  [ "$(head -1 "$out")" = "$name (seasonal adjustment workbench) $version" ] ||
    fail "$v: printed \"$(head -1 "$out")\""
  [ -s "$err" ] && fail "$v: wrote to the standard error"
done

# Each wrong argument, and what the message says of it.
while IFS='|' read -r arg said; do
  run "$arg"; status=$?
  [ "$status" -eq 2 ] || fail "$arg: status $status, not 2"
  [ -s "$out" ] && fail "$arg: wrote to the standard output"
  grep -qF "$name: $said '$arg'" "$err" || fail "$arg: the standard error says \"$(cat "$err")\""
  grep -qF "Try '$name --help' for more information." "$err" || fail "$arg: no pointer to --help"
done <<'CASES'
--bogus|unrecognized option
-x|invalid option
data.txt|extra operand
CASES

# The first option decides: --help after a wrong one is not reached.
run --bogus --help; [ $? -eq 2 ] || fail "--bogus --help: not refused"

[ "$faults" -eq 0 ] && echo "$name: command line as expected"
exit $((faults > 0))
