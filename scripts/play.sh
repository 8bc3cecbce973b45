#!/usr/bin/env bash
# Sets up, builds and starts the game in a window; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
exec build/mergelings "$@"
