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
	kMsgMenuChosen = '_MCH',   // to the bar: "index", "generation"
	kMsgMenuClose = '_MCL',    // to the bar: "generation"
	kMsgMenuReleased = '_MRL', // to the bar: "generation"; the menu view is out of its window
	kMsgMenuQuit = '_MQT',     // to the menu window
	kMsgMenuPick = '_MPK',     // to the menu window: "screen_where", a release over the menu
	kMsgMenuKey = '_MKY'       // to the menu window: "byte" (int32), an arrow key or Enter
};

/*
 * The bar never waits for its menu window's lock: it asks the window to let go of the menu
 * view, and the window's thread says when it has (released, then kMsgMenuReleased). Until
 * then the view stays the menu window's, and the bar opens that menu again only once it is
 * back.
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
};

class MenuWindow : public BWindow {
public:
	// Opened from the keyboard, the menu shows its first item highlighted.
	MenuWindow(BMenu* menu, BPoint where, const BMessenger& bar, int32 generation,
		const std::shared_ptr<std::atomic<bool>>& released, bool highlightFirst = false);
	virtual ~MenuWindow();

	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	// From the menu view: an item was chosen.
	void Chosen(int32 index);
	// Takes the menu view out, with the window locked, and tells the bar.
	void Release();
	BMenu* Menu() const { return fMenu; }

private:
	BMenu* fMenu;
	BMessenger fBar;
	int32 fGeneration;
	std::shared_ptr<std::atomic<bool>> fReleased;
};

} // namespace vkit

#endif // _VKIT_MENU_WINDOW_H
