#!/usr/bin/env bash
# Starts the workbench RUNS times, each in a fresh process, and prints the median and best of
# its start-up (main to four windows drawn), the whole process's wall time (exec to exit, with
# the loading of the program and its libraries) and the peak resident memory.
#   bench/startup/run.sh [path/to/startup_bench]   (default: build/bench/startup/startup_bench)
#   RUNS=N          runs (default 30)
#   VILO_BACKEND    headless (default) or sdl; for sdl, run under a display (xvfb-run -a ...)
set -euo pipefail
cd "$(dirname "$0")/../.."
BENCH="${1:-build/bench/startup/startup_bench}"
RUNS="${RUNS:-30}"
export VILO_BACKEND="${VILO_BACKEND:-headless}"
[ -x "$BENCH" ] || { echo "bench: build it first (VILO_BENCH=1 scripts/build.sh)" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# An application directory of the run's own, so projects/ is made there.
export VILO_APP_FILE="$work/vilo-ide"

: >"$work/figures"
for _ in $(seq "$RUNS"); do
	start=$(date +%s%N)
	line=$("$BENCH")
	end=$(date +%s%N)
	echo "$line wall_ms=$(( (end - start) / 1000 ))" >>"$work/figures"
done

# Median and best of one field; wall_ms is held in microseconds until here.
stats() {
	local field="$1" scale="$2"
	sed -n "s/.*$field=\([0-9.]*\).*/\1/p" "$work/figures" | sort -g | awk -v s="$scale" '
		{ v[NR] = $1 / s }
		END { printf "median %.2f, best %.2f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1] }'
}
echo "backend: $VILO_BACKEND, $RUNS runs"
echo "start-up, main to four windows drawn (ms): $(stats startup_ms 1)"
echo "of which the application's constructor (ms): $(stats built_ms 1)"
echo "whole process, exec to exit (ms): $(stats wall_ms 1000)"
echo "peak resident memory (MiB): $(stats peak_kib 1024)"
