#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# zumetra-cli.exe under wine answers exactly as the Linux build does, its text-mode line ends
# aside (each LF is CR LF there): every pair of units of every quantity, offered or not, times
# a set of numbers through --batch, and every other mode with its standard error and exit code;
# and through a console (wine makes one of a terminal), the same letters.
#   cli-matches-linux.sh LINUX_CLI WINDOWS_CLI EMULATOR...
set -euo pipefail
linux=$1 windows=$2
shift 2
emulator=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

numbers=(0 1 -1 7 0.5 2.54 -40 -273.15 42.42 1000 123456.789 99999999 0.000001 0.0000005 1e-7
    1E5 1e-300 1e300 1e308 -1e308 12345678901234567890 3.14159265358979 -0 .5 5. +1 ' 1' '1 '
    1,5 1e abc '' 0x10 inf)
{
    while IFS=$'\t' read -r quantity _; do
        units=$("$linux" --list "$quantity" | cut -f1)
        for from in $units; do
            for to in $units; do
                for number in "${numbers[@]}"; do
                    printf '%s\t%s\t%s\t%s\n' "$quantity" "$from" "$to" "$number"
                done
            done
        done
    done < <("$linux" --list)
    # What a script may also send: a CR LF line end, a Ctrl+Z byte, no line end at the end.
    printf 'D\tMM\tPalec\t1\r\nD\tMM\tPalec\t\x1a1\nX\n\x1a\nD\tMM\tPalec\t2'
} >"$work/batch"

lines=$(wc -l <"$work/batch")
if ((lines < 5000)); then
    echo "only $lines conversions generated" >&2
    exit 1
fi

failures=0
# Runs both with the same arguments and input: the Windows run's output must be the Linux run's
# with each LF as CR LF, byte for byte.
compare() {
    local name=$1 input=$2
    shift 2
    local linux_status=0 windows_status=0
    "$linux" "$@" <"$input" >"$work/linux.out" 2>"$work/linux.err" || linux_status=$?
    "${emulator[@]}" "$windows" "$@" <"$input" >"$work/windows.out" 2>"$work/windows.err" ||
        windows_status=$?
    for stream in out err; do
        if ! cmp -s <(perl -pe 's/\n/\r\n/' "$work/linux.$stream") "$work/windows.$stream"; then
            echo "FAIL $name: standard $stream differs" >&2
            diff <(cat -A "$work/linux.$stream") <(cat -A "$work/windows.$stream") | head -5 >&2
            failures=$((failures + 1))
        fi
    done
    if ((linux_status != windows_status)); then
        echo "FAIL $name: exit code $windows_status, Linux $linux_status" >&2
        failures=$((failures + 1))
    fi
}

: >"$work/empty"
compare batch "$work/batch" --batch
compare batch-empty "$work/empty" --batch
compare list "$work/empty" --list
while IFS=$'\t' read -r quantity _; do
    compare "list-$quantity" "$work/empty" --list "$quantity"
done < <("$linux" --list)
while IFS= read -r arguments; do
    read -r -a words <<<"$arguments"
    compare "${arguments:-no arguments}" "$work/empty" "${words[@]}"
done <<'CASES'
--help
-h
--version

--list X
--list D P
D MM Palec 1
--log D MM Palec 1
--log T Celzius Kelvin -273.15
D MM Palec x
D MM Palec 1e400
D MM CM 1
D mm Palec 1
X MM Palec 1
D MM
--log D MM Palec
D MM Palec 1 2
--batch D
--verbose D MM Palec 1
-- D MM Palec -1
--list Ďalšie
D MM Palec ľ
Ťah MM Palec 1
CASES

# A console is no pipe: what reaches the terminal, its cursor moves, line ends and the lines it
# wraps aside, reads as the Linux build's output.
readable() {
    sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | tr -d '\r' | tr -s ' \t\n' ' '
}
for arguments in "--list" "--list Ďalšie" "--log T Celzius Kelvin -273.15"; do
    read -r -a words <<<"$arguments"
    "$linux" "${words[@]}" >"$work/linux.out" 2>&1 || true
    LC_ALL=C.UTF-8 script -qec "$(printf '%q ' "${emulator[@]}" "$windows" "${words[@]}")" \
        /dev/null </dev/null >"$work/console.out" || true
    if ! cmp -s <(readable <"$work/linux.out") <(readable <"$work/console.out"); then
        echo "FAIL console $arguments:" >&2
        diff <(readable <"$work/linux.out") <(readable <"$work/console.out") | head -5 >&2
        failures=$((failures + 1))
    fi
done

echo "$lines conversions, $failures failures"
((failures == 0))
