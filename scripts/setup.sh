#!/usr/bin/env bash
# Installs the Debian packages the project needs, only when one is missing.
#   scripts/setup.sh        what the desktop build and its tests need
#   scripts/setup.sh web    that and the web build's tools (Emscripten, Chromium, npm)
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
    libbullet-dev librecast-dev
    nlohmann-json3-dev libglm-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xdotool x11-apps
    python3 python3-matplotlib
    clang libclang-rt-14-dev clang-format
)
if [ "${1:-}" = web ]; then
    packages+=(emscripten binaryen chromium python3-fonttools node-terser)
    # npm comes with some builds of node; Debian's own npm only where there is none.
    command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    run_as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    run_as_root=(sudo)
else
    echo "setup: these packages are missing: ${missing[*]}" >&2
    echo "setup: run this script as root or give this user sudo rights to install them." >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${run_as_root[@]}" apt-get update -qq
"${run_as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
