// Views and controls archived into a message, flattened, and made again in another window:
// the same tree, the same state, the same behaviour.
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

#include <DataIO.h>

#include <vector>

namespace {

// A form with one of each of the kit's controls, inside one view.
BView*
MakeForm()
{
	BView* form = new BView(BRect(0, 0, 399, 299), "form", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	form->SetViewColor(200, 210, 220);
	form->SetHighColor(10, 20, 30);
	BMenuBar* bar = new BMenuBar(BRect(0, 0, 399, 19), "menubar");
	BMenu* file = new BMenu("File");
	file->AddItem(new BMenuItem("Open", new BMessage('Open'), 'O'));
	file->AddSeparatorItem();
	BMenu* recent = new BMenu("Recent");
	recent->AddItem(new BMenuItem("one.txt", new BMessage('Rcnt')));
	file->AddItem(recent);
	BMenuItem* quit = new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q');
	quit->SetEnabled(false);
	file->AddItem(quit);
	bar->AddItem(file);
	form->AddChild(bar);
	BButton* go = new BButton(BRect(10, 30, 90, 54), "go", "Go", new BMessage('Go  '));
	form->AddChild(go);
	BCheckBox* check =
		new BCheckBox(BRect(10, 60, 150, 80), "check", "Checked", new BMessage('Chk '));
	check->SetValue(B_CONTROL_ON);
	form->AddChild(check);
	BCheckBox* off = new BCheckBox(BRect(160, 60, 300, 80), "off", "Disabled", NULL);
	off->SetEnabled(false);
	form->AddChild(off);
	BTextControl* name =
		new BTextControl(BRect(10, 90, 250, 110), "name", "Name:", "Ada", new BMessage('Name'));
	name->SetDivider(60);
	form->AddChild(name);
	BStringView* label = new BStringView(BRect(10, 120, 250, 140), "label", "A label");
	label->SetAlignment(B_ALIGN_RIGHT);
	form->AddChild(label);
	BListView* list = new BListView(BRect(10, 150, 150, 230), "list", B_MULTIPLE_SELECTION_LIST);
	for (const char* row : {"alpha", "beta", "gamma"})
		list->AddItem(new BStringItem(row));
	list->Select(1);
	form->AddChild(new BScrollView("scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
	BTextView* text = new BTextView(BRect(180, 150, 380, 230), "text", BRect(2, 2, 196, 76),
		B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	text->SetText("Some text\nin two lines");
	text->MakeEditable(false);
	form->AddChild(text);
	BView* hidden = new BView(BRect(300, 250, 320, 270), "hidden", B_FOLLOW_NONE, 0);
	hidden->Hide();
	form->AddChild(hidden);
	return form;
}

// The dump of a window's views below the form, without the lines of the window itself.
std::string
FormDump(BWindow* window)
{
	std::string dump = drv::DumpViews(BMessenger(window));
	size_t form = dump.find("form");
	return form == std::string::npos ? dump : dump.substr(dump.rfind('\n', form) + 1);
}

// The archive written out and read back, as a program would keep it in a file.
BMessage
ThroughBytes(const BMessage& archive)
{
	BMallocIO stored;
	EXPECT_EQ(archive.Flatten(&stored), B_OK);
	stored.Seek(0, SEEK_SET);
	BMessage restored;
	EXPECT_EQ(restored.Unflatten(&stored), B_OK);
	return restored;
}

} // namespace

TEST_F(ControlsTest, AFormArchivedAndMadeAgainIsTheSameAndWorks)
{
	Open();
	BView* form = MakeForm();
	Locked(fWindow, [&] { fWindow->Panel()->AddChild(form); });
	Show();

	// Archived deep, written out and read back.
	BMessage archive;
	Locked(fWindow, [&] { ASSERT_EQ(form->Archive(&archive, true), B_OK); });
	EXPECT_STREQ(archive.FindString("class"), "BView");
	BMessage restored = ThroughBytes(archive);

	RecordingWindow* copy = new RecordingWindow(BRect(420, 0, 819, 299), "Copy");
	BView* made = dynamic_cast<BView*>(instantiate_object(&restored));
	ASSERT_NE(made, nullptr);
	copy->Panel()->AddChild(made);
	copy->Show();
	Settle();

	EXPECT_EQ(FormDump(copy), FormDump(fWindow));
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
		BStringView* label = dynamic_cast<BStringView*>(window->FindView("label"));
		EXPECT_EQ(label->Alignment(), B_ALIGN_RIGHT);
		BMenuBar* bar = dynamic_cast<BMenuBar*>(window->FindView("menubar"));
		ASSERT_NE(bar, nullptr);
		BMenu* file = bar->SubmenuAt(0);
		ASSERT_NE(file, nullptr);
		EXPECT_EQ(file->CountItems(), 4);
		EXPECT_EQ(file->ItemAt(0)->Shortcut(), 'O');
		EXPECT_NE(file->SubmenuAt(2), nullptr);
		EXPECT_FALSE(file->ItemAt(3)->IsEnabled());
	});

	// The copy's controls send their messages, as the originals do.
	ASSERT_TRUE(drv::ClickView(BMessenger(copy), "go"));
	Settle();
	EXPECT_EQ(copy->Received(), Received({"Go   value=0"}));

	// A list view leaves its items to the program, the restored ones too.
	for (BWindow* window : {(BWindow*)fWindow, (BWindow*)copy}) {
		drv::WithWindow(BMessenger(window), [](BWindow* locked) {
			BListView* list = dynamic_cast<BListView*>(locked->FindView("list"));
			ASSERT_NE(list, nullptr);
			std::vector<BListItem*> items;
			for (int32 i = 0; i < list->CountItems(); i++)
				items.push_back(list->ItemAt(i));
			list->MakeEmpty();
			for (BListItem* item : items)
				delete item;
		});
	}
}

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
	looper->Quit();
	EXPECT_EQ(looperArchive.FindInt32("_port_cap"), 50);
	BLooper* made = dynamic_cast<BLooper*>(instantiate_object(&looperArchive));
	ASSERT_NE(made, nullptr);
	EXPECT_STREQ(made->Name(), "archived");
	made->Quit();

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
	BMessage unknown;
	unknown.AddString("class", "NoSuchClass");
	EXPECT_EQ(instantiate_object(&unknown), nullptr);
	// Fields of the wrong type or out of range are read as their defaults.
	BMessage odd;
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

TEST_F(ControlsTest, AWindowArchivedComesBackWithItsLookFeelFlagsAndViews)
{
	BWindow* window = new BWindow(BRect(40, 50, 339, 249), "Palette", B_FLOATING_WINDOW_LOOK,
		B_FLOATING_APP_WINDOW_FEEL, B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS);
	window->SetName("palette looper");
	window->SetPulseRate(100000);
	window->AddChild(new BButton(BRect(10, 10, 90, 30), "ok", "OK", new BMessage('OK  ')));
	window->AddChild(new BStringView(BRect(10, 40, 190, 60), "note", "A note"));
	BMessage archive;
	ASSERT_EQ(window->Archive(&archive), B_OK);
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
	ASSERT_TRUE(made->Lock());
	ASSERT_EQ(made->Archive(&shallow, false), B_OK);
	made->Unlock();
	EXPECT_FALSE(shallow.HasMessage("_views"));
	shallow.ReplaceInt32("_wlook", -1);
	shallow.ReplaceInt32("_wfeel", 77);
	// A frame no screen could show: a window of the largest size made for one.
	shallow.ReplaceRect("_frame", BRect(0, 0, 1e6, 99));
	BWindow* plain = dynamic_cast<BWindow*>(instantiate_object(&shallow));
	ASSERT_NE(plain, nullptr);
	EXPECT_EQ(plain->CountChildren(), 0);
	EXPECT_EQ(plain->Look(), B_TITLED_WINDOW_LOOK);
	EXPECT_EQ(plain->Feel(), B_NORMAL_WINDOW_FEEL);
	EXPECT_EQ(plain->Frame(), BRect(0, 0, 8191, 99));
	plain->Quit();
}
