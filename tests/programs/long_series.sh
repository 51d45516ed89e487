#!/usr/bin/env bash
# A dated monthly series of 5,000 points through both programs' plain roads: brixold piped
# a script of answers (read, polynomial trend, basic filter and its figures, saves with
# dates), and kestran's batch through a trend, a filter, the saves and a figure; a file of
# 100,001 points is refused with the limit named and nothing written for it.
# Usage: long_series.sh BRIXOLD KESTRAN WORK_DIR
set -uo pipefail
brixold=$(realpath "$1") kestran=$(realpath "$2") work=$3
rm -rf "$work" && mkdir -p "$work/tmp" "$work/in" || exit 1
cd "$work"
faults=0
fail() { echo "FAIL: $*"; faults=$((faults + 1)); }

# N monthly values dated from START-01: a rising level, a drifting seasonal pattern, a slow
# cycle.
series() {
  awk -v n="$1" -v start="$2" 'BEGIN {
    pi = atan2(0, -1); print "date,value"
    for (t = 0; t < n; t++) {
      v = 200 + 0.02 * t + (3 + 0.0004 * t) * sin(2 * pi * t / 12 + 0.4) + cos(4 * pi * t / 12)
      v += 4 * sin(2 * pi * t / 233) + 0.3 * sin(0.7 * t * t)
      printf "%d-%02d,%.6f\n", start + int(t / 12), 1 + t % 12, v
    }
  }'
}
series 5000 1700 > in/long.csv
series 100001 1000 > huge.csv

# brixold: the page parameters, the read (the dates taken as the file gives them), a
# quadratic trend, the basic filter with its figures, the adjusted data and the seasonal
# component saved as CSV with their dates.
printf '%s\n' '' 1 n 13.5 9.5 2 1 long.csv '' '' y 'A long series' 3 1 2 '' '' 6 6 1 '' y 1 '' \
  0.5 0.9 '' 2 '' '' '' '' 3 7 1 4 y long_adjusted.csv 3 y long_seasonal.csv 6 7 3 > answers
cp in/long.csv long.csv
env -u DISPLAY -u WAYLAND_DISPLAY TMPDIR="$work/tmp" QT_QPA_PLATFORM=offscreen \
  timeout 120 "$brixold" --no-bell < answers > transcript.txt 2>&1
status=$?
[ "$status" -eq 0 ] || fail "brixold ended with status $status"
grep -qF "There are 5000 data points" transcript.txt || fail "brixold did not read 5000 points"
tail -n 4 transcript.txt | grep -qF "3. EXIT the Program" || fail "the answers do not end at EXIT"
for file in long_adjusted.csv long_seasonal.csv; do
  [ "$(grep -c . "$file" 2>/dev/null)" = 5001 ] || fail "$file does not hold a header and 5000 values"
  tail -n 1 "$file" | grep -q '^2116-08,' || fail "$file does not end in 2116-08"
done
awk -F, 'NR > 1 { if ($2 < 150 || $2 > 350) bad = 1 } END { exit bad }' long_adjusted.csv ||
  fail "long_adjusted.csv does not keep the level of the data"

# The batch: a trend, a seasonal filter, the saves and a figure of the long series.
cat > adjust.recipe <<'RECIPE'
# kestran recipe 1
read frequency=monthly
hodrick-prescott lambda=14400
triple rho=0.8 lambda=0.5 above=3 below=2.5
save adjusted
save seasonal
figure adjusted format=eps
RECIPE
run() { timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kestran" "$@"; }
run --batch adjust.recipe --out out in/long.csv > stdout 2> stderr
status=$?
[ "$status" -eq 0 ] || fail "the batch of the long series: status $status: $(cat stdout stderr)"
grep -qx "in/long.csv: 5000 points: ok" stdout || fail "the batch's line: $(cat stdout)"
for file in out/long-adjusted.csv out/long-seasonal.csv; do
  [ "$(grep -c . "$file" 2>/dev/null)" = 5001 ] || fail "$file does not hold a header and 5000 values"
done
[ -s out/long-adjusted.eps ] || fail "no figure of the long series"

# A file past the limit is refused with the limit named, and nothing is written for it.
mkdir -p in2 && mv huge.csv in2/
run --batch adjust.recipe --out out2 in2/huge.csv > stdout2 2> stderr2
status=$?
[ "$status" -eq 1 ] || fail "a file of 100,001 points: status $status, not 1"
grep -q "100,000" stdout2 || fail "the refusal does not name the limit: $(cat stdout2)"
ls out2/huge-* > /dev/null 2>&1 && fail "outputs written for a refused file"

[ "$faults" -eq 0 ] && echo "the long series ran through brixold and the batch"
exit $((faults > 0))
