#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package in a built tree and checks what it holds, what it depends on, and
# that its desktop entry, metadata and man page pass the validators of Debian's own tools.
# Usage: check-deb.sh BUILD_DIR   (the whole project must already be built there)
set -euo pipefail

fail() { echo "check-deb: FAIL: $*" >&2; exit 1; }

[[ $# -eq 1 ]] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli groff; do
    command -v "$tool" >/dev/null ||
        fail "$tool not found (needs: cmake dpkg-dev desktop-file-utils appstream groff-base)"
done
[[ -f $build_dir/CPackConfig.cmake ]] || fail "$build_dir has no CPackConfig.cmake"
for binary in src/shell/zumetra src/cli/zumetra-cli; do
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
    ./usr/share/man/man1/zumetra-cli.1
    ./usr/share/metainfo/sk.zumetra.Zumetra.metainfo.xml
)
[[ -f $source_dir/LICENSE ]] && expected+=(./usr/share/doc/zumetra/copyright)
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
names Recommends | grep -qxF qt6-translations-l10n || fail "Recommends lacks qt6-translations-l10n"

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
# Warnings count as failures too; only pedantic notes (P:) and infos (I:) may stand.
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate rejects the metainfo"; }
if grep -E '^[EW]:' "$work/appstream.log" >&2; then
    fail "appstreamcli validate reports errors or warnings"
fi
appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1 ||
    { cat "$work/tree.log" >&2; fail "appstreamcli validate-tree rejects the installed tree"; }

# The entries point at each other by name: menu entry -> program and icon, metadata -> menu
# entry, binaries and the package's version.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x $root/usr/bin/${exec_line%% *} ]] || fail "Exec=$exec_line is not a packaged program"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "Icon=$icon has no packaged SVG"
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$icon.svg" || fail "icon is not an SVG"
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

# The man page renders without a single groff warning.
groff -k -man -Tutf8 -ww -z "$share/man/man1/zumetra-cli.1" >"$work/man.log" 2>&1 || true
if [[ -s $work/man.log ]]; then
    cat "$work/man.log" >&2
    fail "the man page does not render cleanly"
fi

# The stripped command-line program from the package still converts.
answer=$("$root/usr/bin/zumetra-cli" D MM Palec 25.4)
[[ $answer == 0.999998 ]] || fail "packaged zumetra-cli answers '$answer' for 25.4 mm in inches"
"$root/usr/bin/zumetra-cli" --list | grep -qx $'D\tDĺžka' || fail "packaged zumetra-cli --list"

echo "check-deb: $(basename "$deb") passed"
