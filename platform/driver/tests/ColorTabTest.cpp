// Colour controls and tab views as a user works them.
#include "ControlsFixture.h"

#include <ColorControl.h>
#include <TabView.h>
#include <TextControl.h>

namespace {

rgb_color
color_of(BWindow* window, const char* name)
{
	return static_cast<BColorControl*>(window->FindView(name))->ValueAsColor();
}

} // namespace

TEST_F(ControlsTest, ColorControlTakesClicksTypingAndKeys)
{
	Open(BRect(100, 100, 499, 299));
	BColorControl* color =
		Add(new BColorControl(BPoint(10, 10), B_CELLS_32x8, 6, "color", new BMessage('Col1')));
	color->SetValue(rgb_color{10, 20, 30, 255});
	Show();
	EXPECT_EQ(State("color").text, "#0a141e");
	EXPECT_EQ(State("_green").text, "20");

	// The red ramp is the second quarter from the top; its right end is full red.
	BRect ramps;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BView* view = window->FindView("color");
		BRect frame = view->Bounds();
		// The ramps lie left of the fields.
		ramps = BRect(2, 2, window->FindView("_red")->Frame().left - 9, 8 * 6 + 1);
		EXPECT_GT(frame.Width(), ramps.Width());
	}));
	float redRow = ramps.top + 2 * 6 + 3;
	ClickAt("color", ramps.right - 1, redRow);
	Received received = fWindow->Received();
	ASSERT_FALSE(received.empty());
	EXPECT_EQ(received.back().substr(0, 4), "Col1");
	ASSERT_TRUE(drv::WithWindow(Window(), [](BWindow* window) {
		rgb_color value = color_of(window, "color");
		EXPECT_EQ(value.red, 255);
		EXPECT_EQ(value.green, 20);
		EXPECT_EQ(value.blue, 30);
	}));
	EXPECT_EQ(State("_red").text, "255");

	// The grey ramp at its left end is black, all three at once.
	ClickAt("color", ramps.left, ramps.top + 3);
	ASSERT_TRUE(drv::WithWindow(Window(), [](BWindow* window) {
		EXPECT_EQ(color_of(window, "color"), (rgb_color{0, 0, 0, 255}));
	}));
	fWindow->Received();

	// Typed into the blue field; beyond the range it is taken as 255.
	ASSERT_TRUE(drv::ClickView(Window(), "_blue"));
	Settle();
	drv::TypeText("700");
	drv::PressKey(B_ENTER);
	Settle();
	EXPECT_EQ(State("_blue").text, "255");
	ASSERT_TRUE(drv::WithWindow(
		Window(), [](BWindow* window) { EXPECT_EQ(color_of(window, "color").blue, 255); }));
	EXPECT_EQ(fWindow->Received().size(), 1u);

	// The keyboard: the focus on the ramps, Down to the green ramp, Right (with Shift) up.
	ASSERT_TRUE(drv::WithWindow(
		Window(), [](BWindow* window) { window->FindView("color")->MakeFocus(true); }));
	drv::PressKey(B_DOWN_ARROW);
	drv::PressKey(B_DOWN_ARROW);
	drv::PressKey(B_RIGHT_ARROW);
	drv::PressKey(B_RIGHT_ARROW, B_SHIFT_KEY);
	drv::PressKey(B_LEFT_ARROW);
	Settle();
	ASSERT_TRUE(drv::WithWindow(Window(), [](BWindow* window) {
		EXPECT_EQ(color_of(window, "color"), (rgb_color{0, 16, 255, 255}));
	}));
	EXPECT_EQ(fWindow->Received().size(), 3u);
}

TEST_F(ControlsTest, ColorControlLayoutsAndValues)
{
	struct Case {
		color_control_layout layout;
		float cell;
		float rampsWidth; // the grid of cells with its border
		float rampsHeight;
	} cases[] = {
		{B_CELLS_4x64, 2, 4 * 2 + 4, 64 * 2 + 4}, {B_CELLS_16x16, 4, 16 * 4 + 4, 16 * 4 + 4},
		{B_CELLS_64x4, 3, 64 * 3 + 4, 4 * 3 + 4},
		{(color_control_layout)7, 0, 32 + 4, 8 + 4}, // a layout and a size that cannot be
	};
	for (const Case& c : cases) {
		BColorControl control(BPoint(0, 0), c.layout, c.cell, "color");
		SCOPED_TRACE(c.layout);
		float expectedCell = c.cell >= 1 ? c.cell : 1;
		EXPECT_EQ(control.CellSize(), expectedCell);
		BView* red = control.FindView("_red");
		ASSERT_NE(red, nullptr);
		EXPECT_EQ(red->Frame().left, c.rampsWidth - 1 + 8);
		EXPECT_GE(control.Bounds().Height() + 1, c.rampsHeight);
	}
	BColorControl control(BPoint(0, 0), B_CELLS_32x8, 8, "color");
	control.SetValue(0x11223344);
	EXPECT_EQ(control.Value(), 0x11223300);
	EXPECT_EQ(control.ValueAsColor(), (rgb_color{0x11, 0x22, 0x33, 255}));
	control.SetLayout(B_CELLS_16x16);
	EXPECT_EQ(control.Layout(), B_CELLS_16x16);
	EXPECT_EQ(control.FindView("_red")->Frame().left, 16 * 8 + 3 + 8);
}

TEST_F(ControlsTest, TabViewShowsOneViewAtATime)
{
	Open(BRect(100, 100, 499, 349));
	BTabView* tabs = Add(new BTabView(BRect(10, 10, 380, 230), "tabs"));
	const char* names[] = {"General", "Colours", "Advanced"};
	for (const char* name : names) {
		BView* page = new BView(BRect(0, 0, 100, 50), name, B_FOLLOW_NONE, B_WILL_DRAW);
		page->AddChild(new BTextControl(
			BRect(5, 5, 95, 25), (std::string(name) + "_field").c_str(), NULL, name, NULL));
		tabs->AddTab(page);
	}
	tabs->TabAt(2)->SetLabel("More");
	tabs->TabAt(1)->SetEnabled(false);
	Show();
	vkit::ViewState state = State("tabs");
	EXPECT_EQ(state.items, (std::vector<std::string>{"General", "Colours", "More"}));
	EXPECT_EQ(state.value, 0);
	// Only the selected tab's view is in the window.
	EXPECT_FALSE(State("General_field").hidden);
	vkit::ViewState ignored;
	EXPECT_FALSE(drv::GetViewState(Window(), "Advanced_field", &ignored));

	BRect frames[3];
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
		for (int i = 0; i < 3; i++)
			frames[i] = tabs->TabFrame(i);
	}));
	EXPECT_EQ(frames[0].Width(), 99); // as usual: 100 pixels
	EXPECT_EQ(frames[1].left, frames[0].right + 1);
	ClickAt("tabs", frames[2].left + 20, frames[2].top + 8);
	EXPECT_EQ(State("tabs").value, 2);
	EXPECT_TRUE(drv::GetViewState(Window(), "Advanced_field", &ignored));
	EXPECT_FALSE(drv::GetViewState(Window(), "General_field", &ignored));
	// A disabled tab takes no click.
	ClickAt("tabs", frames[1].left + 20, frames[1].top + 8);
	EXPECT_EQ(State("tabs").value, 2);

	// The keyboard: Left passes the disabled tab by, Space selects.
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) { tabs->MakeFocus(true); }));
	drv::PressKey(B_LEFT_ARROW);
	Settle();
	EXPECT_EQ(State("tabs").details["focus_tab"], "0");
	EXPECT_EQ(State("tabs").value, 2);
	drv::PressKey(B_SPACE);
	Settle();
	EXPECT_EQ(State("tabs").value, 0);

	// Indices out of range change nothing; removing the selected tab selects its neighbour.
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
		tabs->Select(-1);
		tabs->Select(3);
		EXPECT_EQ(tabs->Selection(), 0);
		EXPECT_EQ(tabs->RemoveTab(7), nullptr);
		tabs->Select(2);
		BTab* removed = tabs->RemoveTab(2);
		ASSERT_NE(removed, nullptr);
		EXPECT_EQ(removed->View()->Parent(), nullptr);
		delete removed;
		EXPECT_EQ(tabs->Selection(), 1);
		EXPECT_EQ(tabs->CountTabs(), 2);
	}));
	EXPECT_TRUE(drv::GetViewState(Window(), "Colours_field", &ignored));
}

TEST_F(ControlsTest, TabWidthsFollowTheirMode)
{
	BTabView tabs(BRect(0, 0, 400, 200), "tabs", B_WIDTH_FROM_LABEL);
	tabs.AddTab(new BView(BRect(0, 0, 10, 10), "A", B_FOLLOW_NONE, 0));
	tabs.AddTab(new BView(BRect(0, 0, 10, 10), "A much longer label", B_FOLLOW_NONE, 0));
	float narrow = tabs.TabFrame(0).Width();
	float wide = tabs.TabFrame(1).Width();
	EXPECT_LT(narrow, wide);
	tabs.SetTabWidth(B_WIDTH_FROM_WIDEST);
	EXPECT_EQ(tabs.TabFrame(0).Width(), wide);
	EXPECT_EQ(tabs.TabFrame(1).Width(), wide);
	EXPECT_FALSE(tabs.TabFrame(2).IsValid());
	// The container lies below the tabs, whatever their height.
	tabs.SetTabHeight(30);
	EXPECT_EQ(tabs.ContainerView()->Frame().top, 33);
	tabs.SetTabHeight(-5);
	EXPECT_GT(tabs.TabHeight(), 5);
}
