#!/usr/bin/env bash
# Kills a game playing through the driver (buys, merges, drags, a fight) with SIGKILL at a
# hundred seeded moments and checks after each kill that the save file and the settings file
# parse and hold the state before the last driver line or after it. The test suite runs the
# same test with fewer kills.
#   scripts/crash-test.sh [KILLS]     (default 100)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
MERGELINGS_KILLS=${1:-100} build/mergelings_tests --gtest_filter='KillSurvivalTest.*'
