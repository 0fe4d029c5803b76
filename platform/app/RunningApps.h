/*
 * The programs of the kit running now for this user, as BRoster sees them:
 * each application registers itself in a folder of its own user's, one file
 * per team (its process id) naming its signature, its file, its flags and
 * the time the process started, so that a file left by a process that has
 * ended (or whose id was taken again) is seen as stale and removed.
 *
 * The folder is $XDG_RUNTIME_DIR/vilo-roster, else /tmp/vilo-roster-UID;
 * it must be a folder of this user's that nobody else can write to, or
 * nothing is registered or read there.
 */
#ifndef _VKIT_RUNNING_APPS_H
#define _VKIT_RUNNING_APPS_H

#include <Roster.h>

#include <string>
#include <vector>

namespace vkit {

struct RunningApp {
	team_id team;
	thread_id thread;
	uint32 flags;
	std::string signature;
	std::string path;
};

status_t RegisterRunningApp(const char* signature, const char* path, uint32 flags);
void UnregisterRunningApp();
std::vector<RunningApp> RunningApps();
/* The roster's folder, made if needed; empty when it cannot be used safely. */
std::string RosterDirectory();

} // namespace vkit

#endif /* _VKIT_RUNNING_APPS_H */
