/*
 * Tests of the launcher: arguments, exit status, missing programs, the Tracker and Terminal stand-
 * ins.
 */

#include <OS.h>
#include <Roster.h>
#include <image.h>
#include <vkit/Launcher.h>

#include <gtest/gtest.h>

#include "../../support/tests/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each test gets a temporary folder of its own and a headless environment, and the folder is
// removed afterwards. The tests write small shell scripts there with Script(), start them through
// load_image(), vkit::StartProgram() or be_roster, collect the exit status with WaitFor() and
// compare what the scripts left behind through Read(). Environment and tool directory belong to
// the whole process: SetUp() resets the backend and BROWSER, while a test that changes PATH or the
// tool directory puts it back itself.
class Launcher : public testing::Test {
protected:
	void SetUp() override
	{
		fRoot = MakeTempFolder("vilo-launch-");
		// A fatal failure here keeps the test body from running; with an empty root the scripts
		// would land directly under "/".
		ASSERT_FALSE(fRoot.empty());
		// No display, whatever the machine has, so no window opens during tests.
		setenv("VILO_BACKEND", "headless", 1);
		// A BROWSER set on the machine would be started in place of the behaviour the roster tests
		// expect.
		unsetenv("BROWSER");
	}

	void TearDown() override
	{
		std::string command = "rm -rf '" + fRoot + "'";
		(void)system(command.c_str());
	}

	// Returns the full path of the new executable script. The name may contain a folder, as in
	// "bin/xterm", but that folder must exist already.
	std::string Script(const std::string& name, const std::string& body)
	{
		std::string path = fRoot + "/" + name;
		// The unnamed stream closes at the end of this statement. Linux refuses to execute a file
		// that is still open for writing, so it must be closed before the launch.
		std::ofstream(path) << "#!/bin/sh\n" << body;
		chmod(path.c_str(), 0755);
		return path;
	}

	// A file that does not exist reads as an empty string, the same as an empty file; the
	// background test relies on this.
	std::string Read(const std::string& path)
	{
		std::ifstream file(path);
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}

	std::string fRoot;
};

int32
WaitFor(thread_id id)
{
	// Starts at -1 so that a wait that fails cannot pass for a program that exited with 0.
	status_t result = -1;
	EXPECT_EQ(wait_for_thread(id, &result), B_OK);
	return result;
}

} // namespace

TEST_F(Launcher, ArgumentsWithBlanksAndQuotesArriveUnchanged)
{
	std::string out = fRoot + "/args";
	// The brackets show where each argument begins and ends, so a split argument or a lost empty
	// one changes the output.
	std::string script =
		Script("show", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$OUT\"\n");
	// Must come before load_image(), which is handed the environment as it stands at the call.
	setenv("OUT", out.c_str(), 1);
	const char* argv[] = {
		script.c_str(), "two words", "it's", "\"quoted\"", "$HOME", "a;b|c", "", "*"};
	thread_id id = load_image(8, argv, (const char**)environ);
	ASSERT_GT(id, 0);
	EXPECT_EQ(resume_thread(id), B_OK);
	EXPECT_EQ(WaitFor(id), 0);
	EXPECT_EQ(Read(out), "[two words]\n[it's]\n[\"quoted\"]\n[$HOME]\n[a;b|c]\n[]\n[*]\n");
}

TEST_F(Launcher, ExitStatusAndBackgroundRuns)
{
	std::string done = fRoot + "/done";
	thread_id slow = -1;
	bigtime_t start = system_time();
	// With "sh -c", the first argument after the command text becomes $0, so the path reaches the
	// shell as data and is not parsed as part of the command.
	ASSERT_EQ(vkit::StartProgram({"sh", "-c", "sleep 0.5; echo ok > \"$0\"; exit 3", done}, &slow),
		B_OK);
	// In microseconds: the program sleeps for 500000, so a start that waited for it could not stay
	// below 400000.
	EXPECT_LT(system_time() - start, 400000) << "starting waited for the program";
	EXPECT_EQ(Read(done), "");
	EXPECT_EQ(WaitFor(slow), 3);
	EXPECT_EQ(Read(done), "ok\n");
	// An exit status can be collected once; after that the id is no longer known.
	EXPECT_EQ(wait_for_thread(slow, NULL), B_BAD_THREAD_ID) << "waited for twice";

	// A program nobody waits for is reaped all the same.
	thread_id forgotten;
	ASSERT_EQ(vkit::StartProgram({"true"}, &forgotten), B_OK);
}

TEST_F(Launcher, AMissingProgramIsAnErrorAndALineOnStandardError)
{
	// The capture encloses load_image() alone, because the message is written during that call and
	// not by a later wait.
	testing::internal::CaptureStderr();
	const char* argv[] = {"vilo-no-such-program", "x"};
	thread_id id = load_image(2, argv, (const char**)environ);
	std::string error = testing::internal::GetCapturedStderr();
	EXPECT_EQ(id, B_ENTRY_NOT_FOUND);
	EXPECT_NE(error.find("vilo-no-such-program"), std::string::npos) << error;
	EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1);

	std::string notExecutable = fRoot + "/plain";
	// A file made by a stream has no execute permission, so it is found but cannot be started.
	std::ofstream(notExecutable) << "data";
	thread_id other;
	testing::internal::CaptureStderr();
	EXPECT_EQ(vkit::StartProgram({notExecutable}, &other), B_PERMISSION_DENIED);
	testing::internal::GetCapturedStderr();
}

TEST_F(Launcher, TrackerWithoutADisplayPrintsOneLine)
{
	testing::internal::CaptureStdout();
	const char* argv[] = {"/boot/beos/system/Tracker", "/home/u/projects/My Project"};
	thread_id id = load_image(2, argv, (const char**)environ);
	// The line is already out before resume_thread(): it is printed while loading. The id still
	// behaves like that of a program that ends with 0.
	std::string out = testing::internal::GetCapturedStdout();
	ASSERT_GT(id, 0);
	EXPECT_EQ(resume_thread(id), B_OK);
	EXPECT_EQ(WaitFor(id), 0);
	EXPECT_EQ(out, "Tracker: /home/u/projects/My Project\n");
}

TEST_F(Launcher, TerminalWithoutADisplayRunsTheScriptWithTheKitToolsFirstOnPath)
{
	// The blank in the folder's name checks that it reaches PATH whole.
	std::string tools = fRoot + "/kit bin";
	vkit::SetToolDirectory(tools.c_str());
	std::string out = fRoot + "/path";
	std::string script = Script("compile.sh", "echo \"$PATH\" > \"" + out + "\"\nexit 5\n");
	const char* argv[] = {"Terminal", "-t", "Compiling My Project", script.c_str()};
	thread_id id = load_image(4, argv, (const char**)environ);
	ASSERT_GT(id, 0);
	// No resume_thread() here: waiting for a thread that was never resumed starts it. The script's
	// own status, 5, comes through the Terminal.
	EXPECT_EQ(WaitFor(id), 5);
	std::string path = Read(out);
	// Searching backwards from position 0 can match only at the start, so this tests for a prefix.
	EXPECT_EQ(path.rfind(tools + ":", 0), 0u) << path;

	vkit::SetToolDirectory(NULL);
	// With no directory set by the program, the environment variable decides.
	setenv("VILO_KIT_BIN", "/from/env", 1);
	EXPECT_EQ(vkit::ToolDirectory(), "/from/env");
	unsetenv("VILO_KIT_BIN");
}

// The Terminal hands its script to /bin/sh: a script without execution rights runs, a name
// full of shell characters is only a name, and a script that cannot be read is an error
// that names it.
TEST_F(Launcher, TerminalRunsItsScriptThroughTheShell)
{
	std::string marker = fRoot + "/ran";
	// If this name were pasted unquoted into a command line, the shell would run "touch X". The
	// checks below look for X both in the current folder and in the test's folder.
	std::string plain = fRoot + "/a;touch X;b.sh";
	std::ofstream(plain) << "echo ran > \"" << marker << "\"\n";
	chmod(plain.c_str(), 0644);
	const char* argv[] = {"Terminal", "-t", "T", plain.c_str()};
	thread_id id = load_image(4, argv, (const char**)environ);
	ASSERT_GT(id, 0);
	EXPECT_EQ(WaitFor(id), 0);
	EXPECT_EQ(Read(marker), "ran\n");
	EXPECT_NE(access("X", F_OK), 0);
	EXPECT_NE(access((fRoot + "/X").c_str(), F_OK), 0);

	// One path does not exist; the other exists but is a folder, which cannot be read as a script.
	for (std::string missing : {fRoot + "/missing.sh", fRoot}) {
		testing::internal::CaptureStderr();
		const char* args[] = {"Terminal", "-t", "T", missing.c_str()};
		thread_id failed = load_image(4, args, (const char**)environ);
		std::string error = testing::internal::GetCapturedStderr();
		EXPECT_LT(failed, 0) << missing;
		EXPECT_NE(error.find("Cannot start " + missing + ": "), std::string::npos) << error;
	}
}

TEST_F(Launcher, WithADisplayTheStandInsAreXtermAndXdgOpen)
{
	// Stand-ins for xterm and xdg-open that write down how they were started.
	std::string bin = fRoot + "/bin";
	ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
	std::string record = "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$0.args\"\n"
						 "echo \"$PATH\" > \"$0.path\"\n";
	Script("bin/xterm", record);
	Script("bin/xdg-open", record);
	// Copied into a string, since the pointer from getenv() may not outlast the setenv() below.
	std::string oldPath = getenv("PATH") != NULL ? getenv("PATH") : "";
	setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
	setenv("VILO_BACKEND", "sdl", 1);
	setenv("DISPLAY", ":99", 1);
	vkit::SetToolDirectory("/kit/tools");

	std::string script = Script("My App.sh", "exit 0\n");
	const char* terminal[] = {"Terminal", "-t", "Compiling My App", script.c_str()};
	thread_id id = load_image(4, terminal, (const char**)environ);
	ASSERT_GT(id, 0);
	EXPECT_EQ(WaitFor(id), 0);
	EXPECT_EQ(Read(bin + "/xterm.args"), "[-T][Compiling My App][-e][/bin/sh][" + script + "]");
	EXPECT_EQ(Read(bin + "/xterm.path").rfind("/kit/tools:", 0), 0u);

	const char* tracker[] = {"/boot/beos/system/Tracker", "/p/My App"};
	id = load_image(2, tracker, (const char**)environ);
	ASSERT_GT(id, 0);
	EXPECT_EQ(WaitFor(id), 0);
	EXPECT_EQ(Read(bin + "/xdg-open.args"), "[/p/My App]");

	const char* url[] = {"https://vilo.example.org"};
	team_id team = -1;
	// BROWSER is unset here, so the address goes to xdg-open as well. Its record is overwritten on
	// each run, which is why the folder from the Tracker run is gone from it.
	ASSERT_EQ(be_roster->Launch("application/x-vnd.Be.URL.http", 1, url, &team), B_OK);
	EXPECT_EQ(WaitFor(team), 0);
	EXPECT_EQ(Read(bin + "/xdg-open.args"), "[https://vilo.example.org]");

	setenv("PATH", oldPath.c_str(), 1);
	vkit::SetToolDirectory(NULL);
}

TEST_F(Launcher, MissingStandInsNameTheMissingProgram)
{
	// With a display, Terminal needs xterm; here no folder on PATH holds it.
	setenv("VILO_BACKEND", "sdl", 1);
	setenv("DISPLAY", ":99", 1);
	std::string oldPath = getenv("PATH") != NULL ? getenv("PATH") : "";
	setenv("PATH", fRoot.c_str(), 1);
	testing::internal::CaptureStderr();
	const char* terminal[] = {"Terminal", "-t", "T", "/bin/true"};
	thread_id id = load_image(4, terminal, (const char**)environ);
	const char* tracker[] = {"/boot/beos/system/Tracker", "/"};
	thread_id trackerId = load_image(2, tracker, (const char**)environ);
	std::string error = testing::internal::GetCapturedStderr();
	// Put back before the checks, as TearDown() needs PATH to find rm.
	setenv("PATH", oldPath.c_str(), 1);
	EXPECT_LT(id, 0);
	EXPECT_LT(trackerId, 0);
	EXPECT_NE(error.find("xterm"), std::string::npos) << error;
	EXPECT_NE(error.find("xdg-open"), std::string::npos) << error;
}

TEST_F(Launcher, RosterOpensWebAddressesWithTheBrowser)
{
	std::string out = fRoot + "/url";
	std::string browser = Script("browser", "printf '%s' \"$1\" > \"" + out + "\"\n");
	setenv("BROWSER", browser.c_str(), 1);
	const char* args[] = {"https://vilo.example.org"};
	team_id team = -1;
	ASSERT_EQ(be_roster->Launch("application/x-vnd.Be.URL.http", 1, (char**)args, &team), B_OK);
	EXPECT_EQ(WaitFor(team), 0);
	EXPECT_EQ(Read(out), "https://vilo.example.org");

	// Without BROWSER and without a display the launch still succeeds, and the address is printed.
	unsetenv("BROWSER");
	testing::internal::CaptureStdout();
	EXPECT_EQ(be_roster->Launch("application/x-vnd.Be.URL.http", 1, (char**)args), B_OK);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "Browser: https://vilo.example.org\n");
	EXPECT_EQ(be_roster->Launch("application/x-unknown", 1, (char**)args),
		B_LAUNCH_FAILED_NO_PREFERRED_APP);
}

TEST(Threads, SpawnedThreadsStartOnResumeAndReturnTheirResult)
{
	// Static, because a lambda that captures nothing is needed to convert to a plain thread
	// function, and such a lambda can still reach static variables.
	static std::atomic<int> ran{0};
	static int32 input = 41;
	thread_id id = spawn_thread(
		[](void* data) -> int32 {
			ran++;
			return *(int32*)data + 1;
		},
		"worker", B_NORMAL_PRIORITY, &input);
	ASSERT_GT(id, 0);
	// Ten milliseconds in which a thread that wrongly started by itself would have raised the
	// counter.
	snooze(10000);
	EXPECT_EQ(ran.load(), 0) << "ran before resume_thread";
	EXPECT_EQ(find_thread("worker"), id);
	ASSERT_EQ(resume_thread(id), B_OK);
	status_t result = 0;
	ASSERT_EQ(wait_for_thread(id, &result), B_OK);
	EXPECT_EQ(result, 42);
	EXPECT_EQ(ran.load(), 1);
	EXPECT_NE(find_thread(NULL), id);
}
