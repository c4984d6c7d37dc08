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

measure() {
    local program=$1 times=() memories=()
    for ((i = 0; i < runs; i++)); do
        local start end kib
        start=$(date +%s%N)
        read -r end kib < <("$program" 2>/dev/null)
        times+=($(((end - start) / 1000)))
        memories+=("$kib")
    done
    local time memory
    time=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$((runs / 2 + 1))p")
    memory=$(printf '%s\n' "${memories[@]}" | sort -n | sed -n "$((runs / 2 + 1))p")
    echo "$time $memory"
}

read -r bare_us bare_kib < <(measure "$build/bench/startup/startup_bare")
read -r fonts_us fonts_kib < <(measure "$build/bench/startup/startup_application")
read -r app_us app_kib < <(measure "$build/bench/startup/startup_zumetra")
awk -v bu="$bare_us" -v bk="$bare_kib" -v fu="$fonts_us" -v fk="$fonts_kib" \
    -v au="$app_us" -v ak="$app_kib" 'BEGIN {
    printf "%-12s %10s %12s %14s\n", "program", "start (ms)", "peak (MiB)", "ratio to bare"
    printf "%-12s %10.1f %12.1f\n", "bare", bu / 1000, bk / 1024
    printf "%-12s %10.1f %12.1f %7.2f %6.2f\n", "bare+app", fu / 1000, fk / 1024, fu / bu, fk / bk
    printf "%-12s %10.1f %12.1f %7.2f %6.2f   (goal: 1.3 or less)\n", "zumetra", au / 1000,
        ak / 1024, au / bu, ak / bk
}'
