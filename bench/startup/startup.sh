#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time (process start to the main window's first paint, on a private Xvfb), processor
# time and peak memory of Zumetra against the floor: the same first frame built from plain Qt
# widgets with no logic behind them (startup_widgets.cpp). Each round starts every program once,
# in turn, so a busy spell on the machine hits them all; medians of RUNS rounds. Also shown: a
# bare window, the bare window drawing text in the program's face, and the bare window with the
# program's application object (style, face, translations). Exits 1 when Zumetra takes more than
# GOAL times the floor.
#   bench/startup/startup.sh BUILD_DIR [RUNS]
set -euo pipefail
build=${1:?build directory}
runs=${2:-21}
goal=1.02
programs=(bare face application widgets zumetra)
# No recovery copies of the user's own to offer at start.
XDG_STATE_HOME=$(mktemp -d)
export XDG_STATE_HOME

exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -noreset -nolisten tcp -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb"; rm -rf "$XDG_STATE_HOME"' EXIT
read -r -u "$displayfd" display
export DISPLAY=:$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp}

declare -A times memories cpus
for ((i = 0; i < runs; i++)); do
    for program in "${programs[@]}"; do
        start=$(date +%s%N)
        read -r end kib cpu < <("$build/bench/startup/startup_$program" 2>/dev/null)
        times[$program]+="$(((end - start) / 1000)) "
        memories[$program]+="$kib "
        cpus[$program]+="$cpu "
    done
done

median() { printf '%s\n' $1 | sort -n | sed -n "$((runs / 2 + 1))p"; }
figures=()
for program in "${programs[@]}"; do
    figures+=("$program" "$(median "${times[$program]}")" "$(median "${cpus[$program]}")"
        "$(median "${memories[$program]}")")
done
# The goal is judged round by round, Zumetra against the floor started just before it, so that
# a slow spell between rounds moves both: the median of those ratios.
paired=$(paste -d ' ' <(printf '%s\n' ${times[zumetra]}) <(printf '%s\n' ${times[widgets]}) |
    awk '{ printf "%.6f\n", $1 / $2 }' | sort -n | sed -n "$((runs / 2 + 1))p")
awk -v goal="$goal" -v runs="$runs" -v figures="${figures[*]}" -v paired="$paired" 'BEGIN {
    n = split(figures, f, " ")
    for (i = 1; i <= n; i += 4) {
        name[i] = f[i]; us[f[i]] = f[i + 1]; cpu[f[i]] = f[i + 2]; kib[f[i]] = f[i + 3]
    }
    printf "medians of %d rounds\n", runs
    printf "%-12s %10s %10s %10s   %s\n", "program", "paint (ms)", "cpu (ms)", "peak (MiB)",
        "ratios to widgets: paint cpu peak"
    for (i = 1; i <= n; i += 4) {
        p = name[i]
        printf "%-12s %10.1f %10.1f %10.1f   %.3f %.2f %.2f\n", p, us[p] / 1000, cpu[p] / 1000,
            kib[p] / 1024, us[p] / us["widgets"], cpu[p] / cpu["widgets"], kib[p] / kib["widgets"]
    }
    ratio = paired + 0
    printf "zumetra first paint %.3f x the same widgets, median of the rounds (goal <= %.2f) %s\n",
        ratio, goal,
        ratio <= goal ? "ok" : "MISSED"
    exit ratio <= goal ? 0 : 1
}'
