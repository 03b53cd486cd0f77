#!/usr/bin/env bash
# Installs what is missing, builds and starts Mirelto.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec "${MIRELTO_BUILD_DIR:-build}/src/mirelto" "$@"
