#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt 6.4.2 for 64-bit Windows with Debian's mingw-w64, as the tarball in ../shared/windows
# was made: qtbase from Debian 12's own source package (with Debian's patches), qtsvg from
# Debian's qt6-svg source package, shared libraries, no OpenGL, D-Bus, network or SQL.
#   scripts/build-qt-windows.sh WORK_DIR PREFIX JOBS [QTSVG_TARBALL]
# Qt lands in PREFIX (its last folder must be qt-6.4.2-win64); WORK_DIR keeps the sources and
# build trees (about 2 GB). QTSVG_TARBALL, qtsvg's upstream source, is taken where the archive
# serves no qt6-svg source. About 5 minutes on 11 cores, 20 on 2.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mkdir -p "$1" && cd "$1" && pwd)
prefix=$(realpath -m "$2") jobs=$3 qtsvg_tarball=${4:-}
# PREFIX is emptied before the build: only a folder that names itself Qt's is taken.
[[ $(basename "$prefix") == qt-6.4.2-win64 ]] ||
    { echo "build-qt-windows.sh: PREFIX must end in qt-6.4.2-win64, not $prefix" >&2; exit 2; }
qtbase_version=6.4.2+dfsg-10 qtsvg_version=6.4.2-2

# Debian's sources through an apt state of this build's own: the system's lists stay as they are.
apt=$work/apt
mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
# The mirror is the one this machine's apt already uses for Debian's main archive.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Codename: bookworm' 'Component: main' \
    2>/dev/null | grep -v security | head -1 || true)
[[ -n $mirror ]] || { echo "build-qt-windows.sh: no Debian bookworm mirror in apt's sources" >&2; exit 1; }
cat >"$apt/parts/src.sources" <<SOURCES
Types: deb-src
URIs: $mirror
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt/parts"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache")
apt-get "${apt_options[@]}" update >"$work/apt.log"

# Unpacks Debian's source package $1 at version $2 into $work/$3; fails if the archive lacks it.
debian_source() {
    local downloads=$work/downloads/$1
    mkdir -p "$downloads"
    (cd "$downloads" && apt-get "${apt_options[@]}" source --download-only "$1=$2") \
        >>"$work/apt.log" 2>&1 || return 1
    rm -rf "${work:?}/$3"
    dpkg-source -x "$downloads/$1_${2#*:}.dsc" "$work/$3" >>"$work/apt.log"
}

debian_source qt6-base "$qtbase_version" qtbase ||
    { echo "build-qt-windows.sh: the archive serves no qt6-base $qtbase_version (see $work/apt.log)" >&2; exit 1; }
if ! debian_source qt6-svg "$qtsvg_version" qtsvg; then
    [[ -n $qtsvg_tarball && -r $qtsvg_tarball ]] || {
        echo "build-qt-windows.sh: the archive serves no qt6-svg $qtsvg_version and no qtsvg tarball was given" >&2
        exit 1
    }
    echo "build-qt-windows.sh: qtsvg from $qtsvg_tarball: the archive serves no qt6-svg source"
    rm -rf "$work/qtsvg" && mkdir "$work/qtsvg"
    tar -C "$work/qtsvg" --strip-components=1 -xJf "$qtsvg_tarball"
fi

# wintab and the other parts stripped from Debian's +dfsg source are missing: tablet events off.
rm -rf "$prefix" "$work/build-qtbase" "$work/build-qtsvg"
echo "build-qt-windows.sh: building qtbase for Windows (logs in $work)"
cmake -G Ninja -S "$work/qtbase" -B "$work/build-qtbase" \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DFEATURE_pkg_config=OFF \
    -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_dbus=OFF -DFEATURE_sql=OFF \
    -DFEATURE_network=OFF -DFEATURE_concurrent=ON -DFEATURE_testlib=ON -DFEATURE_tabletevent=OFF \
    -DFEATURE_icu=OFF -DFEATURE_glib=OFF -DFEATURE_zstd=OFF -DFEATURE_system_zlib=OFF \
    -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF \
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_freetype=ON -DFEATURE_harfbuzz=ON \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work/=" -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work/=" \
    >"$work/qtbase-configure.log"
cmake --build "$work/build-qtbase" -j "$jobs" >"$work/qtbase-build.log"
cmake --install "$work/build-qtbase" >/dev/null
echo "build-qt-windows.sh: building qtsvg for Windows"
(cd "$work" && "$prefix/bin/qt-configure-module" "$work/qtsvg" -- -G Ninja -B "$work/build-qtsvg" \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work/=" >"$work/qtsvg-configure.log")
cmake --build "$work/build-qtsvg" -j "$jobs" >"$work/qtsvg-build.log"
cmake --install "$work/build-qtsvg" >/dev/null
# The build trees are not needed to use Qt; the sources stay for a rebuild.
rm -rf "$work/build-qtbase" "$work/build-qtsvg"
