#!/bin/sh
# SPDX-License-Identifier: MIT
# Times one whole-process conversion of zumetra-cli against GNU units doing the same one.
# Goal: zumetra-cli takes at most half of units' time. Exits 1 when the goal is missed.
#
# usage: bench/cli-vs-units.sh [PATH-TO-zumetra-cli] [RUNS]
set -eu

cli=${1:-${ZUMETRA_CLI:-build/src/cli/zumetra-cli}}
runs=${2:-300}

if [ ! -x "$cli" ]; then
    echo "cli-vs-units: no zumetra-cli at '$cli' (pass its path)" >&2
    exit 2
fi
if ! command -v units >/dev/null 2>&1; then
    echo "cli-vs-units: GNU units is not installed (apt-get install units)" >&2
    exit 2
fi

# Starting any process costs this much; neither program can go below it.
true_cmd=/bin/true
[ -x "$true_cmd" ] || true_cmd=/usr/bin/true

# Both must really convert, or we would be timing an error exit.
"$cli" D MM Palec 1 >/dev/null
units -t '1 mm' inch >/dev/null

if command -v hyperfine >/dev/null 2>&1; then
    csv=$(mktemp)
    trap 'rm -f "$csv"' EXIT
    # -N: no shell in between, so the shell's own start-up is not counted for either.
    hyperfine -N --style basic --warmup 20 --runs "$runs" --export-csv "$csv" \
        "$cli D MM Palec 1" "units -t '1 mm' inch" "$true_cmd" >&2
    # Columns: command,mean,stddev,median,user,system,min,max (seconds); medians resist noise.
    median_ms() { awk -F, -v row="$1" 'NR == row { printf "%.3f", $4 * 1000 }' "$csv"; }
    cli_ms=$(median_ms 2)
    units_ms=$(median_ms 3)
    floor_ms=$(median_ms 4)
    how="median of $runs runs, hyperfine"
else
    # Without hyperfine: the mean over a loop, the loop's own cost included for both.
    elapsed_ms() {
        start=$(date +%s%N)
        i=0
        while [ "$i" -lt "$runs" ]; do
            "$@" >/dev/null
            i=$((i + 1))
        done
        end=$(date +%s%N)
        echo "$start $end $runs" | awk '{ printf "%.3f", ($2 - $1) / $3 / 1e6 }'
    }
    cli_ms=$(elapsed_ms "$cli" D MM Palec 1)
    units_ms=$(elapsed_ms units -t '1 mm' inch)
    floor_ms=$(elapsed_ms "$true_cmd")
    how="mean of $runs runs, date loop"
fi

echo "zumetra-cli D MM Palec 1: $cli_ms ms"
echo "units -t '1 mm' inch:     $units_ms ms"
echo "process start ($true_cmd): $floor_ms ms"
awk -v cli="$cli_ms" -v units="$units_ms" -v how="$how" 'BEGIN {
    ratio = cli / units
    printf "ratio %.3f (goal <= 0.500; %s) %s\n", ratio, how, ratio <= 0.5 ? "ok" : "MISSED"
    exit ratio <= 0.5 ? 0 : 1
}'
