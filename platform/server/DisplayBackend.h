/*
 * The display behind the desktop: a backend creates surfaces (one per shown window), shows
 * their pixels and reports input. It knows nothing of views or windows, and the desktop knows
 * nothing of how a backend does its work.
 *
 * Every call may come from any thread. Present copies the pixels before it returns, so the
 * caller may draw into its buffer again at once. Input goes to the sink on the backend's own
 * thread (the display thread of a real display; the injecting thread of the headless one); a
 * sink must not call back into the backend and wait for it from there.
 */
#ifndef _VKIT_DISPLAY_BACKEND_H
#define _VKIT_DISPLAY_BACKEND_H

#include <InterfaceDefs.h>
#include <Rect.h>
#include <String.h>

#include "interface/Png.h"
#include "interface/Region.h"

#include <memory>
#include <string>
#include <vector>

namespace vkit {

typedef int32 surface_id;

struct SurfaceSpec {
	// What a window manager and a taskbar are told the window is.
	enum Kind {
		kNormal,
		kDialog,  // a modal window or an alert
		kUtility, // a floating window: above its application's windows, never in the way
		kMenu     // a popup
	};

	BRect frame; // the content, in screen coordinates, inclusive
	BString title;
	Kind kind = kNormal;
	bool decorated = true; // a title bar and borders from the window manager
	// Without a title bar, a border all the same (a modal window's): the window manager's
	// where one runs, else the backend's own, around the content.
	bool border = false;
	bool closable = true; // has a close box
	bool popup = false;   // a menu: left alone by the window manager, never its focus
	// The person may change the width, the height (a window manager's borders): neither for
	// B_NOT_RESIZABLE, one for B_NOT_H_RESIZABLE or B_NOT_V_RESIZABLE.
	bool resizableWidth = true;
	bool resizableHeight = true;
	// How small and large the person may make it, as BRect::Width() and Height() count.
	float minWidth = 0;
	float maxWidth = 32768;
	float minHeight = 0;
	float maxHeight = 32768;
	// What a window manager offers besides closing.
	bool movable = true;
	bool zoomable = true;
	bool minimizable = true;
	// The application's class and instance names (an X window's WM_CLASS), and its icons
	// (0xAARRGGBB pixels, the sizes it has).
	BString appClass;
	BString appName;
	std::vector<Image> icons;
};

// How wide the border of a surface with SurfaceSpec::border is where the backend draws it,
// and its colour (0xAARRGGBB) at a point of it: x and y from the border's outer top-left
// corner, width and height its outer size. A raised frame with a sunken edge to the content.
static const int32 kModalBorderWidth = 5;
uint32 modal_border_pixel(int32 x, int32 y, int32 width, int32 height);

struct InputEvent {
	enum Kind {
		kMouseDown,
		kMouseUp,
		kMouseMoved,
		kMouseExited, // the pointer left the surface
		kMouseWheel,  // wheelX, wheelY
		kKeyDown,
		kKeyUp,
		kCloseRequested, // the close box, or the window manager asked
		kActivated,      // active says whether it gained or lost the focus (a window
						 // manager's doing, not an answer to FocusSurface)
		kMoved,          // by the window manager; frame is the new one
		kResized,        // by the window manager; frame is the new one
		kFilesDropped,   // files from another program (a file manager) let go at screen
		kMinimized,      // by the window manager: active says whether minimized or back
		kZoomRequested,  // the window manager's maximize button
		kTextDropped,    // text from another program let go at screen
		kMessageDropped, // a message from another program of the kit let go at screen
		kDropRefused     // the program that a drag was let go on could not take it
	};

	Kind kind = kMouseMoved;
	surface_id surface = -1;
	bigtime_t when = 0;
	BPoint screen;        // pointer in screen coordinates
	BPoint where;         // pointer in surface coordinates
	uint32 buttons = 0;   // B_PRIMARY_MOUSE_BUTTON...
	uint32 modifiers = 0; // B_SHIFT_KEY, B_COMMAND_KEY (Ctrl)...
	int32 clicks = 0;     // 1 for a single click, 2 for a double click...
	float wheelX = 0;
	float wheelY = 0;
	char bytes[8] = {}; // the key's UTF-8 bytes or kit key byte, NUL-terminated
	int32 rawKey = 0;
	bool active = false;
	BRect frame;
	std::vector<std::string> paths; // kFilesDropped: the files, as absolute paths
	std::string text;               // kTextDropped: the text, UTF-8; kMessageDropped: the
									// message, flattened
};

// A message dragged out of the program's surfaces, as other programs take it: the message
// itself, flattened (for programs of the kit), its text, and the files it names (absolute
// paths).
struct DragOffer {
	std::string message;
	bool hasText = false;
	std::string text;
	std::vector<std::string> paths;
	bool Empty() const { return message.empty() && !hasText && paths.empty(); }
};

// The pointer's shape: one of the display's own (kind, a BCursorID of the platform), or
// pixels (0xAARRGGBB, rows from the top) with the hot spot.
struct PointerShape {
	int32 kind = 1;
	int32 width = 0;
	int32 height = 0;
	int32 hotX = 0;
	int32 hotY = 0;
	std::vector<uint32> pixels;
};

// The person's keyboard and mouse settings, in the units of InterfaceDefs.h.
struct InputSettings {
	bigtime_t keyRepeatDelay = 500000;
	int32 keyRepeatRate = 25; // times a second
	bigtime_t clickSpeed = 500000;
	int32 mouseSpeed = 65536;
	int32 mouseAcceleration = 65536;
	int32 mouseType = 3;
	// The role of the left, right and middle buttons.
	uint32 mouseMap[3] = {
		B_PRIMARY_MOUSE_BUTTON, B_SECONDARY_MOUSE_BUTTON, B_TERTIARY_MOUSE_BUTTON};

	enum Field {
		kKeyRepeatDelay,
		kKeyRepeatRate,
		kClickSpeed,
		kMouseSpeed,
		kMouseAcceleration,
		kMouseType,
		kMouseMap
	};
};

class InputSink {
public:
	virtual ~InputSink() {}
	virtual void InputReceived(const InputEvent& event) = 0;
};

class DisplayBackend {
public:
	virtual ~DisplayBackend() {}

	virtual const char* Name() const = 0;
	virtual BRect ScreenFrame() = 0;
	// Where input goes; NULL drops it.
	virtual void SetInputSink(InputSink* sink) = 0;

	// A surface starts hidden, filled with the panel colour.
	virtual surface_id CreateSurface(const SurfaceSpec& spec) = 0;
	virtual void DestroySurface(surface_id id) = 0;
	virtual void ShowSurface(surface_id id) = 0;
	virtual void HideSurface(surface_id id) = 0;
	virtual void MoveSurface(surface_id id, BPoint leftTop) = 0;
	// Width and height as BRect::Width() and Height() count them (pixels - 1).
	virtual void ResizeSurface(surface_id id, float width, float height) = 0;
	virtual void SetSurfaceTitle(surface_id id, const char* title) = 0;
	// What the surface is changed (a window's look, feel, flags or size limits): all but its
	// frame and title, which have calls of their own.
	virtual void UpdateSurface(surface_id id, const SurfaceSpec& spec) = 0;
	// Iconifies the shown surface where a window manager keeps icons, else takes it off the
	// screen; or brings it back.
	virtual void MinimizeSurface(surface_id id, bool minimize)
	{
		if (minimize)
			HideSurface(id);
		else
			ShowSurface(id);
	}
	// Brings the surface to the front of the shown ones. It asks no window manager for the
	// keyboard: FocusSurface() does that.
	virtual void RaiseSurface(surface_id id) = 0;
	// Gives the shown surface the keyboard, where the display has one to give: the desktop's
	// active window, once it has changed or another window went. A window manager may raise
	// it too.
	virtual void FocusSurface(surface_id id) = 0;
	// Copies the rectangles (surface coordinates) of a buffer the surface's size to it.
	virtual void Present(surface_id id, const uint32* bits, int32 width, int32 height,
		int32 bytesPerRow, const IntRect* rects, int32 count) = 0;
	// Waits until everything asked so far is on the display.
	virtual void Sync() = 0;

	virtual status_t GetClipboardText(BString* text) = 0;
	virtual status_t SetClipboardText(const char* text) = 0;
	// The primary selection: the text selected last, which the middle button pastes.
	virtual status_t GetPrimaryText(BString* text) = 0;
	virtual status_t SetPrimaryText(const char* text) = 0;

	// The pointer over the program's surfaces.
	virtual void SetCursor(const PointerShape&) {}
	virtual void ShowCursor(bool) {}

	// Reads one field of the display's settings into settings, or changes it to the value
	// there; B_UNSUPPORTED where the display has no such setting.
	virtual status_t GetInputSetting(InputSettings::Field, InputSettings*)
	{
		return B_UNSUPPORTED;
	}
	virtual status_t SetInputSetting(InputSettings::Field, const InputSettings&)
	{
		return B_UNSUPPORTED;
	}
	// A drag of the program goes on over the screen point, outside the program's surfaces,
	// or is let go there (released); NULL: it came back over them or ended. Where the
	// display has other programs that take drops, the one under the point is offered the
	// drag and given it on the release.
	virtual void DragOutside(const std::shared_ptr<const DragOffer>&, BPoint, bool) {}

	// The whole screen as the backend shows it, where it can tell (B_UNSUPPORTED if not).
	virtual status_t CaptureScreen(Image* image) = 0;
	// The program is ending: last chance to write what was asked for.
	virtual void Quitting() {}
};

// The backend of this process, made on first use: VILO_BACKEND=headless or sdl chooses;
// otherwise the real display when DISPLAY or WAYLAND_DISPLAY is set and it starts, else the
// headless screen. Never destroyed.
DisplayBackend* display_backend();
// Makes the process use this backend (the test driver does, before anything draws). Fails
// when a backend is already in use.
status_t set_display_backend(DisplayBackend* backend);

} // namespace vkit

#endif // _VKIT_DISPLAY_BACKEND_H
