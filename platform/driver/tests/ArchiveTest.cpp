// Views and controls archived into a message, flattened, and made again in another window:
// the same tree, the same state, the same behaviour.
#include "ControlsFixture.h"

#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <ColorControl.h>
#include <ListView.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <OutlineListView.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <ScrollView.h>
#include <Slider.h>
#include <StatusBar.h>
#include <StringView.h>
#include <TabView.h>
#include <TextControl.h>
#include <TextView.h>

#include <DataIO.h>

#include <vector>

namespace {

// A form with one of each of the kit's controls, inside one view.
BView*
MakeForm()
{
	// Many children below are given a state their constructor does not give, so a field lost on
	// the way through the archive shows as a difference. The form has no window yet, so it can be
	// built without a lock.
	BView* form = new BView(BRect(0, 0, 399, 299), "form", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	// The two colours share no channel value, so a swap of channels or of the two colours would be
	// noticed.
	form->SetViewColor(200, 210, 220);
	form->SetHighColor(10, 20, 30);
	BMenuBar* bar = new BMenuBar(BRect(0, 0, 399, 19), "menubar");
	BMenu* file = new BMenu("File");
	file->AddItem(new BMenuItem("Open", new BMessage('Open'), 'O'));
	// The separator counts as an item: Open is 0, the separator 1, Recent 2 and Quit 3, the
	// indexes the test looks up later.
	file->AddSeparatorItem();
	BMenu* recent = new BMenu("Recent");
	recent->AddItem(new BMenuItem("one.txt", new BMessage('Rcnt')));
	file->AddItem(recent);
	BMenuItem* quit = new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q');
	quit->SetEnabled(false);
	file->AddItem(quit);
	bar->AddItem(file);
	form->AddChild(bar);
	// A message code has four characters, so 'Go  ' ends in two spaces, and they show up in the
	// recorded text "Go   value=0".
	BButton* go = new BButton(BRect(10, 30, 90, 54), "go", "Go", new BMessage('Go  '));
	form->AddChild(go);
	BCheckBox* check =
		new BCheckBox(BRect(10, 60, 150, 80), "check", "Checked", new BMessage('Chk '));
	check->SetValue(B_CONTROL_ON);
	form->AddChild(check);
	// This one has no message, so the archive must also cope with a control that has nothing to
	// send.
	BCheckBox* off = new BCheckBox(BRect(160, 60, 300, 80), "off", "Disabled", NULL);
	off->SetEnabled(false);
	form->AddChild(off);
	BTextControl* name =
		new BTextControl(BRect(10, 90, 250, 110), "name", "Name:", "Ada", new BMessage('Name'));
	// The divider is measured from the control's own left edge, so the label gets 60 of its 240
	// units.
	name->SetDivider(60);
	name->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_CENTER);
	form->AddChild(name);
	BStringView* label = new BStringView(BRect(10, 120, 250, 140), "label", "A label");
	label->SetAlignment(B_ALIGN_RIGHT);
	form->AddChild(label);
	// The frame is only 60 units wide, so the truncation mode has an effect on what is shown.
	BStringView* cut =
		new BStringView(BRect(260, 120, 320, 140), "cut", "A label far too long for its frame");
	cut->SetTruncation(B_TRUNCATE_MIDDLE);
	form->AddChild(cut);
	BButton* toggle =
		new BButton(BRect(100, 30, 180, 54), "toggle", "Toggle", new BMessage('Tggl'));
	toggle->SetBehavior(B_TOGGLE_BEHAVIOR);
	form->AddChild(toggle);
	// The items are made on the heap and stay the program's; the test frees them through
	// DeleteItems once both windows are done with them.
	BListView* list = new BListView(BRect(10, 150, 150, 230), "list", B_MULTIPLE_SELECTION_LIST);
	for (const char* row : {"alpha", "beta", "gamma"})
		list->AddItem(new BStringItem(row));
	list->Select(1);
	// The scroll view takes the list as its child, so the form gets the scroll view and the list
	// sits one level deeper, where FindView still reaches it.
	form->AddChild(new BScrollView("scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
	BTextView* text = new BTextView(BRect(180, 150, 380, 230), "text", BRect(2, 2, 196, 76),
		B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	text->SetText("Some text\nin two lines");
	text->MakeEditable(false);
	form->AddChild(text);
	// Hidden before it has a parent, so the hidden state belongs to this view itself and has to
	// travel in its archive.
	BView* hidden = new BView(BRect(300, 250, 320, 270), "hidden", B_FOLLOW_NONE, 0);
	hidden->Hide();
	form->AddChild(hidden);
	return form;
}

// A form with the choosing and showing controls: a box around radio buttons, a slider, a
// colour control, a menu field, an outline list with a collapsed item, a status bar and a tab
// view whose second tab is selected.
BView*
MakeChoicesForm()
{
	BView* form = new BView(BRect(0, 0, 599, 399), "form", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	BBox* box = new BBox(BRect(10, 10, 200, 90), "box", B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS, B_PLAIN_BORDER);
	box->SetLabel("Speed");
	box->AddChild(new BRadioButton(BRect(10, 20, 150, 38), "slow", "Slow", new BMessage('Slow')));
	// Fast is on and Slow is off, so that the test's later click on Slow has a sibling to turn
	// off.
	BRadioButton* fast =
		new BRadioButton(BRect(10, 45, 150, 63), "fast", "Fast", new BMessage('Fast'));
	fast->SetValue(B_CONTROL_ON);
	box->AddChild(fast);
	form->AddChild(box);
	// The label here is a view and not a text. The copy must bring the check box back and also
	// know it again as the label, which the test checks through LabelView().
	BBox* viewLabelled = new BBox(BRect(210, 10, 400, 90), "viewbox");
	viewLabelled->SetLabel(new BCheckBox(BRect(0, 0, 80, 16), "enable", "Enable", NULL));
	form->AddChild(viewLabelled);

	BSlider* slider = new BSlider(BRect(10, 100, 200, 150), "slider", "Volume",
		new BMessage('Vol '), -10, 40, B_TRIANGLE_THUMB);
	// With the key increment of 5 set below, one press of the right arrow takes this value from 25
	// to 30, well inside the limits of -10 and 40.
	slider->SetValue(25);
	// This message is apart from the one given to the constructor, so the archive has two messages
	// to keep and must not mix them up.
	slider->SetModificationMessage(new BMessage('VolM'));
	slider->SetHashMarks(B_HASH_MARKS_BOTH);
	slider->SetHashMarkCount(6);
	slider->SetLimitLabels("Quiet", "Loud");
	slider->SetKeyIncrementValue(5);
	slider->SetBarColor(make_color(10, 200, 30));
	rgb_color fill = {200, 10, 10, 255};
	slider->UseFillColor(true, &fill);
	form->AddChild(slider);
	// The constructor takes a point and no frame: the size follows from the layout and the cell
	// size, so both must be restored for the copy to match.
	BColorControl* colors =
		new BColorControl(BPoint(210, 100), B_CELLS_16x16, 4, "colors", new BMessage('Colr'));
	colors->SetValue(make_color(12, 34, 56));
	form->AddChild(colors);

	BPopUpMenu* sizes = new BPopUpMenu("Size");
	for (const char* size : {"Small", "Medium", "Large"})
		sizes->AddItem(new BMenuItem(size, new BMessage('Size')));
	// A pop-up menu is in radio mode unless told otherwise, so marking Medium leaves it the one
	// marked item.
	sizes->ItemAt(1)->SetMarked(true);
	BMenuField* field = new BMenuField(BRect(10, 250, 200, 270), "field", "Size:", sizes);
	field->SetDivider(50);
	field->SetAlignment(B_ALIGN_RIGHT);
	form->AddChild(field);

	// The full list becomes Fruit 0, Apple 1, Vegetables 2 and Leek 3, where the level 1 items
	// belong to the level 0 item before them. Collapsing Vegetables hides Leek, so three of the
	// four items show.
	BOutlineListView* outline = new BOutlineListView(BRect(10, 280, 150, 380), "outline");
	BStringItem* fruit = new BStringItem("Fruit");
	outline->AddItem(fruit);
	outline->AddItem(new BStringItem("Apple", 1));
	BStringItem* veg = new BStringItem("Vegetables");
	outline->AddItem(veg);
	outline->AddItem(new BStringItem("Leek", 1));
	outline->Collapse(veg);
	// Apple stands above the collapsed item, so index 1 means the same item in the full list and
	// among the items showing.
	outline->Select(1);
	form->AddChild(outline);

	BStatusBar* status = new BStatusBar(BRect(210, 280, 400, 320), "status", "Copying", "files");
	status->SetMaxValue(50);
	// Update adds to the current value: from 0 the bar goes to 20, which is 40% of the maximum of
	// 50 set just before.
	status->Update(20, "4 of 10", "40%");
	status->SetBarColor(make_color(90, 80, 70));
	form->AddChild(status);

	BTabView* tabs = new BTabView(BRect(410, 10, 590, 200), "tabs", B_WIDTH_FROM_LABEL);
	tabs->AddTab(new BStringView(BRect(5, 5, 100, 20), "first page", "One"));
	// The label "Second" differs from the name of the tab's view, "second page", so a label
	// restored from the archive can be told from one borrowed from the view.
	BTab* second = new BTab();
	second->SetLabel("Second");
	tabs->AddTab(
		new BButton(BRect(5, 5, 100, 30), "second page", "Two", new BMessage('Two ')), second);
	// The disabled tab and the selected one are different tabs, and the selection is not the
	// first, so neither state can pass for a default.
	tabs->TabAt(0)->SetEnabled(false);
	tabs->Select(1);
	form->AddChild(tabs);
	return form;
}

// The dump of a window's views below the form, without the lines of the window itself.
std::string
FormDump(BWindow* window)
{
	std::string dump = drv::DumpViews(BMessenger(window));
	size_t form = dump.find("form");
	// Cuts at the start of the line that first holds "form", so no line of the window before it
	// may hold that word. If it is on the first line, rfind gives npos, and npos + 1 is 0: the
	// whole dump is kept. Without any "form" the dump is returned as it is, so that a failed
	// comparison shows it.
	return form == std::string::npos ? dump : dump.substr(dump.rfind('\n', form) + 1);
}

// The archive written out and read back, as a program would keep it in a file.
BMessage
ThroughBytes(const BMessage& archive)
{
	BMallocIO stored;
	// EXPECT and not ASSERT, because an ASSERT returns without a value and this function has to
	// return a message.
	EXPECT_EQ(archive.Flatten(&stored), B_OK);
	// Writing leaves the position at the end of the data; without going back to the start,
	// Unflatten would find nothing to read.
	stored.Seek(0, SEEK_SET);
	BMessage restored;
	EXPECT_EQ(restored.Unflatten(&stored), B_OK);
	return restored;
}

// A new window (not shown yet) holding the form made again from its archive, archived deep,
// written out and read back; NULL when the form cannot be made again.
RecordingWindow*
MadeAgain(BWindow* window, BView* form, BRect frame)
{
	BMessage archive;
	// The form is already in a window with a thread of its own, so the window is locked while the
	// views are read into the archive.
	EXPECT_TRUE(window->Lock());
	EXPECT_EQ(form->Archive(&archive, true), B_OK);
	window->Unlock();
	// instantiate_object chooses the class to make by this field.
	EXPECT_STREQ(archive.FindString("class"), "BView");
	BMessage restored = ThroughBytes(archive);
	// The cast turns both failures into NULL: nothing could be made, or what was made is not a
	// view. The object is built from the message read back from bytes, so it depends on nothing
	// the first message held in memory.
	BView* made = dynamic_cast<BView*>(instantiate_object(&restored));
	if (made == NULL)
		return NULL;
	RecordingWindow* copy = new RecordingWindow(frame, "Copy");
	// From here the copy's panel owns the form, which goes when that window goes.
	copy->Panel()->AddChild(made);
	return copy;
}

// Empties the list of that name in each window and deletes its items (every item of an
// outline list's full list), which a list leaves to the program.
void
DeleteItems(std::initializer_list<BWindow*> windows, const char* name)
{
	for (BWindow* window : windows) {
		// A failed ASSERT in here leaves this function object only, so the loop still goes on to
		// the next window.
		drv::WithWindow(BMessenger(window), [name](BWindow* locked) {
			BListView* list = dynamic_cast<BListView*>(locked->FindView(name));
			ASSERT_NE(list, nullptr);
			BOutlineListView* outline = dynamic_cast<BOutlineListView*>(list);
			std::vector<BListItem*> items;
			// An outline list's CountItems leaves out what is under collapsed items. With
			// Vegetables collapsed it gives 3 and would miss Leek, so the full list is used to
			// reach all 4.
			int32 count = outline != NULL ? outline->FullListCountItems() : list->CountItems();
			for (int32 i = 0; i < count; i++)
				items.push_back(outline != NULL ? outline->FullListItemAt(i) : list->ItemAt(i));
			// The pointers are gathered first, since an emptied list can no longer give them, and
			// the list is emptied before the items are deleted, so it does not hold a pointer to a
			// deleted item.
			list->MakeEmpty();
			for (BListItem* item : items)
				delete item;
		});
	}
}

} // namespace

// The form is shown in the fixture's window, copied through MadeAgain into a second one, and the
// two are compared. First the dumps are set side by side, then single values are checked, and last
// the copy's buttons are clicked.
TEST_F(ControlsTest, AFormArchivedAndMadeAgainIsTheSameAndWorks)
{
	Open();
	BView* form = MakeForm();
	Locked(fWindow, [&] { fWindow->Panel()->AddChild(form); });
	Show();

	RecordingWindow* copy = MadeAgain(fWindow, form, BRect(420, 0, 819, 299));
	// ASSERT, because what follows uses the copy without asking again whether it was made.
	ASSERT_NE(copy, nullptr);
	copy->Show();
	Settle();

	// Equal dumps would also come from two windows that are wrong in the same way, so the checks
	// below hold the copy against the values MakeForm set.
	EXPECT_EQ(FormDump(copy), FormDump(fWindow));
	// Asks the copy for the state of a view by its name. When that fails, the name is printed and
	// a state with its initial values comes back, so the later checks fail too but still run.
	auto stateOf = [&](const char* name) {
		vkit::ViewState state;
		EXPECT_TRUE(drv::GetViewState(BMessenger(copy), name, &state)) << name;
		return state;
	};
	EXPECT_EQ(stateOf("check").value, B_CONTROL_ON);
	EXPECT_FALSE(stateOf("off").enabled);
	EXPECT_EQ(stateOf("name").text, "Ada");
	EXPECT_EQ(stateOf("list").items, (std::vector<std::string>{"alpha", "beta", "gamma"}));
	EXPECT_EQ(stateOf("list").selection, std::vector<int32>{1});
	EXPECT_TRUE(stateOf("hidden").hidden);
	drv::WithWindow(BMessenger(copy), [&](BWindow* window) {
		BView* view = window->FindView("form");
		EXPECT_EQ(view->ViewColor(), make_color(200, 210, 220));
		EXPECT_EQ(view->HighColor(), make_color(10, 20, 30));
		BTextView* text = dynamic_cast<BTextView*>(window->FindView("text"));
		ASSERT_NE(text, nullptr);
		EXPECT_STREQ(text->Text(), "Some text\nin two lines");
		EXPECT_FALSE(text->IsEditable());
		BTextControl* name = dynamic_cast<BTextControl*>(window->FindView("name"));
		EXPECT_EQ(name->Divider(), 60);
		alignment forLabel, forText;
		name->GetAlignment(&forLabel, &forText);
		EXPECT_EQ(forLabel, B_ALIGN_RIGHT);
		EXPECT_EQ(forText, B_ALIGN_CENTER);
		BStringView* label = dynamic_cast<BStringView*>(window->FindView("label"));
		EXPECT_EQ(label->Alignment(), B_ALIGN_RIGHT);
		BStringView* cut = dynamic_cast<BStringView*>(window->FindView("cut"));
		EXPECT_EQ(cut->Truncation(), (uint32)B_TRUNCATE_MIDDLE);
		BButton* toggle = dynamic_cast<BButton*>(window->FindView("toggle"));
		EXPECT_EQ(toggle->Behavior(), (uint32)B_TOGGLE_BEHAVIOR);
		// This button was given no behaviour in MakeForm, so it shows that the toggle's behaviour
		// was restored for the toggle alone.
		BButton* plain = dynamic_cast<BButton*>(window->FindView("go"));
		EXPECT_EQ(plain->Behavior(), (uint32)B_BUTTON_BEHAVIOR);
		BMenuBar* bar = dynamic_cast<BMenuBar*>(window->FindView("menubar"));
		ASSERT_NE(bar, nullptr);
		BMenu* file = bar->SubmenuAt(0);
		ASSERT_NE(file, nullptr);
		// The separator and the item that opens Recent are counted along with Open and Quit.
		EXPECT_EQ(file->CountItems(), 4);
		EXPECT_EQ(file->ItemAt(0)->Shortcut(), 'O');
		EXPECT_NE(file->SubmenuAt(2), nullptr);
		EXPECT_FALSE(file->ItemAt(3)->IsEnabled());
	});

	// The copy's controls send their messages, as the originals do.
	ASSERT_TRUE(drv::ClickView(BMessenger(copy), "go"));
	ASSERT_TRUE(drv::ClickView(BMessenger(copy), "toggle"));
	Settle();
	// The button that springs back sends 0, while the toggle has turned from 0 to 1 by the time it
	// sends.
	EXPECT_EQ(copy->Received(), Received({"Go   value=0", "Tggl value=1"}));

	// A list view leaves its items to the program, the restored ones too.
	DeleteItems({fWindow, copy}, "list");
}

// Nothing here needs a window, so the test goes without the fixture. What instantiate_object makes
// belongs to the caller and is freed by hand: handlers and items with delete, loopers with Quit.
TEST(Archive, HandlersLoopersAndItemsComeBackAndDamageGivesNothing)
{
	BHandler handler("named");
	BMessage archive;
	ASSERT_EQ(handler.Archive(&archive), B_OK);
	BHandler* back = dynamic_cast<BHandler*>(instantiate_object(&archive));
	ASSERT_NE(back, nullptr);
	EXPECT_STREQ(back->Name(), "named");
	delete back;

	BLooper* looper = new BLooper("archived", B_DISPLAY_PRIORITY, 50);
	BMessage looperArchive;
	ASSERT_EQ(looper->Archive(&looperArchive), B_OK);
	// Quit deletes the looper, so the archive is taken before it and the pointer is not used after
	// it.
	looper->Quit();
	EXPECT_EQ(looperArchive.FindInt32("_port_cap"), 50);
	BLooper* made = dynamic_cast<BLooper*>(instantiate_object(&looperArchive));
	ASSERT_NE(made, nullptr);
	EXPECT_STREQ(made->Name(), "archived");
	made->Quit();

	// A level of 2 and a selected state differ from a new item's, so the copy can only have them
	// from the archive.
	BStringItem item("row", 2);
	item.Select();
	BMessage itemArchive;
	ASSERT_EQ(item.Archive(&itemArchive), B_OK);
	BStringItem* copy = dynamic_cast<BStringItem*>(instantiate_object(&itemArchive));
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy->Text(), "row");
	EXPECT_EQ(copy->OutlineLevel(), 2u);
	EXPECT_TRUE(copy->IsSelected());
	delete copy;

	// Archives of the wrong class, or of none that can be made, give NULL.
	EXPECT_EQ(BButton::Instantiate(&itemArchive), nullptr);
	// Above, a BStringItem's archive was refused by another class; here the name in the archive
	// stands for no class at all.
	BMessage unknown;
	unknown.AddString("class", "NoSuchClass");
	EXPECT_EQ(instantiate_object(&unknown), nullptr);
	// Fields of the wrong type or out of range are read as their defaults.
	BMessage odd;
	// The class is a real one, so the list gets made and has to deal with the fields itself: two
	// hold a string where a rect and a message belong, and "_lv_type" has the right type but a
	// value that is no list type.
	odd.AddString("class", "BListView");
	odd.AddString("_frame", "not a rect");
	odd.AddInt32("_lv_type", 77);
	odd.AddString("_l_items", "not a message");
	BListView* list = dynamic_cast<BListView*>(instantiate_object(&odd));
	ASSERT_NE(list, nullptr);
	EXPECT_EQ(list->ListType(), B_SINGLE_SELECTION_LIST);
	EXPECT_EQ(list->CountItems(), 0);
	delete list;
}

// Follows the same path as the test of the first form: show, copy, compare the dumps, check single
// values, then work the copy by pointer and keyboard.
TEST_F(ControlsTest, ChoosingAndShowingControlsArchivedAndMadeAgainAreTheSameAndWork)
{
	Open(BRect(0, 0, 599, 399));
	BView* form = MakeChoicesForm();
	Locked(fWindow, [&] { fWindow->Panel()->AddChild(form); });
	Show();

	// The copy is as large as the original and starts at 620, past the original's right edge at
	// 599, so neither window covers the other.
	RecordingWindow* copy = MadeAgain(fWindow, form, BRect(620, 0, 1219, 399));
	ASSERT_NE(copy, nullptr);
	copy->Show();
	Settle();

	// The same views with the same texts, values and details: limits, hash marks, bar texts,
	// borders, the menu field's label, the outline's latches, the tab shown.
	EXPECT_EQ(FormDump(copy), FormDump(fWindow));
	drv::WithWindow(BMessenger(copy), [&](BWindow* window) {
		BBox* box = dynamic_cast<BBox*>(window->FindView("box"));
		ASSERT_NE(box, nullptr);
		EXPECT_EQ(box->Border(), B_PLAIN_BORDER);
		EXPECT_STREQ(box->Label(), "Speed");
		BBox* viewLabelled = dynamic_cast<BBox*>(window->FindView("viewbox"));
		ASSERT_NE(viewLabelled, nullptr);
		ASSERT_NE(viewLabelled->LabelView(), nullptr);
		EXPECT_STREQ(viewLabelled->LabelView()->Name(), "enable");

		BSlider* slider = dynamic_cast<BSlider*>(window->FindView("slider"));
		ASSERT_NE(slider, nullptr);
		int32 minimum, maximum;
		slider->GetLimits(&minimum, &maximum);
		EXPECT_EQ(std::make_pair(minimum, maximum), std::make_pair(-10, 40));
		EXPECT_EQ(slider->Value(), 25);
		EXPECT_EQ(slider->Style(), B_TRIANGLE_THUMB);
		EXPECT_EQ(slider->HashMarks(), B_HASH_MARKS_BOTH);
		EXPECT_EQ(slider->HashMarkCount(), 6);
		EXPECT_STREQ(slider->MinLimitLabel(), "Quiet");
		EXPECT_STREQ(slider->MaxLimitLabel(), "Loud");
		EXPECT_EQ(slider->KeyIncrementValue(), 5);
		ASSERT_NE(slider->ModificationMessage(), nullptr);
		EXPECT_EQ(slider->ModificationMessage()->what, 'VolM');
		EXPECT_EQ(slider->BarColor(), make_color(10, 200, 30));
		rgb_color fill;
		// FillColor answers whether a fill colour is in use and hands the colour over through the
		// pointer, so this checks both parts of UseFillColor.
		EXPECT_TRUE(slider->FillColor(&fill));
		EXPECT_EQ(fill, make_color(200, 10, 10));

		BColorControl* colors = dynamic_cast<BColorControl*>(window->FindView("colors"));
		ASSERT_NE(colors, nullptr);
		EXPECT_EQ(colors->Layout(), B_CELLS_16x16);
		EXPECT_EQ(colors->CellSize(), 4);
		EXPECT_EQ(colors->ValueAsColor(), make_color(12, 34, 56));

		BMenuField* field = dynamic_cast<BMenuField*>(window->FindView("field"));
		ASSERT_NE(field, nullptr);
		EXPECT_EQ(field->Divider(), 50);
		EXPECT_EQ(field->Alignment(), B_ALIGN_RIGHT);
		BPopUpMenu* sizes = dynamic_cast<BPopUpMenu*>(field->Menu());
		ASSERT_NE(sizes, nullptr);
		EXPECT_TRUE(sizes->IsRadioMode());
		// The mark is checked by position: index 1 is Medium.
		EXPECT_EQ(sizes->IndexOf(sizes->FindMarked()), 1);

		BOutlineListView* outline = dynamic_cast<BOutlineListView*>(window->FindView("outline"));
		ASSERT_NE(outline, nullptr);
		// Four items are kept and three show, because Leek is under the collapsed Vegetables at
		// index 2.
		EXPECT_EQ(outline->FullListCountItems(), 4);
		EXPECT_EQ(outline->CountItems(), 3);
		EXPECT_FALSE(outline->IsExpanded(2));
		EXPECT_EQ(outline->CurrentSelection(), 1);

		BStatusBar* status = dynamic_cast<BStatusBar*>(window->FindView("status"));
		ASSERT_NE(status, nullptr);
		EXPECT_EQ(status->MaxValue(), 50);
		EXPECT_EQ(status->CurrentValue(), 20);
		EXPECT_STREQ(status->Text(), "4 of 10");
		EXPECT_STREQ(status->TrailingLabel(), "files");
		EXPECT_EQ(status->BarColor(), make_color(90, 80, 70));

		BTabView* tabs = dynamic_cast<BTabView*>(window->FindView("tabs"));
		ASSERT_NE(tabs, nullptr);
		EXPECT_EQ(tabs->CountTabs(), 2);
		EXPECT_EQ(tabs->Selection(), 1);
		EXPECT_EQ(tabs->TabWidth(), B_WIDTH_FROM_LABEL);
		EXPECT_STREQ(tabs->TabAt(1)->Label(), "Second");
		EXPECT_FALSE(tabs->TabAt(0)->IsEnabled());
		EXPECT_NE(window->FindView("second page"), nullptr);
		// The first page is not the selected one, so it is asked for through its tab and not
		// looked up by name in the window.
		ASSERT_NE(tabs->ViewForTab(0), nullptr);
		EXPECT_STREQ(tabs->ViewForTab(0)->Name(), "first page");
	});

	// They work as the originals do: the radio button chosen turns its sibling off, the
	// slider's keys move by the increment, the tab's button sends its message.
	ASSERT_TRUE(drv::ClickView(BMessenger(copy), "slow"));
	Settle();
	vkit::ViewState state;
	ASSERT_TRUE(drv::GetViewState(BMessenger(copy), "fast", &state));
	EXPECT_EQ(state.value, B_CONTROL_OFF);
	// Keys go to the view with the focus, so the slider must have it before the arrow is pressed.
	drv::WithWindow(
		BMessenger(copy), [](BWindow* window) { window->FindView("slider")->MakeFocus(); });
	drv::PressKey(B_RIGHT_ARROW);
	Settle();
	ASSERT_TRUE(drv::ClickView(BMessenger(copy), "second page"));
	Settle();
	// Slow sends its new value, the slider sends 25 + 5 = 30, and the button sends 0. Fast is
	// turned off by its sibling and sends nothing, so it has no entry.
	EXPECT_EQ(copy->Received(), Received({"Slow value=1", "Vol  value=30", "Two  value=0"}));

	DeleteItems({fWindow, copy}, "outline");
}

// Each archive is written by hand with a real class name and fields that make no sense. An object
// must still come out of it, in a state its own setters could have given it.
TEST(Archive, DamagedControlArchivesGiveDefaults)
{
	// Limits the wrong way round, choices no enumeration holds, a value beyond the limits.
	BMessage slider;
	slider.AddString("class", "BSlider");
	slider.AddInt32("_min", 50);
	slider.AddInt32("_max", 10);
	// The limits 50 and 10 are put in order as 10 and 50, and the value 99 is then brought down to
	// the upper limit, 50.
	slider.AddInt32("_val", 99);
	slider.AddInt32("_hashloc", 77);
	slider.AddInt32("_sstyle", -3);
	slider.AddInt32("_orient", 9);
	slider.AddFloat("_bthickness", -1);
	BSlider* madeSlider = dynamic_cast<BSlider*>(instantiate_object(&slider));
	ASSERT_NE(madeSlider, nullptr);
	int32 minimum, maximum;
	madeSlider->GetLimits(&minimum, &maximum);
	EXPECT_EQ(std::make_pair(minimum, maximum), std::make_pair(10, 50));
	EXPECT_EQ(madeSlider->Value(), 50);
	EXPECT_EQ(madeSlider->HashMarks(), B_HASH_MARKS_NONE);
	EXPECT_EQ(madeSlider->Style(), B_BLOCK_THUMB);
	EXPECT_EQ(madeSlider->Orientation(), B_HORIZONTAL);
	// Only the lower bound is checked: a thickness of -1 must not get through, but the one used in
	// its place is left open.
	EXPECT_GE(madeSlider->BarThickness(), 1);
	delete madeSlider;

	BMessage colors;
	colors.AddString("class", "BColorControl");
	colors.AddInt32("_layout", 5);
	colors.AddFloat("_csize", -8);
	BColorControl* madeColors = dynamic_cast<BColorControl*>(instantiate_object(&colors));
	ASSERT_NE(madeColors, nullptr);
	EXPECT_EQ(madeColors->Layout(), B_CELLS_32x8);
	EXPECT_GE(madeColors->CellSize(), 1);
	delete madeColors;

	// A tab view whose selection is past its tabs, with a tab of no view; a status bar whose
	// value is beyond its maximum; a menu field whose menu is not a menu.
	BMessage tabs;
	tabs.AddString("class", "BTabView");
	// With a single tab in the archive the last valid index is 0, so the selection of 7 comes back
	// as 0.
	tabs.AddInt32("_sel", 7);
	BMessage tab;
	tab.AddString("class", "BTab");
	tabs.AddMessage("_l_tabs", &tab);
	BTabView* madeTabs = dynamic_cast<BTabView*>(instantiate_object(&tabs));
	ASSERT_NE(madeTabs, nullptr);
	EXPECT_EQ(madeTabs->CountTabs(), 1);
	EXPECT_EQ(madeTabs->Selection(), 0);
	// The tab is counted although it has no view, so callers must be ready for NULL here.
	EXPECT_EQ(madeTabs->ViewForTab(0), nullptr);
	delete madeTabs;

	BMessage status;
	status.AddString("class", "BStatusBar");
	status.AddFloat("_max", 10);
	status.AddFloat("_val", 1e9f);
	BStatusBar* madeStatus = dynamic_cast<BStatusBar*>(instantiate_object(&status));
	ASSERT_NE(madeStatus, nullptr);
	EXPECT_EQ(madeStatus->CurrentValue(), 10);
	delete madeStatus;

	BMessage field;
	field.AddString("class", "BMenuField");
	BMessage notAMenu;
	// The nested archive can be made into an object, but a list item is not a menu. The field ends
	// up with an empty menu of its own, so Menu() still gives one.
	notAMenu.AddString("class", "BStringItem");
	field.AddMessage("_menu", &notAMenu);
	BMenuField* madeField = dynamic_cast<BMenuField*>(instantiate_object(&field));
	ASSERT_NE(madeField, nullptr);
	ASSERT_NE(madeField->Menu(), nullptr);
	EXPECT_EQ(madeField->Menu()->CountItems(), 0);
	delete madeField;
}

// A window is archived with its views, made again from bytes and shown; then the copy is archived
// without views and damaged, to see what a window does with values it cannot use.
TEST_F(ControlsTest, AWindowArchivedComesBackWithItsLookFeelFlagsAndViews)
{
	BWindow* window = new BWindow(BRect(40, 50, 339, 249), "Palette", B_FLOATING_WINDOW_LOOK,
		B_FLOATING_APP_WINDOW_FEEL, B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS);
	// A window's name as a looper is separate from its title, so the two are set to different
	// texts and checked apart.
	window->SetName("palette looper");
	window->SetPulseRate(100000);
	window->AddChild(new BButton(BRect(10, 10, 90, 30), "ok", "OK", new BMessage('OK  ')));
	window->AddChild(new BStringView(BRect(10, 40, 190, 60), "note", "A note"));
	BMessage archive;
	// Archive goes deep unless told otherwise, so the two views are stored along with the window.
	ASSERT_EQ(window->Archive(&archive), B_OK);
	// The first window is gone before the copy is made, so the copy can rest on the archive alone.
	window->Quit();
	BMessage restored = ThroughBytes(archive);

	BWindow* made = dynamic_cast<BWindow*>(instantiate_object(&restored));
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(made->Frame(), BRect(40, 50, 339, 249));
	EXPECT_STREQ(made->Title(), "Palette");
	EXPECT_STREQ(made->Name(), "palette looper");
	EXPECT_EQ(made->Look(), B_FLOATING_WINDOW_LOOK);
	EXPECT_EQ(made->Feel(), B_FLOATING_APP_WINDOW_FEEL);
	EXPECT_EQ(made->Flags(), (uint32)(B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS));
	EXPECT_EQ(made->PulseRate(), 100000);
	// The first Show starts the window's thread, which has to run before the window can answer
	// questions about its views.
	made->Show();
	Settle();
	vkit::ViewState state;
	ASSERT_TRUE(drv::GetViewState(BMessenger(made), "ok", &state));
	EXPECT_EQ(state.text, "OK");
	ASSERT_TRUE(drv::GetViewState(BMessenger(made), "note", &state));
	EXPECT_EQ(state.text, "A note");

	// Shallow: the window without its views. A look or feel the kit does not know: the plain
	// titled window's.
	BMessage shallow;
	// This window is running by now, so it must be locked while it is archived.
	ASSERT_TRUE(made->Lock());
	ASSERT_EQ(made->Archive(&shallow, false), B_OK);
	made->Unlock();
	EXPECT_FALSE(shallow.HasMessage("_views"));
	// Replace changes a field only if it is there already, so the shallow archive has to hold the
	// look, the feel and the frame under these names.
	shallow.ReplaceInt32("_wlook", -1);
	shallow.ReplaceInt32("_wfeel", 77);
	// A frame no screen could show: a window of the largest size made for one.
	shallow.ReplaceRect("_frame", BRect(0, 0, 1e6, 99));
	BWindow* plain = dynamic_cast<BWindow*>(instantiate_object(&shallow));
	ASSERT_NE(plain, nullptr);
	EXPECT_EQ(plain->CountChildren(), 0);
	EXPECT_EQ(plain->Look(), B_TITLED_WINDOW_LOOK);
	EXPECT_EQ(plain->Feel(), B_NORMAL_WINDOW_FEEL);
	// Only the width of 1e6 is beyond the limit and cut to 8191; the height of 99 is kept.
	EXPECT_EQ(plain->Frame(), BRect(0, 0, 8191, 99));
	plain->Quit();
}
