/*
 * The canvas of a window on the screen: its buffer, the update waiting to be drawn and the
 * drawing of it. Invalidations gather into the update; DrawUpdate() draws every view that it
 * touches (view colour, Draw(), then the children), each clipped to the update, and Present()
 * hands what was drawn to the display. Drawing outside an update reaches the buffer at once and
 * is handed over with the next Present(). Used with the window locked.
 */
#ifndef _VKIT_WINDOW_CANVAS_H
#define _VKIT_WINDOW_CANVAS_H

#include "interface/Canvas.h"
#include "server/SurfaceBuffer.h"

#include <functional>

namespace vkit {

class WindowCanvas : public PixelCanvas {
public:
	WindowCanvas();

	// Called whenever something waits to be drawn or handed over.
	void SetUpdateHook(const std::function<void()>& hook) { fUpdateHook = hook; }

	// Pixels as BRect::Width() and Height() count them plus one; what fits is kept.
	void Resize(int32 width, int32 height, rgb_color fill);
	const SurfaceBuffer& Buffer() const { return fBuffer; }

	virtual void Invalidate(const IntRect& rect);
	using PixelCanvas::Invalidate;
	bool NeedsUpdate() const { return !fUpdate.IsEmpty(); }
	bool InUpdate() const { return fInUpdate; }
	// Draws the update (not from inside a Draw()) and hands over what was drawn.
	void DrawUpdate();
	void Present(DisplayBackend* backend, surface_id surface);

protected:
	virtual void Touched(const IntRect& rect);

private:
	void _DrawView(BView* view, BPoint origin, const IntRect& parentVisible);

	SurfaceBuffer fBuffer;
	Region fUpdate;  // to draw
	Region fDrawing; // the update being drawn now
	bool fInUpdate;
	std::function<void()> fUpdateHook;
};

} // namespace vkit

#endif // _VKIT_WINDOW_CANVAS_H
