/* The watchdog of stress tests: loopers that stop answering, and every thread's stack. */

#include "Watchdog.h"

#include "LooperRecord.h"
#include "QuitSignals.h"

#include <OS.h>

#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace vkit {

namespace {

const bigtime_t kLook = 250000;
const int kStatus = 70;

struct Seen {
	uint64 taken;
	bigtime_t since;
};

// Every thread's stack, from gdb attached to this program, on standard error.
void
print_stacks()
{
	// gdb is this program's child: allowed to attach where only parents may trace.
	prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
	std::string pid = std::to_string(getpid());
	const char* argv[] = {"gdb", "-p", pid.c_str(), "-batch", "-nx", "-q", "-ex",
		"set pagination off", "-ex", "thread apply all bt", NULL};
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, 2, 1);
	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	vkit::LetQuitSignalsThrough(&attributes);
	pid_t child;
	fflush(NULL);
	if (posix_spawnp(&child, "gdb", &actions, &attributes, (char**)argv, environ) != 0) {
		fprintf(stderr, "watchdog: gdb cannot be started; no stacks\n");
	} else {
		int status;
		waitpid(child, &status, 0);
	}
	posix_spawn_file_actions_destroy(&actions);
	posix_spawnattr_destroy(&attributes);
}

// Whether the looper waits for the user, itself or through the lock it waits for, held by a
// looper that waits for the user (a window in an alert's Go(), say).
bool
waits_for_user(const LooperRecordRef& record, int depth = 0)
{
	if (record->parkedForUser.load() > 0)
		return true;
	int32 wanted = record->lockWanted.load();
	if (wanted < 0 || depth > 8)
		return false;
	LooperRecordRef target = Lookup(wanted);
	if (!target)
		return false;
	thread_id holder = target->lock.LockingThread();
	for (const LooperRecordRef& other : Records()) {
		thread_id thread;
		{
			std::lock_guard<std::mutex> guard(other->queueLock);
			thread = other->thread;
		}
		if (thread == holder && other != record)
			return waits_for_user(other, depth + 1);
	}
	return false;
}

void
watch(bigtime_t limit)
{
	std::map<int32, Seen> seen;
	while (true) {
		snooze(kLook);
		bigtime_t now = system_time();
		std::string stuck;
		for (const LooperRecordRef& record : Records()) {
			bool answering;
			size_t waiting;
			{
				std::lock_guard<std::mutex> guard(record->queueLock);
				waiting = record->queue.size();
				answering = record->closed || record->state == kNotRunning
					|| (record->state == kWaiting && waiting == 0);
			}
			answering = answering || waits_for_user(record);
			uint64 taken = record->taken.load(std::memory_order_relaxed);
			auto found = seen.find(record->token);
			if (answering || found == seen.end() || found->second.taken != taken) {
				seen[record->token] = Seen{taken, now};
				continue;
			}
			bigtime_t quiet = now - found->second.since;
			if (quiet < limit)
				continue;
			char line[512];
			snprintf(line, sizeof(line), "watchdog: \"%s\" has not answered for %.1f s (%s)\n",
				record->name.c_str(), quiet / 1e6,
				record->parked.load() > 0 ? "waiting for a lock, a reply or room"
										  : "inside one message");
			stuck += line;
		}
		if (stuck.empty())
			continue;
		fputs(stuck.c_str(), stderr);
		print_stacks();
		fputs(stuck.c_str(), stderr);
		fflush(NULL);
		_exit(kStatus);
	}
}

} // namespace


void
StartWatchdog()
{
	const char* setting = getenv("VILO_WATCHDOG");
	if (setting == NULL || atof(setting) <= 0)
		return;
	static bool sStarted = false;
	if (sStarted)
		return;
	sStarted = true;
	std::thread(watch, (bigtime_t)(atof(setting) * 1e6)).detach();
}

} // namespace vkit
