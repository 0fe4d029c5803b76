/*
 * The window an open menu shows in: no border, above its menu bar's window, never taking the
 * keyboard. It holds the menu view while open and tells the bar what was chosen. The keys
 * reach the bar's window, which hands the arrows and Enter on to the open menu.
 */
#ifndef _VKIT_MENU_WINDOW_H
#define _VKIT_MENU_WINDOW_H

#include <Messenger.h>
#include <Window.h>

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
	kMsgMenuKey = '_MKY' // to the menu window: "byte" (int32), an arrow key or Enter
};

class MenuWindow : public BWindow {
public:
	// level: 0 for the menu of a bar's title, 1 for a submenu of that menu, and so on.
	// Opened from the keyboard, the menu shows its first item highlighted.
	MenuWindow(BMenu* menu, BPoint where, const BMessenger& bar, int32 generation, int32 level = 0,
		bool highlightFirst = false);
	virtual ~MenuWindow();

	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	// From the menu view: an item was chosen; the pointer is over another item.
	void Chosen(int32 index);
	// An arrow key, Enter, Space or a trigger, from the bar's window: with this window
	// locked, on this window's thread or that one's.
	void Key(int32 byte);
	// open: the item's submenu opens, if it has one (else only deeper ones close);
	// fromKeyboard: Enter asked, so the submenu shows its first item highlighted.
	void Hovered(int32 index, bool open = true, bool fromKeyboard = false);
	// Takes the menu view out, with the window locked.
	void Release();
	BMenu* Menu() const { return fMenu; }

private:
	// Sends the message to the bar with the item's index, this menu's level and generation.
	void _ToBar(BMessage* message, int32 index);

	BMenu* fMenu;
	BMessenger fBar;
	int32 fGeneration;
	int32 fLevel;
};

} // namespace vkit

#endif // _VKIT_MENU_WINDOW_H
