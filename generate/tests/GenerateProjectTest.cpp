// New-project generation: the nine files for each option set, the hooks, and every failure.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <Errors.h>

#include "ProjectGenerator.h"
#include "TestFiles.h"
#include "TextFile.h"


namespace {

const char* const kFiles[] = {
	"DemoApp/DemoApp.h",
	"DemoApp/DemoAppConstants.h",
	"DemoApp/DemoAppWindows.h",
	"DemoApp/DemoAppViews.h",
	"DemoApp/DemoAppView.cpp",
	"DemoApp/DemoApp.cpp",
	"DemoApp/DemoAppWindow.cpp",
	"DemoApp.vprj",
	"DemoApp/makefile",
};


// The hand-written expected file for one option set; the project file
// holds the application directory as @APPDIR@.
std::string
Expected(const char* variant, const std::string& file, const std::string& appDir)
{
	std::string base = std::string(VILO_EXPECTED_DIR) + "/";
	std::string name = file.substr(file.rfind('/') + 1);
	std::string text = name == "DemoAppWindows.h" || name == "DemoAppWindow.cpp"
		? ReadFile(base + variant + "/" + name)
		: ReadFile(base + "common/" + name);
	EXPECT_FALSE(text.empty()) << "no fixture for " << variant << "/" << name;
	for (size_t at; (at = text.find("@APPDIR@")) != std::string::npos;)
		text.replace(at, 8, appDir);
	return text;
}


class GenerateTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_FALSE(fApp.Path().empty());
		ASSERT_EQ(mkdir(_Projects().c_str(), 0755), 0);
	}

	std::string _Projects() const { return fApp.Path() + "/projects"; }
	std::string _Folder() const { return _Projects() + "/DemoApp"; }
	// A path below projects/.
	std::string _File(const char* file) const { return _Projects() + "/" + file; }

	void _RemoveProject()
	{
		ScratchFolder::RemoveTree(_Folder());
		unlink(_File("DemoApp.vprj").c_str());
	}

	void _ExpectProject(const char* variant)
	{
		for (const char* file : kFiles) {
			EXPECT_EQ(ReadFile(_File(file)), Expected(variant, file, fApp.Path()))
				<< variant << ": " << file;
		}
	}

	ScratchFolder fApp;
};

} // namespace


TEST_F(GenerateTest, WritesTheNineFilesForEachOptionSet)
{
	struct {
		const char* variant;
		bool loadSavePrefs;
		bool menuBar;
	} cases[] = {
		{"plain", false, false},
		{"prefs", true, false},
		{"menu", false, true},
		{"both", true, true},
	};
	for (const auto& c : cases) {
		_RemoveProject();
		TemplateOptions options;
		options.loadSavePrefs = c.loadSavePrefs;
		options.menuBar = c.menuBar;
		WriteResult result = GenerateProject(fApp.c_str(), "DemoApp", "Jane Doe", options);
		ASSERT_TRUE(result.IsOk()) << result.AlertText().String();
		_ExpectProject(c.variant);
	}
}


// The Menu Creator opens while the window source is half written (into the
// new file that then takes its place), and only with the menu bar option.
TEST_F(GenerateTest, TheMenuCreatorHookRunsAtItsPlaceInTheFlow)
{
	for (bool menuBar : {false, true}) {
		_RemoveProject();
		int calls = 0;
		GenerateHooks hooks;
		hooks.openMenuCreator = [&] {
			calls++;
			std::vector<std::string> pending;
			for (const std::string& name : Listing(_Folder())) {
				if (name.rfind(".DemoAppWindow.cpp.", 0) == 0)
					pending.push_back(ReadFile(_Folder() + "/" + name));
			}
			ASSERT_EQ(pending.size(), 1u);
			EXPECT_TRUE(
				BString(pending[0].c_str()).EndsWith("\tr = Bounds(); // the whole view\n"));
			EXPECT_TRUE(FileExists(_File("DemoApp/DemoApp.cpp")));
			EXPECT_FALSE(FileExists(_File("DemoApp/DemoAppWindow.cpp")));
			EXPECT_FALSE(FileExists(_File("DemoApp.vprj")));
		};
		TemplateOptions options;
		options.menuBar = menuBar;
		ASSERT_TRUE(GenerateProject(fApp.c_str(), "DemoApp", "Jane Doe", options, hooks).IsOk());
		EXPECT_EQ(calls, menuBar ? 1 : 0);
	}
}


TEST_F(GenerateTest, RegeneratingReplacesTheNineFilesAndLeavesOthersAlone)
{
	ASSERT_EQ(mkdir(_Folder().c_str(), 0755), 0);
	std::string longer(20000, 'x');
	for (const char* file : kFiles)
		ASSERT_TRUE(WriteFile(_File(file), longer));
	ASSERT_TRUE(WriteFile(_File("DemoApp/notes.txt"), "mine\n"));
	ASSERT_TRUE(WriteFile(_File("DemoApp/Jamfile"), "my jam\n"));

	TemplateOptions options;
	options.loadSavePrefs = true;
	options.menuBar = true;
	ASSERT_TRUE(GenerateProject(fApp.c_str(), "DemoApp", "Jane Doe", options).IsOk());
	_ExpectProject("both");
	EXPECT_EQ(ReadFile(_File("DemoApp/notes.txt")), "mine\n");
	EXPECT_EQ(ReadFile(_File("DemoApp/Jamfile")), "my jam\n");
}


// A folder that cannot be made or written to, a name whose files the file
// system cannot hold, or a folder where a file goes stops generation before
// any file or hook: the failure names the folder or the file.
TEST_F(GenerateTest, AnUnusableFolderWritesNothing)
{
	std::string plain = fApp.Path() + "/plain";
	ASSERT_TRUE(WriteFile(plain, "x"));
	ASSERT_TRUE(WriteFile(_Projects() + "/Taken", "a file where the folder goes"));
	ASSERT_EQ(mkdir(_File("Folded.vprj").c_str(), 0755), 0);
	std::string longName(300, 'n');
	// The folder's name fits, but not the longest file's, NConstants.h.
	std::string nearlyTooLong(250, 'n');

	struct {
		std::string appDir;
		const char* name;
		status_t status;
		std::string failing; // below appDir + "/projects/"; the folder when empty
	} cases[] = {
		{plain, "DemoApp", B_NOT_A_DIRECTORY, ""},
		{fApp.Path() + "/missing", "DemoApp", B_ENTRY_NOT_FOUND, ""},
		{fApp.Path(), "Taken", B_NOT_A_DIRECTORY, ""},
		{"/proc", "DemoApp", B_ENTRY_NOT_FOUND, ""},
		{fApp.Path(), "..", B_BAD_VALUE, ""},
		{fApp.Path(), "a/b", B_BAD_VALUE, ""},
		{fApp.Path(), "$(shell touch X)", B_BAD_VALUE, ""},
		{fApp.Path(), longName.c_str(), B_NAME_TOO_LONG, ""},
		{fApp.Path(), nearlyTooLong.c_str(), B_NAME_TOO_LONG,
			nearlyTooLong + "/" + nearlyTooLong + "Constants.h"},
		{fApp.Path(), "Folded", B_IS_A_DIRECTORY, "Folded.vprj"},
	};
	for (const auto& c : cases) {
		bool hooked = false;
		GenerateHooks hooks;
		hooks.openMenuCreator = [&] { hooked = true; };
		TemplateOptions options;
		options.menuBar = true;
		WriteResult result = GenerateProject(c.appDir.c_str(), c.name, "A", options, hooks);
		EXPECT_EQ(result.Status(), c.status) << c.appDir << " " << c.name;
		EXPECT_EQ(std::string(result.Path()),
			c.appDir + "/projects/" + (c.failing.empty() ? c.name : c.failing));
		EXPECT_FALSE(hooked);
	}
	EXPECT_EQ(ReadFile(_Projects() + "/Taken"), "a file where the folder goes");
	EXPECT_FALSE(FileExists(_File(nearlyTooLong.c_str())));
	EXPECT_FALSE(FileExists(_File("Folded/Folded.h")));

	// A projects/ that cannot take the project file, around a project folder
	// that could take the sources (the super-user may write anywhere).
	if (geteuid() != 0) {
		ASSERT_EQ(mkdir(_Folder().c_str(), 0755), 0);
		ASSERT_EQ(chmod(_Projects().c_str(), 0555), 0);
		WriteResult result = GenerateProject(fApp.c_str(), "DemoApp", "A", TemplateOptions());
		chmod(_Projects().c_str(), 0755);
		EXPECT_EQ(result.Status(), B_PERMISSION_DENIED);
		EXPECT_EQ(std::string(result.Path()), _File("DemoApp.vprj"));
		EXPECT_FALSE(FileExists(_File(kFiles[0])));
	}
}


// Each of the nine files in turn sits on a full disk: generation stops
// there, names that file, and writes none of the files after it.
TEST_F(GenerateTest, AFullDiskStopsAtTheFileThatFailed)
{
	const size_t count = sizeof(kFiles) / sizeof(kFiles[0]);
	for (size_t failing = 0; failing < count; failing++) {
		_RemoveProject();
		ASSERT_EQ(mkdir(_Folder().c_str(), 0755), 0);
		ASSERT_EQ(symlink("/dev/full", _File(kFiles[failing]).c_str()), 0);

		int menuCalls = 0;
		GenerateHooks hooks;
		hooks.openMenuCreator = [&] { menuCalls++; };
		TemplateOptions options;
		options.menuBar = true;
		WriteResult result = GenerateProject(fApp.c_str(), "DemoApp", "A", options, hooks);

		EXPECT_EQ(result.Status(), B_DEVICE_FULL) << kFiles[failing];
		EXPECT_EQ(std::string(result.Path()), _File(kFiles[failing]));
		EXPECT_STREQ(result.Reason(), "No space left on device");
		for (size_t later = failing + 1; later < count; later++)
			EXPECT_FALSE(FileExists(_File(kFiles[later]))) << kFiles[later];
		// The Menu Creator opens only once the window source's first part
		// is written.
		EXPECT_EQ(menuCalls, failing > 6 ? 1 : 0) << kFiles[failing];
	}
}


TEST_F(GenerateTest, BothMakefileWritersGiveTheSameFile)
{
	ASSERT_TRUE(GenerateProject(fApp.c_str(), "DemoApp", "Jane Doe", TemplateOptions()).IsOk());
	std::string generated = ReadFile(_File("DemoApp/makefile"));
	ASSERT_TRUE(WriteMakefile(fApp.c_str(), "DemoApp", "Jane Doe").IsOk());
	EXPECT_EQ(ReadFile(_File("DemoApp/makefile")), generated);
	EXPECT_EQ(generated, Expected("plain", "makefile", fApp.Path()));
}


TEST_F(GenerateTest, JamfileAndCompletionText)
{
	ASSERT_EQ(mkdir(_Folder().c_str(), 0755), 0);
	EXPECT_FALSE(MakefileExists(fApp.c_str(), "DemoApp"));
	ASSERT_TRUE(WriteJamfile(fApp.c_str(), "DemoApp", "DeveloperName").IsOk());
	EXPECT_EQ(ReadFile(_File("DemoApp/Jamfile")),
		"## BeOS Jamfile for DemoApp ##\n"
		"## Author: DeveloperName\n"
		"## Created by VILO (https://vilo.example.org)\n\n"
		"## Coming Soon - Once I figure jam out ;)\n\n");
	EXPECT_EQ(std::string(TrackerAlertText("/app", "DemoApp").String()),
		"Your Project \"DemoApp\" has now been created.\n\n"
		"All your files are located at:-\n\n/app/projects/DemoApp");
	EXPECT_STREQ(CompileTerminalTitle("My App").String(), "Compiling My App");

	ASSERT_TRUE(WriteMakefile(fApp.c_str(), "DemoApp", "").IsOk());
	EXPECT_TRUE(MakefileExists(fApp.c_str(), "DemoApp"));
}


// The program is killed at each step of a regeneration in turn (before a file is created,
// written, flushed or put in place): every one of the nine files is then either the old
// one or the new one, never a mix or a truncated one.
TEST_F(GenerateTest, AKillOrARefusedWriteLeavesEachFileOldOrNew)
{
	TemplateOptions plain;
	TemplateOptions both;
	both.loadSavePrefs = true;
	both.menuBar = true;
	ASSERT_TRUE(GenerateProject(fApp.c_str(), "DemoApp", "New Author", both).IsOk());
	std::vector<std::string> fresh;
	for (const char* file : kFiles)
		fresh.push_back(ReadFile(_File(file)));

	static int sSteps;
	static int sKillAt;
	sSteps = 0;
	sKillAt = -1;
	TextFile::SetStepHook([](const char*, TextFile::Step) {
		if (sSteps++ == sKillAt)
			_exit(0);
		return 0;
	});
	ASSERT_TRUE(GenerateProject(fApp.c_str(), "DemoApp", "Old Author", plain).IsOk());
	const int steps = sSteps;
	std::vector<std::string> old;
	for (const char* file : kFiles)
		old.push_back(ReadFile(_File(file)));
	ASSERT_GE(steps, 4 * 9);

	size_t lastRenewed = 0;
	for (int kill = 0; kill < steps; kill++) {
		sSteps = 0;
		sKillAt = kill;
		pid_t child = fork();
		ASSERT_GE(child, 0);
		if (child == 0) {
			GenerateProject(fApp.c_str(), "DemoApp", "New Author", both);
			_exit(1);
		}
		int status = 0;
		ASSERT_EQ(waitpid(child, &status, 0), child);
		ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << kill;

		// The files written before the kill are new, in their order; the others old.
		size_t renewed = 0;
		while (renewed < fresh.size() && ReadFile(_File(kFiles[renewed])) == fresh[renewed])
			renewed++;
		for (size_t i = renewed; i < fresh.size(); i++)
			EXPECT_EQ(ReadFile(_File(kFiles[i])), old[i]) << kFiles[i] << " at step " << kill;
		EXPECT_GE(renewed, lastRenewed) << kill;
		lastRenewed = renewed;

		sKillAt = -1;
		ASSERT_TRUE(GenerateProject(fApp.c_str(), "DemoApp", "Old Author", plain).IsOk());
	}
	TextFile::SetStepHook(NULL);
	// The last step is the makefile's renaming: every file but that one is new.
	EXPECT_EQ(lastRenewed, fresh.size() - 1);

	// A file system that refuses a write (here: past a file-size limit, as a full disk
	// would) stops generation at the file that does not fit, which stays old.
	struct rlimit saved;
	ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
	void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
	struct rlimit small = {1500, saved.rlim_max};
	ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
	WriteResult result = GenerateProject(fApp.c_str(), "DemoApp", "New Author", both);
	setrlimit(RLIMIT_FSIZE, &saved);
	signal(SIGXFSZ, savedHandler);
	ASSERT_FALSE(result.IsOk());
	size_t failed = 0;
	while (failed < fresh.size() && _File(kFiles[failed]) != result.Path())
		failed++;
	ASSERT_LT(failed, fresh.size()) << result.Path();
	EXPECT_GT(fresh[failed].size(), 1500u);
	for (size_t i = 0; i < fresh.size(); i++) {
		EXPECT_EQ(ReadFile(_File(kFiles[i])), i < failed ? fresh[i] : old[i]) << kFiles[i];
	}
}
