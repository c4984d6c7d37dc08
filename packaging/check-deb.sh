#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package in a built tree and checks what it holds, what it depends on, that
# lintian finds nothing to complain about, that its desktop entry, metadata and man pages pass
# the validators of Debian's own tools, and that the packaged programs answer on the command line.
# Usage: check-deb.sh BUILD_DIR   (the whole project must already be built there)
set -euo pipefail

fail() { echo "check-deb: FAIL: $*" >&2; exit 1; }

[[ $# -eq 1 ]] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli groff man lintian; do
    command -v "$tool" >/dev/null ||
        fail "$tool not found (needs: cmake dpkg-dev desktop-file-utils appstream groff-base man-db lintian)"
done
[[ -f $build_dir/CPackConfig.cmake ]] || fail "$build_dir has no CPackConfig.cmake"
for binary in src/app/zumetra src/cli/zumetra-cli; do
    [[ -x $build_dir/$binary ]] || fail "$build_dir/$binary is not built; build the project first"
done

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
[[ -n $version ]] || fail "no project version in $build_dir/CMakeCache.txt"
arch=$(dpkg --print-architecture)
deb=$build_dir/zumetra_${version}_${arch}.deb

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rm -f "$build_dir"/zumetra_*.deb
if ! (cd "$build_dir" && cpack -G DEB) >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    fail "cpack -G DEB failed"
fi
[[ -f $deb ]] || { ls "$build_dir"/*.deb >&2 || true; fail "expected $deb"; }
echo "check-deb: built $(basename "$deb")"

# --- the files: exactly these, nothing stray from other install rules ---------------------
expected=(
    ./usr/bin/zumetra
    ./usr/bin/zumetra-cli
    ./usr/share/applications/sk.zumetra.Zumetra.desktop
    ./usr/share/icons/hicolor/scalable/apps/sk.zumetra.Zumetra.svg
    ./usr/share/bash-completion/completions/zumetra
    ./usr/share/bash-completion/completions/zumetra-cli
    ./usr/share/doc/zumetra/changelog.gz
    ./usr/share/man/man1/zumetra-cli.1.gz
    ./usr/share/man/man1/zumetra.1.gz
    ./usr/share/metainfo/sk.zumetra.Zumetra.metainfo.xml
)
icon_sizes=(16 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/sk.zumetra.Zumetra.png")
done
[[ -f $source_dir/LICENSE ]] && expected+=(./usr/share/doc/zumetra/copyright)
# The printing module, where the program looks for it relative to itself.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:PATH=//p' "$build_dir/CMakeCache.txt")
expected+=("./usr/${libdir:-lib}/zumetra/modules/zumetra-printing.so")
dpkg-deb -c "$deb" >"$work/listing"
# Columns: mode owner/group size date time path; only regular files and links are compared.
awk '$1 !~ /^d/ { print $6 }' "$work/listing" | sort >"$work/actual"
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
if ! diff -u "$work/expected" "$work/actual"; then
    fail "file list differs (- expected, + in package)"
fi
for binary in ./usr/bin/zumetra ./usr/bin/zumetra-cli; do
    awk -v path="$binary" '$6 == path && $1 == "-rwxr-xr-x" && $2 == "root/root" { found = 1 }
                           END { exit !found }' "$work/listing" ||
        fail "$binary is not an executable owned by root"
done

# --- the control fields ---------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
# Package names of a relation field, one per line, without versions or alternatives' bars.
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/:any//; s/[[:space:]]//g' | sed '/^$/d'; }
[[ $(field Package) == zumetra ]] || fail "Package is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "Version is '$(field Version)', project is $version"
[[ $(field Architecture) == "$arch" ]] || fail "Architecture is '$(field Architecture)'"
[[ $(field Section) == utils ]] || fail "Section is '$(field Section)'"
[[ $(field Maintainer) == "Zumetra authors <autori@zumetra.example>" ]] ||
    fail "Maintainer is '$(field Maintainer)'"
[[ -n $(field Description) ]] || fail "no Description"
echo "check-deb: Depends: $(field Depends)"
echo "check-deb: Recommends: $(field Recommends)"
# The Qt libraries and libc come from dpkg-shlibdeps, the rest is declared by hand.
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libc6 libstdc++6 \
               fonts-wine qt6-qpa-plugins libqt6svg6; do
    names Depends | grep -qxF "$package" || fail "Depends lacks $package"
done
for package in qt6-translations-l10n qt6-wayland; do
    names Recommends | grep -qxF "$package" || fail "Recommends lacks $package"
done

# --- Debian's package checker: errors and warnings fail, and no overrides are honoured -------
if ! lintian --fail-on error,warning --no-override --display-info "$deb" >"$work/lintian.log" 2>&1; then
    cat "$work/lintian.log" >&2
    fail "lintian complains"
fi
[[ -s $work/lintian.log ]] && sed 's/^/check-deb: lintian: /' "$work/lintian.log"

# --- the installed files themselves ---------------------------------------------------------
root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
desktop=$share/applications/sk.zumetra.Zumetra.desktop
metainfo=$share/metainfo/sk.zumetra.Zumetra.metainfo.xml

desktop-file-validate "$desktop" >"$work/desktop.log" 2>&1 || true
if [[ -s $work/desktop.log ]]; then
    cat "$work/desktop.log" >&2
    fail "desktop-file-validate complains"
fi
# Every remark fails but one pedantic note: the id keeps its upper-case letters because it is
# also the published name of the desktop entry, the icon and the Wayland application id.
appstreamcli validate --pedantic --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate rejects the metainfo"; }
if grep -E '^[EWIP]:' "$work/appstream.log" | grep -v ': cid-contains-uppercase-letter ' >&2; then
    fail "appstreamcli validate --pedantic has remarks"
fi
appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1 ||
    { cat "$work/tree.log" >&2; fail "appstreamcli validate-tree rejects the installed tree"; }

# The entries point at each other by name: menu entry -> program and icon, metadata -> menu
# entry, binaries and the package's version.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x $root/usr/bin/${exec_line%% *} ]] || fail "Exec=$exec_line is not a packaged program"
[[ $exec_line == "zumetra %f" ]] || fail "Exec=$exec_line does not pass one file"
# A results log is any text file: offered under "Open with" for text, never made the default
# (no mimeapps.list is packaged, the file list says so).
[[ $(grep '^MimeType=' "$desktop") == "MimeType=text/plain;" ]] ||
    fail "the desktop entry does not offer to open text files alone"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "Icon=$icon has no packaged SVG"
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$icon.svg" || fail "icon is not an SVG"
# Each PNG is a PNG of the size its folder names: the signature, then width and height in IHDR.
for size in "${icon_sizes[@]}"; do
    png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
    header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
    [[ ${header:0:16} == 89504e470d0a1a0a ]] || fail "$png is not a PNG"
    dimensions=$(od -An -tu4 --endian=big -j16 -N8 "$png" | xargs)
    [[ $dimensions == "$size $size" ]] || fail "$png is $dimensions pixels, not $size x $size"
done
grep -qF '<launchable type="desktop-id">sk.zumetra.Zumetra.desktop</launchable>' "$metainfo" ||
    fail "metainfo does not launch the packaged desktop entry"
for binary in zumetra zumetra-cli; do
    grep -qF "<binary>$binary</binary>" "$metainfo" || fail "metainfo does not provide $binary"
done
grep -qF "<release version=\"$version\"" "$metainfo" ||
    fail "metainfo has no release $version"
for tag in '<metadata_license>MIT</metadata_license>' '<project_license>MIT</project_license>' \
           '<content_rating type="oars-1.1"'; do
    grep -qF "$tag" "$metainfo" || fail "metainfo lacks $tag"
done

# The man pages render without a single warning from groff or from man, and name the package's
# version; the changelog's newest entry is this version.
for page in zumetra zumetra-cli; do
    man_page=$share/man/man1/$page.1.gz
    zcat "$man_page" | groff -k -man -Tutf8 -ww -z >"$work/man.log" 2>&1 || true
    LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -l "$man_page" 2>>"$work/man.log" >/dev/null
    if [[ -s $work/man.log ]]; then
        cat "$work/man.log" >&2
        fail "the man page $page.1 does not render cleanly"
    fi
    zcat "$man_page" | grep -q "^\.TH .* \"Zumetra $version\"" ||
        fail "the man page $page.1 does not name version $version"
done
zcat "$share/doc/zumetra/changelog.gz" | head -n 1 | grep -q "^zumetra ($version) " ||
    fail "the changelog does not start with version $version"

# The stripped command-line program from the package still converts.
answer=$("$root/usr/bin/zumetra-cli" D MM Palec 25.4)
[[ $answer == 0.999998 ]] || fail "packaged zumetra-cli answers '$answer' for 25.4 mm in inches"
"$root/usr/bin/zumetra-cli" --list | grep -qx $'D\tDĺžka' || fail "packaged zumetra-cli --list"
answer=$("$root/usr/bin/zumetra-cli" --version) || fail "packaged zumetra-cli --version exits with $?"
[[ $answer == "zumetra-cli $version" ]] || fail "packaged zumetra-cli --version answers '$answer'"
status=0
"$root/usr/bin/zumetra-cli" D MM >"$work/out.txt" 2>"$work/err.txt" || status=$?
[[ $status -eq 2 && ! -s $work/out.txt ]] ||
    fail "packaged zumetra-cli D MM exits with $status or writes to standard output"
printf "zumetra-cli: missing TO VALUE\nTry 'zumetra-cli --help' for more information.\n" |
    cmp -s - "$work/err.txt" || { cat "$work/err.txt" >&2; fail "packaged zumetra-cli D MM: not a short usage error"; }

# The packaged completions, sourced as bash-completion sources them, complete with the packaged
# program.
completions=$share/bash-completion/completions
answer=$(bash --norc --noprofile -c '. "$1"; COMP_WORDS=("$2" D MM ""); COMP_CWORD=3; _zumetra_cli
                                     echo "${COMPREPLY[*]}"' - "$completions/zumetra-cli" \
                                     "$root/usr/bin/zumetra-cli")
[[ $answer == "Palec Stopa Yard" ]] || fail "the packaged completion of zumetra-cli D MM offers '$answer'"
answer=$(bash --norc --noprofile -c '. "$1"; COMP_WORDS=(zumetra --v); COMP_CWORD=1; _zumetra
                                     echo "${COMPREPLY[*]}"' - "$completions/zumetra")
[[ $answer == "--version" ]] || fail "the packaged completion of zumetra --v offers '$answer'"

# The quantity lists were filled in from the tables.
if zcat "$share"/man/man1/*.gz | cat - "$metainfo" | grep -n '@QUANTIT'; then
    fail "a man page or the metainfo still holds a placeholder"
fi

# The packaged window program answers --help, --version and a wrong option without a display.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
answer=$("${no_display[@]}" "$root/usr/bin/zumetra" --version) ||
    fail "packaged zumetra --version exits with $?"
[[ $answer == "zumetra $version" ]] || fail "packaged zumetra --version answers '$answer'"
"${no_display[@]}" "$root/usr/bin/zumetra" --help >"$work/help.txt" ||
    fail "packaged zumetra --help exits with $?"
for text in 'Použitie: ' '[SÚBOR]' '-h, --help' '-v, --version'; do
    grep -qF -- "$text" "$work/help.txt" || { cat "$work/help.txt" >&2; fail "help lacks '$text'"; }
done
status=0
"${no_display[@]}" "$root/usr/bin/zumetra" --no-such-option >"$work/out.txt" 2>"$work/err.txt" ||
    status=$?
[[ $status -eq 2 ]] || fail "packaged zumetra --no-such-option exits with $status, not 2"
[[ ! -s $work/out.txt && $(wc -l <"$work/err.txt") -le 2 ]] &&
    grep -qF 'Neznáma voľba' "$work/err.txt" ||
    { cat "$work/err.txt" >&2; fail "packaged zumetra --no-such-option: not a short Slovak error"; }

echo "check-deb: $(basename "$deb") passed"
