// Buttons, check boxes, labels, text fields and scroll views in full: values, behaviours,
// alignment, truncation, borders, and the constructors without a frame.
#include "ControlsFixture.h"

#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <ColorControl.h>
#include <ListView.h>
#include <MenuField.h>
#include <OutlineListView.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <ScrollBar.h>
#include <ScrollView.h>
#include <Slider.h>
#include <StatusBar.h>
#include <StringView.h>
#include <TabView.h>
#include <TextControl.h>
#include <TextView.h>

namespace {

// The leftmost and rightmost columns of a view that hold dark pixels, in the window.
void
ink_columns(const vkit::Image& image, BRect frame, int* first, int* last)
{
	*first = -1;
	*last = -1;
	// Goes through the columns from left to right, so the first one with ink sets both results and
	// each later one moves only the last. The edges of the frame are included. Both stay -1 when
	// there is no ink, which callers can test for.
	for (int x = (int)frame.left; x <= (int)frame.right; x++) {
		for (int y = (int)frame.top; y <= (int)frame.bottom; y++) {
			// The colour is compared as one number, which suits grey shades, where the three
			// channels are equal: 0x505050 counts as ink, 0x808080 does not.
			if (drv::PixelAt(image, x, y) < 0x606060) {
				if (*first < 0)
					*first = x;
				*last = x;
				// One dark pixel is enough for a column, so the rest of it is skipped.
				break;
			}
		}
	}
}

} // namespace

// Two boxes start partially on and differ only in SetPartialToOff, so one click on each shows the
// two ways out of that state: to on, which is the default, and to off.
TEST_F(ControlsTest, CheckBoxPartiallyOn)
{
	Open();
	BCheckBox* mixed =
		Add(new BCheckBox(BRect(10, 10, 150, 22), "mixed", "Mixed", new BMessage('Chk1')));
	mixed->SetValue(B_CONTROL_PARTIALLY_ON);
	BCheckBox* toOff =
		Add(new BCheckBox(BRect(10, 30, 150, 42), "off", "To off", new BMessage('Chk2')));
	toOff->SetValue(B_CONTROL_PARTIALLY_ON);
	toOff->SetPartialToOff(true);
	Show();
	EXPECT_EQ(State("mixed").value, B_CONTROL_PARTIALLY_ON);
	// A bar across the box, not a cross: dark in the middle row, light in the corners.
	vkit::Image image = Capture(fWindow);
	EXPECT_LT(drv::PixelAt(image, 15, 15), 0x303030u);
	EXPECT_EQ(drv::PixelAt(image, 14, 13), 0xffffffu);
	ClickAt("mixed", 3, 5);
	ClickAt("off", 3, 5);
	EXPECT_EQ(fWindow->Received(), Received({"Chk1 value=1", "Chk2 value=0"}));
	ClickAt("mixed", 3, 5);
	// Received hands over what has come in since the last call, so only the new click is listed.
	// It goes from on to off and not back to partially on.
	EXPECT_EQ(fWindow->Received(), Received({"Chk1 value=0"}));
	// Values other than the three are on.
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) { mixed->SetValue(42); }));
	// The value 42 is neither off nor partially on, so it is stored as B_CONTROL_ON.
	EXPECT_EQ(State("mixed").value, B_CONTROL_ON);
}

// Three buttons, one of each behaviour, are compared by the values they send and by how they look
// in the picture.
TEST_F(ControlsTest, ButtonValuesAndBehaviours)
{
	Open();
	BButton* toggle =
		Add(new BButton(BRect(10, 10, 100, 33), "toggle", "Toggle", new BMessage('Btn1')));
	toggle->SetBehavior(B_TOGGLE_BEHAVIOR);
	BButton* plain =
		Add(new BButton(BRect(110, 10, 200, 33), "plain", "Plain", new BMessage('Btn2')));
	// The value is set by the program on a button that does not toggle, so a click has to leave it
	// at 1.
	plain->SetValue(B_CONTROL_ON);
	BButton* popUp =
		Add(new BButton(BRect(210, 10, 290, 33), "popup", "Menu", new BMessage('Btn3')));
	popUp->SetBehavior(B_POP_UP_BEHAVIOR);
	Show();
	// A toggle turns before it tells; Space works it too.
	ClickAt("toggle", 20, 10);
	EXPECT_EQ(fWindow->Received(), Received({"Btn1 value=1"}));
	ClickAt("toggle", 20, 10);
	EXPECT_EQ(fWindow->Received(), Received({"Btn1 value=0"}));
	// Tab brings the focus to the toggle and Space presses it. This leaves the toggle on, which
	// the picture taken next depends on.
	drv::PressKey(B_TAB);
	drv::PressKey(B_SPACE);
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Btn1 value=1"}));
	// A button whose value is on shows pressed, as a pressed toggle does: the darker face.
	vkit::Image image = Capture(fWindow);
	// The same spot is read in both buttons, 5 across and 12 down from the top left corner, so the
	// two faces can be compared directly.
	uint32 pressedFace = drv::PixelAt(image, 10 + 5, 10 + 12);
	EXPECT_EQ(drv::PixelAt(image, 110 + 5, 10 + 12), pressedFace);
	EXPECT_LT(pressedFace, 0xd8d8d8u);
	// The plain button keeps its value when pressed; the pop-up one shows its marker.
	ClickAt("plain", 20, 10);
	EXPECT_EQ(fWindow->Received(), Received({"Btn2 value=1"}));
	int first, last;
	ink_columns(image, BRect(270, 15, 287, 28), &first, &last);
	// Looks at the right end of the button. No ink at all would give -1, so this says both that a
	// marker is there and that it starts inside the strip.
	EXPECT_GT(first, 270);
	EXPECT_EQ(popUp->Behavior(), (uint32)B_POP_UP_BEHAVIOR);
	// A behaviour that does not exist turns the button back into a plain one, even though it was a
	// pop-up button before.
	popUp->SetBehavior(77);
	EXPECT_EQ(popUp->Behavior(), (uint32)B_BUTTON_BEHAVIOR);
}

TEST_F(ControlsTest, StringViewsAlignAndTruncate)
{
	Open();
	struct Case {
		const char* name;
		alignment align;
		uint32 truncation;
		const char* shown; // "" when not cut
	} cases[] = {
		{"left", B_ALIGN_LEFT, B_NO_TRUNCATION, ""},
		{"right", B_ALIGN_RIGHT, B_NO_TRUNCATION, ""},
		{"centre", B_ALIGN_CENTER, B_NO_TRUNCATION, ""},
		{"end", B_ALIGN_LEFT, B_TRUNCATE_END, "A rather long lab\xE2\x80\xA6"},
		{"start", B_ALIGN_LEFT, B_TRUNCATE_BEGINNING, "\xE2\x80\xA6"},
	};
	// The order of the cases matters: the first three get a text that fits and are measured for
	// alignment, the last two get one that must be cut. Each view is 100 columns wide, from 10 to
	// 109, and the rows are 20 apart.
	for (int i = 0; i < 5; i++) {
		const Case& c = cases[i];
		const char* text = i < 3 ? "Short" : "A rather long label that does not fit";
		BStringView* view =
			Add(new BStringView(BRect(10, 10 + 20 * i, 109, 24 + 20 * i), c.name, text));
		view->SetAlignment(c.align);
		view->SetTruncation(c.truncation);
	}
	Show();
	vkit::Image image = Capture(fWindow);
	int lefts[3], rights[3];
	for (int i = 0; i < 3; i++) {
		ink_columns(image, BRect(10, 10 + 20 * i, 109, 24 + 20 * i), &lefts[i], &rights[i]);
		ASSERT_GE(lefts[i], 0) << cases[i].name;
	}
	// Left text starts within three columns of the edge at 10, right text ends close to 109, and
	// centred text has its middle near (10 + 109) / 2 = 59.5.
	EXPECT_LT(lefts[0], 13);
	EXPECT_GT(rights[1], 105);
	EXPECT_NEAR((lefts[2] + rights[2]) / 2.0, 59.5, 2);
	// Cut to the frame, with an ellipsis; what shows is what fits.
	std::string end = State("end").details["shown"];
	EXPECT_EQ(end.substr(0, 6), "A rath");
	// The ellipsis takes three bytes in UTF-8, so the last three bytes are compared.
	EXPECT_EQ(end.substr(end.size() - 3), "\xE2\x80\xA6");
	EXPECT_EQ(State("start").details["shown"].substr(0, 3), "\xE2\x80\xA6");
	// Only what is drawn is cut; the view keeps its whole text.
	EXPECT_EQ(State("end").text, "A rather long label that does not fit");
	int first, last;
	// This is the row of the view cut at its end: 10 + 3 * 20 = 70. The search goes on to 140,
	// past the view's edge at 109, so text drawn outside the frame would be found.
	ink_columns(image, BRect(10, 70, 140, 84), &first, &last);
	EXPECT_LE(last, 109);
}

TEST_F(ControlsTest, TextControlAlignmentAndDivider)
{
	Open();
	BTextControl* right =
		Add(new BTextControl(BRect(10, 10, 260, 30), "right", "Label:", "42", NULL));
	// The control starts at 10, so a divider of 100 lies at column 110 of the window.
	right->SetDivider(100);
	right->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_RIGHT);
	BTextControl* left =
		Add(new BTextControl(BRect(10, 40, 260, 60), "left", "Label:", "42", NULL));
	left->SetDivider(100);
	Show();
	alignment forLabel, forText;
	right->GetAlignment(&forLabel, &forText);
	EXPECT_EQ(forLabel, B_ALIGN_RIGHT);
	EXPECT_EQ(forText, B_ALIGN_RIGHT);
	vkit::Image image = Capture(fWindow);
	int labelFirst, labelLast, textFirst, textLast;
	// The label's strip ends before the divider at 110 and the text's strip starts after it, so
	// neither measures the other's letters.
	ink_columns(image, BRect(10, 14, 108, 27), &labelFirst, &labelLast);
	ink_columns(image, BRect(113, 14, 256, 27), &textFirst, &textLast);
	// The label ends by the divider; the text by the field's right edge.
	EXPECT_GT(labelFirst, 60);
	EXPECT_GT(textFirst, 230);
	ink_columns(image, BRect(10, 44, 108, 57), &labelFirst, &labelLast);
	ink_columns(image, BRect(113, 44, 256, 57), &textFirst, &textLast);
	EXPECT_LT(labelFirst, 14);
	EXPECT_LT(textFirst, 120);
	// Typing into the right-aligned field keeps the text at the right.
	ASSERT_TRUE(drv::WithWindow(
		Window(), [](BWindow* window) { window->FindView("right")->MakeFocus(true); }));
	drv::TypeText("12345");
	Settle();
	// The digits take the place of "42" and are not added to it.
	EXPECT_EQ(State("right").text, "12345");
	image = Capture(fWindow);
	ink_columns(image, BRect(113, 14, 256, 27), &textFirst, &textLast);
	EXPECT_GT(textLast, 245);
	EXPECT_GT(textFirst, 200);
}

TEST_F(ControlsTest, ScrollViewBordersBarsAndHighlight)
{
	// Each case pairs a border with its thickness, the inset: 0 for none, 1 for plain and 2 for
	// fancy.
	struct Case {
		bool horizontal;
		bool vertical;
		border_style border;
		float inset;
	} cases[] = {
		{false, false, B_NO_BORDER, 0},
		{true, false, B_PLAIN_BORDER, 1},
		{false, true, B_FANCY_BORDER, 2},
		{true, true, B_FANCY_BORDER, 2},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.border);
		// The scroll view takes the text view as its child and deletes it when it goes out of
		// scope at the end of each round, so the text view is not deleted here.
		BTextView* text = new BTextView(
			BRect(20, 30, 119, 79), "text", BRect(0, 0, 99, 49), B_FOLLOW_NONE, B_WILL_DRAW);
		BScrollView scroll("scroll", text, B_FOLLOW_NONE, 0, c.horizontal, c.vertical, c.border);
		// Where the target was, grown by the border and the bars.
		BRect frame = scroll.Frame();
		// With the fancy border the left edge is 20 - 2 = 18 and the right edge 119 + 2, plus the
		// width of a vertical bar if there is one. The target keeps its place and the scroll view
		// grows around it.
		EXPECT_EQ(frame.left, 20 - c.inset);
		EXPECT_EQ(frame.top, 30 - c.inset);
		EXPECT_EQ(frame.right, 119 + c.inset + (c.vertical ? B_V_SCROLL_BAR_WIDTH : 0));
		EXPECT_EQ(frame.bottom, 79 + c.inset + (c.horizontal ? B_H_SCROLL_BAR_HEIGHT : 0));
		EXPECT_EQ(text->Frame().LeftTop(), BPoint(c.inset, c.inset));
		EXPECT_EQ(scroll.ScrollBar(B_HORIZONTAL) != NULL, c.horizontal);
		EXPECT_EQ(scroll.ScrollBar(B_VERTICAL) != NULL, c.vertical);
		// Only the fancy border can be highlighted; the others answer B_ERROR.
		EXPECT_EQ(scroll.SetBorderHighlighted(true), c.border == B_FANCY_BORDER ? B_OK : B_ERROR);
		// Another border: the target moves inside the same frame.
		scroll.SetBorder(B_PLAIN_BORDER);
		EXPECT_EQ(scroll.Frame(), frame);
		EXPECT_EQ(text->Frame().LeftTop(), BPoint(1, 1));
		// The highlight set above does not outlast the change to a border that cannot show it.
		EXPECT_FALSE(scroll.IsBorderHighlighted());
		if (c.vertical) {
			BRect bar = scroll.ScrollBar(B_VERTICAL)->Frame();
			// The bar stands directly beside the target and stops one short of the right edge,
			// which leaves room for the plain border.
			EXPECT_EQ(bar.left, text->Frame().right + 1);
			EXPECT_EQ(bar.right, scroll.Bounds().right - 1);
		}
	}
	// Without a target, a scroll view is only its border.
	BScrollView empty("empty", NULL, B_FOLLOW_NONE, 0, false, true);
	EXPECT_EQ(empty.Target(), nullptr);

	// Highlighted, the fancy border shows the focus colour.
	Open();
	BListView* list = new BListView(BRect(20, 20, 120, 100), "list");
	BScrollView* shown = Add(new BScrollView("shown", list, B_FOLLOW_NONE, 0, false, true));
	shown->SetBorderHighlighted(true);
	Show();
	vkit::Image image = Capture(fWindow);
	// The list starts at 20 and the fancy border is 2 thick, so it covers columns 18 and 19. Row
	// 60 is halfway down the list, away from the corners.
	EXPECT_EQ(drv::PixelAt(image, 19, 60), 0x0000e5u);
}

// Each view is made by the constructor that takes no frame, and once shown its frame has to match
// what GetPreferredSize answers.
TEST_F(ControlsTest, ControlsWithoutAFrameTakeTheirPreferredSize)
{
	Open(BRect(100, 100, 599, 499));
	BView* panel = fWindow->Panel();
	BPopUpMenu* menu = new BPopUpMenu("Choice");
	menu->AddItem(new BMenuItem("A longer choice", NULL));
	BView* views[] = {
		new BButton("button", "Button", NULL),
		new BCheckBox("check", "Check box", NULL),
		new BRadioButton("radio", "Radio", NULL),
		new BStringView("label", "A label"),
		new BTextControl("field", "Name:", "text", NULL),
		new BSlider("slider", "Slider", NULL, 0, 10, B_HORIZONTAL),
		new BStatusBar("status", "Status"),
		new BMenuField("menu", "Menu:", menu),
		new BListView("list"),
		new BTabView("tabs"),
		new BBox("box"),
	};
	float y = 5;
	for (BView* view : views) {
		// MoveTo changes the position only, so the size checked later is still the one the view
		// took for itself.
		view->MoveTo(5, y);
		panel->AddChild(view);
		y += 30;
	}
	Show();
	for (BView* view : views) {
		SCOPED_TRACE(view->Name());
		ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
			BRect frame = view->Frame();
			EXPECT_TRUE(frame.IsValid());
			// Starts at -1, a size no valid frame has, so a view that gave no answer would fail
			// the comparison.
			float width = -1, height = -1;
			view->GetPreferredSize(&width, &height);
			EXPECT_EQ(frame.Width(), width);
			EXPECT_EQ(frame.Height(), height);
			EXPECT_GE(frame.Height(), 0);
		}));
	}
	// Sized from their labels.
	EXPECT_GT(State("button").frame.Width(), 40);
	EXPECT_GT(State("check").frame.Width(), 50);
	// The field holds the label and the menu side by side, so it has to be far wider than it is
	// high.
	EXPECT_GT(State("menu").frame.Width(), State("menu").frame.Height() * 4);
}

TEST_F(ControlsTest, ControlsRemovedWhileTheButtonIsHeld)
{
	// Each is pressed, then taken out of the window and deleted before the pointer moves on
	// and the button is released: nothing may reach it afterwards.
	struct Case {
		// This must be the name that make gives the view, because the press point is looked up by
		// it.
		const char* name;
		std::function<BView*()> make;
	} cases[] = {
		{"slider",
			[]() -> BView* {
				return new BSlider(BRect(10, 10, 210, 50), "slider", NULL, NULL, 0, 100);
			}},
		{"color",
			[]() -> BView* {
				return new BColorControl(BPoint(10, 10), B_CELLS_32x8, 6, "color", NULL);
			}},
		{"button",
			[]() -> BView* {
				return new BButton(BRect(10, 10, 90, 33), "button", "Button", NULL);
			}},
		{"list",
			[]() -> BView* {
				BListView* list = new BListView(BRect(10, 10, 110, 90), "list");
				for (int i = 0; i < 3; i++)
					list->AddItem(new BStringItem("row"));
				return list;
			}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		// Each round has a window of its own, which is quit at the end, so nothing held over from
		// one control can affect the next.
		Open();
		BView* view = Add(c.make());
		Add(new BButton(BRect(10, 150, 90, 173), "after", "After", new BMessage('Btn2')));
		Show();
		// The point is worked out while the view is still in the window and kept, because later
		// moves go to the place where the view was.
		BPoint press = ScreenPoint(c.name, 20, 8);
		drv::MouseDown(press);
		// A move with the button down puts the control in the middle of following the pointer when
		// it is taken away.
		drv::MouseMove(press + BPoint(10, 0), B_PRIMARY_MOUSE_BUTTON);
		Settle();
		ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
			view->RemoveSelf();
			BListView* list = dynamic_cast<BListView*>(view);
			// A list leaves its items to the program, so they are deleted here, while the list can
			// still be asked for them.
			for (int32 i = 0; list != NULL && i < list->CountItems(); i++)
				delete list->ItemAt(i);
			delete view;
		}));
		drv::MouseMove(press + BPoint(40, 5), B_PRIMARY_MOUSE_BUTTON);
		drv::MouseUp(press + BPoint(40, 5));
		Settle();
		// The window goes on working.
		ASSERT_TRUE(drv::ClickView(Window(), "after"));
		Settle();
		// The click on the second button is the only message, so the removed control sent nothing,
		// not even on the release.
		EXPECT_EQ(fWindow->Received(), Received({"Btn2 value=0"}));
		// Quit has to be called with the window locked, and it deletes the window; Open then makes
		// the next one.
		ASSERT_TRUE(fWindow->Lock());
		fWindow->Quit();
		Settle();
	}
}

TEST_F(ControlsTest, ControlsTakeNullForEveryText)
{
	// Made with NULL for every name, label and text, shown, then given NULL again by their
	// setters: each draws, answers its size and state, and shows no text.
	Open(BRect(100, 100, 599, 499));
	// A bare NULL could mean the text or an archive message, so the cast picks the constructor
	// that takes text. The row is kept out here because the outline list does not delete it.
	BListItem* row = new BStringItem((const char*)NULL);
	BTabView* tabs = NULL;
	Locked(fWindow, [&] {
		BView* panel = fWindow->Panel();
		BView* views[] = {
			new BButton(BRect(0, 0, 80, 20), NULL, NULL, NULL),
			new BCheckBox(BRect(0, 0, 80, 20), NULL, NULL, NULL),
			new BRadioButton(BRect(0, 0, 80, 20), NULL, NULL, NULL),
			new BStringView(BRect(0, 0, 80, 20), NULL, NULL),
			new BTextControl(BRect(0, 0, 80, 20), NULL, NULL, NULL, NULL),
			new BSlider(BRect(0, 0, 150, 40), NULL, NULL, NULL, 0, 10),
			new BStatusBar(BRect(0, 0, 150, 40), NULL, NULL, NULL),
			new BMenuField(BRect(0, 0, 150, 20), NULL, NULL, NULL),
			new BBox(BRect(0, 0, 150, 40), NULL),
			new BColorControl(BPoint(0, 0), B_CELLS_32x8, 4, NULL),
			tabs = new BTabView(BRect(0, 0, 150, 60), NULL),
		};
		float y = 5;
		for (BView* view : views) {
			view->MoveTo(5, y);
			panel->AddChild(view);
			y += view->Bounds().Height() + 5;
		}
		// A tab without a view, so it cannot take a label from one either.
		tabs->AddTab(NULL);
		// Added last, after all the other views; the end of the test finds it again as the panel's
		// last child.
		BOutlineListView* outline = new BOutlineListView(BRect(300, 5, 450, 100), NULL);
		outline->AddItem(row);
		panel->AddChild(outline);
	});
	Show();
	Locked(fWindow, [&] {
		BView* panel = fWindow->Panel();
		for (int32 i = 0; i < panel->CountChildren(); i++) {
			BView* view = panel->ChildAt(i);
			// The views have no names, so the class tells which one a failure is about.
			SCOPED_TRACE(view->KitClassName());
			// The checks are separate and not a chain, since a view can match more than one: a
			// text control is also a BControl and has both its label and its text set.
			if (BControl* control = dynamic_cast<BControl*>(view)) {
				control->SetLabel(NULL);
				// A control without a label answers NULL, unlike the text of a text control and
				// the label of a status bar, which come back as empty strings below.
				EXPECT_EQ(control->Label(), nullptr);
			}
			if (BTextControl* field = dynamic_cast<BTextControl*>(view)) {
				field->SetText(NULL);
				EXPECT_STREQ(field->Text(), "");
			}
			if (BStringView* label = dynamic_cast<BStringView*>(view))
				label->SetText(NULL);
			if (BSlider* slider = dynamic_cast<BSlider*>(view))
				slider->SetLimitLabels(NULL, NULL);
			if (BStatusBar* status = dynamic_cast<BStatusBar*>(view)) {
				status->Update(5, NULL, NULL);
				status->Reset(NULL, NULL);
				status->SetText(NULL);
				EXPECT_STREQ(status->Label(), "");
			}
			if (BMenuField* field = dynamic_cast<BMenuField*>(view))
				field->SetLabel(NULL);
			if (BBox* box = dynamic_cast<BBox*>(view)) {
				// SetLabel takes either a text or a view, so NULL needs a cast to say which one is
				// meant.
				box->SetLabel((const char*)NULL);
				EXPECT_EQ(box->SetLabel((BView*)NULL), B_OK);
			}
			float width = -1, height = -1;
			view->GetPreferredSize(&width, &height);
			EXPECT_GE(width, 0);
			EXPECT_GE(height, 0);
			// Asks for each view to be drawn again, now with the NULL texts given by the setters
			// and not only by the constructors.
			view->Invalidate();
		}
		tabs->TabAt(0)->SetLabel(NULL);
		EXPECT_STREQ(tabs->TabAt(0)->Label(), "");
	});
	Settle();
	// The picture is not looked at: drawing and dumping views without texts only has to get
	// through.
	Capture(fWindow);
	EXPECT_FALSE(drv::DumpViews(Window()).empty());
	Locked(fWindow, [&] {
		BView* outline = fWindow->Panel()->ChildAt(fWindow->Panel()->CountChildren() - 1);
		// The outline list lets go of the row before it is deleted, so the list is not left with a
		// pointer to a deleted item.
		static_cast<BOutlineListView*>(outline)->MakeEmpty();
	});
	delete row;
}
