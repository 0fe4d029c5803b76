// Buttons, check boxes and string views as a user works them.
#include "ControlsFixture.h"

#include <Button.h>
#include <CheckBox.h>
#include <StringView.h>

// Drives buttons, check boxes and a string view with simulated mouse and key input. The tests open
// the fixture's window, add the controls before showing it, then call Settle so that input has
// been handled before results are read. Buttons and check boxes are judged by the messages the
// window received, each check seeing just those since the previous one; State and captured pixels
// cover the rest.
TEST_F(ControlsTest, ButtonSendsOnClickAndAsDefaultOnEnter)
{
	Open();
	Add(new BButton(BRect(10, 10, 89, 33), "one", "One", new BMessage('Btn1')));
	BButton* two = Add(new BButton(BRect(100, 10, 179, 33), "two", "Two", new BMessage('Btn2')));
	two->MakeDefault(true);
	Show();
	ASSERT_TRUE(drv::ClickView(Window(), "one"));
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Btn1 value=0"}));
	// Enter anywhere presses the default button; the focused button takes Space.
	drv::PressKey(B_ENTER);
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Btn2 value=0"}));
	// Pressed, then released outside: nothing.
	BPoint inside = ScreenPoint("one", 5, 5);
	// The button ends at y 33 and the press is at y 15 in the window, so moving down by 100 leaves
	// it before the release.
	drv::MouseDown(inside);
	drv::MouseMove(inside + BPoint(0, 100), B_PRIMARY_MOUSE_BUTTON);
	drv::MouseUp(inside + BPoint(0, 100));
	Settle();
	EXPECT_TRUE(fWindow->Received().empty());
	ASSERT_TRUE(drv::WithWindow(Window(),
		[](BWindow* window) { EXPECT_EQ(window->DefaultButton(), window->FindView("two")); }));
}

TEST_F(ControlsTest, DisabledButtonIgnoresClickAndEnter)
{
	Open();
	BButton* button = Add(new BButton(BRect(10, 10, 89, 33), "b", "B", new BMessage('Btn1')));
	button->MakeDefault(true);
	// Disabled after becoming the default, so Enter is tried on a default button that must stay
	// silent.
	button->SetEnabled(false);
	Show();
	drv::ClickView(Window(), "b");
	drv::PressKey(B_ENTER);
	Settle();
	EXPECT_TRUE(fWindow->Received().empty());
	EXPECT_FALSE(State("b").enabled);
}

TEST_F(ControlsTest, CheckBoxTogglesByClickAndSpaceUnlessDisabled)
{
	Open();
	Add(new BCheckBox(BRect(10, 10, 150, 21), "check", "Check me", new BMessage('Chk1')));
	BCheckBox* off =
		Add(new BCheckBox(BRect(10, 30, 150, 41), "off", "Disabled", new BMessage('Chk2')));
	off->SetEnabled(false);
	Show();
	ClickAt("check", 3, 5);
	EXPECT_EQ(fWindow->Received(), Received({"Chk1 value=1"}));
	EXPECT_EQ(State("check").value, 1);
	// The click does not take the focus; Tab does, then Space toggles.
	drv::PressKey(B_TAB);
	Settle();
	EXPECT_TRUE(State("check").focus);
	drv::PressKey(B_SPACE);
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Chk1 value=0"}));
	// Disabled: neither click nor Space, and Tab passes it by.
	ClickAt("off", 3, 5);
	drv::PressKey(B_TAB);
	drv::PressKey(B_SPACE);
	Settle();
	EXPECT_FALSE(State("off").focus);
	EXPECT_EQ(State("off").value, 0);
	// The 1 comes from the first box: Tab skipped the disabled one and left the focus on "check",
	// so Space turned it from 0 back to 1.
	EXPECT_EQ(fWindow->Received(), Received({"Chk1 value=1"}));
}

TEST_F(ControlsTest, StringViewShowsItsTextInItsHighColour)
{
	Open();
	BStringView* view = Add(new BStringView(BRect(10, 10, 200, 30), "label", "Hello"));
	view->SetHighColor(200, 0, 0);
	view->SetFont(be_bold_font);
	Show();
	ASSERT_TRUE(drv::WithWindow(Window(), [](BWindow* window) {
		static_cast<BStringView*>(window->FindView("label"))->SetText("Hello world");
	}));
	Settle();
	EXPECT_EQ(State("label").text, "Hello world");
	vkit::Image image = Capture(fWindow);
	int reds = 0;
	for (int y = 10; y <= 30; y++) {
		// 200 is 0xc8, so a pixel counts just when it has the full high colour; blended glyph
		// edges do not match.
		for (int x = 10; x <= 200; x++)
			reds += drv::PixelAt(image, x, y) == 0xc80000 ? 1 : 0;
	}
	EXPECT_GT(reds, 20);
}
