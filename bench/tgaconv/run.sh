#!/usr/bin/env bash
# Converts one 2048 x 2048 24-bit image with tgaconv and with `xxd -i`, side by side, and
# writes the same amount of text with dd as the floor. Prints the best of RUNS wall times
# for each, the speed-up over xxd, and tgaconv's peak memory.
#   bench/tgaconv/run.sh [path/to/tgaconv]     (default: build/tools/tgaconv/tgaconv)
#   RUNS=N    runs per program (default 5)
set -euo pipefail
cd "$(dirname "$0")/../.."
TGACONV="${1:-build/tools/tgaconv/tgaconv}"
RUNS="${RUNS:-5}"
[ -x "$TGACONV" ] || { echo "bench: build tgaconv first (scripts/build.sh)" >&2; exit 1; }
for tool in xxd /usr/bin/time dd; do
	if ! command -v "$tool" >/dev/null; then
		echo "bench: $tool is missing (scripts/setup.sh)" >&2
		exit 1
	fi
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Header: no image ID, no colour map, type 2, 2048 x 2048, 24 bits, bottom-left origin.
printf '\0\0\2\0\0\0\0\0\0\0\0\0\0\10\0\10\30\0' >"$work/image.tga"
head -c $((2048 * 2048 * 3)) /dev/urandom >>"$work/image.tga"

# Best wall time in milliseconds of RUNS runs of the command.
best_ms() {
	local best="" start end ms
	for _ in $(seq "$RUNS"); do
		start=$(date +%s%N)
		"$@" >/dev/null
		end=$(date +%s%N)
		ms=$(( (end - start) / 1000000 ))
		if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
	done
	echo "$best"
}

# A new array each run (the output removed first, outside the timing), then over the array of
# the run before, which is flushed to the disk before it takes the old one's place.
tgaconv_ms=""
for _ in $(seq "$RUNS"); do
	rm -f "$work/tgaconv.h"
	ms=$(RUNS=1 best_ms "$TGACONV" "$work/image.tga" "$work/tgaconv.h")
	if [ -z "$tgaconv_ms" ] || [ "$ms" -lt "$tgaconv_ms" ]; then tgaconv_ms=$ms; fi
done
replacing_ms=$(best_ms "$TGACONV" "$work/image.tga" "$work/tgaconv.h")
xxd_ms=$(best_ms sh -c 'xxd -i "$1" >"$2"' sh "$work/image.tga" "$work/xxd.h")
floor_ms=$(best_ms dd if="$work/tgaconv.h" of="$work/floor.h" bs=1M status=none)
peak_kib=$(/usr/bin/time -f '%M' "$TGACONV" "$work/image.tga" "$work/tgaconv.h" 2>&1 >/dev/null)
xxd_peak_kib=$(/usr/bin/time -f '%M' xxd -i "$work/image.tga" 2>&1 >/dev/null)

size() { stat -c %s "$1"; }
echo "input: 2048 x 2048 x 24 bits, $(size "$work/image.tga") bytes; best of $RUNS runs"
printf '%-34s %8s %12s %10s\n' "program" "ms" "output bytes" "peak KiB"
printf '%-34s %8d %12d %10d\n' "tgaconv" "$tgaconv_ms" "$(size "$work/tgaconv.h")" "$peak_kib"
printf '%-34s %8d %12d %10s\n' "tgaconv over its previous array" "$replacing_ms" \
	"$(size "$work/tgaconv.h")" "-"
printf '%-34s %8d %12d %10d\n' "xxd -i" "$xxd_ms" "$(size "$work/xxd.h")" "$xxd_peak_kib"
printf '%-34s %8d %12d %10s\n' "floor: dd of tgaconv's output" "$floor_ms" \
	"$(size "$work/floor.h")" "-"
awk -v t="$tgaconv_ms" -v x="$xxd_ms" -v f="$floor_ms" 'BEGIN {
	if (t < 1) t = 1
	printf "tgaconv is %.1fx faster than xxd -i; %.1fx the floor\n", x / t, t / (f < 1 ? 1 : f)
}'
