/*
 * Where a view's drawing goes. Every drawing call of BView builds one DrawOp and hands it,
 * with the view's state, to the view's canvas: the picture it records (PictureCanvas), else
 * the pixels of its window or bitmap (PixelCanvas). A drawing call is thus written once, in
 * DrawOp's Play(), whatever it draws into.
 *
 * A pixel canvas owns the buffer's painter and knows its tree of views: where each view's
 * (0, 0) lies in the buffer and what of the buffer it shows. It works that out when a view
 * first draws and keeps it until the layout changes: every change of a view's frame,
 * scrolling or visibility, and every view that joins or leaves the tree, goes through a
 * LayoutChange, which also has what the view covered before and after drawn again.
 */
#ifndef _VKIT_CANVAS_H
#define _VKIT_CANVAS_H

#include <Rect.h>

#include "interface/DrawOp.h"
#include "interface/GraphicsState.h"
#include "interface/Painter.h"
#include "interface/Region.h"

class BPicture;
class BView;

namespace vkit {

// Where the view's (0, 0) lies in its window's (or bitmap's) coordinates.
BPoint view_origin(const BView* view);

class Canvas {
public:
	virtual ~Canvas() {}

	// Draws one operation of the view, in the view's state.
	virtual void Draw(BView* view, const DrawingState& state, const DrawOp& op) = 0;
	// The view saved or restored its state.
	virtual void StatePushed() {}
	virtual void StatePopped() {}
	// The view's state was limited to rectangles of its drawing coordinates (or the limit
	// lifted): the pixel canvases read the state, a picture records the call.
	virtual void ClippingConstrained(const DrawingState&, const BRect*, int32, bool) {}
};

class PixelCanvas : public Canvas {
public:
	PixelCanvas();

	// The pixels to draw into (B_RGB32 layout) and the view at their (0, 0).
	void SetTarget(uint32* bits, int32 width, int32 height, int32 bytesPerRow);
	void SetRoot(BView* root) { fRoot = root; }
	BView* Root() const { return fRoot; }
	Painter& GetPainter() { return fPainter; }

	virtual void Draw(BView* view, const DrawingState& state, const DrawOp& op);

	// Where the view's (0, 0) lies in the buffer and which pixels of the buffer it shows
	// (its bounds, cut by every ancestor's); false when it shows none or is not in the tree.
	bool VisibleRect(const BView* view, BPoint* origin, IntRect* visible) const;

	// Asks for the part of the view's rectangle that shows to be drawn again.
	void Invalidate(const BView* view, BRect rect);
	// Asks for pixels of the buffer to be drawn again; nothing by default (a bitmap is drawn
	// into only when its program draws).
	virtual void Invalidate(const IntRect& rect);

	void LayoutChanged() { fGeneration++; }

protected:
	// Limits every view's drawing to a region of the buffer (the update being drawn), or
	// lifts the limit with NULL.
	void SetLimit(const Region* limit);
	// Sets the painter up for the view, whose origin and clipping are known.
	void PrepareFor(const BView* view, BPoint origin, const Region& clip);
	// Pixels drawn by a call, in buffer coordinates.
	virtual void Touched(const IntRect&) {}

private:
	bool _Prepare(const BView* view, const std::shared_ptr<const Region>& clip);

	Painter fPainter;
	int32 fWidth;
	int32 fHeight;
	BView* fRoot;
	const Region* fLimit;
	uint32 fGeneration;
	const BView* fPrepared; // whose origin and clipping the painter has
	uint32 fPreparedGeneration;
	// The state's clipping it has, in view coordinates; held, so that no other region can
	// take its place at the same address.
	std::shared_ptr<const Region> fPreparedClip;
	BPoint fPreparedOrigin; // the view's (0, 0) in the buffer
	bool fPreparedShows;
};

// Brackets a change of a view's frame, scrolling or visibility, and its joining or leaving
// the canvas's tree: what it showed before and shows afterwards is drawn again, and every
// view's origin and clipping are worked out anew. A NULL canvas does nothing.
class LayoutChange {
public:
	LayoutChange(PixelCanvas* canvas, const BView* view);
	~LayoutChange();
	LayoutChange(const LayoutChange&) = delete;
	LayoutChange& operator=(const LayoutChange&) = delete;

private:
	PixelCanvas* fCanvas;
	const BView* fView;
	IntRect fBefore;
};

// Records a view's drawing into a picture, with the changes of state made since recording
// began: the rest comes from the view that plays the picture.
class PictureCanvas : public Canvas {
public:
	PictureCanvas(BPicture* picture, const DrawingState& state);

	BPicture* Picture() const { return fPicture; }

	virtual void Draw(BView* view, const DrawingState& state, const DrawOp& op);
	virtual void StatePushed();
	virtual void StatePopped();
	virtual void ClippingConstrained(
		const DrawingState& state, const BRect* rects, int32 count, bool lifted);

private:
	void _RecordState(const DrawingState& state);

	BPicture* fPicture;
	DrawingState fRecorded; // the state the picture's player will have
	std::vector<DrawingState> fSaved;
};

} // namespace vkit

#endif // _VKIT_CANVAS_H
