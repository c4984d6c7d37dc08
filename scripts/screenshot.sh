#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes the README's screenshot of the main window under Xvfb: the length window in front with
# one computed line. Usage: scripts/screenshot.sh [BUILD_DIR] [OUT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/zumetra.png}
cmake --build "$build" --target zumetra-screenshot
mkdir -p "$(dirname "$out")"
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb "$build/tools/zumetra-screenshot" "$out" D 1
echo "wrote $out"
