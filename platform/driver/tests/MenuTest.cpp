// Menus: opened by a click on the bar, chosen by click or shortcut, disabled items ignored,
// closed by Escape or a click outside.
#include "ControlsFixture.h"

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>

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
	BPoint title, item;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("menu_bar"));
		title = bar->ConvertToScreen(bar->ItemAt(0)->Frame().LeftTop()) + BPoint(5, 5);
	}));
	drv::Click(title);
	Settle();
	BMessenger menu;
	drv::WithWindow(Window(), [&](BWindow* window) {
		menu = static_cast<BMenuBar*>(window->FindView("menu_bar"))->_OpenWindow();
	});
	ASSERT_TRUE(drv::WithWindow(menu, [&](BWindow* window) {
		BMenu* open = static_cast<vkit::MenuWindow*>(window)->Menu();
		BRect frame = open->ConvertToScreen(open->ItemAt(0)->Frame());
		item = BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
	}));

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

// A menu or submenu closed and opened again at once, before its window has let go of it,
// opens as soon as the window has.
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
}
