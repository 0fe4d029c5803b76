/*
 * A view's drawing state: what its drawing calls draw with. The view keeps the current state
 * and those PushState() saved; a canvas reads it at each call.
 */
#ifndef _VKIT_GRAPHICS_STATE_H
#define _VKIT_GRAPHICS_STATE_H

#include <Font.h>
#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <Point.h>
#include <Rect.h>

#include "interface/DrawOp.h"
#include "interface/Region.h"

#include <memory>
#include <vector>

class BBitmap;

namespace vkit {
class PictureCanvas;
}

namespace vkit {

struct GraphicsState {
	rgb_color high = {0, 0, 0, 255};
	rgb_color low = {255, 255, 255, 255};
	drawing_mode mode = B_OP_COPY;
	source_alpha sourceAlpha = B_PIXEL_ALPHA;
	alpha_function alphaFunction = B_ALPHA_OVERLAY;
	float penSize = 1.0f;
	BPoint pen;
	BFont font;
	cap_mode lineCap = B_BUTT_CAP;
	join_mode lineJoin = B_MITER_JOIN;
	float miterLimit = B_DEFAULT_MITER_LIMIT;
	int32 fillRule = B_NONZERO;
};

// Where a view's drawing lands, in the view's own coordinates: the states below put (0, 0)
// at the base origin and scale by the base scale; this state's SetOrigin() and SetScale()
// come on top. Clipping by ConstrainClippingRegion() and ClipToPicture() likewise: the
// states' below and this state's own, each NULL for none.
struct Coordinates {
	BPoint baseOrigin;
	float baseScale = 1;
	BPoint origin;
	float scale = 1;
	std::shared_ptr<const Region> baseClip;
	std::shared_ptr<const Region> ownClip;
	std::shared_ptr<const Region> clip; // both together

	BPoint Origin() const
	{
		return BPoint(baseOrigin.x + origin.x * baseScale, baseOrigin.y + origin.y * baseScale);
	}
	float Scale() const { return baseScale * scale; }
	// Sets this state's own clipping and works out the whole.
	void SetOwnClip(std::shared_ptr<const Region> own);
	// What a state pushed on top of this one starts with.
	Coordinates Pushed() const;
};

// All of a view's state that its drawing uses.
struct DrawingState {
	GraphicsState graphics;
	Coordinates coordinates;
};

// A view's bitmap, drawn behind what Draw() draws (SetViewBitmap()).
struct ViewBitmap {
	std::shared_ptr<const BBitmap> bitmap;
	BRect source;
	BRect destination; // when the view's bounds were as below
	BRect bounds;
	uint32 follow;
	uint32 options;

	// Where the destination lies in the view's bounds now.
	BRect DestinationIn(BRect bounds) const;
};

// What a view holds for drawing: its state, the states saved below it, the pictures it
// records into (the innermost last) and its view bitmap.
struct ViewGraphics {
	ViewGraphics();
	~ViewGraphics();

	DrawingState state;
	std::vector<DrawingState> saved;
	std::vector<std::unique_ptr<PictureCanvas>> recorders;
	std::unique_ptr<ViewBitmap> viewBitmap;
	bool printing = false; // drawing for a print job
	bool inLineArray = false;
	int32 lineArrayLimit = 0;
	std::vector<ColoredLine> lineArray;
};

} // namespace vkit

#endif // _VKIT_GRAPHICS_STATE_H
