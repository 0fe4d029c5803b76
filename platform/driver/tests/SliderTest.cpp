// Sliders and status bars as a user works them and a program drives them.
#include "ControlsFixture.h"

#include <Slider.h>
#include <StatusBar.h>

namespace {

// A slider that shows its value as its update text.
class ValueSlider : public BSlider {
public:
	using BSlider::BSlider;

	const char* UpdateText() const override
	{
		fText.SetToFormat("%d%%", (int)Value());
		return fText.String();
	}

private:
	mutable BString fText;
};

BSlider*
find_slider(BWindow* window, const char* name)
{
	return static_cast<BSlider*>(window->FindView(name));
}

} // namespace

class SliderTest : public ControlsTest {
protected:
	// The middle of the thumb and the ends of the thumb's run, in the slider.
	void Geometry(const char* name, BPoint* thumb, float* from, float* to)
	{
		ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
			BSlider* slider = find_slider(window, name);
			BRect frame = slider->ThumbFrame();
			*thumb = BPoint(
				floorf((frame.left + frame.right) / 2), floorf((frame.top + frame.bottom) / 2));
			int32 minimum, maximum;
			slider->GetLimits(&minimum, &maximum);
			BRect bar = slider->BarFrame();
			*from = bar.left;
			*to = bar.right;
		}));
	}
};

TEST_F(SliderTest, DraggingSendsModificationsThenTheValueOnRelease)
{
	Open();
	BSlider* slider = Add(
		new ValueSlider(BRect(10, 10, 210, 60), "slider", "Volume", new BMessage('Sld1'), 0, 100));
	slider->SetModificationMessage(new BMessage('Mod1'));
	slider->SetLimitLabels("Quiet", "Loud");
	Show();
	BPoint thumb;
	float from, to;
	Geometry("slider", &thumb, &from, &to);
	EXPECT_EQ(State("slider").value, 0);

	BPoint start = ScreenPoint("slider", thumb.x, thumb.y);
	drv::MouseDown(start);
	drv::MouseMove(start + BPoint(40, 0), B_PRIMARY_MOUSE_BUTTON);
	drv::MouseMove(start + BPoint(400, 30), B_PRIMARY_MOUSE_BUTTON);
	drv::MouseUp(start + BPoint(400, 30));
	Settle();
	// Past the end, the value stays at the maximum.
	Received received = fWindow->Received();
	ASSERT_GE(received.size(), 2u);
	EXPECT_EQ(received.front().substr(0, 4), "Mod1");
	EXPECT_EQ(received.back(), "Sld1 value=100");
	EXPECT_EQ(State("slider").value, 100);
	EXPECT_EQ(State("slider").details["update_text"], "100%");

	// A press on the bar away from the thumb puts the value there; the middle is 50.
	Geometry("slider", &thumb, &from, &to);
	ClickAt("slider", floorf((from + to) / 2), thumb.y);
	received = fWindow->Received();
	ASSERT_FALSE(received.empty());
	EXPECT_EQ(received.back(), "Sld1 value=50");

	// Pressed on the thumb and released without moving: nothing.
	Geometry("slider", &thumb, &from, &to);
	ClickAt("slider", thumb.x + 2, thumb.y);
	EXPECT_TRUE(fWindow->Received().empty());
}

TEST_F(SliderTest, KeysMoveByTheIncrementWithinTheLimits)
{
	Open();
	BSlider* slider =
		Add(new BSlider(BRect(10, 10, 210, 50), "slider", "Speed", new BMessage('Sld1'), 0, 20));
	slider->SetKeyIncrementValue(5);
	slider->SetValue(10);
	Show();
	drv::PressKey(B_TAB);
	Settle();
	ASSERT_TRUE(State("slider").focus);
	struct Step {
		char key;
		int32 value;
	} steps[] = {
		{B_RIGHT_ARROW, 15},
		{B_UP_ARROW, 20},
		{B_RIGHT_ARROW, 20}, // at the limit: no message
		{B_HOME, 0},
		{B_LEFT_ARROW, 0},
		{B_END, 20},
		{B_DOWN_ARROW, 15},
	};
	Received expected;
	int32 last = 10;
	for (const Step& step : steps) {
		drv::PressKey(step.key);
		Settle();
		EXPECT_EQ(State("slider").value, step.value) << (int)step.key;
		if (step.value != last)
			expected.push_back("Sld1 value=" + std::to_string(step.value));
		last = step.value;
	}
	EXPECT_EQ(fWindow->Received(), expected);
}

TEST_F(SliderTest, ProgramValuesStayWithinTheLimits)
{
	BSlider slider(BRect(0, 0, 200, 40), "slider", NULL, NULL, 10, -10);
	int32 minimum, maximum;
	slider.GetLimits(&minimum, &maximum);
	EXPECT_EQ(minimum, -10);
	EXPECT_EQ(maximum, 10);
	struct Case {
		int32 set;
		int32 value;
		float position;
	} cases[] = {{0, 0, 0.5f}, {11, 10, 1}, {-1000000, -10, 0}, {5, 5, 0.75f}};
	for (const Case& c : cases) {
		slider.SetValue(c.set);
		EXPECT_EQ(slider.Value(), c.value) << c.set;
		EXPECT_FLOAT_EQ(slider.Position(), c.position) << c.set;
	}
	slider.SetPosition(0.25f);
	EXPECT_EQ(slider.Value(), -5);
	slider.SetPosition(-3);
	EXPECT_EQ(slider.Value(), -10);
	// Narrower limits pull the value in.
	slider.SetValue(10);
	slider.SetLimits(0, 4);
	EXPECT_EQ(slider.Value(), 4);
	// Limits that are one value: the thumb stays at the start.
	slider.SetLimits(3, 3);
	EXPECT_EQ(slider.Value(), 3);
	EXPECT_FLOAT_EQ(slider.Position(), 0);
	EXPECT_EQ(slider.ValueForPoint(BPoint(150, 20)), 3);
	slider.SetHashMarkCount(-4);
	EXPECT_EQ(slider.HashMarkCount(), 0);
	slider.SetSnoozeAmount(1);
	EXPECT_EQ(slider.SnoozeAmount(), 5000);
	slider.SetKeyIncrementValue(0);
	EXPECT_EQ(slider.KeyIncrementValue(), 1);
}

TEST_F(SliderTest, VerticalSliderHasItsMaximumAtTheTop)
{
	Open();
	Add(new BSlider(BRect(10, 10, 60, 190), "slider", "Level", new BMessage('Sld1'), 0, 10,
		B_VERTICAL, B_TRIANGLE_THUMB));
	Show();
	BPoint thumb;
	float from, to;
	Geometry("slider", &thumb, &from, &to);
	vkit::ViewState state = State("slider");
	// At the minimum, the thumb is at the bottom.
	EXPECT_GT(thumb.y, state.frame.Height() / 2);
	float top = 0, bottom = 0;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BRect bar = find_slider(window, "slider")->BarFrame();
		top = bar.top;
		bottom = bar.bottom;
	}));
	ClickAt("slider", thumb.x, top + 2);
	EXPECT_EQ(fWindow->Received(), Received({"Sld1 value=10"}));
	ClickAt("slider", thumb.x, floorf((top + bottom) / 2));
	EXPECT_EQ(fWindow->Received(), Received({"Sld1 value=5"}));
}

TEST_F(SliderTest, BarAndFillColours)
{
	Open();
	BSlider* slider = Add(new BSlider(BRect(10, 10, 210, 50), "slider", NULL, NULL, 0, 100));
	slider->SetBarColor({0, 200, 0, 255});
	rgb_color fill = {200, 0, 0, 255};
	slider->UseFillColor(true, &fill);
	slider->SetValue(50);
	Show();
	BRect bar;
	ASSERT_TRUE(drv::WithWindow(
		Window(), [&](BWindow* window) { bar = find_slider(window, "slider")->BarFrame(); }));
	vkit::Image image = Capture(fWindow);
	int y = 10 + (int)floorf((bar.top + bar.bottom) / 2);
	EXPECT_EQ(drv::PixelAt(image, 10 + (int)bar.left + 20, y), 0xc80000u);
	EXPECT_EQ(drv::PixelAt(image, 10 + (int)bar.right - 20, y), 0x00c800u);
	rgb_color color;
	EXPECT_TRUE(slider->FillColor(&color));
	EXPECT_EQ(color, fill);
}

TEST_F(ControlsTest, StatusBarFollowsUpdatesFromAnyThread)
{
	Open();
	BStatusBar* bar = Add(new BStatusBar(BRect(10, 10, 210, 20), "status", "Copying:", "files"));
	bar->SetBarColor({200, 0, 0, 255});
	// As high as its text and its bar: the bar is the bottom 16 pixels.
	bar->ResizeToPreferred();
	Show();
	// Another thread tells the window, as a copying thread would.
	BMessage update(B_UPDATE_STATUS_BAR);
	update.AddFloat("delta", 25);
	update.AddString("text", "notes.txt");
	update.AddString("trailing_text", "3 of 12");
	BMessenger target(bar);
	ASSERT_EQ(target.SendMessage(&update), B_OK);
	Settle();
	vkit::ViewState state = State("status");
	EXPECT_EQ(state.text, "notes.txt");
	EXPECT_EQ(state.value, 25);
	EXPECT_EQ(state.details["trailing_text"], "3 of 12");
	EXPECT_EQ(state.details["label"], "Copying:");

	// A quarter filled: red near the left, white near the right.
	BRect frame;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) { frame = bar->Frame(); }));
	vkit::Image image = Capture(fWindow);
	int y = (int)frame.bottom - 8;
	EXPECT_EQ(drv::PixelAt(image, (int)frame.left + 10, y), 0xc80000u);
	EXPECT_EQ(drv::PixelAt(image, (int)frame.right - 10, y), 0xffffffu);

	// The value stays between 0 and the maximum.
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
		bar->Update(1000);
		EXPECT_EQ(bar->CurrentValue(), 100);
		bar->Update(-5000);
		EXPECT_EQ(bar->CurrentValue(), 0);
		bar->SetMaxValue(10);
		bar->SetTo(7);
		EXPECT_EQ(bar->CurrentValue(), 7);
		bar->SetMaxValue(5);
		EXPECT_EQ(bar->CurrentValue(), 5);
		bar->SetMaxValue(-1);
		EXPECT_EQ(bar->CurrentValue(), 0);
	}));

	BMessage reset(B_RESET_STATUS_BAR);
	reset.AddString("label", "Done");
	ASSERT_EQ(target.SendMessage(&reset), B_OK);
	Settle();
	state = State("status");
	EXPECT_EQ(state.text, "");
	EXPECT_EQ(state.details["label"], "Done");
	EXPECT_EQ(state.details.count("trailing_label"), 0u);
	EXPECT_EQ(state.details["max"], "100");
}
