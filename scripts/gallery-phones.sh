#!/usr/bin/env bash
# The main screens at the tall phone sizes as well as the usual ones: 540x960 and 1080x1920
# (9:16), 390x844 and 430x932 (about 9:19.5), written by the shared gallery into OUT_DIR.
# Usage: scripts/gallery-phones.sh [OUT_DIR] (default build/gallery)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/gallery}
mkdir -p "$out"
python3 /work/shared/tools/gallery.py build/mergelings "$out" \
    --sizes 540x960,1080x1920,390x844,430x932
