#!/usr/bin/env bash
# kestran --batch stopped while it runs: SIGINT and SIGTERM end it cleanly (status 130 and 143,
# a line for every file placed, no staging left), and after a kill -9 the next batch into the
# same folder finishes or removes what was left, so that no hidden file survives and every
# file's outputs are complete or absent.
# Usage: batch_kill.sh KESTRAN WORKDIR
set -uo pipefail
set -m  # each batch in a process group of its own, and SIGINT not ignored in the background
kestran=$1 work=$2
rm -rf "$work" && mkdir -p "$work/in" || exit 1
faults=0
fail() { echo "FAIL: $*"; faults=$((faults + 1)); }

# Small monthly series, many of them, so that a run lasts long enough to be stopped.
count=800
awk -v n="$count" -v dir="$work/in" 'BEGIN {
  for (i = 0; i < n; i++) {
    file = sprintf("%s/s%04d.txt", dir, i)
    for (k = 0; k < 96; k++) printf "%.3f\n", 100 + 10 * sin(k * 3.14159 / 6) + k * 0.1 + i % 7 > file
    close(file)
  }
}'
cat >"$work/kill.recipe" <<'RECIPE'
# kestran recipe 1
read frequency=monthly start=2000-01
hodrick-prescott lambda=14400
stopband
save adjusted
save seasonal
figure adjusted format=eps
RECIPE

# exec: the job's process is kestran itself, which the signals are sent to.
batch() { exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kestran" --batch "$work/kill.recipe" --out "$1" --jobs 2 "$work/in"; }

# The series with their three outputs, and those with some but not all: "WHOLE BROKEN".
complete() {
  find "$1" -maxdepth 1 -type f -size +0 -printf '%f\n' | awk '
    /-adjusted\.csv$|-seasonal\.csv$|-adjusted\.eps$/ { sub(/-(adjusted|seasonal)\.(csv|eps)$/, ""); n[$0]++ }
    END { w = 0; b = 0; for (s in n) if (n[s] == 3) w++; else b++; print w, b }'
}

hidden() { find "$1" -mindepth 1 -name '.*' | head -3; }

# Waits until the batch has placed its first outputs (at most ten seconds).
started() {
  local k
  for k in $(seq 100); do
    ls "$1" 2>/dev/null | grep -q -- '-adjusted\.csv$' && return 0
    sleep 0.1
  done
}

# SIGINT and SIGTERM: the batch ends itself.
for case in INT:130 TERM:143; do
  signal=${case%%:*} status=${case##*:} out="$work/out-$signal"
  batch "$out" >"$work/stdout-$signal" 2>"$work/stderr-$signal" &
  pid=$!
  started "$out"
  sleep 0.1
  kill -"$signal" "$pid"
  wait "$pid"
  got=$?
  if [ "$got" -eq 0 ]; then
    echo "note: the batch ended before SIG$signal reached it"
  else
    [ "$got" -eq "$status" ] || fail "SIG$signal: status $got, not $status"
    grep -q "stopped by SIG$signal" "$work/stderr-$signal" ||
      fail "SIG$signal: the standard error says: $(cat "$work/stderr-$signal")"
  fi
  [ -z "$(hidden "$out")" ] || fail "SIG$signal left $(hidden "$out")"
  read -r placed broken < <(complete "$out")
  [ "$broken" -eq 0 ] || fail "SIG$signal: $broken files have some of their outputs but not all"
  lines=$(grep -c ': ok$' "$work/stdout-$signal")
  [ "$placed" -eq "$lines" ] || fail "SIG$signal: $placed files placed, $lines lines ok"
  [ "$(wc -l <"$work/stdout-$signal")" -eq "$lines" ] ||
    fail "SIG$signal: lines other than ok: $(grep -v ': ok$' "$work/stdout-$signal" | head -3)"
done

# kill -9 at three moments, each time into the same folder; then a whole run.
out="$work/out-KILL"
for delay in 0 0.2 0.1; do
  batch "$out" >/dev/null 2>&1 &
  pid=$!
  started "$out"
  sleep "$delay"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
done
(batch "$out") >"$work/stdout-KILL" 2>"$work/stderr-KILL"
got=$?
[ "$got" -le 1 ] || fail "the run after kill -9: status $got: $(cat "$work/stderr-KILL")"
[ -z "$(hidden "$out")" ] || fail "after kill -9 and a run: $(hidden "$out")"
read -r placed broken < <(complete "$out")
[ "$broken" -eq 0 ] || fail "after kill -9 and a run: $broken files have some of their outputs but not all"
[ "$placed" -eq "$count" ] || fail "after kill -9 and a whole run: $placed of $count files complete"
refused=$(grep -c 'the output folder already holds' "$work/stdout-KILL")
ok=$(grep -c ': ok$' "$work/stdout-KILL")
[ $((refused + ok)) -eq "$count" ] || fail "the run after kill -9: $ok ok and $refused refused of $count"

[ "$faults" -eq 0 ] && echo "kestran --batch stopped and killed: all checks passed"
exit $((faults > 0))
