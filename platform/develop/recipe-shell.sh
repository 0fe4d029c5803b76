#!/bin/sh
# The shell that the kit's make gives GNU make for recipes while it copies
# error output (see bin/make and etc/project.mk): runs /bin/sh with make's
# arguments, and what the recipe writes to its error output goes where make
# sends it (the log, in order with the rest) and to descriptor 9 as well (the
# Terminal). The recipe's exit status is ours.
#
# Installed as <build>/vilo/kit/bin/vilo-recipe-shell.

if [ "${_VILO_ERRORS_COPY:-}" != 9 ] || ! { true >&9; } 2>/dev/null; then
	exec /bin/sh "$@"
fi
exec 3>&1
status=$(
	{
		{
			/bin/sh "$@" 2>&1 1>&3 3>&- 4>&-
			echo $? >&4
		} | LC_ALL=C awk '{ print; fflush(); print > "/dev/stderr"; fflush("/dev/stderr") }' \
			>&2 2>&9 3>&- 4>&-
	} 4>&1
)
exec 3>&-
exit "${status:-2}"
