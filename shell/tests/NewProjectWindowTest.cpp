// The New Project dialog as a user meets it: the workbench's long-lived windows are up, the
// main window opens the dialog, and the user types, ticks and presses.
#include "MessageCodes.h"
#include "NewProjectWindow.h"

#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <CheckBox.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <TextControl.h>
#include <TextView.h>

#include "FileWindow.h"
#include "HelpTipWindow.h"
#include "MenuCreator.h"
#include "ProjectState.h"
#include "ProjectWindow.h"
#include "PropertiesWindow.h"
#include "driver/ControlsDriver.h"
#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

const char kDialogTitle[] = "NewProjectWindow";
const char kWorkbenchTitle[] = "VILO Application Workbench v0.41";

const std::vector<std::string> kCompletionButtons = {"   Tracker   ", "   Continue   "};

const char* const kProjectFiles[] = {"Demo.h", "DemoConstants.h", "DemoWindows.h", "DemoViews.h",
	"DemoView.cpp", "Demo.cpp", "DemoWindow.cpp", "makefile"};

bool
Exists(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0;
}

std::string
Read(const std::string& path)
{
	std::ifstream in(path);
	std::stringstream text;
	text << in.rdbuf();
	return text.str();
}

std::vector<std::string>
WindowRows(const std::string& name)
{
	return {
		"Object Name: " + name, "Left: 0", "Top: 0", "Right: 0", "Bottom: 0", "Title: " + name};
}

struct ShownAlert : drv::AlertInfo {
	alert_type type = B_EMPTY_ALERT;
};

// The alerts on screen, with their icons.
std::vector<ShownAlert>
OpenAlerts()
{
	std::vector<ShownAlert> alerts;
	for (const drv::AlertInfo& info : drv::Alerts()) {
		ShownAlert entry;
		static_cast<drv::AlertInfo&>(entry) = info;
		drv::WithWindow(info.messenger,
			[&entry](BWindow* window) { entry.type = static_cast<BAlert*>(window)->Type(); });
		alerts.push_back(entry);
	}
	return alerts;
}

// Windows of a class, whatever their titles.
template<class Window>
int
CountWindows()
{
	int count = 0;
	for (const vkit::WindowInfo& info : drv::Windows()) {
		drv::WithWindow(info.messenger, [&](BWindow* window) {
			if (dynamic_cast<Window*>(window) != NULL)
				count++;
		});
	}
	return count;
}


// The workbench's windows, as the application builds them, and the dialog the main window
// opens. The application object is there for its application information only; the windows
// are never closed, since the end of the Properties window ends the process.
class NewProjectDialogTest : public testing::Test {
protected:
	void SetUp() override
	{
		setenv("VILO_BACKEND", "headless", 1);
		fDirectory = drv::Start(1024, 768, testing::TempDir().c_str());
		ASSERT_FALSE(fDirectory.empty());
		new BApplication("application/x-vnd.VILO");
		ProjectName = "";
		new PropertiesWindow(propertieswindowRect);
		new ProjectWindow(projectwindowRect);
		new FileWindow(windowRect);
		SetCurrentProject("Untitled", "", "");
		TipNumber = 0;
		PanelType = 0;
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		fProjects = fDirectory + "/projects";
		ASSERT_TRUE(Exists(fProjects));
	}

	void TearDown() override { drv::StopCapturingOutput(); }

	void OpenDialog()
	{
		new NewProjectWindow(BRect(367, 268, 657, 500));
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		fDialog = drv::FindWindow(kDialogTitle);
		ASSERT_TRUE(fDialog.IsValid());
	}

	bool DialogOpen() { return drv::FindWindow(kDialogTitle).IsValid(); }

	// Clicks into a field, selects all of its text and types over it.
	void Type(const char* field, const char* text)
	{
		ASSERT_TRUE(drv::ClickView(fDialog, field));
		drv::PressKey('a', B_COMMAND_KEY);
		drv::PressKey(B_BACKSPACE);
		drv::TypeText(text);
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		ASSERT_EQ(Text(field), text);
	}

	// Names that cannot be typed (control characters) are put in place directly.
	void SetName(const char* name)
	{
		drv::WithWindow(fDialog, [name](BWindow* window) {
			static_cast<BTextControl*>(window->FindView("txtNewProject"))->SetText(name);
		});
	}

	std::string Text(const char* view)
	{
		vkit::ViewState state;
		EXPECT_TRUE(drv::GetViewState(fDialog, view, &state)) << view;
		return state.text;
	}

	void Press(const char* button)
	{
		ASSERT_TRUE(drv::ClickView(fDialog, button));
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}

	void PressKey(char key)
	{
		drv::PressKey(key);
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}

	// The one open alert's text, after checking its buttons and its icon.
	std::string Alert(const std::vector<std::string>& buttons, alert_type type)
	{
		std::vector<ShownAlert> alerts = OpenAlerts();
		EXPECT_EQ(alerts.size(), 1u);
		if (alerts.size() != 1)
			return "";
		EXPECT_EQ(alerts[0].buttons, buttons);
		EXPECT_EQ(alerts[0].type, type);
		return alerts[0].text;
	}

	void Answer(const char* button)
	{
		std::vector<drv::AlertInfo> alerts = drv::Alerts();
		ASSERT_EQ(alerts.size(), 1u);
		ASSERT_TRUE(drv::PressAlertButton(alerts[0].messenger, button));
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}

	std::string CompletionText(const std::string& name)
	{
		return "Your Project \"" + name
			+ "\" has now been created.\n\nAll your files are "
			  "located at:-\n\n"
			+ fProjects + "/" + name;
	}

	// Types the name and the author, presses Create and leaves the completion alert with
	// Continue.
	void Create(const char* name, const char* author = "Ann")
	{
		OpenDialog();
		Type("txtNewProject", name);
		Type("txtAuthor", author);
		Press("Create");
		EXPECT_EQ(Alert(kCompletionButtons, B_WARNING_ALERT), CompletionText(name)) << name;
		Answer("   Continue   ");
		EXPECT_FALSE(DialogOpen()) << name;
	}

	std::string Folder(const std::string& name) { return fProjects + "/" + name; }

	vkit::ViewState ProjectView(const char* view)
	{
		vkit::ViewState state;
		EXPECT_TRUE(drv::GetViewState(BMessenger(ptrProjectWindow.Get()), view, &state));
		return state;
	}

	std::string MainTitle()
	{
		for (const vkit::WindowInfo& info : drv::Windows()) {
			if (info.window == ptrFileWindow.Get())
				return info.title.String();
		}
		return "";
	}

	std::string fDirectory;
	std::string fProjects;
	BMessenger fDialog;
};

} // namespace


TEST_F(NewProjectDialogTest, NewModeOffersTheDefaults)
{
	OpenDialog();
	std::vector<vkit::WindowInfo> windows = drv::Windows();
	ASSERT_FALSE(windows.empty());
	EXPECT_EQ(windows.back().title, kDialogTitle);
	// Centred on the 1024 x 768 screen: ((1023 - 290) / 2, (767 - 232) / 2).
	EXPECT_EQ(windows.back().frame, BRect(366.5, 267.5, 656.5, 499.5));
	EXPECT_TRUE(windows.back().modal);

	struct {
		const char* name;
		BRect frame;
		const char* text;
	} views[] = {
		{"NewProjectWindowView", BRect(0, 0, 290, 232), ""},
		// The two fields grow from 10 to the height of their font, as text controls do.
		{"txtNewProject", BRect(14, 10, 280, 27), "Untitled"},
		{"txtAuthor", BRect(14, 35, 280, 52), "DeveloperName"},
		{"chkLoadSavePrefs", BRect(14, 75, 280, 87), "Add Load/Save Preferences Functions"},
		{"chkMenuBar", BRect(14, 95, 280, 107), "Add MenuBar and MenuItems"},
		{"chkCustomAboutBox", BRect(14, 115, 280, 127), "Add a Custom About Box"},
		{"Cancel", BRect(119, 198, 194, 218), "Cancel"},
		{"Create", BRect(205, 198, 280, 218), "Create"},
	};
	for (const auto& view : views) {
		vkit::ViewState state;
		ASSERT_TRUE(drv::GetViewState(fDialog, view.name, &state)) << view.name;
		EXPECT_EQ(state.windowFrame, view.frame) << view.name;
		EXPECT_EQ(state.text, view.text) << view.name;
		EXPECT_EQ(state.enabled, strcmp(view.name, "chkCustomAboutBox") != 0) << view.name;
		if (strncmp(view.name, "chk", 3) == 0) {
			EXPECT_EQ(state.value, 0) << view.name;
		}
	}
	// The name field has the focus; the background is behind every control.
	drv::WithWindow(fDialog, [](BWindow* window) {
		EXPECT_EQ(window->CountChildren(), 1);
		EXPECT_STREQ(window->ChildAt(0)->Name(), "NewProjectWindowView");
		EXPECT_EQ(window->ChildAt(0)->CountChildren(), 7);
		EXPECT_TRUE(
			static_cast<BTextControl*>(window->FindView("txtNewProject"))->TextView()->IsFocus());
	});

	// The disabled box cannot be ticked; the others can.
	Press("chkCustomAboutBox");
	Press("chkMenuBar");
	vkit::ViewState state;
	ASSERT_TRUE(drv::GetViewState(fDialog, "chkCustomAboutBox", &state));
	EXPECT_EQ(state.value, 0);
	ASSERT_TRUE(drv::GetViewState(fDialog, "chkMenuBar", &state));
	EXPECT_EQ(state.value, 1);

	// The etched line between the fields and the check boxes runs from x 8 to x 281.
	vkit::Image image;
	ASSERT_EQ(drv::CaptureWindow(fDialog, &image), B_OK);
	EXPECT_EQ(drv::PixelAt(image, 8, 66), 0xffffffu);
	EXPECT_EQ(drv::PixelAt(image, 281, 66), 0xffffffu);
	EXPECT_EQ(drv::PixelAt(image, 8, 67), 0xa0a0a0u);
	EXPECT_EQ(drv::PixelAt(image, 281, 67), 0xa0a0a0u);
	EXPECT_EQ(drv::PixelAt(image, 7, 66), 0xd8d8d8u);
	EXPECT_EQ(drv::PixelAt(image, 282, 67), 0xd8d8d8u);
	EXPECT_EQ(drv::PixelAt(image, 100, 68), 0xd8d8d8u);

	// Cancel closes the dialog and writes nothing.
	Press("Cancel");
	EXPECT_FALSE(DialogOpen());
	EXPECT_FALSE(Exists(Folder("Untitled")));
	EXPECT_TRUE(OpenAlerts().empty());
}

TEST_F(NewProjectDialogTest, SaveModeStartsFromTheShownProject)
{
	PanelType = 1;
	ProjectAuthor = "Ann";
	ProjectName = "Current";
	// The Project window shows another name than the global: the dialog takes the label.
	BMessage shown(kMsgSetProject);
	shown.AddString(kProjectName, "Shown");
	BMessenger(ptrProjectWindow.Get()).SendMessage(&shown);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);

	OpenDialog();
	EXPECT_EQ(Text("txtNewProject"), "Shown");
	EXPECT_EQ(Text("txtAuthor"), "Ann");
	EXPECT_EQ(Text("Save"), "Save");
	vkit::ViewState state;
	EXPECT_FALSE(drv::GetViewState(fDialog, "Create", &state));
	Press("Cancel");

	// With the Project window gone, the dialog starts from the current project.
	BMessenger projectWindow(ptrProjectWindow.Get());
	BLooper* looper = NULL;
	ASSERT_TRUE(projectWindow.LockTarget());
	projectWindow.Target(&looper);
	looper->Quit();
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	OpenDialog();
	EXPECT_EQ(Text("txtNewProject"), "Current");
	Press("Cancel");
}

TEST_F(NewProjectDialogTest, TheNameUntitledShowsTheTipInEitherMode)
{
	for (int32 mode : {0, 1}) {
		PanelType = mode;
		TipNumber = 0;
		ProjectName = "Untitled";
		OpenDialog();
		Type("txtNewProject", "Untitled");
		Press(mode == 1 ? "Save" : "Create");
		EXPECT_EQ(TipNumber, 2) << mode;
		EXPECT_EQ(CountWindows<HelpTipWindow>(), 1) << mode;
		// A second confirmation that came in before the tip could block it opens no other.
		ASSERT_EQ(fDialog.SendMessage('BAdd'), B_OK);
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		EXPECT_EQ(CountWindows<HelpTipWindow>(), 1) << mode;
		EXPECT_TRUE(DialogOpen()) << mode;
		EXPECT_TRUE(OpenAlerts().empty()) << mode;
		EXPECT_FALSE(Exists(Folder("Untitled"))) << mode;
		EXPECT_EQ(ProjectName, "Untitled") << mode;

		// The tip is closed, and the dialog still works.
		for (const vkit::WindowInfo& info : drv::Windows()) {
			bool tip = false;
			drv::WithWindow(info.messenger,
				[&tip](BWindow* window) { tip = dynamic_cast<HelpTipWindow*>(window) != NULL; });
			BLooper* looper = NULL;
			if (tip && info.messenger.LockTarget() && info.messenger.Target(&looper) != NULL
				&& looper != NULL) {
				looper->Quit();
			}
		}
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		Press("Cancel");
		EXPECT_FALSE(DialogOpen()) << mode;
	}
}

TEST_F(NewProjectDialogTest, CreateWritesTheProjectAndTellsEveryWindow)
{
	OpenDialog();
	Type("txtNewProject", "Demo");
	Type("txtAuthor", "Ann Author");
	drv::StartCapturingOutput();
	Press("Create");

	// While the completion alert waits, the files are there and every window has been told.
	EXPECT_EQ(Alert(kCompletionButtons, B_WARNING_ALERT), CompletionText("Demo"));
	for (const char* file : kProjectFiles)
		EXPECT_TRUE(Exists(Folder("Demo") + "/" + file)) << file;
	EXPECT_EQ(Read(fProjects + "/Demo.vprj"),
		"## VILO Project File for Demo ##\n"
		"ProjectName=Demo\nProjectDir="
			+ Folder("Demo")
			+ "\nAuthor=Ann Author\n"
			  "Language=C/C++\n### Files\nDemo.cpp\nDemoWindow.cpp\nDemoView.cpp\n");
	EXPECT_NE(
		Read(Folder("Demo") + "/makefile").find("## Author: Ann Author\n"), std::string::npos);
	CurrentProjectInfo project = CurrentProject();
	EXPECT_EQ(project.name, "Demo");
	EXPECT_EQ(project.path, fDirectory.c_str());
	EXPECT_EQ(project.author, "Ann Author");
	EXPECT_EQ(ProjectView("ltvProjectFiles").items,
		(std::vector<std::string>{" Demo.cpp", " DemoWindow.cpp", " DemoView.cpp"}));
	EXPECT_EQ(ProjectView("Project Name").text, "Demo");
	EXPECT_EQ(MainTitle(), std::string(kWorkbenchTitle) + " - [ Demo ]");
	vkit::ViewState rows;
	ASSERT_TRUE(drv::GetViewState(BMessenger(ptrPropertiesWindow.Get()), "lsvProperties", &rows));
	EXPECT_EQ(rows.items, WindowRows("Demo"));
	// No menu bar asked for, so no Menu Creator.
	EXPECT_EQ(CountWindows<MenuCreator>(), 0);
	EXPECT_TRUE(DialogOpen());

	Answer("   Tracker   ");
	std::string output = drv::CapturedOutput();
	drv::StopCapturingOutput();
	EXPECT_NE(output.find("newtitle - " + std::string(kWorkbenchTitle) + " - [ Demo ]\n"),
		std::string::npos)
		<< output;
	EXPECT_NE(output.find("AddPropertyItem - Object Name: Demo\n\n"), std::string::npos) << output;
	EXPECT_NE(output.find("Tracker: " + Folder("Demo") + "\n"), std::string::npos) << output;
	EXPECT_FALSE(DialogOpen());
	EXPECT_TRUE(OpenAlerts().empty());
}

TEST_F(NewProjectDialogTest, EnterCreatesAndTheCompletionAlertsKeys)
{
	struct {
		const char* name;
		char key;
		bool tracker;
	} cases[] = {
		{"Escape", B_ESCAPE, true},
		{"Enter", B_ENTER, false},
	};
	for (const auto& c : cases) {
		OpenDialog();
		ASSERT_TRUE(drv::ClickView(fDialog, "txtNewProject"));
		drv::PressKey('a', B_COMMAND_KEY);
		drv::TypeText(c.name);
		PressKey(B_ENTER);
		EXPECT_EQ(Alert(kCompletionButtons, B_WARNING_ALERT), CompletionText(c.name));
		EXPECT_TRUE(Exists(Folder(c.name) + "/makefile"));

		drv::StartCapturingOutput();
		PressKey(c.key);
		std::string output = drv::CapturedOutput();
		drv::StopCapturingOutput();
		EXPECT_EQ(output.find("Tracker: ") != std::string::npos, c.tracker) << output;
		EXPECT_FALSE(DialogOpen());
		EXPECT_TRUE(OpenAlerts().empty());
	}
}

TEST_F(NewProjectDialogTest, TheMenuBarOptionOpensTheMenuCreator)
{
	OpenDialog();
	Type("txtNewProject", "Menus");
	Press("chkMenuBar");
	Press("Create");
	EXPECT_EQ(Alert(kCompletionButtons, B_WARNING_ALERT), CompletionText("Menus"));
	// Opened while the window source was written; it lives on after the dialog.
	EXPECT_EQ(CountWindows<MenuCreator>(), 1);
	EXPECT_NE(Read(Folder("Menus") + "/MenusWindow.cpp")
				  .find("\t// ### INSERT MENU HERE FROM MENU CREATOR ### \n"),
		std::string::npos);
	Answer("   Continue   ");
	EXPECT_FALSE(DialogOpen());
	EXPECT_EQ(CountWindows<MenuCreator>(), 1);
}

TEST_F(NewProjectDialogTest, NamesThatCannotBeAFileNameAreRefused)
{
	// A dollar sign would be expanded by make, where the makefile holds the name.
	const char* refused[] = {"", ".", "..", "a/b", "/abs", "tab\there", "esc\x1b[1m", "del\x7f",
		"$(shell touch X)", "a$b", "$"};
	OpenDialog();
	for (const char* name : refused) {
		SetName(name);
		Press("Create");
		EXPECT_EQ(Alert({"Okay"}, B_INFO_ALERT),
			"A project name can't be empty, \".\" or "
			"\"..\", or contain \"/\", \"$\" or control characters.")
			<< name;
		Answer("Okay");
		EXPECT_TRUE(DialogOpen()) << name;
		EXPECT_EQ(ProjectName, "Untitled") << name;
	}
	// Nothing was written: the projects folder is still empty.
	EXPECT_EQ(rmdir(fProjects.c_str()), 0);
}

TEST_F(NewProjectDialogTest, BlanksAndShellCharactersAreKeptAsTyped)
{
	const char* names[] = {
		"My Project", "a;b&&c|d", "`touch x`*", "-rf", "untitled", "it's \"q\""};
	for (const char* name : names) {
		Create(name, "A; B");
		std::string folder = Folder(name);
		EXPECT_TRUE(Exists(folder + "/" + name + "Window.cpp")) << name;
		EXPECT_TRUE(Exists(fProjects + "/" + name + ".vprj")) << name;
		EXPECT_EQ(ProjectName, name);
	}
	// Nothing ran the names as commands.
	EXPECT_FALSE(Exists(fDirectory + "/x"));
	EXPECT_FALSE(Exists("x"));
}

TEST_F(NewProjectDialogTest, AProjectFolderThatCannotBeMadeIsReported)
{
	OpenDialog();
	// A name longer than the file system takes.
	std::string longName(256, 'n');
	SetName(longName.c_str());
	Press("Create");
	EXPECT_EQ(Alert({"Okay"}, B_INFO_ALERT),
		"Could not write " + Folder(longName) + ".\n\nFile name too long");
	Answer("Okay");
	EXPECT_TRUE(DialogOpen());

	// projects is a plain file: no folder can be made in it, whoever runs the test.
	ASSERT_EQ(rmdir(fProjects.c_str()), 0);
	{
		std::ofstream file(fProjects);
	}
	Type("txtNewProject", "Demo");
	Press("chkMenuBar");
	Press("Create");
	EXPECT_EQ(Alert({"Okay"}, B_INFO_ALERT),
		"Could not write " + Folder("Demo") + ".\n\nNot a directory");
	Answer("Okay");
	EXPECT_TRUE(DialogOpen());

	// Nothing changed and no other window heard of it.
	CurrentProjectInfo project = CurrentProject();
	EXPECT_EQ(project.name, "Untitled");
	EXPECT_EQ(project.path, "");
	EXPECT_TRUE(ProjectView("ltvProjectFiles").items.empty());
	EXPECT_EQ(ProjectView("Project Name").text, "Untitled");
	EXPECT_EQ(MainTitle(), kWorkbenchTitle);
	EXPECT_EQ(CountWindows<MenuCreator>(), 0);
}

// A full disk at any of the nine files stops generation with the alert; the project that
// was current before stays current everywhere: the globals, the main window's title, the
// Project window's label and list.
TEST_F(NewProjectDialogTest, AFailureAtAnyFileLeavesThePreviousProjectCurrent)
{
	Create("Old", "Ann");
	const std::vector<std::string> oldList = {" Old.cpp", " OldWindow.cpp", " OldView.cpp"};
	const std::string oldTitle = std::string(kWorkbenchTitle) + " - [ Old ]";
	ASSERT_EQ(MainTitle(), oldTitle);
	const std::vector<std::string> files = {"New/New.h", "New/NewConstants.h", "New/NewWindows.h",
		"New/NewViews.h", "New/NewView.cpp", "New/New.cpp", "New/NewWindow.cpp", "New.vprj",
		"New/makefile"};

	for (const std::string& failing : files) {
		for (const std::string& file : files)
			unlink((fProjects + "/" + file).c_str());
		rmdir(Folder("New").c_str());
		ASSERT_EQ(mkdir(Folder("New").c_str(), 0777), 0);
		ASSERT_EQ(symlink("/dev/full", (fProjects + "/" + failing).c_str()), 0);

		OpenDialog();
		Type("txtNewProject", "New");
		Type("txtAuthor", "Bob");
		Press("Create");
		// The link in the folder counts as a file of the project: write over it.
		if (failing != "New.vprj") {
			EXPECT_EQ(Alert({" Yes ", " No "}, B_WARNING_ALERT).substr(0, 38),
				"Would you like to Recreate your Projec")
				<< failing;
			Answer(" Yes ");
		}
		EXPECT_EQ(Alert({"Okay"}, B_INFO_ALERT),
			"Could not write " + fProjects + "/" + failing + ".\n\nNo space left on device");
		Answer("Okay");
		EXPECT_TRUE(DialogOpen()) << failing;

		CurrentProjectInfo project = CurrentProject();
		EXPECT_EQ(project.name, "Old") << failing;
		EXPECT_EQ(project.path, fDirectory.c_str()) << failing;
		EXPECT_EQ(project.author, "Ann") << failing;
		EXPECT_EQ(MainTitle(), oldTitle) << failing;
		EXPECT_EQ(ProjectView("Project Name").text, "Old") << failing;
		EXPECT_EQ(ProjectView("ltvProjectFiles").items, oldList) << failing;
		vkit::ViewState rows;
		ASSERT_TRUE(
			drv::GetViewState(BMessenger(ptrPropertiesWindow.Get()), "lsvProperties", &rows));
		EXPECT_EQ(rows.items, WindowRows("Old")) << failing;
		Press("Cancel");
	}
}


// New Project on the name of a project already on disk asks first: No, or Escape, keeps
// every file as it is (an edited source too) and the dialog open; Yes writes them again.
// A folder that holds none of the project's files is written into without a question.
TEST_F(NewProjectDialogTest, NewModeAsksBeforeWritingOverAnExistingProject)
{
	Create("Demo", "Ann");
	const std::string view = Folder("Demo") + "/DemoView.cpp";
	std::ofstream(view) << "my own view\n";
	const std::string question =
		"Would you like to Recreate your Project \"Demo\".\n\nPlease note this means all the "
		"existing files will be overwritten.\n\nIf you are unsure, click No.";

	for (bool escape : {false, true}) {
		OpenDialog();
		Type("txtNewProject", "Demo");
		Type("txtAuthor", "Bob");
		Press("Create");
		EXPECT_EQ(Alert({" Yes ", " No "}, B_WARNING_ALERT), question) << escape;
		if (escape)
			PressKey(B_ESCAPE);
		else
			Answer(" No ");
		EXPECT_TRUE(OpenAlerts().empty()) << escape;
		EXPECT_TRUE(DialogOpen()) << escape;
		EXPECT_EQ(Read(view), "my own view\n") << escape;
		EXPECT_NE(Read(fProjects + "/Demo.vprj").find("\nAuthor=Ann\n"), std::string::npos);
		Press("Cancel");
	}

	OpenDialog();
	Type("txtNewProject", "Demo");
	Type("txtAuthor", "Bob");
	Press("Create");
	Answer(" Yes ");
	EXPECT_EQ(Alert(kCompletionButtons, B_WARNING_ALERT), CompletionText("Demo"));
	Answer("   Continue   ");
	EXPECT_FALSE(DialogOpen());
	EXPECT_NE(Read(view).find("Author: Bob\n"), std::string::npos);

	ASSERT_EQ(mkdir(Folder("Other").c_str(), 0777), 0);
	std::ofstream(Folder("Other") + "/notes.txt") << "mine\n";
	Create("Other");
	EXPECT_EQ(Read(Folder("Other") + "/notes.txt"), "mine\n");
}


// With no project open, Save mode's " No " has nothing to save: the alert says so and the
// dialog is done.
TEST_F(NewProjectDialogTest, SaveModeNoWithoutAProjectSaysSoAndCloses)
{
	PanelType = 1;
	OpenDialog();
	Type("txtNewProject", "Demo");
	Press("Save");
	Answer(" No ");
	EXPECT_EQ(
		Alert({"Okay"}, B_INFO_ALERT), "You have to create a Project first before you can Save.");
	Answer("Okay");
	EXPECT_FALSE(DialogOpen());
	EXPECT_TRUE(OpenAlerts().empty());
	EXPECT_FALSE(Exists(Folder("Demo")));
	EXPECT_FALSE(Exists(fProjects + "/Demo.vprj"));
	EXPECT_EQ(ProjectName, "Untitled");
}


TEST_F(NewProjectDialogTest, SaveModeAsksBeforeWritingTheFilesAgain)
{
	struct {
		const char* name;
		char key; // or a button
		const char* button;
		bool recreated;
	} cases[] = {
		{"Yes", 0, " Yes ", true},
		{"No", 0, " No ", false},
		{"Escape", B_ESCAPE, NULL, false},
	};
	for (const auto& c : cases) {
		for (const char* file : kProjectFiles)
			unlink((Folder("Demo") + "/" + file).c_str());
		Create("Demo", "Ann");
		for (const char* file : kProjectFiles)
			ASSERT_EQ(unlink((Folder("Demo") + "/" + file).c_str()), 0) << c.name;
		ASSERT_EQ(unlink((fProjects + "/Demo.vprj").c_str()), 0);

		PanelType = 1;
		OpenDialog();
		ASSERT_EQ(Text("txtNewProject"), "Demo");
		ASSERT_EQ(Text("txtAuthor"), "Ann");
		Type("txtAuthor", "Bob");
		Press("Save");
		EXPECT_EQ(Alert({" Yes ", " No "}, B_WARNING_ALERT),
			"Would you like to Recreate your "
			"Project \"Demo\".\n\nPlease note this means all the existing files will be "
			"overwritten.\n\nIf you are unsure, click No.")
			<< c.name;
		if (c.button != NULL)
			Answer(c.button);
		else
			PressKey(c.key);

		std::string author = c.recreated ? "Bob" : "Ann";
		if (c.recreated) {
			EXPECT_EQ(Alert(kCompletionButtons, B_WARNING_ALERT), CompletionText("Demo"));
			Answer("   Continue   ");
		}
		EXPECT_FALSE(DialogOpen()) << c.name;
		EXPECT_TRUE(OpenAlerts().empty()) << c.name;
		for (const char* file : kProjectFiles)
			EXPECT_EQ(Exists(Folder("Demo") + "/" + file), c.recreated) << c.name << file;
		EXPECT_NE(
			Read(fProjects + "/Demo.vprj").find("\nAuthor=" + author + "\n"), std::string::npos)
			<< c.name;
		EXPECT_EQ(ProjectAuthor.Get(), author.c_str()) << c.name;
		PanelType = 0;
	}
}


TEST_F(NewProjectDialogTest, SaveModeKeepsTheDialogOpenWhenTheProjectFileCannotBeWritten)
{
	Create("Demo", "Ann");
	std::string projectFile = fProjects + "/Demo.vprj";
	ASSERT_EQ(unlink(projectFile.c_str()), 0);
	ASSERT_EQ(mkdir(projectFile.c_str(), 0777), 0);

	PanelType = 1;
	OpenDialog();
	Press("Save");
	Answer(" No ");
	EXPECT_EQ(
		Alert({"Okay"}, B_INFO_ALERT), "Could not write " + projectFile + ".\n\nIs a directory");
	Answer("Okay");
	EXPECT_TRUE(DialogOpen());
	PanelType = 0;
}
