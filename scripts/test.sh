#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting, then builds and runs every test: the
# sanitizer build, a short run of each fuzzer, the Windows build under wine (with its packages,
# from the Qt for Windows in ../shared/windows), and last the main build, whose ctest summary
# ends the output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
scripts/check-format.sh
cmake --workflow --preset asan
if [[ -x fuzz/run-all.sh ]]; then
    fuzz/run-all.sh 15
fi
scripts/build-windows.sh
cmake --workflow --preset default
