// The whole road, as a user takes it: a new project from the dialog, Compile,
// the build's output in the log window, and the built program started.
#include "CompileLogWindow.h"
#include "NewProjectWindow.h"
#include "Workbench.h"

#include <vkit/Launcher.h>

#include "vkit/ViewState.h"

#include <TextControl.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using workbench::Exists;
using workbench::ReadFile;

namespace {

void
AppendTo(const std::string& path, const std::string& text)
{
	std::ofstream(path, std::ios::app) << text;
}


class RoadTest : public WorkbenchTest {
protected:
	void PrepareEnvironment() override
	{
		// The kit's make and engine, as the application directory holds them.
		vkit::SetToolDirectory(VILO_DEVKIT_BIN_DIR);
		// No display: the Terminal runs the script directly.
		unsetenv("DISPLAY");
		unsetenv("WAYLAND_DISPLAY");
	}

	void CreateProject(const char* name, bool menuBar)
	{
		ASSERT_TRUE(drv::ClickView(fWindow, "New Project"));
		ASSERT_EQ(CountOf<NewProjectWindow>(1), 1u);
		BMessenger dialog = WindowsOf<NewProjectWindow>()[0].messenger;
		ASSERT_TRUE(drv::ClickView(dialog, "txtNewProject"));
		drv::PressKey('a', B_COMMAND_KEY);
		drv::PressKey(B_BACKSPACE);
		drv::TypeText(name);
		if (menuBar) {
			ASSERT_TRUE(drv::ClickView(dialog, "chkMenuBar"));
		}
		drv::PressKey(B_ENTER);
		// The completion alert: Continue.
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		std::vector<drv::AlertInfo> alerts = OpenAlerts();
		ASSERT_EQ(alerts.size(), 1u);
		ASSERT_EQ(alerts[0].buttons.size(), 2u);
		ASSERT_TRUE(drv::PressAlertButton(alerts[0].messenger, 1));
		AwaitAnswer(alerts[0].messenger);
		ASSERT_EQ(CountOf<NewProjectWindow>(0), 0u);
		Printed();
	}
};

} // namespace


TEST_F(RoadTest, ANewProjectCompilesShowsItsLogAndRuns)
{
	CreateProject("Road", true);
	std::string folder = ProjectFolder("Road");
	ASSERT_TRUE(Exists(folder + "/makefile"));

	// The built program is run by the script; it ends once it has shown its
	// window, and says what it showed. Set while every thread of the
	// workbench is idle, so that nothing reads the environment meanwhile.
	std::string report = fDirectory + "/road-windows.txt";
	setenv("VILO_QUIT_WHEN_IDLE", "1", 1);
	setenv("VILO_WINDOW_REPORT", report.c_str(), 1);

	ASSERT_TRUE(drv::ClickView(fWindow, "Compile"));
	ASSERT_TRUE(WaitForPrintedAll({"B_OK\n"}));
	EXPECT_TRUE(OpenAlerts().empty());

	// The build: the program exists and ran, its window titled and centred.
	EXPECT_TRUE(Exists(folder + "/obj.x86/Road"));
	std::string windows = ReadFile(report);
	EXPECT_NE(windows.find("window \"Road v0.1\""), std::string::npos) << windows;
	EXPECT_NE(windows.find("BMenuBar \"menu_bar\""), std::string::npos) << windows;

	// The log window shows what make said, which the script saved.
	std::string log = ReadFile(folder + "/compile.log");
	EXPECT_NE(log.find("RoadWindow.cpp"), std::string::npos) << log;
	std::vector<vkit::WindowInfo> logs = WindowsOf<CompileLogWindow>();
	ASSERT_EQ(logs.size(), 1u);
	vkit::ViewState shown;
	ASSERT_TRUE(drv::GetViewState(logs[0].messenger, "Log", &shown));
	// Below the summary: the generated window's source declares a menu it never uses.
	EXPECT_EQ(shown.text, "Build succeeded, 1 warning\n" + log);
}


// A build that fails, with an error and a warning planted in two sources: the log holds
// both, the window counts them and selects the error, and Enter opens the error's file at
// its line in the user's editor.
TEST_F(RoadTest, AFailedBuildShowsItsDiagnosticsAndOpensTheEditor)
{
	CreateProject("Broken", true);
	std::string folder = ProjectFolder("Broken");
	std::string view = ReadFile(folder + "/BrokenView.cpp");
	int errorLine = (int)std::count(view.begin(), view.end(), '\n') + 5;
	AppendTo(folder + "/BrokenView.cpp", "\nint\nBroken()\n{\n\treturn nothing;\n}\n");
	AppendTo(folder + "/Broken.cpp", "\nstatic int unusedCount;\n");
	std::string editor = fDirectory + "/editor.sh";
	AppendTo(editor,
		"#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done > '" + editor + ".args'\n");
	chmod(editor.c_str(), 0755);
	setenv("VISUAL", editor.c_str(), 1);
	unsetenv("EDITOR");

	ASSERT_TRUE(drv::ClickView(fWindow, "Compile"));
	ASSERT_TRUE(WaitForPrintedAll({"error: "}));
	std::string log = ReadFile(folder + "/compile.log");
	std::string error = "BrokenView.cpp:" + std::to_string(errorLine) + ":";
	size_t errorAt = log.find(error);
	EXPECT_NE(errorAt, std::string::npos) << log;
	EXPECT_LT(log.find(" error: ", errorAt), log.find('\n', errorAt)) << log;
	size_t warningAt = log.find("Broken.cpp:");
	EXPECT_NE(warningAt, std::string::npos) << log;
	EXPECT_NE(log.find(" warning: ", warningAt), std::string::npos) << log;
	EXPECT_NE(log.find("unusedCount", warningAt), std::string::npos) << log;

	std::vector<vkit::WindowInfo> logs = WindowsOf<CompileLogWindow>();
	ASSERT_EQ(logs.size(), 1u);
	vkit::ViewState shown;
	ASSERT_TRUE(drv::GetViewState(logs[0].messenger, "Log", &shown));
	EXPECT_EQ(shown.text.rfind("1 error, 2 warnings\n", 0), 0u) << shown.text;
	ASSERT_EQ(shown.selection.size(), 2u);
	std::string selected =
		shown.text.substr(shown.selection[0], shown.selection[1] - shown.selection[0]);
	EXPECT_EQ(selected.rfind(error, 0), 0u) << selected;

	drv::WithWindow(logs[0].messenger, [](BWindow* window) {
		window->Activate();
		window->FindView("Log")->MakeFocus(true);
	});
	drv::PressKey(B_ENTER);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	std::string arguments;
	for (int tries = 0; tries < 2000 && arguments.empty(); tries++) {
		if (Exists(editor + ".args"))
			arguments = ReadFile(editor + ".args");
		if (arguments.empty())
			snooze(5000);
	}
	EXPECT_EQ(arguments, "[+" + std::to_string(errorLine) + "][" + folder + "/BrokenView.cpp]");
	unsetenv("VISUAL");
}


// Names that a shell, make or the compiler could take for more than a name, as a user
// types them into the dialog: each is refused with an alert, or becomes a project whose
// Compile runs its build and nothing else (here: nothing makes a file X).
struct HostileName {
	const char* label;
	const char* name;
	bool builds = false; // a name the C++ sources can take as it is
};

void
PrintTo(const HostileName& value, std::ostream* out)
{
	*out << value.name;
}

class HostileNameTest : public RoadTest, public testing::WithParamInterface<HostileName> {};

TEST_P(HostileNameTest, IsRefusedOrBuildsAndRunsNothingElse)
{
	const std::string name = GetParam().name;
	ASSERT_TRUE(drv::ClickView(fWindow, "New Project"));
	ASSERT_EQ(CountOf<NewProjectWindow>(1), 1u);
	BMessenger dialog = WindowsOf<NewProjectWindow>()[0].messenger;
	drv::WithWindow(dialog, [&name](BWindow* window) {
		static_cast<BTextControl*>(window->FindView("txtNewProject"))->SetText(name.c_str());
	});
	ASSERT_TRUE(drv::ClickView(dialog, "Create"));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	std::vector<drv::AlertInfo> alerts = OpenAlerts();
	ASSERT_EQ(alerts.size(), 1u);
	bool created = alerts[0].buttons.size() == 2;
	ASSERT_TRUE(drv::PressAlertButton(alerts[0].messenger, created ? 1 : 0));
	AwaitAnswer(alerts[0].messenger);

	if (created) {
		ASSERT_EQ(CountOf<NewProjectWindow>(0), 0u);
		EXPECT_STREQ(ProjectName.Get().String(), name.c_str());
		setenv("VILO_QUIT_WHEN_IDLE", "1", 1);
		Printed();
		ASSERT_TRUE(drv::ClickView(fWindow, "Compile"));
		ASSERT_TRUE(WaitForPrintedAll({"B_OK\n"}));
		EXPECT_TRUE(OpenAlerts().empty());
		EXPECT_TRUE(Exists(ProjectFolder(name.c_str()) + "/compile.log"));
		EXPECT_EQ(Exists(ProjectFolder(name.c_str()) + "/obj.x86/" + name), GetParam().builds);
	} else {
		EXPECT_EQ(CountOf<NewProjectWindow>(1), 1u);
		EXPECT_STREQ(ProjectName.Get().String(), "Untitled");
	}
	for (const auto& entry : std::filesystem::recursive_directory_iterator(fDirectory))
		EXPECT_NE(entry.path().filename(), "X") << entry.path();
	EXPECT_FALSE(Exists("X"));
}

// The longest name a file system takes (255 bytes) leaves no room for the sources' names.
const std::string kLongestName(255, 'n');

INSTANTIATE_TEST_SUITE_P(Names, HostileNameTest,
	testing::Values(HostileName{"Quote", "it's"}, HostileName{"DoubleQuotes", "say\"hi\""},
		HostileName{"Backquotes", "a`>X`b"}, HostileName{"Semicolons", "a;>X;b"},
		HostileName{"Ampersand", "a&>X"}, HostileName{"LeadingDash", "-oX"},
		HostileName{"MakeFunction", "$(shell touch X)"}, HostileName{"Dollar", "a$(touch X)"},
		HostileName{"NonAscii", "Ünïcødé", true}, HostileName{"Longest", kLongestName.c_str()}),
	[](const testing::TestParamInfo<HostileName>& info) { return info.param.label; });
