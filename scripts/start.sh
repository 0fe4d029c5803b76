#!/usr/bin/env bash
# Sets everything up, builds VILO and starts the workbench, vilo-ide: in a window of the
# display when DISPLAY or WAYLAND_DISPLAY is set, on the headless screen otherwise
# (VILO_BACKEND=headless or sdl chooses). Its projects go to projects/ beside the program.
# Environment: as for scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh "$@"

SAN="${VILO_SANITIZE:-}"
if [ -n "$SAN" ]; then
	BUILD_DIR="${BUILD_DIR:-build-$(echo "$SAN" | tr ',' '-')}"
else
	BUILD_DIR="${BUILD_DIR:-build}"
fi

exec "$BUILD_DIR/app/vilo-ide"
