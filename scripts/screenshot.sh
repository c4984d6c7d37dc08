#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshots of the main window under Xvfb, the length window in front with
# one computed line: at 1x and at 2x (QT_SCALE_FACTOR=2, as on a 200 % screen).
# Usage: scripts/screenshot.sh [BUILD_DIR] [OUT.png]   (the 2x picture is OUT-2x.png)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/zumetra.png}
cmake --build "$build" --target zumetra-screenshot
mkdir -p "$(dirname "$out")"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
for scale in 1 2; do
    file=$out
    [ "$scale" = 1 ] || file=${out%.png}-${scale}x.png
    DISPLAY=$display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
        "$build/tools/zumetra-screenshot" "$file" D 1
    echo "wrote $file"
done
