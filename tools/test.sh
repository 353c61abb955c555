#!/usr/bin/env bash
# Installs what is missing, builds Kestrovia and runs every test headless.
# Extra arguments go to cmake's configure step (the sanitizer pass uses them).
# Then the web edition's tests, unless KESTROVIA_WEB_TESTS=0.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
build "$@"
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
if [ "${KESTROVIA_WEB_TESTS:-1}" != 0 ]; then
    bash "$ROOT/tools/web.sh" --test
fi
