// Boxes and radio buttons as a user works them.
#include "ControlsFixture.h"

#include <Box.h>
#include <CheckBox.h>
#include <RadioButton.h>

TEST_F(ControlsTest, RadioButtonsKeepOneOnPerParent)
{
	Open();
	BView* group = Add(new BView(BRect(10, 10, 200, 90), "group", B_FOLLOW_NONE, B_WILL_DRAW));
	const char* names[] = {"red", "green", "blue"};
	for (int i = 0; i < 3; i++) {
		BMessage* message = new BMessage('Rad0' + i);
		group->AddChild(
			new BRadioButton(BRect(5, 5 + 20 * i, 150, 17 + 20 * i), names[i], names[i], message));
	}
	// Another group beside it, whose button stays on whatever the first group does.
	BRadioButton* other =
		Add(new BRadioButton(BRect(210, 15, 290, 27), "other", "Other", new BMessage('Oth0')));
	other->SetValue(B_CONTROL_ON);
	Show();

	ClickAt("green", 3, 5);
	EXPECT_EQ(fWindow->Received(), Received({"Rad1 value=1"}));
	ClickAt("blue", 3, 5);
	EXPECT_EQ(fWindow->Received(), Received({"Rad2 value=1"}));
	EXPECT_EQ(State("green").value, 0);
	EXPECT_EQ(State("blue").value, 1);
	EXPECT_EQ(State("other").value, 1);

	// The program's SetValue() turns the others off too, without a message.
	ASSERT_TRUE(drv::WithWindow(Window(), [](BWindow* window) {
		static_cast<BRadioButton*>(window->FindView("red"))->SetValue(B_CONTROL_ON);
	}));
	Settle();
	EXPECT_TRUE(fWindow->Received().empty());
	EXPECT_EQ(State("red").value, 1);
	EXPECT_EQ(State("blue").value, 0);

	// From the keyboard: Tab to the first, the arrows move the choice, Space chooses.
	drv::PressKey(B_TAB);
	Settle();
	ASSERT_TRUE(State("red").focus);
	drv::PressKey(B_DOWN_ARROW);
	Settle();
	EXPECT_TRUE(State("green").focus);
	EXPECT_EQ(State("green").value, 1);
	EXPECT_EQ(State("red").value, 0);
	drv::PressKey(B_UP_ARROW);
	drv::PressKey(B_SPACE);
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Rad1 value=1", "Rad0 value=1", "Rad0 value=1"}));
	EXPECT_EQ(State("other").value, 1);
}

TEST_F(ControlsTest, RadioButtonAttachedOnTurnsTheGroupOff)
{
	Open();
	BRadioButton* first =
		Add(new BRadioButton(BRect(10, 10, 100, 22), "first", "First", new BMessage('Rad0')));
	first->SetValue(B_CONTROL_ON);
	BRadioButton* second = new BRadioButton("second", "Second", new BMessage('Rad1'));
	second->SetValue(B_CONTROL_ON);
	second->MoveTo(10, 30);
	Add(second);
	Show();
	EXPECT_EQ(State("first").value, 0);
	EXPECT_EQ(State("second").value, 1);
	// Made without a frame, it took the size of its box and label.
	vkit::ViewState state = State("second");
	EXPECT_GT(state.frame.Width(), 40);
	EXPECT_GE(state.frame.Height(), 10);
	EXPECT_LE(state.frame.Height(), 16);
}

TEST_F(ControlsTest, BoxBordersAndLabels)
{
	struct Case {
		border_style border;
		uint32 outer; // the left edge, halfway down
		uint32 inner; // one pixel inside it
	} cases[] = {
		{B_FANCY_BORDER, 0x989898, 0xffffff},
		{B_PLAIN_BORDER, 0xffffff, 0xd8d8d8},
		{B_NO_BORDER, 0xd8d8d8, 0xd8d8d8},
	};
	Open();
	for (int i = 0; i < 3; i++) {
		BString name;
		name.SetToFormat("box%d", i);
		BBox* box = Add(new BBox(BRect(10 + 90 * i, 10, 90 + 90 * i, 90), name.String(),
			B_FOLLOW_NONE, B_WILL_DRAW, cases[i].border));
		box->SetLabel("Label");
	}
	Show();
	vkit::Image image = Capture(fWindow);
	for (int i = 0; i < 3; i++) {
		SCOPED_TRACE(i);
		int x = 10 + 90 * i;
		EXPECT_EQ(drv::PixelAt(image, x, 60), cases[i].outer);
		EXPECT_EQ(drv::PixelAt(image, x + 1, 60), cases[i].inner);
	}
	EXPECT_EQ(State("box0").text, "Label");
	EXPECT_EQ(State("box0").details["border"], "fancy");

	// The border runs through the middle of the label, which is written over it in black.
	ASSERT_TRUE(drv::WithWindow(Window(), [](BWindow* window) {
		BBox* box = static_cast<BBox*>(window->FindView("box0"));
		float offset = box->TopBorderOffset();
		EXPECT_GT(offset, 3);
		EXPECT_LT(offset, 10);
		BRect inner = box->InnerFrame();
		EXPECT_EQ(inner.left, 2);
		EXPECT_GT(inner.top, offset);
		EXPECT_EQ(inner.bottom, 78);
	}));
	int dark = 0;
	for (int y = 10; y < 24; y++) {
		for (int x = 20; x < 50; x++)
			dark += drv::PixelAt(image, x, y) < 0x404040 ? 1 : 0;
	}
	EXPECT_GT(dark, 10);
}

TEST_F(ControlsTest, BoxWithAViewAsLabelAndAFramelessChild)
{
	Open();
	BBox* box = Add(new BBox(BRect(10, 10, 200, 120), "box"));
	BCheckBox* check =
		new BCheckBox(BRect(0, 0, 80, 12), "check", "Enabled", new BMessage('Chk1'));
	ASSERT_EQ(box->SetLabel(check), B_OK);
	// A view that has a parent already cannot be a label.
	EXPECT_EQ(box->SetLabel(fWindow->Panel()), B_BAD_VALUE);
	BRadioButton* radio = new BRadioButton("radio", "Inside", NULL);
	BBox* frameless = new BBox("frameless", B_WILL_DRAW, B_PLAIN_BORDER, radio);
	frameless->MoveTo(210, 10);
	Add(frameless);
	Show();
	EXPECT_EQ(box->LabelView(), check);
	EXPECT_EQ(box->Label(), nullptr);
	vkit::ViewState state = State("check");
	EXPECT_EQ(state.frame.LeftTop(), BPoint(10, 0));
	// The label view works as itself.
	ClickAt("check", 3, 5);
	EXPECT_EQ(fWindow->Received(), Received({"Chk1 value=1"}));

	// The frameless box fits its child inside its plain border.
	vkit::ViewState outer = State("frameless");
	vkit::ViewState inner = State("radio");
	EXPECT_EQ(inner.frame.LeftTop(), BPoint(1, 1));
	EXPECT_EQ(outer.frame.Width(), inner.frame.Width() + 2);
	EXPECT_EQ(outer.frame.Height(), inner.frame.Height() + 2);

	// A text label again: the view goes.
	ASSERT_TRUE(drv::WithWindow(Window(), [](BWindow* window) {
		static_cast<BBox*>(window->FindView("box"))->SetLabel("Text");
		EXPECT_EQ(window->FindView("check"), nullptr);
	}));
	EXPECT_EQ(State("box").text, "Text");
}
