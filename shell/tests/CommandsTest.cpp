// The main window's commands, chosen as a user does: toolbar buttons, menu
// items and their answers.
#include "AboutWindow.h"
#include "CompileLogWindow.h"
#include "FileWindow.h"
#include "HelpTipWindow.h"
#include "MessageCodes.h"
#include "NewProjectWindow.h"
#include "ProjectWindow.h"
#include "PropertiesWindow.h"
#include "ToolboxWindow.h"

#include <Entry.h>
#include <Message.h>
#include <vkit/Launcher.h>

#include "Workbench.h"

#include <fcntl.h>
#include <unistd.h>

using workbench::Exists;
using workbench::ReadFile;

namespace {

const char kUntitledTitle[] = "VILO Application Workbench v0.41 - [ Untitled ]";
const char kClosing[] = "Would you like to Save your Project before Closing?"
						"|   Yes   |   No   |   Cancel   ";

std::string
SavedProjectFile(const std::string& directory, const char* name, const char* author)
{
	return std::string("## VILO Project File for ") + name
		+ " ##\n"
		  "ProjectName="
		+ name
		+ "\n"
		  "ProjectDir="
		+ directory + "/projects/" + name
		+ "\n"
		  "Author="
		+ author
		+ "\n"
		  "Language=C/C++\n"
		  "### Files\n"
		+ name + ".cpp\n" + name + "Window.cpp\n" + name + "View.cpp\n";
}

std::string
PropertiesPrinted(const char* name)
{
	std::string text;
	for (std::string row :
		{std::string("Object Name: ") + name, std::string("Left: 0"), std::string("Top: 0"),
			std::string("Right: 0"), std::string("Bottom: 0"), std::string("Title: ") + name})
		text += "AddPropertyItem - " + row + "\n\n";
	return text;
}

} // namespace


class CommandsTest : public WorkbenchTest {
protected:
	void SetUp() override
	{
		WorkbenchTest::SetUp();
		Printed();
	}

	void Click(const char* button) { ASSERT_TRUE(drv::ClickView(fWindow, button)) << button; }

	void Choose(const char* menu, const char* item)
	{
		ASSERT_TRUE(drv::ChooseMenuItem(fWindow, {menu, item})) << item;
	}

	// Gives a command as a user does: its toolbar button or its menu item. The codes of
	// disabled items (Compile with GCC, Show/Hide Project, Create Doxygen Files) reach the
	// window only as messages, and are sent.
	void Command(uint32 code)
	{
		struct Way {
			uint32 code;
			const char* button;
			const char* menu;
			const char* item;
		};
		static const Way kWays[] = {
			{'Tbnp', "New Project", NULL, NULL},
			{'Tblp', "Load Project", NULL, NULL},
			{'Tbsp', "Save Project", NULL, NULL},
			{'Tbsa', "Save As Project", NULL, NULL},
			{'Tbpt', "Print Project", NULL, NULL},
			{'Tbcm', "Create Make", NULL, NULL},
			{'Tbcj', "Create Jam", NULL, NULL},
			{'Tbcp', "Compile", NULL, NULL},
			{'Tbop', "Options", NULL, NULL},
			{'Tbhp', "Help", NULL, NULL},
			{'Mfne', NULL, "File", "New Project"},
			{'Mflo', NULL, "File", "Load Project..."},
			{'Mfpr', NULL, "File", "Print"},
			{'Mfex', NULL, "File", "Quit"},
			{'Mtop', NULL, "Tools", "Options"},
		};
		for (const Way& way : kWays) {
			if (way.code != code)
				continue;
			if (way.button != NULL)
				Click(way.button);
			else
				Choose(way.menu, way.item);
			return;
		}
		ASSERT_EQ(fWindow.SendMessage(code), B_OK);
	}

	// The Project window's clearing notice waits for its own alert.
	void AnswerClearing()
	{
		EXPECT_EQ(OpenAlert(), "Clearing Project List\n|Debug");
		Answer(0);
	}

	vkit::ViewState ProjectFiles()
	{
		vkit::ViewState state;
		EXPECT_TRUE(
			drv::GetViewState(drv::FindWindow("Project Window"), "ltvProjectFiles", &state));
		return state;
	}
};


TEST_F(CommandsTest, NewProjectWithNoProjectOpensTheDialogAtOnce)
{
	for (const char* name : {"", "Untitled"}) {
		ProjectName = name;
		Click("New Project");
		Settle();
		EXPECT_TRUE(OpenAlerts().empty());
		EXPECT_EQ(CountOf<NewProjectWindow>(1), 1u);
		Dismiss<NewProjectWindow>();
	}
	Choose("File", "New Project");
	Settle();
	EXPECT_EQ(CountOf<NewProjectWindow>(1), 1u);
	EXPECT_EQ(Printed(), "");
}


// Yes and Escape save before closing, No closes without saving, Cancel
// leaves everything as it was and opens no dialog.
TEST_F(CommandsTest, NewProjectWithAProjectAsksToCloseIt)
{
	struct Case {
		const char* project;
		int32 button; // -1: the Escape key
		bool saved;
		bool closed;
	} cases[] = {
		{"Yes", 0, true, true},
		{"No", 1, false, true},
		{"Cancel", 2, false, false},
		{"Escape", -1, true, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.project);
		OpenProject(c.project, "Ann");
		BMessage retitle(kMsgSetProject);
		retitle.AddString(kProjectName, c.project);
		fWindow.SendMessage(&retitle);
		ProjectWindow* projectWindow = ptrProjectWindow;
		projectWindow->AddProjectFile(BString(c.project) << ".cpp");
		Settle();
		Printed();

		Command(c.button == 1 ? 'Mfne' : 'Tbnp');
		EXPECT_EQ(OpenAlert(), kClosing);
		// The dialog waits for the answer.
		EXPECT_EQ(CountOf<NewProjectWindow>(0), 0u);
		if (c.button < 0)
			AnswerWithKey(B_ESCAPE);
		else
			Answer(c.button);
		std::string file = fDirectory + "/projects/" + c.project + ".vprj";
		EXPECT_EQ(Exists(file), c.saved);
		if (c.saved) {
			EXPECT_EQ(ReadFile(file), SavedProjectFile(fDirectory, c.project, "Ann"));
		}
		if (!c.closed) {
			EXPECT_TRUE(OpenAlerts().empty());
			EXPECT_STREQ(ProjectName.Get().String(), c.project);
			EXPECT_EQ(CountOf<NewProjectWindow>(0), 0u);
			EXPECT_EQ(ProjectFiles().items.size(), 1u);
			EXPECT_EQ(Printed(), "");
			continue;
		}
		Settle();
		EXPECT_STREQ(ProjectName.Get().String(), "Untitled");
		EXPECT_TRUE(drv::FindWindow(kUntitledTitle).IsValid());
		EXPECT_EQ(CountOf<NewProjectWindow>(1), 1u);
		// The dialog is modal: it goes first, then the Project window's own alert is answered.
		Dismiss<NewProjectWindow>();
		AnswerClearing();
		EXPECT_TRUE(ProjectFiles().items.empty());
		// The path and the author stay.
		EXPECT_EQ(ProjectPath.Get().String(), fDirectory);
		EXPECT_STREQ(ProjectAuthor.Get().String(), "Ann");
		std::string printed = Printed();
		EXPECT_NE(
			printed.find(std::string("newtitle - ") + kUntitledTitle + "\n"), std::string::npos)
			<< printed;
		EXPECT_NE(printed.find(PropertiesPrinted("Untitled")), std::string::npos) << printed;
	}
}


TEST_F(CommandsTest, SaveAndSaveAsNeedAProject)
{
	// The menu items are disabled: the buttons are the way.
	for (uint32 code : {'Tbsp', 'Tbsa'}) {
		Command(code);
		EXPECT_EQ(OpenAlert(), "You have to create a Project first before you can Save.|Okay");
		Answer(0);
		EXPECT_TRUE(OpenAlerts().empty());
	}
	EXPECT_FALSE(Exists(fDirectory + "/projects/Untitled.vprj"));
	// Save As fills the path and sets the dialog's mode even so; Save does not fill it.
	EXPECT_EQ(PanelType.Get(), 1);
	EXPECT_EQ(ProjectPath.Get().String(), fDirectory);
	EXPECT_EQ(Printed(), "");
}


TEST_F(CommandsTest, SaveAndSaveAsWriteTheSameFile)
{
	OpenProject("Demo");
	std::string file = fDirectory + "/projects/Demo.vprj";
	for (const char* button : {"Save Project", "Save As Project"}) {
		SCOPED_TRACE(button);
		ASSERT_EQ(unlink(file.c_str()) == 0, std::string(button) != "Save Project");
		Click(button);
		Settle();
		EXPECT_TRUE(OpenAlerts().empty());
		EXPECT_EQ(ReadFile(file), SavedProjectFile(fDirectory, "Demo", ""));
	}
	EXPECT_EQ(PanelType.Get(), 1);
	EXPECT_EQ(Printed(), "");
}


TEST_F(CommandsTest, OptionsEmptiesTheProjectWindowAndPrintsTheSend)
{
	ptrProjectWindow->AddProjectFile("Demo.cpp");
	Settle();
	Choose("Tools", "Options");
	AnswerClearing();
	Click("Options");
	AnswerClearing();
	EXPECT_TRUE(ProjectFiles().items.empty());
	EXPECT_EQ(Printed(), "B_OK\nSendResult is 0\n\nB_OK\nSendResult is 0\n\n");
}


TEST_F(CommandsTest, PrintOnlyShowsItsAlert)
{
	Command('Mfpr');
	EXPECT_EQ(OpenAlert(),
		"Printing is a low priority feature.\n\n"
		"Coming Soon to a Printer near you ...| Soonish ");
	Answer(0);
	Command('Tbpt');
	EXPECT_EQ(OpenAlert(),
		"Printing is a low priority feature.\n\n"
		"Coming Soon to a Printer near you ...| Soonish ");
	Answer(0);
	EXPECT_EQ(drv::Windows().size(), 4u);
	EXPECT_EQ(Printed(), "");
}


TEST_F(CommandsTest, BuildFilesNeedAProject)
{
	struct {
		uint32 code;
		const char* alert;
	} cases[] = {
		{'Tbcm', "You have to create a Project first before you can create a Makefile."},
		{'Tbcj', "You have to create a Project first before you can create a Jamfile."},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.alert);
		// Even with a folder of that name.
		mkdir(ProjectFolder("Untitled").c_str(), 0755);
		Command(c.code);
		EXPECT_EQ(OpenAlert(), std::string(c.alert) + "|Okay");
		Answer(0);
	}
	EXPECT_FALSE(Exists(ProjectFolder("Untitled") + "/makefile"));
	EXPECT_FALSE(Exists(ProjectFolder("Untitled") + "/Jamfile"));
	// The preparations come first all the same.
	EXPECT_EQ(ProjectPath.Get().String(), fDirectory);
	EXPECT_STREQ(ProjectAuthor.Get().String(), "DeveloperName");
	EXPECT_EQ(Printed(), "");
}


TEST_F(CommandsTest, BuildFilesFillTheAuthorOnce)
{
	OpenProject("Demo");
	ProjectPath = "";
	Click("Create Make");
	Settle();
	EXPECT_TRUE(OpenAlerts().empty());
	EXPECT_EQ(ProjectPath.Get().String(), fDirectory);
	std::string makefile = ReadFile(ProjectFolder("Demo") + "/makefile");
	EXPECT_EQ(makefile.substr(0, 54), "## BeOS Makefile for Demo ##\n## Author: DeveloperName\n");

	ProjectAuthor = "Ann";
	Click("Create Jam");
	Settle();
	EXPECT_EQ(ReadFile(ProjectFolder("Demo") + "/Jamfile"),
		"## BeOS Jamfile for Demo ##\n## Author: Ann\n"
		"## Created by VILO (https://vilo.example.org)\n\n"
		"## Coming Soon - Once I figure jam out ;)\n\n");
	EXPECT_STREQ(ProjectAuthor.Get().String(), "Ann");
	EXPECT_EQ(Printed(), "CreateMake - Demo\n\nCreateJam - Demo\n\n");
}


TEST_F(CommandsTest, ToggleHidesAndShowsAToolWindow)
{
	struct {
		const char* item;
		const char* title;
		ProjectSwitch& shown;
	} cases[] = {
		{"Show/Hide Properties", "Properties", ShowWinProp},
		{"Show/Hide Toolbox", "Toolbox", ShowWinTool},
	};
	auto state = [](const char* title) {
		for (const vkit::WindowInfo& info : drv::Windows()) {
			if (info.title == title)
				return info;
		}
		return vkit::WindowInfo();
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.item);
		Choose("Window", c.item);
		Settle();
		EXPECT_TRUE(state(c.title).hidden);
		EXPECT_EQ(c.shown.Get(), 0);
		Choose("Window", c.item);
		Settle();
		EXPECT_FALSE(state(c.title).hidden);
		EXPECT_EQ(c.shown.Get(), 1);
		EXPECT_TRUE(state(workbench::kTitle).active);
	}
	// The Project window's item is disabled; its code still works.
	fWindow.SendMessage('Mwpj');
	Settle();
	EXPECT_TRUE(state("Project Window").hidden);
	EXPECT_EQ(ShowWinProj.Get(), 0);
	fWindow.SendMessage('Mwpj');
	Settle();
	EXPECT_FALSE(state("Project Window").hidden);
	EXPECT_EQ(ShowWinProj.Get(), 1);
	EXPECT_EQ(Printed(), "");
}


TEST_F(CommandsTest, HelpManualOpensTheShippedPageInTheBrowser)
{
	std::string line = "Browser: " + fDirectory + "/docs/index.html\n";
	Choose("Help", "Help Manual");
	Settle();
	EXPECT_EQ(ProjectPath.Get().String(), fDirectory);
	Click("Help");
	Settle();
	EXPECT_EQ(Printed(), line + line);
	EXPECT_TRUE(OpenAlerts().empty());
}


TEST_F(CommandsTest, LoadProjectShowsTheLoadingTip)
{
	PanelType = 1;
	Click("Load Project");
	Settle();
	EXPECT_EQ(CountOf<HelpTipWindow>(1), 1u);
	EXPECT_EQ(TipNumber.Get(), 1);
	EXPECT_EQ(PanelType.Get(), 0);
	EXPECT_EQ(ProjectPath.Get().String(), fDirectory);
	Dismiss<HelpTipWindow>();

	// With a project open: No closes it, then the tip comes.
	OpenProject("Demo");
	PanelType = 1;
	Command('Mflo');
	EXPECT_EQ(OpenAlert(), kClosing);
	Answer(1);
	Settle();
	EXPECT_STREQ(ProjectName.Get().String(), "Untitled");
	EXPECT_EQ(CountOf<HelpTipWindow>(1), 1u);
	EXPECT_EQ(PanelType.Get(), 0);
	// The tip is modal: it goes first, then the Project window's own alert is answered.
	Dismiss<HelpTipWindow>();
	AnswerClearing();
	EXPECT_TRUE(ProjectFiles().items.empty());

	// Cancel: no tip, the mode stays.
	OpenProject("Other");
	PanelType = 1;
	Command('Tblp');
	EXPECT_EQ(OpenAlert(), kClosing);
	Answer(2);
	EXPECT_EQ(CountOf<HelpTipWindow>(0), 0u);
	EXPECT_EQ(PanelType.Get(), 1);
	EXPECT_STREQ(ProjectName.Get().String(), "Other");
}


// Two clicks in quick succession both reach the main window before the modal window that
// the first opens can block the second: the second does nothing, whichever of the commands
// that open a modal window it gives.
TEST_F(CommandsTest, ACommandWhileAModalWindowIsOpeningOrOpenDoesNothing)
{
	// As a user does it: New Project clicked twice, the second click right after the first.
	Click("New Project");
	Click("New Project");
	Settle();
	EXPECT_EQ(WindowsOf<NewProjectWindow>().size(), 1u);
	Dismiss<NewProjectWindow>();

	// Both commands in the queue before the first is handled, however the clicks fall.
	const uint32 pairs[][2] = {
		{'Tbnp', 'Mfne'}, {'Tbnp', 'Tblp'}, {'Mflo', 'Tblp'}, {'Tblp', 'Tbnp'}};
	for (const auto& pair : pairs) {
		ASSERT_EQ(fWindow.SendMessage(pair[0]), B_OK);
		ASSERT_EQ(fWindow.SendMessage(pair[1]), B_OK);
		Settle();
		bool dialog = pair[0] != 'Tblp' && pair[0] != 'Mflo';
		EXPECT_EQ(WindowsOf<NewProjectWindow>().size(), dialog ? 1u : 0u);
		EXPECT_EQ(WindowsOf<HelpTipWindow>().size(), dialog ? 0u : 1u);
		Dismiss<NewProjectWindow>();
		Dismiss<HelpTipWindow>();
	}
	// Once they are gone, the commands open their windows again.
	Click("New Project");
	Settle();
	EXPECT_EQ(CountOf<NewProjectWindow>(1), 1u);
}


TEST_F(CommandsTest, AboutOpensTheAboutWindow)
{
	Choose("Help", "About VILO ...");
	Settle();
	EXPECT_EQ(CountOf<AboutWindow>(1), 1u);
	EXPECT_EQ(Printed(), "");
}


TEST_F(CommandsTest, CutCopyPasteAndDoxygenDoNothing)
{
	OpenProject("Demo", "Ann");
	std::vector<vkit::WindowInfo> before = drv::Windows();
	Choose("Edit", "Cut");
	Choose("Edit", "Copy");
	Choose("Edit", "Paste");
	fWindow.SendMessage('Mtcd');
	Settle();
	EXPECT_EQ(drv::Windows().size(), before.size());
	EXPECT_STREQ(ProjectName.Get().String(), "Demo");
	EXPECT_STREQ(ProjectAuthor.Get().String(), "Ann");
	EXPECT_EQ(PanelType.Get(), 0);
	EXPECT_EQ(Printed(), "");
}


TEST_F(CommandsTest, QuitEndsTheApplicationWithAllItsWindows)
{
	Choose("File", "Quit");
	fLoop.join();
	EXPECT_TRUE(drv::Windows().empty());
	// The Properties window's end would have ended the program, with status 0.
	EXPECT_EQ(workbench::Ends(), std::vector<int>{0});
}


TEST_F(CommandsTest, CompileWithNoProjectStillOpensTheLogFirst)
{
	Command('Tbcp');
	// The log window is there while the alert waits.
	EXPECT_EQ(OpenAlert(), "You have to create a Project first before you can Compile/Run.|Okay");
	EXPECT_EQ(CountOf<CompileLogWindow>(1), 1u);
	Answer(0);
	EXPECT_EQ(ProjectPath.Get().String(), fDirectory);
	EXPECT_STREQ(ProjectAuthor.Get().String(), "DeveloperName");
	EXPECT_FALSE(Exists(ProjectFolder("Untitled") + "/compile.sh"));
	EXPECT_EQ(Printed(), "B_OK\n");
}


// A make of the test's own, first on the script's PATH: it logs its
// arguments and builds a program that says it ran.
class CompileTest : public CommandsTest {
protected:
	void PrepareEnvironment() override
	{
		std::string tools = fDirectory + "/tools";
		ASSERT_EQ(mkdir(tools.c_str(), 0755), 0);
		std::string make = tools + "/make";
		FILE* file = fopen(make.c_str(), "w");
		ASSERT_NE(file, nullptr);
		fputs("#!/bin/sh\n"
			  "echo \"make $*\"\n"
			  "name=$(sed -n 's/^NAME= //p' makefile)\n"
			  "mkdir -p obj.x86\n"
			  "printf '#!/bin/sh\\necho ran %s\\n' \"$name\" > \"obj.x86/$name\"\n"
			  "chmod 755 \"obj.x86/$name\"\n",
			file);
		fclose(file);
		chmod(make.c_str(), 0755);
		vkit::SetToolDirectory(tools.c_str());
	}
};


TEST_F(CompileTest, TheMissingMakefileIsWrittenOnceAndEveryCompileHasItsLog)
{
	OpenProject("Demo");
	std::string folder = ProjectFolder("Demo");
	Command('Tbcp');
	EXPECT_EQ(OpenAlert(), "No Makefile Found.\n\nWe MUST create a new one.|Okay");
	Answer(0);
	// The log window prints the log, "make \n", on its own thread, each
	// piece followed by a line end.
	const std::string log = "make \n\n";
	ASSERT_TRUE(WaitForPrintedAll({"B_OK\n", log}));
	EXPECT_TRUE(OpenAlerts().empty());
	EXPECT_EQ(PrintedWithout(log),
		"CompileGCC - cmd is " + folder
			+ "/makefile\n"
			  "CreateMake - Demo\n\n"
			  "make clean\n"
			  "ran Demo\n"
			  "B_OK\n");
	EXPECT_EQ(ReadFile(folder + "/compile.log"), "make \n");
	EXPECT_EQ(ReadFile(folder + "/makefile").substr(0, 29), "## BeOS Makefile for Demo ##\n");

	// The second run finds the makefile; the script is written again.
	std::string script = folder + "/compile.sh";
	FILE* edited = fopen(script.c_str(), "w");
	ASSERT_NE(edited, nullptr);
	fputs("exit 1\n", edited);
	fclose(edited);
	Command('Mtgc');
	ASSERT_TRUE(WaitForPrintedAll({"ran Demo\n", "B_OK\n", log}));
	EXPECT_TRUE(OpenAlerts().empty());
	EXPECT_EQ(PrintedWithout(log),
		"CompileGCC - cmd is " + folder
			+ "/makefile\n"
			  "make clean\n"
			  "ran Demo\n"
			  "B_OK\n");
	EXPECT_EQ(ReadFile(script).substr(0, 28), "#!/bin/sh\n# Compile and Run\n");
	EXPECT_EQ(CountOf<CompileLogWindow>(2), 2u);
}


// No display program can be found: the Terminal cannot be started.
class NoTerminalTest : public CommandsTest {
protected:
	void PrepareEnvironment() override
	{
		std::string empty = fDirectory + "/empty";
		ASSERT_EQ(mkdir(empty.c_str(), 0755), 0);
		setenv("PATH", empty.c_str(), 1);
		setenv("DISPLAY", ":99", 1);
		unsetenv("VILO_BACKEND");
	}
};


TEST_F(NoTerminalTest, CompileSaysSoAndStillTellsTheLog)
{
	OpenProject("Demo");
	Click("Create Make");
	Settle();
	Printed();
	Command('Tbcp');
	std::string alert = OpenAlert();
	EXPECT_EQ(alert.substr(0, 27), "Could not start Terminal.\n\n") << alert;
	EXPECT_EQ(alert.substr(alert.size() - 5), "|Okay");
	Answer(0);
	EXPECT_TRUE(Exists(ProjectFolder("Demo") + "/compile.sh"));
	EXPECT_EQ(Printed(), "CompileGCC - cmd is " + ProjectFolder("Demo") + "/makefile\nB_OK\n");
}


// projects is a file: nothing below it can be written.
class UnwritableTest : public CommandsTest {
protected:
	void PrepareEnvironment() override
	{
		std::string projects = fDirectory + "/projects";
		ASSERT_EQ(rmdir(projects.c_str()), 0);
		int fd = open(projects.c_str(), O_WRONLY | O_CREAT, 0644);
		ASSERT_GE(fd, 0);
		close(fd);
	}
};


TEST_F(UnwritableTest, EveryWriteSaysWhichFileFailed)
{
	SetCurrentProject("Demo", fDirectory.c_str(), "");
	std::string folder = fDirectory + "/projects/Demo";
	const std::string reason = ".\n\nNot a directory|Okay";

	Command('Tbsp');
	EXPECT_EQ(OpenAlert(), "Could not write " + fDirectory + "/projects/Demo.vprj" + reason);
	Answer(0);
	Command('Tbcm');
	EXPECT_EQ(OpenAlert(), "Could not write " + folder + "/makefile" + reason);
	Answer(0);
	Command('Tbcj');
	EXPECT_EQ(OpenAlert(), "Could not write " + folder + "/Jamfile" + reason);
	Answer(0);

	// Compile: the makefile is missing, cannot be written, nor can the script;
	// no Terminal, and the log is told all the same.
	Command('Tbcp');
	EXPECT_EQ(OpenAlert(), "No Makefile Found.\n\nWe MUST create a new one.|Okay");
	Answer(0);
	EXPECT_EQ(OpenAlert(), "Could not write " + folder + "/makefile" + reason);
	Answer(0);
	EXPECT_EQ(OpenAlert(), "Could not write " + folder + "/compile.sh" + reason);
	Answer(0);
	EXPECT_TRUE(OpenAlerts().empty());
	EXPECT_EQ(Printed(),
		"CreateMake - Demo\n\nCreateJam - Demo\n\n"
		"CompileGCC - cmd is "
			+ folder
			+ "/makefile\n"
			  "CreateMake - Demo\n\n"
			  "B_OK\n");

	// Closing goes on after the failed save.
	Dismiss<CompileLogWindow>();
	Command('Tbnp');
	EXPECT_EQ(OpenAlert(), kClosing);
	Answer(0);
	EXPECT_EQ(OpenAlert(), "Could not write " + fDirectory + "/projects/Demo.vprj" + reason);
	Answer(0);
	Settle();
	EXPECT_STREQ(ProjectName.Get().String(), "Untitled");
	EXPECT_EQ(CountOf<NewProjectWindow>(1), 1u);
	Dismiss<NewProjectWindow>();
	AnswerClearing();
}


// The tool windows closed by their close boxes are gone for the rest of the
// run: the toggles, Options, the closing notices and files handed to the
// program leave them alone.
TEST_F(CommandsTest, ClosedToolWindowsAreNeverTouched)
{
	for (const char* title : {"Project Window", "Toolbox", "Properties"}) {
		BMessenger window = drv::FindWindow(title);
		drv::CloseWindow(window);
		bigtime_t limit = system_time() + 10000000;
		while (window.IsValid() && system_time() < limit)
			snooze(1000);
		ASSERT_FALSE(window.IsValid()) << title;
		Settle();
	}
	ASSERT_EQ(drv::Windows().size(), 1u);
	// The Properties window's end would have ended the program here.
	EXPECT_EQ(workbench::Ends(), std::vector<int>{0});
	Printed();

	Choose("Window", "Show/Hide Properties");
	Choose("Window", "Show/Hide Toolbox");
	fWindow.SendMessage('Mwpj');
	Settle();
	EXPECT_EQ(ShowWinProp.Get(), 1);
	EXPECT_EQ(ShowWinTool.Get(), 1);
	EXPECT_EQ(ShowWinProj.Get(), 1);

	Click("Options");
	Settle();
	EXPECT_EQ(Printed(),
		"B_BAD_PORT_ID - Message Target is Invalid.\n"
		"SendResult is -2147479040\n\n");

	OpenProject("Demo");
	Command('Mfne');
	EXPECT_EQ(OpenAlert(), kClosing);
	Answer(1);
	EXPECT_STREQ(ProjectName.Get().String(), "Untitled");
	EXPECT_TRUE(drv::FindWindow(kUntitledTitle).IsValid());
	EXPECT_EQ(Printed(), std::string("newtitle - ") + kUntitledTitle + "\n");

	std::string file = fDirectory + "/dropped.txt";
	close(open(file.c_str(), O_WRONLY | O_CREAT, 0644));
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(file.c_str(), &ref), B_OK);
	BMessage refs(B_REFS_RECEIVED);
	refs.AddRef("refs", &ref);
	be_app_messenger.SendMessage(&refs);
	Settle();
	EXPECT_EQ(ProjectName.Get().String(), file);
	EXPECT_EQ(drv::Windows().size(), 2u); // the main window and the dialog
}
