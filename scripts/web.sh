#!/usr/bin/env bash
# The game in a browser. Installs what is missing (Emscripten, Chromium, playwright-core), builds
# the wasm libraries once (cached outside the clone), builds the game as a page in build-web/page
# and then:
#   scripts/web.sh          serves the page on this machine's port 8080 (MERGELINGS_WEB_PORT)
#   scripts/web.sh build    only builds
#   scripts/web.sh test     runs the unit tests under node and the browser test in Chromium
# Exit code 3: the archive serves no source of a library the page needs (the message says which).
set -euo pipefail
cd "$(dirname "$0")/.."
action=${1:-serve}
cache=${MERGELINGS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/mergelings-web}
jobs=${JOBS:-$(nproc)}
playwright_version=1.66.1
export MERGELINGS_WEB_CACHE=$cache
# Debian's emcc finds its JavaScript modules only here.
export NODE_PATH=/usr/share/nodejs

install_tools() {
    scripts/setup.sh web
    local installed=$cache/npm/node_modules/playwright-core/package.json
    mkdir -p "$cache/npm"
    # Under a lock: worktrees and CI runs on one machine share the cache.
    (
        flock 9
        if ! grep -q "\"version\": \"$playwright_version\"" "$installed" 2>/dev/null; then
            npm install --silent --no-audit --no-fund --no-save --prefix "$cache/npm" \
                "playwright-core@$playwright_version" >&2
        fi
    ) 9>"$cache/npm.lock"
}

build() {
    local prefix status=0
    prefix=$(scripts/web-prefix.sh) || status=$?
    [ $status -eq 0 ] || return $status
    # A build folder configured on another prefix keeps that prefix's libraries in its cache, so
    # a change of the libraries would never reach the page: it is configured anew.
    if [ -f build-web/CMakeCache.txt ] \
        && grep -F "$cache/prefix-" build-web/CMakeCache.txt | grep -qvF "$prefix"; then
        rm -rf build-web/CMakeCache.txt build-web/CMakeFiles
    fi
    emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERGELINGS_WERROR=ON \
        -DMERGELINGS_WEB_PREFIX="$prefix" -DMERGELINGS_WEB_NODE_MODULES="$cache/npm/node_modules" \
        >/dev/null
    cmake --build build-web -j "$jobs"
}

serve() {
    local port=${MERGELINGS_WEB_PORT:-8080} address
    echo "web: the game is at http://localhost:$port/"
    for address in $(hostname -I 2>/dev/null); do
        case $address in *:*) ;; *) echo "web: on a phone on the same network: http://$address:$port/" ;; esac
    done
    echo "web: stop with Ctrl+C"
    exec node web/static_server.cjs build-web/page 0.0.0.0 "$port"
}

install_tools
case $action in
    build) build ;;
    test) build; ctest --test-dir build-web --output-on-failure ;;
    serve) build; serve ;;
    *) echo "web: unknown action '$action' (build, test or serve)" >&2; exit 2 ;;
esac
