#!/usr/bin/env bash
# Configures and builds Mirelto into ./build (or $MIRELTO_BUILD_DIR). MIRELTO_WERROR=ON turns
# compiler warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${MIRELTO_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${MIRELTO_BUILD_TYPE:-RelWithDebInfo}" \
  -DMIRELTO_WERROR="${MIRELTO_WERROR:-OFF}" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
