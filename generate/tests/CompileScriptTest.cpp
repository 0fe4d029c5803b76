// compile.sh: each line with the project's path or name acts on exactly that path or name.
#include <gtest/gtest.h>

#include <limits.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "ProjectGenerator.h"
#include "TestFiles.h"

extern char** environ;


namespace {

// Stand-ins that write one line per call to $RECORD: who ran, where, with
// what arguments. Any command that the script runs by accident through a
// name or a path shows up as an extra line.
const char kMakeStandIn[] = "#!/bin/sh\n"
							"printf 'make|%s|%s\\n' \"$(pwd -P)\" \"$*\" >> \"$RECORD\"\n"
							"echo \"built by make $*\"\n";

const char kProgramStandIn[] =
	"#!/bin/sh\n"
	"printf 'program|%s|%s|%s\\n' \"$(pwd -P)\" \"$0\" \"$*\" >> \"$RECORD\"\n";


void
WriteExecutable(const std::string& path, const char* text)
{
	ASSERT_TRUE(WriteFile(path, text));
	ASSERT_EQ(chmod(path.c_str(), 0755), 0);
}


std::string
RealPath(const std::string& path)
{
	char buffer[PATH_MAX];
	return realpath(path.c_str(), buffer) != NULL ? buffer : path;
}


// Runs the script as the Terminal stand-in would: by its path, with no
// command interpreter in between, and waits for it.
int
RunScript(const std::string& script, const std::string& binFolder, const std::string& record)
{
	std::string path = "PATH=" + binFolder + ":/usr/bin:/bin";
	std::string recordVariable = "RECORD=" + record;
	char* envp[] = {(char*)path.c_str(), (char*)recordVariable.c_str(), NULL};
	char* argv[] = {(char*)script.c_str(), NULL};
	pid_t child;
	if (posix_spawn(&child, script.c_str(), NULL, NULL, argv, envp) != 0)
		return -1;
	int status = 0;
	waitpid(child, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace


TEST(CompileScript, EachLineActsOnExactlyThePathOrTheName)
{
	const char* names[] = {
		"Plain",
		"it's \"my\" $(make inj1) `make inj2` ; make inj3 & make inj4 * x",
		"*",
		"-n",
	};
	for (const char* name : names) {
		ScratchFolder scratch;
		std::string appDir = scratch.Path() + "/app it's \"x\" $(make d1) `make d2`;& *";
		std::string bin = scratch.Path() + "/bin";
		std::string record = scratch.Path() + "/record";
		ASSERT_EQ(mkdir(appDir.c_str(), 0755), 0);
		ASSERT_EQ(mkdir((appDir + "/projects").c_str(), 0755), 0);
		ASSERT_EQ(mkdir(bin.c_str(), 0755), 0);
		WriteExecutable(bin + "/make", kMakeStandIn);

		std::string folder = ProjectFolderPath(appDir.c_str(), name).String();
		ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
		ASSERT_EQ(mkdir((folder + "/obj.x86").c_str(), 0755), 0);
		WriteExecutable(folder + "/obj.x86/" + name, kProgramStandIn);
		// Another program of that name on the search path must not run.
		WriteExecutable(bin + "/" + name, kProgramStandIn);
		// An old script without execute permission is replaced by one with it.
		std::string script = CompileScriptPath(appDir.c_str(), name).String();
		ASSERT_TRUE(WriteFile(script, "old"));

		WriteResult result = WriteCompileScript(appDir.c_str(), name);
		ASSERT_TRUE(result.IsOk()) << result.AlertText().String();
		struct stat info;
		ASSERT_EQ(stat(script.c_str(), &info), 0);
		EXPECT_EQ(info.st_mode & 07777, 0755u);

		EXPECT_EQ(RunScript(script, bin, record), 0) << name;
		std::string real = RealPath(folder);
		EXPECT_EQ(ReadFile(record),
			"make|" + real
				+ "|clean\n"
				  "make|"
				+ real
				+ "|\n"
				  "program|"
				+ real + "/obj.x86|./" + name + "|\n")
			<< name;
		EXPECT_EQ(ReadFile(folder + "/compile.log"), "built by make \n") << name;
	}
}
