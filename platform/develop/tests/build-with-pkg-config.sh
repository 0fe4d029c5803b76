#!/bin/sh
# Builds a small Be API program with pkg-config's flags for the kit of this build tree, and
# runs it until it is idle and quits.
#   build-with-pkg-config.sh PKG_CONFIG_FOLDER SOURCE SCRATCH_FOLDER
set -eu
export PKG_CONFIG_PATH="$1"
flags=$(pkg-config --cflags --libs be)
# shellcheck disable=SC2086
c++ -Wall -Werror -o "$3/hello-pc" "$2" $flags
output=$(VILO_BACKEND=headless VILO_QUIT_WHEN_IDLE=1 "$3/hello-pc")
rm -f "$3/hello-pc"
if [ "$output" != "Hello quits" ]; then
	echo "the program printed \"$output\"" >&2
	exit 1
fi
