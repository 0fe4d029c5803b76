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
	kMsgMenuChosen = '_MCH', // to the bar: "index", "generation"
	kMsgMenuClose = '_MCL',  // to the bar: "generation"
	kMsgMenuQuit = '_MQT',   // to the menu window
	kMsgMenuKey = '_MKY'     // to the menu window: "byte" (int32), an arrow key or Enter
};

class MenuWindow : public BWindow {
public:
	// Opened from the keyboard, the menu shows its first item highlighted.
	MenuWindow(BMenu* menu, BPoint where, const BMessenger& bar, int32 generation,
		bool highlightFirst = false);
	virtual ~MenuWindow();

	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	// From the menu view: an item was chosen.
	void Chosen(int32 index);
	// Takes the menu view out, with the window locked.
	void Release();
	BMenu* Menu() const { return fMenu; }

private:
	BMenu* fMenu;
	BMessenger fBar;
	int32 fGeneration;
};

} // namespace vkit

#endif // _VKIT_MENU_WINDOW_H
