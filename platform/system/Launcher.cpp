/*
 * Starting programs with posix_spawn (argument vectors, no shell; a program
 * that cannot be executed is reported by posix_spawn itself), reaping them,
 * and the stand-ins for the platform's Tracker, Terminal and web browser.
 */

#include <vkit/Launcher.h>

#include <Entry.h>
#include <Path.h>
#include <image.h>
#include <vkit/AppFile.h>
#include <vkit/Registry.h>

#include "app/QuitSignals.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace vkit {

namespace {

struct Program {
	std::mutex lock;
	std::condition_variable ended;
	bool done = false;
	bool waited = false;
	int32 exitStatus = 0;
	// The parking of the thread waiting for the program, ended by the reaper that wakes it.
	BlockingCall* waiter = nullptr;
};

typedef std::shared_ptr<Program> ProgramRef;

std::mutex sProgramsLock;
std::map<thread_id, ProgramRef>* sPrograms = new std::map<thread_id, ProgramRef>;
// Ids for requests a stand-in answered itself; above any process id.
thread_id sNextPseudoId = 0x40000000;
std::mutex sToolLock;
std::string* sToolDirectory = new std::string;

const char* const kTrackerPaths[] = {"/boot/beos/system/Tracker", "/boot/system/Tracker", NULL};
const char* const kTerminalPaths[] = {
	"Terminal", "/boot/beos/apps/Terminal", "/boot/system/apps/Terminal", NULL};

bool
IsOneOf(const std::string& name, const char* const* list)
{
	for (int i = 0; list[i] != NULL; i++) {
		if (name == list[i])
			return true;
	}
	return false;
}

int32
ExitStatusOf(int status)
{
	if (WIFEXITED(status))
		return WEXITSTATUS(status);
	if (WIFSIGNALED(status))
		return 128 + WTERMSIG(status);
	return -1;
}

thread_id
AddFinished(int32 exitStatus)
{
	ProgramRef program = std::make_shared<Program>();
	program->done = true;
	program->exitStatus = exitStatus;
	std::lock_guard<std::mutex> guard(sProgramsLock);
	thread_id id = sNextPseudoId++;
	(*sPrograms)[id] = program;
	return id;
}

std::vector<std::string>
EnvironmentWithPath(const char* const* environment, const char* pathPrefix)
{
	std::vector<std::string> list;
	std::string path;
	bool hasPath = false;
	for (int i = 0; environment != NULL && environment[i] != NULL; i++) {
		std::string entry = environment[i];
		if (entry.compare(0, 5, "PATH=") == 0) {
			hasPath = true;
			path = entry.substr(5);
			continue;
		}
		list.push_back(entry);
	}
	if (!hasPath)
		path = "/usr/local/bin:/usr/bin:/bin";
	list.push_back("PATH=" + std::string(pathPrefix) + (path.empty() ? "" : ":" + path));
	return list;
}

void
ReportFailure(const std::string& program, status_t status)
{
	fprintf(stderr, "Cannot start %s: %s\n", program.c_str(), _vkit_status_string(status));
	fflush(stderr);
}

// The Terminal's script is read by /bin/sh, so it must be a regular file that can be read;
// it need not be executable.
status_t
CheckScript(const std::string& script)
{
	int descriptor = open(script.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
	if (descriptor < 0)
		return _vkit_status_for_errno(errno);
	struct stat info;
	status_t status = B_OK;
	if (fstat(descriptor, &info) != 0)
		status = _vkit_status_for_errno(errno);
	else if (S_ISDIR(info.st_mode))
		status = B_IS_A_DIRECTORY;
	else if (!S_ISREG(info.st_mode))
		status = B_BAD_VALUE;
	close(descriptor);
	return status;
}

} // namespace


bool
HasDisplay()
{
	const char* backend = getenv("VILO_BACKEND");
	if (backend != NULL && strcmp(backend, "headless") == 0)
		return false;
	const char* display = getenv("DISPLAY");
	const char* wayland = getenv("WAYLAND_DISPLAY");
	return (display != NULL && display[0] != '\0') || (wayland != NULL && wayland[0] != '\0');
}


void
SetToolDirectory(const char* path)
{
	std::lock_guard<std::mutex> guard(sToolLock);
	*sToolDirectory = path != NULL ? path : "";
}


std::string
ToolDirectory()
{
	{
		std::lock_guard<std::mutex> guard(sToolLock);
		if (!sToolDirectory->empty())
			return *sToolDirectory;
	}
	const char* fromEnvironment = getenv("VILO_KIT_BIN");
	if (fromEnvironment != NULL && fromEnvironment[0] != '\0')
		return fromEnvironment;
	BPath app(AppFile().c_str());
	BPath folder;
	if (app.InitCheck() == B_OK && app.GetParent(&folder) == B_OK) {
		folder.Append("kit/bin");
		return folder.Path();
	}
	return "";
}


status_t
StartProgram(const std::vector<std::string>& argv, thread_id* id, const char* const* environment,
	const char* pathPrefix)
{
	if (argv.empty() || argv[0].empty())
		return B_BAD_VALUE;
	std::vector<char*> arguments;
	for (const std::string& argument : argv)
		arguments.push_back(const_cast<char*>(argument.c_str()));
	arguments.push_back(NULL);

	const char* const* baseEnvironment = environment != NULL ? environment : environ;
	std::vector<std::string> environmentCopy;
	std::vector<char*> environmentList;
	if (pathPrefix != NULL && pathPrefix[0] != '\0') {
		environmentCopy = EnvironmentWithPath(baseEnvironment, pathPrefix);
		for (std::string& entry : environmentCopy)
			environmentList.push_back(const_cast<char*>(entry.c_str()));
		environmentList.push_back(NULL);
		baseEnvironment = environmentList.data();
	}

	pid_t pid;
	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	vkit::LetQuitSignalsThrough(&attributes);
	int error = posix_spawnp(&pid, arguments[0], NULL, &attributes, arguments.data(),
		const_cast<char* const*>(baseEnvironment));
	posix_spawnattr_destroy(&attributes);
	if (error != 0) {
		status_t status = _vkit_status_for_errno(error);
		ReportFailure(argv[0], status);
		return status;
	}

	ProgramRef program = std::make_shared<Program>();
	{
		std::lock_guard<std::mutex> guard(sProgramsLock);
		(*sPrograms)[pid] = program;
	}
	// One reaper per program, so that nobody has to wait for it to be cleaned up.
	std::thread([pid, program] {
		// The end is seen first and the process reaped only under the program's lock, so
		// that SignalProgram() never sends to a process that took the pid afterwards.
		siginfo_t info;
		while (waitid(P_PID, pid, &info, WEXITED | WNOWAIT) < 0 && errno == EINTR)
			;
		std::lock_guard<std::mutex> guard(program->lock);
		int status = 0;
		while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
			;
		program->done = true;
		program->exitStatus = ExitStatusOf(status);
		if (program->waiter != nullptr)
			program->waiter->End();
		program->ended.notify_all();
	}).detach();

	if (id != NULL)
		*id = pid;
	return B_OK;
}


status_t
WaitForProgram(thread_id id, int32* exitStatus)
{
	ProgramRef program;
	{
		std::lock_guard<std::mutex> guard(sProgramsLock);
		auto found = sPrograms->find(id);
		if (found == sPrograms->end())
			return B_BAD_THREAD_ID;
		program = found->second;
	}
	{
		std::unique_lock<std::mutex> guard(program->lock);
		if (program->waited)
			return B_BAD_THREAD_ID;
		program->waited = true;
		if (!program->done) {
			BlockingCall parked(true);
			program->waiter = &parked;
			program->ended.wait(guard, [&program] { return program->done; });
			program->waiter = nullptr;
		}
		if (exitStatus != NULL)
			*exitStatus = program->exitStatus;
	}
	std::lock_guard<std::mutex> guard(sProgramsLock);
	sPrograms->erase(id);
	return B_OK;
}


status_t
SignalProgram(thread_id id, int signal)
{
	ProgramRef program;
	{
		std::lock_guard<std::mutex> guard(sProgramsLock);
		auto found = sPrograms->find(id);
		if (found == sPrograms->end())
			return B_BAD_THREAD_ID;
		program = found->second;
	}
	// Under the program's lock, so that the reaper cannot take the pid for another process
	// meanwhile; a pseudo id has no process at all.
	std::lock_guard<std::mutex> guard(program->lock);
	if (program->done || id >= 0x40000000)
		return B_OK;
	return kill((pid_t)id, signal) == 0 ? B_OK : _vkit_status_for_errno(errno);
}


status_t
LaunchSystemProgram(
	const std::vector<std::string>& argv, thread_id* id, const char* const* environment)
{
	if (argv.empty())
		return B_BAD_VALUE;

	if (IsOneOf(argv[0], kTrackerPaths)) {
		std::string folder = argv.size() > 1 ? argv[1] : "/";
		if (HasDisplay())
			return StartProgram({"xdg-open", folder}, id, environment);
		printf("Tracker: %s\n", folder.c_str());
		fflush(stdout);
		if (id != NULL)
			*id = AddFinished(0);
		return B_OK;
	}

	if (IsOneOf(argv[0], kTerminalPaths)) {
		std::string title = "Terminal";
		size_t next = 1;
		while (next < argv.size() && argv[next].size() > 1 && argv[next][0] == '-') {
			if (argv[next] == "-t" && next + 1 < argv.size()) {
				title = argv[next + 1];
				next += 2;
			} else {
				next++;
			}
		}
		std::vector<std::string> command(argv.begin() + next, argv.end());
		if (!command.empty()) {
			// The shell is named, so that xterm never hands a lone argument to "sh -c" (no
			// path is read as a command) and a script without execution rights still runs.
			status_t status = CheckScript(command[0]);
			if (status != B_OK) {
				ReportFailure(command[0], status);
				return status;
			}
			if (command[0][0] == '-')
				command[0] = "./" + command[0];
			command.insert(command.begin(), "/bin/sh");
		}
		std::string tools = ToolDirectory();
		if (HasDisplay()) {
			std::vector<std::string> xterm = {"xterm", "-T", title};
			if (!command.empty()) {
				xterm.push_back("-e");
				xterm.insert(xterm.end(), command.begin(), command.end());
			}
			return StartProgram(xterm, id, environment, tools.c_str());
		}
		if (command.empty()) {
			if (id != NULL)
				*id = AddFinished(0);
			return B_OK;
		}
		return StartProgram(command, id, environment, tools.c_str());
	}

	return StartProgram(argv, id, environment);
}


status_t
OpenURL(const char* url, thread_id* id)
{
	if (url == NULL)
		return B_BAD_VALUE;
	const char* browser = getenv("BROWSER");
	if (browser != NULL && browser[0] != '\0') {
		// $BROWSER may list several programs; the first one is used, with the address as its argument.
		std::string first = browser;
		first = first.substr(0, first.find(':'));
		return StartProgram({first, url}, id);
	}
	if (!HasDisplay()) {
		printf("Browser: %s\n", url);
		fflush(stdout);
		if (id != NULL)
			*id = AddFinished(0);
		return B_OK;
	}
	return StartProgram({"xdg-open", url}, id);
}

} // namespace vkit


thread_id
load_image(int32 argc, const char** argv, const char** environment)
{
	if (argc <= 0 || argv == NULL || argv[0] == NULL)
		return B_BAD_VALUE;
	std::vector<std::string> arguments;
	for (int32 i = 0; i < argc && argv[i] != NULL; i++)
		arguments.push_back(argv[i]);
	thread_id id = -1;
	status_t status = vkit::LaunchSystemProgram(arguments, &id, environment);
	return status == B_OK ? id : status;
}
