/*
 * Takes the help manual's screenshots: starts the workbench on a headless
 * 1024 x 768 screen with an application directory of its own, opens each
 * window as a user would, and writes one PNG per window (the whole screen
 * for the overview) into the folder named on the command line.
 *
 *   vilo-shots OUTPUT_FOLDER
 */
#include <Application.h>
#include <Messenger.h>
#include <TextView.h>
#include <Window.h>

#include <vkit/Launcher.h>

#include "AboutWindow.h"
#include "CompileLogWindow.h"
#include "HelpTipWindow.h"
#include "InputBoxWindow.h"
#include "MenuCreator.h"
#include "NewProjectWindow.h"
#include "ProgramEnd.h"
#include "ProjectWindow.h"
#include "PropertiesWindow.h"
#include "ToolboxWindow.h"
#include "VILO.h"

#include "driver/ControlsDriver.h"
#include "driver/Driver.h"

#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace drv = vkit::driver;

namespace {

const char kMainTitle[] = "VILO Application Workbench v0.41";

std::string sOutput;
int sFailures = 0;
int sWritten = 0;


void
Fail(const std::string& what)
{
	fprintf(stderr, "vilo-shots: %s\n", what.c_str());
	sFailures++;
}


void
IgnoreEnd(int)
{
}


bool
Settle()
{
	std::string why;
	if (drv::WaitForIdle(drv::kDefaultTimeout, &why) == B_OK)
		return true;
	Fail("the workbench did not settle: " + why);
	return false;
}


// The shown windows of a class, bottom to top. The main window is never
// looked into: it may be waiting for an alert with its lock held.
template<class Window>
std::vector<BMessenger>
WindowsOf(const BMessenger& mainWindow)
{
	std::vector<BMessenger> found;
	for (const vkit::WindowInfo& info : drv::Windows()) {
		if (info.hidden || info.messenger == mainWindow)
			continue;
		drv::WithWindow(info.messenger, [&](BWindow* window) {
			if (dynamic_cast<Window*>(window) != NULL)
				found.push_back(info.messenger);
		});
	}
	return found;
}


// The topmost window of a class once it has come up, else an invalid one.
template<class Window>
BMessenger
AwaitWindow(const BMessenger& mainWindow, const char* what)
{
	for (int tries = 0; tries < 2000; tries++) {
		if (!Settle())
			break;
		std::vector<BMessenger> found = WindowsOf<Window>(mainWindow);
		if (!found.empty())
			return found.back();
		snooze(2000);
	}
	Fail(std::string("no ") + what + " came up");
	return BMessenger();
}


template<class Window>
void
Dismiss(const BMessenger& mainWindow)
{
	for (const BMessenger& window : WindowsOf<Window>(mainWindow))
		window.SendMessage(B_QUIT_REQUESTED);
	for (int tries = 0; tries < 2000; tries++) {
		if (!Settle() || WindowsOf<Window>(mainWindow).empty())
			return;
		snooze(2000);
	}
	Fail("a window did not close");
}


void
Shoot(const BMessenger& window, const char* name)
{
	if (!window.IsValid() || !Settle())
		return;
	std::string path = sOutput + "/" + name;
	if (drv::WriteWindowPng(window, path.c_str()) != B_OK)
		Fail(std::string("could not write ") + name);
	else
		sWritten++;
}


// Answers the one open alert with its button and waits until it has gone.
void
AnswerAlert(int32 button)
{
	for (int tries = 0; tries < 2000; tries++) {
		if (!Settle())
			return;
		std::vector<drv::AlertInfo> alerts = drv::Alerts();
		if (alerts.size() == 1) {
			BMessenger alert = alerts[0].messenger;
			if (!drv::PressAlertButton(alert, button)) {
				Fail("the alert has no button " + std::to_string(button));
				return;
			}
			for (int waits = 0; alert.IsValid() && waits < 10000; waits++)
				snooze(1000);
			if (alert.IsValid())
				Fail("the alert stayed open");
			Settle();
			return;
		}
		snooze(2000);
	}
	Fail("no alert came up");
}


// Clicks a text control and replaces what it holds by text.
void
TypeInto(const BMessenger& window, const char* viewName, const char* text)
{
	if (!drv::ClickView(window, viewName)) {
		Fail(std::string("no text control ") + viewName);
		return;
	}
	drv::PressKey('a', B_COMMAND_KEY);
	drv::PressKey(B_BACKSPACE);
	drv::TypeText(text);
	Settle();
}


// The log names the folders of this build, which differ from machine to
// machine: shown instead as they read for a checkout in ~/vilo, so that the
// manual's picture names no folder of the machine that took it.
void
NeutralizeLogPaths(const BMessenger& log, const std::string& appDirectory)
{
	const std::pair<std::string, std::string> folders[] = {
		{appDirectory, "~/vilo/build/vilo"},
		{VILO_BINARY_DIR, "~/vilo/build"},
		{VILO_SOURCE_DIR, "~/vilo"},
	};
	bool found = drv::WithWindow(log, [&](BWindow* window) {
		BTextView* view = dynamic_cast<BTextView*>(window->FindView("Log"));
		if (view == NULL)
			return;
		std::string text = view->Text();
		for (const auto& [folder, shown] : folders) {
			for (size_t at = text.find(folder); at != std::string::npos;
				 at = text.find(folder, at + shown.size())) {
				text.replace(at, folder.size(), shown);
			}
		}
		view->SetText(text.c_str());
	});
	if (!found)
		Fail("the Compile Log could not be read");
}


// Waits until the program has printed text, from the start of the capture.
bool
AwaitPrinted(const char* text)
{
	for (int tries = 0; tries < 60000; tries++) {
		if (drv::CapturedOutput().find(text) != std::string::npos)
			return drv::WaitForIdle() == B_OK;
		snooze(1000);
	}
	return false;
}


void
TakeShots(const BMessenger& mainWindow, const std::string& appDirectory)
{
	// As it starts: the four windows tiling the screen.
	if (drv::WriteScreenPng((sOutput + "/workbench-overview.png").c_str()) != B_OK)
		Fail("could not write workbench-overview.png");
	else
		sWritten++;
	Shoot(mainWindow, "main-window.png");
	Shoot(AwaitWindow<ToolboxWindow>(mainWindow, "Toolbox"), "toolbox-window.png");

	// Load Project... shows the first help tip.
	if (!drv::ChooseMenuItem(mainWindow, {"File", "Load Project..."}))
		Fail("no menu item Load Project...");
	Shoot(AwaitWindow<HelpTipWindow>(mainWindow, "help tip"), "help-tip.png");
	Dismiss<HelpTipWindow>(mainWindow);

	if (!drv::ChooseMenuItem(mainWindow, {"Help", "About VILO ..."}))
		Fail("no menu item About VILO ...");
	Shoot(AwaitWindow<AboutWindow>(mainWindow, "About window"), "about-window.png");
	Dismiss<AboutWindow>(mainWindow);

	// A new project with a menu bar, which opens the Menu Creator.
	if (!drv::ClickView(mainWindow, "New Project"))
		Fail("no toolbar button New Project");
	BMessenger dialog = AwaitWindow<NewProjectWindow>(mainWindow, "New Project dialog");
	TypeInto(dialog, "txtNewProject", "Demo");
	TypeInto(dialog, "txtAuthor", "Jane Doe");
	if (!drv::ClickView(dialog, "chkMenuBar"))
		Fail("no check box chkMenuBar");
	Shoot(dialog, "new-project-dialog.png");
	if (!drv::ClickView(dialog, "Create"))
		Fail("no button Create");
	// The completion alert: Continue.
	AnswerAlert(1);

	BMessenger creator = AwaitWindow<MenuCreator>(mainWindow, "Menu Creator");
	const char* items[] = {"File", "New", "Open", "Quit"};
	for (const char* item : items) {
		if (!drv::ClickView(creator, "Add Menu Item")) {
			Fail("no button Add Menu Item");
			break;
		}
		BMessenger box = AwaitWindow<InputBoxWindow>(mainWindow, "input box");
		if (item == items[0])
			Shoot(box, "input-box.png");
		TypeInto(box, "txtQuestion", item);
		if (!drv::ClickView(box, "Okay"))
			Fail("no button Okay");
		Settle();
		// The items under File one step in.
		if (item != items[0] && !drv::ClickView(creator, "Right Menu Item"))
			Fail("no button Right Menu Item");
	}
	Shoot(creator, "menu-creator.png");

	Shoot(AwaitWindow<ProjectWindow>(mainWindow, "Project window"), "project-window.png");
	Shoot(AwaitWindow<PropertiesWindow>(mainWindow, "Properties window"), "properties-window.png");

	// Compile: the kit's make builds the project; the built program ends
	// once it has shown its window. Set while the workbench is idle.
	Settle();
	setenv("VILO_QUIT_WHEN_IDLE", "1", 1);
	if (!drv::ClickView(mainWindow, "Compile"))
		Fail("no toolbar button Compile");
	if (!AwaitPrinted("B_OK\n"))
		Fail("the compile did not end");
	BMessenger log = AwaitWindow<CompileLogWindow>(mainWindow, "Compile Log");
	if (log.IsValid())
		NeutralizeLogPaths(log, appDirectory);
	Shoot(log, "compile-log.png");
}

} // namespace


int
main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
		return 2;
	}
	sOutput = argv[1];
	std::error_code error;
	std::filesystem::create_directories(sOutput, error);

	setenv("VILO_BACKEND", "headless", 1);
	unsetenv("BROWSER");
	// No display: the Terminal runs the compile script directly.
	unsetenv("DISPLAY");
	unsetenv("WAYLAND_DISPLAY");
	vkit::SetToolDirectory(VILO_DEVKIT_BIN_DIR);
	SetProgramEndHook(IgnoreEnd);

	std::string directory = drv::Start(1024, 768, std::filesystem::temp_directory_path().c_str());
	if (directory.empty()) {
		fprintf(stderr, "vilo-shots: no application directory\n");
		return 1;
	}
	drv::StartCapturingOutput();

	VILO* app = NULL;
	std::promise<void> built;
	std::thread loop([&app, &built]() {
		app = new VILO;
		built.set_value();
		app->Run();
	});
	built.get_future().wait();

	if (Settle()) {
		BMessenger mainWindow = drv::FindWindow(kMainTitle);
		if (mainWindow.IsValid())
			TakeShots(mainWindow, directory);
		else
			Fail("no main window");
	}

	be_app_messenger.SendMessage(B_QUIT_REQUESTED);
	loop.join();
	delete app;
	drv::StopCapturingOutput();
	std::filesystem::remove_all(directory, error);
	printf("%d screenshots written into %s\n", sWritten, sOutput.c_str());
	return sFailures == 0 ? 0 : 1;
}
