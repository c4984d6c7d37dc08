#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows packages as a user gets them:
# - the zip: each program and plugin finds every DLL it imports beside it or in Windows itself,
#   the programs start from the unpacked folder with no search path, carry their version and
#   icon, and the licences are there;
# - the installer, run silently (/S) in a fresh wine prefix for all users (/ALLUSERS) and for
#   the user alone (/CURRENTUSER): the files in Program Files or in the user's
#   AppData\Local\Programs, the Start-menu entry, the entry in the list of installed programs;
#   neither it nor the uninstaller touches a running zumetra.exe; the uninstaller, silent too,
#   takes away every file any version installed, and leaves the user's own.
#   package-contents.sh BUILD_DIR VERSION PROGRAMS EMULATOR...
# PROGRAMS is a ';'-separated list (zumetra-cli;zumetra).
set -euo pipefail
build=$1 version=$2
IFS=';' read -r -a programs <<<"$3"
shift 3
emulator=("$@")
name=zumetra-$version-win64
work=$(mktemp -d)
# A wine server that outlived its programs would write the registry back after the removal.
trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null; WINEPREFIX=$work/prefix wineserver -w; rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

unzip -q "$build/$name.zip" -d "$work/zip"
folder=$work/zip/$name
[[ -d $folder ]] || { echo "FAIL: $name.zip holds no folder $name" >&2; exit 1; }
for file in "${programs[@]/%/.exe}" LICENSE.txt; do
    [[ -f $folder/$file ]] || fail "$file is not in the zip"
done
if [[ " ${programs[*]} " == *" zumetra "* ]]; then
    for file in Qt-LICENSE.txt licenses/LGPL-3.txt licenses/GPL-3.txt qt.conf \
        translations/qtbase_sk.qm platforms/qwindows.dll zumetra-printing.dll; do
        [[ -f $folder/$file || -f $folder/plugins/$file ]] || fail "$file is not in the zip"
    done
    # Named as the source packages they are, not by an address that may go.
    grep -qF "source package qt6-base 6.4.2+dfsg-10" "$folder/Qt-LICENSE.txt" &&
        grep -qF "qtsvg repository at its tag v6.4.2" <(tr '\n' ' ' <"$folder/Qt-LICENSE.txt" | tr -s ' ') &&
        ! grep -q "://" "$folder/Qt-LICENSE.txt" ||
        fail "Qt-LICENSE.txt does not name Qt's source packages"
fi

# A fresh prefix: Windows' own DLLs are the ones it holds, and nothing of the build is on a
# search path.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"${emulator[0]}" "$WINEPREFIX" "" cmd /c exit
system32=$WINEPREFIX/drive_c/windows/system32
shipped=$(find "$folder" -iname '*.dll' -printf '%f\n' | tr '[:upper:]' '[:lower:]')
while IFS= read -r -d '' binary; do
    while read -r dll; do
        lower=$(tr '[:upper:]' '[:lower:]' <<<"$dll")
        grep -qxF "$lower" <<<"$shipped" && continue
        # An API set is a name the loader maps onto Windows' own DLLs.
        [[ $lower == api-ms-win-* || $lower == ext-ms-win-* ]] && continue
        [[ -n $(find "$system32" -maxdepth 1 -iname "$lower" -print -quit) ]] && continue
        fail "${binary#"$folder/"} imports $dll, which is neither shipped nor part of Windows"
    done < <(x86_64-w64-mingw32-objdump -p "$binary" | sed -n 's/^\s*DLL Name: //p')
done < <(find "$folder" \( -iname '*.exe' -o -iname '*.dll' \) -print0)

for program in "${programs[@]}"; do
    resources=$(x86_64-w64-mingw32-windres -i "$folder/$program.exe" -O rc)
    grep -q 'RT_ICON' <<<"$resources" || fail "$program.exe has no icon"
    for value in "\"ProductName\", \"Zumetra\"" "\"ProductVersion\", \"$version\"" \
        "\"FileVersion\", \"$version\"" "\"OriginalFilename\", \"$program.exe\""; do
        grep -qF "VALUE $value" <<<"$resources" || fail "$program.exe's version lacks $value"
    done
done
[[ $("${emulator[0]}" "$WINEPREFIX" "" "$folder/zumetra-cli.exe" --version) == \
    "zumetra-cli $version"$'\r' ]] || fail "the unpacked zumetra-cli.exe does not start"

# The window program opens no console beside it, yet answers --version to a pipe; both ask
# Windows for long paths, the screen's own scale on every monitor and Windows 10 and 11.
subsystem() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^Subsystem\s*[0-9a-f]*\s*//p'
}
[[ $(subsystem "$folder/zumetra-cli.exe") == "(Windows CUI)" ]] ||
    fail "zumetra-cli.exe is no console program"
for program in "${programs[@]}"; do
    resources=$(x86_64-w64-mingw32-windres -i "$folder/$program.exe" -O rc)
    grep -q '^1 24 ' <<<"$resources" ||
        fail "$program.exe has no application manifest"
    for setting in '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>' \
        '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2</dpiAwareness>' \
        '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
        '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>'; do
        grep -qaF "$setting" "$folder/$program.exe" || fail "$program.exe's manifest lacks $setting"
    done
done
if [[ " ${programs[*]} " == *" zumetra "* ]]; then
    [[ $(subsystem "$folder/zumetra.exe") == "(Windows GUI)" ]] ||
        fail "zumetra.exe is a console program: a console window opens beside it"
    [[ $("${emulator[0]}" "$WINEPREFIX" "" "$folder/zumetra.exe" --version) == \
        "zumetra $version"$'\r' ]] || fail "zumetra.exe --version prints nothing to a pipe"
fi

# The installer, silent, for all users and for one; a running program is not replaced.
wine_run() {
    "${emulator[0]}" "$WINEPREFIX" "" "$@"
}
lnk_text() {
    iconv -f UTF-16LE -t UTF-8 -c <"$1" | tr -d '\0'
}
users=$WINEPREFIX/drive_c/users/$(id -un)
check_installer() {
    local mode=$1 installed=$2 root=$3 menu=$4 windows_folder=$5
    wine_run "$build/$name-setup.exe" /S "$mode"
    wineserver -w
    for file in "${programs[@]/%/.exe}" uninstall.exe LICENSE.txt; do
        [[ -f $installed/$file ]] || fail "$mode: the installer left no $file"
    done
    cmp -s "$installed/zumetra-cli.exe" "$folder/zumetra-cli.exe" ||
        fail "$mode: the installed zumetra-cli.exe is not the zip's"
    [[ -f $menu/Zumetra.lnk ]] || fail "$mode: no Start-menu entry Zumetra"
    [[ -f $menu/Zumetra.lnk ]] && ! lnk_text "$menu/Zumetra.lnk" | grep -qaF "Prepočty fyzikálnych mier" &&
        fail "$mode: the Start-menu entry has no description"
    key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zumetra"
    entry=$(wine_run reg query "$key" | tr -d '\r')
    for value in "DisplayName    REG_SZ    Zumetra" "DisplayVersion    REG_SZ    $version" \
        "QuietUninstallString    REG_SZ    \"$windows_folder\\uninstall.exe\" $mode /S" \
        "URLInfoAbout    REG_SZ    https://" "HelpLink    REG_SZ    https://" \
        "InstallDate    REG_SZ    $(date +%Y%m%d)"; do
        grep -qF "$value" <<<"$entry" || fail "$mode: the list of installed programs lacks $value: $entry"
    done
    [[ $(wine_run "$installed/zumetra-cli.exe" --version) == "zumetra-cli $version"$'\r' ]] ||
        fail "$mode: the installed zumetra-cli.exe does not start"

    if [[ " ${programs[*]} " == *" zumetra "* ]]; then
        check_running "$mode" "$installed" "$windows_folder"
    fi

    # A file of the user's own in the folder stays, and so do the recovery copies; everything
    # any version installed goes: this one's files, what an earlier one recorded, whatever is in
    # the program's own folders. A recorded name outside the folder is not followed.
    echo mine >"$installed/notes.txt"
    printf 'old-runtime.dll\r\n..\\outside.txt\r\n' >>"$installed/installed-files.txt"
    echo old >"$installed/old-runtime.dll"
    echo outside >"$installed/../outside.txt"
    mkdir -p "$installed/plugins/old"
    echo old >"$installed/plugins/old/qold.dll"
    copies=$users/AppData/Local/Zumetra
    mkdir -p "$copies"
    echo copy >"$copies/1-x.recovery"
    wine_run "$installed/uninstall.exe" /S "$mode"
    wineserver -w
    remaining=$(cd "$installed" && find . -mindepth 1 | sort | tr '\n' ' ')
    [[ $remaining == "./notes.txt " ]] || fail "$mode: the uninstaller left: $remaining"
    [[ -f $installed/../outside.txt ]] || fail "$mode: the uninstaller followed ..\\outside.txt"
    [[ -f $copies/1-x.recovery ]] || fail "$mode: the uninstaller removed the recovery copies"
    rm -rf "$installed/../outside.txt" "$installed" "$copies"
    [[ ! -e $menu/Zumetra.lnk ]] || fail "$mode: the Start-menu entry stayed"
    if wine_run reg query "$key" >/dev/null 2>&1; then
        fail "$mode: the entry in the list of installed programs stayed"
    fi
}

# While zumetra.exe runs from the folder, neither the installer nor the uninstaller touches it:
# silent, they end with a code that says so.
check_running() {
    local mode=$1 installed=$2 windows_folder=$3
    # Wine's desktop, which draws the windows, lives as long as its server: a new one knows the
    # display.
    wineserver -w
    exec {display_fd}< <(Xvfb -displayfd 1 -noreset -screen 0 1024x768x24 2>/dev/null & echo "pid $!")
    local xvfb display
    read -r -u "$display_fd" _ xvfb
    read -r -u "$display_fd" display
    DISPLAY=:$display "${emulator[0]}" "$WINEPREFIX" "" "$installed/zumetra.exe" &
    local program=$!
    for ((i = 0; i < 600; ++i)); do
        DISPLAY=:$display xdotool search --name "Zumetra $version" >/dev/null 2>&1 && break
        sleep 0.1
    done
    ((i < 600)) || fail "$mode: the installed zumetra.exe shows no window"
    echo mine >"$installed/LICENSE.txt"
    local status=0
    wine_run "$build/$name-setup.exe" /S "$mode" || status=$?
    ((status == 5)) || fail "$mode: the installer ended with $status over a running zumetra.exe"
    [[ $(cat "$installed/LICENSE.txt") == mine ]] ||
        fail "$mode: the installer replaced files of a running zumetra.exe"
    # Run in its folder (_?=, which takes no blanks), the uninstaller's own exit code comes back.
    local short
    short=$(wine_run winepath -s "$windows_folder" | tr -d '\r')
    status=0
    wine_run "$installed/uninstall.exe" /S "$mode" "_?=$short" || status=$?
    ((status == 5)) || fail "$mode: the uninstaller ended with $status while zumetra.exe ran"
    [[ -f $installed/zumetra.exe ]] || fail "$mode: the uninstaller removed a running zumetra.exe"
    kill "$program"
    wait "$program" || true
    kill "$xvfb"
    exec {display_fd}<&-
    wineserver -w
    cp "$folder/LICENSE.txt" "$installed/LICENSE.txt"
}

check_installer /ALLUSERS "$WINEPREFIX/drive_c/Program Files/Zumetra" HKLM \
    "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs" \
    'C:\Program Files\Zumetra'
check_installer /CURRENTUSER "$users/AppData/Local/Programs/Zumetra" HKCU \
    "$users/AppData/Roaming/Microsoft/Windows/Start Menu/Programs" \
    "C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Zumetra"

# Everything unpacked fits in 30 MB: the DLLs carry no symbols.
unpacked=$(du -sb "$folder" | cut -f1)
((unpacked <= 30000000)) || fail "the unpacked program takes $unpacked bytes"
while IFS= read -r -d '' dll; do
    [[ $(x86_64-w64-mingw32-nm "$dll" 2>&1) == *"no symbols"* ]] || fail "${dll#"$folder/"} is not stripped"
done < <(find "$folder" -iname '*.dll' -print0)
for program in "${programs[@]}"; do
    resources=$(x86_64-w64-mingw32-windres -i "$folder/$program.exe" -O rc)
    grep -qF 'VALUE "LegalCopyright", "Copyright ' <<<"$resources" || fail "$program.exe's LegalCopyright is no copyright line"
done

echo "$name.zip: $(stat -c %s "$build/$name.zip") bytes; unpacked: $unpacked bytes;" \
    "$name-setup.exe: $(stat -c %s "$build/$name-setup.exe") bytes; $failures failures"
((failures == 0))
