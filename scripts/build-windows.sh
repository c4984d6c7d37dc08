#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Zumetra for 64-bit Windows on Debian 12, runs its tests under wine and leaves in
# build-windows/ the zip (zumetra-<version>-win64.zip) and the installer
# (zumetra-<version>-win64-setup.exe):
#   scripts/build-windows.sh [QT_TARBALL]
# QT_TARBALL is Qt for Windows as ../shared/windows/ holds it, the default; it is unpacked once
# into build-windows/qt, and again only when another tarball is given.
set -euo pipefail
tarball=$(realpath -m "${1:-$(dirname "$0")/../../shared/windows/qt-6.4.2-win64-mingw.tar.xz}")
cd "$(dirname "$0")/.."
[[ -r $tarball ]] || { echo "build-windows.sh: cannot read $tarball" >&2; exit 1; }
scripts/install-deps.sh windows

# The preset expects Qt in build-windows/qt/qt-6.4.2-win64.
qt_dir=build-windows/qt
identity="$(stat -c '%s %Y' "$tarball") $tarball"
if [[ $(cat "$qt_dir/.unpacked" 2>/dev/null) != "$identity" ]]; then
    rm -rf "$qt_dir"
    mkdir -p "$qt_dir"
    tar -C "$qt_dir" -xJf "$tarball"
    if [[ ! -d $qt_dir/qt-6.4.2-win64/lib/cmake/Qt6 ]]; then
        echo "build-windows.sh: $tarball holds no qt-6.4.2-win64/" >&2
        exit 1
    fi
    echo "$identity" >"$qt_dir/.unpacked"
fi

jobs=$(nproc)
cmake --preset windows
cmake --build --preset windows -j "$jobs"
# The packages first: their own test and the window's run the packaged programs.
cmake --build --preset windows --target windows_packages
ctest --preset windows -j "$jobs"
