#!/usr/bin/env bash
# kestran --batch beside its floor (batch_floor: one read, from_chars, a dated CSV line a value,
# one write a file, the same durability) on 1,000 and 20,000 monthly series of 240 points,
# read -> Hodrick-Prescott -> stop-band -> save adjusted, at --jobs 1 and 2. The runs of the
# two programs are interleaved and the median of each is printed with their ratio.
#
# Usage: batch_vs_floor.sh KESTRAN BATCH_FLOOR [WORKDIR] [RUNS]
#   e.g. bench/batch_vs_floor.sh build/release/kestran build/release/bench/batch_floor
# This is a benchmark, not a test: it checks only that both programs succeed.
set -euo pipefail
kestran=$(realpath "$1") floor=$(realpath "$2")
work=${3:-${TMPDIR:-/tmp}/kestran_batch_vs_floor}
runs=${4:-5}
mkdir -p "$work"

# The series: a trend, a seasonal wave and some noise, in the shortest form of each value.
make_inputs() {  # COUNT FOLDER
  [ -f "$2/.complete" ] && return
  rm -rf "$2" && mkdir -p "$2"
  python3 - "$1" "$2" <<'PY'
import math, sys
count, folder = int(sys.argv[1]), sys.argv[2]
for k in range(count):
    lines = ["date,value"]
    for t in range(240):
        v = 100 + 0.1 * k + 0.3 * t + 6 * math.sin(0.5236 * t + k) + 2 * math.cos(1.7 * t * (1 + k % 7))
        lines.append(f"{2000 + t // 12}-{t % 12 + 1:02d},{v!r}")
    with open(f"{folder}/series{k:05d}.csv", "w") as f:
        f.write("\n".join(lines) + "\n")
PY
  touch "$2/.complete"
}

cat >"$work/adjust.recipe" <<'RECIPE'
# kestran recipe 1
read
hodrick-prescott lambda=14400
stopband profile=sigmoid power=3
save adjusted
RECIPE

# Seconds of wall time of one run; the output folder is removed before it, untimed.
timed() {  # OUT COMMAND...
  local out=$1
  shift
  rm -rf "$out"
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

printf '%-8s %-5s %12s %12s %8s %14s\n' files jobs "batch (s)" "floor (s)" ratio "batch series/s"
for count in 1000 20000; do
  inputs="$work/in$count"
  make_inputs "$count" "$inputs"
  for jobs in 1 2; do
    batch_times=() floor_times=()
    for ((r = 0; r < runs; ++r)); do
      batch_times+=("$(timed "$work/out" "$kestran" --batch "$work/adjust.recipe" --out "$work/out" --jobs "$jobs" "$inputs")")
      floor_times+=("$(timed "$work/floor_out" "$floor" --out "$work/floor_out" --jobs "$jobs" "$inputs")")
    done
    b=$(printf '%s\n' "${batch_times[@]}" | median)
    f=$(printf '%s\n' "${floor_times[@]}" | median)
    printf '%-8s %-5s %12.3f %12.3f %8.2f %14.0f\n' "$count" "$jobs" "$b" "$f" \
      "$(echo "$b / $f" | bc -l)" "$(echo "$count / $b" | bc -l)"
  done
done
rm -rf "$work/out" "$work/floor_out"
