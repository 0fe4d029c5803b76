/*
 * A window's input state and the routing of the mouse within it: the view with the keyboard
 * focus, the view the pointer was last over, the view that holds the pointer (it asked for
 * B_POINTER_EVENTS in MouseDown, until the button is released), and what GetMouse() answers.
 * Used with the window locked.
 */
#ifndef _VKIT_INPUT_ROUTER_H
#define _VKIT_INPUT_ROUTER_H

#include <Point.h>

#include <memory>

class BMessage;
class BView;

namespace vkit {

class Desktop;

class InputRouter {
public:
	InputRouter();

	void SetRoot(BView* root) { fRoot = root; }
	BView* Root() const { return fRoot; }
	void SetDesktop(Desktop* desktop) { fDesktop = desktop; }

	// Hands a mouse message ("where" in window coordinates) to the view under the pointer,
	// or to the view that holds it, adding "be:view_where"; tells the views the pointer
	// leaves that it has gone.
	void HandleMouse(BMessage* message);
	// The topmost shown view at a point of the window, or the root.
	BView* ViewAt(BPoint where) const;
	BView* LastMouseMoved() const { return fLastMouseView; }

	BView* Focus() const { return fFocus; }
	void SetFocus(BView* view) { fFocus = view; }

	// The view takes the pointer while a button is held (asked for in MouseDown).
	void Capture(BView* view);
	// The pointer in the view's coordinates and the buttons held: inside a mouse hook, first
	// as the message being handled has them, then (a loop tracking the mouse) as they are.
	void GetMouse(const BView* view, BPoint* location, uint32* buttons, bool checkQueue);

	// The view leaves the window: it is no longer told of anything.
	void ViewLeaving(const BView* view);
	// The window went off the screen: no view keeps the pointer.
	void WindowHidden() { fCapture = NULL; }

private:
	void _Deliver(BMessage* message, BPoint where);
	// The message being dragged, when this mouse message comes during a drag.
	std::shared_ptr<const BMessage> _Dragged(const BMessage* message) const;

	BView* fRoot;
	Desktop* fDesktop;
	BView* fFocus;
	BView* fLastMouseView;
	BView* fCapture;
	bool fCaptureInside;
	BPoint fLastMouse; // of the last mouse message, window coordinates
	uint32 fButtons;
	bool fInMouseHook;
	uint32 fMouseSerial; // counts mouse messages handled
	uint32 fAskedSerial; // the one GetMouse() last answered from
};

} // namespace vkit

#endif // _VKIT_INPUT_ROUTER_H
