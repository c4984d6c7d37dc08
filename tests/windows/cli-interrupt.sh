#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ctrl+C ends zumetra-cli.exe at once while it waits for --batch input, with the status Windows
# gives a run ended by Ctrl+C (STATUS_CONTROL_C_EXIT; wine hands its low byte on). Wine turns
# SIGINT into the console's Ctrl+C event.
#   cli-interrupt.sh WINDOWS_CLI EMULATOR...
set -euo pipefail
windows=$1
shift
work=$(mktemp -d)
cli=
cleanup() {
    [[ -n $cli ]] && kill -KILL "$cli" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/input"
"$@" "$windows" --batch <"$work/input" >"$work/output" &
cli=$!
# Held open, the input never ends: only the interrupt can end the run.
exec 7>"$work/input"
printf 'D\tMM\tPalec\t1\n' >&7
# The program is up once the process runs under the program's own name, not the emulator's.
for ((i = 0; i < 300; ++i)); do
    [[ $(tr '\0' '\n' <"/proc/$cli/cmdline" 2>/dev/null | head -1) == *zumetra-cli.exe ]] && break
    sleep 0.1
done
sleep 0.5
kill -INT "$cli"
for ((i = 0; i < 50; ++i)); do
    kill -0 "$cli" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$cli" 2>/dev/null; then
    echo "FAIL: still running 5 s after Ctrl+C" >&2
    exit 1
fi
status=0
wait "$cli" || status=$?
cli=
exec 7>&-
if ((status != 0x3A)); then
    echo "FAIL: exit status $status after Ctrl+C, not $((0x3A))" >&2
    exit 1
fi
echo "ended by Ctrl+C with status $status"
