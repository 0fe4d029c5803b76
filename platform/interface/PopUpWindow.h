/*
 * The window a pop-up menu shows in while it is open: no border, above every window, taking
 * the keys and the rest of the press that opened it. Everything it does with the menu happens
 * on its own thread: the menu is its child until it closes, when it is taken out and the
 * choice goes to those who asked (its owner, a waiting Go(), the item's target).
 */
#ifndef _VKIT_POP_UP_WINDOW_H
#define _VKIT_POP_UP_WINDOW_H

#include <Messenger.h>
#include <Rect.h>
#include <Window.h>

class BMenu;
class BMenuItem;

namespace vkit {

class AnswerWait;

enum {
	kMsgPopUpClosed = '_PUC' // to the owner: "index" of the item chosen, -1 for none
};

struct PopUpOptions {
	bool deliver = false;      // the chosen item's message is sent
	bool openAnyway = false;   // a release away from the items leaves the menu open
	BRect clickToOpen;         // on the screen: a release inside leaves the menu open
	int32 highlight = -1;      // the item highlighted at first
	BMessenger owner;          // told of the choice
	BMessenger fallback;       // where items without a target of their own send
	AnswerWait* wait = NULL;   // a synchronous Go()
	BMenuItem** chosen = NULL; // given the item chosen (under the window's lock) before wait
	bool autoDestruct = false;
};

class PopUpWindow : public BWindow {
public:
	PopUpWindow(BMenu* menu, BPoint where, const PopUpOptions& options);
	virtual ~PopUpWindow();

	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual void MessageReceived(BMessage* message);

	// With the window locked, for an owner that goes while the menu is open: the menu comes
	// out, nobody is told, and the window closes.
	void Abandon();

	// With the window locked: sized to the menu's items as they are now, and kept on the
	// screen, its left top at where when it can be.
	void Fit(BPoint where);

private:
	// Takes the menu out and tells the choice; _Close() also closes the window.
	void _Finish(int32 index);
	void _Close(int32 index);
	void _Deliver(BMenuItem* item, int32 index);

	BMenu* fMenu;
	PopUpOptions fOptions;
	bool fPressHeld; // the press that opened the menu has not been released yet
	bool fClosed;
};

// Held over a change to the items of a menu: when it is a pop-up menu open in its window and
// the change comes from another thread (the program's, while Go() runs), the change is made
// with that window locked, and the window fits the items again afterwards. Nothing is done
// for a menu that is not open, or from the open window's own thread but the fitting.
class PopUpChange {
public:
	explicit PopUpChange(BMenu* menu);
	~PopUpChange();

private:
	PopUpChange(const PopUpChange&) = delete;
	PopUpChange& operator=(const PopUpChange&) = delete;

	PopUpWindow* fWindow = NULL; // locked here
};

} // namespace vkit

#endif // _VKIT_POP_UP_WINDOW_H
