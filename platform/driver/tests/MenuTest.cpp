// Menus: opened by a click on the bar, chosen by click or shortcut, disabled items ignored,
// closed by Escape or a click outside.
#include "ControlsFixture.h"

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <PopUpMenu.h>

#include "interface/MenuWindow.h"

#include "../../support/tests/HangGuard.h"

class MenuTest : public ControlsTest {
protected:
	void OpenMenus()
	{
		Open(BRect(100, 100, 499, 299));
		BMenuBar* bar = new BMenuBar(BRect(0, 0, 399, 19), "menu_bar");
		BMenu* file = new BMenu("File");
		file->AddItem(new BMenuItem("New Project", new BMessage('Mfne'), 'N'));
		file->AddSeparatorItem();
		BMenuItem* save = new BMenuItem("Save Project", new BMessage('Mfsv'), 'S');
		save->SetEnabled(false);
		file->AddItem(save);
		file->AddItem(new BMenuItem("Print", new BMessage('Mfpr'), 'P'));
		bar->AddItem(file);
		BMenu* edit = new BMenu("Edit");
		edit->AddItem(new BMenuItem("Paste", new BMessage('Mepa'), 'P'));
		edit->AddItem(new BMenuItem("Cut", new BMessage('Mect'), 'X'));
		edit->AddSeparatorItem();
		bar->AddItem(edit);
		fWindow->AddChild(bar);
		Show();
	}

	// Opens File by a click on its title; the middle of its first item, on the screen.
	BPoint OpenFirstItem()
	{
		BPoint title, item;
		drv::WithWindow(Window(), [&](BWindow* window) {
			BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("menu_bar"));
			title = bar->ConvertToScreen(bar->ItemAt(0)->Frame().LeftTop()) + BPoint(5, 5);
		});
		drv::Click(title);
		Settle();
		BMessenger menu;
		drv::WithWindow(Window(), [&](BWindow* window) {
			menu = static_cast<BMenuBar*>(window->FindView("menu_bar"))->_OpenWindow();
		});
		drv::WithWindow(menu, [&](BWindow* window) {
			BMenu* open = static_cast<vkit::MenuWindow*>(window)->Menu();
			BRect frame = open->ConvertToScreen(open->ItemAt(0)->Frame());
			item = BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
		});
		return item;
	}

	int32 OpenMenuCount()
	{
		int32 count = 0;
		for (const vkit::WindowInfo& info : drv::Windows())
			count += !info.hidden && info.title == "_menu_" ? 1 : 0;
		return count;
	}
};

TEST_F(MenuTest, ItemsChosenByClickReachTheWindow)
{
	OpenMenus();
	EXPECT_EQ(drv::MenuItems(Window(), {"File"}),
		std::vector<std::string>({"New Project", "-", "Save Project", "Print"}));
	ASSERT_TRUE(drv::ChooseMenuItem(Window(), {"File", "New Project"}));
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Mfne index=0"}));
	EXPECT_EQ(OpenMenuCount(), 0);
	ASSERT_TRUE(drv::ChooseMenuItem(Window(), {"Edit", "Cut"}));
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Mect index=1"}));
	// A disabled item and a separator ignore the click; the menu stays open.
	ASSERT_TRUE(drv::ChooseMenuItem(Window(), {"File", "Save Project"}));
	Settle();
	EXPECT_TRUE(fWindow->Received().empty());
	EXPECT_EQ(OpenMenuCount(), 1);
	drv::PressKey(B_ESCAPE);
	Settle();
	EXPECT_EQ(OpenMenuCount(), 0);
	EXPECT_FALSE(drv::ChooseMenuItem(Window(), {"File", "Nothing"}));
	Settle();
	EXPECT_EQ(OpenMenuCount(), 0);
}

TEST_F(MenuTest, ShortcutsInMenuOrderAndDisabledIgnored)
{
	OpenMenus();
	struct Case {
		char key;
		uint32 modifiers;
		Received expected;
	};
	const Case cases[] = {
		{'n', B_COMMAND_KEY, {"Mfne index=0"}},
		{'p', B_COMMAND_KEY, {"Mfpr index=3"}}, // Print comes before Paste
		{'s', B_COMMAND_KEY, {}},               // disabled
		{'x', B_COMMAND_KEY, {"Mect index=1"}},
		{'x', B_COMMAND_KEY | B_SHIFT_KEY, {}}, // other modifiers: another shortcut
		{'x', 0, {}},
	};
	for (const Case& c : cases) {
		drv::PressKey(c.key, c.modifiers);
		Settle();
		EXPECT_EQ(fWindow->Received(), c.expected) << c.key << " " << c.modifiers;
	}
}

TEST_F(MenuTest, OpenMenuClosesOnAClickOutsideAndShowsShortcuts)
{
	OpenMenus();
	BPoint title;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("menu_bar"));
		title = bar->ConvertToScreen(bar->ItemAt(0)->Frame().LeftTop()) + BPoint(5, 5);
		char text[32];
		bar->SubmenuAt(0)->ItemAt(0)->_ShortcutText(text, sizeof(text));
		EXPECT_STREQ(text, "Ctrl+N");
	}));
	drv::Click(title);
	Settle();
	ASSERT_EQ(OpenMenuCount(), 1);
	// The menu shows below the bar, over the window, with the shortcut at its right.
	vkit::WindowInfo menu;
	for (const vkit::WindowInfo& info : drv::Windows()) {
		if (info.title == "_menu_")
			menu = info;
	}
	EXPECT_EQ(menu.frame.top, 120);
	EXPECT_EQ(drv::Windows().back().title, "_menu_");
	drv::Click(BPoint(300, 250));
	Settle();
	EXPECT_EQ(OpenMenuCount(), 0);
	EXPECT_TRUE(fWindow->Received().empty());
	// A second click on the title closes what the first opened.
	drv::Click(title);
	Settle();
	EXPECT_EQ(OpenMenuCount(), 1);
	drv::Click(title);
	Settle();
	EXPECT_EQ(OpenMenuCount(), 0);
}

// The sequence that once hung the workbench for good: the window's queue is full, its open
// menu's window sends the chosen item to it, and the window, before it gets to that, closes
// the menu. Neither waits for the other while it holds its own lock.
TEST_F(MenuTest, AChoiceIntoAFullQueueWhileTheWindowClosesTheMenuHangsNothing)
{
	HangGuard guard("a menu chosen into a full queue while its window closes it");
	OpenMenus();
	BPoint item = OpenFirstItem();
	ASSERT_EQ(OpenMenuCount(), 1);

	// Escape reaches the window, whose thread then waits for its lock; its queue fills.
	ASSERT_TRUE(fWindow->Lock());
	drv::PressKey(B_ESCAPE);
	while (fWindow->CountLockRequests() < 2)
		snooze(100);
	BMessage fill('fill');
	int32 filled = 0;
	while (BMessenger(fWindow).SendMessage(&fill, (BHandler*)NULL, 0) == B_OK)
		filled++;
	EXPECT_GT(filled, B_LOOPER_PORT_DEFAULT_CAPACITY / 2);
	// The item is chosen in the menu's window, which sends it to the full queue.
	drv::Click(item);
	while (vkit::QueryIdle().busy.find("\"_menu_\"") != std::string::npos)
		snooze(1000);
	fWindow->Unlock();

	// The window closes the menu, handles what filled its queue and ignores the late choice.
	int32 handled = 0;
	while (handled < filled) {
		handled += (int32)fWindow->Received().size();
		snooze(1000);
	}
	Settle();
	EXPECT_EQ(handled, filled);
	EXPECT_TRUE(fWindow->Received().empty());
	EXPECT_EQ(OpenMenuCount(), 0);
	// The menu opens again as before.
	ASSERT_TRUE(drv::ChooseMenuItem(Window(), {"File", "New Project"}));
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Mfne index=0"}));
}

// A submenu opens beside its item when the pointer comes over it or it is clicked, closes when
// the pointer goes to another item of its menu, and a choice in it closes every menu.
TEST_F(MenuTest, SubmenusOpenBesideTheirItemAndCloseWithTheirMenu)
{
	OpenMenus();
	BMenu* recent = new BMenu("Open Recent");
	recent->AddItem(new BMenuItem("First", new BMessage('Mrc1')));
	recent->AddItem(new BMenuItem("Second", new BMessage('Mrc2')));
	BMenu* none = new BMenu("Nothing Here");
	none->AddItem(new BMenuItem("Hidden", new BMessage('Mhid')));
	BMenu* file = NULL;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("menu_bar"));
		file = bar->SubmenuAt(0);
		file->AddItem(recent, 1);
		file->AddItem(none, 2);
		none->Superitem()->SetEnabled(false);
	}));
	EXPECT_EQ(drv::MenuItems(Window(), {"File", "Open Recent"}),
		std::vector<std::string>({"First", "Second"}));

	// The window hears once that menus begin, whatever opens meanwhile, and once that they
	// ended, before the choice arrives.
	fWindow->noteMenus = true;
	ASSERT_TRUE(drv::ChooseMenuItem(Window(), {"File", "Open Recent", "Second"}));
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"menus beginning", "menus ended", "Mrc2 index=1"}));
	EXPECT_EQ(OpenMenuCount(), 0);
	fWindow->noteMenus = false;

	// The pointer alone opens and closes it; the submenu's top is level with its item.
	auto itemCenter = [&](BMenu* menu, int32 index) {
		BPoint center;
		BRect frame = menu->ItemAt(index)->Frame();
		menu->LockLooper();
		center = menu->ConvertToScreen(
			BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2));
		menu->UnlockLooper();
		return center;
	};
	ASSERT_FALSE(drv::ChooseMenuItem(Window(), {"File", "Nowhere"}));
	drv::Click(itemCenter(file->Superitem()->Menu(), 0));
	Settle();
	ASSERT_EQ(OpenMenuCount(), 1);
	drv::MouseMove(itemCenter(file, 1));
	Settle();
	ASSERT_EQ(OpenMenuCount(), 2);
	BRect itemFrame;
	ASSERT_TRUE(file->LockLooper());
	itemFrame = file->ConvertToScreen(file->ItemAt(1)->Frame());
	BRect menuFrame = file->Window()->Frame();
	file->UnlockLooper();
	BRect subFrame;
	for (const vkit::WindowInfo& info : drv::Windows()) {
		if (info.title == "_menu_")
			subFrame = info.frame;
	}
	EXPECT_EQ(subFrame.left, menuFrame.right + 1);
	EXPECT_EQ(subFrame.top, itemFrame.top);
	drv::MouseMove(itemCenter(file, 0));
	Settle();
	EXPECT_EQ(OpenMenuCount(), 1);
	// A disabled item's submenu never opens.
	drv::MouseMove(itemCenter(file, 2));
	Settle();
	EXPECT_EQ(OpenMenuCount(), 1);
	drv::MouseMove(itemCenter(file, 1));
	Settle();
	EXPECT_EQ(OpenMenuCount(), 2);
	drv::PressKey(B_ESCAPE);
	Settle();
	EXPECT_EQ(OpenMenuCount(), 0);
	EXPECT_TRUE(fWindow->Received().empty());

	// Moving along the bar from one menu to the next is one going of the menus.
	fWindow->noteMenus = true;
	BMenuBar* bar = static_cast<BMenuBar*>(file->Superitem()->Menu());
	drv::Click(itemCenter(bar, 0));
	Settle();
	drv::MouseMove(itemCenter(bar, 1));
	Settle();
	EXPECT_EQ(OpenMenuCount(), 1);
	drv::PressKey(B_ESCAPE);
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"menus beginning", "menus ended"}));
	fWindow->noteMenus = false;

	// From the keyboard: Enter on the item opens its submenu with the first item lit, the
	// arrows then move in the submenu, Left closes it, and Enter there chooses.
	drv::Click(itemCenter(bar, 0));
	Settle();
	for (char key : {B_DOWN_ARROW, B_DOWN_ARROW, B_ENTER}) {
		drv::PressKey(key);
		Settle();
	}
	EXPECT_EQ(OpenMenuCount(), 2);
	drv::PressKey(B_LEFT_ARROW);
	Settle();
	EXPECT_EQ(OpenMenuCount(), 1);
	for (char key : {B_ENTER, B_DOWN_ARROW, B_ENTER}) {
		drv::PressKey(key);
		Settle();
	}
	EXPECT_EQ(OpenMenuCount(), 0);
	EXPECT_EQ(fWindow->Received(), Received({"Mrc2 index=1"}));
}

TEST_F(MenuTest, ArrowsMoveThroughOpenMenusEnterChoosesEscapeCloses)
{
	OpenMenus();
	// "File: Print" for the open menu and its highlighted item, "closed" for none.
	auto open = [&]() {
		Settle();
		std::string state = "closed";
		for (const vkit::WindowInfo& info : drv::Windows()) {
			if (info.hidden || info.title != "_menu_")
				continue;
			drv::WithWindow(info.messenger, [&](BWindow* window) {
				BMenu* menu = dynamic_cast<BMenu*>(window->ChildAt(0));
				if (menu == NULL)
					return;
				BMenuItem* item = menu->ItemAt(menu->_Highlight());
				state = std::string(menu->Name()) + ": " + (item != NULL ? item->Label() : "-");
			});
		}
		return state;
	};
	BPoint file;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("menu_bar"));
		file = bar->ConvertToScreen(bar->ItemAt(0)->Frame().LeftTop()) + BPoint(5, 5);
	}));
	drv::Click(file);
	EXPECT_EQ(open(), "File: -");

	struct Step {
		char key;
		const char* expected;
	};
	const Step steps[] = {
		{B_DOWN_ARROW, "File: New Project"},
		{B_DOWN_ARROW, "File: Print"}, // past the separator and the disabled item
		{B_DOWN_ARROW, "File: New Project"},
		{B_UP_ARROW, "File: Print"},
		{'x', "File: Print"}, // typing does nothing while a menu is open
		{B_RIGHT_ARROW, "Edit: Paste"},
		{B_RIGHT_ARROW, "File: New Project"},
		{B_LEFT_ARROW, "Edit: Paste"},
		{B_DOWN_ARROW, "Edit: Cut"},
	};
	for (const Step& step : steps) {
		drv::PressKey(step.key);
		EXPECT_EQ(open(), step.expected) << (int)step.key;
	}
	EXPECT_TRUE(fWindow->Received().empty());
	drv::PressKey(B_ENTER);
	EXPECT_EQ(open(), "closed");
	EXPECT_EQ(fWindow->Received(), Received({"Mect index=1"}));

	// Escape closes the open menu and nothing else; the next Escape reaches the window.
	drv::Click(file);
	drv::PressKey(B_DOWN_ARROW);
	drv::PressKey(B_ESCAPE);
	EXPECT_EQ(open(), "closed");
	EXPECT_TRUE(fWindow->Received().empty());
}

// A menu or submenu closed and opened again at once opens, its items as the window set them up
// when the menus began: the window never changes them while another thread shows them.
TEST_F(MenuTest, AMenuClosedAndOpenedAgainAtOnceOpens)
{
	OpenMenus();
	BMenu* recent = new BMenu("Open Recent");
	recent->AddItem(new BMenuItem("First", new BMessage('Mrc1')));
	BMenu* file = NULL;
	BPoint title;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("menu_bar"));
		file = bar->SubmenuAt(0);
		file->AddItem(recent, 1);
		title = bar->ConvertToScreen(bar->ItemAt(0)->Frame().LeftTop()) + BPoint(5, 5);
	}));
	auto itemCenter = [&](int32 index) {
		BPoint center;
		EXPECT_TRUE(file->LockLooper());
		BRect frame = file->ConvertToScreen(file->ItemAt(index)->Frame());
		file->UnlockLooper();
		return BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
	};
	std::atomic<int32> begun{0};
	fWindow->onMenusBeginning = [&] { file->ItemAt(0)->SetEnabled(++begun % 2 == 0); };
	drv::Click(title);
	Settle();
	BPoint other = itemCenter(0), withSubmenu = itemCenter(1);
	for (int round = 0; round < 10; round++) {
		drv::MouseMove(withSubmenu);
		drv::MouseMove(other);
		drv::MouseMove(withSubmenu);
		Settle();
		EXPECT_EQ(OpenMenuCount(), 2) << round;
	}
	for (int round = 0; round < 10; round++) {
		drv::Click(title);
		drv::Click(title);
		Settle();
		EXPECT_EQ(OpenMenuCount(), 1) << round;
	}
	drv::PressKey(B_ESCAPE);
	Settle();
	EXPECT_EQ(OpenMenuCount(), 0);
	EXPECT_EQ(begun, 11);
}

// Radio mode: the item chosen becomes the one marked, marking one unmarks the rest, and with
// the label from the marked item the bar's title shows the choice.
TEST_F(MenuTest, RadioModeMarksTheChoiceAndTheTitleFollowsIt)
{
	OpenMenus();
	BMenu* size = new BMenu("Size");
	for (const char* label : {"Small", "Medium", "Large"})
		size->AddItem(new BMenuItem(label, new BMessage('Msiz')));
	size->ItemAt(1)->SetMarked(true);
	size->SetLabelFromMarked(true);
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		static_cast<BMenuBar*>(window->FindView("menu_bar"))->AddItem(size);
	}));
	EXPECT_TRUE(size->IsRadioMode());
	EXPECT_STREQ(size->Superitem()->Label(), "Medium");
	ASSERT_TRUE(drv::ChooseMenuItem(Window(), {"Medium", "Large"}));
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Msiz index=2"}));
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
		EXPECT_EQ(size->FindMarkedIndex(), 2);
		EXPECT_FALSE(size->ItemAt(1)->IsMarked());
		EXPECT_STREQ(size->Superitem()->Label(), "Large");
		size->ItemAt(0)->SetMarked(true);
		EXPECT_EQ(size->FindMarked(), size->ItemAt(0));
		EXPECT_FALSE(size->ItemAt(2)->IsMarked());
		// Out of radio mode, marks add up and the title stays.
		size->SetRadioMode(false);
		EXPECT_FALSE(size->IsLabelFromMarked());
		size->ItemAt(2)->SetMarked(true);
		EXPECT_TRUE(size->ItemAt(0)->IsMarked());
		EXPECT_STREQ(size->Superitem()->Label(), "Small");
	}));
}

// The item list without a window: adding at an index, in a matrix, lists, removing ranges,
// finding, targets; every out-of-range index refused without a change.
TEST(MenuItemsTest, AddRemoveFindAndRefuseBadIndexes)
{
	BMenu menu("Menu");
	BMenuItem* first = new BMenuItem("First", new BMessage('frst'));
	EXPECT_TRUE(menu.AddItem(first));
	EXPECT_EQ(menu.CountItems(), 1);
	BMenuItem* stray = new BMenuItem("Stray", NULL);
	for (int32 index : {-1, 2, 100})
		EXPECT_FALSE(menu.AddItem(stray, index)) << index;
	EXPECT_FALSE(menu.AddItem(first)) << "already in the menu";
	EXPECT_FALSE(menu.AddItem(stray, BRect(0, 0, 20, 10))) << "a column has no frames";
	EXPECT_TRUE(menu.AddItem(stray, 0));
	EXPECT_EQ(menu.IndexOf(stray), 0);
	BMenu* sub = new BMenu("Sub");
	sub->AddItem(new BMenuItem("Deep", new BMessage('deep')));
	EXPECT_TRUE(menu.AddItem(sub, 1));
	EXPECT_EQ(menu.FindItem("Deep"), sub->ItemAt(0));
	EXPECT_EQ(menu.FindItem('deep'), sub->ItemAt(0));
	EXPECT_EQ(menu.FindItem((const char*)NULL), (BMenuItem*)NULL);

	BList list;
	list.AddItem(new BMenuItem("A", NULL));
	list.AddItem(new BMenuItem("B", NULL));
	EXPECT_FALSE(menu.AddList(&list, 9));
	EXPECT_TRUE(menu.AddList(&list, 1));
	EXPECT_EQ(menu.ItemAt(1)->Label(), std::string("A"));
	EXPECT_EQ(menu.ItemAt(2)->Label(), std::string("B"));
	EXPECT_EQ(menu.CountItems(), 5); // Stray A B Sub First

	BLooper* looper = new BLooper("target");
	looper->Run();
	EXPECT_EQ(menu.SetTargetForItems(looper), B_OK);
	EXPECT_EQ(menu.ItemAt(4)->Target(), looper);

	// A removed item and submenu are the caller's again.
	EXPECT_TRUE(menu.RemoveItem(stray));
	EXPECT_EQ(stray->Menu(), (BMenu*)NULL);
	delete stray;
	EXPECT_TRUE(menu.RemoveItem(sub));
	EXPECT_EQ(sub->Superitem(), (BMenuItem*)NULL);
	delete sub;
	EXPECT_FALSE(menu.RemoveItems(4, 1));
	EXPECT_FALSE(menu.RemoveItems(-1, 1));
	EXPECT_EQ(menu.RemoveItem((int32)7), (BMenuItem*)NULL);
	EXPECT_TRUE(menu.RemoveItems(1, 100, true)); // past the end: the rest
	EXPECT_EQ(menu.CountItems(), 1);
	EXPECT_EQ(menu.ItemAt(0)->Label(), std::string("A"));
	looper->Lock();
	looper->Quit();

	// A matrix takes items only with their frames, and is as large as they are.
	BMenu matrix("Matrix", B_ITEMS_IN_MATRIX);
	BMenuItem* cell = new BMenuItem("Cell", NULL);
	EXPECT_FALSE(matrix.AddItem(cell));
	EXPECT_FALSE(matrix.AddItem(cell, BRect(10, 10, 0, 0)));
	EXPECT_TRUE(matrix.AddItem(cell, BRect(40, 0, 79, 19)));
	EXPECT_TRUE(matrix.AddItem(new BMenuItem("Other", NULL), BRect(0, 20, 39, 39)));
	EXPECT_EQ(cell->Frame(), BRect(40, 0, 79, 19));
	float width, height;
	matrix.GetPreferredSize(&width, &height);
	EXPECT_EQ(width, 81);
	EXPECT_EQ(height, 41);
}

TEST(MenuItemsTest, ShortcutsShowEveryModifier)
{
	struct Case {
		char key;
		uint32 modifiers;
		const char* shown;
	};
	const Case cases[] = {
		{'s', 0, "Ctrl+S"},
		{'s', B_SHIFT_KEY, "Ctrl+Shift+S"},
		{'q', B_OPTION_KEY | B_SHIFT_KEY, "Ctrl+Alt+Shift+Q"},
		{'k', B_CONTROL_KEY, "Ctrl+Super+K"},
		{'1', B_COMMAND_KEY, "Ctrl+1"},
	};
	for (const Case& c : cases) {
		BMenuItem item("Item", NULL, c.key, c.modifiers);
		char text[48];
		item._ShortcutText(text, sizeof(text));
		EXPECT_STREQ(text, c.shown) << c.key << " " << c.modifiers;
	}
}

// Shortcuts with other modifiers than Command are their own; the window finds each.
TEST_F(MenuTest, ShortcutsWithModifiersChooseTheirItem)
{
	OpenMenus();
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BMenu* file = static_cast<BMenuBar*>(window->FindView("menu_bar"))->SubmenuAt(0);
		file->AddItem(new BMenuItem("Save As", new BMessage('Mfsa'), 'S', B_SHIFT_KEY));
		file->AddItem(new BMenuItem("Print Setup", new BMessage('Mfps'), 'P', B_OPTION_KEY));
	}));
	struct Case {
		char key;
		uint32 modifiers;
		Received expected;
	};
	const Case cases[] = {
		{'s', B_COMMAND_KEY | B_SHIFT_KEY, {"Mfsa index=4"}},
		{'s', B_COMMAND_KEY, {}}, // Save Project: disabled
		{'p', B_COMMAND_KEY | B_OPTION_KEY, {"Mfps index=5"}},
		{'p', B_COMMAND_KEY | B_OPTION_KEY | B_SHIFT_KEY, {}},
	};
	for (const Case& c : cases) {
		drv::PressKey(c.key, c.modifiers);
		Settle();
		EXPECT_EQ(fWindow->Received(), c.expected) << c.key << " " << c.modifiers;
	}
}

// In an open menu each item's trigger chooses it: the letter the program set, else the first
// of its label not taken above it.
TEST_F(MenuTest, TriggersChooseItemsInOpenMenus)
{
	OpenMenus();
	BPoint title;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("menu_bar"));
		BMenu* edit = bar->SubmenuAt(1);
		edit->AddItem(new BMenuItem("Paste Special", new BMessage('Meps')));
		BMenuItem* clear = new BMenuItem("Clear", new BMessage('Mecl'));
		clear->SetTrigger('r');
		edit->AddItem(clear);
		EXPECT_EQ(edit->ItemAt(0)->Trigger(), 'P');
		EXPECT_EQ(edit->ItemAt(1)->Trigger(), 'C');
		EXPECT_EQ(edit->ItemAt(3)->Trigger(), 'a');
		EXPECT_EQ(edit->ItemAt(4)->Trigger(), 'r');
		title = bar->ConvertToScreen(bar->ItemAt(1)->Frame().LeftTop()) + BPoint(5, 5);
	}));
	struct Case {
		char key;
		Received expected;
	};
	const Case cases[] = {
		{'a', {"Meps index=3"}},
		{'R', {"Mecl index=4"}},
		{'c', {"Mect index=1"}},
	};
	for (const Case& c : cases) {
		drv::Click(title);
		Settle();
		ASSERT_EQ(OpenMenuCount(), 1);
		drv::PressKey(c.key);
		Settle();
		EXPECT_EQ(OpenMenuCount(), 0) << c.key;
		EXPECT_EQ(fWindow->Received(), c.expected) << c.key;
	}
	// A letter that is no trigger leaves the menu open; with triggers off, none is.
	drv::Click(title);
	Settle();
	drv::PressKey('z');
	Settle();
	EXPECT_EQ(OpenMenuCount(), 1);
	drv::PressKey(B_ESCAPE);
	Settle();
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		static_cast<BMenuBar*>(window->FindView("menu_bar"))
			->SubmenuAt(1)
			->SetTriggersEnabled(false);
	}));
	drv::Click(title);
	Settle();
	drv::PressKey('c');
	Settle();
	EXPECT_EQ(OpenMenuCount(), 1);
	EXPECT_TRUE(fWindow->Received().empty());
	drv::PressKey(B_ESCAPE);
	Settle();
}

namespace {

// A colour swatch: a square of its own size, drawn at the pen, counting its highlights.
class SwatchItem : public BMenuItem {
public:
	SwatchItem(const char* label, rgb_color color, BMessage* message) :
		BMenuItem(label, message),
		fColor(color)
	{
	}

	void GetContentSize(float* width, float* height) override
	{
		*width = 30;
		*height = 24;
	}

	void DrawContent() override
	{
		BPoint pen = Menu()->PenLocation();
		Menu()->SetHighColor(fColor);
		Menu()->FillRect(BRect(pen, pen + BPoint(29, 23)));
	}

	void Highlight(bool on) override
	{
		if (on)
			highlights++;
		BMenuItem::Highlight(on);
	}

	std::atomic<int32> highlights{0};

private:
	rgb_color fColor;
};

} // namespace

// Custom items measure and draw themselves through the item's hooks, in a column and in a
// matrix, and are chosen where they stand.
TEST_F(MenuTest, CustomItemsDrawThroughTheirHooksInColumnsAndMatrices)
{
	OpenMenus();
	SwatchItem* red = new SwatchItem("Red", {255, 0, 0, 255}, new BMessage('Cred'));
	BMenu* colours = new BMenu("Colours");
	colours->AddItem(red);
	BMenu* grid = new BMenu("Grid", B_ITEMS_IN_MATRIX);
	SwatchItem* blue = new SwatchItem("Blue", {0, 0, 255, 255}, new BMessage('Cblu'));
	grid->AddItem(
		new SwatchItem("Green", {0, 255, 0, 255}, new BMessage('Cgrn')), BRect(0, 0, 35, 29));
	grid->AddItem(blue, BRect(36, 0, 71, 29));
	BPoint titles[2];
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("menu_bar"));
		bar->AddItem(colours);
		bar->AddItem(grid);
		for (int i = 0; i < 2; i++)
			titles[i] = bar->ConvertToScreen(bar->ItemAt(2 + i)->Frame().LeftTop()) + BPoint(5, 5);
	}));
	auto openMenu = [&](BPoint title, BMenu* menu, BRect* frame) {
		drv::Click(title);
		Settle();
		BMessenger window;
		drv::WithWindow(Window(), [&](BWindow* target) {
			window = static_cast<BMenuBar*>(target->FindView("menu_bar"))->_OpenWindow();
		});
		EXPECT_TRUE(drv::WithWindow(window, [&](BWindow*) { *frame = menu->ItemAt(0)->Frame(); }));
		return window;
	};

	BRect frame;
	BMessenger window = openMenu(titles[0], colours, &frame);
	EXPECT_GE(frame.Height() + 1, 24 + 4) << "the item is as high as its content";
	vkit::Image image;
	ASSERT_EQ(drv::CaptureWindow(window, &image), B_OK);
	BPoint content(frame.left + 16, frame.top + 2);
	EXPECT_EQ(drv::PixelAt(image, (int32)content.x + 15, (int32)frame.top + 14), 0xff0000u);
	BPoint center;
	ASSERT_TRUE(drv::WithWindow(window, [&](BWindow*) {
		center = colours->ConvertToScreen(BPoint(frame.left + 20, frame.top + 10));
	}));
	drv::MouseMove(center);
	Settle();
	EXPECT_GE(red->highlights.load(), 1);
	drv::Click(center);
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Cred index=0"}));

	window = openMenu(titles[1], grid, &frame);
	EXPECT_EQ(frame, BRect(0, 0, 35, 29));
	ASSERT_EQ(drv::CaptureWindow(window, &image), B_OK);
	EXPECT_EQ(drv::PixelAt(image, 10, 10), 0x00ff00u);
	EXPECT_EQ(drv::PixelAt(image, 50, 10), 0x0000ffu);
	ASSERT_TRUE(drv::WithWindow(
		window, [&](BWindow*) { center = grid->ConvertToScreen(BPoint(50, 10)); }));
	drv::Click(center);
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Cblu index=1"}));
}

TEST_F(MenuTest, BarBordersAreKeptAndArchived)
{
	OpenMenus();
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("menu_bar"));
		EXPECT_EQ(bar->Border(), B_BORDER_FRAME);
		bar->SetBorder(B_BORDER_EACH_ITEM);
		bar->SetBorder((menu_bar_border)7);
		EXPECT_EQ(bar->Border(), B_BORDER_EACH_ITEM);
		BMessage archive;
		ASSERT_EQ(bar->Archive(&archive), B_OK);
		BMenuBar copy(&archive);
		EXPECT_EQ(copy.Border(), B_BORDER_EACH_ITEM);
		EXPECT_EQ(copy.CountItems(), 2);
	}));
	Settle();
	// Each item stands in a bevel of its own: a light edge at its left.
	vkit::Image image;
	ASSERT_EQ(drv::CaptureWindow(Window(), &image), B_OK);
	BRect item;
	drv::WithWindow(Window(), [&](BWindow* window) {
		item = static_cast<BMenuBar*>(window->FindView("menu_bar"))->ItemAt(1)->Frame();
	});
	EXPECT_EQ(drv::PixelAt(image, (int32)item.left, (int32)item.top + 5), 0xffffffu);
}

// The program changes the items of an open menu or submenu (on its window's thread): the
// menus close first, nothing is drawn from a removed item, and the menus open again as they
// are now.
TEST_F(MenuTest, ItemsChangedWhileTheirMenuIsOpenCloseItFirst)
{
	HangGuard guard("items changed while their menu is open");
	OpenMenus();
	BMenu* recent = new BMenu("Open Recent");
	recent->AddItem(new BMenuItem("First", new BMessage('Mrc1')));
	BMenu* file = NULL;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		file = static_cast<BMenuBar*>(window->FindView("menu_bar"))->SubmenuAt(0);
		file->AddItem(recent, 0);
	}));
	struct Case {
		const char* what;
		std::vector<std::string> open; // the path opened first
		std::function<void()> change;
	};
	const Case cases[] = {
		{"an item of the open menu removed", {"File"}, [&] { delete file->RemoveItem((int32)1); }},
		{"an item added to the open menu", {"File"},
			[&] { file->AddItem(new BMenuItem("Added", new BMessage('Madd')), 1); }},
		{"the item of the open submenu removed", {"File", "Open Recent"},
			[&] { delete file->RemoveItem((int32)0); }},
		{"every item of the open menu", {"File"},
			[&] { file->RemoveItems(0, file->CountItems(), true); }},
	};
	for (const Case& c : cases) {
		// The menu opened by a click on its title, its submenu by the pointer.
		ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
			BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("menu_bar"));
			drv::Click(bar->ConvertToScreen(bar->ItemAt(0)->Frame().LeftTop()) + BPoint(5, 5));
		}));
		Settle();
		if (c.open.size() > 1) {
			BPoint item;
			drv::WithWindow(Window(), [&](BWindow* window) {
				BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("menu_bar"));
				drv::WithWindow(bar->_OpenWindow(), [&](BWindow*) {
					item =
						file->ConvertToScreen(file->ItemAt(0)->Frame().LeftTop()) + BPoint(20, 5);
				});
			});
			drv::MouseMove(item);
			Settle();
		}
		EXPECT_EQ(OpenMenuCount(), (int32)c.open.size()) << c.what;
		ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) { c.change(); })) << c.what;
		Settle();
		EXPECT_EQ(OpenMenuCount(), 0) << c.what;
	}
	EXPECT_EQ(drv::MenuItems(Window(), {"File"}), std::vector<std::string>());
	ASSERT_TRUE(drv::WithWindow(
		Window(), [&](BWindow*) { file->AddItem(new BMenuItem("Back", new BMessage('Mbck'))); }));
	ASSERT_TRUE(drv::ChooseMenuItem(Window(), {"File", "Back"}));
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Mbck index=0"}));
}

// A bar archived and made again keeps its menus' radio mode, label from the marked item,
// triggers and widest content, and they work in the copy as in the original.
TEST_F(MenuTest, RadioModeLabelsAndTriggersComeBackFromAnArchive)
{
	OpenMenus();
	BMenuBar original(BRect(0, 30, 399, 49), "archived");
	BMenu* size = new BMenu("Size");
	for (const char* label : {"Small", "Medium", "Large"})
		size->AddItem(new BMenuItem(label, new BMessage('Msiz')));
	size->ItemAt(1)->SetMarked(true);
	size->ItemAt(2)->SetTrigger('g');
	size->SetLabelFromMarked(true);
	original.AddItem(size);
	BMenu* plain = new BMenu("Plain");
	plain->AddItem(new BMenuItem("Cut", new BMessage('Mect')));
	plain->SetTriggersEnabled(false);
	plain->SetMaxContentWidth(120);
	original.AddItem(plain);
	BMessage archive;
	ASSERT_EQ(original.Archive(&archive), B_OK);

	BMenuBar* made = dynamic_cast<BMenuBar*>(instantiate_object(&archive));
	ASSERT_NE(made, nullptr);
	BMenu* madeSize = made->SubmenuAt(0);
	BMenu* madePlain = made->SubmenuAt(1);
	ASSERT_NE(madeSize, nullptr);
	ASSERT_NE(madePlain, nullptr);
	EXPECT_TRUE(madeSize->IsRadioMode());
	EXPECT_TRUE(madeSize->IsLabelFromMarked());
	EXPECT_TRUE(madeSize->AreTriggersEnabled());
	EXPECT_EQ(madeSize->FindMarkedIndex(), 1);
	EXPECT_STREQ(made->ItemAt(0)->Label(), "Medium");
	EXPECT_EQ(madeSize->ItemAt(2)->Trigger(), 'g');
	EXPECT_FALSE(madePlain->IsRadioMode());
	EXPECT_FALSE(madePlain->IsLabelFromMarked());
	EXPECT_FALSE(madePlain->AreTriggersEnabled());
	EXPECT_EQ(madePlain->MaxContentWidth(), 120);

	// In the copy the trigger chooses, the choice is marked and the title follows it.
	BPoint title;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		// The copy is the window's bar, which the keys go to.
		BView* first = window->FindView("menu_bar");
		window->RemoveChild(first);
		delete first;
		window->AddChild(made);
		title = made->ConvertToScreen(made->ItemAt(0)->Frame().LeftTop()) + BPoint(5, 5);
	}));
	Settle();
	drv::Click(title);
	Settle();
	ASSERT_EQ(OpenMenuCount(), 1);
	drv::PressKey('g');
	Settle();
	EXPECT_EQ(OpenMenuCount(), 0);
	EXPECT_EQ(fWindow->Received(), Received({"Msiz index=2"}));
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
		EXPECT_EQ(madeSize->FindMarkedIndex(), 2);
		EXPECT_STREQ(made->ItemAt(0)->Label(), "Large");
	}));

	// Out of radio mode the archive says so: a pop-up menu made from it stays out of it.
	BPopUpMenu popUp("Choices", false, false);
	popUp.AddItem(new BMenuItem("One", NULL));
	BMessage popUpArchive;
	ASSERT_EQ(popUp.Archive(&popUpArchive), B_OK);
	BPopUpMenu* madePopUp = dynamic_cast<BPopUpMenu*>(instantiate_object(&popUpArchive));
	ASSERT_NE(madePopUp, nullptr);
	EXPECT_FALSE(madePopUp->IsRadioMode());
	EXPECT_FALSE(madePopUp->IsLabelFromMarked());
	delete madePopUp;
}

// A click in an open menu while the bar's window is busy (locked elsewhere): the choice waits
// for it as a message and arrives once it is free; the menus close and the window hears that
// they ended once.
TEST_F(MenuTest, AChoiceWhileTheBarsWindowIsBusyArrivesOnceItIsFree)
{
	HangGuard guard("a choice while the bar's window is busy");
	OpenMenus();
	BPoint item = OpenFirstItem();
	ASSERT_EQ(OpenMenuCount(), 1);
	fWindow->noteMenus = true;
	ASSERT_TRUE(fWindow->Lock());
	drv::MouseMove(item);
	drv::MouseDown(item);
	drv::MouseUp(item);
	snooze(50000);
	EXPECT_TRUE(fWindow->Received().empty());
	fWindow->Unlock();
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"menus ended", "Mfne index=0"}));
	EXPECT_EQ(OpenMenuCount(), 0);
	fWindow->noteMenus = false;
}
