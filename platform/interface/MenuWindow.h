/*
 * The window an open menu shows in: no border, above its menu bar's window, never taking the
 * keyboard. It holds the menu view while open and tells the bar what was chosen. The keys
 * reach the bar's window, which hands the arrows and Enter on to the open menu.
 */
#ifndef _VKIT_MENU_WINDOW_H
#define _VKIT_MENU_WINDOW_H

#include <Messenger.h>
#include <Window.h>

#include <atomic>
#include <memory>
#include <vector>

class BMenu;

namespace vkit {

enum {
	kMsgMenuChosen = '_MCH', // to the bar: "index", "level", "generation"
	kMsgMenuClose = '_MCL',  // to the bar: "generation"
	kMsgMenuQuit = '_MQT',   // to the menu window
	// To the bar: the pointer is over another item ("index", -1 for none) of the menu at
	// "level"; "where" is where that item's submenu would open, on the screen; "keyboard"
	// when Enter asked for it.
	kMsgMenuHover = '_MHV',
	kMsgMenuKey = '_MKY',      // to the menu window: "byte" (int32), an arrow key or Enter
	kMsgMenuReleased = '_MRL', // to the bar: "generation", "level"; the menu view is out
	kMsgMenuPick = '_MPK'      // to the menu window: "screen_where", a release over the menu
};

/*
 * The bar never waits for a menu window's lock: it asks the window to let go of its menu view
 * (kMsgMenuQuit), and the window's thread says when it has (released, then kMsgMenuReleased).
 * Until then the view stays the window's: the bar opens that menu again only once it is back.
 * Only a bar that goes takes its menus back itself, locking their windows, whose threads
 * wait for nothing while they hold their locks.
 */
struct MenuHandback {
	BMenu* menu;
	BMessenger window;
	std::shared_ptr<std::atomic<bool>> released;
};

struct MenuBarState {
	std::vector<MenuHandback> handbacks;
	bool pending = false; // the open menu waits for its view to come back
	bool pendingFromKeyboard = false;
	// A submenu that waits so: of the item at index of the menu at level, to open at where.
	int32 pendingLevel = -1;
	int32 pendingIndex = -1;
	BPoint pendingWhere;
	bool pendingSubmenuFromKeyboard = false;
};

class MenuWindow : public BWindow {
public:
	// level: 0 for the menu of a bar's title, 1 for a submenu of that menu, and so on.
	// Opened from the keyboard, the menu shows its first item highlighted.
	// released turns true once the menu view is out of the window again.
	MenuWindow(BMenu* menu, BPoint where, const BMessenger& bar, int32 generation,
		const std::shared_ptr<std::atomic<bool>>& released, int32 level = 0,
		bool highlightFirst = false);
	virtual ~MenuWindow();

	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	// From the menu view: an item was chosen; the pointer is over another item.
	void Chosen(int32 index);
	// open: the item's submenu opens, if it has one (else only deeper ones close);
	// fromKeyboard: Enter asked, so the submenu shows its first item highlighted.
	void Hovered(int32 index, bool open = true, bool fromKeyboard = false);
	// Takes the menu view out, with the window locked, and tells the bar.
	void Release();
	BMenu* Menu() const { return fMenu; }

private:
	// Sends the message to the bar with the item's index, this menu's level and generation.
	void _ToBar(BMessage* message, int32 index);

	BMenu* fMenu;
	BMessenger fBar;
	int32 fGeneration;
	int32 fLevel;
	std::shared_ptr<std::atomic<bool>> fReleased;
};

} // namespace vkit

#endif // _VKIT_MENU_WINDOW_H
