#!/usr/bin/env bash
# Installs what is missing, checks the layering, builds everything with warnings as errors, lints
# the QML and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The feature folders include only what they may (see the script's header).
python3 scripts/check-layering.py
MIRELTO_WERROR=ON bash scripts/build.sh
bash scripts/qmllint.sh
cd "${MIRELTO_BUILD_DIR:-build}"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
