/*
 * A window's own state that its header does not show: its surface and pixel buffer, the
 * update waiting to be drawn, and where its views' drawing goes. Used with the window locked.
 */
#ifndef _VKIT_WINDOW_PRIVATE_H
#define _VKIT_WINDOW_PRIVATE_H

#include "interface/Region.h"
#include "server/Desktop.h"
#include "server/SurfaceBuffer.h"

#include <vector>

class BHandler;
class BMessage;
class BView;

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
	std::vector<Shortcut> shortcuts;
	Desktop* desktop = NULL;
	surface_id surface = -1;
	bool registered = false; // listed at the desktop
	SurfaceBuffer buffer;
	Region update;  // to draw, window coordinates
	Region drawing; // the update being drawn now
	bool inUpdate = false;
	bool presentPending = false; // drawn outside an update
	bool counted = false;        // the desktop counts an update of ours as pending
	bool posted = false;         // a kMsgUpdate is in the queue
	BView* drawingView = NULL;   // whose clipping and origin the painter has
	BView* lastMouseView = NULL;
	BView* mouseCapture = NULL; // set by SetMouseEventMask(B_POINTER_EVENTS)
	bool captureInside = false;
	BPoint lastMouse; // of the last mouse message, window coordinates
	uint32 buttons = 0;
	bool inMouseHook = false;
	uint32 mouseSerial = 0; // counts mouse messages handled
	uint32 askedSerial = 0; // the one GetMouse() last answered from
};

} // namespace vkit

#endif // _VKIT_WINDOW_PRIVATE_H
