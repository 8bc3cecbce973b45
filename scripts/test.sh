#!/usr/bin/env bash
# Sets up, checks that the C++ sources follow .clang-format, builds and runs the whole test
# suite: the web build (unit tests under node and the page in headless Chromium), then the
# desktop build twice: a normal build, then one built with AddressSanitizer and
# UndefinedBehaviorSanitizer; then the short soak (scripts/soak.sh) and the long-play checks
# (scripts/long-play.sh), and fuzzes each reader of untrusted text for a few seconds
# (scripts/fuzz.sh). When the archive cannot serve a library's source, the web step says so and
# the desktop tests decide the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${JOBS:-$(nproc)}

echo "== format"
scripts/check-format.sh

echo "== web build and tests"
web_status=0
scripts/web.sh test || web_status=$?
case $web_status in
    0) echo "== web: passed" ;;
    3) echo "== web: skipped, the archive serves no source of a library the page needs (above)" ;;
    *) echo "== web: FAILED (exit code $web_status, above); the desktop tests run still" ;;
esac

for flavour in release sanitize; do
    echo "== $flavour build"
    scripts/build.sh "$flavour"
    dir=build; [ "$flavour" = sanitize ] && dir=build-sanitize
    echo "== $flavour tests"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
echo "== soak, short form: 20 autoplayed levels under the sanitizers"
scripts/soak.sh 20
echo "== long play: 20 levels twice line for line, memory after 20 and after 200 levels"
scripts/long-play.sh
echo "== fuzzing, short form"
scripts/fuzz.sh 15
[ $web_status -eq 0 ] || [ $web_status -eq 3 ]
