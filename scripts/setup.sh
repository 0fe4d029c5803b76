#!/usr/bin/env bash
# Installs every Debian package that building, running and testing VILO needs.
# Safe to run again: packages already present are skipped. Works as root or through sudo.
set -euo pipefail

PACKAGES=(
	# build
	build-essential cmake ninja-build ccache pkg-config git clang-format
	# tests and benchmarks
	libgtest-dev libgmock-dev libbenchmark-dev xxd time
	# fuzzing (libFuzzer and the sanitizer runtimes come with clang)
	clang libclang-rt-14-dev
	# the kit: display, text, screenshots
	libsdl2-dev libx11-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-urw-base35
	fonts-dejavu-core
	# the kit: images (JPEG, GIF) and printing to PDF, which the drawing benchmark also
	# measures against
	libjpeg62-turbo-dev libgif-dev libcairo2-dev
	# the storage kit: the system's MIME database, for guessing the types of files
	shared-mime-info
	# programs the workbench starts, and a real X server for the smoke tests
	xvfb x11-utils xdotool xterm xdg-utils
	# a window manager, for the window tests that run under one
	openbox
	# the Debian package: its lint, and its test in a fresh root
	lintian debootstrap desktop-file-utils
	# the stress test: random input through XTest, and every thread's stack when it hangs
	libxtst-dev gdb
)

missing=()
for p in "${PACKAGES[@]}"; do
	if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
		missing+=("$p")
	fi
done

if [ ${#missing[@]} -eq 0 ]; then
	exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
	if command -v sudo >/dev/null; then
		SUDO="sudo"
	else
		echo "setup: these packages are missing and neither root nor sudo is available:" >&2
		echo "  ${missing[*]}" >&2
		exit 1
	fi
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
