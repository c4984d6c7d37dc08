#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds and starts Zumetra.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run
cmake --preset run
cmake --build --preset run --target zumetra zumetra-cli
exec build/src/app/zumetra "$@"
