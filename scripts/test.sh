#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs the whole test
# suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
MIRELTO_WERROR=ON bash scripts/build.sh
cd "${MIRELTO_BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
