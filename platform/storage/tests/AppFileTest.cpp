// The started path: a program started through a link runs from the link's folder.
#include <vkit/AppFile.h>

#include <gtest/gtest.h>

#include "../../support/tests/TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// Checks how vkit::StartedFile turns argv[0] and a PATH value into the path a program was started
// by, first through direct calls and then by starting a real child and reading the folder it
// prints. Both tests work on a fresh tree of links to the child, whose own path is STARTED_CHILD.
// The direct test depends on the current folder, so it sets that folder before its calls, and
// teardown leaves the tree before deleting it.
extern char** environ;

namespace {

// A folder with the child program reached through links:
//   user/vilo -> the program, other/second -> user/vilo, alias -> user,
//   user/shell -> /bin/sh, user/plain (not executable)
class StartedPath : public testing::Test {
protected:
	void SetUp() override
	{
		std::string made = MakeTempFolder("vilo-started-");
		ASSERT_FALSE(made.empty());
		char resolved[4096];
		// The root is resolved because results found from the current folder are compared with
		// strings built from fRoot. With a link left in the temporary folder's path, the two could
		// differ while naming the same place.
		ASSERT_NE(realpath(made.c_str(), resolved), nullptr);
		fRoot = resolved;
		ASSERT_EQ(mkdir((fRoot + "/user").c_str(), 0755), 0);
		ASSERT_EQ(mkdir((fRoot + "/other").c_str(), 0755), 0);
		ASSERT_EQ(symlink(STARTED_CHILD, (fRoot + "/user/vilo").c_str()), 0);
		// A relative target is looked up from the folder that holds the link, so this leads from
		// other/ to user/vilo.
		ASSERT_EQ(symlink("../user/vilo", (fRoot + "/other/second").c_str()), 0);
		ASSERT_EQ(symlink("user", (fRoot + "/alias").c_str()), 0);
		ASSERT_EQ(symlink("/bin/sh", (fRoot + "/user/shell").c_str()), 0);
		// fopen creates the file without execute permission, which the case for a file that cannot
		// run depends on.
		FILE* plain = fopen((fRoot + "/user/plain").c_str(), "w");
		ASSERT_NE(plain, nullptr);
		fclose(plain);
	}

	void TearDown() override
	{
		(void)chdir("/");
		std::string command = "rm -rf '" + fRoot + "'";
		(void)system(command.c_str());
	}

	// What the child prints when started with this argv[0] (program is what is executed).
	std::string Run(const std::string& program, const std::string& argv0,
		const std::vector<std::string>& extra = {})
	{
		std::string output = fRoot + "/output";
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		// Redirects descriptor 1 in the child alone, so the test's own output is untouched.
		// O_TRUNC clears what an earlier Run in the same test left.
		posix_spawn_file_actions_addopen(
			&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
		std::vector<std::string> environment = {"VILO_BACKEND=headless"};
		// Inherited VILO_ variables are dropped so that the settings of whoever runs the tests
		// cannot change the result. The ones a case needs come in through extra.
		for (char** e = environ; *e != NULL; e++) {
			if (strncmp(*e, "VILO_", 5) != 0)
				environment.push_back(*e);
		}
		environment.insert(environment.end(), extra.begin(), extra.end());
		// The pointers lead into the strings of environment, so they are taken after the last
		// insertion; growing the vector later could leave them dangling.
		std::vector<char*> envp;
		for (std::string& each : environment)
			envp.push_back(&each[0]);
		envp.push_back(NULL);
		// The executed file and argv[0] are separate arguments, which lets a case start the child
		// under the name of another program.
		char* argv[] = {const_cast<char*>(argv0.c_str()), NULL};
		pid_t child;
		int spawned = posix_spawn(&child, program.c_str(), &actions, NULL, argv, envp.data());
		posix_spawn_file_actions_destroy(&actions);
		if (spawned != 0)
			return "<not started>";
		int status = 0;
		// The output file is complete once the child has ended, so it is read after this.
		waitpid(child, &status, 0);
		FILE* file = fopen(output.c_str(), "r");
		if (file == NULL)
			return "<no output>";
		char line[4096] = "";
		if (fgets(line, sizeof(line), file) == NULL)
			line[0] = '\0';
		fclose(file);
		std::string text = line;
		if (!text.empty() && text.back() == '\n')
			text.pop_back();
		return text;
	}

	std::string fRoot;
};

} // namespace


TEST_F(StartedPath, ResolvesTheNameOrPathButNotTheLastLink)
{
	ASSERT_EQ(chdir(fRoot.c_str()), 0);
	std::string user = fRoot + "/user";
	// An empty expected string means that no started path leads to STARTED_CHILD. The alias case
	// becomes user/vilo because alias is a folder on the way, while other/second stays as given
	// because its last part is the link.
	struct {
		const char* what;
		std::string argv0;
		std::string path;
		std::string expected;
	} cases[] = {
		{"an absolute link", user + "/vilo", "/usr/bin", user + "/vilo"},
		{"a name on PATH", "vilo", "/nonexistent:" + user, user + "/vilo"},
		{"a name in the current folder as an empty PATH entry", "vilo", ":/x", ""},
		{"a path from the current folder", "user/vilo", "", user + "/vilo"},
		{"dot-dot on the way", "./other/../user/vilo", "", user + "/vilo"},
		{"a link to that link", "other/second", "", fRoot + "/other/second"},
		{"a linked folder on the way", fRoot + "/alias/vilo", "", user + "/vilo"},
		{"another program", user + "/shell", "", ""},
		{"a file that cannot run, first on PATH", "plain", user, ""},
		{"a name nowhere on PATH", "-vilo", user, ""},
		{"a folder", user, "", ""},
		{"nothing", "", user, ""},
	};
	for (const auto& each : cases) {
		SCOPED_TRACE(each.what);
		EXPECT_EQ(vkit::StartedFile(each.argv0.c_str(), each.path.c_str(), STARTED_CHILD),
			each.expected);
	}

	// An empty PATH entry is the current folder.
	ASSERT_EQ(chdir(user.c_str()), 0);
	// The same arguments gave an empty string from fRoot, which holds no vilo of its own.
	EXPECT_EQ(vkit::StartedFile("vilo", ":/x", STARTED_CHILD), user + "/vilo");
}


TEST_F(StartedPath, AProgramStartedThroughALinkRunsFromTheLinksFolder)
{
	std::string user = fRoot + "/user";
	EXPECT_EQ(Run(user + "/vilo", user + "/vilo"), user);
	EXPECT_EQ(Run(fRoot + "/other/second", fRoot + "/other/second"), fRoot + "/other");

	// Started under a name that leads elsewhere, it falls back to its own file's folder.
	std::string own = STARTED_CHILD;
	// Cuts the last slash and the file name, so /a/b/child becomes /a/b.
	own.erase(own.rfind('/'));
	EXPECT_EQ(Run(user + "/vilo", "/bin/sh"), own);

	// A file set for the program still comes first.
	EXPECT_EQ(Run(user + "/vilo", user + "/vilo", {"VILO_APP_FILE=/srv/app/program"}), "/srv/app");
}
