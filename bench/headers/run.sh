#!/usr/bin/env bash
# What a program pays to include <Be.h>, the header of every kit: the preprocessed size and
# the compile time of an empty program that includes it, against the same program including
# only <stdio.h>, with the kit's own flags, alternating in the same run. <Application.h> and
# <Window.h>, what a small program includes, are measured too.
#
#   bench/headers/run.sh [BUILD_DIR] [ROUNDS]     (defaults: build, 15)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${1:-build}"
ROUNDS="${2:-15}"
DEVKIT="$PWD/$BUILD_DIR/vilo/kit"
if [ ! -f "$DEVKIT/kit.mk" ]; then
	echo "bench/headers: no development kit in $BUILD_DIR; run scripts/build.sh first" >&2
	exit 1
fi
kit() { sed -n "s/^$1 := //p" "$DEVKIT/kit.mk"; }
CXX=$(kit VILO_KIT_CXX)
STD=$(kit VILO_KIT_CXX_STANDARD)
read -r -a INCLUDES <<<"$(kit VILO_KIT_INCLUDE_DIRS)"
FLAGS=("$STD" -Wall -Wno-multichar)
for dir in "${INCLUDES[@]}"; do
	FLAGS+=(-isystem "$dir")
done

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
for header in stdio.h Be.h Application.h Window.h; do
	printf '#include <%s>\nint main() { return 0; }\n' "$header" >"$WORK/${header%.h}.cpp"
done

# Milliseconds of one compile to an object file.
compile_ms() {
	local start end
	start=$(date +%s%N)
	"$CXX" "${FLAGS[@]}" -c "$1" -o "$WORK/out.o"
	end=$(date +%s%N)
	echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-16s %14s %12s\n' header "preprocessed" "compile ms"
for name in stdio Be Application Window; do
	: >"$WORK/$name.times"
done
for ((round = 0; round < ROUNDS; round++)); do
	for name in stdio Be Application Window; do
		compile_ms "$WORK/$name.cpp" >>"$WORK/$name.times"
	done
done
for name in stdio Be Application Window; do
	size=$("$CXX" "${FLAGS[@]}" -E "$WORK/$name.cpp" | wc -c)
	printf '%-16s %14s %12s\n' "<$name.h>" "$size" "$(median <"$WORK/$name.times")"
done
