#!/usr/bin/env bash
# Builds the Debian package (scripts/package.sh --lint) and tries it as a user would, in a
# fresh root:
#   - installed into a fresh Debian 12 made with debootstrap, with apt and its dependencies,
#     where the machine allows (root, debootstrap, the mirror reached); otherwise unpacked
#     with dpkg --root into an empty folder, its dependencies taken from this machine
#   - the installed files listed, the desktop entry and the project file's type checked
#   - the workbench started from its desktop entry's command by a user with a new home, on a
#     private X server; New Project typed and pressed as a person would (xdotool); the
#     project must land in the user's own folder, never in the installation
#   - that project built with the installed kit and its program run
#   - a small Be API program outside the repository built against the installed kit with
#     the kit's make, pkg-config, CMake's find_package and (when installed) Meson
# VILO_PACKAGE_ROOT=chroot or dpkg chooses the root; the default tries chroot first.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

deb=$(scripts/package.sh --lint | tail -n 1)
echo "package-test: $deb"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/vilo-package-XXXXXX")
chmod 0755 "$scratch"
xserver=
mounted=()
cleanup() {
	[ -z "$xserver" ] || kill "$xserver" 2>/dev/null || true
	# The last mounted first: the root's tmpfs holds the others.
	for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
		umount "${mounted[i]}" 2>/dev/null || true
	done
	rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT

start=$(date +%s)
say() {
	echo "package-test: $* ($(($(date +%s) - start)) s)"
}

fail() {
	echo "package-test: $*" >&2
	exit 1
}

# The fresh root.
root="$scratch/root"
mode="${VILO_PACKAGE_ROOT:-auto}"
if [ "$mode" != dpkg ]; then
	# Downloaded packages are kept for the next run.
	cache="${VILO_PACKAGE_CACHE:-/var/cache/vilo-package-test}"
	# In memory: unpacking a system onto a disk waits for every file to be synced.
	if [ "$(id -u)" -eq 0 ] && command -v debootstrap >/dev/null \
		&& mkdir -p "$cache/debootstrap" "$cache/apt/partial" "$root" \
		&& mount -t tmpfs -o size=4g,mode=0755 vilo-package-root "$root" \
		&& mounted=("$root") \
		&& timeout 600 debootstrap --variant=minbase --cache-dir="$cache/debootstrap" bookworm \
			"$root" http://deb.debian.org/debian >"$scratch/debootstrap.log" 2>&1; then
		mode=chroot
		say "a fresh Debian made with debootstrap"
	elif [ "$mode" = chroot ]; then
		tail -n 5 "$scratch/debootstrap.log" >&2 || true
		fail "cannot make a root with debootstrap"
	else
		echo "package-test: no root from debootstrap here; unpacking with dpkg --root instead"
		[ ${#mounted[@]} -eq 0 ] || umount "$root"
		mounted=()
		rm -rf --one-file-system "$root"
		mode=dpkg
	fi
fi

if [ "$mode" = chroot ]; then
	prefix=/usr
	mount -t proc proc "$root/proc"
	mounted+=("$root/proc")
	mount --bind "$cache/apt" "$root/var/cache/apt/archives"
	mounted+=("$root/var/cache/apt/archives")
	cp /etc/resolv.conf "$root/etc/resolv.conf"
	cp "$deb" "$root/tmp/"
	chroot "$root" sh -c 'apt-get update -q >/dev/null &&
		DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
			"/tmp/$1" cmake pkgconf meson ninja-build' sh "$(basename "$deb")" \
		>"$scratch/apt.log" 2>&1 || fail "apt could not install the package: $(tail -n 5 "$scratch/apt.log")"
	chroot "$root" useradd --create-home --shell /bin/sh vilo
	home=/home/vilo
	# Runs a command in the root as the new user, with a fresh environment.
	as_user() {
		chroot --userspec=vilo:vilo "$root" env -i HOME="$home" PATH=/usr/bin:/bin \
			LANG=C.UTF-8 ${DISPLAY:+DISPLAY=$DISPLAY} "$@"
	}
	on_disk() { echo "$root$1"; }
	listed=$(chroot "$root" dpkg -L vilo)
else
	prefix="$root/usr"
	mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
	touch "$root/var/lib/dpkg/status"
	dpkg --root="$root" --force-depends -i "$deb" >/dev/null 2>&1 \
		|| fail "dpkg could not unpack the package"
	# The dependencies are Debian's packages, present here since this machine built it.
	depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g')
	for package in $depends; do
		dpkg-query -W "$package" >/dev/null 2>&1 || fail "dependency $package is not a package here"
	done
	home="$scratch/home"
	mkdir "$home"
	user=()
	if [ "$(id -u)" -eq 0 ]; then
		chown nobody:nogroup "$home"
		user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
	fi
	as_user() {
		env -i HOME="$home" PATH="$prefix/bin:/usr/bin:/bin" LANG=C.UTF-8 \
			PKG_CONFIG_PATH="$(dirname "$(find "$prefix/lib" -name vilo-kit.pc | head -n 1)")" \
			${DISPLAY:+DISPLAY=$DISPLAY} "${user[@]}" "$@"
	}
	on_disk() { echo "$1"; }
	listed=$(dpkg --root="$root" -L vilo)
fi
say "installed into a fresh root ($mode)"

# A file of the package where it lies on this machine's disk.
installed() { echo "$root$1"; }

# The files a user and a programmer rely on.
for file in /usr/bin/vilo-ide /usr/bin/tgaconv /usr/bin/vilo-make /usr/libexec/vilo/vilo-ide \
	/usr/libexec/vilo/kit/bin/make /usr/libexec/vilo/kit/etc/makefile-engine \
	/usr/share/vilo/docs/index.html /usr/share/applications/vilo.desktop \
	/usr/share/icons/hicolor/32x32/apps/vilo.png /usr/share/mime/packages/vilo.xml \
	/usr/share/man/man1/vilo-ide.1.gz /usr/share/man/man1/tgaconv.1.gz \
	/usr/include/vilo/be/interface/Window.h /usr/share/doc/vilo/copyright; do
	grep -qx "$file" <<<"$listed" || fail "the package does not install $file"
done
for pattern in '/usr/lib/[^/]*/libbe\.a' '/usr/lib/[^/]*/pkgconfig/vilo-kit\.pc' \
	'/usr/lib/[^/]*/cmake/vilo-kit/vilo-kit-config\.cmake'; do
	grep -qx "$pattern" <<<"$listed" || fail "the package installs nothing like $pattern"
done

# Nothing installed names the tree it was built in.
while IFS= read -r file; do
	if [ -f "$(installed "$file")" ] && [ ! -L "$(installed "$file")" ] \
		&& grep -qIF "$repo" "$(installed "$file")"; then
		fail "$file names the tree it was built in"
	fi
done <<<"$listed"

entry="$(installed /usr/share/applications/vilo.desktop)"
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'MimeType=application/x-vilo-project;' "$entry" || fail "the entry names no project type"
update-mime-database "$(installed /usr/share/mime)" 2>/dev/null
grep -qx 'application/x-vilo-project:\*\.vprj' "$(installed /usr/share/mime/globs)" \
	|| fail "the shared MIME database knows no .vprj"

# The workbench, started by the new user as the desktop's menu starts it.
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || fail "Xvfb and xdotool are needed"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -r 3>"$scratch/display" >/dev/null 2>&1 &
xserver=$!
for _ in $(seq 200); do
	grep -q '^[0-9]' "$scratch/display" 2>/dev/null && break
	sleep 0.1
done
number=$(head -n 1 "$scratch/display")
[ -n "$number" ] || fail "Xvfb did not start"
export DISPLAY=":$number"
command=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %[fFuU]//')
as_user env VILO_BACKEND=sdl SDL_VIDEODRIVER=x11 $command >"$scratch/workbench.log" 2>&1 &
workbench=$!

# Waits until a window whose name matches is shown, or fails.
wait_window() {
	for _ in $(seq 300); do
		xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
		kill -0 "$workbench" 2>/dev/null || fail "the workbench ended: $(cat "$scratch/workbench.log")"
		sleep 0.1
	done
	fail "no window \"$1\" appeared"
}
wait_file() {
	for _ in $(seq 300); do
		[ -e "$1" ] && return 0
		sleep 0.1
	done
	fail "$1 did not appear"
}

# The user's folder, as the user sees it and as it lies on this machine's disk.
folder="$home/.local/share/vilo"
disk="$(on_disk "$folder")"
wait_window '^VILO Application Workbench'
xdotool key ctrl+n
wait_window '^NewProjectWindow$'
xdotool type --delay 30 Hello
xdotool key Return
wait_file "$disk/projects/Hello.vprj"
wait_window ' - \[ Hello \]$'
xdotool key Return # Continue, without the file manager
sleep 0.3
xdotool key ctrl+q
for _ in $(seq 200); do
	kill -0 "$workbench" 2>/dev/null || break
	sleep 0.1
done
kill -0 "$workbench" 2>/dev/null && fail "the workbench did not quit"
wait "$workbench" || fail "the workbench ended with status $?: $(cat "$scratch/workbench.log")"

[ "$(readlink "$disk/vilo-ide")" = "$prefix/libexec/vilo/vilo-ide" ] \
	|| fail "the user's folder does not link the installed program"
for file in Hello.cpp HelloWindow.cpp HelloView.cpp makefile; do
	[ -f "$disk/projects/Hello/$file" ] || fail "the project has no $file"
done
if find "$(installed /usr/libexec/vilo)" "$(installed /usr/share/vilo)" \
	-name projects -o -name '*.vprj' | grep -q .; then
	fail "the workbench wrote into its installation"
fi
say "the installed workbench created a project in the user's own folder"

# That project, built as its compile script builds it, with the kit in the user's folder.
as_user sh -c 'cd "$1/projects/Hello" && PATH="$1/kit/bin:$PATH" make >compile.log 2>&1' \
	sh "$folder" || fail "the project did not build: $(cat "$disk/projects/Hello/compile.log")"
as_user env VILO_BACKEND=headless VILO_QUIT_WHEN_IDLE=1 "$folder/projects/Hello/obj.x86/Hello" \
	>/dev/null || fail "the project's program did not run"
say "the project built with the installed kit and ran"

# A program outside the repository, built against the installed kit four ways.
inside="$home/hello"
cp -r "$repo/packaging/tests/hello" "$(on_disk "$inside")"
if [ "$mode" = chroot ]; then
	chroot "$root" chown -R vilo:vilo "$inside"
elif [ "$(id -u)" -eq 0 ]; then
	chown -R nobody:nogroup "$inside"
fi
run_hello() {
	local output
	output=$(as_user env VILO_BACKEND=headless VILO_QUIT_WHEN_IDLE=1 "$1") \
		|| fail "$1 did not run"
	[ "$output" = "Hello quits" ] || fail "$1 printed \"$output\""
}
as_user sh -c 'cd "$1" && vilo-make >/dev/null' sh "$inside" || fail "vilo-make failed"
run_hello "$inside/obj.x86/Hello"
# Unpacked elsewhere than its prefix, vilo-kit.pc is read with the prefix where it lies.
define=
[ "$mode" = dpkg ] && define="--define-variable=prefix=$prefix"
as_user sh -c 'cd "$1" && c++ -o Hello-pc Hello.cpp $(pkg-config $2 --cflags --libs vilo-kit)' \
	sh "$inside" "$define" || fail "the build with pkg-config failed"
run_hello "$inside/Hello-pc"
as_user sh -c 'cmake -S "$1" -B "$1/build" -DCMAKE_PREFIX_PATH="$2" >/dev/null &&
	cmake --build "$1/build" >/dev/null' sh "$inside" "$prefix" || fail "the build with CMake failed"
run_hello "$inside/build/Hello"
built="pkg-config, CMake and the kit's make"
if [ "$mode" = chroot ] && as_user sh -c 'command -v meson && command -v ninja' >/dev/null; then
	as_user sh -c 'meson setup "$1/meson" "$1" >/dev/null && ninja -C "$1/meson" >/dev/null' \
		sh "$inside" || fail "the build with Meson failed"
	run_hello "$inside/meson/Hello"
	built="pkg-config, CMake, Meson and the kit's make"
fi
say "a program outside the repository built with $built"
echo "package-test: passed"
