/*
 * The painter: fills, strokes, text and bitmaps into 32-bit pixels, under a clip, in every drawing
 * mode.
 */

#include "interface/Painter.h"

#include <Bitmap.h>
#include <View.h>

#include "interface/Blend.h"
#include "interface/FontEngine.h"
#include "interface/PictureData.h"
#include "interface/PixelFormats.h"
#include "interface/Pixels.h"

#include <math.h>

#include <algorithm>
#include <functional>

namespace vkit {

namespace {

// Turns drawing calls into runs of 32-bit pixels in the target buffer. Coordinates pass through
// the current state's scale and origin, become whole pixels, and are cut to the rectangles of
// fClip before an ink is applied in the drawing mode. Rectangles and ellipses go row by row
// through _FillBufferRect; polygons and contours collect spans in fSpans between _StartSpans and
// _FillSpans; bitmaps end in _BlitRow. The stack fStates keeps at least one state, and fClip must
// be rebuilt with _UpdateClipping when a part of it changes. Painted areas are passed to _Touch.
inline int32
round_to_pixel(float value)
{
	return pixel_coordinate(value);
}

// Cuts a line to a rectangle (Liang-Barsky); false when it misses the rectangle.
bool
clip_line(int32& x0, int32& y0, int32& x1, int32& y1, const IntRect& box)
{
	// In doubles, so that the difference of two far apart coordinates does not overflow.
	double dx = (double)x1 - x0, dy = (double)y1 - y0;
	double t0 = 0, t1 = 1;
	double p[4] = {-dx, dx, -dy, dy};
	double q[4] = {(double)x0 - box.left, (double)box.right - x0, (double)y0 - box.top,
		(double)box.bottom - y0};
	for (int i = 0; i < 4; i++) {
		// The line runs parallel to this edge: it is either outside for its whole length or not
		// limited by it.
		if (p[i] == 0) {
			if (q[i] < 0)
				return false;
			continue;
		}
		double t = q[i] / p[i];
		// Where the line comes in across an edge the start moves up to it, and where it goes out
		// the end moves back. Once the start passes the end, nothing of the line is inside.
		if (p[i] < 0)
			t0 = t > t0 ? t : t0;
		else
			t1 = t < t1 ? t : t1;
		if (t0 > t1)
			return false;
	}
	// The start is kept aside because x0 and y0 are overwritten before the end is worked out from
	// them. A line from 0,0 to 100,50 in a box of x 10 to 50 and y 0 to 100 gets t0 0.1 and t1
	// 0.5, so it becomes 10,5 to 50,25.
	double sx = x0, sy = y0;
	x0 = (int32)floor(sx + t0 * dx + 0.5);
	y0 = (int32)floor(sy + t0 * dy + 0.5);
	x1 = (int32)floor(sx + t1 * dx + 0.5);
	y1 = (int32)floor(sy + t1 * dy + 0.5);
	return true;
}

// Takes sums and differences that leave the byte range: 200 + 100 becomes 255 and 50 - 80 becomes
// 0.
inline uint8
clamp_byte(int32 value)
{
	return (uint8)(value < 0 ? 0 : (value > 255 ? 255 : value));
}

inline int32
brightness(uint32 p)
{
	// Weights of 3, 6 and 1 give 0 to 2550. The sum is not scaled back, as it serves just for
	// comparing two pixels.
	return pixel_red(p) * 3 + pixel_green(p) * 6 + pixel_blue(p);
}

// The arithmetic modes, shared by shapes and bitmaps.
inline uint32
combine(drawing_mode mode, uint32 dst, uint32 src)
{
	switch (mode) {
		case B_OP_ADD:
			return make_pixel(clamp_byte(pixel_red(dst) + pixel_red(src)),
				clamp_byte(pixel_green(dst) + pixel_green(src)),
				clamp_byte(pixel_blue(dst) + pixel_blue(src)), 255);
		case B_OP_SUBTRACT:
			return make_pixel(clamp_byte(pixel_red(dst) - pixel_red(src)),
				clamp_byte(pixel_green(dst) - pixel_green(src)),
				clamp_byte(pixel_blue(dst) - pixel_blue(src)), 255);
		case B_OP_BLEND:
			// The mean of each channel, rounded down: 10 and 15 give 12.
			return make_pixel((pixel_red(dst) + pixel_red(src)) / 2,
				(pixel_green(dst) + pixel_green(src)) / 2, (pixel_blue(dst) + pixel_blue(src)) / 2,
				255);
		// One of the two pixels is taken whole, by its brightness, rather than the smaller of each
		// channel. On a tie the destination stays.
		case B_OP_MIN:
			return brightness(src) < brightness(dst) ? (src | 0xff000000) : dst;
		case B_OP_MAX:
			return brightness(src) > brightness(dst) ? (src | 0xff000000) : dst;
		default:
			return src | 0xff000000;
	}
}

// The colours of one drawing call, ready for the pixel loops.
struct Ink {
	drawing_mode mode;
	uint32 high;
	uint32 low;
	uint32 highAlpha;
	uint32 lowAlpha;
	bool composite;

	// Applies the ink of one pattern bit to a pixel.
	inline void Apply(uint32* d, bool isHigh) const
	{
		// A set pattern bit paints with the high colour. On a clear bit OVER, ERASE, INVERT,
		// SELECT and ALPHA leave the pixel as it is, while COPY and the arithmetic modes paint the
		// low colour.
		switch (mode) {
			case B_OP_COPY:
				*d = isHigh ? high : low;
				break;
			case B_OP_OVER:
				if (isHigh)
					*d = high;
				break;
			case B_OP_ERASE:
				if (isHigh)
					*d = low;
				break;
			case B_OP_INVERT:
				// Flips the colour bits and makes the pixel opaque, so 0x123456 becomes 0xedcba9,
				// and a second pass brings the colour back.
				if (isHigh)
					*d = (*d ^ 0x00ffffff) | 0xff000000;
				break;
			case B_OP_SELECT:
				if (isHigh) {
					// Swaps the two colours and leaves others alone, comparing without alpha. The
					// else keeps a pixel just turned low from being turned back to high.
					uint32 rgb = *d & 0x00ffffff;
					if (rgb == (high & 0x00ffffff))
						*d = low;
					else if (rgb == (low & 0x00ffffff))
						*d = high;
				}
				break;
			case B_OP_ALPHA:
				if (isHigh)
					*d = alpha_pixel(*d, high, highAlpha, composite);
				break;
			default:
				*d = combine(mode, *d, isHigh ? high : low);
				break;
		}
	}
};

inline bool
pattern_bit(const pattern& p, int32 x, int32 y)
{
	// The pattern repeats every 8 pixels both ways, with the leftmost pixel in the highest bit: x
	// 10 tests 0x20. Masking with 7 also works left of the origin, where x -1 becomes 7.
	return (p.data[y & 7] & (0x80 >> (x & 7))) != 0;
}

} // namespace

Painter::Painter() :
	fBits(NULL),
	fWidth(0),
	fHeight(0),
	fBytesPerRow(0),
	fKeepsAlpha(false)
{
	// Leaves the painter without a buffer but with its first state in place, which _State() needs.
	SetTarget(NULL, 0, 0, 0);
}

void
Painter::SetTarget(uint32* bits, int32 width, int32 height, int32 bytesPerRow)
{
	fBits = bits;
	// Without a buffer the size is 0 by 0, whatever was passed, so the clipping has no pixel to
	// offer.
	fWidth = bits != NULL ? width : 0;
	fHeight = bits != NULL ? height : 0;
	fBytesPerRow = bytesPerRow;
	// A new target starts afresh: pushed states, origins and clippings of the earlier one are
	// dropped.
	fStates.clear();
	State state;
	state.origin = BPoint(0, 0);
	state.scale = 1;
	state.hasInherited = false;
	state.hasOwn = false;
	fStates.push_back(state);
	ResetClipping();
}

bool
Painter::SetTarget(BBitmap* bitmap)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK
		|| (bitmap->ColorSpace() != B_RGB32 && bitmap->ColorSpace() != B_RGBA32)) {
		// A bitmap that cannot be drawn into also detaches the earlier target, so that later calls
		// do not end up there.
		SetTarget(NULL, 0, 0, 0);
		return false;
	}
	BRect bounds = bitmap->Bounds();
	// IntegerWidth is right minus left, one less than the number of pixels: bounds of 0 to 31 give
	// 31 and a width of 32.
	SetTarget((uint32*)bitmap->Bits(), bounds.IntegerWidth() + 1, bounds.IntegerHeight() + 1,
		bitmap->BytesPerRow());
	return true;
}

void
Painter::SetClipping(const Region& region)
{
	fBase = region;
	// The pixel loops trust the clipping and do not check the buffer's edges again, so no part of
	// it may lie outside.
	fBase.IntersectWith(IntRect(0, 0, fWidth - 1, fHeight - 1));
	_UpdateClipping();
}

void
Painter::ResetClipping()
{
	fBase.Set(IntRect(0, 0, fWidth - 1, fHeight - 1));
	_UpdateClipping();
}

void
Painter::_UpdateClipping()
{
	// Built again from its parts, rather than narrowed, because a state's own clipping can also be
	// widened, dropped or popped.
	fClip = fBase;
	const State& state = _State();
	if (state.hasInherited)
		fClip.IntersectWith(state.inherited);
	if (state.hasOwn)
		fClip.IntersectWith(state.own);
}

void
Painter::PushState()
{
	// A copy, not a reference, since adding to fStates may move its elements. The own clipping is
	// folded into the inherited one, so the new state can narrow the clipping but not widen it.
	// The total is unchanged, and fClip needs no update.
	State next = _State();
	if (next.hasOwn) {
		if (next.hasInherited)
			next.inherited.IntersectWith(next.own);
		else
			next.inherited = next.own;
		next.hasInherited = true;
	}
	next.hasOwn = false;
	next.own.MakeEmpty();
	fStates.push_back(next);
}

void
Painter::PopState()
{
	// The first state cannot be popped, so unbalanced calls do no more than nothing.
	if (fStates.size() <= 1)
		return;
	fStates.pop_back();
	// The popped state may have had a narrower clipping of its own.
	_UpdateClipping();
}

void
Painter::SetOrigin(BPoint origin)
{
	// Replaces the origin rather than adding to it, in buffer pixels that the scale does not
	// touch.
	_State().origin = origin;
}

void
Painter::ConstrainClipping(const Region* region)
{
	State& state = _State();
	// NULL lifts this state's own clipping. An empty region is different: it leaves nothing to
	// draw in.
	if (region == NULL) {
		state.hasOwn = false;
		state.own.MakeEmpty();
	} else {
		state.hasOwn = true;
		state.own.MakeEmpty();
		// The rectangles are placed with the origin and scale of this moment; changing those later
		// does not move the clipping.
		for (const IntRect& rect : region->Rects())
			state.own.Include(to_int_rect(_ToBufferRect(rect.ToBRect())));
	}
	_UpdateClipping();
}

void
Painter::SetBlendingMode(source_alpha source, alpha_function function)
{
	_State().graphics.sourceAlpha = source;
	_State().graphics.alphaFunction = function;
}

void
Painter::SetScale(float scale)
{
	// Zero, negative, huge and NaN scales fail the test and leave the current scale standing.
	if (scale > 0 && scale < 1e6f)
		_State().scale = scale;
}

BPoint
Painter::_ToBuffer(BPoint point) const
{
	const State& state = _State();
	if (state.scale == 1)
		return point + state.origin;
	return BPoint(state.origin.x + point.x * state.scale, state.origin.y + point.y * state.scale);
}

BRect
Painter::_ToBufferRect(BRect rect) const
{
	const State& state = _State();
	if (state.scale == 1)
		return rect.OffsetByCopy(state.origin);
	// Edges are inclusive: a rectangle n pixels wide becomes n times the scale.
	float s = state.scale;
	// At scale 2 and origin 0, a rectangle from 2 to 5, four pixels wide, becomes 4 to 11, which
	// is eight. Scaling the right edge alone would give 10 and lose a pixel.
	return BRect(state.origin.x + rect.left * s, state.origin.y + rect.top * s,
		state.origin.x + (rect.right + 1) * s - 1, state.origin.y + (rect.bottom + 1) * s - 1);
}

int32
Painter::_PenPixels() const
{
	// At least one pixel, so that a pen of size 0 still draws.
	return max_c(1, round_to_pixel(_State().graphics.penSize * _State().scale));
}

static Ink
make_ink(const GraphicsState& state, bool keepsAlpha)
{
	const rgb_color& high = state.high;
	const rgb_color& low = state.low;
	Ink ink;
	ink.mode = state.mode;
	ink.composite = state.alphaFunction == B_ALPHA_COMPOSITE;
	// Unless the target keeps alpha, the colours are made opaque before they are stored. The alpha
	// that B_OP_ALPHA blends with is carried on its own, in highAlpha.
	ink.high = keepsAlpha ? make_pixel(high) : opaque_pixel(high);
	ink.low = keepsAlpha ? make_pixel(low) : opaque_pixel(low);
	ink.highAlpha = high.alpha;
	ink.lowAlpha = low.alpha;
	return ink;
}

namespace {

// The ink and pattern of one drawing call, ready to fill runs of a row.
struct SpanFill {
	Ink ink;
	// A reference, so the pattern must live as long as this object.
	const pattern& p;
	bool solidHigh;
	bool solidLow;
	// The pattern is anchored to the state's origin, not to the buffer, so it moves with what is
	// drawn.
	int32 ox;
	int32 oy;

	SpanFill(const GraphicsState& graphics, BPoint origin, bool keepsAlpha, const pattern& p) :
		ink(make_ink(graphics, keepsAlpha)),
		p(p),
		solidHigh(p == B_SOLID_HIGH),
		solidLow(p == B_SOLID_LOW),
		ox(round_to_pixel(origin.x)),
		oy(round_to_pixel(origin.y))
	{
	}

	inline void Run(uint32* row, int32 y, int32 left, int32 right) const
	{
		// Solid copies are plain fills. The right edge is inclusive, hence the 1 added to the end.
		if (ink.mode == B_OP_COPY && (solidHigh || solidLow)) {
			std::fill(row + left, row + right + 1, solidHigh ? ink.high : ink.low);
			return;
		}
		// A solid pattern has the same bit everywhere, so no lookup per pixel is needed.
		if (solidHigh || solidLow) {
			for (int32 x = left; x <= right; x++)
				ink.Apply(row + x, solidHigh);
			return;
		}
		for (int32 x = left; x <= right; x++)
			ink.Apply(row + x, pattern_bit(p, x - ox, y - oy));
	}
};

} // namespace

void
Painter::_FillSpan(int32 y, int32 left, int32 right, const pattern& p)
{
	const State& state = _State();
	SpanFill fill(state.graphics, state.origin, fKeepsAlpha, p);
	// Rows are found in bytes, since bytesPerRow need not be four times the width. The run must
	// already be clipped; no edge is checked here.
	fill.Run((uint32*)((uint8*)fBits + (size_t)y * fBytesPerRow), y, left, right);
}

void
Painter::_FillBufferRect(const IntRect& rect, const pattern& p)
{
	if (!rect.IsValid())
		return;
	for (const IntRect& clip : fClip.Rects()) {
		// What is cut away by the clipping is neither painted nor reported to _Touch.
		IntRect part = rect & clip;
		if (!part.IsValid())
			continue;
		_Touch(part);
		for (int32 y = part.top; y <= part.bottom; y++)
			_FillSpan(y, part.left, part.right, p);
	}
}

void
Painter::_PlotPixel(int32 x, int32 y, const pattern& p)
{
	if (!fClip.Contains(x, y))
		return;
	_Touch(IntRect(x, y, x, y));
	const State& state = _State();
	Ink ink = make_ink(state.graphics, fKeepsAlpha);
	uint32* d = (uint32*)((uint8*)fBits + (size_t)y * fBytesPerRow) + x;
	ink.Apply(
		d, pattern_bit(p, x - round_to_pixel(state.origin.x), y - round_to_pixel(state.origin.y)));
}

void
Painter::_ThinLine(int32 x0, int32 y0, int32 x1, int32 y1, const pattern& p)
{
	int32 dx = abs(x1 - x0);
	int32 dy = -abs(y1 - y0);
	int32 sx = x0 < x1 ? 1 : -1;
	int32 sy = y0 < y1 ? 1 : -1;
	// Bresenham's line, with dy kept negative so that one error term serves both directions.
	int32 error = dx + dy;
	int32 thickness = _PenPixels();
	// An even pen has its extra pixel right and below: 4 gives 1 before and 2 after, and with the
	// centre that is 4.
	int32 before = (thickness - 1) / 2;
	int32 after = thickness / 2;
	while (true) {
		if (thickness == 1) {
			_PlotPixel(x0, y0, p);
		} else {
			_FillBufferRect(IntRect(x0 - before, y0 - before, x0 + after, y0 + after), p);
		}
		// Tested after plotting, so a line whose ends coincide still draws one point.
		if (x0 == x1 && y0 == y1)
			break;
		// Both tests use the value from before either step, which allows a diagonal move. From 0,0
		// to 4,2 the pixels are 0,0, then 1,1, 2,1, 3,2 and 4,2.
		int32 e2 = 2 * error;
		if (e2 >= dy) {
			error += dy;
			x0 += sx;
		}
		if (e2 <= dx) {
			error += dx;
			y0 += sy;
		}
	}
}

void
Painter::StrokeLine(BPoint start, BPoint end, const pattern& p)
{
	BPoint a = _ToBuffer(start);
	BPoint b = _ToBuffer(end);
	int32 x0 = round_to_pixel(a.x), y0 = round_to_pixel(a.y);
	int32 x1 = round_to_pixel(b.x), y1 = round_to_pixel(b.y);
	// The pen moves to the end in the drawing's own units, even if the clipping hides the line.
	_State().graphics.pen = end;
	int32 thickness = _PenPixels();
	// A wide line that slants or has caps needs a real outline. Below this remain lines one pixel
	// wide and wide ones along an axis with butt ends, which are plain rectangles.
	if (thickness > 1 && (LineCapMode() != B_BUTT_CAP || (x0 != x1 && y0 != y1))) {
		// The points as given, since StrokePolygon applies the scale and origin itself.
		BPoint points[2] = {start, end};
		StrokePolygon(points, 2, false, p);
		_State().graphics.pen = end;
		return;
	}
	int32 before = (thickness - 1) / 2;
	int32 after = thickness / 2;
	// The ends may come in either order, so the smaller becomes the left edge. A pen of 3 at row
	// 10 covers rows 9 to 11.
	if (y0 == y1) {
		_FillBufferRect(IntRect(min_c(x0, x1), y0 - before, max_c(x0, x1), y0 + after), p);
		return;
	}
	if (x0 == x1) {
		_FillBufferRect(IntRect(x0 - before, min_c(y0, y1), x0 + after, max_c(y0, y1)), p);
		return;
	}
	// Skip the work for lines entirely outside the clipping.
	IntRect box(min_c(x0, x1) - before, min_c(y0, y1) - before, max_c(x0, x1) + after,
		max_c(y0, y1) + after);
	IntRect frame = fClip.Frame();
	if (!(box & frame).IsValid())
		return;
	// A very long line is first cut to what can show, so that drawing it costs what it
	// covers. Shorter ones are walked whole, so that their pixels never depend on the clipping.
	if (max_c(abs(x1 - x0), abs(y1 - y0)) > 4096) {
		// Wider than the clipping by the pen and one more pixel, so that the cut ends fall outside
		// what shows. A pen of 1 and a frame of 0 to 99 give -2 to 101.
		IntRect reach(frame.left - thickness - 1, frame.top - thickness - 1,
			frame.right + thickness + 1, frame.bottom + thickness + 1);
		if (!clip_line(x0, y0, x1, y1, reach))
			return;
	}
	_ThinLine(x0, y0, x1, y1, p);
}

void
Painter::StrokeRect(BRect rect, const pattern& p)
{
	IntRect r = to_int_rect(_ToBufferRect(rect));
	if (!r.IsValid())
		return;
	int32 t = _PenPixels();
	// The bands would meet or overlap and leave no hole, so the whole rectangle is filled.
	if (r.Width() <= 2 * t || r.Height() <= 2 * t) {
		_FillBufferRect(r, p);
		return;
	}
	// Bands of the pen's width inside the rectangle, corners drawn once.
	_FillBufferRect(IntRect(r.left, r.top, r.right, r.top + t - 1), p);
	// For 0,0 to 9,9 and a pen of 2, the top and bottom take rows 0 to 1 and 8 to 9, and the sides
	// rows 2 to 7. A corner painted twice would turn back to its old colour when inverting.
	_FillBufferRect(IntRect(r.left, r.bottom - t + 1, r.right, r.bottom), p);
	_FillBufferRect(IntRect(r.left, r.top + t, r.left + t - 1, r.bottom - t), p);
	_FillBufferRect(IntRect(r.right - t + 1, r.top + t, r.right, r.bottom - t), p);
}

void
Painter::FillRect(BRect rect, const pattern& p)
{
	_FillBufferRect(to_int_rect(_ToBufferRect(rect)), p);
}

void
Painter::FillRegion(const Region& region, const pattern& p)
{
	for (const IntRect& r : region.Rects())
		_FillBufferRect(to_int_rect(_ToBufferRect(r.ToBRect())), p);
}

void
Painter::InvertRect(BRect rect)
{
	PainterStateGuard guard(*this);
	SetDrawingMode(B_OP_INVERT);
	// Solid high, because inverting skips the clear bits of a pattern.
	FillRect(rect, B_SOLID_HIGH);
}

void
Painter::StrokeTriangle(BPoint a, BPoint b, BPoint c, const pattern& p)
{
	BPoint points[3] = {a, b, c};
	StrokePolygon(points, 3, true, p);
}

void
Painter::FillTriangle(BPoint a, BPoint b, BPoint c, const pattern& p)
{
	BPoint points[3] = {a, b, c};
	FillPolygon(points, 3, p);
}

void
Painter::SetLineMode(cap_mode cap, join_mode join, float miterLimit)
{
	GraphicsState& graphics = _State().graphics;
	graphics.lineCap = cap;
	graphics.lineJoin = join;
	graphics.miterLimit = miterLimit;
}

StrokeStyle
Painter::_StrokeStyle() const
{
	const GraphicsState& graphics = _State().graphics;
	StrokeStyle style;
	// In buffer pixels with the scale already applied, as the points it is used with are placed in
	// the buffer too.
	style.width = (float)_PenPixels();
	style.cap = graphics.lineCap;
	style.join = graphics.lineJoin;
	style.miterLimit = graphics.miterLimit;
	return style;
}

void
Painter::_StartSpans()
{
	// Empties the set for a new shape, bounded by the clipping's frame. The clipping must stay as
	// it is until _FillSpans, which relies on those bounds.
	fSpans.Reset(fClip.Frame());
}

void
Painter::_FillSpans(const pattern& p)
{
	const std::vector<IntRect>& clips = fClip.Rects();
	drawing_mode mode = _State().graphics.mode;
	if (clips.size() == 1
		&& (mode == B_OP_COPY || mode == B_OP_OVER || mode == B_OP_ERASE || mode == B_OP_MIN
			|| mode == B_OP_MAX)) {
		// These modes give a pixel painted twice what they give it once: the spans need not
		// be sorted and merged. They lie within the clipping's frame, this one rectangle.
		const std::vector<SpanSet::Span>& spans = fSpans.Unmerged();
		if (spans.empty())
			return;
		const State& state = _State();
		SpanFill fill(state.graphics, state.origin, fKeepsAlpha, p);
		// The bounds in locals, not in a rectangle the compiler keeps in memory.
		int32 left = spans.front().left, right = spans.front().right;
		// The bounds grow with each span because unmerged spans come in no promised order. One
		// report at the end then covers them.
		int32 top = spans.front().y, bottom = top;
		for (const SpanSet::Span& span : spans) {
			left = min_c(left, span.left);
			right = max_c(right, span.right);
			top = min_c(top, span.y);
			bottom = max_c(bottom, span.y);
			fill.Run((uint32*)((uint8*)fBits + (size_t)span.y * fBytesPerRow), span.y, span.left,
				span.right);
		}
		_Touch(IntRect(left, top, right, bottom));
		return;
	}
	// Other modes, such as inverting, adding or blending, change a pixel again when painted again,
	// so overlapping spans are merged first.
	const std::vector<IntRect>& spans = fSpans.Finish();
	if (spans.empty())
		return;
	if (clips.size() == 1) {
		// The spans lie within the clipping's frame, which is this one rectangle.
		const State& state = _State();
		SpanFill fill(state.graphics, state.origin, fKeepsAlpha, p);
		IntRect touched = spans.front();
		for (const IntRect& span : spans) {
			touched.left = min_c(touched.left, span.left);
			touched.right = max_c(touched.right, span.right);
			fill.Run((uint32*)((uint8*)fBits + (size_t)span.top * fBytesPerRow), span.top,
				span.left, span.right);
		}
		// The merged spans are in row order, so the first gives the top and the last the bottom;
		// left and right had to be searched for.
		touched.bottom = spans.back().top;
		_Touch(touched);
		return;
	}
	// With several clipping rectangles a span can cross gaps between them, so it is cut against
	// each.
	for (const IntRect& span : spans)
		_FillBufferRect(span, p);
}

void
Painter::StrokePolygon(const BPoint* points, int32 count, bool closed, const pattern& p)
{
	if (points == NULL || count <= 0)
		return;
	// A buffer kept between calls and shared with StrokeContours, which saves an allocation for
	// each shape.
	fPoints.clear();
	for (int32 i = 0; i < count; i++)
		fPoints.push_back(_ToBuffer(points[i]));
	_StartSpans();
	fSpans.AddStroke(fPoints.data(), count, closed, _StrokeStyle());
	_FillSpans(p);
}

void
Painter::FillPolygon(const BPoint* points, int32 count, const pattern& p)
{
	if (points == NULL || count <= 0)
		return;
	std::vector<Contour> contours(1);
	for (int32 i = 0; i < count; i++)
		contours[0].push_back(_ToBuffer(points[i]));
	_StartSpans();
	fSpans.AddContours(contours, _State().graphics.fillRule);
	_FillSpans(p);
}

void
Painter::FillContours(const std::vector<Contour>& contours, const pattern& p)
{
	std::vector<Contour> placed(contours.size());
	for (size_t i = 0; i < contours.size(); i++) {
		for (const BPoint& point : contours[i])
			placed[i].push_back(_ToBuffer(point));
	}
	_StartSpans();
	// The contours go in together, so that the fill rule sees how they lie in one another and can
	// leave holes.
	fSpans.AddContours(placed, _State().graphics.fillRule);
	_FillSpans(p);
}

void
Painter::StrokeContours(
	const std::vector<Contour>& contours, const std::vector<bool>& closed, const pattern& p)
{
	// One set of spans for all the contours: where their strokes cross, modes that count repeats
	// still paint a pixel once.
	_StartSpans();
	StrokeStyle style = _StrokeStyle();
	for (size_t i = 0; i < contours.size(); i++) {
		fPoints.clear();
		for (const BPoint& point : contours[i])
			fPoints.push_back(_ToBuffer(point));
		// A contour without an entry in closed is taken as open.
		fSpans.AddStroke(
			fPoints.data(), (int32)fPoints.size(), i < closed.size() && closed[i], style);
	}
	_FillSpans(p);
}

void
Painter::StrokeArc(BRect rect, float startAngle, float arcAngle, const pattern& p)
{
	// A full turn or more, in either direction, is the whole ellipse.
	if (fabsf(arcAngle) >= 360) {
		StrokeEllipse(rect, p);
		return;
	}
	Contour points;
	arc_points(rect, startAngle, arcAngle, &points);
	if (!points.empty())
		StrokePolygon(points.data(), (int32)points.size(), false, p);
}

void
Painter::FillArc(BRect rect, float startAngle, float arcAngle, const pattern& p)
{
	if (fabsf(arcAngle) >= 360) {
		FillEllipse(rect, p);
		return;
	}
	Contour points;
	arc_points(rect, startAngle, arcAngle, &points);
	if (points.empty())
		return;
	// The centre as last point makes a slice of a pie; without it the shape would be cut off along
	// the chord.
	points.push_back(BPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
	FillPolygon(points.data(), (int32)points.size(), p);
}

void
Painter::StrokeBezier(const BPoint* points, const pattern& p)
{
	if (points == NULL)
		return;
	Contour curve;
	flatten_bezier(points, &curve);
	if (!curve.empty())
		StrokePolygon(curve.data(), (int32)curve.size(), false, p);
}

void
Painter::FillBezier(const BPoint* points, const pattern& p)
{
	if (points == NULL)
		return;
	Contour curve;
	flatten_bezier(points, &curve);
	if (!curve.empty())
		FillPolygon(curve.data(), (int32)curve.size(), p);
}

// The horizontal extent of an ellipse at a row, or false when the row misses it.
static bool
ellipse_span(const IntRect& r, int32 y, int32* left, int32* right)
{
	float cx = (r.left + r.right) / 2.0f;
	float cy = (r.top + r.bottom) / 2.0f;
	float rx = r.Width() / 2.0f;
	float ry = r.Height() / 2.0f;
	if (rx <= 0 || ry <= 0)
		return false;
	// The row's distance from the centre, as a part of the vertical radius. In a box of 0 to 9
	// both ways, row 0 gives -0.9 and half a width of about 2.18 around 4.5, so pixels 3 to 6 are
	// covered.
	float dy = (y - cy) / ry;
	float inside = 1.0f - dy * dy;
	if (inside < 0)
		return false;
	float half = rx * sqrtf(inside);
	*left = (int32)ceilf(cx - half);
	*right = (int32)floorf(cx + half);
	*left = max_c(*left, r.left);
	*right = min_c(*right, r.right);
	return *left <= *right;
}

void
Painter::FillEllipse(BRect rect, const pattern& p)
{
	IntRect r = to_int_rect(_ToBufferRect(rect));
	IntRect frame = fClip.Frame();
	// Just the rows within the clipping's frame are visited, so a huge ellipse costs no more than
	// what can show.
	for (int32 y = max_c(r.top, frame.top); y <= min_c(r.bottom, frame.bottom); y++) {
		int32 left, right;
		if (ellipse_span(r, y, &left, &right))
			_FillBufferRect(IntRect(left, y, right, y), p);
	}
}

// The horizontal extent of a rectangle with rounded corners at a row.
static bool
round_rect_span(const IntRect& r, float rx, float ry, int32 y, int32* left, int32* right)
{
	if (!r.IsValid() || y < r.top || y > r.bottom)
		return false;
	// Radii over half the size are cut to half, so that opposite corners do not overlap.
	rx = min_c(rx, r.Width() / 2.0f);
	ry = min_c(ry, r.Height() / 2.0f);
	float inset = 0;
	if (rx > 0 && ry > 0) {
		float dy = 0;
		if (y < r.top + ry)
			dy = r.top + ry - y;
		else if (y > r.bottom - ry)
			dy = y - (r.bottom - ry);
		if (dy > 0) {
			// How far the row reaches into the corner, held to 1 so that the root below stays
			// real. In a box of 0 to 19 with radii of 5, row 0 gives 1 and an inset of 5, so it
			// covers pixels 5 to 14.
			float k = min_c(dy / ry, 1.0f);
			inset = rx - rx * sqrtf(1.0f - k * k);
		}
	}
	*left = (int32)ceilf(r.left + inset - 0.5f);
	*right = (int32)floorf(r.right - inset + 0.5f);
	*left = max_c(*left, r.left);
	*right = min_c(*right, r.right);
	return *left <= *right;
}

// Draws the ring between a shape and the shape inset by the pen, keeping it connected by
// taking the narrowest of the neighbouring rows' inner spans.
template<typename Span>
static void
stroke_ring(const IntRect& r, const IntRect& frame, int32 t, Span span,
	const std::function<void(const IntRect&)>& fill)
{
	IntRect inner(r.left + t, r.top + t, r.right - t, r.bottom - t);
	for (int32 y = max_c(r.top, frame.top); y <= min_c(r.bottom, frame.bottom); y++) {
		int32 left, right;
		if (!span(r, y, &left, &right))
			continue;
		int32 innerLeft = 0, innerRight = -1;
		bool hasInner = inner.IsValid() && y >= inner.top && y <= inner.bottom
			&& span(inner, y, &innerLeft, &innerRight);
		for (int32 k = -1; k <= 1 && hasInner; k += 2) {
			int32 l2, r2;
			// A neighbour above or below the inner shape is passed over; it does not count as a
			// row without a hole.
			if (y + k < inner.top || y + k > inner.bottom)
				continue;
			if (span(inner, y + k, &l2, &r2)) {
				innerLeft = max_c(innerLeft, l2);
				innerRight = min_c(innerRight, r2);
			}
		}
		// Rows through the top and bottom of the ring have no hole and are filled across.
		if (!hasInner || innerLeft > innerRight) {
			fill(IntRect(left, y, right, y));
			continue;
		}
		// For an ellipse in 0 to 9 with a pen of 1, row 1 spans 1 to 8 and its hole is 3 to 6, so
		// 1 to 2 and 7 to 8 are painted. If the hole starts at the outer edge, this rectangle is
		// invalid and _FillBufferRect drops it.
		fill(IntRect(left, y, innerLeft - 1, y));
		fill(IntRect(innerRight + 1, y, right, y));
	}
}

void
Painter::StrokeEllipse(BRect rect, const pattern& p)
{
	IntRect r = to_int_rect(_ToBufferRect(rect));
	int32 t = _PenPixels();
	stroke_ring(
		r, fClip.Frame(), t,
		[](const IntRect& shape, int32 y, int32* left, int32* right) {
			return ellipse_span(shape, y, left, right);
		},
		[this, &p](const IntRect& span) { _FillBufferRect(span, p); });
}

void
Painter::FillRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
	// The rectangle is scaled by _ToBufferRect, but the radii are plain numbers and must be scaled
	// here.
	xRadius *= _State().scale;
	yRadius *= _State().scale;
	IntRect r = to_int_rect(_ToBufferRect(rect));
	IntRect frame = fClip.Frame();
	for (int32 y = max_c(r.top, frame.top); y <= min_c(r.bottom, frame.bottom); y++) {
		int32 left, right;
		if (round_rect_span(r, xRadius, yRadius, y, &left, &right))
			_FillBufferRect(IntRect(left, y, right, y), p);
	}
}

void
Painter::StrokeRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p)
{
	xRadius *= _State().scale;
	yRadius *= _State().scale;
	IntRect r = to_int_rect(_ToBufferRect(rect));
	int32 t = _PenPixels();
	stroke_ring(
		r, fClip.Frame(), t,
		[r, xRadius, yRadius, t](const IntRect& shape, int32 y, int32* left, int32* right) {
			// The inner shape's corners shrink with it.
			float shrink = shape == r ? 0 : t;
			// Comparing with r tells the outer shape from the inner one. A radius of 5 with a pen
			// of 2 leaves 3 inside, and one smaller than the pen leaves square inner corners.
			return round_rect_span(shape, max_c(xRadius - shrink, 0.0f),
				max_c(yRadius - shrink, 0.0f), y, left, right);
		},
		[this, &p](const IntRect& span) { _FillBufferRect(span, p); });
}

void
Painter::_BlitRow(uint32* target, const uint32* source, int32 count)
{
	// The target must already be clipped, and it may not overlap the source, as a copy uses
	// memcpy.
	const GraphicsState& state = _State().graphics;
	switch (state.mode) {
		case B_OP_COPY:
			memcpy(target, source, count * sizeof(uint32));
			break;
		case B_OP_OVER:
			// Pixels with the transparent colour or an alpha of 0 are left out; the rest are
			// written fully opaque, whatever their alpha.
			for (int32 i = 0; i < count; i++) {
				if (!is_transparent_magic(source[i]) && pixel_alpha(source[i]) != 0)
					target[i] = source[i] | 0xff000000;
			}
			break;
		case B_OP_ERASE:
		{
			// The bitmap serves as a mask: where it is not transparent, the low colour is painted.
			uint32 low = opaque_pixel(state.low);
			for (int32 i = 0; i < count; i++) {
				if (!is_transparent_magic(source[i]))
					target[i] = low;
			}
			break;
		}
		case B_OP_INVERT:
			for (int32 i = 0; i < count; i++) {
				if (!is_transparent_magic(source[i]))
					target[i] = (target[i] ^ 0x00ffffff) | 0xff000000;
			}
			break;
		case B_OP_SELECT:
			for (int32 i = 0; i < count; i++) {
				if (!is_transparent_magic(source[i]))
					target[i] = source[i] | 0xff000000;
			}
			break;
		case B_OP_ALPHA:
		{
			bool constant = state.sourceAlpha == B_CONSTANT_ALPHA;
			// With constant alpha the high colour's alpha applies to the whole row; -1 leaves it
			// to the alpha of the pixels.
			blend_row(target, source, count, constant ? state.high.alpha : -1,
				state.alphaFunction == B_ALPHA_COMPOSITE);
			break;
		}
		default:
			for (int32 i = 0; i < count; i++) {
				if (!is_transparent_magic(source[i]))
					target[i] = combine(state.mode, target[i], source[i]);
			}
			break;
	}
}

void
Painter::DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination, uint32 options)
{
	_DrawBitmap(bitmap, source, destination, NULL, options);
}

void
Painter::DrawTiledBitmap(
	const BBitmap* bitmap, BRect source, BRect tile, BRect area, uint32 options)
{
	_DrawBitmap(bitmap, source, tile, &area, options);
}

namespace {

// Where a pixel of the destination falls in the source, for each of a run of pixels.
struct SourceMap {
	int32 sourceStart;
	int32 sourceSize;
	int32 destinationStart;
	int32 destinationSize;
	bool tiled;

	// The position within the destination (or its tile).
	int32 Offset(int32 position) const
	{
		int32 t = position - destinationStart;
		if (tiled) {
			// A remainder is negative left of the start, so one tile is added. With a start of 10
			// and a size of 4, position 8 gives -2 and then 2.
			t %= destinationSize;
			if (t < 0)
				t += destinationSize;
		}
		return t;
	}
	int32 Nearest(int32 position) const
	{
		if (sourceSize == destinationSize && !tiled)
			return sourceStart + position - destinationStart;
		// Multiplied in 64 bits so that large sizes do not overflow. Three pixels spread over six
		// are read as 0, 0, 1, 1, 2, 2.
		return sourceStart + (int32)((int64)Offset(position) * sourceSize / destinationSize);
	}
	// The two source pixels around the position and the weight (0 to 256) of the second.
	void Between(int32 position, int32* first, int32* second, uint32* weight) const
	{
		// The halves line up pixel centres instead of edges. Two pixels spread over four put
		// offset 1 at 0.25: pixels 0 and 1, with a weight of 64 for the second.
		float at = (Offset(position) + 0.5f) * sourceSize / destinationSize - 0.5f;
		if (at < 0)
			at = 0;
		int32 base = (int32)at;
		// At the far edge both pixels are the last one, so nothing past the source is read.
		if (base >= sourceSize - 1) {
			base = sourceSize - 1;
			at = (float)base;
		}
		*first = sourceStart + base;
		*second = sourceStart + min_c(base + 1, sourceSize - 1);
		*weight = (uint32)((at - base) * 256);
	}
};

inline uint32
mix(uint32 a, uint32 b, uint32 weight)
{
	if (weight == 0)
		return a;
	uint32 keep = 256 - weight;
	// Two channels are mixed at once in 16-bit halves. The weights add up to 256, so a half
	// reaches at most 255 * 256 = 65280 and does not spill into the next one.
	uint32 rb = (((a & 0x00ff00ff) * keep + (b & 0x00ff00ff) * weight) >> 8) & 0x00ff00ff;
	uint32 ag =
		((((a >> 8) & 0x00ff00ff) * keep + ((b >> 8) & 0x00ff00ff) * weight) >> 8) & 0x00ff00ff;
	return rb | (ag << 8);
}

} // namespace

void
Painter::_DrawBitmap(
	const BBitmap* bitmap, BRect source, BRect destination, const BRect* area, uint32 options)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK)
		return;
	// Nothing outside the bitmap may be read, so the source is cut to it.
	IntRect src = to_int_rect(source) & to_int_rect(bitmap->Bounds());
	IntRect dst = to_int_rect(_ToBufferRect(destination));
	if (!src.IsValid() || !dst.IsValid())
		return;
	// Without scaling, a source cut by the bitmap's edges moves the destination with it.
	IntRect asked = to_int_rect(source);
	if (asked.Width() == dst.Width() && asked.Height() == dst.Height()) {
		// Asking for columns -2 to 7 at 20 to 29 leaves 0 to 7 to be read, and the destination
		// becomes 22 to 29.
		dst = IntRect(dst.left + (src.left - asked.left), dst.top + (src.top - asked.top),
			dst.left + (src.right - asked.left), dst.top + (src.bottom - asked.top));
	}
	SourceMap across = {src.left, src.Width(), dst.left, dst.Width(), false};
	SourceMap down = {src.top, src.Height(), dst.top, dst.Height(), false};
	IntRect reach = dst;
	if (area != NULL) {
		IntRect limit = to_int_rect(_ToBufferRect(*area));
		across.tiled = (options & B_TILE_BITMAP_X) != 0;
		down.tiled = (options & B_TILE_BITMAP_Y) != 0;
		// Along a tiled axis the area sets the extent and the destination serves as one tile.
		// Along the other the destination keeps its extent, cut to the area below.
		if (across.tiled) {
			reach.left = limit.left;
			reach.right = limit.right;
		}
		if (down.tiled) {
			reach.top = limit.top;
			reach.bottom = limit.bottom;
		}
		reach = reach & limit;
	}
	// At equal sizes filtering would change nothing, so the plain paths are taken.
	bool filter = (options & B_FILTER_BITMAP_BILINEAR) != 0
		&& (src.Width() != dst.Width() || src.Height() != dst.Height());

	const uint8* bits = (const uint8*)bitmap->Bits();
	int32 bytesPerRow = bitmap->BytesPerRow();
	color_space space = bitmap->ColorSpace();
	std::vector<int32>& columns = fColumns;
	std::vector<uint32>& pixels = fRow;
	// The kit's own pixels are drawn from the bitmap's rows as they are, unless the bitmap
	// is what is drawn into.
	const uint8* targetEnd = (const uint8*)fBits + (size_t)fHeight * fBytesPerRow;
	// Whether the two pixel buffers share no memory, which decides if rows may be used in place.
	bool apart = bits + bitmap->BitsLength() <= (const uint8*)fBits || bits >= targetEnd;
	bool copy = _State().graphics.mode == B_OP_COPY;
	bool direct = space == B_RGBA32 && !copy && apart;
	for (const IntRect& clip : fClip.Rects()) {
		IntRect part = reach & clip;
		if (!part.IsValid())
			continue;
		_Touch(part);
		int32 count = part.Width();
		if (!filter && src.Width() == dst.Width() && !across.tiled) {
			// Unscaled across: each row is read in one run, straight into the buffer when
			// it is copied.
			int32 x = across.Nearest(part.left);
			pixels.resize(count);
			for (int32 y = part.top; y <= part.bottom; y++) {
				const uint8* row = bits + (size_t)down.Nearest(y) * bytesPerRow;
				uint32* target = (uint32*)((uint8*)fBits + (size_t)y * fBytesPerRow) + part.left;
				if (direct) {
					_BlitRow(target, (const uint32*)row + x, count);
					continue;
				}
				if (!read_pixels(space, row, x, count, copy ? target : pixels.data()))
					return;
				if (!copy)
					_BlitRow(target, pixels.data(), count);
			}
			continue;
		}
		if (!filter) {
			columns.resize(count);
			pixels.resize(count);
			// The source columns are the same for each row, so they are worked out once for this
			// part.
			for (int32 i = 0; i < count; i++)
				columns[i] = across.Nearest(part.left + i);
			// Copied, the pixels are read straight into the buffer, unless the bitmap is
			// what is drawn into.
			bool straight = copy && apart;
			for (int32 y = part.top; y <= part.bottom; y++) {
				const uint8* row = bits + (size_t)down.Nearest(y) * bytesPerRow;
				uint32* target = (uint32*)((uint8*)fBits + (size_t)y * fBytesPerRow) + part.left;
				if (!read_pixels_at(
						space, row, columns.data(), count, straight ? target : pixels.data()))
					return;
				if (!straight)
					_BlitRow(target, pixels.data(), count);
			}
			continue;
		}
		// Bilinear: each pixel mixes the four source pixels around where it falls.
		columns.resize(count * 2);
		// Five rows in one buffer: the four corners and the mixed result. The columns hold the
		// left neighbours first and then the right ones.
		pixels.resize(count * 5);
		std::vector<uint32> weights(count);
		for (int32 i = 0; i < count; i++)
			across.Between(part.left + i, &columns[i], &columns[count + i], &weights[i]);
		uint32* topLeft = pixels.data();
		uint32* topRight = topLeft + count;
		uint32* bottomLeft = topRight + count;
		uint32* bottomRight = bottomLeft + count;
		uint32* mixed = bottomRight + count;
		for (int32 y = part.top; y <= part.bottom; y++) {
			int32 first, second;
			uint32 weight;
			down.Between(y, &first, &second, &weight);
			const uint8* upper = bits + (size_t)first * bytesPerRow;
			const uint8* lower = bits + (size_t)second * bytesPerRow;
			if (!read_pixels_at(space, upper, columns.data(), count, topLeft))
				return;
			read_pixels_at(space, upper, columns.data() + count, count, topRight);
			read_pixels_at(space, lower, columns.data(), count, bottomLeft);
			read_pixels_at(space, lower, columns.data() + count, count, bottomRight);
			for (int32 i = 0; i < count; i++) {
				// Across first, within the upper and the lower row, and then down between the two
				// results.
				mixed[i] = mix(mix(topLeft[i], topRight[i], weights[i]),
					mix(bottomLeft[i], bottomRight[i], weights[i]), weight);
			}
			uint32* target = (uint32*)((uint8*)fBits + (size_t)y * fBytesPerRow) + part.left;
			_BlitRow(target, mixed, count);
		}
	}
}

void
Painter::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap == NULL)
		return;
	BRect bounds = bitmap->Bounds();
	// The size comes from the bitmap in the drawing's units, so the current scale enlarges it.
	DrawBitmap(bitmap, bounds, bounds.OffsetToCopy(where.x, where.y));
}

void
Painter::_DrawGlyph(const PlacedGlyph& placed, int32 x0, int32 y0)
{
	const Glyph& glyph = *placed.glyph;
	IntRect box(x0, y0, x0 + glyph.width - 1, y0 + glyph.rows - 1);
	const GraphicsState& state = _State().graphics;
	drawing_mode mode = state.mode;
	uint32 color = opaque_pixel(mode == B_OP_ERASE ? state.low : state.high);
	// In B_OP_ALPHA the glyph's coverage is multiplied by the colour's alpha: 128 and 128 give 64.
	uint32 alphaScale = mode == B_OP_ALPHA ? state.high.alpha : 255;
	bool composite = mode == B_OP_ALPHA && state.alphaFunction == B_ALPHA_COMPOSITE;
	for (const IntRect& clip : fClip.Rects()) {
		IntRect part = box & clip;
		if (!part.IsValid())
			continue;
		_Touch(part);
		for (int32 y = part.top; y <= part.bottom; y++) {
			const uint8* coverage = &glyph.coverage[(size_t)(y - y0) * glyph.width];
			uint32* row = (uint32*)((uint8*)fBits + (size_t)y * fBytesPerRow);
			for (int32 x = part.left; x <= part.right; x++) {
				uint32 c = coverage[x - x0];
				if (c == 0)
					continue;
				if (mode == B_OP_INVERT) {
					// An inversion cannot be done in part, so pixels at least half covered are
					// inverted and the others are left.
					if (c >= 128)
						row[x] = (row[x] ^ 0x00ffffff) | 0xff000000;
					continue;
				}
				row[x] = alpha_pixel(row[x], color, c * alphaScale / 255, composite);
			}
		}
	}
}

float
Painter::DrawString(const char* text, int32 length, BPoint baseline, const escapement_delta* delta)
{
	if (text == NULL || length <= 0)
		return 0;
	const BFont& font = _State().graphics.font;
	float scale = _State().scale;
	fGlyphs.clear();
	float width;
	if (scale == 1) {
		width = FontEngine::Default().Layout(font, text, length, fGlyphs, delta);
	} else {
		// Laid out at the size it shows at, then measured in the drawing's units.
		BFont scaled(font);
		// The delta is scaled along with the font size, and the width is divided by the scale
		// afterwards, which brings it back to the caller's units.
		scaled.SetSize(font.Size() * scale);
		escapement_delta grown;
		if (delta != NULL)
			grown = escapement_delta{delta->nonspace * scale, delta->space * scale};
		width = FontEngine::Default().Layout(
					scaled, text, length, fGlyphs, delta != NULL ? &grown : NULL)
			/ scale;
	}
	BPoint start = _ToBuffer(baseline);
	IntRect clipFrame = fClip.Frame();
	for (const PlacedGlyph& placed : fGlyphs) {
		// The position is rounded first and the glyph's own offsets added after. Top is subtracted
		// because rows count downwards from the baseline.
		int32 x = round_to_pixel(start.x + placed.x) + placed.glyph->left;
		int32 y = round_to_pixel(start.y + placed.y) - placed.glyph->top;
		// A quick skip to the left and right; above and below, _DrawGlyph finds nothing to paint.
		if (x > clipFrame.right || x + placed.glyph->width <= clipFrame.left)
			continue;
		_DrawGlyph(placed, x, y);
	}
	float angle = font.Rotation() * (float)M_PI / 180;
	// The y is subtracted as it grows downwards, so text turned by 90 degrees ends above its
	// start.
	BPoint end(baseline.x + width * cosf(angle), baseline.y - width * sinf(angle));
	uint16 face = font.Face();
	// Lines are drawn for unrotated text only, as they run straight along the row.
	if ((face & (B_UNDERSCORE_FACE | B_STRIKEOUT_FACE)) != 0 && width > 0 && angle == 0) {
		BPoint pen = PenLocation();
		if ((face & B_UNDERSCORE_FACE) != 0) {
			StrokeLine(BPoint(baseline.x, baseline.y + 1),
				BPoint(baseline.x + width - 1, baseline.y + 1));
		}
		if ((face & B_STRIKEOUT_FACE) != 0) {
			float y = baseline.y - floorf(font.Size() * 0.3f);
			StrokeLine(BPoint(baseline.x, y), BPoint(baseline.x + width - 1, y));
		}
		SetPenLocation(pen);
	}
	// Left at the end of the text, so that a following string can go on from there.
	_State().graphics.pen = end;
	return width;
}

float
Painter::DrawString(const char* text, BPoint baseline)
{
	if (text == NULL)
		return 0;
	return DrawString(text, (int32)strlen(text), baseline);
}

void
Painter::CopyPixels(const IntRect& source, int32 dx, int32 dy)
{
	// Cut to the buffer, not to the clipping: hidden pixels may be a source, while the destination
	// below is clipped.
	IntRect src = source & IntRect(0, 0, fWidth - 1, fHeight - 1);
	if (!src.IsValid())
		return;
	// Through a copy, so that overlapping source and destination stay right whatever the
	// order of the clipping rectangles.
	int32 width = src.Width();
	std::vector<uint32> copy((size_t)width * src.Height());
	for (int32 y = src.top; y <= src.bottom; y++) {
		const uint32* row = (const uint32*)((const uint8*)fBits + (size_t)y * fBytesPerRow);
		memcpy(&copy[(size_t)(y - src.top) * width], row + src.left, width * sizeof(uint32));
	}
	IntRect dst = src.OffsetByCopy(dx, dy);
	for (const IntRect& clip : fClip.Rects()) {
		IntRect part = dst & clip;
		if (!part.IsValid())
			continue;
		_Touch(part);
		for (int32 y = part.top; y <= part.bottom; y++) {
			uint32* row = (uint32*)((uint8*)fBits + (size_t)y * fBytesPerRow);
			// The copy starts at the source's corner, which corresponds to the corner of dst, so a
			// part that begins further in reads from as far into the copy.
			const uint32* from = &copy[(size_t)(y - dst.top) * width + (part.left - dst.left)];
			memcpy(row + part.left, from, part.Width() * sizeof(uint32));
		}
	}
}

void
Painter::CopyBits(BRect source, BRect destination)
{
	IntRect asked = to_int_rect(_ToBufferRect(source));
	IntRect src = asked & IntRect(0, 0, fWidth - 1, fHeight - 1);
	IntRect dst = to_int_rect(_ToBufferRect(destination));
	if (!src.IsValid() || !dst.IsValid())
		return;
	if (asked.Width() == dst.Width() && asked.Height() == dst.Height()) {
		// Measured from the rectangle asked for, not the cut one. Copying -5 to 4 onto 10 to 19
		// moves by 15, so column 0 lands on 15, where it belongs.
		CopyPixels(src, dst.left - asked.left, dst.top - asked.top);
		return;
	}
	// Scaled: through a bitmap of the source, which also keeps overlapping parts right.
	BBitmap copy(BRect(0, 0, src.Width() - 1, src.Height() - 1), B_RGB32);
	if (copy.InitCheck() != B_OK)
		return;
	uint8* bits = (uint8*)copy.Bits();
	for (int32 y = src.top; y <= src.bottom; y++) {
		// Row by row, as the buffer and the bitmap may have different lengths of row.
		memcpy(bits + (size_t)(y - src.top) * copy.BytesPerRow(),
			(const uint8*)fBits + (size_t)y * fBytesPerRow + src.left * 4, src.Width() * 4);
	}
	PainterStateGuard guard(*this);
	SetDrawingMode(B_OP_COPY);
	// The destination is already in buffer pixels; with the origin and scale still set, DrawBitmap
	// would apply them a second time.
	SetOrigin(BPoint(0, 0));
	SetScale(1);
	DrawBitmap(&copy, copy.Bounds(), dst.ToBRect());
}

void
Painter::DrawPicture(const BPicture* picture, BPoint where)
{
	const PictureData* data = picture_data(picture);
	if (data != NULL)
		data->Play(*this, where);
}

} // namespace vkit
