// The keyboard focus: Tab visits the controls left to right and top to bottom whatever order
// they were added in, and every focusable control shows the focus mark while it has it.
#include "ControlsFixture.h"

#include <Alert.h>
#include <Button.h>
#include <CheckBox.h>
#include <ListView.h>
#include <PictureButton.h>
#include <ScrollView.h>
#include <TextControl.h>

namespace {

const uint32 kFocusMark = 0x0000e5;


} // namespace

class FocusTest : public ControlsTest {
protected:
	// Controls added bottom right first; the rows are (field, check box), (picture button,
	// default button, button) with tops a few pixels apart, then the scrolled list.
	void OpenControls()
	{
		Open(BRect(100, 100, 419, 339));
		BListView* list = new BListView(BRect(12, 112, 150, 200), "list");
		Add(new BScrollView("scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
		Add(new BButton(BRect(200, 60, 279, 83), "button", "Other", new BMessage('Btn2')));
		BButton* okay =
			Add(new BButton(BRect(100, 62, 179, 85), "default", "Okay", new BMessage('Btn1')));
		okay->MakeDefault(true);
		BView* recorder = Add(
			new BView(BRect(0, 0, 23, 23), "recorder", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW));
		BPicture* off = RecordSquare(recorder, {255, 255, 255, 255});
		BPicture* on = RecordSquare(recorder, {0, 0, 0, 255});
		Add(new BPictureButton(BRect(40, 64, 63, 87), "picture", off, on, new BMessage('Tbnp')));
		delete off;
		delete on;
		recorder->RemoveSelf();
		delete recorder;
		Add(new BCheckBox(BRect(170, 14, 300, 25), "check", "Check", new BMessage('Chk1')));
		Add(new BTextControl(BRect(10, 10, 150, 30), "field", "Name", "", NULL));
		Show();
	}

	// The focused view's name, "field" for the text control whose field has the focus.
	std::string Focused()
	{
		std::string name = "none";
		drv::WithWindow(Window(), [&](BWindow* window) {
			BView* focus = window->CurrentFocus();
			if (focus != NULL && focus->Parent() != NULL
				&& dynamic_cast<BTextControl*>(focus->Parent()) != NULL) {
				focus = focus->Parent();
			}
			if (focus != NULL)
				name = focus->Name();
		});
		return name;
	}

	// Whether the focus mark shows anywhere in the view's frame (window coordinates).
	bool ShowsMark(const char* name)
	{
		BRect frame;
		drv::WithWindow(Window(), [&](BWindow* window) {
			BView* view = window->FindView(name);
			frame = view->ConvertToScreen(view->Bounds());
			frame.OffsetBy(-window->Frame().LeftTop());
		});
		vkit::Image image = Capture(fWindow);
		for (int32 y = (int32)frame.top; y <= (int32)frame.bottom; y++) {
			for (int32 x = (int32)frame.left; x <= (int32)frame.right; x++) {
				if (drv::PixelAt(image, x, y) == kFocusMark)
					return true;
			}
		}
		return false;
	}
};

TEST_F(FocusTest, TabGoesLeftToRightTopToBottomAndShiftTabBack)
{
	OpenControls();
	const char* order[] = {"field", "check", "picture", "default", "button", "list"};
	for (const char* name : order) {
		drv::PressKey(B_TAB);
		Settle();
		EXPECT_EQ(Focused(), name);
	}
	drv::PressKey(B_TAB);
	Settle();
	EXPECT_EQ(Focused(), "field"); // around the end
	drv::PressKey(B_TAB, B_SHIFT_KEY);
	Settle();
	EXPECT_EQ(Focused(), "list");
	drv::PressKey(B_TAB, B_SHIFT_KEY);
	Settle();
	EXPECT_EQ(Focused(), "button");
}

TEST_F(FocusTest, EveryFocusableControlShowsTheFocusMark)
{
	OpenControls();
	const char* names[] = {"field", "check", "picture", "default", "button", "scroll"};
	for (const char* name : names)
		EXPECT_FALSE(ShowsMark(name)) << name << " before any focus";
	for (const char* name : names) {
		drv::PressKey(B_TAB);
		Settle();
		for (const char* other : names)
			EXPECT_EQ(ShowsMark(other), other == name) << other << " while " << name << " has it";
	}
	// Space and Enter on the focused picture button press it, as a click would.
	while (Focused() != "picture") {
		drv::PressKey(B_TAB);
		Settle();
	}
	drv::PressKey(B_SPACE);
	drv::PressKey(B_ENTER); // the focused button, not the default one
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Tbnp value=0", "Tbnp value=0"}));
}

TEST_F(FocusTest, TabInAnAlertGoesLeftToRight)
{
	BAlert* alert = new BAlert("", "Save the changes?", "Cancel", "Don't Save", "Save");
	alert->Go(NULL);
	Settle();
	BMessenger window = drv::FindWindow("");
	ASSERT_TRUE(window.IsValid());
	std::vector<std::string> visited;
	for (int i = 0; i < 3; i++) {
		drv::PressKey(B_TAB);
		Settle();
		drv::WithWindow(window, [&](BWindow* w) {
			BButton* button = dynamic_cast<BButton*>(w->CurrentFocus());
			visited.push_back(button != NULL ? button->Label() : "?");
		});
	}
	EXPECT_EQ(visited, std::vector<std::string>({"Cancel", "Don't Save", "Save"}));
	drv::PressKey(B_ESCAPE);
	drv::PressKey(B_ENTER);
	Settle();
}
