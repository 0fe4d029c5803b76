// The Compile log window: its place, the log shown and printed, a missing log, the
// diagnostics counted, selected and opened in the editor.
#include "CompileLogWindow.h"

#include <Message.h>
#include <Messenger.h>
#include <TextView.h>
#include <Window.h>

#include "MessageCodes.h"
#include "ProjectState.h"
#include "driver/ControlsDriver.h"
#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

class CompileLogWindowTest : public testing::Test {
protected:
	void SetUp() override
	{
		fAppDirectory = drv::Start(1024, 768, testing::TempDir().c_str());
		SetCurrentProject("Foo", fAppDirectory.c_str(), "");
	}

	void WriteLog(const std::string& text)
	{
		std::string folder = fAppDirectory + "/projects/Foo";
		mkdir(folder.c_str(), 0755);
		FILE* log = fopen((folder + "/compile.log").c_str(), "w");
		ASSERT_NE(log, (FILE*)NULL);
		fwrite(text.data(), 1, text.size(), log);
		fclose(log);
	}

	// A new window, as the Compile command opens it.
	BMessenger Open()
	{
		CompileLogWindow* window = new CompileLogWindow(BRect(0, 0, 800, 170));
		EXPECT_EQ(drv::WaitForIdle(), B_OK);
		return BMessenger(window);
	}

	// Tells the window to load the log and answers what it printed.
	std::string Load(const BMessenger& window)
	{
		drv::StartCapturingOutput();
		EXPECT_EQ(window.SendMessage(kMsgLoadCompileLog), B_OK);
		EXPECT_EQ(drv::WaitForIdle(), B_OK);
		std::string output = drv::CapturedOutput();
		drv::StopCapturingOutput();
		return output;
	}

	std::string Shown(const BMessenger& window)
	{
		vkit::ViewState state;
		EXPECT_TRUE(drv::GetViewState(window, "Log", &state));
		return state.text;
	}

	std::string fAppDirectory;
};

} // namespace

TEST_F(CompileLogWindowTest, SitsAtTheBottomOfTheScreen)
{
	BMessenger window = Open();
	std::vector<vkit::WindowInfo> windows = drv::Windows();
	ASSERT_EQ(windows.size(), 1u);
	EXPECT_EQ(windows[0].title, "Compile Log");
	EXPECT_EQ(windows[0].frame, BRect(5, 592, 898, 757));
	EXPECT_FALSE(windows[0].hidden);

	vkit::ViewState log;
	ASSERT_TRUE(drv::GetViewState(window, "Log", &log));
	EXPECT_EQ(log.className, "BTextView");
	EXPECT_EQ(log.windowFrame, BRect(2, 2, 891, 163));
	EXPECT_EQ(log.text, "");
	vkit::ViewState background;
	ASSERT_TRUE(drv::GetViewState(window, "CompileLogView", &background));
	EXPECT_EQ(background.windowFrame, BRect(0, 0, 893, 165));
	drv::WithWindow(window, [](BWindow* target) {
		EXPECT_EQ(target->CountChildren(), 1);
		EXPECT_STREQ(target->ChildAt(0)->Name(), "CompileLogView");
	});
}

TEST_F(CompileLogWindowTest, ShowsTheLogAndPrintsEachLine)
{
	std::string longLine(5000, 'x');
	struct {
		const char* what;
		std::string log;
		std::string printed;
	} cases[] = {
		{"three lines", "make: one\ntwo\n\tthree\n", "make: one\n\ntwo\n\n\tthree\n\n"},
		{"no final line end", "one\ntwo", "one\n\ntwo\n"},
		// Read in chunks of 4095 bytes, each printed on a line of its own.
		{"a long line", longLine + "\nend\n",
			longLine.substr(0, 4095) + "\n" + longLine.substr(4095) + "\n\nend\n\n"},
		{"an empty log", "", ""},
	};
	for (const auto& c : cases) {
		WriteLog(c.log);
		BMessenger window = Open();
		EXPECT_EQ(Load(window), c.printed) << c.what;
		EXPECT_EQ(Shown(window), c.log.empty() ? "" : "Build succeeded\n" + c.log) << c.what;
		window.SendMessage(B_QUIT_REQUESTED);
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}
}

// A NUL byte in the log (a compiler's garbled output, say) ends neither its line nor the
// log: the view shows the replacement character in its place, and standard output gets the
// bytes as they are.
TEST_F(CompileLogWindowTest, ANulByteKeepsTheRestOfItsLine)
{
	const std::string log("one\0two\n\0\nthree\0", 16);
	WriteLog(log);
	BMessenger window = Open();
	EXPECT_EQ(Load(window), std::string("one\0two\n\n\0\n\nthree\0\n", 19));
	EXPECT_EQ(
		Shown(window), "Build succeeded\none\xEF\xBF\xBDtwo\n\xEF\xBF\xBD\nthree\xEF\xBF\xBD");
}

TEST_F(CompileLogWindowTest, AMissingLogIsReportedInTheView)
{
	// No project: the path names the folder "Untitled", which holds no log.
	SetCurrentProject("Untitled", fAppDirectory.c_str(), "");
	BMessenger window = Open();
	EXPECT_EQ(Load(window), "");
	EXPECT_EQ(Shown(window), "ERROR: Loading Log File.\n");

	// The log of a project that has not been compiled.
	SetCurrentProject("Foo", fAppDirectory.c_str(), "");
	window = Open();
	EXPECT_EQ(Load(window), "");
	EXPECT_EQ(Shown(window), "ERROR: Loading Log File.\n");
}

TEST_F(CompileLogWindowTest, EachCompileKeepsItsOwnWindow)
{
	WriteLog("first build\n");
	BMessenger older = Open();
	Load(older);
	WriteLog("second build\n");
	BMessenger newer = Open();
	Load(newer);
	EXPECT_EQ(drv::Windows().size(), 2u);
	EXPECT_EQ(Shown(older), "Build succeeded\nfirst build\n");
	EXPECT_EQ(Shown(newer), "Build succeeded\nsecond build\n");

	// The text is the user's to edit (a click below the text puts the caret at its end);
	// nothing is written back.
	ASSERT_TRUE(drv::ClickView(newer, "Log"));
	drv::TypeText("ok");
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(Shown(newer), "Build succeeded\nsecond build\nok");
	EXPECT_EQ(Shown(older), "Build succeeded\nfirst build\n");
	FILE* log = fopen((fAppDirectory + "/projects/Foo/compile.log").c_str(), "r");
	ASSERT_NE(log, (FILE*)NULL);
	char text[64] = {};
	EXPECT_EQ(fread(text, 1, sizeof(text) - 1, log), 13u);
	fclose(log);
	EXPECT_STREQ(text, "second build\n");

	// Closing one leaves the other.
	drv::CloseWindow(older);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_FALSE(older.IsValid());
	EXPECT_EQ(drv::Windows().size(), 1u);
	EXPECT_EQ(Shown(newer), "Build succeeded\nsecond build\nok");
}


namespace {

// A build's log: commands, a warning and two errors (one in a folder with a blank and a
// quote), a note, a line of 100 000 characters, invalid UTF-8 and make's failure.
const std::string kLongLine(100000, 'y');

std::string
BrokenBuildLog()
{
	return "g++ -c a.cpp -o obj/a.o\n"
		   "a.cpp: In function 'int f()':\n"
		   "a.cpp:3:7: warning: unused variable 'x' [-Wunused-variable]\n"
		   "my dir/it's.cpp:12:16: error: 'nothing' was not declared in this scope\n"
		+ kLongLine
		+ "\n"
		  "\xff\xfe garbled\n"
		  "/usr/include/b.h:40: note: declared here\n"
		  "a.cpp:9:1: error: expected ';' before '}' token\n"
		  "make: *** [makefile-engine:220: obj/a.o] Error 1\n";
}


class CompileLogDiagnosticsTest : public CompileLogWindowTest {
protected:
	void SetUp() override
	{
		CompileLogWindowTest::SetUp();
		WriteLog(BrokenBuildLog());
		fWindow = Open();
		Load(fWindow);
		fText = Shown(fWindow);
	}

	void TearDown() override
	{
		unsetenv("VISUAL");
		unsetenv("EDITOR");
	}

	// The selected text of the log.
	std::string Selected()
	{
		vkit::ViewState state;
		EXPECT_TRUE(drv::GetViewState(fWindow, "Log", &state));
		EXPECT_EQ(state.selection.size(), 2u);
		if (state.selection.size() != 2)
			return "";
		return state.text.substr(state.selection[0], state.selection[1] - state.selection[0]);
	}

	void Key(char byte, uint32 modifiers = 0, int32 rawKey = 0)
	{
		char bytes[2] = {byte, '\0'};
		drv::PressKey(bytes, modifiers, rawKey);
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}

	// A stand-in editor that writes down its arguments, one "[...]" each.
	std::string RecordingEditor()
	{
		std::string script = fAppDirectory + "/editor.sh";
		FILE* file = fopen(script.c_str(), "w");
		EXPECT_NE(file, (FILE*)NULL);
		fprintf(file, "#!/bin/sh\nfor a in \"$@\"; do printf '[%%s]' \"$a\"; done > '%s.args'\n",
			script.c_str());
		fclose(file);
		chmod(script.c_str(), 0755);
		return script;
	}

	// What the stand-in editor was started with, once it has written it down.
	std::string EditorArguments(const std::string& script)
	{
		std::string path = script + ".args", text;
		for (int tries = 0; tries < 2000 && text.empty(); tries++) {
			FILE* file = fopen(path.c_str(), "r");
			if (file != NULL) {
				char buffer[4096];
				size_t got = fread(buffer, 1, sizeof(buffer), file);
				text.assign(buffer, got);
				fclose(file);
			}
			if (text.empty())
				usleep(5000);
		}
		remove(path.c_str());
		return text;
	}

	std::string OpenAlertText()
	{
		EXPECT_EQ(drv::WaitForIdle(), B_OK);
		std::vector<drv::AlertInfo> alerts = drv::Alerts();
		if (alerts.size() != 1)
			return "(" + std::to_string(alerts.size()) + " alerts)";
		std::string text = alerts[0].text;
		drv::PressAlertButton(alerts[0].messenger, 0);
		EXPECT_EQ(drv::WaitForIdle(), B_OK);
		return text;
	}

	BMessenger fWindow;
	std::string fText;
};

} // namespace


TEST_F(CompileLogDiagnosticsTest, CountsTheDiagnosticsAndSelectsTheFirstError)
{
	EXPECT_EQ(fText, "2 errors, 1 warning\n" + BrokenBuildLog());
	EXPECT_EQ(
		Selected(), "my dir/it's.cpp:12:16: error: 'nothing' was not declared in this scope");

	// The marks: each diagnostic's line in its colour with its place underlined.
	const uint32 red = 0xCC0000, orange = 0xB85C00, grey = 0x787878, black = 0;
	struct {
		const char* at;
		size_t plus;
		uint32 color;
		bool underlined;
	} marks[] = {
		{"a.cpp:3:7: warning", 0, orange, true},
		{"a.cpp:3:7: warning", 8, orange, true},
		{"a.cpp:3:7: warning", 9, orange, false},
		{"a.cpp:3:7: warning", 40, orange, false},
		{"my dir/it's.cpp:12:16: error", 3, red, true},
		{"my dir/it's.cpp:12:16: error", 30, red, false},
		{"/usr/include/b.h:40: note", 22, grey, false},
		{"a.cpp:9:1: error", 2, red, true},
		{"2 errors", 0, black, false},
		{"g++ -c", 0, black, false},
		{"a.cpp: In function", 0, black, false},
		{"yyyy", 0, black, false},
		{"make: ***", 5, black, false},
	};
	drv::WithWindow(fWindow, [&](BWindow* window) {
		BTextView* log = static_cast<BTextView*>(window->FindView("Log"));
		// The summary stays in sight above the first error.
		EXPECT_EQ(log->ScrollOffset(), 0);
		for (const auto& mark : marks) {
			size_t at = fText.find(mark.at);
			ASSERT_NE(at, std::string::npos) << mark.at;
			BFont font;
			rgb_color color;
			log->GetFontAndColor((int32)(at + mark.plus), &font, &color);
			EXPECT_EQ(((uint32)color.red << 16) | (color.green << 8) | color.blue, mark.color)
				<< mark.at << " +" << mark.plus;
			EXPECT_EQ((font.Face() & B_UNDERSCORE_FACE) != 0, mark.underlined)
				<< mark.at << " +" << mark.plus;
		}
	});

	// F4 goes on to the next diagnostic, round the end; Shift+F4 back.
	ASSERT_TRUE(drv::ClickView(fWindow, "Log"));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	drv::WithWindow(fWindow,
		[](BWindow* window) { static_cast<BTextView*>(window->FindView("Log"))->Select(0, 0); });
	const char* order[] = {
		"a.cpp:3:7: warning: unused variable 'x' [-Wunused-variable]",
		"my dir/it's.cpp:12:16: error: 'nothing' was not declared in this scope",
		"/usr/include/b.h:40: note: declared here",
		"a.cpp:9:1: error: expected ';' before '}' token",
		"a.cpp:3:7: warning: unused variable 'x' [-Wunused-variable]",
	};
	for (const char* line : order) {
		Key(B_FUNCTION_KEY, 0, B_F4_KEY);
		EXPECT_EQ(Selected(), line);
	}
	Key(B_FUNCTION_KEY, B_SHIFT_KEY, B_F4_KEY);
	EXPECT_EQ(Selected(), order[3]);

	// Summaries of other builds.
	struct {
		const char* log;
		const char* summary;
	} cases[] = {
		{"g++ -c a.cpp\n", "Build succeeded"},
		{"a.cpp:1:1: warning: w\na.cpp:2:1: warning: w\n", "Build succeeded, 2 warnings"},
		{"make: *** No rule to make target 'x'.  Stop.\n", "Build failed"},
		{"collect2: error: ld returned 1 exit status\nmake: *** [a] Error 1\n", "1 error"},
	};
	for (const auto& c : cases) {
		WriteLog(c.log);
		BMessenger window = Open();
		Load(window);
		EXPECT_EQ(Shown(window), std::string(c.summary) + "\n" + c.log);
		window.SendMessage(B_QUIT_REQUESTED);
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}
}


TEST_F(CompileLogDiagnosticsTest, EnterAndADoubleClickOpenTheEditorAtTheLine)
{
	std::string folder = fAppDirectory + "/projects/Foo";
	mkdir((folder + "/my dir").c_str(), 0755);
	FILE* source = fopen((folder + "/my dir/it's.cpp").c_str(), "w");
	ASSERT_NE(source, (FILE*)NULL);
	fclose(source);
	std::string editor = RecordingEditor();
	setenv("VISUAL", ("'" + editor + "' --wait").c_str(), 1);

	// Enter on the selected error: the file from the project folder, at its line.
	ASSERT_TRUE(drv::ClickView(fWindow, "Log"));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	drv::WithWindow(fWindow, [](BWindow* window) {
		BTextView* log = static_cast<BTextView*>(window->FindView("Log"));
		log->Select(log->OffsetAt(4), log->OffsetAt(4));
	});
	Key(B_ENTER);
	EXPECT_EQ(EditorArguments(editor), "[--wait][+12][" + folder + "/my dir/it's.cpp]");
	EXPECT_EQ(Shown(fWindow), fText);

	// A double click on the warning; its file was deleted since the build.
	BPoint where;
	drv::WithWindow(fWindow, [&where](BWindow* window) {
		BTextView* log = static_cast<BTextView*>(window->FindView("Log"));
		log->Select(log->OffsetAt(3), log->OffsetAt(3));
		log->ScrollToSelection();
		where = log->ConvertToScreen(log->PointAt(log->OffsetAt(3) + 2) + BPoint(1, 2));
	});
	drv::DoubleClick(where);
	EXPECT_EQ(OpenAlertText(), "Could not find a.cpp.");

	// Without VISUAL, EDITOR (no display here: no terminal around it), an editor that is not
	// there, and a line that is no diagnostic: Enter breaks it as in any text.
	unsetenv("VISUAL");
	setenv("EDITOR", "no-such-editor-anywhere -n", 1);
	drv::WithWindow(fWindow,
		[](BWindow* window) { static_cast<BTextView*>(window->FindView("Log"))->Select(30, 30); });
	Key(B_FUNCTION_KEY, 0, B_F4_KEY);
	Key(B_FUNCTION_KEY, 0, B_F4_KEY);
	Key(B_ENTER);
	std::string alert = OpenAlertText();
	EXPECT_NE(alert.find("Could not start the editor no-such-editor-anywhere."), std::string::npos)
		<< alert;
	drv::WithWindow(fWindow,
		[](BWindow* window) { static_cast<BTextView*>(window->FindView("Log"))->Select(0, 0); });
	Key(B_ENTER);
	EXPECT_EQ(Shown(fWindow), "\n" + fText);
	EXPECT_TRUE(drv::Alerts().empty());
}
