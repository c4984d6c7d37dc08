#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screenshots as a GNOME user with a dark desktop sees Zumetra (Qt's GTK platform theme with
# Adwaita's dark style): the main window with one computed line and the About box, at 1x and 2x.
# Needs qt6-gtk-platformtheme, gnome-themes-extra, xvfb, xdotool and imagemagick.
# Usage: scripts/dark-screenshots.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-build/dark-screenshots}
cmake --build "$build" --target zumetra zumetra-screenshot
mkdir -p "$out"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -noreset >/dev/null 2>&1 &
xvfb=$!
program=
trap 'kill $xvfb ${program:+$program} 2>/dev/null' EXIT
sleep 1
# GTK, loaded by the theme, would register its own accessibility bridge.
export DISPLAY=$display QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
    NO_AT_BRIDGE=1 XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for scale in 1 2; do
    QT_SCALE_FACTOR=$scale "$build/tools/zumetra-screenshot" "$out/main-${scale}x.png" D 1
    echo "wrote $out/main-${scale}x.png"
    QT_SCALE_FACTOR=$scale "$build/src/app/zumetra" &
    program=$!
    main=$(xdotool search --sync --onlyvisible --name '^ Zumetra' | head -n 1)
    xdotool windowfocus --sync "$main"
    # "&Pomoc", then "&O programe ...".
    xdotool key --delay 200 alt+p o
    about=$(xdotool search --sync --onlyvisible --name '^ O programe' | head -n 1)
    sleep 0.5
    import -window "$about" "$out/about-${scale}x.png"
    echo "wrote $out/about-${scale}x.png"
    kill "$program"
    wait "$program" 2>/dev/null || true
    program=
done
