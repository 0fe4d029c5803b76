/* BPopUpMenu: a menu opened at a point, waited for or sending its choice. */

#include <PopUpMenu.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Looper.h>
#include <Message.h>
#include <Screen.h>

#include "interface/AnswerWait.h"
#include "interface/PopUpWindow.h"
#include "server/Desktop.h"

#include <math.h>

#include <map>
#include <mutex>

namespace vkit {

PopUpWindow::PopUpWindow(BMenu* menu, BPoint where, const PopUpOptions& options) :
	BWindow(BRect(where.x, where.y, where.x + 10, where.y + 10), "_popup_",
		B_NO_BORDER_WINDOW_LOOK, B_FLOATING_ALL_WINDOW_FEEL,
		B_AVOID_FOCUS | B_NOT_MOVABLE | B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE
			| B_NOT_MINIMIZABLE | B_WILL_ACCEPT_FIRST_CLICK),
	fMenu(menu),
	fOptions(options),
	fPressHeld(false),
	fClosed(false)
{
	menu->MoveTo(0, 0);
	Fit(where);
	menu->_SetHighlight(options.highlight);
	AddChild(menu);
	uint32 buttons = 0;
	Desktop::Get()->GetPointer(NULL, &buttons);
	fPressHeld = buttons != 0;
	Desktop::Get()->SetPopup(this, true, true);
	Desktop::Get()->CapturePointer(this);
}

PopUpWindow::~PopUpWindow()
{
	Desktop::Get()->SetPopup(this, false);
	// Closed by its application without a choice: those who wait still hear.
	_Finish(-1);
}

void
PopUpWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (fClosed || fMenu == NULL) {
		BWindow::DispatchMessage(message, handler);
		return;
	}
	switch (message->what) {
		case B_MOUSE_UP:
		{
			BPoint where, screen;
			message->FindPoint("where", &where);
			message->FindPoint("screen_where", &screen);
			bool ending = fPressHeld;
			fPressHeld = false;
			int32 index = fMenu->_ItemAt(where);
			BMenuItem* item = fMenu->ItemAt(index);
			if (item != NULL && !item->_IsSeparator() && item->IsEnabled()
				&& item->Submenu() == NULL) {
				_Close(index);
			} else if (ending && !fOptions.openAnyway && !fOptions.clickToOpen.Contains(screen)
				&& !Bounds().Contains(where)) {
				_Close(-1);
			}
			return;
		}
		case B_KEY_DOWN:
		{
			const char* bytes = NULL;
			if (message->FindString("bytes", &bytes) != B_OK || bytes == NULL || bytes[0] == '\0'
				|| bytes[1] != '\0') {
				return;
			}
			switch (bytes[0]) {
				case B_UP_ARROW:
				case B_DOWN_ARROW:
					fMenu->_MoveHighlight(bytes[0] == B_DOWN_ARROW ? 1 : -1);
					break;
				case B_ENTER:
				case B_SPACE:
					if (fMenu->_Highlight() >= 0)
						_Close(fMenu->_Highlight());
					break;
				case B_ESCAPE:
					_Close(-1);
					break;
				default:
				{
					// The item's trigger chooses it.
					BMenuItem* item = fMenu->ItemAt(fMenu->_TriggerItem((uint8)bytes[0]));
					if (item != NULL && item->Submenu() == NULL)
						_Close(fMenu->IndexOf(item));
					break;
				}
			}
			return;
		}
		case B_KEY_UP:
			return;
		default:
			BWindow::DispatchMessage(message, handler);
	}
}

void
PopUpWindow::MessageReceived(BMessage* message)
{
	if (message->what == kMsgClickOutside) {
		_Close(-1);
		return;
	}
	BWindow::MessageReceived(message);
}

void
PopUpWindow::Abandon()
{
	fOptions.owner = BMessenger();
	fOptions.deliver = false;
	fOptions.autoDestruct = false;
	_Finish(-1);
	Hide();
	PostMessage(B_QUIT_REQUESTED);
}

void
PopUpWindow::Fit(BPoint where)
{
	if (fMenu == NULL)
		return;
	BRect bounds = fMenu->_PreferredBounds();
	ResizeTo(bounds.Width(), bounds.Height());
	// Wholly on the screen: moved up or left where it would run off.
	BRect screen = BScreen().Frame();
	BPoint place = where;
	if (place.x + bounds.Width() > screen.right)
		place.x = fmaxf(screen.left, screen.right - bounds.Width());
	if (place.y + bounds.Height() > screen.bottom)
		place.y = fmaxf(screen.top, screen.bottom - bounds.Height());
	MoveTo(place);
	fMenu->ResizeTo(bounds.Width(), bounds.Height());
}

namespace {

// The windows that open pop-up menus show in, for the threads that change their items.
std::mutex sOpenLock;
std::map<const BPopUpMenu*, BMessenger> sOpen;

void
set_open(const BPopUpMenu* menu, const BMessenger* window)
{
	std::lock_guard<std::mutex> lock(sOpenLock);
	if (window != NULL)
		sOpen[menu] = *window;
	else
		sOpen.erase(menu);
}

} // namespace

PopUpChange::PopUpChange(BMenu* menu)
{
	BPopUpMenu* popUp = dynamic_cast<BPopUpMenu*>(menu);
	if (popUp == NULL || atomic_get(&popUp->fOpen) == 0)
		return;
	BMessenger messenger;
	{
		std::lock_guard<std::mutex> lock(sOpenLock);
		auto found = sOpen.find(popUp);
		if (found == sOpen.end())
			return;
		messenger = found->second;
	}
	if (!messenger.LockTarget())
		return;
	BLooper* looper = NULL;
	messenger.Target(&looper);
	PopUpWindow* window = dynamic_cast<PopUpWindow*>(looper);
	// Closed meanwhile: the menu is the program's again.
	if (window == NULL || menu->Window() != window) {
		looper->Unlock();
		return;
	}
	fWindow = window;
}

PopUpChange::~PopUpChange()
{
	if (fWindow == NULL)
		return;
	fWindow->Fit(fWindow->Frame().LeftTop());
	fWindow->Unlock();
}

void
PopUpWindow::_Close(int32 index)
{
	_Finish(index);
	Hide();
	Quit();
}

void
PopUpWindow::_Finish(int32 index)
{
	if (fClosed)
		return;
	fClosed = true;
	BMenu* menu = fMenu;
	fMenu = NULL;
	BMenuItem* item = menu != NULL ? menu->ItemAt(index) : NULL;
	if (item == NULL)
		index = -1;
	BPopUpMenu* popUp = dynamic_cast<BPopUpMenu*>(menu);
	if (item != NULL)
		menu->_MarkChosen(item, false);
	if (menu != NULL && menu->Window() == this)
		RemoveChild(menu);
	if (popUp != NULL) {
		set_open(popUp, NULL);
		atomic_set(&popUp->fOpen, 0);
	}
	if (fOptions.owner.IsValid()) {
		BMessage closed(kMsgPopUpClosed);
		closed.AddInt32("index", index);
		fOptions.owner.SendMessage(&closed);
	}
	if (item != NULL && fOptions.deliver)
		_Deliver(item, index);
	if (fOptions.chosen != NULL)
		*fOptions.chosen = item;
	if (fOptions.wait != NULL) {
		AnswerWait* wait = fOptions.wait;
		fOptions.wait = NULL;
		wait->Answer(index);
	} else if (fOptions.autoDestruct) {
		delete menu;
	}
}

void
PopUpWindow::_Deliver(BMenuItem* item, int32 index)
{
	if (item->Messenger().IsValid()) {
		item->Invoke();
		return;
	}
	// A menu of a field reaches its window through the field; a menu on its own sends to
	// the window that opened it.
	if (item->Invoke() == B_OK || item->Message() == NULL || !fOptions.fallback.IsValid())
		return;
	BMessage copy(*item->Message());
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", item);
	copy.AddInt32("index", index);
	fOptions.fallback.SendMessage(&copy);
}

} // namespace vkit

BPopUpMenu::BPopUpMenu(
	const char* name, bool radioMode, bool labelFromMarked, menu_layout layout) :
	BMenu(name, layout),
	fAutoDestruct(false),
	fOpen(0)
{
	SetRadioMode(radioMode);
	SetLabelFromMarked(labelFromMarked);
}

BPopUpMenu::~BPopUpMenu()
{
}

static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BPopUpMenu", BPopUpMenu::Instantiate), true);

BPopUpMenu::BPopUpMenu(BMessage* archive) :
	BMenu(archive),
	fAutoDestruct(false),
	fOpen(0)
{
	// Radio mode and the label from the marked item come back with the menu's fields; an
	// archive written before the menu kept them has the pop-up's own.
	if (archive != NULL && archive->HasBool("_label_from_marked")) {
		SetRadioMode(archive->GetBool("_radio", true));
		SetLabelFromMarked(archive->GetBool("_label_from_marked", true));
	}
}

status_t
BPopUpMenu::Archive(BMessage* archive, bool deep) const
{
	return BMenu::Archive(archive, deep);
}

BArchivable*
BPopUpMenu::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BPopUpMenu"))
		return NULL;
	return new BPopUpMenu(archive);
}

BMenuItem*
BPopUpMenu::Go(BPoint where, bool deliversMessage, bool openAnyway, bool async)
{
	return _Go(where, deliversMessage, openAnyway, BRect(0, 0, -1, -1), async);
}

BMenuItem*
BPopUpMenu::Go(BPoint where, bool deliversMessage, bool openAnyway, BRect clickToOpen, bool async)
{
	return _Go(where, deliversMessage, openAnyway, clickToOpen, async);
}

BMenuItem*
BPopUpMenu::_Go(BPoint where, bool deliversMessage, bool openAnyway, BRect clickToOpen, bool async)
{
	// Open already, or in a window of the program's: it cannot open again.
	if (atomic_get(&fOpen) != 0 || Window() != NULL || Parent() != NULL)
		return NULL;
	atomic_set(&fOpen, 1);
	vkit::PopUpOptions options;
	options.deliver = deliversMessage || async;
	options.openAnyway = openAnyway;
	options.clickToOpen = clickToOpen;
	BLooper* caller = BLooper::LooperForThread(find_thread(NULL));
	if (caller != NULL)
		options.fallback = BMessenger(caller);
	// The item comes from the window as it closes: the program may change the items while
	// the menu is open, so the index could name another by the time Go() returns.
	if (async) {
		options.autoDestruct = fAutoDestruct;
		_Open(where, options);
		return NULL;
	}
	vkit::AnswerWait wait;
	BMenuItem* chosen = NULL;
	options.wait = &wait;
	options.chosen = &chosen;
	_Open(where, options);
	wait.Wait();
	return chosen;
}

void
BPopUpMenu::_Open(BPoint where, const vkit::PopUpOptions& options)
{
	vkit::PopUpWindow* window = new vkit::PopUpWindow(this, where, options);
	BMessenger messenger(window);
	vkit::set_open(this, &messenger);
	window->Show();
}

void
BPopUpMenu::SetAsyncAutoDestruct(bool autoDestruct)
{
	fAutoDestruct = autoDestruct;
}

bool
BPopUpMenu::AsyncAutoDestruct() const
{
	return fAutoDestruct;
}
