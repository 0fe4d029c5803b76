/*
 * The canvases behind BView's drawing calls: the pixels of a window or bitmap, or a picture being
 * recorded.
 */

#include "interface/Canvas.h"

#include <Picture.h>
#include <View.h>
#include <Window.h>

#include "interface/PictureData.h"

namespace vkit {

// Carries out drawing operations for a view, either on pixels or by appending them to a picture.
// PixelCanvas finds the view's origin and clipping, sets up its painter and plays the operation;
// the setup is reused until the view, the clip or the layout generation changes. LayoutChange
// advances that generation and asks for the old and new areas to be redrawn. PictureCanvas keeps a
// copy of the state a player would have reached and writes only the differences before each
// operation, so that copy must follow every operation which changes state.
ViewGraphics::ViewGraphics()
{
}

ViewGraphics::~ViewGraphics()
{
}

// NULL means no limit, on either side. With both present the result is their overlap: a base of 0
// to 10 and an own clip of 5 to 20 leave 5 to 10. A new Region is built because the others are
// shared and must not change; its new address also tells PixelCanvas that its setup is out of
// date.
void
Coordinates::SetOwnClip(std::shared_ptr<const Region> own)
{
	ownClip = own;
	if (baseClip == NULL) {
		clip = own;
	} else if (own == NULL) {
		clip = baseClip;
	} else {
		Region* both = new Region(*baseClip);
		both->IntersectWith(*own);
		clip.reset(both);
	}
}

// What is in effect now becomes the base of the new level. A clip set there can therefore narrow
// the inherited one but not widen it.
Coordinates
Coordinates::Pushed() const
{
	Coordinates pushed;
	pushed.baseOrigin = Origin();
	pushed.baseScale = Scale();
	pushed.baseClip = clip;
	pushed.clip = clip;
	return pushed;
}

BPoint
view_origin(const BView* view)
{
	// Parent() leaves out the root, which sits at (0, 0) and is never scrolled.
	BPoint origin(0, 0);
	// Each level adds its frame position less its scroll offset: a frame at (10, 20) scrolled to
	// (0, 5) adds (10, 15).
	for (const BView* v = view; v != NULL; v = v->Parent())
		origin += v->Frame().LeftTop() - v->Bounds().LeftTop();
	return origin;
}

// #pragma mark - PixelCanvas

PixelCanvas::PixelCanvas() :
	fWidth(0),
	fHeight(0),
	fRoot(NULL),
	fLimit(NULL),
	fGeneration(0),
	fPrepared(NULL),
	fPreparedGeneration(0),
	fPreparedShows(false)
{
}

void
PixelCanvas::SetTarget(uint32* bits, int32 width, int32 height, int32 bytesPerRow)
{
	fPainter.SetTarget(bits, width, height, bytesPerRow);
	fWidth = bits != NULL ? width : 0;
	fHeight = bits != NULL ? height : 0;
	// The cached clipping was cut to the old buffer size.
	LayoutChanged();
}

// Writes origin and visible only when it returns true; callers must not read them otherwise.
bool
PixelCanvas::VisibleRect(const BView* view, BPoint* origin, IntRect* visible) const
{
	if (view == NULL || fRoot == NULL)
		return false;
	// A view other than the root must be in a window, and in the same one as the root.
	if (view != fRoot && (view->Window() == NULL || view->Window() != fRoot->Window()))
		return false;
	if (view->IsHidden(fRoot))
		return false;
	// Each ancestor's bounds cut what the view shows.
	BPoint offset = view == fRoot ? BPoint(0, 0) : view_origin(view);
	// Edges are inclusive, so a buffer 640 wide ends at pixel 639.
	IntRect shown(0, 0, fWidth - 1, fHeight - 1);
	BPoint at = offset;
	for (const BView* v = view; v != NULL && v != fRoot; v = v->Parent()) {
		shown = shown & to_int_rect(v->Bounds().OffsetByCopy(at));
		if (!shown.IsValid())
			return false;
		// Takes back this view's step of view_origin(), which leaves the parent's origin for the
		// next cut.
		at -= v->Frame().LeftTop() - v->Bounds().LeftTop();
	}
	*origin = offset;
	*visible = shown;
	return true;
}

void
PixelCanvas::Invalidate(const BView* view, BRect rect)
{
	BPoint origin;
	IntRect visible;
	if (!VisibleRect(view, &origin, &visible))
		return;
	IntRect asked = to_int_rect(rect.OffsetByCopy(origin)) & visible;
	if (asked.IsValid())
		Invalidate(asked);
}

void
PixelCanvas::Invalidate(const IntRect&)
{
}

void
PixelCanvas::SetLimit(const Region* limit)
{
	// Keeps the pointer, not a copy, so the region must stay alive until the limit is replaced or
	// lifted. Clipping worked out under the old limit is dropped with the generation.
	fLimit = limit;
	LayoutChanged();
}

void
PixelCanvas::PrepareFor(const BView* view, BPoint origin, const Region& clip)
{
	fPainter.SetClipping(clip);
	fPainter.SetOrigin(origin);
	fPainter.SetScale(1);
	fPrepared = view;
	fPreparedGeneration = fGeneration;
	// The setup counts as made for a state without a clip. _Prepare() stores the real one after
	// this call; storing it earlier would lose it here.
	fPreparedClip.reset();
	fPreparedOrigin = origin;
	fPreparedShows = !fPainter.EffectiveClipping().IsEmpty();
}

bool
PixelCanvas::_Prepare(const BView* view, const std::shared_ptr<const Region>& stateClip)
{
	// Clips are compared by address, not content. Without a match on all three keys the clipping
	// is worked out again.
	if (fPrepared == view && fPreparedGeneration == fGeneration && fPreparedClip == stateClip)
		return fPreparedShows;
	BPoint origin;
	IntRect visible;
	if (!VisibleRect(view, &origin, &visible)) {
		// A view that shows nothing is remembered too, so its further drawing calls return early
		// without walking its ancestors again.
		fPrepared = view;
		fPreparedGeneration = fGeneration;
		fPreparedClip = stateClip;
		fPreparedShows = false;
		return false;
	}
	Region clip(visible);
	if (fLimit != NULL)
		clip.IntersectWith(*fLimit);
	if (stateClip != NULL) {
		// The view's own limits, from its coordinates to the buffer's.
		Region limit(*stateClip);
		// A clip from 5 to 10 in a view whose origin is at 100 becomes 105 to 110 in the buffer.
		limit.OffsetBy(pixel_coordinate(origin.x), pixel_coordinate(origin.y));
		clip.IntersectWith(limit);
	}
	PrepareFor(view, origin, clip);
	fPreparedClip = stateClip;
	return fPreparedShows;
}

void
PixelCanvas::Draw(BView* view, const DrawingState& state, const DrawOp& op)
{
	if (!_Prepare(view, state.coordinates.clip))
		return;
	fPainter.SetGraphics(state.graphics);
	// Origin and scale are set for every operation, since the state can change them without making
	// the cached setup stale.
	fPainter.SetOrigin(fPreparedOrigin + state.coordinates.Origin());
	fPainter.SetScale(state.coordinates.Scale());
	// The result is dropped so that the call after Play() reports this operation's pixels alone.
	fPainter.TakeTouched();
	Play(op, fPainter);
	IntRect touched = fPainter.TakeTouched();
	if (touched.IsValid())
		Touched(touched);
}

// #pragma mark - LayoutChange

LayoutChange::LayoutChange(PixelCanvas* canvas, const BView* view) :
	fCanvas(canvas),
	fView(view)
{
	BPoint origin;
	if (fCanvas != NULL && !fCanvas->VisibleRect(view, &origin, &fBefore))
		fBefore = IntRect();
}

// Uses the view again, so it must still exist when the bracket closes. A view that has left the
// tree has no area afterwards, and only its former place is redrawn.
LayoutChange::~LayoutChange()
{
	if (fCanvas == NULL)
		return;
	fCanvas->LayoutChanged();
	BPoint origin;
	IntRect after;
	if (fCanvas->VisibleRect(fView, &origin, &after))
		fCanvas->Invalidate(after);
	if (fBefore.IsValid())
		fCanvas->Invalidate(fBefore);
}

// #pragma mark - PictureCanvas

PictureCanvas::PictureCanvas(BPicture* picture, const DrawingState& state) :
	fPicture(picture),
	fRecorded(state)
{
	picture_data(picture)->Clear();
}

// Appends one operation for each setting that differs from the player's. Two lines drawn in the
// same new colour thus record that colour once, before the first.
void
PictureCanvas::_RecordState(const DrawingState& drawing)
{
	PictureData* data = picture_data(fPicture);
	// Compares the level's own origin, not the combined one: the base comes from the player's own
	// pushed state.
	if (fRecorded.coordinates.origin != drawing.coordinates.origin) {
		DrawOp op(DrawOp::kSetOrigin);
		op.points[0] = drawing.coordinates.origin;
		data->Append(op);
	}
	if (fRecorded.coordinates.scale != drawing.coordinates.scale) {
		DrawOp op(DrawOp::kSetScale);
		op.number = drawing.coordinates.scale;
		data->Append(op);
	}
	// The clip is not copied; it reaches the picture through ClippingConstrained().
	fRecorded.coordinates.origin = drawing.coordinates.origin;
	fRecorded.coordinates.scale = drawing.coordinates.scale;
	const GraphicsState& state = drawing.graphics;
	const GraphicsState& last = fRecorded.graphics;
	if (last.high != state.high) {
		DrawOp op(DrawOp::kSetHighColor);
		op.color = state.high;
		data->Append(op);
	}
	if (last.low != state.low) {
		DrawOp op(DrawOp::kSetLowColor);
		op.color = state.low;
		data->Append(op);
	}
	if (last.mode != state.mode) {
		DrawOp op(DrawOp::kSetDrawingMode);
		op.value = state.mode;
		data->Append(op);
	}
	if (last.sourceAlpha != state.sourceAlpha || last.alphaFunction != state.alphaFunction) {
		DrawOp op(DrawOp::kSetBlendingMode);
		op.value = state.sourceAlpha;
		op.value2 = state.alphaFunction;
		data->Append(op);
	}
	if (last.penSize != state.penSize) {
		DrawOp op(DrawOp::kSetPenSize);
		op.number = state.penSize;
		data->Append(op);
	}
	if (last.pen != state.pen) {
		DrawOp op(DrawOp::kSetPenLocation);
		op.points[0] = state.pen;
		data->Append(op);
	}
	if (last.lineCap != state.lineCap || last.lineJoin != state.lineJoin
		|| last.miterLimit != state.miterLimit) {
		DrawOp op(DrawOp::kSetLineMode);
		op.value = state.lineCap;
		op.value2 = state.lineJoin;
		op.number = state.miterLimit;
		data->Append(op);
	}
	if (last.fillRule != state.fillRule) {
		DrawOp op(DrawOp::kSetFillRule);
		op.value = state.fillRule;
		data->Append(op);
	}
	if (last.font != state.font) {
		DrawOp op(DrawOp::kSetFont);
		op.font = &state.font;
		data->Append(op);
	}
	// Has to come after all the comparisons, as last refers to this same object.
	fRecorded.graphics = state;
}

void
PictureCanvas::Draw(BView*, const DrawingState& state, const DrawOp& op)
{
	_RecordState(state);
	picture_data(fPicture)->Append(op);
	// Where the player's pen ends, so that the view's pen, moved the same way, needs no
	// state change of its own.
	GraphicsState& recorded = fRecorded.graphics;
	if (op.kind == DrawOp::kStrokeLine) {
		recorded.pen = op.points[1];
	} else if (op.kind == DrawOp::kDrawString) {
		recorded.pen = text_end(state.graphics.font, op);
	}
}

void
PictureCanvas::ClippingConstrained(
	const DrawingState& state, const BRect* rects, int32 count, bool lifted)
{
	// In the coordinates the view has now.
	_RecordState(state);
	DrawOp op(DrawOp::kConstrainClipping);
	op.rects = count > 0 ? rects : NULL;
	op.count = count;
	// Keeps an empty limit apart from a lifted one: both can have no rectangles, but only the
	// lifted one has value 0.
	op.value = lifted ? 0 : 1;
	picture_data(fPicture)->Append(op);
}

void
PictureCanvas::StatePushed()
{
	picture_data(fPicture)->Append(DrawOp(DrawOp::kPushState));
	// Saves what the player has, not what the view has. A setting changed but not yet recorded
	// still shows up as a difference at the next drawing call, before or after the pop.
	fSaved.push_back(fRecorded);
	fRecorded.coordinates = fRecorded.coordinates.Pushed();
}

void
PictureCanvas::StatePopped()
{
	picture_data(fPicture)->Append(DrawOp(DrawOp::kPopState));
	// The player restores the state it pushed.
	if (!fSaved.empty()) {
		fRecorded = fSaved.back();
		fSaved.pop_back();
	}
}

} // namespace vkit
