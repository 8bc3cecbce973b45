#!/usr/bin/env bash
# Plays LEVELS levels with the autoplay bot (default 1000) in the build with AddressSanitizer and
# UndefinedBehaviorSanitizer, and fails on any sanitizer report (leaks at exit included), on a
# level the bot could not finish ("stuck", "no fight"), or on a run that ends without its
# summary. The test suite runs it on 20 levels.
#   scripts/soak.sh [LEVELS] [SEED]     (default 1000 levels, seed 1)
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-1000}
seed=${2:-1}
scripts/setup.sh
scripts/build.sh sanitize
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "soak: $levels levels, seed $seed, under the sanitizers"
status=0
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    build-sanitize/mergelings --headless --autoplay "$levels" --seed "$seed" \
    >"$work/levels.txt" 2>"$work/log.txt" || status=$?

failed=0
fail() {
    echo "soak: FAILED: $1" >&2
    failed=1
}
[ "$status" -eq 0 ] || fail "the game exited with status $status"
if grep -E -m 5 "AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:" \
    "$work/log.txt" >&2; then
    fail "a sanitizer report (above; the log's last lines follow)"
    tail -n 40 "$work/log.txt" >&2
fi
if grep -E "stuck|no fight" "$work/levels.txt" >&2; then
    fail "the bot could not finish a level (above)"
fi
played=$(grep -c "^level " "$work/levels.txt" || true)
[ "$played" -eq "$levels" ] || fail "$played of $levels levels played"
grep -q "^summary: " "$work/levels.txt" || fail "no summary line"
tail -n 1 "$work/levels.txt"
[ "$failed" -eq 0 ] && echo "soak: passed"
exit "$failed"
