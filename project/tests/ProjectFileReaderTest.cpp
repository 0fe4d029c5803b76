// Reading a project file back: what the writer makes is read as it was
// written, and every other file is refused with a sentence that says why.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string.h>

#include "ProjectFile.h"
#include "TestFiles.h"

namespace {

// Refuses what the New Project dialog would: here only "..", enough to see
// that the rule is asked.
bool
RefuseDotDot(const char* name)
{
	// True lets a name through and false refuses it, which is the sense the parser expects of its
	// rule.
	return strcmp(name, "..") != 0;
}


// Folds a parse into one string, so that acceptance and each refusal are compared the same way.
// With the rule left NULL, even ".." passes as a name.
std::string
Problem(const std::string& text, ProjectNameRule rule = NULL)
{
	ProjectFileContents contents;
	BString problem;
	if (ParseProjectFile(text.data(), text.size(), &contents, &problem, rule))
		return "(accepted)";
	return problem.String();
}


const char kFirst[] = "## VILO Project File for Demo ##";
const char kName[] = "ProjectName=Demo";
const char kFolder[] = "ProjectDir=/apps/vilo/projects/Demo";

// The nine lines for Demo in /apps/vilo, with some lines replaced.
std::string
Demo(const char* first = kFirst, const char* name = kName, const char* folder = kFolder,
	const char* tail =
		"Author=Jane\nLanguage=C/C++\n### Files\nDemo.cpp\nDemoWindow.cpp\nDemoView.cpp\n")
{
	return std::string(first) + "\n" + name + "\n" + folder + "\n" + tail;
}

} // namespace


TEST(ProjectFileParseTest, ReadsBackWhatTheWriterMakes)
{
	struct Case {
		const char* appDir;
		const char* name;
		const char* author;
	};
	// Some values look like syntax: "a=b" holds the sign that ends a key, and one author reads
	// like other lines of the file. Empty values must come back empty, not be refused.
	const Case cases[] = {
		{"/apps/vilo", "Demo", "Jane Doe"},
		{"/apps/vilo", "My App", ""},
		{"/home/j/my vilo", "a=b", "Author=Jane, ### Files"},
		{"", "Demo", "DeveloperName"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		BString text = ProjectFileText(c.appDir, c.name, c.author);
		std::string nine(text.String(), text.Length());
		// Files that Save wrote before it kept the list end after "### Files".
		size_t end = 0;
		// Each pass steps past one more line feed, so after six passes end is the length of the
		// first six lines, heading included.
		for (int line = 0; line < 6; line++)
			end = nine.find('\n', end) + 1;
		std::string six = nine.substr(0, end);
		// A file edited by hand may lose its last line feed.
		std::string unterminated = nine.substr(0, nine.size() - 1);
		for (const std::string& form : {nine, six, unterminated}) {
			ProjectFileContents contents;
			BString problem;
			ASSERT_TRUE(ParseProjectFile(form.data(), form.size(), &contents, &problem))
				<< problem.String() << "\n"
				<< form;
			EXPECT_EQ(contents.name, c.name);
			EXPECT_EQ(contents.appDir, c.appDir);
			EXPECT_EQ(contents.author, c.author);
			// Losing the last line feed loses no line, so of the three forms the six-line one
			// alone lists no sources.
			EXPECT_EQ(contents.listsSources, form != six);
		}
	}
}


TEST(ProjectFileParseTest, RefusesEveryOtherTextWithWhatIsWrong)
{
	const char* list = "Author=Jane\nLanguage=C/C++\n### Files\nDemo.cpp\nDemoWindow.cpp\n";
	struct Case {
		const char* what;
		std::string text;
		std::string problem;
	};
	const Case cases[] = {
		{"empty", "", "The file is empty."},
		{"binary", std::string("## VILO Project File for Demo ##\n\0\x01\x02", 36),
			"It is not a text file."},
		{"another text", "Dear diary,\n",
			"It does not begin as a project file does, with "
			"\"## VILO Project File for\"."},
		{"line 1 alone", "## VILO Project File for Demo ##\n", "Line 2 is missing."},
		{"no name line", Demo(kFirst, "Name=Demo"),
			"Line 2 should name the project, as \"ProjectName=...\"."},
		{"an empty name", Demo("## VILO Project File for  ##", "ProjectName="),
			"Line 2 names no project."},
		{"line 1 names another project", Demo("## VILO Project File for Other ##"),
			"Line 1 should read \"## VILO Project File for Demo ##\"."},
		{"the folder of another project",
			Demo(kFirst, kName, "ProjectDir=/apps/vilo/projects/Other"),
			"Line 3 should name the project's folder, as \"ProjectDir=.../projects/Demo\"."},
		{"lines out of order",
			Demo(kFirst, kName, "Author=Jane",
				"ProjectDir=/apps/vilo/projects/Demo\nLanguage=C/C++\n### Files\n"),
			"Line 3 should name the project's folder, as \"ProjectDir=.../projects/Demo\"."},
		{"another language",
			Demo(kFirst, kName, "ProjectDir=/a/projects/Demo",
				"Author=Jane\nLanguage=Pascal\n### Files\n"),
			"Line 5 should read \"Language=C/C++\"."},
		{"ends before the list's heading",
			Demo(kFirst, kName, "ProjectDir=/a/projects/Demo", "Author=Jane\nLanguage=C/C++\n"),
			"Line 6 is missing."},
		{"half a list", Demo(kFirst, kName, "ProjectDir=/a/projects/Demo", list),
			"Line 9 is missing."},
		{"sources out of order",
			Demo(kFirst, kName, "ProjectDir=/a/projects/Demo",
				"Author=Jane\nLanguage=C/C++\n### Files\nDemoView.cpp\nDemo.cpp\n"
				"DemoWindow.cpp\n"),
			"Line 7 should read \"Demo.cpp\"."},
		{"a line more", Demo() + "Test.cpp\n", "The file goes on after line 9."},
		{"lines ended for another system",
			"## VILO Project File for Demo ##\r\nProjectName=Demo\r\n",
			"Its lines end in a carriage return and a line feed; a project file's lines end "
			"in a line feed alone."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(Problem(c.text), c.problem);
	}

	// A name that the dialog refuses is refused here too, by the caller's rule.
	std::string dots = Demo("## VILO Project File for .. ##", "ProjectName=..",
		"ProjectDir=/a/projects/..", "Author=\nLanguage=C/C++\n### Files\n");
	EXPECT_EQ(Problem(dots), "(accepted)");
	EXPECT_EQ(
		Problem(dots, RefuseDotDot), "The project name \"..\" is one that New Project refuses.");
}


// Sets up an application directory holding one complete project: the projects folder, the
// project's own folder and its file. gtest builds a new fixture for each test, so a test may
// rewrite or lock Demo.vprj without affecting the next.
class ProjectFileReadTest : public testing::Test {
protected:
	void SetUp() override
	{
		// The path is empty when the scratch folder could not be made, and Projects() would then
		// be /projects in the root folder. A failed assertion here also keeps the test body from
		// running.
		ASSERT_FALSE(fApp.Path().empty());
		ASSERT_EQ(mkdir(Projects().c_str(), 0755), 0);
		ASSERT_EQ(mkdir((Projects() + "/Demo").c_str(), 0755), 0);
		ASSERT_TRUE(WriteProjectFile(fApp.c_str(), "Demo", "Jane").IsOk());
	}

	std::string Projects() const { return fApp.Path() + "/projects"; }
	std::string DemoFile() const { return Projects() + "/Demo.vprj"; }

	// Hides the free function of the same name inside the fixture's tests: this one takes a path
	// and goes through ReadProjectFile.
	std::string Problem(const std::string& path)
	{
		ProjectFileContents contents;
		BString problem;
		if (ReadProjectFile(path.c_str(), &contents, &problem))
			return "(accepted)";
		return problem.String();
	}

	ScratchFolder fApp;
};


TEST_F(ProjectFileReadTest, ReadsAProjectWhereItStands)
{
	// The link stands outside the projects folder, where a regular file would be refused. It is
	// accepted because the place it leads to is what counts, and contents.path holds that place.
	std::string link = fApp.Path() + "/link.vprj";
	ASSERT_EQ(symlink(DemoFile().c_str(), link.c_str()), 0);
	for (const std::string& path : {DemoFile(), link}) {
		SCOPED_TRACE(path);
		ProjectFileContents contents;
		BString problem;
		ASSERT_TRUE(ReadProjectFile(path.c_str(), &contents, &problem)) << problem.String();
		EXPECT_EQ(contents.name, "Demo");
		EXPECT_EQ(contents.author, "Jane");
		EXPECT_EQ(contents.appDir, fApp.c_str());
		EXPECT_EQ(contents.path, DemoFile().c_str());
		EXPECT_TRUE(contents.listsSources);
	}
}


// The folder the file stands in is the application directory, whatever line
// 3 says; line 3's spelling is kept only when it names that same folder.
TEST_F(ProjectFileReadTest, TheApplicationDirectoryIsWhereTheFileStands)
{
	std::string spelled = fApp.Path() + "/spelled";
	ASSERT_EQ(symlink(fApp.c_str(), spelled.c_str()), 0);
	struct Case {
		std::string lineDir;
		std::string appDir;
	};
	const Case cases[] = {
		{spelled, spelled},
		{"/where/it/was/before", fApp.Path()},
		{"", fApp.Path()},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.lineDir);
		BString text = ProjectFileText(c.lineDir.c_str(), "Demo", "Jane");
		ASSERT_TRUE(WriteFile(DemoFile(), text.String()));
		ProjectFileContents contents;
		BString problem;
		ASSERT_TRUE(ReadProjectFile(DemoFile().c_str(), &contents, &problem)) << problem.String();
		EXPECT_EQ(contents.appDir, c.appDir.c_str());
	}
}


TEST_F(ProjectFileReadTest, RefusesFilesThatCannotBeAProject)
{
	// Opening a FIFO for reading normally waits for a writer, and none comes here, so a reader
	// that did so would hang the test.
	std::string pipe = Projects() + "/Pipe.vprj";
	ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
	// A gigabyte that takes no room: refused by its size, never read.
	std::string huge = Projects() + "/Huge.vprj";
	int fd = open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
	ASSERT_GE(fd, 0);
	ASSERT_EQ(ftruncate(fd, 1024LL * 1024 * 1024), 0);
	close(fd);
	// The next four texts are well formed; what is wrong lies around them: the place, the file
	// name, a project folder never made, and one that is a regular file.
	std::string outside = fApp.Path() + "/Demo.vprj";
	ASSERT_TRUE(WriteFile(outside, ReadFile(DemoFile())));
	std::string renamed = Projects() + "/Other.vprj";
	ASSERT_TRUE(WriteFile(renamed, ReadFile(DemoFile())));
	std::string moved = Projects() + "/Gone.vprj";
	ASSERT_TRUE(WriteFile(moved, ProjectFileText(fApp.c_str(), "Gone", "").String()));
	std::string plain = Projects() + "/Plain.vprj";
	ASSERT_TRUE(WriteFile(plain, ProjectFileText(fApp.c_str(), "Plain", "").String()));
	ASSERT_TRUE(WriteFile(Projects() + "/Plain", "not a folder"));

	struct Case {
		const char* what;
		std::string path;
		std::string problem;
	};
	const Case cases[] = {
		{"missing", Projects() + "/Missing.vprj", "The file does not exist."},
		{"a folder", Projects() + "/Demo", "It is a folder, not a project file."},
		{"a pipe", pipe, "It is not a regular file."},
		{"huge", huge, "It is 1073741824 bytes long; a project file is at most 1048576 bytes."},
		{"not in projects/", outside,
			"It does not stand in a projects folder, beside the project's own folder."},
		{"named after another project", renamed,
			"It holds the project \"Demo\", so it should be named \"Demo.vprj\"."},
		{"its folder gone", moved, "The project's folder " + Projects() + "/Gone does not exist."},
		{"its folder a file", plain,
			"The project's folder " + Projects() + "/Plain is not a folder."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		EXPECT_EQ(Problem(c.path), c.problem);
	}
	// A lighter question than reading: the renamed copy passes although ReadProjectFile refuses
	// it, so true does not promise that the project opens.
	EXPECT_FALSE(LooksLikeProjectFile(pipe.c_str()));
	EXPECT_FALSE(LooksLikeProjectFile((Projects() + "/Demo").c_str()));
	EXPECT_TRUE(LooksLikeProjectFile(renamed.c_str()));

	// Root may open a file whatever its mode, so the case holds for other users alone. Mode 0 does
	// not hinder the cleanup, since removing a file needs rights on its folder.
	if (geteuid() != 0) {
		ASSERT_EQ(chmod(DemoFile().c_str(), 0), 0);
		EXPECT_EQ(Problem(DemoFile()), "The file cannot be opened: Permission denied.");
	}
}
