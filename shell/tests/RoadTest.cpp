// The whole road, as a user takes it: a new project from the dialog, Compile,
// the build's output in the log window, and the built program started.
#include "CompileLogWindow.h"
#include "NewProjectWindow.h"
#include "Workbench.h"

#include <vkit/Launcher.h>

#include "vkit/ViewState.h"

#include <stdlib.h>

using workbench::Exists;
using workbench::ReadFile;

namespace {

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
	EXPECT_EQ(shown.text, log);
}
