#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes screenshots of the main window under Xvfb, the length window in front with one computed
# line: at 1x and at 2x (QT_SCALE_FACTOR=2, as on a 200 % screen).
# Usage: scripts/screenshot.sh OUT_DIR [BUILD_DIR]
#   writes OUT_DIR/zumetra.png and OUT_DIR/zumetra-2x.png; BUILD_DIR is build unless given.
#   The README's pictures are docs/: scripts/screenshot.sh docs
set -euo pipefail
if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 OUT_DIR [BUILD_DIR]" >&2
    exit 2
fi
out_dir=$(mkdir -p "$1" && cd "$1" && pwd)
cd "$(dirname "$0")/.."
build=${2:-build}
cmake --build "$build" --target zumetra-screenshot
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
for scale in 1 2; do
    file=$out_dir/zumetra.png
    [ "$scale" = 1 ] || file=$out_dir/zumetra-${scale}x.png
    DISPLAY=$display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale \
        "$build/tools/zumetra-screenshot" "$file" D 1
    echo "wrote $file"
done
