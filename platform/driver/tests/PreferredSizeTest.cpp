/*
 * Preferred sizes, from the font the view draws with: controls fit their labels, a button or
 * check box attached too low grows to its font, and a menu bar that resizes to fit is one item
 * high across its window. Frames of no size at all show without harm.
 */
#include "ControlsFixture.h"

#include <Button.h>
#include <CheckBox.h>
#include <ListView.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <ScrollView.h>
#include <StringView.h>
#include <TextControl.h>
#include <TextView.h>

#include <math.h>

namespace {

// One line of a view's font, as the controls measure it.
float
Line(BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	return ceilf(height.ascent + height.descent + height.leading);
}


BRect
Preferred(BView* view)
{
	float width = -1, height = -1;
	view->GetPreferredSize(&width, &height);
	return BRect(0, 0, width, height);
}

} // namespace


TEST_F(ControlsTest, ControlsPreferTheSizeOfTheirLabelInTheirFont)
{
	Open();
	BButton* button = Add(new BButton(BRect(10, 10, 200, 15), "button", "A longer label", NULL));
	BCheckBox* check = Add(new BCheckBox(BRect(10, 40, 300, 41), "check", "Check me", NULL));
	BStringView* text = Add(new BStringView(BRect(10, 60, 300, 90), "text", "Some text"));
	BView* plain = Add(new BView(BRect(10, 100, 59, 129), "plain", 0, 0));
	BTextControl* field =
		Add(new BTextControl(BRect(10, 130, 200, 131), "field", "Name", "", NULL));

	float line = Line(button);
	// Attached too low: grown downwards to the font, the width kept.
	EXPECT_EQ(button->Frame(), BRect(10, 10, 200, 10 + line + 7));
	EXPECT_EQ(check->Frame(), BRect(10, 40, 300, 40 + line - 1));
	EXPECT_EQ(field->Frame(), BRect(10, 130, 200, 130 + line + 5));
	EXPECT_EQ(Preferred(field), BRect(0, 0, 190, line + 5));

	EXPECT_EQ(Preferred(button).Height(), line + 7);
	EXPECT_GE(Preferred(button).Width(), ceilf(button->StringWidth("A longer label")) + line);
	EXPECT_EQ(Preferred(check),
		BRect(0, 0, line - 1 + 5 + ceilf(check->StringWidth("Check me")), line - 1));
	text->ResizeToPreferred();
	EXPECT_EQ(
		text->Frame(), BRect(10, 60, 10 + ceilf(text->StringWidth("Some text")), 60 + line - 1));
	// A view that knows no better prefers the size it has.
	EXPECT_EQ(Preferred(plain), BRect(0, 0, 49, 29));
	plain->ResizeToPreferred();
	EXPECT_EQ(plain->Frame(), BRect(10, 100, 59, 129));

	// A frame taller than needed stays as the program gave it.
	BButton* tall = Add(new BButton(BRect(10, 150, 100, 199), "tall", "Tall", NULL));
	EXPECT_EQ(tall->Frame().Height(), 49);
	tall->ResizeToPreferred();
	EXPECT_EQ(tall->Frame().LeftTop(), BPoint(10, 150));
	EXPECT_EQ(tall->Frame().Height(), line + 7);

	// A bigger font makes a bigger control.
	BFont big(be_plain_font);
	big.SetSize(24);
	button->SetFont(&big);
	EXPECT_GT(Preferred(button).Height(), line + 7);
	Show();
}


TEST_F(ControlsTest, AMenuBarThatFitsIsOneItemHighAcrossItsWindow)
{
	Open(BRect(100, 100, 399, 299));
	BMenuBar* bar = new BMenuBar(fWindow->Bounds(), "menu_bar");
	BMenu* menu = new BMenu("File");
	menu->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q'));
	bar->AddItem(menu);
	bar->AddItem(new BMenu("Edit"));
	fWindow->AddChild(bar);
	float line = Line(bar);
	EXPECT_EQ(bar->Frame(), BRect(0, 0, 299, line + 7));

	// It follows the window's width.
	fWindow->ResizeTo(399, 199);
	EXPECT_EQ(bar->Frame(), BRect(0, 0, 399, line + 7));

	// One that does not resize keeps its frame; its preferred size is its items'.
	BMenuBar* fixed = new BMenuBar(
		BRect(0, 50, 120, 89), "fixed", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_ITEMS_IN_ROW, false);
	fixed->AddItem(new BMenu("One"));
	fWindow->AddChild(fixed);
	EXPECT_EQ(fixed->Frame(), BRect(0, 50, 120, 89));
	BRect preferred = Preferred(fixed);
	EXPECT_EQ(preferred.Height(), line + 7);
	EXPECT_GE(preferred.Width(), ceilf(fixed->StringWidth("One")));

	// A column fits its widest item and its items' heights.
	BRect column = Preferred(menu);
	EXPECT_GE(column.Width(), ceilf(menu->StringWidth("Quit")));
	EXPECT_GE(column.Height(), line);
	Show();
	EXPECT_EQ(State("menu_bar").windowFrame, BRect(0, 0, 399, line + 7));
}


// Frames of no size, of negative size and out of order, in windows of no size: each shows,
// takes a click and draws without a hang or a crash.
TEST_F(ControlsTest, FramesOfNoSizeShowWithoutHarm)
{
	const BRect frames[] = {BRect(), BRect(0, 0, 0, 0), BRect(5, 5, -10, -10), BRect(0, 0, -1, 20),
		BRect(0, 0, 20, -1)};
	// A list's items are its owner's: they go once the window has.
	std::vector<BListItem*> items;
	for (const BRect& windowFrame : {BRect(100, 100, 100, 100), BRect(100, 100, 300, 250)}) {
		Open(windowFrame);
		int32 index = 0;
		for (const BRect& frame : frames) {
			std::string n = std::to_string(index++);
			Add(new BButton(frame, ("b" + n).c_str(), "Button", new BMessage('Btn1')));
			Add(new BCheckBox(frame, ("c" + n).c_str(), "Check", new BMessage('Chk1')));
			Add(new BTextControl(frame, ("t" + n).c_str(), "Label", "text", NULL));
			Add(new BStringView(frame, ("s" + n).c_str(), "String"));
			BTextView* textView =
				new BTextView(frame, ("v" + n).c_str(), frame.OffsetToCopy(0, 0), 0, B_WILL_DRAW);
			textView->SetText("Some words that must wrap somewhere");
			Add(textView);
			BListView* list = new BListView(frame, ("l" + n).c_str());
			items.push_back(new BStringItem("item"));
			list->AddItem(items.back());
			Add(new BScrollView(("sv" + n).c_str(), list, 0, 0, true, true));
			BMenuBar* bar = new BMenuBar(frame, ("m" + n).c_str());
			bar->AddItem(new BMenu("Menu"));
			Add(bar);
		}
		// A text view whose text rectangle is empty or turned inside out.
		for (const BRect& textRect : frames) {
			BTextView* textView =
				new BTextView(BRect(0, 0, 50, 50), "inside out", textRect, 0, B_WILL_DRAW);
			textView->SetText("Text\nin a rectangle\nof no width");
			textView->Insert(" and more");
			Add(textView);
		}
		Show();
		drv::Click(fWindow->Frame().LeftTop() + BPoint(1, 1));
		Settle();
		drv::TypeText("typed");
		Settle();
		BMessenger(fWindow).SendMessage(B_QUIT_REQUESTED);
		Settle();
	}
	for (BListItem* item : items)
		delete item;
}
