#!/usr/bin/env bash
# Long play in the optimised build, with the autoplay bot:
# - the same seed gives the same run line for line: FEW levels played twice, each run on its own
#   fresh data folder, print the same level lines;
# - memory stays flat: the resident memory after MANY levels is within 10 % of that after FEW
#   levels, in one run (each the lowest of the ten levels up to there);
# - the peak resident memory of that run stays at 100 MiB or less.
# The test suite runs it as it stands (20 and 200 levels: a few seconds).
#   scripts/long-play.sh [FEW] [MANY] [SEED]     (default 20, 200, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
few=${1:-20}
many=${2:-200}
seed=${3:-1}
scripts/setup.sh
scripts/build.sh release
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
autoplay() {
    build/mergelings --headless --autoplay "$1" --seed "$seed" "${@:2}" 2>/dev/null
}

failed=0
echo "long play: $few levels twice, seed $seed"
autoplay "$few" >"$work/first.txt"
autoplay "$few" >"$work/second.txt"
grep "^level " "$work/first.txt" >"$work/first-levels.txt" || true
grep "^level " "$work/second.txt" >"$work/second-levels.txt" || true
if [ "$(wc -l <"$work/first-levels.txt")" -ne "$few" ]; then
    echo "long play: FAILED: the first run played $(wc -l <"$work/first-levels.txt") of $few levels" >&2
    failed=1
elif ! diff "$work/first-levels.txt" "$work/second-levels.txt" >&2; then
    echo "long play: FAILED: two runs of seed $seed differ (above)" >&2
    failed=1
else
    echo "long play: the two runs print the same $few level lines"
fi

echo "long play: $many levels, memory after $few and after $many"
autoplay "$many" --report "$work/report.json" | tail -n 1
python3 - "$work/report.json" "$few" "$many" <<'PY' || failed=1
import json
import sys

report, few, many = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
summary = json.load(open(report))["summary"]
resident = summary["residentBytesByLevel"]
if len(resident) < many:
    sys.exit(f"long play: FAILED: {len(resident)} of {many} levels played")
mib = 1024 * 1024
# The lowest of the ten levels up to each point: one level's passing peak (a fight's effects
# not yet given back) says nothing, while memory that is never given back raises the lowest.
window = 10
after_few = min(resident[max(0, few - window):few]) / mib
after_many = min(resident[max(0, many - window):many]) / mib
peak = summary["peakResidentBytes"] / mib
growth = (after_many - after_few) / after_few * 100
print(f"long play: resident {after_few:.1f} MiB after {few} levels, {after_many:.1f} MiB after "
      f"{many} ({growth:+.1f} %), peak {peak:.1f} MiB")
if abs(growth) > 10:
    sys.exit("long play: FAILED: memory moved by more than 10 %")
if peak > 100:
    sys.exit("long play: FAILED: the peak is above 100 MiB")
PY
[ "$failed" -eq 0 ] && echo "long play: passed"
exit "$failed"
