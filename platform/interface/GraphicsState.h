/*
 * A view's drawing state: what its drawing calls draw with. The view keeps the current state
 * and those PushState() saved; a canvas reads it at each call.
 */
#ifndef _VKIT_GRAPHICS_STATE_H
#define _VKIT_GRAPHICS_STATE_H

#include <Font.h>
#include <GraphicsDefs.h>
#include <Point.h>
#include <Rect.h>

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
};

} // namespace vkit

#endif // _VKIT_GRAPHICS_STATE_H
