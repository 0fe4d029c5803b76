/* Which file is the running program's, and the command line it was given. */

#include <vkit/AppFile.h>

#include <SupportDefs.h>

#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

namespace vkit {

namespace {

std::mutex sLock;
std::string* sAppFile = new std::string;

// Made on first use: the initialiser below may run before this file's own.
std::string&
Started()
{
	static std::string* sStarted = new std::string;
	return *sStarted;
}

// The first file named name in the folders of path that could be executed, as execvp looks.
std::string
FindOnPath(const char* name, const char* path)
{
	std::string folders = path != NULL ? path : "/bin:/usr/bin";
	size_t start = 0;
	while (start <= folders.size()) {
		size_t end = folders.find(':', start);
		if (end == std::string::npos)
			end = folders.size();
		std::string folder = folders.substr(start, end - start);
		std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
		struct stat info;
		if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode)
			&& access(candidate.c_str(), X_OK) == 0)
			return candidate;
		start = end + 1;
	}
	return std::string();
}

// The started path is resolved before main runs, while the current folder is still the
// one it was started from.
void
CaptureStartedFile(int argc, char** argv, char**)
{
	if (argc > 0 && argv != NULL && argv[0] != NULL)
		Started() = StartedFile(argv[0], getenv("PATH"), "/proc/self/exe");
}

} // namespace

// The C library hands main's arguments to initialisers too.
__attribute__((section(".init_array"), used)) static void (*sCaptureStartedFile)(
	int, char**, char**) = &CaptureStartedFile;


std::string
StartedFile(const char* argv0, const char* path, const char* executable)
{
	if (argv0 == NULL || argv0[0] == '\0' || executable == NULL)
		return std::string();
	std::string started =
		strchr(argv0, '/') != NULL ? std::string(argv0) : FindOnPath(argv0, path);
	if (started.empty())
		return started;

	// The folders on the way are resolved, the last part is kept as it is: a link stays a link.
	size_t slash = started.rfind('/');
	std::string folder = slash == 0 ? std::string("/") : started.substr(0, slash);
	std::string leaf = started.substr(slash + 1);
	char resolved[PATH_MAX];
	if (leaf.empty() || leaf == "." || leaf == ".." || realpath(folder.c_str(), resolved) == NULL)
		return std::string();
	std::string file = resolved;
	if (file != "/")
		file += "/";
	file += leaf;

	struct stat startedInfo, executableInfo;
	if (stat(file.c_str(), &startedInfo) != 0 || stat(executable, &executableInfo) != 0
		|| startedInfo.st_dev != executableInfo.st_dev
		|| startedInfo.st_ino != executableInfo.st_ino)
		return std::string();
	return file;
}


void
SetAppFile(const char* path)
{
	std::lock_guard<std::mutex> guard(sLock);
	*sAppFile = path != NULL ? path : "";
}


std::string
AppFile()
{
	{
		std::lock_guard<std::mutex> guard(sLock);
		if (!sAppFile->empty())
			return *sAppFile;
	}
	const char* fromEnvironment = getenv("VILO_APP_FILE");
	if (fromEnvironment != NULL && fromEnvironment[0] != '\0')
		return fromEnvironment;
	if (!Started().empty())
		return Started();
	char path[4096];
	ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
	if (length <= 0)
		return "";
	path[length] = '\0';
	return path;
}

} // namespace vkit
