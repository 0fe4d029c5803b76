#!/bin/sh
# findpaths for Be API makefiles: the folders of the platform's development kit are this
# kit's. Makefiles of the later releases find their engine with
#   findpaths -r "makefile_engine" B_FIND_PATH_DEVELOP_DIRECTORY
# which gives the kit's folder, whose etc/makefile-engine is the kit's own engine.
#
#   findpaths [-a ARCH] [-d DEPENDENCY] [-e] [-p] [-r RESOURCE] [-x] KIND [SUBPATH]
#
# KIND is B_FIND_PATH_DEVELOP_DIRECTORY (the kit) or B_FIND_PATH_DEVELOP_LIB_DIRECTORY (the
# folder of its library); other kinds have no folder here, and the answer is an error.

self=$(readlink -f -- "$0" 2>/dev/null) || self=$0
devkit=$(dirname -- "$(dirname -- "$self")")

existing=0
while [ $# -gt 0 ]; do
	case $1 in
	-a | -d | -r)
		shift 2 ;;
	-e)
		existing=1
		shift ;;
	-p | -x)
		shift ;;
	--)
		shift
		break ;;
	-*)
		echo "findpaths: unknown option $1" >&2
		exit 1 ;;
	*)
		break ;;
	esac
done

if [ $# -lt 1 ]; then
	echo "usage: findpaths [-a ARCH] [-d DEPENDENCY] [-e] [-p] [-r RESOURCE] [-x] KIND [SUBPATH]" >&2
	exit 1
fi

case $1 in
B_FIND_PATH_DEVELOP_DIRECTORY)
	folder=$devkit ;;
B_FIND_PATH_DEVELOP_LIB_DIRECTORY)
	folder=$devkit/lib ;;
*)
	echo "findpaths: $1 has no folder on this system" >&2
	exit 1 ;;
esac

path=$folder${2:+/$2}
if [ "$existing" = 1 ] && [ ! -e "$path" ]; then
	exit 1
fi
printf '%s\n' "$path"
