#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian 12 packages Zumetra needs: "run" for building and starting the program,
# "windows" for building it for Windows and testing it under wine (scripts/build-windows.sh),
# "test" for everything the test suite uses as well, both sides. Only what is missing is
# installed.
set -euo pipefail

run_packages=(build-essential cmake ninja-build qt6-base-dev qt6-svg-dev qt6-translations-l10n
    qt6-l10n-tools qt6-tools-dev fonts-wine)
test_packages=(libgtest-dev libbenchmark-dev xvfb xauth x11-apps imagemagick poppler-utils clang-14 libclang-rt-14-dev clang-format-14 units
    dpkg-dev desktop-file-utils appstream groff-base man-db lintian locales-all dbus at-spi2-core
    python3-pyatspi qt6-gtk-platformtheme gnome-themes-extra xdotool weston qt6-wayland
    orca openbox e2fsprogs strace)
# The Windows side: the cross compilers, Qt's host tools (the Qt for Windows itself comes as a
# tarball or is built from Debian's sources with dpkg-source), googletest's source, wine to run
# and test the .exe files, NSIS for the installer.
windows_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    qt6-base-dev-tools qt6-tools-dev-tools googletest wine wine64 nsis xz-utils perl dpkg-dev
    unzip python3 xvfb xauth openbox xdotool imagemagick)

packages=("${run_packages[@]}")
case "${1:-run}" in
test) packages+=("${test_packages[@]}" "${windows_packages[@]}") ;;
windows) packages+=("${windows_packages[@]}") ;;
esac

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
