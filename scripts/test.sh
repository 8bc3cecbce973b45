#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite twice: a normal build, then one built with
# AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes each reader of untrusted text for
# a few seconds (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${JOBS:-$(nproc)}
for flavour in release sanitize; do
    echo "== $flavour build"
    scripts/build.sh "$flavour"
    dir=build; [ "$flavour" = sanitize ] && dir=build-sanitize
    echo "== $flavour tests"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
echo "== fuzzing, short form"
scripts/fuzz.sh 15
