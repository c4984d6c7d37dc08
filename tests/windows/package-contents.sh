#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows packages as a user gets them:
# - the zip: each program and plugin finds every DLL it imports beside it or in Windows itself,
#   the programs start from the unpacked folder with no search path, carry their version and
#   icon, and the licences are there;
# - the installer, run silently (/S) in a fresh wine prefix: the files in Program Files, the
#   Start-menu entry, the entry in the list of installed programs with its version; the
#   uninstaller, silent too, takes all of it away again.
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
    grep -q "qt6-base, version 6.4.2+dfsg-10" "$folder/Qt-LICENSE.txt" ||
        fail "Qt-LICENSE.txt does not say where Qt's source is"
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

# The installer, silent.
"${emulator[0]}" "$WINEPREFIX" "" "$build/$name-setup.exe" /S
wineserver -w
installed="$WINEPREFIX/drive_c/Program Files/Zumetra"
for file in "${programs[@]/%/.exe}" uninstall.exe LICENSE.txt; do
    [[ -f $installed/$file ]] || fail "the installer left no $file"
done
cmp -s "$installed/zumetra-cli.exe" "$folder/zumetra-cli.exe" ||
    fail "the installed zumetra-cli.exe is not the zip's"
[[ -f "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zumetra.lnk" ]] ||
    fail "no Start-menu entry Zumetra"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zumetra'
entry=$("${emulator[0]}" "$WINEPREFIX" "" reg query "$key" | tr -d '\r')
for value in "DisplayName    REG_SZ    Zumetra" "DisplayVersion    REG_SZ    $version" \
    "QuietUninstallString    REG_SZ    \"C:\\Program Files\\Zumetra\\uninstall.exe\" /S"; do
    grep -qF "$value" <<<"$entry" || fail "the list of installed programs lacks $value: $entry"
done
[[ $("${emulator[0]}" "$WINEPREFIX" "" "$installed/zumetra-cli.exe" --version) == \
    "zumetra-cli $version"$'\r' ]] || fail "the installed zumetra-cli.exe does not start"

# A file of the user's own in the folder stays; everything installed goes.
echo mine >"$installed/notes.txt"
"${emulator[0]}" "$WINEPREFIX" "" "$installed/uninstall.exe" /S
wineserver -w
remaining=$(cd "$installed" && find . -mindepth 1 | sort | tr '\n' ' ')
[[ $remaining == "./notes.txt " ]] || fail "the uninstaller left: $remaining"
[[ ! -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zumetra.lnk" ]] ||
    fail "the Start-menu entry stayed"
"${emulator[0]}" "$WINEPREFIX" "" reg query "$key" >/dev/null 2>&1 &&
    fail "the entry in the list of installed programs stayed"

echo "$name.zip: $(stat -c %s "$build/$name.zip") bytes;" \
    "$name-setup.exe: $(stat -c %s "$build/$name-setup.exe") bytes; $failures failures"
((failures == 0))
