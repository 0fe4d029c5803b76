#!/usr/bin/env bash
# The workbench under random input for a bounded time, on a private X server (Xvfb), with the
# kit's watchdog: a window that stops answering for STRESS_WATCHDOG seconds (10) ends the run
# with every thread's stack (gdb). Each time the workbench ends (its Quit, the Properties
# window closed) it starts again, until the time is up; then it is sent SIGTERM, which must
# quit it. Any status but 0, any sanitizer report, a hang or a file written outside the
# temporary folder fails the run.
#
#   stress/run.sh [SECONDS]     (180 by default)
#
# STRESS_SEED=N replays a run (the seed is printed first); STRESS_WM=openbox runs a window
# manager too. The build is scripts/build.sh's (VILO_SANITIZE=thread for the thread sanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/build-dir.sh

seconds="${1:-180}"
seed="${STRESS_SEED:-$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}"
watchdog="${STRESS_WATCHDOG:-10}"
workbench="$PWD/$BUILD_DIR/vilo/vilo-ide"
input="$PWD/$BUILD_DIR/stress/stress_input"
for program in "$workbench" "$input"; do
	[ -x "$program" ] || { echo "stress: $program is missing (scripts/build.sh)" >&2; exit 1; }
done
echo "stress: seed $seed, $seconds s (replay: STRESS_SEED=$seed VILO_SANITIZE=${SAN} $0 $seconds)"

tmp="$(mktemp -d -t vilo-stress.XXXXXX)"
xvfb=""
wm=""
cleanup() {
	[ -n "$wm" ] && kill "$wm" 2>/dev/null || true
	[ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
	rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
	echo "stress: FAILED: $*" >&2
	echo "stress: replay with STRESS_SEED=$seed VILO_SANITIZE=${SAN} $0 $seconds" >&2
	exit 1
}

# Every thread's stack of a process that hangs.
stacks() {
	gdb -p "$1" -batch -nx -q -ex "set pagination off" -ex "thread apply all bt" 2>&1 || true
}

# A private X server, and maybe a window manager on it.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
	[ -s "$tmp/display" ] && break
	sleep 0.1
done
[ -s "$tmp/display" ] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(head -n1 "$tmp/display")"
if [ "${STRESS_WM:-}" = openbox ]; then
	openbox >"$tmp/wm.log" 2>&1 &
	wm=$!
fi

# The workbench's own folder, settings and home in the temporary folder; the programs it starts
# (Terminal, file manager, browser) are stand-ins that note how they were called and end.
mkdir -p "$tmp/vilo/projects" "$tmp/vilo/docs" "$tmp/bin" "$tmp/home" "$tmp/config"
cp docs/index.html "$tmp/vilo/docs/"
for standin in xterm xdg-open; do
	printf '#!/bin/sh\necho "%s $*" >> "%s/started.log"\n' "$standin" "$tmp" >"$tmp/bin/$standin"
	chmod +x "$tmp/bin/$standin"
done
unset BROWSER
real_home="${HOME:-/nonexistent}"
export PATH="$tmp/bin:$PATH" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config"
export XDG_DATA_HOME="$tmp/home/data" XDG_CACHE_HOME="$tmp/home/cache"
export VILO_APP_FILE="$tmp/vilo/vilo-ide" VILO_BACKEND=sdl VILO_WATCHDOG="$watchdog"
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions=$PWD/platform/tsan.supp"
export ASAN_OPTIONS="abort_on_error=1 detect_leaks=0"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"
touch "$tmp/before"

end=$(( $(date +%s) + seconds ))
session=0
while [ "$(date +%s)" -lt "$end" ]; do
	session=$((session + 1))
	log="$tmp/session-$session"
	(cd "$tmp/vilo" && exec "$workbench") >"$log.out" 2>"$log.err" &
	pid=$!
	left=$(( end - $(date +%s) ))
	"$input" $((seed + session)) "$left" "$pid" >"$log.input" || fail "the input stopped: $(cat "$log.input")"
	if kill -0 "$pid" 2>/dev/null; then
		# Time is up: SIGTERM asks it to quit, as the user's Quit would.
		kill -TERM "$pid"
		for _ in $(seq 300); do
			kill -0 "$pid" 2>/dev/null || break
			sleep 0.1
		done
		if kill -0 "$pid" 2>/dev/null; then
			stacks "$pid" >&2
			kill -KILL "$pid"
			fail "session $session did not quit within 30 s of SIGTERM"
		fi
	fi
	status=0
	wait "$pid" || status=$?
	if [ "$status" -ne 0 ] || grep -q -E 'Sanitizer|runtime error|watchdog:' "$log.err"; then
		tail -n 400 "$log.err" >&2
		fail "session $session ended with status $status"
	fi
	echo "stress: session $session: $(tail -n1 "$log.input" | sed 's/stress_input: //'), status 0"
done

# Nothing was written where the workbench would write without the temporary folder: its own
# projects folder and the user's settings.
changed="$(find "$PWD/$BUILD_DIR/vilo/projects" "$real_home/.config" -newer "$tmp/before" \
	2>/dev/null | head -n 5)"
[ -z "$changed" ] || fail "files written outside the temporary folder: $changed"
echo "stress: $session sessions, $(cat "$tmp"/session-*.input | grep -c 'in all') ended; programs started: $(cat "$tmp/started.log" 2>/dev/null | wc -l)"
echo "stress: passed"
