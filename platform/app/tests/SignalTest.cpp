// SIGTERM, SIGINT and SIGHUP ask the application to quit as the user's Quit would; a second
// one ends the program at once. What the program had printed reaches its output either way.
// A handler the program sets itself gets the signal, and the programs it starts get theirs.
#include <gtest/gtest.h>

#include "../../support/tests/HangGuard.h"
#include "../../support/tests/TempFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The child, its output going to a file and its standard error read line by line.
class Child {
public:
	Child(const char* mode, const std::string& folder) :
		fOutput(folder + "/output")
	{
		int errors[2];
		EXPECT_EQ(pipe(errors), 0);
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addopen(
			&actions, 1, fOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
		posix_spawn_file_actions_addclose(&actions, errors[0]);
		std::vector<std::string> env = {"VILO_BACKEND=headless"};
		for (char** e = environ; *e != NULL; e++) {
			if (strncmp(*e, "VILO_", 5) != 0)
				env.push_back(*e);
		}
		std::vector<char*> envp;
		for (std::string& e : env)
			envp.push_back(&e[0]);
		envp.push_back(NULL);
		char* argv[] = {(char*)VKIT_SIGNAL_CHILD, (char*)mode, NULL};
		EXPECT_EQ(posix_spawn(&fPid, VKIT_SIGNAL_CHILD, &actions, NULL, argv, envp.data()), 0);
		posix_spawn_file_actions_destroy(&actions);
		close(errors[1]);
		fErrors = fdopen(errors[0], "r");
	}

	~Child()
	{
		if (fErrors != NULL)
			fclose(fErrors);
	}

	// Reads standard error up to that line; false at its end.
	bool WaitForLine(const char* line)
	{
		char buffer[4096];
		while (fgets(buffer, sizeof(buffer), fErrors) != NULL) {
			if (strcmp(buffer, (std::string(line) + "\n").c_str()) == 0)
				return true;
		}
		return false;
	}

	void Signal(int signal) { kill(fPid, signal); }

	// The exit status, or 128 + the signal that ended it.
	int Wait()
	{
		int status = 0;
		if (waitpid(fPid, &status, 0) != fPid)
			return -1;
		return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
	}

	std::string Output()
	{
		std::ifstream file(fOutput);
		std::ostringstream text;
		text << file.rdbuf();
		return text.str();
	}

private:
	std::string fOutput;
	pid_t fPid = -1;
	FILE* fErrors = NULL;
};

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The children's output files, gone with the test.
struct Scratch {
	std::string path = MakeTempFolder("signals");
	~Scratch() { std::filesystem::remove_all(path); }
};

} // namespace

TEST(QuitSignals, ASignalQuitsAsTheUsersQuitWould)
{
	HangGuard guard("a program asked by a signal to quit");
	Scratch scratch;
	const std::string& folder = scratch.path;
	for (int signal : kSignals) {
		Child child("agree", folder);
		ASSERT_TRUE(child.WaitForLine("ready")) << strsignal(signal);
		child.Signal(signal);
		EXPECT_TRUE(child.WaitForLine("asked")) << strsignal(signal);
		EXPECT_EQ(child.Wait(), 0) << strsignal(signal);
		EXPECT_EQ(child.Output(), "ready and waiting, quit\n") << strsignal(signal);
	}
}

TEST(QuitSignals, ASecondSignalEndsTheProgramAtOnce)
{
	HangGuard guard("a program that refused to quit, signalled again");
	Scratch scratch;
	const std::string& folder = scratch.path;
	for (int signal : kSignals) {
		Child child("refuse", folder);
		ASSERT_TRUE(child.WaitForLine("ready")) << strsignal(signal);
		child.Signal(signal);
		// The window refuses: the program goes on, its output already flushed.
		ASSERT_TRUE(child.WaitForLine("asked")) << strsignal(signal);
		EXPECT_EQ(child.Output(), "ready and waiting") << strsignal(signal);
		child.Signal(signal);
		EXPECT_EQ(child.Wait(), 128 + signal) << strsignal(signal);
		EXPECT_EQ(child.Output(), "ready and waiting") << strsignal(signal);
	}
}

TEST(QuitSignals, AHandlerTheProgramSetsAfterTheApplicationGetsTheSignal)
{
	HangGuard guard("a program with a SIGTERM handler of its own");
	Scratch scratch;
	const std::string& folder = scratch.path;
	Child child("own", folder);
	ASSERT_TRUE(child.WaitForLine("ready"));
	child.Signal(SIGTERM);
	EXPECT_TRUE(child.WaitForLine("own handler"));
	EXPECT_EQ(child.Wait(), 3);
}

TEST(QuitSignals, ProgramsStartedByTheApplicationCanBeEndedBySignals)
{
	HangGuard guard("programs that end themselves by SIGTERM");
	Scratch scratch;
	const std::string& folder = scratch.path;
	Child child("children", folder);
	EXPECT_TRUE(child.WaitForLine("forked: Terminated"));
	EXPECT_TRUE(child.WaitForLine("started: Terminated"));
#if defined(__SANITIZE_THREAD__)
	// The thread sanitizer's build holds the signals back in every thread, and system() starts
	// its program with the caller's mask.
	EXPECT_TRUE(child.WaitForLine("system: lives"));
#else
	EXPECT_TRUE(child.WaitForLine("system: Terminated"));
#endif
	EXPECT_EQ(child.Wait(), 0);
}
