// The real program ends with status 0, standard output flushed, whether the
// Properties window is closed or Quit is chosen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"

extern char** environ;

namespace {

struct Ending {
	int status = -1;
	std::string output;
	std::string errors;
};

Ending
RunChild(const char* how, const std::string& folder)
{
	Ending ending;
	std::string program = VILO_END_CHILD;
	std::string output = folder + "/output";
	std::string errors = folder + "/errors";
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
		0644);
	posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
		0644);
	char* argv[] = {(char*)program.c_str(), (char*)how, NULL};
	// Headless, with an application directory of its own.
	std::vector<std::string> env = {"VILO_BACKEND=headless",
		"VILO_APP_FILE=" + folder + "/vilo-ide"};
	for (char** e = environ; *e != NULL; e++) {
		if (strncmp(*e, "VILO_BACKEND=", 13) != 0 && strncmp(*e, "VILO_APP_FILE=", 14) != 0)
			env.push_back(*e);
	}
	std::vector<char*> envp;
	for (std::string& e : env)
		envp.push_back((char*)e.c_str());
	envp.push_back(NULL);
	pid_t pid;
	int spawned = posix_spawn(&pid, program.c_str(), &actions, NULL, argv, envp.data());
	posix_spawn_file_actions_destroy(&actions);
	if (spawned != 0)
		return ending;
	int status = 0;
	if (waitpid(pid, &status, 0) != pid)
		return ending;
	ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	ending.output = ReadFile(output);
	ending.errors = ReadFile(errors);
	return ending;
}

} // namespace


TEST(ProgramEnd, ClosingPropertiesOrQuittingEndsWithStatusZero)
{
	std::string rows;
	for (const char* row : {"Object Name: Untitled", "Left: 0", "Top: 0", "Right: 0",
			"Bottom: 0", "Title: Untitled"})
		rows += std::string("AddPropertyItem - ") + row + "\n\n";
	for (const char* how : {"properties", "quit"}) {
		SCOPED_TRACE(how);
		ScratchFolder folder;
		ASSERT_FALSE(folder.Path().empty());
		Ending ending = RunChild(how, folder.Path());
		EXPECT_EQ(ending.status, 0) << ending.errors;
		// Standard output reached its file before the end.
		EXPECT_EQ(ending.output, rows + "started\n");
		EXPECT_EQ(ending.errors.find("Sanitizer"), std::string::npos) << ending.errors;
		EXPECT_EQ(ending.errors.find("runtime error"), std::string::npos) << ending.errors;
	}
}
