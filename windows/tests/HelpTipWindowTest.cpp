// The Help tips window: the tip shown, its place, and the settings file.
#include "HelpTipWindow.h"

#include <Button.h>
#include <CheckBox.h>
#include <File.h>
#include <Font.h>
#include <Message.h>
#include <StringView.h>
#include <View.h>

#include <Icons.h>

#include "ProjectState.h"
#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace drv = vkit::driver;

namespace {

const char kTitle[] = "VILO Help Tips";

// Each test gets a settings folder of its own, and opens tips as the workbench does.
class HelpTipWindowTest : public testing::Test {
protected:
	void SetUp() override
	{
		fDirectory = drv::Start(1024, 768, testing::TempDir().c_str());
		ASSERT_FALSE(fDirectory.empty());
		fSettings = fDirectory + "/config";
		ASSERT_EQ(mkdir(fSettings.c_str(), 0755), 0);
		setenv("XDG_CONFIG_HOME", fSettings.c_str(), 1);
	}

	BMessenger OpenTip(int32 number)
	{
		TipNumber = number;
		new HelpTipWindow(BRect(0, 0, 350, 120));
		EXPECT_EQ(drv::WaitForIdle(), B_OK);
		BMessenger window = drv::FindWindow(kTitle);
		EXPECT_TRUE(window.IsValid());
		return window;
	}

	void PressOkay(const BMessenger& window)
	{
		ASSERT_TRUE(drv::ClickView(window, "Okay"));
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		EXPECT_FALSE(window.IsValid());
	}

	// A modal window has no close box: it closes otherwise when the application quits.
	void QuitAsTheApplicationDoes(const BMessenger& window)
	{
		ASSERT_EQ(window.SendMessage(B_QUIT_REQUESTED), B_OK);
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}

	std::string SettingsFile() const { return fSettings + "/VILO_Tip_Settings"; }

	std::string fDirectory;
	std::string fSettings;
};

std::string
ReadFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool
Exists(const std::string& path)
{
	struct stat info;
	return lstat(path.c_str(), &info) == 0;
}

std::string
Text(const BMessenger& window, const char* view)
{
	vkit::ViewState state;
	if (!drv::GetViewState(window, view, &state))
		return "(no view)";
	return state.text;
}

// The settings file read back: its only field must be the 32-bit integer named field.
void
ExpectSettings(const std::string& path, const char* field, int32 value)
{
	BFile file(path.c_str(), B_READ_ONLY);
	ASSERT_EQ(file.InitCheck(), B_OK) << path;
	BMessage settings;
	ASSERT_EQ(settings.Unflatten(&file), B_OK);
	EXPECT_EQ(settings.what, 0u);
	EXPECT_EQ(settings.CountNames(B_ANY_TYPE), 1);
	type_code type = 0;
	int32 count = 0;
	ASSERT_EQ(settings.GetInfo(field, &type, &count), B_OK) << field;
	EXPECT_EQ(type, (type_code)B_INT32_TYPE);
	EXPECT_EQ(count, 1);
	int32 found = -1;
	EXPECT_EQ(settings.FindInt32(field, &found), B_OK);
	EXPECT_EQ(found, value) << field;
}

} // namespace


TEST_F(HelpTipWindowTest, ShowsTheTipThatTipNumberNames)
{
	struct {
		int32 number;
		const char* title;
		const char* text;
		const char* text2;
		const char* text3;
	} tips[] = {
		{1, "VILO Tip #1 - Loading Projects",
			"Please note we only support the loading of existing VILO", "VILO projects.", ""},
		{2, "VILO Tip #2 - New Project Name",
			"Try giving your New Project a name better than Untitled.", "",
			"C'mon ... Surely, your life can't be that dull. ;)"},
		{3, "VILO Tip #3 - No Project Name", "You must create a New Project first.", "",
			"NB: Click on File, then New Project or use the first icon on the Toolbar."},
		{0, "VILO Helpful Tips", "", "", ""},
		{4, "VILO Helpful Tips", "", "", ""},
		{-1, "VILO Helpful Tips", "", "", ""},
	};
	for (const auto& tip : tips) {
		SCOPED_TRACE(tip.number);
		BMessenger window = OpenTip(tip.number);
		EXPECT_EQ(Text(window, "TipTitle"), tip.title);
		EXPECT_EQ(Text(window, "Text"), tip.text);
		EXPECT_EQ(Text(window, "Text2"), tip.text2);
		EXPECT_EQ(Text(window, "Text3"), tip.text3);
		QuitAsTheApplicationDoes(window);
		EXPECT_FALSE(window.IsValid());
		EXPECT_EQ(TipNumber.Get(), tip.number);
	}
	EXPECT_FALSE(Exists(SettingsFile()));
}


TEST_F(HelpTipWindowTest, IsAModalDialogInTheMiddleOfTheScreen)
{
	BMessenger window = OpenTip(1);
	std::vector<vkit::WindowInfo> windows = drv::Windows();
	ASSERT_EQ(windows.size(), 1u);
	EXPECT_TRUE(windows[0].modal);
	EXPECT_EQ(windows[0].frame, BRect(336.5f, 323.5f, 686.5f, 443.5f));

	struct {
		const char* name;
		BRect frame;
	} views[] = {
		{"HelpTipView", BRect(0, 0, 350, 120)},
		{"VILOTipIconView", BRect(8, 10, 54, 55)},
		{"chkDontShowAgain", BRect(14, 95, 350, 107)},
		{"Okay", BRect(270, 85, 340, 105)},
		{"TipTitle", BRect(55, 14, 350, 28)},
		{"Text", BRect(55, 40, 350, 50)},
		{"Text2", BRect(55, 53, 350, 63)},
		{"Text3", BRect(55, 68, 350, 78)},
	};
	drv::WithWindow(window, [&](BWindow* tips) {
		// The background first (behind all), then the others; the Okay button above the
		// check box whose frame it overlaps.
		ASSERT_EQ(tips->CountChildren(), 8);
		for (int32 i = 0; i < 8; i++) {
			SCOPED_TRACE(views[i].name);
			BView* view = tips->ChildAt(i);
			EXPECT_STREQ(view->Name(), views[i].name);
			EXPECT_EQ(view->Frame(), views[i].frame);
		}
		EXPECT_NE(dynamic_cast<HelpTipView*>(tips->ChildAt(0)), nullptr);
		EXPECT_NE(dynamic_cast<VILOTipIconView*>(tips->ChildAt(1)), nullptr);
		EXPECT_NE(dynamic_cast<BCheckBox*>(tips->ChildAt(2)), nullptr);
		EXPECT_NE(dynamic_cast<BButton*>(tips->ChildAt(3)), nullptr);
		EXPECT_EQ(tips->ChildAt(1)->DrawingMode(), B_OP_OVER);
		BView* title = tips->FindView("TipTitle");
		BFont font;
		title->GetFont(&font);
		EXPECT_EQ(font, *be_bold_font);
		rgb_color blue = title->HighColor();
		EXPECT_EQ(blue.red, 0);
		EXPECT_EQ(blue.green, 0);
		EXPECT_EQ(blue.blue, 255);
	});
	vkit::ViewState box;
	ASSERT_TRUE(drv::GetViewState(window, "chkDontShowAgain", &box));
	EXPECT_EQ(box.text, "Don't Show this Tip Again");
	EXPECT_EQ(box.value, 0);

	// The picture at (6, 10) in its view: its grey ground is left out, the figure drawn.
	vkit::Image image;
	ASSERT_EQ(drv::CaptureWindow(window, &image), B_OK);
	int drawn = 0;
	for (int y = 0; y < 32; y++) {
		for (int x = 0; x < 32; x++) {
			const unsigned char* p = tipicon + (y * 32 + x) * 3;
			uint32 color = (uint32)p[0] << 16 | (uint32)p[1] << 8 | p[2];
			if (color == 0x777477)
				continue;
			EXPECT_EQ(drv::PixelAt(image, 14 + x, 20 + y), color) << x << "," << y;
			drawn++;
		}
	}
	EXPECT_GT(drawn, 100);
	EXPECT_EQ(drv::PixelAt(image, 200, 30) & 0xffffff, 0xd8d8d8u);
}


TEST_F(HelpTipWindowTest, OkayWritesTheBoxOfTheTipShownLast)
{
	// Tip 1 confirmed with the box on.
	BMessenger window = OpenTip(1);
	ASSERT_TRUE(drv::ClickView(window, "chkDontShowAgain"));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	vkit::ViewState box;
	ASSERT_TRUE(drv::GetViewState(window, "chkDontShowAgain", &box));
	EXPECT_EQ(box.value, 1);
	// The setting goes under the tip shown, even when TipNumber has moved on since.
	TipNumber = 2;
	PressOkay(window);
	ExpectSettings(SettingsFile(), "Tip #1", 1);

	// A box left on does not carry over: tip 2 with the box off, confirmed by Enter,
	// replaces the whole file.
	window = OpenTip(2);
	ASSERT_TRUE(drv::GetViewState(window, "chkDontShowAgain", &box));
	EXPECT_EQ(box.value, 0);
	drv::PressKey(B_ENTER);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_FALSE(window.IsValid());
	ExpectSettings(SettingsFile(), "Tip #2", 0);

	// Any other number saves under its own name.
	for (int32 number : {3, 0}) {
		window = OpenTip(number);
		ASSERT_TRUE(drv::ClickView(window, "chkDontShowAgain"));
		PressOkay(window);
		ExpectSettings(SettingsFile(), number == 3 ? "Tip #3" : "Tip #0", 1);
	}
}


TEST_F(HelpTipWindowTest, ClosingWithoutOkayLeavesTheFileAsItWas)
{
	// The window has no close box: a close request from the desktop changes nothing.
	BMessenger window = OpenTip(2);
	ASSERT_TRUE(drv::ClickView(window, "chkDontShowAgain"));
	drv::CloseWindow(window);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_TRUE(window.IsValid());
	QuitAsTheApplicationDoes(window);
	EXPECT_FALSE(window.IsValid());
	EXPECT_FALSE(Exists(SettingsFile()));

	const std::string before = "something else entirely";
	std::ofstream(SettingsFile(), std::ios::binary) << before;
	window = OpenTip(1);
	ASSERT_TRUE(drv::ClickView(window, "chkDontShowAgain"));
	QuitAsTheApplicationDoes(window);
	EXPECT_FALSE(window.IsValid());
	EXPECT_EQ(ReadFile(SettingsFile()), before);
}


// The file is read by nothing, so a settings folder that cannot take it is passed over in
// silence: the window closes as usual and nothing else is touched.
TEST_F(HelpTipWindowTest, AFolderThatCannotTakeTheFileIsPassedOver)
{
	const std::string missing = fDirectory + "/missing";
	const std::string plainFile = fDirectory + "/plain";
	std::ofstream(plainFile) << "x";
	const std::string fileIsAFolder = fDirectory + "/taken";
	ASSERT_EQ(mkdir(fileIsAFolder.c_str(), 0755), 0);
	ASSERT_EQ(mkdir((fileIsAFolder + "/VILO_Tip_Settings").c_str(), 0755), 0);

	struct {
		const char* what;
		std::string folder;
	} cases[] = {
		{"a folder that does not exist", missing},
		{"a plain file in the folder's place", plainFile},
		{"a folder in the file's place", fileIsAFolder},
	};
	for (const auto& each : cases) {
		SCOPED_TRACE(each.what);
		setenv("XDG_CONFIG_HOME", each.folder.c_str(), 1);
		drv::StartCapturingOutput();
		BMessenger window = OpenTip(1);
		ASSERT_TRUE(drv::ClickView(window, "chkDontShowAgain"));
		PressOkay(window);
		std::string output = drv::CapturedOutput();
		drv::StopCapturingOutput();
		EXPECT_EQ(output, "");
	}
	EXPECT_FALSE(Exists(missing));
	EXPECT_EQ(ReadFile(plainFile), "x");
	struct stat info;
	ASSERT_EQ(stat((fileIsAFolder + "/VILO_Tip_Settings").c_str(), &info), 0);
	EXPECT_TRUE(S_ISDIR(info.st_mode));
}
