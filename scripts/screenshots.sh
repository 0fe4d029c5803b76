#!/usr/bin/env bash
# Builds the screenshot program and writes the help manual's screenshots into
# docs/images/ (or the folder given as the first argument). BUILD_DIR as for
# scripts/build.sh; the program needs the tests on (VILO_TESTS).
set -euo pipefail
cd "$(dirname "$0")/.."

OUT="${1:-docs/images}"
BUILD_DIR="${BUILD_DIR:-build}"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
	-DVILO_TESTS=ON >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target vilo-shots
"$BUILD_DIR/tools/shots/vilo-shots" "$OUT"
