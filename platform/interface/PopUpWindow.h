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
	bool deliver = false;    // the chosen item's message is sent
	bool openAnyway = false; // a release away from the items leaves the menu open
	BRect clickToOpen;       // on the screen: a release inside leaves the menu open
	int32 highlight = -1;    // the item highlighted at first
	BMessenger owner;        // told of the choice
	BMessenger fallback;     // where items without a target of their own send
	AnswerWait* wait = NULL; // a synchronous Go()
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

} // namespace vkit

#endif // _VKIT_POP_UP_WINDOW_H
