#!/usr/bin/env bash
# kestran --batch with and without the diagnose step on 1,000 monthly series of 240 points:
# read -> Hodrick-Prescott -> stop-band -> save adjusted, and then diagnose (its table a file
# and its p-values in the summary). Both write summary.csv and report.html, as every batch
# does. The runs are interleaved and the median of each is printed with their ratio (the
# target: at most 1.3).
#
# Usage: batch_diagnose.sh KESTRAN [WORKDIR] [RUNS] [JOBS]
#   e.g. bench/batch_diagnose.sh build/release/pages/kestran
# This is a benchmark, not a test: it checks only that both runs succeed.
set -euo pipefail
kestran=$(realpath "$1")
work=${2:-${TMPDIR:-/tmp}/kestran_batch_diagnose}
runs=${3:-5}
jobs=${4:-2}
mkdir -p "$work"

inputs="$work/in1000"
if [ ! -f "$inputs/.complete" ]; then
  rm -rf "$inputs" && mkdir -p "$inputs"
  python3 - 1000 "$inputs" <<'PY'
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
  touch "$inputs/.complete"
fi

recipe() {  # FILE EXTRA-STEP
  printf '# kestran recipe 1\nread\nhodrick-prescott lambda=14400\nstopband profile=sigmoid power=3\nsave adjusted\n%s' "$2" >"$1"
}
recipe "$work/plain.recipe" ""
recipe "$work/diagnose.recipe" $'diagnose\n'

timed() {  # RECIPE
  rm -rf "$work/out"
  local start end
  start=$(date +%s.%N)
  "$kestran" --batch "$1" --out "$work/out" --jobs "$jobs" "$inputs" >/dev/null 2>&1 ||
    { echo "failed: $1" >&2; exit 1; }
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

plain=() diagnosed=()
for ((r = 0; r < runs; ++r)); do
  plain+=("$(timed "$work/plain.recipe")")
  diagnosed+=("$(timed "$work/diagnose.recipe")")
done
p=$(printf '%s\n' "${plain[@]}" | median)
d=$(printf '%s\n' "${diagnosed[@]}" | median)
size=$(du -k "$work/out/report.html" | cut -f1)
printf '%-8s %-5s %14s %14s %8s %12s\n' files jobs "plain (s)" "diagnose (s)" ratio "report (kB)"
printf '%-8s %-5s %14.3f %14.3f %8.2f %12s\n' 1000 "$jobs" "$p" "$d" "$(echo "$d / $p" | bc -l)" "$size"
rm -rf "$work/out"
