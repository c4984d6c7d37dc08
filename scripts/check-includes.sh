#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every #include "…" of the program's sources goes down the layers: core knows only
# itself; the tables know core; the command line knows both; each group of src/shell knows core,
# the tables, the files at the top of src/shell and the groups that zumetra_shell's source list
# names before it; start-up (src/app) knows all but the command line. Prints each include that
# goes the wrong way and exits 1 if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# The groups of src/shell in the order of their first source in the library's list.
mapfile -t groups < <(grep -oE '^\s+[a-z0-9]+/[A-Za-z0-9_]+\.cpp' src/shell/CMakeLists.txt |
    sed -E 's/^\s+//; s|/.*||' | awk '!seen[$0]++')

allowed_for() {
    local file=$1
    case $file in
    src/core/*) echo "core" ;;
    src/quantities/*) echo "core quantities" ;;
    src/cli/*) echo "core quantities cli" ;;
    src/app/*) echo "core quantities shell app" ;;
    src/shell/*/*)
        local group=${file#src/shell/}
        group=${group%%/*}
        local list="core quantities shell/."
        for g in "${groups[@]}"; do
            list+=" shell/$g"
            [[ $g == "$group" ]] && break
        done
        echo "$list"
        ;;
    src/shell/*) echo "core quantities shell/." ;;
    esac
}

status=0
while IFS= read -r file; do
    allowed=$(allowed_for "$file")
    while IFS=: read -r line include; do
        target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$include")
        # A file's own folder, or a header beside it (moc output, a configured header).
        [[ $target != */* ]] && continue
        ok=0
        for prefix in $allowed; do
            case $prefix in
            shell/.) [[ $target =~ ^shell/[^/]+$ ]] && ok=1 ;;
            shell) [[ $target == shell/* ]] && ok=1 ;;
            *) [[ $target == "$prefix"/* ]] && ok=1 ;;
            esac
        done
        if ((ok == 0)); then
            echo "$file:$line: includes \"$target\", a layer above it"
            status=1
        fi
    done < <(grep -nE '^\s*#\s*include "' "$file" || true)
done < <(git ls-files 'src/*.h' 'src/*.cpp' 'src/*.h.in')
exit $status
