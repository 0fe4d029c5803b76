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

# Our own path through every link, the folders' too (a user's folder links to the installed
# kit): the installed kit.mk finds the prefix from where it really lies.
self=$(readlink -f -- "$0" 2>/dev/null) || self=$0
# The folders without starting dirname twice: every process counts for a make with
# nothing to do.
case $self in
*/*) bindir=${self%/*} ;;
*) bindir=. ;;
esac
case $bindir in
*/*) devkit=${bindir%/*} ;;
*) devkit=$(dirname -- "$bindir") ;;
esac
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
	[ "$1" -ef "$self" ] && return 1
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

# As many jobs as the machine has cores, each target's output kept together so
# that the output reads in order, unless the arguments or MAKEFLAGS say how.
# "make clean default" cleans first: with clean among several goals, one job.
_sets_jobs=
_sets_sync=
_goals=0
_cleans=
_operand=
for arg in "$@"; do
	if [ -n "$_operand" ]; then
		_operand=
		continue
	fi
	case $arg in
	-j* | --jobs | --jobs=* | -[BdeiknpqrRsStwv]*j*) _sets_jobs=1 ;;
	-O* | --output-sync | --output-sync=*) _sets_sync=1 ;;
	-C | -I | -o | -W) _operand=1 ;;
	-* | *=*) ;;
	*)
		_goals=$((_goals + 1))
		[ "$arg" = clean ] && _cleans=1
		;;
	esac
done
if [ -n "$_cleans" ] && [ "$_goals" -gt 1 ]; then
	_sets_jobs=1
fi
case " ${MAKEFLAGS:-} " in
*" -j"* | *" --jobs"* | *" --jobserver"*) _sets_jobs=1 ;;
esac
case " ${MAKEFLAGS:-} " in
*" -O"* | *" --output-sync"*) _sets_sync=1 ;;
esac
case ${MAKEFLAGS:-} in
-* | "") ;;
*)
	# A first word without a dash is a cluster of one-letter options.
	case ${MAKEFLAGS%% *} in
	*j*) _sets_jobs=1 ;;
	esac
	case ${MAKEFLAGS%% *} in
	*O*) _sets_sync=1 ;;
	esac
	;;
esac
if [ -z "$_sets_sync" ]; then
	set -- --output-sync=target "$@"
fi
if [ -z "$_sets_jobs" ]; then
	cores=$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null) || cores=
	case $cores in
	'' | *[!0-9]* | 0) cores=1 ;;
	esac
	set -- -j"$cores" "$@"
fi

VILO_PROJECT_MAKEFILES=${makefiles# }
export VILO_PROJECT_MAKEFILES

# Standard output and error output in one place (a terminal, say), either of
# them closed, or a make run by a recipe of a build that copies already:
# nothing to copy.
if [ /dev/fd/1 -ef /dev/fd/2 ] || [ ! -e /dev/fd/1 ] || [ ! -e /dev/fd/2 ] \
	|| [ "${_VILO_ERRORS_COPY:-}" = 9 ]; then
	unset _VILO_ERRORS_COPY
	_VILO_MAKE_STANDIN=$$
	export _VILO_MAKE_STANDIN
	exec "$real" -f "$front" "$@"
fi

# Otherwise (make > compile.log) error output goes to both: GNU make's
# standard and error output go into one pipe, so the log holds both in the
# order they were written, and what goes to the error output is copied to it
# as well: the recipes' (the compilers' diagnostics) by the kit's recipe shell
# (see project.mk), which copies to descriptor 9, and make's own messages by
# the filter below. Make's exit status comes back through descriptor 4.
_VILO_ERRORS_COPY=9
export _VILO_ERRORS_COPY
exec 3>&1
status=$(
	{
		{
			(
				_VILO_MAKE_STANDIN=$(exec sh -c 'echo $PPID')
				export _VILO_MAKE_STANDIN
				exec "$real" -f "$front" "$@"
			) 9>&2 2>&1 3>&- 4>&-
			echo $? >&4
		} | LC_ALL=C awk '
			{ print; fflush() }
			/^make(\[[0-9]+\])?: / && !/: (Entering|Leaving) directory|Nothing to be done|is up to date/ ||
			/^[^ ]*: \*\*\* / {
				print > "/dev/stderr"
				fflush("/dev/stderr")
			}' >&3 3>&- 4>&-
	} 4>&1
)
exec 3>&-
exit "${status:-2}"
