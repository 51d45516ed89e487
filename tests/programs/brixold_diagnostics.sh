#!/usr/bin/env bash
# brixold's table of the diagnostics of residual seasonality, in a piped transcript: the
# README's first adjustment of the El Nino temperatures, with item 4 of the Do Seasonal
# Adjustment menu chosen once the filter is applied, and once before any filter is.
# Usage: brixold_diagnostics.sh BRIXOLD SOURCE_DIR WORK_DIR
set -uo pipefail
brixold=$1 source=$2 work=$3
rm -rf "$work"
mkdir -p "$work/tmp"
ln -s "$source/examples" "$work/examples"
cd "$work"
faults=0
fail() { echo "FAIL: $*"; faults=$((faults + 1)); }
run() {
  env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen \
    timeout 60 "$brixold" --no-bell <"$1" >"$2" 2>&1
}

# The answers of the first adjustment, with "4" (and Enter after the table) where the Do
# Seasonal Adjustment menu comes back after the filter was applied: after the four Enters
# that follow its item 2.
awk 'NR == 34 { print "4"; print "" } { print }' "$source/doc/first_adjustment.answers" >answers.txt
sed -n 29,36p answers.txt | tr '\n' '|' | grep -qx '2|||||4||3|' || fail "the answers changed: $(sed -n 29,36p answers.txt | tr '\n' '|')"
run answers.txt transcript.txt || fail "brixold ended with status $?"
grep -qF "Select a number and press RETURN" transcript.txt || fail "no menu in the transcript"
# The menu holds the new item after its own three.
grep -A6 "^    DO SEASONAL ADJUSTMENT$" transcript.txt | grep -qxF "         4. Diagnose Residual Seasonality" ||
  fail "the Do Seasonal Adjustment menu has no item 4"
for piece in "    DIAGNOSE RESIDUAL SEASONALITY" \
             "    Residual seasonality of the first differences (monthly, 479 differences)" \
             "                              before                   after" \
             "    test                   statistic     p-value   statistic     p-value" \
             "    F (11, 467) " "    Kruskal-Wallis " "    Friedman " "    peak at 2pi*6/12 " \
             "    verdict before: residual seasonality" "    verdict after:  "; do
  grep -qF -- "$piece" transcript.txt || fail "the transcript lacks \"$piece\""
done
# The sea temperatures' seasonality is plain before the adjustment: QS far beyond chance.
grep -E '^    QS +653\.481 +1\.3e-142 ' transcript.txt >/dev/null || fail "the QS row: $(grep '^    QS' transcript.txt)"
grep -q $'\e\|\a' transcript.txt && fail "escapes or a bell in a piped transcript"
tail -n 4 transcript.txt | grep -qF "3. EXIT the Program" || fail "the answers do not end at EXIT"

# Before any adjustment the item says why it cannot diagnose, and the menu comes back.
printf '1\nn\n13.5\n9.5\n6\n4\n\n3\n7\n3\n' >early.txt
run early.txt early_transcript.txt || fail "brixold ended with status $? before an adjustment"
grep -qF "There are no seasonally adjusted data to diagnose: apply a seasonal adjustment filter first." \
  early_transcript.txt || fail "no refusal before an adjustment: $(tail -20 early_transcript.txt)"

[ "$faults" -eq 0 ] && echo "brixold's diagnostics table: all checks passed"
exit $((faults > 0))
