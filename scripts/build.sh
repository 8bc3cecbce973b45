#!/usr/bin/env bash
# Configures and builds one flavour: "release" into build/, "sanitize" into build-sanitize/.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-release}
case "$flavour" in
    release) dir=build; options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    sanitize) dir=build-sanitize; options=(-DCMAKE_BUILD_TYPE=Debug -DMERGELINGS_SANITIZE=ON) ;;
    *) echo "build: unknown flavour '$flavour' (release or sanitize)" >&2; exit 2 ;;
esac
jobs=${JOBS:-$(nproc)}
cmake -S . -B "$dir" -G Ninja -DMERGELINGS_WERROR=ON "${options[@]}" >/dev/null
cmake --build "$dir" -j "$jobs"
