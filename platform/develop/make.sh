#!/bin/sh
# make for Be API projects: GNU make with the kit's own makefile-engine.
#
# A project's makefile ends with "include /boot/develop/etc/makefile-engine",
# a path that does not exist on this system. This script runs GNU make on the
# front makefile ../etc/project.mk, which reads the project's makefile and
# evaluates it with that include pointed at ../etc/makefile-engine. Nothing is
# written into the project folder and the makefile is not changed. All other
# arguments go to GNU make unchanged, and its exit status is ours.
#
# Installed as <build>/vilo/kit/bin/make; put that folder first on PATH.

self=$(readlink -f -- "$0" 2>/dev/null) || self=$0
bindir=$(dirname -- "$self")
devkit=$(dirname -- "$bindir")
front=$devkit/etc/project.mk

# exec keeps the process id, so finding our own id here means this script was
# started in place of GNU make by this very script: stop instead of looping.
if [ "${_VILO_MAKE_STANDIN:-}" = "$$" ]; then
	echo "make: the kit's make found itself instead of GNU make; see PATH" >&2
	exit 2
fi

case $devkit in
*[[:space:]]*)
	echo "make: the development kit's folder must not contain blanks: $devkit" >&2
	exit 2
	;;
esac
if [ ! -r "$front" ]; then
	echo "make: $front is missing; is the development kit complete?" >&2
	exit 2
fi

# A candidate is GNU make unless it is this script, through a link or not,
# or a copy of it: the same bytes.
_is_other_make()
{
	[ -f "$1" ] && [ -x "$1" ] || return 1
	cmp -s -- "$1" "$self" && return 1
	return 0
}

real=
oldifs=$IFS
IFS=:
for dir in $PATH; do
	[ -n "$dir" ] || dir=.
	if _is_other_make "$dir/make"; then
		real=$dir/make
		break
	fi
done
IFS=$oldifs
if [ -z "$real" ] && _is_other_make /usr/bin/make; then
	real=/usr/bin/make
fi
if [ -z "$real" ]; then
	echo "make: GNU make was not found (looked on PATH and for /usr/bin/make)" >&2
	exit 127
fi

# Makefiles named with -f or --file/--makefile are read by the front makefile,
# so they are taken out of the arguments and handed over in the environment.
# Everything else is passed on in its original order.
makefiles=
count=$#
while [ "$count" -gt 0 ]; do
	arg=$1
	shift
	count=$((count - 1))
	case $arg in
	-f | --file | --makefile)
		if [ "$count" -gt 0 ]; then
			makefiles="$makefiles $1"
			shift
			count=$((count - 1))
		else
			set -- "$@" "$arg"
		fi
		;;
	--file=* | --makefile=*)
		makefiles="$makefiles ${arg#*=}"
		;;
	-f?*)
		makefiles="$makefiles ${arg#-f}"
		;;
	*)
		set -- "$@" "$arg"
		;;
	esac
done

VILO_PROJECT_MAKEFILES=${makefiles# }
_VILO_MAKE_STANDIN=$$
export VILO_PROJECT_MAKEFILES _VILO_MAKE_STANDIN
exec "$real" -f "$front" "$@"
