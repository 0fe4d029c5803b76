#!/usr/bin/env bash
# Builds the Debian package of VILO from the plain build (scripts/build.sh's folder, brought
# up to date first): BUILD_DIR/package/vilo_VERSION_ARCH.deb, whose path it prints last.
#   scripts/package.sh          builds the package
#   scripts/package.sh --lint   and checks it with lintian, failing on its errors and warnings
# Install it with: sudo apt install ./BUILD_DIR/package/vilo_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."

lint=
case "${1:-}" in
	--lint) lint=1 ;;
	"") ;;
	*)
		echo "usage: scripts/package.sh [--lint]" >&2
		exit 2
		;;
esac

. scripts/build-dir.sh
if [ -n "$SAN" ]; then
	echo "package: the package is made from the plain build, not with VILO_SANITIZE" >&2
	exit 2
fi
# The tests' build, reused; only its library folder is set to Debian's (lib/<multiarch>).
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
	scripts/setup.sh
	scripts/build.sh
fi
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
cmake -S . -B "$BUILD_DIR" -DCMAKE_INSTALL_LIBDIR="lib/$multiarch" >/dev/null
cmake --build "$BUILD_DIR" -j "${JOBS:-$(nproc)}" >/dev/null

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
changelog_version=$(sed -n '1s/^vilo (\([^)]*\)).*/\1/p' packaging/debian/changelog)
if [ "$version" != "$changelog_version" ]; then
	echo "package: packaging/debian/changelog is for $changelog_version, the build for $version" >&2
	exit 1
fi
arch=$(dpkg --print-architecture)
out="$BUILD_DIR/package"
root="$out/root"
deb="$out/vilo_${version}_${arch}.deb"
rm -rf "$root" "$deb"
mkdir -p "$root"

DESTDIR="$root" cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
# Stripped as Debian's tools strip: programs of all they do not need, the library of its
# debugging sections, both of the compiler's notes.
# Every compiled program of the package: the workbench, tgaconv and the kit's tools.
programs=()
while IFS= read -r -d '' file; do
	if [ "$(head -c 4 "$file" | od -An -c | tr -d ' ')" = "177ELF" ]; then
		programs+=("$file")
	fi
done < <(find "$root/usr/bin" "$root/usr/libexec/vilo" -type f -perm -u+x -print0)
for program in "${programs[@]}"; do
	strip --remove-section=.comment --remove-section=.note --strip-unneeded "$program"
done
strip --strip-debug --remove-section=.comment --remove-section=.note \
	--enable-deterministic-archives "$root/usr/lib/$multiarch/libbe.a"

# Debian's own files: the copyright, the changelog, manual pages compressed.
doc="$root/usr/share/doc/vilo"
mkdir -p "$doc"
cp packaging/debian/copyright "$doc/copyright"
gzip -9n <packaging/debian/changelog >"$doc/changelog.gz"
find "$root/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
mkdir -p "$root/usr/share/lintian/overrides"
cp packaging/debian/lintian-overrides "$root/usr/share/lintian/overrides/vilo"
find "$root" -type d -exec chmod 0755 {} +

# The libraries the programs need, as Debian's packages that hold them.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/debian"
printf 'Source: vilo\n\nPackage: vilo\nArchitecture: any\n' >"$scratch/debian/control"
shlibs=$(cd "$scratch" && dpkg-shlibdeps -O \
	"${programs[@]/#/-e$OLDPWD/}" 2>/dev/null |
	sed -n 's/^shlibs:Depends=//p')
if [ -z "$shlibs" ]; then
	echo "package: dpkg-shlibdeps found no libraries for the programs" >&2
	exit 1
fi
# The kit's link line names shared libraries by the file of their soname; programs built
# against the kit need each of them, whether or not the workbench itself does.
pc="$root/usr/lib/$multiarch/pkgconfig/vilo-kit.pc"
for library in $(sed -n 's/^Libs://p' "$pc" | tr ' ' '\n' | grep '^/.*\.so'); do
	# Debian's merged /usr: a package may hold the file under /lib rather than /usr/lib.
	holder=$(dpkg-query -S "$library" "${library#/usr}" 2>/dev/null | head -n1 | cut -d: -f1 || true)
	if [ -z "$holder" ]; then
		echo "package: no installed package holds $library, which the kit links" >&2
		exit 1
	fi
	case ", $shlibs," in
		*", $holder "* | *", $holder,"*) ;;
		*) shlibs="$shlibs, $holder (>= $(dpkg-query -W -f='${Version}' "$holder" | sed 's/-[^-]*$//'))" ;;
	esac
done

mkdir "$root/DEBIAN"
size=$(du -sk --apparent-size "$root" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@SIZE@/$size/" \
	-e "s/@SHLIBS@/$shlibs/" packaging/debian/control >"$root/DEBIAN/control"
(cd "$root" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z |
	xargs -0 md5sum >DEBIAN/md5sums)
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null

if [ -n "$lint" ]; then
	# Tags left as they are, each for its reason:
	#   no-symbols-control-file      (none needed: the package has no shared library)
	lintian --fail-on error,warning --suppress-tags no-symbols-control-file "$deb" >&2
fi
echo "$deb"
