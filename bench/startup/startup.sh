#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time (process start to main window shown, offscreen) and peak memory of Zumetra
# against a bare QMainWindow + QMdiArea built the same way. Medians of RUNS starts each. The
# middle line is the bare window with Zumetra's application object (style, font, translations):
# the bare window draws no text, so only the program pays for setting up fonts.
#   bench/startup/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build directory}
runs=${2:-21}
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp}
# No recovery copies of the user's own to offer at start.
XDG_STATE_HOME=$(mktemp -d)
export XDG_STATE_HOME
trap 'rm -rf "$XDG_STATE_HOME"' EXIT

# Prints the medians of wall time from launch (µs), peak memory (KiB) and processor time (µs).
measure() {
    local program=$1 times=() memories=() cpus=()
    for ((i = 0; i < runs; i++)); do
        local start end kib cpu
        start=$(date +%s%N)
        read -r end kib cpu < <("$program" 2>/dev/null)
        times+=($(((end - start) / 1000)))
        memories+=("$kib")
        cpus+=("$cpu")
    done
    median() { printf '%s\n' "$@" | sort -n | sed -n "$((runs / 2 + 1))p"; }
    echo "$(median "${times[@]}") $(median "${memories[@]}") $(median "${cpus[@]}")"
}

read -r bare_us bare_kib bare_cpu < <(measure "$build/bench/startup/startup_bare")
read -r fonts_us fonts_kib fonts_cpu < <(measure "$build/bench/startup/startup_application")
read -r app_us app_kib app_cpu < <(measure "$build/bench/startup/startup_zumetra")
awk -v bu="$bare_us" -v bk="$bare_kib" -v bc="$bare_cpu" \
    -v fu="$fonts_us" -v fk="$fonts_kib" -v fc="$fonts_cpu" \
    -v au="$app_us" -v ak="$app_kib" -v ac="$app_cpu" 'BEGIN {
    printf "%-10s %10s %10s %10s   %s\n", "program", "start (ms)", "cpu (ms)", "peak (MiB)",
        "ratios to bare: start cpu peak"
    printf "%-10s %10.1f %10.1f %10.1f\n", "bare", bu / 1000, bc / 1000, bk / 1024
    printf "%-10s %10.1f %10.1f %10.1f   %.2f %.2f %.2f\n", "bare+app", fu / 1000, fc / 1000,
        fk / 1024, fu / bu, fc / bc, fk / bk
    printf "%-10s %10.1f %10.1f %10.1f   %.2f %.2f %.2f   (goal: 1.3 or less)\n", "zumetra",
        au / 1000, ac / 1000, ak / 1024, au / bu, ac / bc, ak / bk
}'
