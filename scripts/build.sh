#!/usr/bin/env bash
# Configures and builds VILO into a build folder.
#   VILO_SANITIZE=address,undefined | thread   sanitizer build (own folder)
#   BUILD_DIR=...                               override the folder
#   JOBS=N                                      build (and test) with N jobs, not one per core
#   extra arguments go to cmake at configure time
set -euo pipefail
cd "$(dirname "$0")/.."

. scripts/build-dir.sh

cmake -S . -B "$BUILD_DIR" -G Ninja \
	-DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
	-DVILO_SANITIZE="$SAN" \
	-DVILO_WERROR="${VILO_WERROR:-OFF}" \
	"$@" >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}"
