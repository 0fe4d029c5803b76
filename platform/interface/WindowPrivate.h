/*
 * A window's own state that its header does not show: its surface, its canvas (the pixel
 * buffer, the update waiting to be drawn and where its views' drawing goes) and its input
 * state. Used with the window locked.
 */
#ifndef _VKIT_WINDOW_PRIVATE_H
#define _VKIT_WINDOW_PRIVATE_H

#include "interface/InputRouter.h"
#include "interface/ViewTree.h"
#include "interface/WindowCanvas.h"
#include "server/Desktop.h"

#include <functional>
#include <memory>
#include <vector>

class BBitmap;
class BHandler;
class BMessageRunner;
class BMessage;
class BView;
class BWindow;

namespace vkit {

enum {
	kMsgUpdate = '_UPD' // wakes the window to draw what was invalidated
};

struct Shortcut {
	uint32 key;
	uint32 modifiers; // Shift, Option and Control as they must be held
	BMessage* message;
	BHandler* target; // NULL for the window
};

struct WindowPrivate {
	~WindowPrivate();
	// The view leaves the window: nothing refers to it any more.
	void ViewLeaving(BView* view);
	// A view needs pulses: they start once the window runs (and the rate is not 0).
	void WantPulse(BWindow* window);
	void StartPulse(BWindow* window);
	void StopPulse();

	std::vector<Shortcut> shortcuts;
	Desktop* desktop = NULL; // NULL for a bitmap's window
	surface_id surface = -1;
	bool registered = false; // listed at the desktop
	std::unique_ptr<PixelCanvas> canvas;
	WindowCanvas* screen = NULL; // the canvas, for a window on the screen
	InputRouter router;
	bool running = false; // the window's thread has started
	bigtime_t pulseRate = 500000;
	bool pulseWanted = false;
	BMessageRunner* pulse = NULL;
	bool counted = false; // the desktop counts an update of ours as pending
	bool posted = false;  // a kMsgUpdate is in the queue

	float minWidth = 0;
	float maxWidth = 32768;
	float minHeight = 0;
	float maxHeight = 32768;
	float zoomWidth = 32768;
	float zoomHeight = 32768;
	BRect unzoomed; // the frame before the last Zoom(), until it is given back
	bool minimized = false;
	uint32 workspaces = 1; // one workspace: bit 0
	int32 updatesDisabled = 0;
	bool transaction = false;
	// The views are laid out again before the window next draws.
	bool layoutPending = false;
	std::function<void()> layoutHook; // wakes the window for it
	void RequestLayout()
	{
		layoutPending = true;
		if (layoutHook)
			layoutHook();
	}
};

// The window of a bitmap's views: never shown, with no thread and no place at the desktop;
// its views draw into the bitmap. Made unlocked.
BWindow* CreateBitmapWindow(BBitmap* bitmap);


} // namespace vkit

#endif // _VKIT_WINDOW_PRIVATE_H
