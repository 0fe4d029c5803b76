#include <MenuBar.h>

#include <Message.h>
#include <Window.h>

#include "interface/ControlLook.h"
#include "interface/MenuWindow.h"
#include "server/Desktop.h"

#include <math.h>

namespace vkit {

MenuWindow::MenuWindow(BMenu* menu, BPoint where, const BMessenger& bar, int32 generation,
	const std::shared_ptr<std::atomic<bool>>& released, int32 level, bool highlightFirst) :
	BWindow(BRect(where.x, where.y, where.x + 10, where.y + 10), "_menu_", B_NO_BORDER_WINDOW_LOOK,
		B_FLOATING_ALL_WINDOW_FEEL,
		B_AVOID_FOCUS | B_NOT_MOVABLE | B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE
			| B_NOT_MINIMIZABLE | B_WILL_ACCEPT_FIRST_CLICK),
	fMenu(menu),
	fBar(bar),
	fGeneration(generation),
	fLevel(level),
	fReleased(released)
{
	BRect bounds = menu->_PreferredBounds();
	ResizeTo(bounds.Width(), bounds.Height());
	menu->MoveTo(0, 0);
	menu->ResizeTo(bounds.Width(), bounds.Height());
	menu->_SetHighlight(-1);
	if (highlightFirst)
		menu->_MoveHighlight(1);
	AddChild(menu);
	Desktop::Get()->SetPopup(this, true);
}

MenuWindow::~MenuWindow()
{
	Desktop::Get()->SetPopup(this, false);
	Release();
}

void
MenuWindow::Release()
{
	bool held = fMenu != NULL && fMenu->Window() == this;
	if (held)
		RemoveChild(fMenu);
	fMenu = NULL;
	if (!held)
		return;
	fReleased->store(true, std::memory_order_release);
	BMessage released(kMsgMenuReleased);
	released.AddInt32("generation", fGeneration);
	released.AddInt32("level", fLevel);
	fBar.SendMessage(&released);
}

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
	BMessage message(kMsgMenuChosen);
	_ToBar(&message, index);
}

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
		message.AddPoint("where", BPoint(Frame().right + 1, frame.top));
	}
	_ToBar(&message, index);
}

void
MenuWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgClickOutside:
		{
			BMessage close(kMsgMenuClose);
			close.AddInt32("generation", fGeneration);
			close.AddInt64("when", message->GetInt64("when", 0));
			fBar.SendMessage(&close);
			break;
		}
		case kMsgMenuKey:
		{
			int32 byte = message->GetInt32("byte", 0);
			if (fMenu == NULL)
				break;
			if (byte == B_UP_ARROW || byte == B_DOWN_ARROW) {
				fMenu->_MoveHighlight(byte == B_DOWN_ARROW ? 1 : -1);
				// A submenu open from another item closes; the new one opens only on Enter.
				Hovered(fMenu->_Highlight(), false);
			} else if (byte == B_ENTER || byte == B_SPACE) {
				BMenuItem* item = fMenu->ItemAt(fMenu->_Highlight());
				if (item != NULL && item->Submenu() != NULL)
					Hovered(fMenu->_Highlight(), true, true);
				else
					Chosen(fMenu->_Highlight());
			}
			break;
		}
		case kMsgMenuPick:
		{
			// Pressed on the bar and released over this menu: the item there is chosen.
			BPoint where;
			if (fMenu == NULL || message->FindPoint("screen_where", &where) != B_OK)
				break;
			int32 index = fMenu->_ItemAt(fMenu->ConvertFromScreen(where));
			BMenuItem* item = fMenu->ItemAt(index);
			if (item != NULL && !item->_IsSeparator() && item->IsEnabled())
				Chosen(index);
			break;
		}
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

BMenuBar*
find_menu_bar(BView* view)
{
	BMenuBar* bar = dynamic_cast<BMenuBar*>(view);
	if (bar != NULL && !bar->IsHidden())
		return bar;
	for (int32 i = 0; i < view->CountChildren(); i++) {
		bar = find_menu_bar(view->ChildAt(i));
		if (bar != NULL)
			return bar;
	}
	return NULL;
}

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
	const int32 kOtherModifiers = B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY;
	if (bar->_OpenIndex() >= 0 && (modifiers & kOtherModifiers) == 0) {
		// An open menu takes the keyboard: the arrows move through it and along the bar,
		// Enter chooses, Escape closes it; other keys do nothing meanwhile.
		switch (bytes[1] == '\0' ? bytes[0] : 0) {
			case B_ESCAPE:
				bar->_Close();
				break;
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
			case B_UP_ARROW:
			case B_DOWN_ARROW:
			case B_ENTER:
			case B_SPACE:
			{
				// To the menu opened last: a submenu, once one is open.
				BMessage key(kMsgMenuKey);
				key.AddInt32("byte", bytes[0]);
				bar->_OpenWindow(bar->_OpenDepth()).SendMessage(&key);
				break;
			}
			default:
				break;
		}
		return true;
	}
	if ((modifiers & B_COMMAND_KEY) == 0 || bytes[1] != '\0')
		return false;
	char key = bytes[0];
	if (key > 0 && key < 0x20 && key != B_ESCAPE && key != B_TAB && key != B_ENTER)
		key += 0x60;
	return bar->_Shortcut(key, (uint32)modifiers);
}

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

BMenuBar::BMenuBar(
	BRect frame, const char* name, uint32 resizingMode, menu_layout layout, bool resizeToFit) :
	BMenu(name, layout),
	fState(new vkit::MenuBarState),
	fOpen(-1),
	fGeneration(0),
	fClosingPress(0),
	fTracking(false),
	fResizeToFit(resizeToFit)
{
	MoveTo(frame.LeftTop());
	ResizeTo(frame.Width(), frame.Height());
	SetResizingMode(resizingMode);
}

BMenuBar::~BMenuBar()
{
	_TakeBackMenus();
	delete fState;
}

void
BMenuBar::AttachedToWindow()
{
	BMenu::AttachedToWindow();
	if (fResizeToFit)
		ResizeToPreferred();
}

void
BMenuBar::GetPreferredSize(float* width, float* height)
{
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
	if (parent.IsValid())
		preferredWidth = parent.right - Frame().left;
	if (width != NULL)
		*width = preferredWidth;
}

void
BMenuBar::DetachedFromWindow()
{
	_Close();
	_TakeBackMenus();
	BMenu::DetachedFromWindow();
}

void
BMenuBar::Draw(BRect update)
{
	BRect bounds = Bounds();
	_SetHighlight(fOpen);
	BMenu::Draw(update);
	SetHighColor(vkit::kLightEdge);
	StrokeLine(BPoint(0, 0), BPoint(bounds.right, 0));
	SetHighColor(vkit::kShadowEdge);
	StrokeLine(BPoint(0, bounds.bottom), BPoint(bounds.right, bounds.bottom));
}

void
BMenuBar::MouseDown(BPoint where)
{
	BMessage* press = Window()->CurrentMessage();
	bigtime_t closing = fClosingPress;
	fClosingPress = 0;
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
	fTracking = true;
	_Open(index);
}

void
BMenuBar::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (fOpen < 0)
		return;
	int32 index = _ItemAt(where);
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
	// The menu's window finds the item and answers as if it was chosen there.
	BMessage pick(vkit::kMsgMenuPick);
	pick.AddPoint("screen_where", ConvertToScreen(where));
	fMenuWindow.SendMessage(&pick);
}

void
BMenuBar::MessageReceived(BMessage* message)
{
	int32 generation = -1;
	message->FindInt32("generation", &generation);
	switch (message->what) {
		case vkit::kMsgMenuChosen:
		{
			int32 index = -1;
			if (generation == fGeneration && fOpen >= 0
				&& message->FindInt32("index", &index) == B_OK) {
				_Choose(_OpenMenu(message->GetInt32("level", 0)), index);
			}
			return;
		}
		case vkit::kMsgMenuHover:
		{
			int32 index = -1;
			BPoint where;
			if (generation != fGeneration || fOpen < 0
				|| message->FindInt32("index", &index) != B_OK)
				return;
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
		case vkit::kMsgMenuReleased:
			if (fOpen >= 0 && fState->pending && !_IsHandedOut(SubmenuAt(fOpen))) {
				_ShowOpenMenu();
			} else if (fOpen >= 0 && fState->pendingLevel == (int32)fSubmenuPath.size()) {
				_OpenSubmenu(fState->pendingLevel, fState->pendingIndex, fState->pendingWhere,
					fState->pendingSubmenuFromKeyboard);
			} else if (generation == fGeneration && fOpen >= 0
				&& message->GetInt32("level", 0) == 0) {
				// The open menu's window went without being asked (the application quit it).
				_Close();
			}
			return;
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

bool
BMenuBar::_Choose(BMenu* menu, int32 index)
{
	BMenuItem* item = menu != NULL ? menu->ItemAt(index) : NULL;
	if (item == NULL || item->_IsSeparator() || !item->IsEnabled() || item->Submenu() != NULL)
		return false;
	_Close();
	item->Invoke();
	return true;
}

void
BMenuBar::_OpenNext(int32 direction)
{
	int32 count = CountItems();
	int32 index = fOpen;
	for (int32 step = 0; step < count; step++) {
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
	_CloseMenus();
	BMenuItem* item = ItemAt(index);
	BMenu* menu = item != NULL && item->IsEnabled() ? item->Submenu() : NULL;
	if (menu == NULL) {
		if (going && Window() != NULL)
			Window()->MenusEnded();
		if (item != NULL && item->IsEnabled() && item->Submenu() == NULL)
			item->Invoke();
		return;
	}
	if (!going && Window() != NULL)
		Window()->MenusBeginning();
	fGeneration++;
	fOpen = index;
	Invalidate();
	// A menu just closed may still be on its way back from its window: it opens once there.
	fState->pendingFromKeyboard = fromKeyboard;
	fState->pending = _IsHandedOut(menu);
	if (!fState->pending)
		_ShowOpenMenu();
}

void
BMenuBar::_ShowOpenMenu()
{
	fState->pending = false;
	BMenuItem* item = ItemAt(fOpen);
	BMenu* menu = SubmenuAt(fOpen);
	if (item == NULL || menu == NULL)
		return;
	BRect frame = item->Frame();
	BPoint where = ConvertToScreen(BPoint(frame.left, Bounds().bottom + 1));
	fMenuWindow = _ShowMenu(menu, where, 0, fState->pendingFromKeyboard);
}

BMessenger
BMenuBar::_ShowMenu(BMenu* menu, BPoint where, int32 level, bool fromKeyboard)
{
	auto released = std::make_shared<std::atomic<bool>>(false);
	vkit::MenuWindow* window = new vkit::MenuWindow(
		menu, where, BMessenger(this), fGeneration, released, level, fromKeyboard);
	BMessenger messenger(window);
	fState->handbacks.push_back({menu, messenger, released});
	window->Show();
	return messenger;
}

bool
BMenuBar::_IsHandedOut(BMenu* menu)
{
	std::vector<vkit::MenuHandback>& list = fState->handbacks;
	bool out = false;
	for (size_t i = 0; i < list.size(); i++) {
		if (list[i].released->load(std::memory_order_acquire)) {
			list.erase(list.begin() + i--);
			continue;
		}
		out = out || list[i].menu == menu;
	}
	return out;
}

void
BMenuBar::_TakeBackMenus()
{
	// The bar goes, and its menus with it: each must be out of its window first. This is the
	// one wait for a menu window's lock, and it ends soon, since that window's thread waits
	// for nothing while it holds it.
	for (vkit::MenuHandback& handback : fState->handbacks) {
		if (handback.released->load(std::memory_order_acquire) || !handback.window.LockTarget()) {
			continue;
		}
		BLooper* looper = NULL;
		handback.window.Target(&looper);
		static_cast<vkit::MenuWindow*>(looper)->Release();
		looper->Unlock();
	}
	fState->handbacks.clear();
	fState->pending = false;
}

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
	return fSubmenuWindows[level - 1];
}

void
BMenuBar::_OpenSubmenu(int32 level, int32 index, BPoint where, bool fromKeyboard)
{
	fState->pendingLevel = -1;
	BMenu* menu = _OpenMenu(level);
	BMenuItem* item = menu != NULL ? menu->ItemAt(index) : NULL;
	if (item == NULL || !item->IsEnabled() || item->Submenu() == NULL)
		return;
	if (_IsHandedOut(item->Submenu())) {
		// Still on its way back from a window it just left: it opens once there.
		fState->pendingLevel = level;
		fState->pendingIndex = index;
		fState->pendingWhere = where;
		fState->pendingSubmenuFromKeyboard = fromKeyboard;
		return;
	}
	fSubmenuPath.push_back(index);
	fSubmenuWindows.push_back(_ShowMenu(item->Submenu(), where, level + 1, fromKeyboard));
}

void
BMenuBar::_Release(const BMessenger& menuWindow)
{
	// The window takes the menu view out itself and says so: the bar never waits for its lock.
	menuWindow.SendMessage(vkit::kMsgMenuQuit);
}

void
BMenuBar::_CloseSubmenus(int32 level)
{
	if (fState->pendingLevel >= level)
		fState->pendingLevel = -1;
	while ((int32)fSubmenuWindows.size() > level) {
		_Release(fSubmenuWindows.back());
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
	fGeneration++;
	fState->pending = false;
	fState->pendingLevel = -1;
	_Release(fMenuWindow);
	fMenuWindow = BMessenger();
	Invalidate();
}

bool
BMenuBar::_Shortcut(char key, uint32 modifiers)
{
	BMenuItem* item = vkit::find_shortcut(this, key, modifiers);
	if (item == NULL)
		return false;
	_Close();
	item->Invoke();
	return true;
}
