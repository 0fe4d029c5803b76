// The project file's writers, and text files written whole.
#include <gtest/gtest.h>

#include <errno.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <Errors.h>

#include "ProjectFile.h"
#include "ProjectState.h"
#include "TestFiles.h"
#include "TextFile.h"


class ProjectFileTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_FALSE(fApp.Path().empty());
		mkdir((fApp.Path() + "/projects").c_str(), 0755);
	}

	std::string _File(const char* name) const
	{
		return fApp.Path() + "/projects/" + name + ".vprj";
	}

	ScratchFolder fApp;
};


TEST_F(ProjectFileTest, CreationWritesNameFolderAuthorAndTheThreeSources)
{
	WriteResult result = WriteProjectFile(fApp.c_str(), "Demo", "Jane Doe");
	ASSERT_TRUE(result.IsOk()) << result.AlertText().String();
	EXPECT_EQ(ReadFile(_File("Demo")),
		"## VILO Project File for Demo ##\n"
		"ProjectName=Demo\n"
		"ProjectDir="
			+ fApp.Path()
			+ "/projects/Demo\n"
			  "Author=Jane Doe\n"
			  "Language=C/C++\n"
			  "### Files\n"
			  "Demo.cpp\n"
			  "DemoWindow.cpp\n"
			  "DemoView.cpp\n");
}


// Saving keeps the file list and writes the author the globals hold: empty
// before any build command, "Author=" then has nothing after it.
TEST_F(ProjectFileTest, SaveWritesTheSameLinesFromTheGlobals)
{
	struct {
		const char* author;
		const char* line;
	} cases[] = {
		{"", "\nAuthor=\n"},
		{"DeveloperName", "\nAuthor=DeveloperName\n"},
	};
	for (const auto& c : cases) {
		SetCurrentProject("Demo", fApp.c_str(), c.author);
		WriteResult result = SaveProjectFile();
		ASSERT_TRUE(result.IsOk()) << result.AlertText().String();
		std::string text = ReadFile(_File("Demo"));
		EXPECT_EQ(text, ProjectFileText(fApp.c_str(), "Demo", c.author).String());
		EXPECT_NE(text.find(c.line), std::string::npos) << text;
		EXPECT_NE(
			text.find("### Files\nDemo.cpp\nDemoWindow.cpp\nDemoView.cpp\n"), std::string::npos);
	}
}


TEST_F(ProjectFileTest, SaveWithoutAProjectWritesNothing)
{
	for (const char* name : {"", "Untitled"}) {
		SetCurrentProject(name, fApp.c_str(), "");
		WriteResult result = SaveProjectFile();
		EXPECT_EQ(result.Status(), B_NO_INIT);
		EXPECT_FALSE(FileExists(_File(name)));
	}
}


TEST_F(ProjectFileTest, AFileThatCannotBeCreatedIsReportedWithItsPathAndReason)
{
	// An application directory below a regular file: nothing can be made
	// there, even by root.
	std::string plain = fApp.Path() + "/plain";
	ASSERT_TRUE(WriteFile(plain, "x"));
	SetCurrentProject("Demo", plain.c_str(), "");
	WriteResult result = SaveProjectFile();
	EXPECT_FALSE(result.IsOk());
	EXPECT_EQ(result.Status(), B_NOT_A_DIRECTORY);
	EXPECT_EQ(std::string(result.AlertText().String()),
		"Could not write " + plain + "/projects/Demo.vprj.\n\nNot a directory");
}


TEST(TextFile, AFullDiskIsAFailureNamingTheFile)
{
	WriteResult result = WriteTextFile("/dev/full", BString("some text"));
	EXPECT_FALSE(result.IsOk());
	EXPECT_EQ(result.Status(), B_DEVICE_FULL);
	EXPECT_STREQ(
		result.AlertText().String(), "Could not write /dev/full.\n\nNo space left on device");

	// An empty text writes nothing, so even /dev/full takes it.
	EXPECT_TRUE(WriteTextFile("/dev/full", BString()).IsOk());
}


TEST(TextFile, ReplacesTheContentAndSetsAnExactModeOnAnExistingFile)
{
	ScratchFolder folder;
	std::string path = folder.Path() + "/script";
	ASSERT_TRUE(WriteFile(path, "a much longer old content\n"));
	chmod(path.c_str(), 0600);

	ASSERT_TRUE(WriteTextFile(path.c_str(), BString("new\n"), 0755).IsOk());
	EXPECT_EQ(ReadFile(path), "new\n");
	struct stat info;
	ASSERT_EQ(stat(path.c_str(), &info), 0);
	EXPECT_EQ(info.st_mode & 07777, 0755u);
}


// A new file takes the old one's place only once it is whole: the old file keeps its
// mode, a link stays a link and its target gets the text, and a write that fails at any
// step leaves the old text and nothing else in the folder.
TEST(TextFile, TheOldFileStaysUntilTheNewOneIsWhole)
{
	ScratchFolder folder;
	std::string path = folder.Path() + "/notes";
	ASSERT_TRUE(WriteFile(path, "old\n"));
	chmod(path.c_str(), 0640);
	ASSERT_TRUE(WriteTextFile(path.c_str(), BString("new\n")).IsOk());
	EXPECT_EQ(ReadFile(path), "new\n");
	struct stat info;
	ASSERT_EQ(stat(path.c_str(), &info), 0);
	EXPECT_EQ(info.st_mode & 07777, 0640u);

	std::string link = folder.Path() + "/link";
	ASSERT_EQ(symlink("notes", link.c_str()), 0);
	ASSERT_TRUE(WriteTextFile(link.c_str(), BString("through the link\n")).IsOk());
	ASSERT_EQ(lstat(link.c_str(), &info), 0);
	EXPECT_TRUE(S_ISLNK(info.st_mode));
	EXPECT_EQ(ReadFile(path), "through the link\n");

	static TextFile::Step sFailing;
	for (TextFile::Step step :
		{TextFile::kCreate, TextFile::kWrite, TextFile::kFlush, TextFile::kReplace}) {
		sFailing = step;
		TextFile::SetStepHook(
			[](const char*, TextFile::Step step) { return step == sFailing ? ENOSPC : 0; });
		WriteResult result = WriteTextFile(link.c_str(), BString("lost\n"));
		TextFile::SetStepHook(NULL);
		EXPECT_EQ(result.Status(), B_DEVICE_FULL) << step;
		EXPECT_EQ(std::string(result.Path()), link) << step;
		EXPECT_EQ(ReadFile(path), "through the link\n") << step;
		EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{"link", "notes"})) << step;
	}
}


// The kernel refuses writes past a file-size limit, as a full disk refuses them.
TEST(TextFile, AWriteTheFileSystemRefusesKeepsTheOldFile)
{
	ScratchFolder folder;
	std::string path = folder.Path() + "/makefile";
	ASSERT_TRUE(WriteFile(path, "old\n"));
	struct rlimit saved;
	ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
	void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
	struct rlimit small = {1000, saved.rlim_max};
	ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
	WriteResult result = WriteTextFile(path.c_str(), BString(std::string(5000, 'x').c_str()));
	setrlimit(RLIMIT_FSIZE, &saved);
	signal(SIGXFSZ, savedHandler);

	EXPECT_FALSE(result.IsOk());
	EXPECT_STREQ(result.Reason(), "File too large");
	EXPECT_EQ(ReadFile(path), "old\n");
	EXPECT_EQ(Listing(folder.Path()), (std::vector<std::string>{"makefile"}));
}


// A FIFO cannot be replaced, and nothing reads it: the write is refused at once.
TEST(TextFile, AFifoWithoutAReaderIsRefusedWithoutWaiting)
{
	ScratchFolder folder;
	std::string path = folder.Path() + "/fifo";
	ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
	WriteResult result = WriteTextFile(path.c_str(), BString("text\n"));
	EXPECT_FALSE(result.IsOk());
	struct stat info;
	ASSERT_EQ(lstat(path.c_str(), &info), 0);
	EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
