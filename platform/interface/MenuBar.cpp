#include <MenuBar.h>

#include <Message.h>
#include <Window.h>

#include "interface/ControlLook.h"
#include "interface/MenuWindow.h"
#include "server/Desktop.h"

#include <math.h>

namespace vkit {

MenuWindow::MenuWindow(BMenu* menu, BPoint where, const BMessenger& bar, int32 generation,
	const std::shared_ptr<std::atomic<bool>>& released, bool highlightFirst) :
	BWindow(BRect(where.x, where.y, where.x + 10, where.y + 10), "_menu_", B_NO_BORDER_WINDOW_LOOK,
		B_FLOATING_ALL_WINDOW_FEEL,
		B_AVOID_FOCUS | B_NOT_MOVABLE | B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE
			| B_NOT_MINIMIZABLE | B_WILL_ACCEPT_FIRST_CLICK),
	fMenu(menu),
	fBar(bar),
	fGeneration(generation),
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
	fBar.SendMessage(&released);
}

void
MenuWindow::Chosen(int32 index)
{
	BMessage message(kMsgMenuChosen);
	message.AddInt32("index", index);
	message.AddInt32("generation", fGeneration);
	fBar.SendMessage(&message);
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
		case kMsgMenuKey:
		{
			int32 byte = message->GetInt32("byte", 0);
			if (fMenu == NULL)
				break;
			if (byte == B_UP_ARROW || byte == B_DOWN_ARROW)
				fMenu->_MoveHighlight(byte == B_DOWN_ARROW ? 1 : -1);
			else if (byte == B_ENTER || byte == B_SPACE)
				Chosen(fMenu->_Highlight());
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
			case B_RIGHT_ARROW:
				bar->_OpenNext(bytes[0] == B_RIGHT_ARROW ? 1 : -1);
				break;
			case B_UP_ARROW:
			case B_DOWN_ARROW:
			case B_ENTER:
			case B_SPACE:
			{
				BMessage key(kMsgMenuKey);
				key.AddInt32("byte", bytes[0]);
				bar->_OpenWindow().SendMessage(&key);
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

BMenuBar::BMenuBar(BRect frame, const char* name, uint32 resizingMode, menu_layout layout, bool) :
	BMenu(name, layout),
	fState(new vkit::MenuBarState),
	fOpen(-1),
	fGeneration(0),
	fClosingPress(0),
	fTracking(false)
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
	// The menu window finds the item and answers as if chosen there.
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
				_Choose(SubmenuAt(fOpen), index);
			}
			return;
		}
		case vkit::kMsgMenuReleased:
			if (fOpen >= 0 && fState->pending && !_IsHandedOut(SubmenuAt(fOpen))) {
				_ShowOpenMenu();
			} else if (generation == fGeneration && fOpen >= 0) {
				// The open menu's window went without being asked (the application quit it).
				fOpen = -1;
				fMenuWindow = BMessenger();
				Invalidate();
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
	_Close();
	BMenuItem* item = ItemAt(index);
	if (item == NULL || !item->IsEnabled())
		return;
	BMenu* menu = item->Submenu();
	if (menu == NULL) {
		item->Invoke();
		return;
	}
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
	auto released = std::make_shared<std::atomic<bool>>(false);
	vkit::MenuWindow* window = new vkit::MenuWindow(
		menu, where, BMessenger(this), fGeneration, released, fState->pendingFromKeyboard);
	fMenuWindow = BMessenger(window);
	fState->handbacks.push_back({menu, fMenuWindow, released});
	window->Show();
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

void
BMenuBar::_Close()
{
	if (fOpen < 0)
		return;
	fOpen = -1;
	fGeneration++;
	fState->pending = false;
	// The menu window takes the menu view out itself and tells the bar (kMsgMenuReleased):
	// the bar never waits for its lock.
	fMenuWindow.SendMessage(vkit::kMsgMenuQuit);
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
