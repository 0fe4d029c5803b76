#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${1:-60}"
BUILD_DIR="${BUILD_DIR:-build-fuzz}"

scripts/setup.sh
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DVILO_FUZZ=ON -DVILO_TESTS=OFF -DVILO_BENCH=OFF >/dev/null

LIST="$BUILD_DIR/fuzzers.txt"
targets=$(cut -d' ' -f1 "$LIST" 2>/dev/null || true)
if [ -z "$targets" ]; then
	echo "fuzz: no fuzz targets"
	exit 0
fi
# shellcheck disable=SC2086
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --target $targets

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# The libraries' own memory kept until the end (platform/lsan.supp says which and why).
export LSAN_OPTIONS="suppressions=$PWD/platform/lsan.supp"
# Targets that make bitmaps with views need no display.
export VILO_BACKEND=headless
while read -r name seeds; do
	work="$BUILD_DIR/corpus/$name"
	mkdir -p "$work" "$BUILD_DIR/artifacts/$name"
	echo "fuzz: $name for $SECONDS_PER_TARGET s"
	"$BUILD_DIR/fuzz/$name" -max_total_time="$SECONDS_PER_TARGET" -print_final_stats=1 \
		-artifact_prefix="$BUILD_DIR/artifacts/$name/" "$work" $seeds 2>&1 | tail -n 12
done < "$LIST"
