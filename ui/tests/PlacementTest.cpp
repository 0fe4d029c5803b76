// Window placement on screens of several sizes.
#include "Placement.h"

#include <Window.h>

#include "driver/Driver.h"

#include <gtest/gtest.h>

namespace drv = vkit::driver;

namespace {

struct PlacementCase {
	const char* window;
	BRect frame;
	top_of_screen_row row;
	BRect expected;
};

BRect
Placed(BRect frame, void (*place)(BWindow*, top_of_screen_row), top_of_screen_row row)
{
	BWindow* window = new BWindow(frame, "Placed", B_TITLED_WINDOW, B_NOT_RESIZABLE);
	place(window, row);
	BRect result = window->Frame();
	window->Quit();
	return result;
}

BRect
Centered(BRect frame)
{
	BWindow* window = new BWindow(frame, "Centered", B_MODAL_WINDOW, B_NOT_RESIZABLE);
	CenterWindowOnScreen(window);
	BRect result = window->Frame();
	window->Quit();
	return result;
}

} // namespace

// The default frames of the start-up windows and the Compile log's frame.
const PlacementCase kTiledScreen[] = {
	{"main window", BRect(5, 30, 700, 54), kMainWindowRow, BRect(5, 30, 898, 80)},
	{"Project", BRect(0, 0, 225, 155), kProjectWindowRow, BRect(673, 110, 898, 265)},
	{"Properties", BRect(0, 0, 225, 150), kPropertiesWindowRow, BRect(673, 296, 898, 565)},
	{"Toolbox", BRect(0, 0, 50, 300), kToolboxWindowRow, BRect(5, 110, 55, 563)},
	{"Compile Log", BRect(0, 0, 800, 170), kCompileLogRow, BRect(5, 592, 898, 757)},
};

TEST(Placement, ToolWindowsTileA1024By768Screen)
{
	drv::Start(1024, 768, NULL);
	for (const PlacementCase& c : kTiledScreen)
		EXPECT_EQ(Placed(c.frame, TopOfScreen, c.row), c.expected) << c.window;
}

TEST(Placement, OnASmallScreenWindowsStayButAreStillSized)
{
	// A 300 x 200 screen: the Project window's and Properties' points (-49, ...) fall
	// outside, and the Toolbox's height becomes negative.
	drv::Start(300, 200, NULL);
	EXPECT_EQ(
		Placed(BRect(0, 0, 225, 155), TopOfScreen, kProjectWindowRow), BRect(0, 0, 225, 155));
	BRect properties = Placed(BRect(10, 10, 235, 160), TopOfScreen, kPropertiesWindowRow);
	EXPECT_EQ(properties.LeftTop(), BPoint(10, 10));
	EXPECT_EQ(properties.Height(), 269);
	EXPECT_EQ(Placed(BRect(5, 30, 700, 54), TopOfScreen, kMainWindowRow).Width(), 169);
}

TEST(Placement, DialogsAreCentredUnlessLargerThanTheScreen)
{
	drv::Start(1024, 768, NULL);
	// The New Project dialog's frame: 290 x 232 bounds.
	EXPECT_EQ(Centered(BRect(367, 268, 657, 500)).LeftTop(), BPoint(366.5f, 267.5f));
	EXPECT_EQ(Centered(BRect(0, 0, 350, 120)).LeftTop(), BPoint(336.5f, 323.5f));
	// Larger than the screen: the target point is negative, so the window stays.
	EXPECT_EQ(Centered(BRect(10, 20, 1510, 1020)), BRect(10, 20, 1510, 1020));
}
