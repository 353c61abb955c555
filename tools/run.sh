#!/usr/bin/env bash
# Installs what is missing, builds Kestrovia and starts it from its own folder.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing
build
cd "$BUILD"
exec ./kestrovia
