#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting, then builds and runs every test: the
# sanitizer build, a short run of each fuzzer, and last the main build, whose ctest summary ends
# the output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/check-format.sh
cmake --workflow --preset asan
if [[ -x fuzz/run-all.sh ]]; then
    fuzz/run-all.sh 15
fi
cmake --workflow --preset default
