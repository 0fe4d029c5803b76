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
INCLUDES=
for folder in $(kit VILO_KIT_INCLUDE_DIRS); do
	INCLUDES="$INCLUDES -isystem $folder"
done
LINK=$(kit VILO_KIT_LINK)
LIBRARY=$(kit VILO_KIT_LIBRARY)
DEBUG_LIBRARY=$(kit VILO_KIT_DEBUG_LIBRARY)
LINKER=$(kit VILO_KIT_LINKER)

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
P="$WORK/Bench"
mkdir -p "$P"

# The makefile as the workbench writes it, for project $1 (its folder) named $2 with
# the sources $3.
write_makefile() {
	{
		printf '## BeOS Makefile for %s ##\n## Author: Tester\n' "$2"
		printf '## Created by VILO (https://vilo.example.org)\n\n'
		printf '## Application Specific Settings ---------------------------------------------\n\n'
		printf '# specify the name of the binary\nNAME= %s\n# specify the type of binary\n' "$2"
		printf '#\tAPP:\tApplication\n#\tSHARED:\tShared library or add-on\n'
		printf '#\tSTATIC:\tStatic library archive\n#\tDRIVER: Kernel Driver\nTYPE= APP\n\n'
		printf '#\tspecify the source files to use\n'
		printf '#\tNote that spaces in folder names do not work well with this makefile.\n'
		printf 'SRCS= %s\n# end of srcs\n\n' "$3"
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
	} > "$1/makefile"
}
write_makefile "$P" Bench "Bench.cpp BenchWindow.cpp BenchView.cpp"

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
	t0=$(now); make -j1 >/dev/null; t1=$(now)
	make_times+=($(( (t1 - t0) / 1000 )))
	rm -f direct
	t0=$(now)
	# shellcheck disable=SC2086
	"$CXX" $STD $INCLUDES -g -Wall -Wno-multichar -o direct \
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
echo "  make -j1 with the makefile-engine: $(awk -v x="$m" 'BEGIN {printf "%.1f ms", x / 1000}')"
echo "  one direct compiler command:   $(awk -v x="$d" 'BEGIN {printf "%.1f ms", x / 1000}')"
i=$(median "${idle_times[@]}")
echo "  make with nothing to do:       $(awk -v x="$i" 'BEGIN {printf "%.1f ms", x / 1000}')"
echo "  ratio: $(awk -v a="$m" -v b="$d" 'BEGIN {printf "%.2f", a / b}') (target: at most 1.3)"

# shellcheck disable=SC2086
size=$("$CXX" $STD $INCLUDES -E Bench.cpp | wc -c)
# shellcheck disable=SC2086
lines=$("$CXX" $STD $INCLUDES -E Bench.cpp | wc -l)
echo "preprocessed Bench.cpp (SupportDefs.h String.h Rect.h Point.h Errors.h):" \
	"$size bytes, $lines lines"
for h in SupportDefs.h String.h Rect.h Point.h Errors.h; do
	# shellcheck disable=SC2086
	echo "  #include <$h> alone: $(printf '#include <%s>\n' "$h" \
		| "$CXX" $STD $INCLUDES -x c++ -E - | wc -c) bytes"
done

# Parallel builds: projects whose sources include the kit's headers as the generated ones do
# (Application.h, Window.h, View.h), three and thirty of them. make from clean, with as many
# jobs as there are cores (its default), against the slowest source's compile alone, against
# that compile followed by the link alone (what no number of cores can shorten), and against
# the sum of the compiles spread over the cores.
write_parallel_project() {
	local folder=$1 count=$2 sources="Main.cpp"
	mkdir -p "$folder"
	printf '#include <Application.h>\n#include <Window.h>\n#include <View.h>\n' > "$folder/Main.cpp"
	printf 'int\nmain()\n{\n\tBApplication app("application/x-vnd.Bench");\n\treturn 0;\n}\n' \
		>> "$folder/Main.cpp"
	for i in $(seq 2 "$count"); do
		sources="$sources Part$i.cpp"
		{
			printf '#include <Application.h>\n#include <Window.h>\n#include <View.h>\n'
			printf 'class View%d : public BView {\npublic:\n' "$i"
			printf '\tView%d() : BView(BRect(0, 0, 99, 99), "v", B_FOLLOW_ALL, B_WILL_DRAW) {}\n' "$i"
			printf '\tvoid Draw(BRect) { StrokeRect(Bounds()); }\n};\n'
			printf 'BView*\nMakeView%d()\n{\n\treturn new View%d();\n}\n' "$i" "$i"
		} > "$folder/Part$i.cpp"
	done
	write_makefile "$folder" Parallel "$sources"
}

cores=$(nproc)
for count in 3 30; do
	folder="$WORK/Parallel$count"
	write_parallel_project "$folder" "$count"
	cd "$folder"
	make >/dev/null
	rounds=$ROUNDS
	[ "$count" -gt 3 ] && rounds=$(( (ROUNDS + 2) / 3 ))
	parallel_times=()
	slowest_times=()
	sum_times=()
	link_times=()
	for _ in $(seq "$rounds"); do
		make clean >/dev/null
		t0=$(now); make >/dev/null; t1=$(now)
		parallel_times+=($(( (t1 - t0) / 1000 )))
		rm -f obj.x86/Parallel
		t0=$(now); make >/dev/null; t1=$(now)
		link_times+=($(( (t1 - t0) / 1000 )))
		slowest=0
		sum=0
		for source in *.cpp; do
			t0=$(now)
			# shellcheck disable=SC2086
			"$CXX" $STD $INCLUDES -g -Wall -Wno-multichar -c "$source" -o /dev/null
			t1=$(now)
			one=$(( (t1 - t0) / 1000 ))
			sum=$((sum + one))
			[ "$one" -gt "$slowest" ] && slowest=$one
		done
		slowest_times+=("$slowest")
		sum_times+=("$sum")
	done
	# The link alone, by hand, with the program's objects as make left them: as the engine
	# links (the kit's library without its debugging information, its linker), with the
	# default linker, and the library with its debugging information with the default linker
	# (as projects linked before).
	if [ "$count" -eq 3 ]; then
		by_hand_times=()
		default_times=()
		debug_times=()
		for _ in $(seq "$rounds"); do
			for variant in by_hand default debug; do
				link=$LINK
				linker=${LINKER:+-fuse-ld=$LINKER}
				[ "$variant" = by_hand ] || linker=
				[ "$variant" = debug ] && link=${LINK/"$LIBRARY"/"$DEBUG_LIBRARY"}
				t0=$(now)
				# shellcheck disable=SC2086
				"$CXX" -o obj.x86/linked obj.x86/*.o $linker $link
				t1=$(now)
				eval "${variant}_times+=($(( (t1 - t0) / 1000 )))"
			done
		done
		rm -f obj.x86/linked
	fi
	p=$(median "${parallel_times[@]}")
	s=$(median "${slowest_times[@]}")
	t=$(median "${sum_times[@]}")
	l=$(median "${link_times[@]}")
	echo "$count sources from clean, $cores cores, median of $rounds rounds:"
	echo "  make (-j$cores, output kept per target): $(awk -v x="$p" 'BEGIN {printf "%.1f ms", x / 1000}')"
	echo "  slowest source's compile alone:   $(awk -v x="$s" 'BEGIN {printf "%.1f ms", x / 1000}')"
	echo "  the link alone (make after removing the program): $(awk -v x="$l" 'BEGIN {printf "%.1f ms", x / 1000}')"
	echo "  every compile one after another:  $(awk -v x="$t" 'BEGIN {printf "%.1f ms", x / 1000}')"
	if [ "$count" -eq 3 ]; then
		ms() { awk -v x="$(median "$@")" 'BEGIN {printf "%.1f ms", x / 1000}'; }
		echo "  the link by hand: as the engine links (${LINKER:-the default linker}," \
			"the library without debugging information) $(ms "${by_hand_times[@]}");" \
			"with the default linker $(ms "${default_times[@]}");" \
			"the library with it, default linker $(ms "${debug_times[@]}")"
	fi
	echo "  make against the slowest source: $(awk -v a="$p" -v b="$s" 'BEGIN {printf "%.2f", a / b}');" \
		"against it and the link: $(awk -v a="$p" -v b="$s" -v c="$l" 'BEGIN {printf "%.2f", a / (b + c)}');" \
		"against the compiles over the cores and the link: $(awk -v a="$p" -v b="$t" -v c="$cores" -v d="$l" \
			'BEGIN {printf "%.2f", a / (b / c + d)}')"
done
