#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the libFuzzer targets if needed and runs each for SECONDS (default 15) from a copy of
# its seed corpus. Exits nonzero if any target finds a crash, a hang, a leak or a broken
# property; the failing input is left in the target's work folder.
#
# usage: fuzz/run-all.sh [SECONDS]
#   ZUMETRA_FUZZ_BUILD  build folder (default: build-fuzz in the source tree)
#   ZUMETRA_FUZZ_CXX    compiler for a fresh build (default: clang++-14)
set -u

seconds=${1:-15}
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=${ZUMETRA_FUZZ_BUILD:-$root/build-fuzz}
targets="fuzz_parse_number fuzz_format_result fuzz_log_codec fuzz_batch_line fuzz_quoted_word"

case $seconds in
'' | *[!0-9]*)
    echo "usage: $0 [SECONDS]" >&2
    exit 2
    ;;
esac

if [ ! -f "$build/CMakeCache.txt" ]; then
    generator=
    command -v ninja >/dev/null 2>&1 && generator="-G Ninja"
    # shellcheck disable=SC2086 # an empty generator must vanish
    cmake -S "$root" -B "$build" $generator -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUMETRA_WERROR=ON \
        -DCMAKE_CXX_COMPILER="${ZUMETRA_FUZZ_CXX:-clang++-14}" -DZUMETRA_BUILD_FUZZ=ON \
        -DZUMETRA_BUILD_GUI=OFF -DZUMETRA_BUILD_TESTS=OFF -DZUMETRA_BUILD_BENCH=OFF ||
        exit 2
fi
# shellcheck disable=SC2086 # one argument per target
cmake --build "$build" -j2 --target $targets || exit 2

# Leak checking on; undefined behaviour already aborts because of how the targets are built.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"

failed=
for target in $targets; do
    work=$build/fuzz-work/$target
    rm -rf "$work"
    mkdir -p "$work/corpus"
    cp "$here/corpus/$target/"* "$work/corpus/"
    options="-max_total_time=$seconds -timeout=10 -rss_limit_mb=2048 -print_final_stats=1"
    options="$options -artifact_prefix=$work/"
    case $target in
    fuzz_format_result) options="$options -max_len=8" ;;
    fuzz_batch_line) options="$options -max_len=65536 -dict=$here/dict/fuzz_batch_line.dict" ;;
    esac
    echo "== $target, $seconds s" >&2
    # shellcheck disable=SC2086 # libFuzzer takes one argument per option
    if "$build/fuzz/$target" $options "$work/corpus" >"$work/log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
        echo "$target: ok, ${runs:-?} executions" >&2
    else
        echo "$target: FAILED, see $work/log and the crash-* / timeout-* / leak-* file there" >&2
        tail -n 40 "$work/log" >&2
        failed="$failed $target"
    fi
done

if [ -n "$failed" ]; then
    echo "failing targets:$failed" >&2
    exit 1
fi
