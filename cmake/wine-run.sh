#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program of the build under wine, for ctest and for tools run while building:
#   wine-run.sh PREFIX DLL_DIRS PROGRAM.exe [ARGUMENT...]
# PREFIX is a wine prefix of the build's own, made on first use; DLL_DIRS a ':'-separated list
# of the folders whose DLLs the program loads (Qt's, the mingw runtime's).
set -euo pipefail
prefix=$1 dll_dirs=$2
shift 2

# ZUMETRA_WINE_DLL_OVERRIDES adds a test's own choices (uiautomationcore=n: the DLL beside the
# program, not wine's).
export WINEPREFIX=$prefix WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=${ZUMETRA_WINE_DLL_OVERRIDES:+;$ZUMETRA_WINE_DLL_OVERRIDES}"
wine=/usr/lib/wine/wine64
[[ -x $wine ]] || wine=$(command -v wine64 || command -v wine)

# Wine keeps QT_ variables, meant for Linux's Qt, from Windows programs; WINE before such a name
# hands it on.
for name in $(compgen -e); do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done

windows_dirs=()
IFS=':' read -r -a unix_dirs <<<"$dll_dirs"
for dir in "${unix_dirs[@]}"; do
    windows_dirs+=("Z:${dir//\//\\}")
done
WINEPATH=$(IFS=';' && echo "${windows_dirs[*]}")
export WINEPATH

# Tests start in parallel: one of them makes the prefix while the others wait for it.
if [[ ! -e $prefix/.ready ]]; then
    mkdir -p "$(dirname "$prefix")"
    exec 9>"$prefix.lock"
    flock 9
    if [[ ! -e $prefix/.ready ]]; then
        rm -rf "$prefix"
        "$wine" wineboot -i >/dev/null 2>&1
        # Upstream wine puts its own fonts into a new prefix's Fonts folder, where Windows has
        # Tahoma; Debian's wine leaves them in fonts-wine's folder, where no program finds them.
        cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/"
        touch "$prefix/.ready"
    fi
    exec 9>&-
fi
exec "$wine" "$@"
