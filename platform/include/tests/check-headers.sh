#!/usr/bin/env bash
# Compiles the kit's public headers as programs meet them:
#   - each header alone, as C++ with -Wall -Wextra -Werror (it brings what it needs);
#   - every header by each of its three spellings (<Window.h>, <interface/Window.h>,
#     <be/interface/Window.h>);
#   - the headers that C programs include, as C;
#   - what a header makes visible through the headers it includes, for the cases programs
#     rely on (a program that includes only <Application.h> may use BMessage).
#
#   check-headers.sh CXX CC HEADER_ROOT "INCLUDE_DIR;INCLUDE_DIR;..."
set -uo pipefail

cxx=$1
cc=$2
root=$3
IFS=';' read -r -a dirs <<<"$4"
includes=()
for d in "${dirs[@]}"; do
	includes+=("-I$d")
done
warnings=(-Wall -Wextra -Werror -Wno-multichar)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cd "$root/be"
mapfile -t headers < <(find . -name '*.h' -not -path './tests/*' | sed 's|^\./||' | sort)
if [ ${#headers[@]} -lt 100 ]; then
	echo "check-headers: only ${#headers[@]} headers found below $root/be" >&2
	exit 1
fi

# One source per check.
n=0
add()
{
	local language=$1 text=$2
	n=$((n + 1))
	printf '%s\n' "$text" >"$work/$n.$language"
}

bare= kit= full=
for h in "${headers[@]}"; do
	name=${h##*/}
	add cpp "#include <$name>"
	bare+="#include <$name>"$'\n'
	full+="#include <be/$h>"$'\n'
	case $h in
	*/*) kit+="#include <$h>"$'\n' ;;
	*) kit+="#include <$name>"$'\n' ;;
	esac
done
add cpp "$bare"
add cpp "$kit"
add cpp "$full"

# Headers of plain C: the basic types, the kernel kit, the storage kit's limits.
for h in BeBuild.h SupportDefs.h Errors.h TypeConstants.h ByteOrder.h Debug.h TLS.h syslog.h \
	OS.h image.h debugger.h fs_attr.h fs_index.h fs_info.h fs_query.h scheduler.h \
	StorageDefs.h FindDirectory.h GraphicsDefs.h; do
	add c "#include <$h>"
done
add c "#include <KernelKit.h>"

# Header, then code that compiles only when what it brings is there.
while IFS='|' read -r header code; do
	[ -n "$header" ] || continue
	add cpp "#include <$header>
void check() { $code }"
done <<'TABLE'
Application.h|BMessage m('abcd'); BRect r; BPoint p; (void)sizeof(m); (void)r; (void)p;
Application.h|BMessenger to; (void)to.IsValid(); (void)B_PANEL_BACKGROUND_COLOR;
Looper.h|BList list; (void)list; (void)sizeof(BArchivable);
Window.h|char name[B_FILE_NAME_LENGTH]; (void)name; (void)sizeof(BView);
ScrollView.h|(void)sizeof(BScrollBar);
TextControl.h|(void)sizeof(BTextView);
MenuBar.h|(void)sizeof(BMenu); (void)sizeof(BMenuItem);
MenuItem.h|(void)sizeof(BMenu);
Message.h|(void)sizeof(BFlattenable); (void)sizeof(BDataIO); (void)B_STRING_TYPE;
Messenger.h|(void)sizeof(BMessage); (void)B_HOST_IS_LENDIAN;
Rect.h|(void)sqrt(2.0); (void)floorf(1.5f);
Autolock.h|(void)sizeof(BLooper); (void)sizeof(BLocker);
Control.h|(void)sizeof(BInvoker); (void)sizeof(BView);
Screen.h|display_mode mode; (void)mode;
SupportDefs.h|status_t s = B_BAD_VALUE; (void)s; (void)malloc; (void)strlen;
OS.h|char name[B_FILE_NAME_LENGTH]; (void)name;
Debug.h|(void)printf;
ClassInfo.h|struct A { virtual ~A() {} } a; (void)class_name(&a); (void)is_kind_of(&a, A);
syslog.h|syslog(LOG_ERR, "%s", "");
Entry.h|(void)sizeof(BNode);
Be.h|(void)sizeof(BApplication); (void)sizeof(BWindow); (void)sizeof(BPath); (void)sizeof(BList);
TABLE

# Each source is compiled on its own, several at once; the flags go one to a line into a file,
# so that folders with blanks in their names survive.
printf '%s\n' "${warnings[@]}" "${includes[@]}" -fsyntax-only >"$work/flags"
export work cxx cc
failed=0
printf '%s\n' "$work"/*.c "$work"/*.cpp | xargs -P "$(nproc)" -I{} bash -c '
	mapfile -t flags <"$work/flags"
	source=$1
	case $source in
	*.c) compiler=$cc std=-std=gnu11 ;;
	*) compiler=$cxx std=-std=gnu++17 ;;
	esac
	if ! output=$("$compiler" "$std" "${flags[@]}" "$source" 2>&1); then
		echo "=== does not compile:"
		cat "$source"
		echo "$output" | head -40
		exit 1
	fi' _ {} || failed=1

if [ $failed -ne 0 ]; then
	exit 1
fi
echo "check-headers: ${#headers[@]} headers, $n checks passed"
