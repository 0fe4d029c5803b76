// The Toolbox window: its place and its four buttons.
#include "ToolboxWindow.h"

#include <Icons.h>

#include "ProjectState.h"
#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

// Checks where ToolboxWindow places itself, the order and frames of its children, the icon each
// button shows and the line each one prints when clicked. IconPixel reads the expected colour
// straight from the icon data, to be compared with a captured screen. Clicks and pixels are given
// relative to the window's top left corner, so its frame is read first.
uint32
IconPixel(const unsigned char* icon, int x, int y)
{
	// Rows of 24 pixels with three bytes each: pixel (12, 12) starts at byte (12 * 24 + 12) * 3 =
	// 900.
	const unsigned char* p = icon + (y * 24 + x) * 3;
	return (uint32)p[0] << 16 | (uint32)p[1] << 8 | p[2];
}

} // namespace

TEST(ToolboxWindow, PlacedAlongTheLeftEdgeWithFourButtons)
{
	drv::Start(1024, 768, NULL);
	new ToolboxWindow(BRect(0, 0, 50, 300));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	BMessenger target = drv::FindWindow("Toolbox");
	std::vector<vkit::WindowInfo> windows = drv::Windows();
	ASSERT_EQ(windows.size(), 1u);
	EXPECT_EQ(windows[0].frame, BRect(5, 110, 55, 563));
	EXPECT_EQ(ptrToolboxWindow.Get(), windows[0].window);
	EXPECT_EQ(drv::DumpViews(target).find("tmpBPictureView"), std::string::npos);

	// Two buttons share the name "TextControl": check them by their frames.
	drv::WithWindow(target, [](BWindow* window) {
		// The loop below reaches ChildAt(4), which is NULL with fewer children. A failure here
		// leaves only the lambda, not the test.
		ASSERT_EQ(window->CountChildren(), 5);
		EXPECT_STREQ(window->ChildAt(0)->Name(), "ToolboxWindowView");
		EXPECT_EQ(window->ChildAt(0)->Frame(), BRect(0, 0, 50, 453));
		struct {
			const char* name;
			BRect frame;
		} buttons[] = {
			{"TextControl", BRect(26, 25, 50, 48)},
			{"Button", BRect(1, 25, 24, 48)},
			{"TextControl", BRect(26, 0, 50, 23)},
			{"StringView", BRect(1, 0, 24, 23)},
		};
		for (int32 i = 0; i < 4; i++) {
			EXPECT_STREQ(window->ChildAt(i + 1)->Name(), buttons[i].name);
			EXPECT_EQ(window->ChildAt(i + 1)->Frame(), buttons[i].frame) << i;
		}
	});

	// The text-control button has its own face, the others the string view's.
	vkit::Image screen;
	ASSERT_EQ(drv::CaptureScreen(&screen), B_OK);
	BPoint origin = windows[0].frame.LeftTop();
	struct {
		int x;
		int y;
		const unsigned char* icon;
	} faces[] = {
		{1, 0, stringviewicon},
		{26, 0, vilotextcontrol},
		{1, 25, stringviewicon},
		{26, 25, stringviewicon},
	};
	for (const auto& face : faces) {
		// Adding 12 samples near the middle of a 24 pixel wide button, the same pixel that
		// IconPixel reads from the icon.
		EXPECT_EQ(drv::PixelAt(screen, origin.x + face.x + 12, origin.y + face.y + 12),
			IconPixel(face.icon, 12, 12))
			<< face.x << "," << face.y;
	}

	// Each press prints its line once.
	struct {
		BPoint where;
		const char* line;
	} presses[] = {
		{BPoint(12, 12), "New StringView\n"},
		{BPoint(38, 12), "New TextControl\n"},
		{BPoint(12, 37), "New ButtonControl\n"},
		{BPoint(38, 37), "New PictureControl\n"},
	};
	// Capturing restarts for each press and the whole output is compared, so a line printed twice
	// or by a neighbouring button fails.
	for (const auto& press : presses) {
		drv::StartCapturingOutput();
		drv::Click(origin + press.where);
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		std::string output = drv::CapturedOutput();
		drv::StopCapturingOutput();
		EXPECT_EQ(output, press.line);
	}

	drv::CloseWindow(target);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_TRUE(drv::Windows().empty());
}
