#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Zumetra for 64-bit Windows on Debian 12, runs its tests under wine and leaves in
# build-windows/ the zip (zumetra-<version>-win64.zip) and the installer
# (zumetra-<version>-win64-setup.exe):
#   scripts/build-windows.sh [QT_TARBALL]
# QT_TARBALL is Qt for Windows as ../shared/windows holds it, the default; it is unpacked once
# into build-windows/qt, and again only when another tarball is given. Without a tarball given
# and none beside the clone, Qt for Windows is built from Debian's own sources, once, into the
# same folder (scripts/build-qt-windows.sh); qtsvg's upstream source tarball is taken from
# ZUMETRA_QTSVG_TARBALL or ../shared/windows where Debian's archive serves no qt6-svg source.
set -euo pipefail
cd "$(dirname "$0")/.."
shared=$(realpath -m ../shared/windows)
tarball=${1:-$shared/qt-6.4.2-win64-mingw.tar.xz}
if [[ -n ${1:-} && ! -r $1 ]]; then
    echo "build-windows.sh: cannot read $1" >&2
    exit 1
fi
tarball=$(realpath -m "$tarball")
scripts/install-deps.sh windows
jobs=$(nproc)

# The preset expects Qt in build-windows/qt/qt-6.4.2-win64.
qt_dir=build-windows/qt
if [[ -r $tarball ]]; then
    identity="$(stat -c '%s %Y' "$tarball") $tarball"
else
    identity="built from Debian's qt6-base 6.4.2+dfsg-10"
fi
if [[ $(cat "$qt_dir/.unpacked" 2>/dev/null) != "$identity" ]]; then
    rm -rf "$qt_dir"
    mkdir -p "$qt_dir"
    if [[ -r $tarball ]]; then
        tar -C "$qt_dir" -xJf "$tarball"
    else
        echo "build-windows.sh: no $tarball: building Qt for Windows from Debian's sources"
        scripts/build-qt-windows.sh build-windows/qt-build "$qt_dir/qt-6.4.2-win64" "$jobs" \
            "${ZUMETRA_QTSVG_TARBALL:-$shared/qtsvg-6.4.2-src.tar.xz}"
    fi
    if [[ ! -d $qt_dir/qt-6.4.2-win64/lib/cmake/Qt6 ]]; then
        echo "build-windows.sh: no Qt for Windows in $qt_dir/qt-6.4.2-win64/" >&2
        exit 1
    fi
    echo "$identity" >"$qt_dir/.unpacked"
fi

cmake --preset windows
cmake --build --preset windows -j "$jobs"
# The packages first: their own test and the window's run the packaged programs.
cmake --build --preset windows --target windows_packages
ctest --preset windows -j "$jobs"
