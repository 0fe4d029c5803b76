// Opening an existing project: a project file named on the command line, handed over by
// another program, dropped on the main window or chosen from File > Open Recent shows the
// project in every window, as New Project left it; any other file named so leaves everything
// as it was, and says why.
#include "CompileLogWindow.h"
#include "HelpTipWindow.h"
#include "ProjectFile.h"
#include "ProjectGenerator.h"
#include "PropertiesWindow.h"
#include "RecentProjects.h"
#include "TextFile.h"
#include "Workbench.h"

#include <Entry.h>
#include <vkit/AppFile.h>
#include <vkit/Launcher.h>

#include "driver/Child.h"

#include <fcntl.h>
#include <unistd.h>

using workbench::Exists;
using workbench::ReadFile;

namespace {

const char kClosing[] = "Would you like to Save your Project before Closing?"
						"|   Yes   |   No   |   Cancel   ";

// What a user sees of the current project, and what the globals hold.
struct Seen {
	std::string title;
	std::string label;
	std::vector<std::string> files;
	std::vector<std::string> properties;
	std::string name;
	std::string path;
	std::string author;

	bool operator==(const Seen& other) const
	{
		return title == other.title && label == other.label && files == other.files
			&& properties == other.properties && name == other.name && path == other.path
			&& author == other.author;
	}
};

// A file as it stands: its size and time of change, and its content when it is small.
std::string
Fingerprint(const std::string& path)
{
	struct stat info;
	if (stat(path.c_str(), &info) != 0)
		return "(missing)";
	std::string print = std::to_string(info.st_size) + " " + std::to_string(info.st_mtim.tv_sec)
		+ "." + std::to_string(info.st_mtim.tv_nsec);
	if (S_ISREG(info.st_mode) && info.st_size < 65536)
		print += " " + ReadFile(path);
	return print;
}


std::ostream&
operator<<(std::ostream& out, const Seen& seen)
{
	out << "title \"" << seen.title << "\", label \"" << seen.label << "\", files";
	for (const std::string& file : seen.files)
		out << " \"" << file << "\"";
	out << ", properties";
	for (const std::string& row : seen.properties)
		out << " \"" << row << "\"";
	return out << ", globals \"" << seen.name << "\" \"" << seen.path << "\" \"" << seen.author
			   << "\"";
}


class OpenProjectTest : public WorkbenchTest {
protected:
	std::string ProjectFile(const char* name) const
	{
		return fDirectory + "/projects/" + name + ".vprj";
	}

	// A project's files as New Project writes them.
	void Generate(const char* name, const char* author = "Ann Author")
	{
		WriteResult result = GenerateProject(fDirectory.c_str(), name, author, TemplateOptions());
		ASSERT_TRUE(result.IsOk()) << result.AlertText().String();
	}

	Seen Look()
	{
		EXPECT_EQ(drv::WaitForIdle(), B_OK);
		Seen seen;
		for (const vkit::WindowInfo& info : drv::Windows()) {
			if (info.messenger == fWindow)
				seen.title = info.title.String();
		}
		BMessenger projectWindow = drv::FindWindow("Project Window");
		vkit::ViewState label, files, properties;
		EXPECT_TRUE(drv::GetViewState(projectWindow, "Project Name", &label));
		seen.label = label.text;
		EXPECT_TRUE(drv::GetViewState(projectWindow, "ltvProjectFiles", &files));
		seen.files = files.items;
		EXPECT_TRUE(drv::GetViewState(
			BMessenger(ptrPropertiesWindow.Get()), "lsvProperties", &properties));
		seen.properties = properties.items;
		CurrentProjectInfo project = CurrentProject();
		seen.name = project.name.String();
		seen.path = project.path.String();
		seen.author = project.author.String();
		return seen;
	}

	// The project as every window shows it after New Project.
	Seen Shown(const std::string& name, const std::string& author) const
	{
		Seen seen;
		seen.title = ProjectTitle(name.c_str()).String();
		seen.label = name;
		seen.files = {" " + name + ".cpp", " " + name + "Window.cpp", " " + name + "View.cpp"};
		seen.properties = {"Object Name: " + name, "Left: 0", "Top: 0", "Right: 0", "Bottom: 0",
			"Title: " + name};
		seen.name = name;
		seen.path = fDirectory;
		seen.author = author;
		return seen;
	}

	void HandOver(const std::vector<std::string>& paths)
	{
		BMessage refs(B_REFS_RECEIVED);
		for (const std::string& path : paths) {
			entry_ref ref;
			ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
			refs.AddRef("refs", &ref);
		}
		ASSERT_EQ(be_app_messenger.SendMessage(&refs), B_OK);
		Settle();
	}

	// Closing the open project clears the Project window, which says so in its own alert.
	void AnswerClosing(int32 answer)
	{
		ASSERT_EQ(OpenAlert(), kClosing);
		Answer(answer);
		if (answer != 2) {
			ASSERT_EQ(OpenAlert(), "Clearing Project List\n|Debug");
			Answer(0);
		}
	}

	std::vector<std::string> RecentItems()
	{
		// The menu is brought up to date when the menus open.
		EXPECT_FALSE(drv::ChooseMenuItem(fWindow, {"File", "(nothing)"}));
		Settle();
		return drv::MenuItems(fWindow, {"File", "Open Recent"});
	}
};


// The road back: a first run creates the project and ends; the next run is given the project
// file on its command line, shows the project everywhere, compiles it and saves it unchanged.
class ReopenTest : public OpenProjectTest {
protected:
	void PrepareEnvironment() override
	{
		vkit::SetToolDirectory(VILO_DEVKIT_BIN_DIR);
		unsetenv("DISPLAY");
		unsetenv("WAYLAND_DISPLAY");
		drv::ChildEnd first = drv::RunChild(VILO_CREATE_CHILD, {"Demo", "Ann Author"}, fDirectory,
			{"VILO_APP_FILE=" + fDirectory + "/vilo-ide"});
		ASSERT_EQ(first.status, 0) << first.errors;
		fWritten = ReadFile(ProjectFile("Demo"));
		ASSERT_FALSE(fWritten.empty());
		std::string file = ProjectFile("Demo");
		const char* argv[] = {"vilo-ide", file.c_str()};
		vkit::SetArguments(2, argv);
	}

	std::string fWritten;
};

} // namespace


TEST_F(ReopenTest, TheProjectFileOnTheCommandLineOpensTheProjectEverywhere)
{
	EXPECT_EQ(Look(), Shown("Demo", "Ann Author"));
	EXPECT_TRUE(OpenAlerts().empty());
	EXPECT_NE(Printed().find("newtitle - " + Shown("Demo", "").title + "\n"), std::string::npos);
	// The first run put it on the list, where this one finds it.
	EXPECT_EQ(RecentItems(), std::vector<std::string>{ProjectFile("Demo")});

	ASSERT_TRUE(drv::ClickView(fWindow, "Save Project"));
	Settle();
	EXPECT_TRUE(OpenAlerts().empty());
	EXPECT_EQ(ReadFile(ProjectFile("Demo")), fWritten);

	// The built program, which the script runs, ends once it has shown its window. Set while
	// every thread of the workbench is idle, so that nothing reads the environment meanwhile.
	setenv("VILO_QUIT_WHEN_IDLE", "1", 1);
	ASSERT_TRUE(drv::ClickView(fWindow, "Compile"));
	ASSERT_TRUE(WaitForPrintedAll({"B_OK\n"}));
	EXPECT_TRUE(OpenAlerts().empty());
	EXPECT_TRUE(Exists(ProjectFolder("Demo") + "/obj.x86/Demo"));
	Dismiss<CompileLogWindow>();
	EXPECT_EQ(ReadFile(ProjectFile("Demo")), fWritten);
}


// Another program hands files over: the first project file among them is opened, with the
// closing question first when a project is open.
TEST_F(OpenProjectTest, AProjectFileHandedOverOpensAfterTheClosingQuestion)
{
	Generate("Demo");
	Generate("Other", "");
	// Written before Save kept the list: it ends after "### Files".
	BString old = ProjectFileText(fDirectory.c_str(), "Other", "");
	old.Truncate(old.FindFirst("### Files\n") + 10);
	ASSERT_TRUE(WriteTextFile(ProjectFile("Other").c_str(), old).IsOk());
	std::string notes = fDirectory + "/notes.txt";
	ASSERT_TRUE(WriteTextFile(notes.c_str(), "notes\n").IsOk());

	HandOver({notes, ProjectFile("Demo")});
	EXPECT_EQ(Look(), Shown("Demo", "Ann Author"));
	EXPECT_TRUE(OpenAlerts().empty());

	// The same project again: it stays open, nothing asked.
	HandOver({ProjectFile("Demo")});
	EXPECT_TRUE(OpenAlerts().empty());
	EXPECT_EQ(Look(), Shown("Demo", "Ann Author"));

	HandOver({ProjectFile("Other")});
	AnswerClosing(2);
	EXPECT_EQ(Look(), Shown("Demo", "Ann Author"));
	HandOver({ProjectFile("Other")});
	AnswerClosing(1);
	EXPECT_EQ(Look(), Shown("Other", ""));

	// Saving gives the old file its list back; everything else stays as it was.
	ASSERT_TRUE(drv::ClickView(fWindow, "Save Project"));
	Settle();
	EXPECT_EQ(
		ReadFile(ProjectFile("Other")), ProjectFileText(fDirectory.c_str(), "Other", "").String());
	EXPECT_EQ(
		RecentItems(), (std::vector<std::string>{ProjectFile("Other"), ProjectFile("Demo")}));
}


// Dropped from a file manager on the main window: a project file opens; any other file only
// names the project, as files handed to the program always did.
TEST_F(OpenProjectTest, FilesDroppedOnTheMainWindow)
{
	Generate("Demo");
	std::string notes = fDirectory + "/notes.txt";
	ASSERT_TRUE(WriteTextFile(notes.c_str(), "notes\n").IsOk());
	BPoint middle;
	ASSERT_TRUE(drv::ViewCenter(fWindow, "FileWindowView", &middle));

	drv::DropFiles(middle, {notes});
	Settle();
	EXPECT_EQ(Look().label, notes);
	EXPECT_EQ(Look().name, notes);

	// That path now counts as the open project, so the question comes first.
	drv::DropFiles(middle, {ProjectFile("Demo")});
	Settle();
	AnswerClosing(1);
	EXPECT_EQ(Look(), Shown("Demo", "Ann Author"));
}


// Every file that is not a project where it should be: an alert naming it and saying what
// is wrong, and the open project, every window and every file as they were.
TEST_F(OpenProjectTest, AnyOtherFileChangesNothingAndSaysWhy)
{
	Generate("Demo");
	HandOver({ProjectFile("Demo")});
	const Seen before = Look();
	ASSERT_EQ(before, Shown("Demo", "Ann Author"));
	const std::string demoFile = ReadFile(ProjectFile("Demo"));
	Printed();

	std::string projects = fDirectory + "/projects/";
	auto write = [](const std::string& path, const std::string& text) {
		ASSERT_TRUE(WriteTextFile(path.c_str(), text.c_str()).IsOk()) << path;
	};
	write(projects + "Binary.vprj",
		std::string("\x7f"
					"ELF\x02\x01\x01",
			7));
	write(projects + "Empty.vprj", "");
	ASSERT_EQ(mkdir((projects + "Folder.vprj").c_str(), 0755), 0);
	int fd = open((projects + "Huge.vprj").c_str(), O_WRONLY | O_CREAT, 0644);
	ASSERT_GE(fd, 0);
	ASSERT_EQ(ftruncate(fd, 1024LL * 1024 * 1024), 0);
	close(fd);
	BString text = ProjectFileText(fDirectory.c_str(), "Short", "");
	write(projects + "Short.vprj", std::string(text.String(), text.FindFirst("Author=")));
	write(projects + "Swapped.vprj",
		"## VILO Project File for Swapped ##\nProjectDir=" + projects
			+ "Swapped\nProjectName=Swapped\n");
	ASSERT_EQ(mkdir((projects + "Untitled").c_str(), 0755), 0);
	write(
		projects + "Untitled.vprj", ProjectFileText(fDirectory.c_str(), "Untitled", "").String());
	write(projects + "Gone.vprj", ProjectFileText(fDirectory.c_str(), "Gone", "").String());
	write(fDirectory + "/Demo.vprj", demoFile);
	// Named otherwise, found by how it begins.
	write(fDirectory + "/project.txt", "## VILO Project File for Demo ##\nGarbage\n");

	struct Case {
		std::string path;
		std::string problem;
	};
	const Case cases[] = {
		{projects + "Binary.vprj", "It is not a text file."},
		{projects + "Empty.vprj", "The file is empty."},
		{projects + "Folder.vprj", "It is a folder, not a project file."},
		{projects + "Huge.vprj",
			"It is 1073741824 bytes long; a project file is at most 1048576 bytes."},
		{projects + "Short.vprj", "Line 4 is missing."},
		{projects + "Swapped.vprj", "Line 2 should name the project, as \"ProjectName=...\"."},
		{projects + "Untitled.vprj",
			"The project name \"Untitled\" is one that New Project refuses."},
		{projects + "Gone.vprj", "The project's folder " + projects + "Gone does not exist."},
		{fDirectory + "/Demo.vprj",
			"It does not stand in a projects folder, beside the project's own folder."},
		{fDirectory + "/project.txt", "Line 2 should name the project, as \"ProjectName=...\"."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.path);
		std::string content = Fingerprint(c.path);
		HandOver({c.path});
		EXPECT_EQ(OpenAlert(), "Could not open " + c.path + ".\n\n" + c.problem + "|Okay");
		Answer(0);
		EXPECT_EQ(Look(), before);
		EXPECT_EQ(Fingerprint(c.path), content);
	}
	EXPECT_EQ(ReadFile(ProjectFile("Demo")), demoFile);
	EXPECT_EQ(RecentItems(), std::vector<std::string>{ProjectFile("Demo")});
	// Nothing was said on standard output either: no window was retitled or refilled.
	EXPECT_EQ(Printed().find("newtitle"), std::string::npos);
}


TEST_F(OpenProjectTest, OpenRecentOpensAProjectAndForgetsOneThatIsGone)
{
	Generate("Demo");
	std::string gone = ProjectFile("Gone");
	ASSERT_TRUE(AddRecentProject(gone.c_str()).IsOk());
	ASSERT_TRUE(AddRecentProject(ProjectFile("Demo").c_str()).IsOk());
	EXPECT_EQ(RecentItems(), (std::vector<std::string>{ProjectFile("Demo"), gone}));

	ASSERT_TRUE(drv::ChooseMenuItem(fWindow, {"File", "Open Recent", ProjectFile("Demo")}));
	Settle();
	EXPECT_EQ(Look(), Shown("Demo", "Ann Author"));

	ASSERT_TRUE(drv::ChooseMenuItem(fWindow, {"File", "Open Recent", gone}));
	EXPECT_EQ(OpenAlert(),
		"The project file " + gone
			+ " is no longer there.\n\nIt is taken off the list of recent projects.|Okay");
	Answer(0);
	EXPECT_EQ(Look(), Shown("Demo", "Ann Author"));
	EXPECT_EQ(RecentItems(), std::vector<std::string>{ProjectFile("Demo")});
}


// Load Project as a user meets it: the tip first, then the kit's file panel in the projects
// folder, showing folders and project files; the file chosen opens as any project file does,
// and cancelling leaves no project open.
TEST_F(OpenProjectTest, LoadProjectOpensTheProjectChosenInTheFilePanel)
{
	Generate("Demo");
	Generate("Other", "");
	std::string notes = fDirectory + "/projects/notes.txt";
	ASSERT_TRUE(WriteTextFile(notes.c_str(), "notes\n").IsOk());
	auto panel = [&]() {
		for (const vkit::WindowInfo& info : drv::Windows()) {
			std::string title = info.title.String();
			if (!info.hidden && title.size() > 6
				&& title.compare(title.size() - 6, 6, ": Open") == 0) {
				return info.messenger;
			}
		}
		return BMessenger();
	};

	ASSERT_TRUE(drv::ClickView(fWindow, "Load Project"));
	Settle();
	// The tip comes first; the panel only once it is read.
	EXPECT_EQ(CountOf<HelpTipWindow>(1), 1u);
	EXPECT_FALSE(panel().IsValid());
	ASSERT_TRUE(drv::ClickView(WindowsOf<HelpTipWindow>()[0].messenger, "Okay"));
	Settle();
	ASSERT_TRUE(panel().IsValid());
	vkit::ViewState list, location;
	ASSERT_TRUE(drv::GetViewState(panel(), "PoseView", &list));
	EXPECT_EQ(list.items, std::vector<std::string>({"Demo", "Other", "Demo.vprj", "Other.vprj"}));
	ASSERT_TRUE(drv::GetViewState(panel(), "location", &location));
	EXPECT_EQ(location.text, fDirectory + "/projects");

	// Typed as a user picks it out, and Enter.
	drv::TypeText("Demo.");
	drv::PressKey(B_ENTER);
	Settle();
	EXPECT_FALSE(panel().IsValid());
	EXPECT_EQ(Look(), Shown("Demo", "Ann Author"));
	EXPECT_TRUE(OpenAlerts().empty());

	// Again with the project open: the closing question, the tip, the panel; cancelled, no
	// project is left open, as the closing left it.
	ASSERT_TRUE(drv::ClickView(fWindow, "Load Project"));
	ASSERT_EQ(OpenAlert(), kClosing);
	Answer(1);
	// The tip and the Project window's own alert come at once, either above the other: the
	// tip goes first, then the alert is answered.
	ASSERT_EQ(CountOf<HelpTipWindow>(1), 1u);
	Dismiss<HelpTipWindow>();
	ASSERT_EQ(OpenAlert(), "Clearing Project List\n|Debug");
	Answer(0);
	Settle();
	ASSERT_TRUE(panel().IsValid());
	drv::PressKey(B_ESCAPE);
	Settle();
	EXPECT_FALSE(panel().IsValid());
	EXPECT_STREQ(ProjectName.Get().String(), "Untitled");
	EXPECT_TRUE(OpenAlerts().empty());
}
