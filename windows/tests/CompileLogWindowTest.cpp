// The Compile log window: its place, the log shown and printed, and a missing log.
#include "CompileLogWindow.h"

#include <Message.h>
#include <Messenger.h>

#include "MessageCodes.h"
#include "ProjectState.h"
#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>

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
		EXPECT_EQ(Shown(window), c.log) << c.what;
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
	EXPECT_EQ(Shown(window), "one\xEF\xBF\xBDtwo\n\xEF\xBF\xBD\nthree\xEF\xBF\xBD");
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
	EXPECT_EQ(Shown(older), "first build\n");
	EXPECT_EQ(Shown(newer), "second build\n");

	// The text is the user's to edit (a click below the text puts the caret at its end);
	// nothing is written back.
	ASSERT_TRUE(drv::ClickView(newer, "Log"));
	drv::TypeText("ok");
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(Shown(newer), "second build\nok");
	EXPECT_EQ(Shown(older), "first build\n");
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
	EXPECT_EQ(Shown(newer), "second build\nok");
}
