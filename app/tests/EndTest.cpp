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

// A status of -1 means the program could not be started or waited for; the two texts are then
// empty.
struct Ending {
	int status = -1;
	std::string output;
	std::string errors;
};

// Runs program (with one argument when how is given) headless, with an application directory
// of its own in folder and the extra environment.
Ending
RunChild(const std::string& program, const char* how, const std::string& folder,
	const std::vector<std::string>& extra = {})
{
	Ending ending;
	std::string output = folder + "/output";
	std::string errors = folder + "/errors";
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	// Files rather than pipes take the output, so a child that prints a lot cannot block while the
	// parent waits for it to end.
	posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
		0644);
	posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
		0644);
	char* argv[] = {(char*)program.c_str(), (char*)how, NULL};
	std::vector<std::string> env = {"VILO_BACKEND=headless",
		"VILO_APP_FILE=" + folder + "/vilo-ide"};
	env.insert(env.end(), extra.begin(), extra.end());
	// The parent's own VILO_ settings are left out, so they can neither reach the child nor clash
	// with the ones given above.
	for (char** e = environ; *e != NULL; e++) {
		if (strncmp(*e, "VILO_", 5) != 0)
			env.push_back(*e);
	}
	// Pointers are taken once env is complete, because a later push_back could move the strings
	// they point to.
	std::vector<char*> envp;
	for (std::string& e : env)
		envp.push_back((char*)e.c_str());
	envp.push_back(NULL);
	pid_t pid;
	// posix_spawn() returns an error number itself and does not search PATH, so program must be a
	// path.
	int spawned = posix_spawn(&pid, program.c_str(), &actions, NULL, argv, envp.data());
	posix_spawn_file_actions_destroy(&actions);
	if (spawned != 0)
		return ending;
	int status = 0;
	if (waitpid(pid, &status, 0) != pid)
		return ending;
	// Death by a signal becomes 128 plus its number, as in a shell: signal 11 gives 139, which
	// cannot pass for status 0.
	ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	ending.output = ReadFile(output);
	ending.errors = ReadFile(errors);
	return ending;
}


std::string
PropertiesRows()
{
	std::string rows;
	for (const char* row : {"Object Name: Untitled", "Left: 0", "Top: 0", "Right: 0",
			"Bottom: 0", "Title: Untitled"})
		rows += std::string("AddPropertyItem - ") + row + "\n\n";
	return rows;
}

} // namespace


// The program itself, quit once it has come up: four windows, then status 0 from the
// Properties window's end.
TEST(ProgramEnd, TheProgramComesUpWithFourWindowsAndQuitsWithStatusZero)
{
	ScratchFolder folder;
	ASSERT_FALSE(folder.Path().empty());
	std::string report = folder.Path() + "/windows";
	Ending ending = RunChild(VILO_PROGRAM, NULL, folder.Path(),
		{"VILO_QUIT_WHEN_IDLE=1", "VILO_WINDOW_REPORT=" + report});
	EXPECT_EQ(ending.status, 0) << ending.errors;
	EXPECT_EQ(ending.output, PropertiesRows());
	std::string windows;
	std::istringstream lines(ReadFile(report));
	for (std::string line; std::getline(lines, line);) {
		// Keeps the lines that start with the seven characters "window "; their order counts in
		// the comparison below, with the main window last.
		if (line.compare(0, 7, "window ") == 0)
			windows += line + "\n";
	}
	EXPECT_EQ(windows,
		"window \"Properties\" (673, 296, 898, 565)\n"
		"window \"Project Window\" (673, 110, 898, 265)\n"
		"window \"Toolbox\" (5, 110, 55, 563)\n"
		"window \"VILO Application Workbench v0.41\" (5, 30, 898, 80)\n");
	// Undefined-behaviour reports need not change the exit status, so the error text is searched
	// as well.
	EXPECT_EQ(ending.errors.find("Sanitizer"), std::string::npos) << ending.errors;
	EXPECT_EQ(ending.errors.find("runtime error"), std::string::npos) << ending.errors;
}


TEST(ProgramEnd, ClosingPropertiesOrQuittingEndsWithStatusZero)
{
	for (const char* how : {"properties", "quit"}) {
		SCOPED_TRACE(how);
		// Each ending gets a fresh folder, so the second run cannot read the first one's output.
		ScratchFolder folder;
		ASSERT_FALSE(folder.Path().empty());
		Ending ending = RunChild(VILO_END_CHILD, how, folder.Path());
		EXPECT_EQ(ending.status, 0) << ending.errors;
		// Standard output reached its file before the end.
		EXPECT_EQ(ending.output, PropertiesRows() + "started\n");
		EXPECT_EQ(ending.errors.find("Sanitizer"), std::string::npos) << ending.errors;
		EXPECT_EQ(ending.errors.find("runtime error"), std::string::npos) << ending.errors;
	}
}
