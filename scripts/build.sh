#!/usr/bin/env bash
# Configures and builds Mirelto into ./build (or $MIRELTO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${MIRELTO_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${MIRELTO_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build_dir" --parallel "$(nproc)"
