#!/usr/bin/env bash
# kestran --batch as a user runs it: no display at all (no DISPLAY, WAYLAND_DISPLAY or
# QT_QPA_PLATFORM), a recipe with a figure, a folder of real series with a hostile member, and
# the exit statuses of a refused file, a bad recipe and a wrong command line.
# Usage: batch.sh KESTRAN EXAMPLES WORKDIR
set -uo pipefail
kestran=$1 examples=$2 work=$3
rm -rf "$work" && mkdir -p "$work/in" || exit 1
faults=0
fail() { echo "FAIL: $*"; faults=$((faults + 1)); }
run() { timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kestran" "$@"; }

cp "$examples/eu_electrical_equipment_monthly.csv" "$examples/us_real_gdp_quarterly.txt" "$work/in/"
printf '\001\002\003' >"$work/in/binary.txt"
mkfifo "$work/in/fifo.txt"
cat >"$work/adjust.recipe" <<'RECIPE'
# kestran recipe 1
read frequency=monthly start=1995-01
hodrick-prescott lambda=1600
stopband profile=sigmoid power=3
save adjusted
figure adjusted format=png
RECIPE

run --batch "$work/adjust.recipe" --out "$work/out" --jobs 2 "$work/in" >"$work/stdout" 2>"$work/stderr"
status=$?
[ "$status" -eq 1 ] || fail "a folder with bad files: status $status, not 1"
grep -qx "$work/in/eu_electrical_equipment_monthly.csv: 257 points: ok" "$work/stdout" ||
  fail "the dated series: $(cat "$work/stdout")"
grep -qx "$work/in/us_real_gdp_quarterly.txt: 203 points: ok" "$work/stdout" ||
  fail "the undated series: $(cat "$work/stdout")"
grep -q "^$work/in/binary.txt: 0 points: line 2: " "$work/stdout" || fail "the binary file is not named"
grep -q "^$work/in/fifo.txt: 0 points: line 2: " "$work/stdout" || fail "the FIFO is not named"
[ -s "$work/stderr" ] && fail "the standard error (not a terminal) holds: $(cat "$work/stderr")"
for f in eu_electrical_equipment_monthly-adjusted.csv us_real_gdp_quarterly-adjusted.csv \
         eu_electrical_equipment_monthly-adjusted.png adjust.recipe; do
  [ -s "$work/out/$f" ] || fail "$f was not written"
done
head -c 8 "$work/out/us_real_gdp_quarterly-adjusted.png" | od -An -c | grep -q "P   N   G" ||
  fail "the figure is not a PNG"

# A bad recipe: status 2, its line on the standard error, nothing written.
printf '# kestran recipe 1\nbutterworth order=8\n' >"$work/bad.recipe"
run --batch "$work/bad.recipe" --out "$work/out2" "$work/in" >"$work/stdout" 2>"$work/stderr"
status=$?
[ "$status" -eq 2 ] || fail "a bad recipe: status $status, not 2"
grep -q "bad.recipe: line 2: butterworth needs cutoff=" "$work/stderr" || fail "bad recipe: $(cat "$work/stderr")"
[ -e "$work/out2" ] && fail "a bad recipe made the output folder"

# Wrong command lines: status 2.
run --batch "$work/adjust.recipe" "$work/in" >/dev/null 2>&1; [ $? -eq 2 ] || fail "no --out: not 2"
run --batch "$work/adjust.recipe" --out "$work/o3" >/dev/null 2>&1; [ $? -eq 2 ] || fail "no FILE: not 2"
run --batch "$work/adjust.recipe" --out "$work/o3" --jobs 0 x >/dev/null 2>&1; [ $? -eq 2 ] || fail "--jobs 0: not 2"

# All good: status 0.
run --batch "$work/adjust.recipe" --out "$work/o4" "$work/in/eu_electrical_equipment_monthly.csv" >/dev/null 2>&1
status=$?
[ "$status" -eq 0 ] || fail "one good file: status $status, not 0"

# A recipe of many settings, written by hand from the manual, over the quarterly series.
mkdir -p "$work/q" && cp "$examples/us_real_gdp_quarterly.txt" "$examples/us_real_gdp_quarterly_semicolon.csv" "$work/q/"
cat >"$work/many.recipe" <<'RECIPE'
# kestran recipe 1
page width=12 height=8
read frequency=quarterly start=1959-Q1
log
polynomial degree=2 weights=cosine-bell max=3
extend kind=morph points=8
lowpass kind=sigmoid lower=10 upper=20
stopband profile=upper-cosine truncation=0.75 widths=3,4,4,3/2,8,0,0
save adjusted
save cycle format=text
figure seasonal format=eps
RECIPE
run --batch "$work/many.recipe" --out "$work/o5" "$work/q" >"$work/stdout" 2>"$work/stderr"
status=$?
[ "$status" -eq 0 ] || fail "many settings: status $status, not 0: $(cat "$work/stdout" "$work/stderr")"
for f in us_real_gdp_quarterly-adjusted.csv us_real_gdp_quarterly-cycle.txt \
         us_real_gdp_quarterly_semicolon-adjusted.csv us_real_gdp_quarterly-seasonal.eps; do
  [ -s "$work/o5/$f" ] || fail "many settings: $f was not written"
done

# The README's example: its recipe over the examples folder adjusts the dated series at the
# frequencies of their dates and passes over the undated files and the twin, status 0.
cat >"$work/readme.recipe" <<'RECIPE'
# kestran recipe 1
hodrick-prescott lambda=14400
stopband profile=sigmoid power=3
save adjusted
save seasonal
figure adjusted format=pdf
RECIPE
run --batch "$work/readme.recipe" --out "$work/adjusted" "$examples" >"$work/stdout" 2>"$work/stderr"
status=$?
[ "$status" -eq 0 ] || fail "the README's example: status $status: $(cat "$work/stdout" "$work/stderr")"
[ "$(grep -c ': ok$' "$work/stdout")" -eq 2 ] || fail "the README's example: $(cat "$work/stdout")"
[ "$(grep -c ': skipped: ' "$work/stdout")" -eq 3 ] || fail "the README's example: $(cat "$work/stdout")"
grep -q "extract.py\|README.md" "$work/stdout" && fail "the README's example read a file that is no series"
head -2 "$work/adjusted/us_real_gdp_quarterly_semicolon-adjusted.csv" | grep -q '^1959-Q1,' ||
  fail "the quarterly GDP was not adjusted as quarterly data from 1959-Q1"
head -2 "$work/adjusted/eu_electrical_equipment_monthly-seasonal.csv" | grep -q '^1995-01,' ||
  fail "the monthly turnover was not adjusted as monthly data from 1995-01"
for f in eu_electrical_equipment_monthly-adjusted.pdf us_real_gdp_quarterly_semicolon-adjusted.pdf; do
  [ -s "$work/adjusted/$f" ] || fail "the README's example: $f was not written"
done

[ "$faults" -eq 0 ] && echo "kestran --batch: all checks passed"
exit $((faults > 0))
