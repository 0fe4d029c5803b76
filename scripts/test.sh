#!/usr/bin/env bash
# Sets everything up, builds VILO and runs every test.
# Environment: as for scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh "$@"

. scripts/build-dir.sh

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/platform/tsan.supp}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/platform/lsan.supp}"

ctest --test-dir "$BUILD_DIR" -j "${JOBS:-$(nproc)}" --output-on-failure --timeout 300
