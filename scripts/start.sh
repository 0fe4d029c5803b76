#!/usr/bin/env bash
# Sets everything up, builds VILO and starts the workbench, vilo-ide: in a window of the
# display when DISPLAY or WAYLAND_DISPLAY is set, on the headless screen otherwise
# (VILO_BACKEND=headless or sdl chooses). The program lies in the application directory
# BUILD_DIR/vilo, with projects/ (its projects), docs/ (the help manual) and kit/ (the make
# that Compile runs) beside it.
# Environment: as for scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh "$@"

. scripts/build-dir.sh

exec "$BUILD_DIR/vilo/vilo-ide"
