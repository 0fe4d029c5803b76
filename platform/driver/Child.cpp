/* Programs run to their end in a child process, for tests of how a program ends. */

#include "driver/Child.h"

#include "app/QuitSignals.h"

#include <fcntl.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

// Spawns a program with its standard output and error redirected to two files, blocks until it
// ends, then reads both files back into the result. Since the child writes to files and not to
// pipes, it cannot stall on a full pipe while this process sits in waitpid.
extern char** environ;

namespace vkit {
namespace driver {

namespace {

// Reads the whole file and deletes it; a file that was never created gives an empty string.
std::string
TakeFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	unlink(path.c_str());
	return text.str();
}

} // namespace

ChildEnd
RunChild(const std::string& program, const std::vector<std::string>& args,
	const std::string& folder, const std::vector<std::string>& extra)
{
	ChildEnd end;
	// Named after this process as well: test programs may share the folder.
	std::string stem = folder + "/child-" + std::to_string(getpid());
	std::string output = stem + "-output";
	std::string errors = stem + "-errors";
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(
		&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	posix_spawn_file_actions_addopen(
		&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	std::vector<char*> argv = {(char*)program.c_str()};
	for (const std::string& arg : args)
		argv.push_back((char*)arg.c_str());
	argv.push_back(NULL);
	std::vector<std::string> env = {"VILO_BACKEND=headless"};
	env.insert(env.end(), extra.begin(), extra.end());
	for (char** e = environ; *e != NULL; e++) {
		if (strncmp(*e, "VILO_", 5) != 0)
			env.push_back(*e);
	}
	// These are pointers into the strings of env, so env must be complete before they are
	// collected and must outlive the spawn.
	std::vector<char*> envp;
	for (std::string& e : env)
		envp.push_back((char*)e.c_str());
	envp.push_back(NULL);
	posix_spawnattr_t attributes;
	posix_spawnattr_init(&attributes);
	vkit::LetQuitSignalsThrough(&attributes);
	pid_t pid;
	int spawned =
		posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), envp.data());
	posix_spawn_file_actions_destroy(&actions);
	posix_spawnattr_destroy(&attributes);
	int status = 0;
	// An exit with 3 gives 3, a death by signal 11 gives 139; if the spawn or the wait fails,
	// status keeps its -1.
	if (spawned == 0 && waitpid(pid, &status, 0) == pid)
		end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	end.output = TakeFile(output);
	end.errors = TakeFile(errors);
	return end;
}

} // namespace driver
} // namespace vkit
