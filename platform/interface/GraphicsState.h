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

	GraphicsState state;
	std::vector<GraphicsState> saved;
	std::vector<std::unique_ptr<PictureCanvas>> recorders;
	std::unique_ptr<ViewBitmap> viewBitmap;
	bool inLineArray = false;
	int32 lineArrayLimit = 0;
	std::vector<ColoredLine> lineArray;
};

} // namespace vkit

#endif // _VKIT_GRAPHICS_STATE_H
