#!/usr/bin/env bash
# Kills a game playing through the driver (buys, merges, drags, a fight) with SIGKILL at a
# hundred seeded moments, 0 to 10 ms after a purchase, a merge or a move on the board, and checks
# after each kill that a restart finds the whole board, the coins and the level as they stood
# before that line or after it (a duplicate monster, a free one or a lost one fails it). The
# test suite runs the same test with fewer kills.
#   scripts/crash-test.sh [KILLS]     (default 100)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
MERGELINGS_KILLS=${1:-100} build/mergelings_tests --gtest_filter='KillSurvivalTest.*'
