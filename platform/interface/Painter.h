/*
 * The kit's software painter: draws into a 32-bit buffer in the B_RGB32 memory layout, through
 * a clipping region, with coordinates relative to an origin. Views draw through it on their
 * window's thread; a painter is used by one thread at a time.
 *
 * Coordinates are the platform's: pixel centres lie on whole numbers and edges are inclusive,
 * so FillRect(BRect(0, 0, 9, 9)) covers 10 x 10 pixels. Lines are one pixel wide (or the pen
 * size) and never anti-aliased; text is.
 *
 * How the drawing modes treat a pattern: B_OP_COPY draws both colours; B_OP_OVER, B_OP_ERASE,
 * B_OP_INVERT, B_OP_SELECT and B_OP_ALPHA touch only the pixels of the pattern's high bits;
 * B_OP_ADD, B_OP_SUBTRACT, B_OP_BLEND, B_OP_MIN and B_OP_MAX combine the colour of each bit
 * (high or low) with what is there. The alpha of a colour counts only in B_OP_ALPHA.
 *
 * Text is drawn in the high colour (the low colour in B_OP_ERASE), its anti-aliased edges
 * blended with what is there in every mode, so no low-colour fringe shows; B_OP_INVERT
 * inverts the pixels the glyphs mostly cover.
 */
#ifndef _VKIT_PAINTER_H
#define _VKIT_PAINTER_H

#include <Font.h>
#include <GraphicsDefs.h>
#include <Rect.h>

#include "interface/FontEngine.h"
#include "interface/GraphicsState.h"
#include "interface/Rasterizer.h"
#include "interface/Region.h"

#include <vector>

class BBitmap;
class BPicture;

namespace vkit {

class Painter {
public:
	Painter();

	// The buffer to draw into; the clipping is reset to all of it and the state stack emptied.
	void SetTarget(uint32* bits, int32 width, int32 height, int32 bytesPerRow);
	// Draws into a B_RGB32 or B_RGBA32 bitmap; false (and no target) for other spaces.
	bool SetTarget(BBitmap* bitmap);
	int32 TargetWidth() const { return fWidth; }
	int32 TargetHeight() const { return fHeight; }
	uint32* TargetBits() const { return fBits; }
	int32 TargetBytesPerRow() const { return fBytesPerRow; }
	// Whether the target keeps the alpha of what is drawn (a B_RGBA32 bitmap): B_OP_COPY then
	// writes the colour's alpha; otherwise every pixel is opaque.
	void SetKeepsAlpha(bool keeps) { fKeepsAlpha = keeps; }

	// The pixels drawing may touch, in buffer coordinates (limited to the buffer).
	void SetClipping(const Region& region);
	void ResetClipping();
	// What drawing may touch now: the clipping and every constraint of the state stack.
	const Region& EffectiveClipping() const { return fClip; }

	// States: colours, mode, pen, font, origin and a clipping constraint.
	void PushState();
	void PopState();
	int32 StateDepth() const { return (int32)fStates.size() - 1; }

	// Where (0, 0) of the drawing coordinates lies in the buffer.
	void SetOrigin(BPoint origin);
	BPoint Origin() const { return _State().origin; }
	// How many pixels a unit of the drawing coordinates is (more than 0); pens, radii and
	// text grow with it, patterns do not.
	void SetScale(float scale);
	float Scale() const { return _State().scale; }
	// Limits drawing to a region in drawing coordinates, on top of what states below allow;
	// NULL lifts this state's own limit.
	void ConstrainClipping(const Region* region);

	// Colours, mode, pen and font at once, as a view has them.
	void SetGraphics(const GraphicsState& graphics) { _State().graphics = graphics; }
	const GraphicsState& Graphics() const { return _State().graphics; }
	void SetHighColor(rgb_color color) { _State().graphics.high = color; }
	rgb_color HighColor() const { return _State().graphics.high; }
	void SetLowColor(rgb_color color) { _State().graphics.low = color; }
	rgb_color LowColor() const { return _State().graphics.low; }
	void SetDrawingMode(drawing_mode mode) { _State().graphics.mode = mode; }
	drawing_mode DrawingMode() const { return _State().graphics.mode; }
	void SetBlendingMode(source_alpha source, alpha_function function);
	source_alpha SourceAlpha() const { return _State().graphics.sourceAlpha; }
	alpha_function AlphaFunction() const { return _State().graphics.alphaFunction; }
	void SetPenSize(float size) { _State().graphics.penSize = size; }
	float PenSize() const { return _State().graphics.penSize; }
	void SetPenLocation(BPoint location) { _State().graphics.pen = location; }
	BPoint PenLocation() const { return _State().graphics.pen; }
	void SetFont(const BFont& font) { _State().graphics.font = font; }
	const BFont& Font() const { return _State().graphics.font; }
	void SetLineMode(cap_mode cap, join_mode join, float miterLimit);
	cap_mode LineCapMode() const { return _State().graphics.lineCap; }
	void SetFillRule(int32 rule) { _State().graphics.fillRule = rule; }

	// The frame of the pixels drawn since the last call (buffer coordinates), then forgets it.
	IntRect TakeTouched()
	{
		IntRect touched = fTouched;
		fTouched = IntRect();
		return touched;
	}

	// Drawing, in drawing coordinates.
	void StrokeLine(BPoint start, BPoint end, const pattern& p = B_SOLID_HIGH);
	void StrokeRect(BRect rect, const pattern& p = B_SOLID_HIGH);
	void FillRect(BRect rect, const pattern& p = B_SOLID_HIGH);
	void FillRegion(const Region& region, const pattern& p = B_SOLID_HIGH);
	void InvertRect(BRect rect);
	void StrokeTriangle(BPoint a, BPoint b, BPoint c, const pattern& p = B_SOLID_HIGH);
	void FillTriangle(BPoint a, BPoint b, BPoint c, const pattern& p = B_SOLID_HIGH);
	void StrokeEllipse(BRect rect, const pattern& p = B_SOLID_HIGH);
	void StrokeRoundRect(
		BRect rect, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
	void FillRoundRect(BRect rect, float xRadius, float yRadius, const pattern& p = B_SOLID_HIGH);
	void FillEllipse(BRect rect, const pattern& p = B_SOLID_HIGH);
	// Lines through the points, the pen's width, caps and joins; closed, the last point joins
	// the first.
	void StrokePolygon(
		const BPoint* points, int32 count, bool closed, const pattern& p = B_SOLID_HIGH);
	// The area the points enclose, by the fill rule, its outline included.
	void FillPolygon(const BPoint* points, int32 count, const pattern& p = B_SOLID_HIGH);
	// Several outlines at once: a shape's. Stroked, each is closed as it says.
	void FillContours(const std::vector<Contour>& contours, const pattern& p = B_SOLID_HIGH);
	void StrokeContours(const std::vector<Contour>& contours, const std::vector<bool>& closed,
		const pattern& p = B_SOLID_HIGH);
	// The part of the ellipse's outline (or of the ellipse, a pie slice) from the start angle
	// through the span, in degrees counter-clockwise from the right.
	void StrokeArc(BRect rect, float startAngle, float arcAngle, const pattern& p = B_SOLID_HIGH);
	void FillArc(BRect rect, float startAngle, float arcAngle, const pattern& p = B_SOLID_HIGH);
	// A cubic Bézier curve from points[0] to points[3]; filled, closed by a line back.
	void StrokeBezier(const BPoint* points, const pattern& p = B_SOLID_HIGH);
	void FillBezier(const BPoint* points, const pattern& p = B_SOLID_HIGH);

	// Draws the source part of the bitmap into the destination rectangle, scaled to it;
	// B_FILTER_BITMAP_BILINEAR smooths the scaling.
	void DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination, uint32 options = 0);
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	// The same, repeated across the area from the destination in the directions the options
	// name (B_TILE_BITMAP_X, B_TILE_BITMAP_Y), and limited to it.
	void DrawTiledBitmap(
		const BBitmap* bitmap, BRect source, BRect tile, BRect area, uint32 options);

	// Draws text in the high colour with its baseline starting at the point; the pen moves
	// to the end of the text. Returns the width drawn.
	// The delta adds to each character's advance; a rotated font turns the baseline.
	float DrawString(
		const char* text, int32 length, BPoint baseline, const escapement_delta* delta = NULL);
	float DrawString(const char* text, BPoint baseline);

	// Copies pixels of the buffer within itself, as scrolling does (buffer coordinates,
	// limited to the effective clipping at the destination).
	void CopyPixels(const IntRect& source, int32 dx, int32 dy);
	// Copies a rectangle of what the buffer holds to another, scaled to it (drawing
	// coordinates; the drawing mode plays no part).
	void CopyBits(BRect source, BRect destination);

	// Plays a recorded picture with its (0, 0) at the point, in a state of its own.
	void DrawPicture(const BPicture* picture, BPoint where);

private:
	struct State {
		BPoint origin;
		float scale;
		GraphicsState graphics;
		bool hasInherited;
		Region inherited; // buffer coordinates
		bool hasOwn;
		Region own; // buffer coordinates
	};

	State& _State() { return fStates.back(); }
	const State& _State() const { return fStates.back(); }
	void _UpdateClipping();

	BPoint _ToBuffer(BPoint point) const;
	BRect _ToBufferRect(BRect rect) const;
	int32 _PenPixels() const;
	void _Touch(const IntRect& rect) { fTouched = fTouched.IsValid() ? fTouched | rect : rect; }
	void _FillBufferRect(const IntRect& rect, const pattern& p);
	void _FillSpan(int32 y, int32 left, int32 right, const pattern& p);
	void _PlotPixel(int32 x, int32 y, const pattern& p);
	void _ThinLine(int32 x0, int32 y0, int32 x1, int32 y1, const pattern& p);
	void _BlitRow(uint32* target, const uint32* source, int32 count);
	void _DrawBitmap(
		const BBitmap* bitmap, BRect source, BRect destination, const BRect* area, uint32 options);
	void _DrawGlyph(const PlacedGlyph& placed, int32 originX, int32 baselineY);
	// Paints the spans gathered in fSpans.
	void _FillSpans(const pattern& p);
	void _StartSpans();
	StrokeStyle _StrokeStyle() const;

	uint32* fBits;
	int32 fWidth;
	int32 fHeight;
	int32 fBytesPerRow;
	bool fKeepsAlpha;
	Region fBase;
	Region fClip;
	IntRect fTouched;
	std::vector<State> fStates;
	std::vector<PlacedGlyph> fGlyphs;
	SpanSet fSpans;
	Contour fPoints;             // scratch space for outlines
	std::vector<int32> fColumns; // scratch space for bitmap rows
	std::vector<uint32> fRow;
};

// Saves the painter's state and restores it when it leaves its scope.
class PainterStateGuard {
public:
	explicit PainterStateGuard(Painter& painter) :
		fPainter(painter)
	{
		fPainter.PushState();
	}
	~PainterStateGuard() { fPainter.PopState(); }
	PainterStateGuard(const PainterStateGuard&) = delete;
	PainterStateGuard& operator=(const PainterStateGuard&) = delete;

private:
	Painter& fPainter;
};

} // namespace vkit

#endif // _VKIT_PAINTER_H
