// The About window: its place, its views, Okay, the web address and the emblem.
#include "AboutWindow.h"
#include "MessageCodes.h"

#include <Button.h>
#include <Font.h>
#include <Message.h>
#include <StringView.h>
#include <TextView.h>

#include <Icons.h>

#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <malloc.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

// Opens About windows through the test driver and checks their layout, text, lifetime and pixels.
// Each test starts the driver, opens a window with OpenAbout and keeps only a BMessenger to it,
// which can still be asked about the window after the window has gone. Input and messages are
// handled on the window's thread, so the tests wait for idle before they look at the result. The
// table kViews serves both the layout test and the resizing test.
const char kTitle[] = "About VILO ...";
const char kDescription[] =
	"VILO is an IDE for rapid development of native BeOS applications. All code is "
	"generated in C/C++ using the BeAPI plus a few extras. We may look at supporting other "
	"languages such as Python/Bethon, Pascal, BASIC, etc.\n"
	"If you would like to help out with this project or have feedback,\n"
	"please visit our web site or email us.";

// One expected child of the background. The name is also the key by which the driver finds the
// view; a NULL text means there is no text to compare.
struct ViewRow {
	const char* name;
	BRect frame;
	const char* text;
};

// The background's children, in the order they are added.
const ViewRow kViews[] = {
	{"AboutIconView", BRect(13, 10, 59, 55), NULL},
	{"stvVersionNumber", BRect(108, 43, 160, 53), "0.4"},
	{"vilo.example.org", BRect(139, 203, 265, 223), "vilo.example.org"},
	{"Okay", BRect(137, 170, 267, 200), "Okay"},
	{"vilo@example.org", BRect(108, 57, 240, 67), "vilo@example.org"},
	{"Coded by", BRect(57, 57, 103, 67), "Coded by"},
	{"Version:", BRect(57, 43, 97, 53), "Version:"},
	{"Description", BRect(50, 80, 358, 160), kDescription},
	{"AppName", BRect(55, 16, 355, 40), "VILO Application Workbench (VILO)"},
};

// Creates the window and finds it again by title among those on show. The pointer from new is not
// kept, because a window deletes itself when it quits. The first match is taken, so an earlier
// About window must be closed before the next call. On failure the test is marked failed and an
// invalid messenger comes back.
BMessenger
OpenAbout()
{
	new AboutWindow(BRect(0, 0, 370, 230));
	EXPECT_EQ(drv::WaitForIdle(), B_OK);
	for (const vkit::WindowInfo& info : drv::Windows()) {
		if (info.title == kTitle && !info.hidden)
			return info.messenger;
	}
	ADD_FAILURE() << "no About window shown";
	return BMessenger();
}

// Takes a fresh snapshot on each call; a window that is gone yields a default WindowInfo.
vkit::WindowInfo
InfoFor(const BMessenger& window)
{
	for (const vkit::WindowInfo& info : drv::Windows()) {
		if (info.messenger == window)
			return info;
	}
	return vkit::WindowInfo();
}

// The marker text keeps a missing view distinct from a view whose text is empty.
std::string
Text(const BMessenger& window, const char* view)
{
	vkit::ViewState state;
	if (!drv::GetViewState(window, view, &state))
		return "(no view)";
	return state.text;
}

// Linux keeps one entry per thread in this directory. A process with one thread gives three
// entries, counting the two dot entries, and so a result of 1.
int32
ThreadCount()
{
	int32 count = 0;
	DIR* tasks = opendir("/proc/self/task");
	while (tasks != NULL && readdir(tasks) != NULL)
		count++;
	if (tasks != NULL)
		closedir(tasks);
	return count - 2; // "." and ".."
}

// The emblem is 32 pixels wide with three bytes per pixel, row by row: pixel (1, 2) starts at byte
// (2 * 32 + 1) * 3 = 195. The bytes are packed as 0xRRGGBB to compare with PixelAt.
uint32
EmblemPixel(int x, int y)
{
	const unsigned char* p = viloimageicon + (y * 32 + x) * 3;
	return (uint32)p[0] << 16 | (uint32)p[1] << 8 | p[2];
}

} // namespace


TEST(AboutWindow, CentredWithEveryViewInItsPlace)
{
	drv::Start(1024, 768, NULL);
	BMessenger window = OpenAbout();
	vkit::WindowInfo info = InfoFor(window);
	// The screen's coordinates run from 0 to 1023 and 0 to 767, so centring gives (1023 - 370) / 2
	// = 326.5 and (767 - 230) / 2 = 268.5.
	EXPECT_EQ(info.frame, BRect(326.5f, 268.5f, 696.5f, 498.5f));
	EXPECT_TRUE(info.floating);
	EXPECT_FALSE(info.modal);

	// An ASSERT that fails in here leaves only the lambda; the text checks after it still run.
	drv::WithWindow(window, [](BWindow* about) {
		EXPECT_EQ(about->Flags(), (uint32)B_NOT_H_RESIZABLE);
		ASSERT_EQ(about->CountChildren(), 1);
		BView* background = about->ChildAt(0);
		EXPECT_NE(dynamic_cast<AboutWindowView*>(background), nullptr);
		EXPECT_STREQ(background->Name(), "AboutWindowView");
		EXPECT_EQ(background->Frame(), BRect(0, 0, 370, 230));
		EXPECT_EQ(background->ResizingMode(), (uint32)B_FOLLOW_ALL_SIDES);

		// The count has to match before the loop, which uses the child's index to read kViews.
		ASSERT_EQ(background->CountChildren(), (int32)(sizeof(kViews) / sizeof(kViews[0])));
		for (int32 i = 0; i < background->CountChildren(); i++) {
			SCOPED_TRACE(kViews[i].name);
			BView* view = background->ChildAt(i);
			EXPECT_STREQ(view->Name(), kViews[i].name);
			EXPECT_EQ(view->Frame(), kViews[i].frame);
		}

		AboutIconView* picture = dynamic_cast<AboutIconView*>(background->ChildAt(0));
		ASSERT_NE(picture, nullptr);
		EXPECT_EQ(picture->DrawingMode(), B_OP_OVER);
		EXPECT_EQ(picture->ResizingMode(), (uint32)B_FOLLOW_NONE);

		BStringView* name = dynamic_cast<BStringView*>(about->FindView("AppName"));
		ASSERT_NE(name, nullptr);
		BFont font;
		name->GetFont(&font);
		BFont bold(be_bold_font);
		bold.SetSize(18);
		EXPECT_EQ(font, bold);

		BTextView* description = dynamic_cast<BTextView*>(about->FindView("Description"));
		ASSERT_NE(description, nullptr);
		EXPECT_EQ(description->TextRect(), BRect(0, 0, 308, 80));
		EXPECT_TRUE(description->IsEditable());
		EXPECT_TRUE(description->DoesWordWrap());
		EXPECT_TRUE(description->IsStylable());

		BButton* okay = dynamic_cast<BButton*>(about->FindView("Okay"));
		ASSERT_NE(okay, nullptr);
		EXPECT_TRUE(okay->IsDefault());
		ASSERT_NE(okay->Message(), nullptr);
		EXPECT_EQ(okay->Message()->what, kMsgOkay);
	});
	for (const ViewRow& row : kViews) {
		// Comparing a std::string with a NULL pointer is undefined, so the icon's row is skipped.
		if (row.text != NULL) {
			EXPECT_EQ(Text(window, row.name), row.text) << row.name;
		}
	}
}


TEST(AboutWindow, OkayClosesItAndTheNextAboutIsAFreshWindow)
{
	drv::Start(1024, 768, NULL);
	BMessenger first = OpenAbout();

	// The description takes typing; the change stays with this window.
	ASSERT_TRUE(drv::ClickView(first, "Description"));
	drv::TypeText("Edited ");
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	std::string edited = Text(first, "Description");
	EXPECT_NE(edited, kDescription);
	// The click decides where the caret lands, so the typed words are looked for anywhere in the
	// text.
	EXPECT_NE(edited.find("Edited "), std::string::npos);

	// Nothing shows it again, so it goes.
	ASSERT_TRUE(drv::ClickView(first, "Okay"));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_FALSE(first.IsValid());
	EXPECT_TRUE(drv::Windows().empty());

	BMessenger second = OpenAbout();
	EXPECT_TRUE(second.IsValid());
	// A different messenger target shows that this is a new window and not the first one shown
	// again.
	EXPECT_NE(second, first);
	EXPECT_FALSE(InfoFor(second).hidden);
	EXPECT_EQ(Text(second, "Description"), kDescription);

	// Enter presses Okay too; the close box quits the window.
	drv::PressKey(B_ENTER);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_FALSE(second.IsValid());
	BMessenger third = OpenAbout();
	drv::CloseWindow(third);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_FALSE(third.IsValid());
}


TEST(AboutWindow, FiftyOpenedAndClosedLeaveNoThreadAndNoMemoryBehind)
{
	drv::Start(1024, 768, NULL);
	// Even rounds close with Okay and odd ones with the close box, so fifty rounds use each way 25
	// times. A failed ASSERT ends only the current call of the lambda.
	auto round = [](int count) {
		for (int i = 0; i < count; i++) {
			BMessenger window = OpenAbout();
			if (i % 2 == 0)
				ASSERT_TRUE(drv::ClickView(window, "Okay"));
			else
				drv::CloseWindow(window);
			ASSERT_EQ(drv::WaitForIdle(), B_OK);
			ASSERT_FALSE(window.IsValid());
		}
	};
	// A first window makes what the kit keeps for good: fonts, glyphs, the display.
	round(2);
	malloc_trim(0);
	int32 threads = ThreadCount();
	// The baseline for the memory check. The 2 MB allowed on top of it, spread over fifty windows,
	// is about 42 KB for each.
	size_t used = mallinfo2().uordblks;
	round(50);
	malloc_trim(0);
	EXPECT_EQ(ThreadCount(), threads);
	// One window that stays holds some 700 KB of pixels alone.
	EXPECT_LT(mallinfo2().uordblks, used + 2 * 1024 * 1024);
}


TEST(AboutWindow, UrlcOpensTheWebAddressInTheBrowser)
{
	drv::Start(1024, 768, NULL);
	// The test expects a printed line in place of a browser, so the variables that could lead to a
	// real display or browser are removed. They stay removed for the rest of the process.
	unsetenv("DISPLAY");
	unsetenv("WAYLAND_DISPLAY");
	unsetenv("BROWSER");
	BMessenger window = OpenAbout();
	drv::StartCapturingOutput();
	ASSERT_EQ(window.SendMessage('urlc'), B_OK);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	std::string output = drv::CapturedOutput();
	drv::StopCapturingOutput();
	EXPECT_EQ(output, "Browser: https://vilo.example.org\n");
	EXPECT_FALSE(InfoFor(window).hidden);
}


TEST(AboutWindow, GrowingTallerGrowsOnlyTheDescription)
{
	drv::Start(1024, 768, NULL);
	BMessenger window = OpenAbout();
	drv::WithWindow(window, [](BWindow* about) { about->ResizeBy(0, 100); });
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	for (const ViewRow& row : kViews) {
		SCOPED_TRACE(row.name);
		vkit::ViewState state;
		ASSERT_TRUE(drv::GetViewState(window, row.name, &state));
		BRect expected = row.frame;
		// Converting to std::string compares the characters; two const char pointers would be
		// compared by address.
		if (row.name == std::string("Description"))
			expected.bottom += 100;
		EXPECT_EQ(state.frame, expected);
	}

	// The band runs down the whole window, grown part included.
	vkit::Image image;
	ASSERT_EQ(drv::CaptureWindow(window, &image), B_OK);
	// A BRect includes both of its edges: a height of 230 + 100 = 330 covers rows 0 to 330, which
	// is 331 pixels.
	ASSERT_EQ(image.height, 331);
	for (int y : {0, 150, 300, 330}) {
		EXPECT_EQ(drv::PixelAt(image, 0, y), 0x787878u) << y;
		// Column 34 is the last of the band and column 35 the first of the panel.
		EXPECT_EQ(drv::PixelAt(image, 34, y), 0x787878u) << y;
		EXPECT_EQ(drv::PixelAt(image, 35, y), 0xd8d8d8u) << y;
	}
}


TEST(AboutWindow, TheEmblemSitsOnTheGreyBand)
{
	drv::Start(1024, 768, NULL);
	BMessenger window = OpenAbout();
	vkit::Image image;
	ASSERT_EQ(drv::CaptureWindow(window, &image), B_OK);
	ASSERT_EQ(image.width, 371);
	ASSERT_EQ(image.height, 231);

	// A band of grey 35 pixels wide down the left edge, the panel beside it.
	for (int y : {0, 5, 60, 120, 230}) {
		for (int x : {0, 12, 34})
			EXPECT_EQ(drv::PixelAt(image, x, y), 0x787878u) << x << "," << y;
		EXPECT_EQ(drv::PixelAt(image, 36, y), 0xd8d8d8u) << y;
	}

	// The emblem at (6, 10) in its view at (13, 10): its own grey ground is left out, so
	// the band (or the panel, right of it) shows through.
	int drawn = 0;
	for (int y = 0; y < 32; y++) {
		for (int x = 0; x < 32; x++) {
			uint32 expected = EmblemPixel(x, y);
			// The view's left edge at 13 plus the emblem's offset of 6 gives 19; the row is 10 +
			// 10 = 20 in the same way. The emblem straddles the band's edge: its columns 0 to 15
			// fall on the band (up to 34), 16 to 31 on the panel.
			int wx = 19 + x;
			if (expected == 0x777477)
				expected = wx <= 34 ? 0x787878 : 0xd8d8d8;
			else
				drawn++;
			EXPECT_EQ(drv::PixelAt(image, wx, 20 + y), expected) << x << "," << y;
		}
	}
	// Without this, an emblem made up of nothing but ground colour would pass the loop above. It
	// has 32 * 32 = 1024 pixels in all.
	EXPECT_GT(drawn, 200);
}
