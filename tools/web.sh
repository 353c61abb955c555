#!/usr/bin/env bash
# The web edition: installs what is missing, builds the page into build-web/
# and serves it on http://127.0.0.1:8080/ (only this machine can reach it).
#   bash tools/web.sh          build and serve (PORT=8081 for another port)
#   bash tools/web.sh --test   build and run the web tests instead
#   bash tools/web.sh --dist DIR   build and write the site into DIR with
#                              precompressed .br/.gz files and SERVING.txt,
#                              the headers to serve them with
# The differential test compares with the desktop build's kestrovia-cli
# ($KESTROVIA_BUILD_DIR or build/), which is built first when missing.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

WEB_BUILD=${KESTROVIA_WEB_BUILD_DIR:-$ROOT/build-web}
# Debian's emscripten finds its JavaScript modules (acorn) there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

test_mode=0
dist_dir=""
case "${1:-}" in
    --test) test_mode=1 ;;
    --dist)
        dist_dir=${2:-}
        if [ -z "$dist_dir" ]; then echo "usage: bash tools/web.sh --dist DIR" >&2; exit 2; fi ;;
    "") ;;
    *) echo "usage: bash tools/web.sh [--test | --dist DIR]" >&2; exit 2 ;;
esac

# Chromium drives the browser tests; without recommends it stays small.
install_missing emscripten chromium

CLI="$BUILD/kestrovia-cli"
if [ ! -x "$CLI" ]; then
    cmake -S "$ROOT" -B "$BUILD" >/dev/null
    cmake --build "$BUILD" -j "$(nproc)" --target kestrovia-cli
fi

# The browser tests' modules, again only when the lock file changed.
lock="$ROOT/web/tests/package-lock.json"
if [ -f "$lock" ] && [ "$lock" -nt "$ROOT/web/tests/node_modules/.package-lock.json" ]; then
    (cd "$ROOT/web/tests" && npm ci --no-audit --no-fund --loglevel=error)
fi

emcmake cmake -S "$ROOT/web" -B "$WEB_BUILD" -DKESTROVIA_CLI="$CLI" >/dev/null
cmake --build "$WEB_BUILD" -j "$(nproc)"

if [ -n "$dist_dir" ]; then
    exec node "$ROOT/web/Dist.mjs" "$WEB_BUILD/site" "$dist_dir"
fi

if [ "$test_mode" -eq 1 ]; then
    ctest --test-dir "$WEB_BUILD" --output-on-failure
    exit
fi

PORT=${PORT:-8080}
echo "Kestrovia's page: http://127.0.0.1:$PORT/"
exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$WEB_BUILD/site"
