#!/usr/bin/env bash
# What the installed workbench's per-user folder costs at start: the workbench run headless
# until idle and quit, exec to exit, RUNS times each (median and best), from
#   - the build folder (the floor: no folder of the user's, no second start),
#   - an installation, first start (the user's folder made, then the program started again
#     through its link there),
#   - an installation, a later start (the folder checked under its lock, then started again).
#   bench/install/run.sh [BUILD_DIR]   (default: build; built first with scripts/build.sh)
#   RUNS=N   runs of each (default 30)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD="${1:-build}"
RUNS="${RUNS:-30}"
[ -x "$BUILD/vilo/vilo-ide" ] || { echo "bench: build it first (scripts/build.sh)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$BUILD" --prefix "$work/usr" >/dev/null
export VILO_BACKEND=headless VILO_QUIT_WHEN_IDLE=1
unset VILO_APP_FILE XDG_DATA_HOME

# Median and best of the wall times (µs) of RUNS starts of a command, in ms.
measure() {
	local figures="$work/figures"
	: >"$figures"
	for i in $(seq "$RUNS"); do
		[ -z "${FRESH:-}" ] || rm -rf "$work/home"
		mkdir -p "$work/home"
		start=$(date +%s%N)
		HOME="$work/home" "$@" >/dev/null
		end=$(date +%s%N)
		echo $(((end - start) / 1000)) >>"$figures"
	done
	sort -g "$figures" | awk '
		{ v[NR] = $1 / 1000 }
		END { printf "median %.1f ms, best %.1f ms\n",
			(NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1] }'
}

echo "$RUNS runs each, headless, exec to exit"
echo "build folder: $(measure "$BUILD/vilo/vilo-ide")"
echo "installed, first start: $(FRESH=1 measure "$work/usr/bin/vilo-ide")"
echo "installed, later start: $(measure "$work/usr/bin/vilo-ide")"
# The same without the second start (as when it has started once already): what the exec costs.
echo "installed, later start, not started again: $(measure env VILO_STARTED_IN_USER_FOLDER=1 \
	"$work/usr/bin/vilo-ide")"
