#!/usr/bin/env bash
# Cross-compiles the Qt-free core libraries (flight, localisation, report,
# planners) for Windows with MinGW-w64, so that a mistake that only Windows
# would see fails here too. Extra arguments go to cmake's configure step.
KESTROVIA_BUILD_DIR=${KESTROVIA_BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-windows-core}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing g++-mingw-w64-x86-64-posix
build --toolchain "$ROOT/cmake/mingw-w64-x86_64.cmake" -DKESTROVIA_CORE_ONLY=ON \
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@"
