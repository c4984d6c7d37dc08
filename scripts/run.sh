#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds and starts Zumetra.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake --preset default
cmake --build --preset default --target zumetra zumetra-cli
exec build/src/shell/zumetra "$@"
