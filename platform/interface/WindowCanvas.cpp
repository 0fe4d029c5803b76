/* The canvas of a window: its views draw into the window's surface buffer. */

#include "interface/WindowCanvas.h"

#include <Bitmap.h>
#include <View.h>

#include "interface/ViewTree.h"

namespace vkit {

WindowCanvas::WindowCanvas() :
	fInUpdate(false)
{
}

void
WindowCanvas::Resize(int32 width, int32 height, rgb_color fill)
{
	// The target is set after the resize so that address, size and row length describe the buffer
	// as it now is.
	fBuffer.Resize(width, height, fill);
	SetTarget(fBuffer.Bits(), fBuffer.Width(), fBuffer.Height(), fBuffer.BytesPerRow());
}

void
WindowCanvas::Invalidate(const IntRect& rect)
{
	// IntRect edges are inclusive: in a 100 x 50 buffer, (90, 40, 120, 60) becomes (90, 40, 99,
	// 49).
	IntRect inside = rect & IntRect(0, 0, fBuffer.Width() - 1, fBuffer.Height() - 1);
	if (!inside.IsValid())
		return;
	fUpdate.Include(inside);
	if (fUpdateHook)
		fUpdateHook();
}

void
WindowCanvas::Touched(const IntRect& rect)
{
	// Drawn outside an update: handed over after the batch, like an update.
	if (fInUpdate)
		return;
	fBuffer.MarkDirty(rect);
	if (fUpdateHook)
		fUpdateHook();
}

void
WindowCanvas::DrawUpdate()
{
	if (fInUpdate || fUpdate.IsEmpty() || Root() == NULL)
		return;
	// Emptied before drawing, so that an Invalidate() made from a Draw() gathers for the next
	// update instead of being lost.
	fDrawing = fUpdate;
	fUpdate.MakeEmpty();
	IntRect all(0, 0, fBuffer.Width() - 1, fBuffer.Height() - 1);
	// The buffer may have shrunk since Invalidate() clipped the region.
	fDrawing.IntersectWith(all);
	fInUpdate = true;
	SetLimit(&fDrawing);
	_DrawView(Root(), BPoint(0, 0), all);
	SetLimit(NULL);
	fInUpdate = false;
	// Touched() marks nothing during an update, so the whole region is marked here.
	for (const IntRect& rect : fDrawing.Rects())
		fBuffer.MarkDirty(rect);
	fDrawing.MakeEmpty();
}

void
WindowCanvas::_DrawView(BView* view, BPoint origin, const IntRect& parentVisible)
{
	if (view->IsHidden(view))
		return;
	IntRect visible = to_int_rect(view->Bounds().OffsetByCopy(origin)) & parentVisible;
	if (!visible.IsValid())
		return;
	Region clip(visible);
	clip.IntersectWith(fDrawing);
	if (clip.IsEmpty())
		return;
	PrepareFor(view, origin, clip);
	Painter& painter = GetPainter();
	if (view->ViewColor() != B_TRANSPARENT_COLOR) {
		painter.SetDrawingMode(B_OP_COPY);
		painter.SetHighColor(view->ViewColor());
		painter.FillRect(view->Bounds());
	}
	const ViewBitmap* background = ViewTree::Background(view);
	if (background != NULL) {
		painter.SetDrawingMode(B_OP_COPY);
		BRect bounds = view->Bounds();
		painter.DrawTiledBitmap(background->bitmap.get(), background->source,
			background->DestinationIn(bounds), bounds, background->options);
	}
	if ((view->Flags() & B_WILL_DRAW) != 0) {
		// Draw() gets the clip's bounding frame in the view's coordinates: with origin (10, 20), a
		// frame starting at (15, 30) becomes (5, 10).
		IntRect frame = clip.Frame();
		view->Draw(BRect(frame.left - origin.x, frame.top - origin.y, frame.right - origin.x,
			frame.bottom - origin.y));
	}
	for (BView* child = view->ChildAt(0); child != NULL; child = child->NextSibling()) {
		// The origin is where the child's own (0, 0) falls in the buffer. With parent origin (10,
		// 10), frame at (5, 5) and bounds scrolled to (0, 20), it is (15, -5).
		_DrawView(child, origin + child->Frame().LeftTop() - child->Bounds().LeftTop(), visible);
	}
}

void
WindowCanvas::Present(DisplayBackend* backend, surface_id surface)
{
	if (fBuffer.IsDirty())
		fBuffer.Present(backend, surface);
}

} // namespace vkit
