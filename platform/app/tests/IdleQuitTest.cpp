/* Tests of a run that ends once the program is idle, reporting the windows it shows. */

#include <Application.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include "../../support/tests/TempFolder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string
ReadWhole(const std::string& path)
{
	std::ifstream in(path);
	std::ostringstream text;
	text << in.rdbuf();
	return text.str();
}

} // namespace

// The setting ends a program that would otherwise run until a user quits it,
// once its windows have drawn, and lists what was on the screen then.
TEST(QuitWhenIdle, EndsTheRunOnceIdleAndReportsTheShownWindows)
{
	std::string folder = MakeTempFolder("vilo-idle-quit-");
	ASSERT_FALSE(folder.empty());
	std::string report = folder + "/windows";
	setenv("VILO_BACKEND", "headless", 1);
	setenv("VILO_QUIT_WHEN_IDLE", "1", 1);
	setenv("VILO_WINDOW_REPORT", report.c_str(), 1);

	BApplication app("application/x-vnd.VILO-test");
	BWindow* shown = new BWindow(BRect(10, 20, 209, 119), "Shown", B_TITLED_WINDOW, 0);
	BView* panel = new BView(shown->Bounds(), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	panel->AddChild(new BView(BRect(5, 5, 24, 24), "inner", B_FOLLOW_NONE, 0));
	shown->AddChild(panel);
	shown->AddChild(new BView(BRect(0, 80, 199, 99), "bottom", B_FOLLOW_NONE, 0));
	shown->Show();
	BWindow* hidden = new BWindow(BRect(0, 0, 99, 99), "Hidden", B_TITLED_WINDOW, 0);
	hidden->Show();
	hidden->Lock();
	hidden->Hide();
	hidden->Unlock();
	new BWindow(BRect(0, 0, 99, 99), "Never shown", B_TITLED_WINDOW, 0);

	app.Run();
	EXPECT_EQ(app.CountWindows(), 0);
	EXPECT_EQ(ReadWhole(report),
		"window \"Shown\" (10, 20, 209, 119)\n"
		"\tBView \"panel\" (0, 0, 199, 99)\n"
		"\t\tBView \"inner\" (5, 5, 24, 24)\n"
		"\tBView \"bottom\" (0, 80, 199, 99)\n");
	unsetenv("VILO_QUIT_WHEN_IDLE");
	unsetenv("VILO_WINDOW_REPORT");
}
