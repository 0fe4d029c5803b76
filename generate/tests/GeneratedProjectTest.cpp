/*
 * Generated projects on the road a user takes: written by GenerateProject,
 * compiled and run by their compile.sh through the Terminal stand-in, which
 * finds the development kit's make beside the workbench in the application
 * directory, and run on the headless screen until idle. What the program
 * showed is read from the kit's window report; its settings file lies in a
 * settings folder of the test's own.
 */
#include <gtest/gtest.h>

#include <File.h>
#include <Message.h>
#include <vkit/AppFile.h>
#include <vkit/Launcher.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "ProjectGenerator.h"
#include "TestFiles.h"
#include "driver/XServer.h"

extern char** environ;

namespace {

// The screen the programs run on; each generated window is 500 pixels
// narrower and lower than its frame, then centred.
const char kScreen[] = "1024x768";
const BRect kCentredFrame(250, 250, 773, 517);


struct RunResult {
	int32 status = -1;
	std::string output; // standard output and error, together
	std::string report; // the kit's report of the shown windows
};


std::vector<std::string>
Lines(const std::string& text)
{
	std::vector<std::string> lines;
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line))
		lines.push_back(line);
	return lines;
}


std::string
FrameText(const BRect& frame)
{
	std::ostringstream out;
	out << "(" << frame.left << ", " << frame.top << ", " << frame.right << ", " << frame.bottom
		<< ")";
	return out.str();
}


class GeneratedProjectTest : public testing::Test {
protected:
	void SetUp() override
	{
		ASSERT_FALSE(fScratch.Path().empty());
		// A blank in a folder above the project is fine; the makefile's
		// warning is about the project's own name.
		fAppDir = fScratch.Path() + "/my apps";
		fSettings = fScratch.Path() + "/settings";
		ASSERT_EQ(mkdir(fAppDir.c_str(), 0755), 0);
		ASSERT_EQ(mkdir((fAppDir + "/projects").c_str(), 0755), 0);
		ASSERT_EQ(mkdir(fSettings.c_str(), 0755), 0);
		// The workbench as it is laid out in the build: the Terminal finds
		// the kit's tools beside it.
		vkit::SetAppFile(VILO_APP_DIR "/vilo-ide");
	}

	void TearDown() override { vkit::SetAppFile(NULL); }

	std::string ProjectFolder(const char* name) const
	{
		return ProjectFolderPath(fAppDir.c_str(), name).String();
	}

	std::string SettingsFile(const char* name) const
	{
		return fSettings + "/" + name + "_Settings";
	}

	// Starts argv the platform's way (the Terminal stand-in for "Terminal")
	// with the settings that make a program end once idle and report its
	// windows, and waits for it. Programs run on the headless screen unless
	// onDisplay: then on the display that this process has.
	RunResult Start(const std::vector<std::string>& argv, bool onDisplay = false)
	{
		std::string outputPath = fScratch.Path() + "/output";
		std::string reportPath = fScratch.Path() + "/report";
		unlink(reportPath.c_str());

		std::vector<std::string> variables;
		for (char** entry = environ; *entry != NULL; entry++) {
			std::string variable = *entry;
			std::string name = variable.substr(0, variable.find('='));
			if (((name == "DISPLAY" || name == "WAYLAND_DISPLAY") && !onDisplay)
				|| name == "VILO_BACKEND" || name == "VILO_SCREEN" || name == "XDG_CONFIG_HOME"
				|| name == "MAKEFLAGS" || name == "MAKELEVEL" || name == "VILO_APP_FILE"
				|| name == "VILO_KIT_BIN")
				continue;
			variables.push_back(variable);
		}
		if (!onDisplay) {
			variables.push_back("VILO_BACKEND=headless");
			variables.push_back(std::string("VILO_SCREEN=") + kScreen);
		}
		variables.push_back("VILO_QUIT_WHEN_IDLE=1");
		variables.push_back("VILO_WINDOW_REPORT=" + reportPath);
		variables.push_back("XDG_CONFIG_HOME=" + fSettings);
		std::vector<const char*> environment;
		for (const std::string& variable : variables)
			environment.push_back(variable.c_str());
		environment.push_back(NULL);

		// The child takes this process's standard output and error as they
		// are when it starts; they are given back at once.
		fflush(stdout);
		fflush(stderr);
		int output = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
		int savedOut = dup(1);
		int savedError = dup(2);
		dup2(output, 1);
		dup2(output, 2);
		thread_id id = -1;
		status_t started = vkit::LaunchSystemProgram(argv, &id, environment.data());
		dup2(savedOut, 1);
		dup2(savedError, 2);
		close(savedOut);
		close(savedError);
		close(output);

		RunResult run;
		run.output = ReadFile(outputPath);
		EXPECT_EQ(started, B_OK) << run.output;
		if (started != B_OK)
			return run;
		EXPECT_EQ(vkit::WaitForProgram(id, &run.status), B_OK);
		run.output = ReadFile(outputPath);
		run.report = ReadFile(reportPath);
		return run;
	}

	// What Compile does once the project's files are there.
	RunResult Compile(const char* name, bool onDisplay = false)
	{
		EXPECT_TRUE(WriteCompileScript(fAppDir.c_str(), name).IsOk());
		return Start({"Terminal", "-t", CompileTerminalTitle(name).String(),
						 CompileScriptPath(fAppDir.c_str(), name).String()},
			onDisplay);
	}

	ScratchFolder fScratch;
	std::string fAppDir;
	std::string fSettings;
};


TEST_F(GeneratedProjectTest, TheApplicationDirectoryHoldsTheKitTheManualAndTheProjects)
{
	const std::string app = VILO_APP_DIR;
	EXPECT_EQ(vkit::ToolDirectory(), app + "/kit/bin");
	EXPECT_EQ(std::string(VILO_DEVKIT_BIN_DIR), app + "/kit/bin");
	EXPECT_EQ(access((app + "/kit/bin/make").c_str(), X_OK), 0);
	EXPECT_TRUE(FileExists(app + "/kit/etc/makefile-engine"));
	EXPECT_TRUE(FileExists(app + "/kit/kit.mk"));
	EXPECT_EQ(ReadFile(app + "/docs/index.html"), ReadFile(VILO_SOURCE_DIR "/docs/index.html"));
	EXPECT_TRUE(FileExists(app + "/docs/images/gallery.png"));
	struct stat info;
	ASSERT_EQ(stat((app + "/projects").c_str(), &info), 0);
	EXPECT_TRUE(S_ISDIR(info.st_mode));
}


struct OptionCase {
	const char* label;
	const char* name;
	bool loadSavePrefs;
	bool menuBar;
};


void
PrintTo(const OptionCase& value, std::ostream* out)
{
	*out << value.label;
}


class GeneratedOptionsTest : public GeneratedProjectTest,
							 public testing::WithParamInterface<OptionCase> {};


TEST_P(GeneratedOptionsTest, BuildsWithoutErrorsAndShowsItsWindow)
{
	const OptionCase& option = GetParam();
	const char* name = option.name;
	TemplateOptions options;
	options.loadSavePrefs = option.loadSavePrefs;
	options.menuBar = option.menuBar;
	ASSERT_TRUE(GenerateProject(fAppDir.c_str(), name, "Tester", options).IsOk());
	std::string folder = ProjectFolder(name);
	ASSERT_NE(ReadFile(folder + "/makefile").find("\nWARNINGS = ALL\n"), std::string::npos);

	RunResult run = Compile(name);
	std::string log = ReadFile(folder + "/compile.log");
	EXPECT_EQ(run.status, 0) << run.output;
	EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
	EXPECT_NE(log.find(" -Wall "), std::string::npos) << log;
	EXPECT_NE(log.find(std::string("-o obj.x86/") + name + " "), std::string::npos) << log;
	EXPECT_TRUE(FileExists(folder + "/obj.x86/" + name));

	// The window: titled, sized from the screen and centred on it; the menu
	// bar along its top when chosen, then the full-window view, which was
	// attached after it and so lies above it.
	std::string viewFrame = FrameText(kCentredFrame.OffsetToCopy(0, 0));
	std::vector<std::string> expected = {
		"window \"" + std::string(name) + " v0.1\" " + FrameText(kCentredFrame)};
	if (option.menuBar) {
		expected.push_back(
			"\tBMenuBar \"menu_bar\" " + FrameText(BRect(0, 0, kCentredFrame.Width(), 19)));
	}
	expected.push_back("\tBView \"" + std::string(name) + "View\" " + viewFrame);
	EXPECT_EQ(Lines(run.report), expected) << run.report;

	if (!option.loadSavePrefs) {
		EXPECT_FALSE(FileExists(SettingsFile(name)));
		return;
	}

	// Its frame was saved on quit...
	BMessage saved;
	{
		BFile file(SettingsFile(name).c_str(), B_READ_ONLY);
		ASSERT_EQ(file.InitCheck(), B_OK);
		ASSERT_EQ(saved.Unflatten(&file), B_OK);
	}
	BRect frame;
	ASSERT_EQ(saved.FindRect("windowframe", &frame), B_OK);
	EXPECT_EQ(frame, kCentredFrame);

	// ...and the next start takes what the file holds.
	const BRect moved(40, 60, 439, 359);
	BMessage settings;
	settings.AddRect("windowframe", moved);
	{
		BFile file(SettingsFile(name).c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		ASSERT_EQ(settings.Flatten(&file), B_OK);
	}
	RunResult again = Start({folder + "/obj.x86/" + name});
	EXPECT_EQ(again.status, 0) << again.output;
	std::vector<std::string> lines = Lines(again.report);
	ASSERT_FALSE(lines.empty());
	EXPECT_EQ(lines[0], "window \"" + std::string(name) + " v0.1\" " + FrameText(moved));
	EXPECT_EQ(lines.back(),
		"\tBView \"" + std::string(name) + "View\" " + FrameText(moved.OffsetToCopy(0, 0)));
	{
		BFile file(SettingsFile(name).c_str(), B_READ_ONLY);
		ASSERT_EQ(saved.Unflatten(&file), B_OK);
	}
	ASSERT_EQ(saved.FindRect("windowframe", &frame), B_OK);
	EXPECT_EQ(frame, moved);
}


// Each combination of the two options, each with a name of its own.
INSTANTIATE_TEST_SUITE_P(Options, GeneratedOptionsTest,
	testing::Values(OptionCase{"Plain", "Hello", false, false},
		OptionCase{"Settings", "q", true, false}, OptionCase{"MenuBar", "my_app2", false, true},
		OptionCase{"SettingsAndMenuBar", "Zebra9", true, true}),
	[](const testing::TestParamInfo<OptionCase>& info) { return info.param.label; });


// The makefile warns that blanks do not work: the build fails, the log says
// why, the script runs to its end, and nothing is written but the log.
TEST_F(GeneratedProjectTest, NameWithBlanksFailsToBuildAndSaysSoInTheLog)
{
	const char* name = "My App";
	TemplateOptions options;
	options.loadSavePrefs = true;
	ASSERT_TRUE(GenerateProject(fAppDir.c_str(), name, "Tester", options).IsOk());
	ASSERT_TRUE(WriteCompileScript(fAppDir.c_str(), name).IsOk());
	std::string folder = ProjectFolder(name);
	std::vector<std::string> before = Listing(folder);
	before.push_back("compile.log");
	std::sort(before.begin(), before.end());

	RunResult run = Compile(name);
	std::string log = ReadFile(folder + "/compile.log");
	EXPECT_NE(log.find("NAME must be one word without blanks, not \"My App\""), std::string::npos)
		<< log;
	EXPECT_EQ(Listing(folder), before);
	EXPECT_EQ(Listing(fAppDir + "/projects"), (std::vector<std::string>{"My App", "My App.vprj"}));
	EXPECT_TRUE(Listing(fSettings).empty());
	EXPECT_TRUE(run.report.empty());

	// The script's last two lines find nothing to run; it ends with the
	// status of the last one.
	EXPECT_EQ(run.status, 127) << run.output;
	EXPECT_NE(run.output.find("obj.x86"), std::string::npos) << run.output;
	EXPECT_EQ(run.output.find("My App.cpp"), std::string::npos) << run.output;
}

// With a display, the Terminal is an xterm: the script finds the kit's make
// there as well, and the program shows its window on the same X server.
TEST_F(GeneratedProjectTest, OnADisplayTheScriptRunsInAnXtermAndTheWindowShowsThere)
{
	if (!vkit::driver::XServer::Available() || vkit::driver::FindProgram("xterm").empty())
		GTEST_SKIP() << "Xvfb, xwininfo or xterm is not installed";
	vkit::driver::XServer server;
	std::string why;
	ASSERT_TRUE(server.Start(&why)) << why;
	unsetenv("VILO_BACKEND");
	ASSERT_TRUE(vkit::HasDisplay());

	const char* name = "Shown";
	ASSERT_TRUE(GenerateProject(fAppDir.c_str(), name, "Tester", TemplateOptions()).IsOk());
	RunResult run = Compile(name, true);
	std::string log = ReadFile(ProjectFolder(name) + "/compile.log");
	EXPECT_NE(log.find("-o obj.x86/Shown "), std::string::npos) << log << run.output;
	// The X server's screen is 1024 x 768 too.
	EXPECT_EQ(Lines(run.report),
		(std::vector<std::string>{"window \"Shown v0.1\" " + FrameText(kCentredFrame),
			"\tBView \"ShownView\" " + FrameText(kCentredFrame.OffsetToCopy(0, 0))}))
		<< run.report << run.output;
}

} // namespace
