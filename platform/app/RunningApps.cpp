/* The roster's folder of running applications: one small file per team. */

#include "RunningApps.h"

#include <File.h>
#include <Message.h>

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

namespace vkit {

namespace {

std::mutex sRegisterLock;
std::string sRegistered; // the file this process wrote, if any

// A folder of this user's that nobody else may write to (a link is not followed).
bool
IsPrivateFolder(const std::string& path)
{
	struct stat st;
	return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid()
		&& (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The time the process started, in clock ticks since boot; 0 when it is not running.
uint64
StartTime(pid_t pid)
{
	char path[64];
	snprintf(path, sizeof(path), "/proc/%d/stat", (int)pid);
	FILE* file = fopen(path, "r");
	if (file == NULL)
		return 0;
	char buffer[1024];
	size_t length = fread(buffer, 1, sizeof(buffer) - 1, file);
	fclose(file);
	buffer[length] = '\0';
	// The command name may hold blanks and parentheses: the fields follow the last ')'.
	char* end = strrchr(buffer, ')');
	if (end == NULL)
		return 0;
	char* field = end + 2;
	// Field 22 is the start time; the one after the name is field 3.
	for (int i = 3; i < 22 && field != NULL; i++) {
		field = strchr(field, ' ');
		if (field != NULL)
			field++;
	}
	return field != NULL ? strtoull(field, NULL, 10) : 0;
}

} // namespace


std::string
RosterDirectory()
{
	std::string folder;
	const char* runtime = getenv("XDG_RUNTIME_DIR");
	if (runtime != NULL && runtime[0] == '/' && IsPrivateFolder(runtime))
		folder = std::string(runtime) + "/vilo-roster";
	else
		folder = "/tmp/vilo-roster-" + std::to_string((unsigned long)getuid());
	if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
		return std::string();
	return IsPrivateFolder(folder) ? folder : std::string();
}


status_t
RegisterRunningApp(const char* signature, const char* path, uint32 flags)
{
	std::string folder = RosterDirectory();
	if (folder.empty())
		return B_NOT_ALLOWED;
	pid_t self = getpid();
	BMessage entry;
	entry.AddString("signature", signature != NULL ? signature : "");
	entry.AddString("path", path != NULL ? path : "");
	entry.AddInt32("flags", (int32)flags);
	entry.AddInt32("thread", (int32)gettid());
	entry.AddInt64("start", (int64)StartTime(self));

	std::string file = folder + "/" + std::to_string((long)self);
	std::string temporary = file + ".new";
	{
		BFile out(temporary.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		status_t status = out.InitCheck();
		if (status == B_OK)
			status = entry.Flatten(&out);
		if (status != B_OK) {
			unlink(temporary.c_str());
			return status;
		}
	}
	if (rename(temporary.c_str(), file.c_str()) != 0) {
		unlink(temporary.c_str());
		return B_ERROR;
	}
	std::lock_guard<std::mutex> guard(sRegisterLock);
	sRegistered = file;
	return B_OK;
}


void
UnregisterRunningApp()
{
	std::lock_guard<std::mutex> guard(sRegisterLock);
	if (!sRegistered.empty())
		unlink(sRegistered.c_str());
	sRegistered.clear();
}


std::vector<RunningApp>
RunningApps()
{
	std::vector<RunningApp> apps;
	std::string folder = RosterDirectory();
	if (folder.empty())
		return apps;
	DIR* dir = opendir(folder.c_str());
	if (dir == NULL)
		return apps;
	while (struct dirent* item = readdir(dir)) {
		char* end;
		long pid = strtol(item->d_name, &end, 10);
		if (pid <= 0 || *end != '\0')
			continue;
		std::string file = folder + "/" + item->d_name;
		BFile in(file.c_str(), B_READ_ONLY);
		BMessage entry;
		if (in.InitCheck() != B_OK || entry.Unflatten(&in) != B_OK)
			continue;
		uint64 start = StartTime((pid_t)pid);
		if (start == 0 || (uint64)entry.GetInt64("start", 0) != start) {
			// Its process has ended: the file is left over.
			unlink(file.c_str());
			continue;
		}
		apps.push_back({(team_id)pid, (thread_id)entry.GetInt32("thread", -1),
			(uint32)entry.GetInt32("flags", 0), entry.GetString("signature", ""),
			entry.GetString("path", "")});
	}
	closedir(dir);
	std::sort(apps.begin(), apps.end(),
		[](const RunningApp& a, const RunningApp& b) { return a.team < b.team; });
	return apps;
}

} // namespace vkit
