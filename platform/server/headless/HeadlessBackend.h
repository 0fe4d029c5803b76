/*
 * A virtual screen without a display, for tests, CI and machines without one. Shown surfaces
 * are composited in stacking order into a screenshot on request; input is injected by the
 * caller (the test driver) and reported to the sink on the injecting thread.
 *
 * Like a bare X server it draws no decorations, and neither raises nor focuses a surface on a
 * click: the desktop decides that. Keys go to the surface shown or raised last. While a mouse
 * button is held, mouse events stay with the surface it was pressed on.
 */
#ifndef _VKIT_HEADLESS_BACKEND_H
#define _VKIT_HEADLESS_BACKEND_H

#include "server/DisplayBackend.h"

#include <map>
#include <mutex>
#include <vector>

namespace vkit {

class HeadlessBackend : public DisplayBackend {
public:
	HeadlessBackend(int32 width = 1024, int32 height = 768);
	virtual ~HeadlessBackend();

	// The screen size from VILO_SCREEN ("WxH"), and the screenshot file from VILO_SCREENSHOT:
	// written when the program quits and whenever the process gets SIGUSR1.
	static HeadlessBackend* FromEnvironment();

	virtual const char* Name() const { return "headless"; }
	virtual BRect ScreenFrame();
	virtual void SetInputSink(InputSink* sink);

	virtual surface_id CreateSurface(const SurfaceSpec& spec);
	virtual void DestroySurface(surface_id id);
	virtual void ShowSurface(surface_id id);
	virtual void HideSurface(surface_id id);
	virtual void MoveSurface(surface_id id, BPoint leftTop);
	virtual void ResizeSurface(surface_id id, float width, float height);
	virtual void SetSurfaceTitle(surface_id id, const char* title);
	virtual void UpdateSurface(surface_id id, const SurfaceSpec& spec);
	virtual void RaiseSurface(surface_id id);
	virtual void FocusSurface(surface_id id);
	virtual void Present(surface_id id, const uint32* bits, int32 width, int32 height,
		int32 bytesPerRow, const IntRect* rects, int32 count);
	virtual void Sync() {}

	virtual status_t GetClipboardText(BString* text);
	virtual status_t SetClipboardText(const char* text);
	virtual status_t GetPrimaryText(BString* text);
	virtual status_t SetPrimaryText(const char* text);
	// The screen keeps settings of its own, as a display would.
	virtual status_t GetInputSetting(InputSettings::Field field, InputSettings* settings);
	virtual status_t SetInputSetting(InputSettings::Field field, const InputSettings& settings);
	virtual void SetCursor(const PointerShape& shape);
	virtual void DragOutside(
		const std::shared_ptr<const DragOffer>& offer, BPoint screen, bool released);
	virtual void ShowCursor(bool shown);

	virtual status_t CaptureScreen(Image* image);
	virtual void Quitting();

	// What a test looks at.
	PointerShape Cursor();
	// What the desktop last said of a drag outside the program's windows, and how often.
	struct DragOutsideCall {
		std::shared_ptr<const DragOffer> offer;
		BPoint screen;
		bool released = false;
		int32 calls = 0;
	};
	DragOutsideCall LastDragOutside();
	bool CursorShown();
	status_t CaptureSurface(surface_id id, Image* image);
	// What the surface was made with, its frame and title as they are now.
	status_t GetSurfaceSpec(surface_id id, SurfaceSpec* spec);
	std::vector<surface_id> ShownSurfaces(); // bottom to top
	surface_id SurfaceAt(BPoint screen);     // the topmost shown one, or -1
	surface_id FocusedSurface();
	BRect SurfaceFrame(surface_id id);
	BString SurfaceTitle(surface_id id);
	status_t WriteScreenshot(const char* path);
	// Where Quitting and SIGUSR1 write the screen; empty for nowhere.
	void SetScreenshotPath(const char* path);

	// What a user does. Mouse positions are in screen coordinates.
	void InjectMouseMoved(BPoint screen, uint32 buttons = 0, uint32 modifiers = 0);
	void InjectMouseDown(BPoint screen, uint32 buttons = B_PRIMARY_MOUSE_BUTTON,
		uint32 modifiers = 0, int32 clicks = 1);
	void InjectMouseUp(BPoint screen, uint32 modifiers = 0);
	void InjectMouseWheel(BPoint screen, float dx, float dy, uint32 modifiers = 0);
	// bytes: the key's UTF-8 text or kit key byte (B_ENTER, B_ESCAPE...).
	void InjectKeyDown(const char* bytes, int32 rawKey = 0, uint32 modifiers = 0);
	void InjectKeyUp(const char* bytes, int32 rawKey = 0, uint32 modifiers = 0);
	void InjectCloseRequested(surface_id id);
	// The person drags the surface's border to the size (as Width() and Height() count);
	// a direction the surface may not be resized in keeps its size.
	void InjectResized(surface_id id, float width, float height);
	// Files let go at a point, as a file manager drops them.
	void InjectFilesDropped(BPoint screen, const std::vector<std::string>& paths);
	void InjectTextDropped(BPoint screen, const std::string& text);
	// A message another program of the kit let go at a point, flattened.
	void InjectMessageDropped(BPoint screen, const std::string& flattened);
	// Anything else, as it is.
	void InjectEvent(const InputEvent& event);

private:
	struct Surface {
		SurfaceSpec spec;
		bool shown = false;
		Image pixels;
	};

	Surface* _Find(surface_id id);
	surface_id _SurfaceAt(BPoint screen);
	void _Composite(Image* image);
	// The topmost shown surface at the point, and the point in it; false for none.
	bool _PlaceAt(InputEvent* event, BPoint screen);
	void _InjectDropped(InputEvent::Kind kind, BPoint screen, const std::string& text);
	void _Deliver(InputEvent event);
	void _MouseEvent(
		InputEvent::Kind kind, BPoint screen, uint32 buttons, uint32 modifiers, int32 clicks);
	void _StartScreenshotWatcher();

	std::mutex fLock;
	int32 fWidth;
	int32 fHeight;
	std::map<surface_id, Surface> fSurfaces;
	std::vector<surface_id> fStack; // every surface, bottom to top
	surface_id fNextId;
	surface_id fFocus;
	surface_id fPointerSurface; // where the pointer was last
	surface_id fGrabSurface;    // where the held button was pressed
	uint32 fButtons;
	InputSink* fSink;
	BString fClipboard;
	InputSettings fInputSettings;
	BString fPrimary;
	PointerShape fCursor;
	bool fCursorShown = true;
	DragOutsideCall fDragOutside;
	BString fScreenshotPath;
	std::mutex fSinkLock; // one injected event at a time, in order
};

} // namespace vkit

#endif // _VKIT_HEADLESS_BACKEND_H
