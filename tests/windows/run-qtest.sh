#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a QTest program under the emulator: under wine a QTest program writes nothing to standard
# output, so its report goes to a file, shown once it has ended. The offscreen platform has no
# fonts of its own on Windows: it gets wine's, the system's Tahoma among them.
#   run-qtest.sh PROGRAM.exe EMULATOR... [-- ARGUMENT...]
set -euo pipefail
program=$1
shift
emulator=()
while (($#)) && [[ $1 != -- ]]; do
    emulator+=("$1")
    shift
done
(($#)) && shift
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-Z:/usr/share/wine/fonts}
report=$(mktemp)
trap 'rm -f "$report"' EXIT
status=0
"${emulator[@]}" "$program" -o "$report,txt" "$@" || status=$?
if [[ ! -s $report ]]; then
    echo "run-qtest.sh: $program wrote no report (exit status $status)" >&2
    ((status != 0)) || status=1
fi
tr -d '\r' <"$report"
exit "$status"
