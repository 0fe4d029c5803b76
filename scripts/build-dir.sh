# Sourced by the scripts: BUILD_DIR, the build folder, unless already set: build/, or
# build-address-undefined/ and build-thread/ for the sanitizer builds (VILO_SANITIZE).
SAN="${VILO_SANITIZE:-}"
if [ -n "$SAN" ]; then
	BUILD_DIR="${BUILD_DIR:-build-$(echo "$SAN" | tr ',' '-')}"
else
	BUILD_DIR="${BUILD_DIR:-build}"
fi
