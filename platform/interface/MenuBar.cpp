/*
 * BMenuBar: a menu laid out in a row, the window's key menu, opening its menus in windows of their
 * own.
 */

#include <MenuBar.h>

#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <MenuField.h>
#include <Message.h>
#include <Window.h>

#include "interface/ControlLook.h"
#include "interface/ViewLayout.h"

#include <LayoutUtils.h>
#include "interface/MenuWindow.h"
#include "server/Desktop.h"

#include <ctype.h>
#include <math.h>

namespace vkit {

// Opens the menus of a bar in windows of their own and brings choices, hovers and keys back to the
// bar. Opening a menu from the bar raises fGeneration, and the window's reports carry that number
// with their level, so the bar can drop those of a menu already closed. Level 0 is the menu
// hanging from the bar; fSubmenuPath and fSubmenuWindows grow and shrink together for the levels
// below it. Closing takes a menu out of its window under that window's lock, then sends the window
// a message to quit. A key filter drives the same calls from the keyboard.
MenuWindow::MenuWindow(BMenu* menu, BPoint where, const BMessenger& bar, int32 generation,
	int32 level, bool highlightFirst) :
	BWindow(BRect(where.x, where.y, where.x + 10, where.y + 10), "_menu_", B_NO_BORDER_WINDOW_LOOK,
		B_FLOATING_ALL_WINDOW_FEEL,
		B_AVOID_FOCUS | B_NOT_MOVABLE | B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE
			| B_NOT_MINIMIZABLE | B_WILL_ACCEPT_FIRST_CLICK),
	fMenu(menu),
	fBar(bar),
	fGeneration(generation),
	fLevel(level)
{
	// The 10 by 10 frame given to BWindow only holds the place; the real size comes from the menu.
	BRect bounds = menu->_PreferredBounds();
	ResizeTo(bounds.Width(), bounds.Height());
	menu->MoveTo(0, 0);
	menu->ResizeTo(bounds.Width(), bounds.Height());
	// Drops the highlight left from an earlier showing, so that the step by 1 below starts from no
	// item.
	menu->_SetHighlight(-1);
	if (highlightFirst)
		menu->_MoveHighlight(1);
	AddChild(menu);
	Desktop::Get()->SetPopup(this, true);
}

// The menu belongs to the item it hangs from, so it has to leave before BWindow's destructor
// deletes the views still attached.
MenuWindow::~MenuWindow()
{
	Desktop::Get()->SetPopup(this, false);
	Release();
}

void
MenuWindow::Release()
{
	// May run more than once for a window: from the bar, on kMsgMenuQuit and in the destructor.
	// Once fMenu is NULL, later calls do nothing.
	if (fMenu != NULL && fMenu->Window() == this)
		RemoveChild(fMenu);
	fMenu = NULL;
}

// Stamps the report with the level and generation the window was made with; the bar judges by them
// whether it still applies.
void
MenuWindow::_ToBar(BMessage* message, int32 index)
{
	message->AddInt32("index", index);
	message->AddInt32("level", fLevel);
	message->AddInt32("generation", fGeneration);
	fBar.SendMessage(message);
}

void
MenuWindow::Chosen(int32 index)
{
	// While the bar's window is free, the choice is made here, with it locked: the item's
	// message is then one thread's wake-up away, not two. That window is never waited for
	// (it may be waiting for this one); busy, it hears of the choice as a message.
	if (fBar.LockTargetWithTimeout(0) == B_OK) {
		BLooper* looper = NULL;
		BMenuBar* bar = dynamic_cast<BMenuBar*>(fBar.Target(&looper));
		if (bar != NULL)
			bar->_Chosen(fGeneration, fLevel, index);
		// _Chosen() may have closed the menus, which calls Release() on this very window, so fMenu
		// can be NULL from here on.
		looper->Unlock();
		return;
	}
	BMessage message(kMsgMenuChosen);
	_ToBar(&message, index);
}

// Without "where" in the message the bar only closes the submenus deeper than this level; with it,
// the bar also opens the submenu of the item at that point.
void
MenuWindow::Hovered(int32 index, bool open, bool fromKeyboard)
{
	BMessage message(kMsgMenuHover);
	BMenuItem* item = fMenu != NULL ? fMenu->ItemAt(index) : NULL;
	if (fromKeyboard)
		message.AddBool("keyboard", true);
	if (item != NULL && open) {
		// Beside the item, its top level with the item's.
		BRect frame = fMenu->ConvertToScreen(item->Frame());
		// The submenu starts one pixel past this window: with a right edge at 219 it opens at 220.
		message.AddPoint("where", BPoint(Frame().right + 1, frame.top));
	}
	_ToBar(&message, index);
}

void
MenuWindow::Key(int32 byte)
{
	// The bar may have released the menu while this window still waits for its quit message.
	if (fMenu == NULL)
		return;
	if (byte == B_UP_ARROW || byte == B_DOWN_ARROW) {
		fMenu->_MoveHighlight(byte == B_DOWN_ARROW ? 1 : -1);
		// A submenu open from another item closes; the new one opens only on Enter.
		Hovered(fMenu->_Highlight(), false);
		return;
	}
	// Enter or Space on the highlighted item, or the item's trigger.
	int32 index =
		byte == B_ENTER || byte == B_SPACE ? fMenu->_Highlight() : fMenu->_TriggerItem(byte);
	// With nothing highlighted or no trigger matching, no item is found and the key has no effect.
	BMenuItem* item = fMenu->ItemAt(index);
	if (item == NULL)
		return;
	fMenu->_SetHighlight(index);
	// A disabled item or a separator may get as far as Chosen(); _Choose() in the bar turns it
	// down and leaves the menu open.
	if (item->Submenu() != NULL)
		Hovered(index, true, true);
	else
		Chosen(index);
}

void
MenuWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgClickOutside:
		{
			BMessage close(kMsgMenuClose);
			close.AddInt32("generation", fGeneration);
			// The time of the press goes along so that the bar can recognize the same press if it
			// also lands on the bar.
			close.AddInt64("when", message->GetInt64("when", 0));
			fBar.SendMessage(&close);
			break;
		}
		case kMsgMenuKey:
			Key(message->GetInt32("byte", 0));
			break;
		case kMsgMenuQuit:
			// Off the screen at once, while this window still counts as busy.
			Release();
			Hide();
			Quit();
			break;
		default:
			BWindow::MessageReceived(message);
	}
}

void
MenuWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	BWindow::DispatchMessage(message, handler);
}

namespace {

// Searches depth first, a view before its children, and returns the first visible bar or NULL.
BMenuBar*
find_menu_bar(BView* view)
{
	// A menu field's bar is the field's own: it holds no shortcuts of the window.
	BMenuBar* bar = dynamic_cast<BMenuBar*>(view);
	if (bar != NULL && !bar->IsHidden() && dynamic_cast<BMenuField*>(bar->Parent()) == NULL)
		return bar;
	for (int32 i = 0; i < view->CountChildren(); i++) {
		bar = find_menu_bar(view->ChildAt(i));
		if (bar != NULL)
			return bar;
	}
	return NULL;
}

// Returns true when the key is used up here, false to let it go on to the window's views.
bool
menu_key_filter(BWindow* window, BMessage* message)
{
	const char* bytes = NULL;
	if (message->FindString("bytes", &bytes) != B_OK || bytes == NULL || bytes[0] == '\0')
		return false;
	int32 modifiers = 0;
	message->FindInt32("modifiers", &modifiers);
	BMenuBar* bar = NULL;
	for (int32 i = 0; i < window->CountChildren() && bar == NULL; i++)
		bar = find_menu_bar(window->ChildAt(i));
	if (bar == NULL)
		return false;
	// Shift is left out on purpose: with Shift held, keys still go to the open menu, while
	// Command, Control or Option sends them on to the shortcut test below.
	const int32 kOtherModifiers = B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY;
	if (bar->_OpenIndex() >= 0 && (modifiers & kOtherModifiers) == 0) {
		// An open menu takes the keyboard: the arrows move through it and along the bar,
		// Enter chooses, Escape closes it; other keys do nothing meanwhile.
		switch (bytes[1] == '\0' ? bytes[0] : 0) {
			case B_ESCAPE:
				bar->_Close();
				break;
			// With two submenus open the depth is 2, so closing down to level 1 takes away just
			// the innermost.
			case B_LEFT_ARROW:
				// Out of an open submenu first, then along the bar.
				if (bar->_OpenDepth() > 0)
					bar->_CloseSubmenus(bar->_OpenDepth() - 1);
				else
					bar->_OpenNext(-1);
				break;
			case B_RIGHT_ARROW:
				bar->_OpenNext(1);
				break;
			// A key of more than one byte was turned into 0 above; it is swallowed while a menu is
			// open.
			case 0:
				break;
			default:
			{
				// To the menu opened last, a submenu once one is open: the arrows, Enter,
				// Space and the triggers.
				uint8 byte = (uint8)bytes[0];
				if (byte != B_UP_ARROW && byte != B_DOWN_ARROW && byte != B_ENTER
					&& byte != B_SPACE && !isalnum(byte)) {
					break;
				}
				// Handled here, with that menu's window locked, while it is free: a choice
				// then needs no thread of another window. Busy, it hears of the key.
				BMessenger menuWindow = bar->_OpenWindow(bar->_OpenDepth());
				if (menuWindow.LockTargetWithTimeout(0) == B_OK) {
					BLooper* looper = NULL;
					menuWindow.Target(&looper);
					// The cast holds because _OpenWindow() hands out messengers to MenuWindows
					// only. If the key closes the menus, the window gets no further than a queued
					// quit message while this lock is held, so the pointer stays good until
					// Unlock().
					static_cast<MenuWindow*>(looper)->Key(byte);
					looper->Unlock();
					break;
				}
				BMessage key(kMsgMenuKey);
				key.AddInt32("byte", byte);
				menuWindow.SendMessage(&key);
				break;
			}
		}
		return true;
	}
	// From here on only shortcuts count: Command must be held and the key must be a single byte.
	if ((modifiers & B_COMMAND_KEY) == 0 || bytes[1] != '\0')
		return false;
	char key = bytes[0];
	// Turns a control code back into its letter: 0x13 plus 0x60 is 0x73, 's'. Escape, Tab and
	// Enter are codes in that range too and stay as they are.
	if (key > 0 && key < 0x20 && key != B_ESCAPE && key != B_TAB && key != B_ENTER)
		key += 0x60;
	return bar->_Shortcut(key, (uint32)modifiers);
}

// The constructor of the static object installs the filter during static initialization, so no bar
// has to do it.
struct RegisterFilter {
	RegisterFilter() { SetKeyFilter(&menu_key_filter); }
} sRegisterFilter;

char
lower(char c)
{
	return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

// The first enabled item of the menu tree with this shortcut, in menu order.
BMenuItem*
find_shortcut(BMenu* menu, char key, uint32 modifiers)
{
	// Command is not compared, since the filter has already asked for it. The other three must
	// match exactly: an item with Shift in its shortcut is not found without Shift, nor the other
	// way round.
	const uint32 kMask = B_SHIFT_KEY | B_CONTROL_KEY | B_OPTION_KEY;
	for (int32 i = 0; i < menu->CountItems(); i++) {
		BMenuItem* item = menu->ItemAt(i);
		uint32 itemModifiers;
		char shortcut = item->Shortcut(&itemModifiers);
		if (shortcut != 0 && lower(shortcut) == lower(key)
			&& (itemModifiers & kMask) == (modifiers & kMask) && item->IsEnabled()) {
			return item;
		}
		if (item->Submenu() != NULL) {
			BMenuItem* found = find_shortcut(item->Submenu(), key, modifiers);
			if (found != NULL)
				return found;
		}
	}
	return NULL;
}

} // namespace

} // namespace vkit

// An fOpen of -1 means that no menu is open, and an fClosingPress of 0 that there is no press to
// ignore.
BMenuBar::BMenuBar(
	BRect frame, const char* name, uint32 resizingMode, menu_layout layout, bool resizeToFit) :
	BMenu(name, layout),
	fOpen(-1),
	fGeneration(0),
	fClosingPress(0),
	fBorder(B_BORDER_FRAME),
	fTracking(false),
	fResizeToFit(resizeToFit)
{
	MoveTo(frame.LeftTop());
	ResizeTo(frame.Width(), frame.Height());
	SetResizingMode(resizingMode);
}

BMenuBar::~BMenuBar()
{
}

void
BMenuBar::AttachedToWindow()
{
	BMenu::AttachedToWindow();
	// Has to wait until the bar is attached, because GetPreferredSize() measures the parent or the
	// window.
	if (fResizeToFit)
		ResizeToPreferred();
}

// The frame is empty at first; attaching the bar or a layout gives it its size.
BMenuBar::BMenuBar(const char* name, menu_layout layout, BMessage*) :
	BMenuBar(BRect(0, 0, -1, -1), name, B_FOLLOW_NONE, layout, true)
{
}

// Asks BMenu directly, because the bar's own GetPreferredSize() can answer with the parent's
// width. A row may shrink to two line heights: a natural width of 300 with lines of 15 gives 30.
BSize
BMenuBar::MinSize()
{
	float width, height;
	BMenu::GetPreferredSize(&width, &height);
	if (fLayout == B_ITEMS_IN_ROW)
		width = fminf(width, 2 * vkit::LineHeight(this));
	return BLayoutUtils::ComposeSize(ExplicitMinSize(), BSize(width, height));
}

// A row may stretch without limit in width, while the height stays at what the items need.
BSize
BMenuBar::MaxSize()
{
	float width, height;
	BMenu::GetPreferredSize(&width, &height);
	if (fLayout == B_ITEMS_IN_ROW)
		width = B_SIZE_UNLIMITED;
	return BLayoutUtils::ComposeSize(ExplicitMaxSize(), BSize(width, height));
}

BSize
BMenuBar::PreferredSize()
{
	float width, height;
	BMenu::GetPreferredSize(&width, &height);
	return BLayoutUtils::ComposeSize(ExplicitPreferredSize(), BSize(width, height));
}

void
BMenuBar::DoLayout()
{
	BMenu::DoLayout();
	_Layout();
	Invalidate();
}

void
BMenuBar::GetPreferredSize(float* width, float* height)
{
	// Only a row that resizes to fit spans its parent; other bars take the size of their items.
	if (fLayout != B_ITEMS_IN_ROW || !fResizeToFit) {
		BMenu::GetPreferredSize(width, height);
		return;
	}
	float preferredWidth;
	BMenu::GetPreferredSize(&preferredWidth, height);
	// Across the parent, from where the bar stands.
	BRect parent;
	if (Parent() != NULL)
		parent = Parent()->Bounds();
	else if (Window() != NULL)
		parent = Window()->Bounds();
	// Widths here are right minus left: a bar at 10 in a parent ending at 399 gets 389 and so ends
	// on the same edge. With neither parent nor window the natural width stands.
	if (parent.IsValid())
		preferredWidth = parent.right - Frame().left;
	if (width != NULL)
		*width = preferredWidth;
}

void
BMenuBar::DetachedFromWindow()
{
	// Comes before the base class call, so the menu windows are let go and the window hears
	// MenusEnded() first.
	_Close();
	BMenu::DetachedFromWindow();
}

void
BMenuBar::Draw(BRect update)
{
	BRect bounds = Bounds();
	// Brings the highlight in line with the open menu at each redraw; -1 clears it.
	_SetHighlight(fOpen);
	if (fLayout != B_ITEMS_IN_ROW) {
		BMenu::Draw(update);
		return;
	}
	SetHighColor(vkit::kPanelColor);
	FillRect(bounds);
	BMenu::Draw(update);
	switch (fBorder) {
		case B_BORDER_FRAME:
			SetHighColor(vkit::kLightEdge);
			StrokeLine(BPoint(0, 0), BPoint(bounds.right, 0));
			SetHighColor(vkit::kShadowEdge);
			StrokeLine(BPoint(0, bounds.bottom), BPoint(bounds.right, bounds.bottom));
			break;
		case B_BORDER_CONTENTS:
			if (CountItems() > 0) {
				// The items stand in a row, so the first and last frames joined cover them all.
				BRect items = ItemAt(0)->Frame() | ItemAt(CountItems() - 1)->Frame();
				vkit::DrawBevel(this, items.InsetByCopy(-1, -1), true);
			}
			break;
		case B_BORDER_EACH_ITEM:
			for (int32 i = 0; i < CountItems(); i++)
				vkit::DrawBevel(this, ItemAt(i)->Frame(), i != fOpen);
			break;
	}
}

void
BMenuBar::SetBorder(menu_bar_border border)
{
	// Other values leave the border unchanged, which also covers a number read from an archive.
	if (border != B_BORDER_FRAME && border != B_BORDER_CONTENTS && border != B_BORDER_EACH_ITEM)
		return;
	fBorder = border;
	Invalidate();
}

menu_bar_border
BMenuBar::Border() const
{
	return fBorder;
}

void
BMenuBar::MouseDown(BPoint where)
{
	BMessage* press = Window()->CurrentMessage();
	// Taken and cleared at once, so that it can suppress no more than the next press.
	bigtime_t closing = fClosingPress;
	fClosingPress = 0;
	// This press has already closed the menu by way of the menu's window. Going on would open it
	// again, and a click on the open item could not close it.
	if (press != NULL && closing != 0 && press->GetInt64("when", -1) == closing)
		return;
	int32 index = _ItemAt(where);
	if (index < 0) {
		_Close();
		return;
	}
	if (index == fOpen) {
		_Close();
		return;
	}
	// Lets MouseUp() choose an item when the button is held from the bar into the menu.
	fTracking = true;
	_Open(index);
}

void
BMenuBar::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (fOpen < 0)
		return;
	int32 index = _ItemAt(where);
	// Once a menu is open, moving over another item switches to it without a press.
	if (index >= 0 && index != fOpen)
		_Open(index);
}

void
BMenuBar::MouseUp(BPoint where)
{
	if (!fTracking)
		return;
	fTracking = false;
	// Pressed on the bar and released over the open menu: that item is chosen.
	if (fOpen < 0 || Bounds().Contains(where))
		return;
	BMenu* menu = SubmenuAt(fOpen);
	BPoint screen = ConvertToScreen(where);
	if (menu == NULL || !fMenuWindow.LockTarget())
		return;
	BLooper* looper = NULL;
	fMenuWindow.Target(&looper);
	vkit::MenuWindow* window = static_cast<vkit::MenuWindow*>(looper);
	int32 index = -1;
	// The window may have given up its menu by now; the index then stays -1 and _Choose() does
	// nothing.
	if (window->Menu() == menu)
		index = menu->_ItemAt(menu->ConvertFromScreen(screen));
	// Unlocked before _Choose(), which goes on to close this window and invoke the item.
	window->Unlock();
	_Choose(menu, index);
}

void
BMenuBar::MessageReceived(BMessage* message)
{
	// A message without a generation keeps -1 and matches nothing, as fGeneration counts up from
	// 0.
	int32 generation = -1;
	message->FindInt32("generation", &generation);
	switch (message->what) {
		case vkit::kMsgMenuChosen:
			_Chosen(generation, message->GetInt32("level", 0), message->GetInt32("index", -1));
			return;
		case vkit::kMsgMenuHover:
		{
			int32 index = -1;
			BPoint where;
			if (generation != fGeneration || fOpen < 0
				|| message->FindInt32("index", &index) != B_OK)
				return;
			// A level equal to the path's size is the innermost open menu: with one submenu open,
			// levels 0 and 1 are valid.
			int32 level = message->GetInt32("level", 0);
			if (level < 0 || level > (int32)fSubmenuPath.size())
				return;
			// Already open from this item: nothing to do.
			if (level < (int32)fSubmenuPath.size() && fSubmenuPath[level] == index)
				return;
			_CloseSubmenus(level);
			if (message->FindPoint("where", &where) == B_OK)
				_OpenSubmenu(level, index, where, message->GetBool("keyboard"));
			return;
		}
		case vkit::kMsgMenuClose:
			if (generation == fGeneration) {
				// The press that closed it may yet reach the bar: it must not open it again.
				fClosingPress = message->GetInt64("when", 0);
				_Close();
			}
			return;
		default:
			BMenu::MessageReceived(message);
	}
}

void
BMenuBar::_Chosen(int32 generation, int32 level, int32 index)
{
	if (generation == fGeneration && fOpen >= 0)
		_Choose(_OpenMenu(level), index);
}

// Returns false and leaves the menus open for a missing item, a separator, a disabled item or one
// with a submenu.
bool
BMenuBar::_Choose(BMenu* menu, int32 index)
{
	BMenuItem* item = menu != NULL ? menu->ItemAt(index) : NULL;
	if (item == NULL || item->_IsSeparator() || !item->IsEnabled() || item->Submenu() != NULL)
		return false;
	// Closing comes first, so the window hears MenusEnded() before the item is invoked.
	_Close();
	menu->_MarkChosen(item);
	item->Invoke();
	return true;
}

void
BMenuBar::_OpenNext(int32 direction)
{
	int32 count = CountItems();
	int32 index = fOpen;
	for (int32 step = 0; step < count; step++) {
		// Adding count keeps the sum from going negative: from item 0 of 4, a step of -1 gives 3.
		// After count steps the search is back where it began.
		index = (index + direction + count) % count;
		BMenuItem* item = ItemAt(index);
		if (item != NULL && item->IsEnabled() && item->Submenu() != NULL) {
			_Open(index, true);
			return;
		}
	}
}

void
BMenuBar::_Open(int32 index, bool fromKeyboard)
{
	// Moving along the bar from one open menu to the next keeps the menus going.
	bool going = fOpen >= 0;
	// Not _Close(), which would tell the window MenusEnded() between two neighbouring menus.
	_CloseMenus();
	BMenuItem* item = ItemAt(index);
	BMenu* menu = item != NULL && item->IsEnabled() ? item->Submenu() : NULL;
	// A view can be in one window at a time, so a menu already showing elsewhere is not opened.
	if (menu == NULL || menu->Window() != NULL) {
		// The previous menu is closed and none follows, so the earlier MenusBeginning() gets its
		// MenusEnded() here.
		if (going && Window() != NULL)
			Window()->MenusEnded();
		// An item of the bar without a submenu acts as a button.
		if (item != NULL && item->IsEnabled() && item->Submenu() == NULL)
			item->Invoke();
		return;
	}
	if (!going && Window() != NULL)
		Window()->MenusBeginning();
	BRect frame = item->Frame();
	BPoint where = ConvertToScreen(BPoint(frame.left, Bounds().bottom + 1));
	// Raised before the window is made, since the window keeps the number for its reports.
	fGeneration++;
	fOpen = index;
	vkit::MenuWindow* window =
		new vkit::MenuWindow(menu, where, BMessenger(this), fGeneration, 0, fromKeyboard);
	fMenuWindow = BMessenger(window);
	window->Show();
	Invalidate();
}

// Walks down from the bar's open item. With a path of 3, 0, level 2 is the submenu of item 0
// within the submenu of item 3.
BMenu*
BMenuBar::_OpenMenu(int32 level) const
{
	if (fOpen < 0 || level < 0 || level > (int32)fSubmenuPath.size())
		return NULL;
	BMenu* menu = SubmenuAt(fOpen);
	for (int32 k = 0; k < level && menu != NULL; k++)
		menu = menu->SubmenuAt(fSubmenuPath[k]);
	return menu;
}

BMessenger
BMenuBar::_OpenWindow(int32 level) const
{
	if (level == 0)
		return fMenuWindow;
	if (level < 0 || level > (int32)fSubmenuWindows.size())
		return BMessenger();
	// Level 0 has its own field, so level 2 is found in slot 1.
	return fSubmenuWindows[level - 1];
}

void
BMenuBar::_OpenSubmenu(int32 level, int32 index, BPoint where, bool fromKeyboard)
{
	BMenu* menu = _OpenMenu(level);
	BMenuItem* item = menu != NULL ? menu->ItemAt(index) : NULL;
	if (item == NULL || !item->IsEnabled() || item->Submenu() == NULL
		|| item->Submenu()->Window() != NULL)
		return;
	vkit::MenuWindow* window = new vkit::MenuWindow(
		item->Submenu(), where, BMessenger(this), fGeneration, level + 1, fromKeyboard);
	// The caller has closed everything below this level, so the new entries land at position level
	// in both lists.
	fSubmenuPath.push_back(index);
	fSubmenuWindows.push_back(BMessenger(window));
	window->Show();
}

// Takes a menu window's view out now, so that the menu can open again at once, and lets
// the window go.
static void
release_menu_window(const BMessenger& menuWindow)
{
	// Fails when the window has already gone, and then there is nothing to release.
	if (!menuWindow.LockTarget())
		return;
	BLooper* looper = NULL;
	menuWindow.Target(&looper);
	static_cast<vkit::MenuWindow*>(looper)->Release();
	looper->Unlock();
	// The window quits in its own thread; the bar does not wait for that.
	menuWindow.SendMessage(vkit::kMsgMenuQuit);
}

void
BMenuBar::_CloseSubmenus(int32 level)
{
	// Goes from the innermost outwards and keeps the first level submenus: 0 closes them all.
	while ((int32)fSubmenuWindows.size() > level) {
		release_menu_window(fSubmenuWindows.back());
		fSubmenuWindows.pop_back();
		fSubmenuPath.pop_back();
	}
}

void
BMenuBar::_Close()
{
	if (fOpen < 0)
		return;
	_CloseMenus();
	if (Window() != NULL)
		Window()->MenusEnded();
}

void
BMenuBar::_CloseMenus()
{
	if (fOpen < 0)
		return;
	_CloseSubmenus(0);
	fOpen = -1;
	// Reports still on their way from the closed windows now carry an old number and are dropped.
	fGeneration++;
	release_menu_window(fMenuWindow);
	fMenuWindow = BMessenger();
	Invalidate();
}

bool
BMenuBar::_Shortcut(char key, uint32 modifiers)
{
	BMenuItem* item = vkit::find_shortcut(this, key, modifiers);
	if (item == NULL)
		return false;
	// Does nothing when no menu is open, so a shortcut works either way.
	_Close();
	item->Menu()->_MarkChosen(item);
	item->Invoke();
	return true;
}

// The comma turns the call into a value, so registration happens during static initialization.
static const bool sBMenuBarRegistered =
	(vkit::RegisterInstantiationFunc("BMenuBar", BMenuBar::Instantiate), true);

BMenuBar::BMenuBar(BMessage* archive) :
	BMenuBar(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP),
		(menu_layout)vkit::ArchivedChoice(archive, "_layout", B_ITEMS_IN_ROW,
			{B_ITEMS_IN_ROW, B_ITEMS_IN_COLUMN, B_ITEMS_IN_MATRIX}),
		archive == NULL || archive->GetBool("_rsize_to_fit", true))
{
	_RestoreFromArchive(archive);
	if (archive != NULL)
		SetBorder((menu_bar_border)archive->GetInt32("_border", B_BORDER_FRAME));
}

status_t
BMenuBar::Archive(BMessage* archive, bool deep) const
{
	status_t status = BMenu::Archive(archive, deep);
	if (status == B_OK)
		status = archive->AddBool("_rsize_to_fit", fResizeToFit);
	// The default border is left out; the archive constructor falls back to the same value.
	if (status == B_OK && fBorder != B_BORDER_FRAME)
		status = archive->AddInt32("_border", (int32)fBorder);
	return status;
}

BArchivable*
BMenuBar::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BMenuBar"))
		return NULL;
	return new BMenuBar(archive);
}
