/*
 * One drawing call of a view, as its canvas receives it: what to draw and with which
 * arguments. A drawing call of BView builds one and hands it to the view's canvas, which draws
 * it into pixels or records it into a picture; a recorded picture plays its operations back
 * through the same Play(). Arguments that are not plain values (text, a bitmap, a picture)
 * are borrowed from the caller for the length of the call.
 *
 * The state operations (kSet..., kPushState, kPopState) appear only in recorded pictures.
 */
#ifndef _VKIT_DRAW_OP_H
#define _VKIT_DRAW_OP_H

#include <Font.h>
#include <GraphicsDefs.h>
#include <Rect.h>

class BBitmap;

namespace vkit {

class Painter;
class PictureData;
struct ShapeData;

// One line of a line array.
struct ColoredLine {
	BPoint start;
	BPoint end;
	rgb_color color;
};

struct DrawOp {
	enum Kind {
		// State, in pictures.
		kPushState,
		kPopState,
		kSetOrigin,         // points[0]: the origin, relative to where the picture is drawn
		kSetHighColor,      // color
		kSetLowColor,       // color
		kSetDrawingMode,    // value: drawing_mode
		kSetBlendingMode,   // value: source_alpha, value2: alpha_function
		kSetPenSize,        // number
		kSetPenLocation,    // points[0]
		kSetFont,           // font
		kSetLineMode,       // value: cap_mode, value2: join_mode, number: miter limit
		kSetFillRule,       // value
		kSetScale,          // number
		kConstrainClipping, // rects, count (in drawing coordinates); no rects: lifted
		// Drawing.
		kStrokeLine,      // points[0] to points[1], pat
		kStrokeRect,      // rect, pat
		kFillRect,        // rect, pat
		kInvertRect,      // rect
		kStrokeTriangle,  // points[0..2], pat
		kFillTriangle,    // points[0..2], pat
		kStrokeEllipse,   // rect, pat
		kFillEllipse,     // rect, pat
		kStrokeRoundRect, // rect, radii[0..1], pat
		kFillRoundRect,   // rect, radii[0..1], pat
		kStrokeArc,       // rect, radii[0]: start angle, radii[1]: its span, pat
		kFillArc,         // the same
		kStrokePolygon,   // pointList, count, closed, pat
		kFillPolygon,     // pointList, count, pat
		kStrokeBezier,    // pointList (4), pat
		kFillBezier,      // pointList (4), pat
		kStrokeShape,     // shape, pat
		kFillShape,       // shape, pat
		kLineArray,       // lines, count
		kDrawBitmap,      // bitmap, rect (source), rect2 (destination), value: options
		kDrawTiledBitmap, // bitmap, rect (source), rect2 (a tile), rect3 (the area)
		kCopyBits,        // rect (source) to rect2 (destination), what the view shows
		kDrawString,      // text, length, points[0]: the baseline, delta
		kDrawPicture,     // picture, points[0]: where
		kKindCount
	};

	explicit DrawOp(Kind k) :
		kind(k)
	{
	}

	Kind kind;
	BPoint points[3];
	BRect rect;
	BRect rect2;
	BRect rect3;
	float radii[2] = {0, 0};
	pattern pat = B_SOLID_HIGH;
	rgb_color color = {0, 0, 0, 255};
	int32 value = 0;
	int32 value2 = 0;
	float number = 0;
	const BFont* font = NULL;
	const char* text = NULL;
	int32 length = 0;
	const BBitmap* bitmap = NULL;
	const PictureData* picture = NULL;
	const BPoint* pointList = NULL;
	int32 count = 0;
	bool closed = false;
	const ColoredLine* lines = NULL;
	const ShapeData* shape = NULL;
	const BRect* rects = NULL;
	const escapement_delta* delta = NULL;
};

// Draws the operation (or applies the state change) with the painter.
void Play(const DrawOp& op, Painter& painter);

// Where the pen ends after a kDrawString in the font.
BPoint text_end(const BFont& font, const DrawOp& op);

} // namespace vkit

#endif // _VKIT_DRAW_OP_H
