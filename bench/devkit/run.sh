#!/usr/bin/env bash
# Building a generated three-source project from clean: the kit's make with its
# makefile-engine, against one direct compiler command that compiles and links
# the same three sources with the same flags, alternating in the same run.
# Also prints the preprocessed size of a source that includes the kit's headers.
#
#   bench/devkit/run.sh [BUILD_DIR] [ROUNDS]     (defaults: build, 15)
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD_DIR="${1:-build}"
ROUNDS="${2:-15}"
DEVKIT="$PWD/$BUILD_DIR/vilo/kit"
if [ ! -x "$DEVKIT/bin/make" ] || [ ! -f "$DEVKIT/kit.mk" ]; then
	echo "bench/devkit: no development kit in $BUILD_DIR; run scripts/build.sh first" >&2
	exit 1
fi
kit() { sed -n "s/^$1 := //p" "$DEVKIT/kit.mk"; }
CXX=$(kit VILO_KIT_CXX)
STD=$(kit VILO_KIT_CXX_STANDARD)
INCLUDES=$(kit VILO_KIT_INCLUDE_DIRS)
LINK=$(kit VILO_KIT_LINK)

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
P="$WORK/Bench"
mkdir -p "$P"

# The makefile as the workbench writes it.
{
	printf '## BeOS Makefile for Bench ##\n## Author: Tester\n'
	printf '## Created by VILO (https://vilo.example.org)\n\n'
	printf '## Application Specific Settings ---------------------------------------------\n\n'
	printf '# specify the name of the binary\nNAME= Bench\n# specify the type of binary\n'
	printf '#\tAPP:\tApplication\n#\tSHARED:\tShared library or add-on\n'
	printf '#\tSTATIC:\tStatic library archive\n#\tDRIVER: Kernel Driver\nTYPE= APP\n\n'
	printf '#\tspecify the source files to use\n'
	printf '#\tNote that spaces in folder names do not work well with this makefile.\n'
	printf 'SRCS= Bench.cpp BenchWindow.cpp BenchView.cpp\n# end of srcs\n\n'
	printf '#\tspecify the resource files to use\nRSRCS= \n\n'
	printf '#\tspecify additional libraries to link against\nLIBS= be root\n\n'
	printf '#\tspecify additional paths to directories \nLIBPATHS=\n\n'
	printf '#\tadditional paths to look for system headers\nSYSTEM_INCLUDE_PATHS =\n\n'
	printf '#\tadditional paths to look for local headers\nLOCAL_INCLUDE_PATHS =\n\n'
	printf '#\tspecify the level of optimization that you desire - NONE, SOME, FULL\n'
	printf 'OPTIMIZE=\n\n'
	printf '#\tspecify any preprocessor symbols to be defined.  \nDEFINES=\n\n'
	printf '#\tspecify special warning levels - NONE, ALL\nWARNINGS = ALL\n\n'
	printf '#\tspecify whether image symbols will be created\nSYMBOLS = TRUE\n\n'
	printf '#\tspecify debug settings\nDEBUGGER =\n\n'
	printf '#\tspecify additional compiler flags for all files\nCOMPILER_FLAGS =\n\n'
	printf '#\tspecify additional linker flags\nLINKER_FLAGS =\n\n'
	printf '## include the makefile-engine\ninclude /boot/develop/etc/makefile-engine\n'
} > "$P/makefile"

# Sources shaped like the generated ones, using what the kit offers today.
cat > "$P/Bench.cpp" <<'SRC'
#include <SupportDefs.h>
#include <String.h>
#include <Rect.h>
#include <Point.h>
#include <Errors.h>
const char* WindowTitle(const BString& name);
BRect ViewFrame(BRect bounds);
int
main()
{
	BString name("Bench");
	BRect frame = ViewFrame(BRect(0, 0, 399, 299));
	printf("%s %g x %g\n", WindowTitle(name), frame.Width() + 1, frame.Height() + 1);
	return 0;
}
SRC
cat > "$P/BenchWindow.cpp" <<'SRC'
#include <String.h>
#include <Rect.h>
const char*
WindowTitle(const BString& name)
{
	static BString title;
	title = name;
	title << "Window";
	return title.String();
}
SRC
cat > "$P/BenchView.cpp" <<'SRC'
#include <Rect.h>
#include <Point.h>
BRect
ViewFrame(BRect bounds)
{
	bounds.InsetBy(BPoint(10, 10));
	return bounds;
}
SRC

now() { date +%s%N; }
export PATH="$DEVKIT/bin:$PATH"
cd "$P"
make >/dev/null   # warm the caches once
make_times=()
direct_times=()
for _ in $(seq "$ROUNDS"); do
	make clean >/dev/null
	t0=$(now); make >/dev/null; t1=$(now)
	make_times+=($(( (t1 - t0) / 1000 )))
	rm -f direct
	t0=$(now)
	# shellcheck disable=SC2086
	"$CXX" $STD -isystem $INCLUDES -g -Wall -Wno-multichar -o direct \
		Bench.cpp BenchWindow.cpp BenchView.cpp $LINK
	t1=$(now)
	direct_times+=($(( (t1 - t0) / 1000 )))
done
./obj.x86/Bench >/dev/null
idle_times=()
for _ in $(seq "$ROUNDS"); do
	t0=$(now); make >/dev/null; t1=$(now)
	idle_times+=($(( (t1 - t0) / 1000 )))
done

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
m=$(median "${make_times[@]}")
d=$(median "${direct_times[@]}")
echo "build from clean, median of $ROUNDS rounds:"
echo "  make with the makefile-engine: $(awk -v x="$m" 'BEGIN {printf "%.1f ms", x / 1000}')"
echo "  one direct compiler command:   $(awk -v x="$d" 'BEGIN {printf "%.1f ms", x / 1000}')"
i=$(median "${idle_times[@]}")
echo "  make with nothing to do:       $(awk -v x="$i" 'BEGIN {printf "%.1f ms", x / 1000}')"
echo "  ratio: $(awk -v a="$m" -v b="$d" 'BEGIN {printf "%.2f", a / b}') (target: at most 1.3)"

# shellcheck disable=SC2086
size=$("$CXX" $STD -isystem $INCLUDES -E Bench.cpp | wc -c)
# shellcheck disable=SC2086
lines=$("$CXX" $STD -isystem $INCLUDES -E Bench.cpp | wc -l)
echo "preprocessed Bench.cpp (SupportDefs.h String.h Rect.h Point.h Errors.h):" \
	"$size bytes, $lines lines"
for h in SupportDefs.h String.h Rect.h Point.h Errors.h; do
	# shellcheck disable=SC2086
	echo "  #include <$h> alone: $(printf '#include <%s>\n' "$h" \
		| "$CXX" $STD -isystem $INCLUDES -x c++ -E - | wc -c) bytes"
done
