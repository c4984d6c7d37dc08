#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Zumetra on Wayland, natively (Qt's wayland platform, package qt6-wayland), under a headless
# weston: build/tests/shell/window/WaylandTest opens the main window, a converter window, a menu and the
# About box, computes and answers the save question; then the program itself is started and
# weston's own screenshot of it is written to OUT_DIR/wayland.png for a look.
# The compositor places top-level windows itself: "centred on the screen" cannot be asked there.
# Exits 77 (skipped) when weston or qt6-wayland is missing.
# Usage: scripts/wayland-check.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
build=$(realpath "${1:-build}")
out=$(realpath -m "${2:-$build/wayland-check}")
if ! command -v weston >/dev/null ||
    ! dpkg-query -W -f='${Status}' qt6-wayland 2>/dev/null | grep -q 'install ok installed'; then
    echo "skipped: needs weston and qt6-wayland" >&2
    exit 77
fi
mkdir -p "$out"
runtime=$(mktemp -d)
socket=zumetra-$$
weston_pid=
program=
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    [ -z "$weston_pid" ] || kill "$weston_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
# --debug lets weston-screenshooter take the picture.
weston --backend=headless-backend.so --socket="$socket" --use-pixman --width=1024 --height=768 \
    --debug >"$out/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 50); do
    [ -S "$runtime/$socket" ] && break
    sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston did not start; see $out/weston.log" >&2; exit 1; }

timeout 60 "$build/tests/shell/window/WaylandTest"

"$build/src/app/zumetra" &
program=$!
sleep 2
rm -f "$runtime"/wayland-screenshot-*.png
(cd "$runtime" && timeout 10 weston-screenshooter)
mv "$runtime"/wayland-screenshot-*.png "$out/wayland.png"
echo "wrote $out/wayland.png"
