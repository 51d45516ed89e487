#!/usr/bin/env bash
# The README's first adjustment in brixold: the committed script of answers is piped through
# the program as the README says (--no-bell: a transcript without bells), with figures drawn
# off the screen, in a fresh folder.
# The transcript (standard output and error together) must hold the program's own text alone:
# in particular no warning of Qt's about XDG_RUNTIME_DIR, which is left unset here.
# Usage: first_adjustment.sh BRIXOLD SOURCE_DIR WORK_DIR
set -uo pipefail
brixold=$1 source=$2 work=$3
rm -rf "$work"
mkdir -p "$work/tmp"
ln -s "$source/examples" "$work/examples"
cd "$work"
faults=0
fail() { echo "FAIL: $*"; faults=$((faults + 1)); }

env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen \
  timeout 60 "$brixold" --no-bell < "$source/doc/first_adjustment.answers" > transcript.txt 2>&1
status=$?
[ "$status" -eq 0 ] || fail "brixold ended with status $status"

for piece in "There are 480 data points" "The name of the data = El Nino sea surface temperature" \
             "What is the degree of the polynomial?" "Specify value of the  rho" \
             "SEASONALLY ADJUSTED TRENDED DATA" "Name the new data file =elnino_adjusted.txt" \
             "3. EXIT the Program"; do
  grep -qF "$piece" transcript.txt || fail "the transcript lacks \"$piece\""
done
# The walk ends by choosing EXIT, not by running out of answers at a question.
tail -n 4 transcript.txt | grep -qF "3. EXIT the Program" || fail "the answers do not end at EXIT"
# Every line is the program's: no toolkit's warning, no escape sequence, no bell.
grep -n "QStandardPaths\|XDG_RUNTIME_DIR\|^qt\.\|^Q[A-Z][A-Za-z]*:" transcript.txt && fail "a foreign line in the transcript"
grep -q $'\e\|\a' transcript.txt && fail "escapes or a bell in a piped transcript"
# The private runtime folder is gone again.
[ -z "$(ls -A tmp)" ] || fail "left behind in the temporary folder: $(ls -A tmp)"

for file in elnino_adjusted.txt elnino_seasonal.txt; do
  [ "$(grep -c . "$file" 2>/dev/null)" = 480 ] || fail "$file does not hold 480 values"
done
# The adjusted data keep the level of the data (about 23 degrees) and lose the seasonal swing.
awk '{ s += $1; if ($1 < 15 || $1 > 35) bad = 1 } END { exit !(NR == 480 && !bad && s / NR > 21 && s / NR < 25) }' \
  elnino_adjusted.txt || fail "elnino_adjusted.txt does not look like adjusted sea temperatures"

[ "$faults" -eq 0 ] && echo "the first adjustment ran to its end"
exit $((faults > 0))
