#!/usr/bin/env bash
# Fuzzes the readers of untrusted text with libFuzzer: the save file, the settings file and the
# automation driver's lines. Each target runs for a bounded time from its seed corpus in
# fuzz/corpus/<target> (new finds go to a scratch copy, the committed corpus stays small).
# A crash leaves its input in fuzz/crashes/<target>/; keep it there and the unit tests run it.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]     (default 60; CI runs scripts/fuzz.sh 10)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/setup.sh
jobs=${JOBS:-$(nproc)}
dir=build-fuzz
CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERGELINGS_FUZZ=ON \
    -DMERGELINGS_BENCH=OFF -DMERGELINGS_WERROR=ON >/dev/null
targets=(save_file settings_file driver_lines)
cmake --build "$dir" -j "$jobs" --target "${targets[@]/#/fuzz_}"
status=0
for target in "${targets[@]}"; do
    scratch="$dir/corpus/$target"
    crashes="fuzz/crashes/$target"
    mkdir -p "$scratch" "$crashes"
    echo "== fuzz $target for ${seconds}s"
    if ! ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$dir/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -max_len=4096 -dict=fuzz/json.dict -artifact_prefix="$crashes/" \
        -print_final_stats=1 "$scratch" "fuzz/corpus/$target" >"$dir/$target.log" 2>&1; then
        echo "fuzz: $target found a fault; its input is in $crashes/ (log: $dir/$target.log)" >&2
        tail -n 40 "$dir/$target.log" >&2
        status=1
    else
        grep -E "stat::number_of_executed_units|cov:" "$dir/$target.log" | tail -n 2
    fi
done
exit $status
