/* BSplitView: items side by side or above each other with draggable splitters. */

#include <SplitView.h>

#include <Cursor.h>
#include <Window.h>

#include "interface/ControlLook.h"
#include "interface/SplitLayout.h"

#include <math.h>

// Shows items with draggable splitters by pairing a view with a SplitLayout, which holds the
// weights, collapse states and splitter frames. Most methods forward to that layout; the view
// itself adds drawing and mouse handling. A drag starts in MouseDown(), which stores the
// splitter's index and the grab offset, continues in MouseMoved(), which turns pointer positions
// into DragSplitter() calls, and ends in MouseUp(). fDragged is -1 while nothing is dragged, and
// fCursorShown is negative while no resize cursor is set.
BSplitView::BSplitView(orientation orientation, float spacing) :
	BView(NULL, B_WILL_DRAW | B_FRAME_EVENTS),
	fSplitLayout(new vkit::SplitLayout(orientation, spacing)),
	fDragged(-1),
	fGrabOffset(0),
	fCursorShown(-1)
{
	// The qualified call matters: this class's own SetLayout() ignores its argument, so a plain
	// call would leave the view without its layout.
	BView::SetLayout(fSplitLayout);
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}

// The layout isn't deleted here because BView owns it once it has been passed to
// BView::SetLayout().
BSplitView::~BSplitView()
{
}

void
BSplitView::SetInsets(float left, float top, float right, float bottom)
{
	fSplitLayout->SetInsets(left, top, right, bottom);
}

void
BSplitView::SetInsets(float horizontal, float vertical)
{
	fSplitLayout->SetInsets(horizontal, vertical, horizontal, vertical);
}

void
BSplitView::SetInsets(float insets)
{
	fSplitLayout->SetInsets(insets, insets, insets, insets);
}

void
BSplitView::GetInsets(float* left, float* top, float* right, float* bottom) const
{
	fSplitLayout->GetInsets(left, top, right, bottom);
}

float
BSplitView::Spacing() const
{
	return fSplitLayout->Spacing();
}

void
BSplitView::SetSpacing(float spacing)
{
	fSplitLayout->SetSpacing(spacing);
}

orientation
BSplitView::Orientation() const
{
	return fSplitLayout->Orientation();
}

void
BSplitView::SetOrientation(orientation orientation)
{
	fSplitLayout->SetOrientation(orientation);
	Invalidate();
}

float
BSplitView::SplitterSize() const
{
	return fSplitLayout->SplitterSize();
}

void
BSplitView::SetSplitterSize(float size)
{
	fSplitLayout->SetSplitterSize(size);
	Invalidate();
}

int32
BSplitView::CountItems() const
{
	return fSplitLayout->CountItems();
}

float
BSplitView::ItemWeight(int32 index) const
{
	return fSplitLayout->ItemWeight(index);
}

float
BSplitView::ItemWeight(BLayoutItem* item) const
{
	return fSplitLayout->ItemWeight(fSplitLayout->IndexOfItem(item));
}

void
BSplitView::SetItemWeight(int32 index, float weight, bool invalidateLayout)
{
	fSplitLayout->SetItemWeight(index, weight, invalidateLayout);
}

void
BSplitView::SetItemWeight(BLayoutItem* item, float weight)
{
	fSplitLayout->SetItemWeight(fSplitLayout->IndexOfItem(item), weight, true);
}

bool
BSplitView::IsCollapsible(int32 index) const
{
	return fSplitLayout->IsCollapsible(index);
}

void
BSplitView::SetCollapsible(bool collapsible)
{
	// With no items the range runs from 0 to -1, so nothing is changed.
	SetCollapsible(0, CountItems() - 1, collapsible);
}

void
BSplitView::SetCollapsible(int32 index, bool collapsible)
{
	fSplitLayout->SetCollapsible(index, collapsible);
}

void
BSplitView::SetCollapsible(int32 first, int32 last, bool collapsible)
{
	// Both ends are inclusive and are cut to the items that exist: with three items, a range of -2
	// to 9 sets items 0, 1 and 2.
	for (int32 i = first < 0 ? 0 : first; i <= last && i < CountItems(); i++)
		fSplitLayout->SetCollapsible(i, collapsible);
}

bool
BSplitView::IsItemCollapsed(int32 index) const
{
	return fSplitLayout->IsItemCollapsed(index);
}

void
BSplitView::SetItemCollapsed(int32 index, bool collapsed)
{
	fSplitLayout->SetItemCollapsed(index, collapsed);
	Invalidate();
}

void
BSplitView::AddChild(BView* child, BView* sibling)
{
	BView::AddChild(child, sibling);
}

bool
BSplitView::AddChild(BView* child, float weight)
{
	return AddChild(-1, child, weight);
}

bool
BSplitView::AddChild(int32 index, BView* child, float weight)
{
	BLayoutItem* item = fSplitLayout->AddView(index, child);
	if (item == NULL)
		return false;
	// The index is looked up again because the one passed in may be -1, which asks for the end and
	// is not the item's real position.
	fSplitLayout->SetItemWeight(fSplitLayout->IndexOfItem(item), weight, true);
	return true;
}

bool
BSplitView::AddChild(BLayoutItem* child)
{
	return fSplitLayout->AddItem(child);
}

bool
BSplitView::AddChild(BLayoutItem* child, float weight)
{
	return AddChild(-1, child, weight);
}

bool
BSplitView::AddChild(int32 index, BLayoutItem* child, float weight)
{
	if (!fSplitLayout->AddItem(index, child))
		return false;
	fSplitLayout->SetItemWeight(fSplitLayout->IndexOfItem(child), weight, true);
	return true;
}

void
BSplitView::Draw(BRect updateRect)
{
	// Only splitters are painted here, and only those that touch the update area; the one being
	// dragged is drawn pressed.
	for (int32 i = 0; i < fSplitLayout->CountSplitters(); i++) {
		BRect frame = fSplitLayout->SplitterFrame(i);
		if (frame.Intersects(updateRect))
			DrawSplitter(frame, updateRect, Orientation(), i == fDragged);
	}
}

void
BSplitView::MouseDown(BPoint where)
{
	int32 splitter = fSplitLayout->SplitterAt(where);
	if (splitter < 0)
		return;
	fDragged = splitter;
	BRect frame = fSplitLayout->SplitterFrame(splitter);
	// Remembers how far into the splitter the press landed, so that it doesn't jump to the
	// pointer. A splitter at 100 pressed at 103 gives 3, and moving the pointer to 150 then asks
	// for position 147.
	fGrabOffset = Orientation() == B_HORIZONTAL ? where.x - frame.left : where.y - frame.top;
	// Keeps pointer events coming to this view until the button is released, even when the pointer
	// leaves it during the drag.
	SetMouseEventMask(B_POINTER_EVENTS, B_LOCK_WINDOW_FOCUS);
	Invalidate(frame);
}

void
BSplitView::MouseUp(BPoint)
{
	if (fDragged < 0)
		return;
	// The frame must be fetched before fDragged is reset, as the index is needed to find it. The
	// redraw then shows the splitter unpressed.
	Invalidate(fSplitLayout->SplitterFrame(fDragged));
	fDragged = -1;
}

void
BSplitView::MouseMoved(BPoint where, uint32 transit, const BMessage*)
{
	if (fDragged >= 0) {
		float position = (Orientation() == B_HORIZONTAL ? where.x : where.y) - fGrabOffset;
		fSplitLayout->DragSplitter(fDragged, position);
		// The whole view is redrawn because the splitter leaves its old place as well as reaching
		// a new one.
		Invalidate();
		return;
	}
	// Over a splitter the pointer shows which way it may be dragged.
	int32 splitter = transit == B_EXITED_VIEW ? -1 : fSplitLayout->SplitterAt(where);
	// Only the change between "over a splitter" and "not over one" counts. Going straight from one
	// splitter to another keeps the same cursor and the older index, so only the sign of
	// fCursorShown is meaningful.
	if ((splitter >= 0) == (fCursorShown >= 0))
		return;
	fCursorShown = splitter;
	if (splitter >= 0) {
		BCursor cursor(Orientation() == B_HORIZONTAL ? B_CURSOR_ID_RESIZE_EAST_WEST
													 : B_CURSOR_ID_RESIZE_NORTH_SOUTH);
		SetViewCursor(&cursor);
	} else {
		SetViewCursor(NULL);
	}
}

// Passing the argument on would replace the object fSplitLayout points to, which nearly every
// method here uses. The layout given is neither kept nor deleted.
void
BSplitView::SetLayout(BLayout* layout)
{
	// The split view keeps the layout it was made with.
	(void)layout;
}

void
BSplitView::DrawSplitter(
	BRect frame, const BRect& updateRect, orientation orientation, bool pressed)
{
	DrawDefaultSplitter(this, frame, updateRect, orientation, pressed);
}

void
BSplitView::DrawDefaultSplitter(
	BView* view, BRect frame, const BRect&, orientation orientation, bool pressed)
{
	if (!frame.IsValid())
		return;
	// The caller's high colour is put back at the end, so drawing a splitter leaves that part of
	// the view's state unchanged.
	rgb_color saved = view->HighColor();
	view->SetHighColor(
		pressed ? tint_color(vkit::kPanelColor, B_DARKEN_1_TINT) : vkit::kPanelColor);
	view->FillRect(frame);
	// A short raised grip in the middle: three dots across the splitter.
	BPoint middle((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
	// Whole coordinates keep each dot on one pixel: a frame from 100 to 105 has its middle at
	// 102.5, which becomes 102.
	middle.x = floorf(middle.x);
	middle.y = floorf(middle.y);
	for (int32 i = -1; i <= 1; i++) {
		// Items side by side have an upright splitter, so the dots run down it. With the middle at
		// (50, 20) they sit at y 16, 20 and 24, each a dark pixel with a light one diagonally up
		// and to the left.
		BPoint dot = orientation == B_HORIZONTAL ? BPoint(middle.x, middle.y + i * 4)
												 : BPoint(middle.x + i * 4, middle.y);
		view->SetHighColor(vkit::kLightEdge);
		view->FillRect(BRect(dot.x - 1, dot.y - 1, dot.x - 1, dot.y - 1));
		view->SetHighColor(vkit::kDarkEdge);
		view->FillRect(BRect(dot.x, dot.y, dot.x, dot.y));
	}
	view->SetHighColor(saved);
}

int32
BSplitView::_CountSplitters() const
{
	return fSplitLayout->CountSplitters();
}

BRect
BSplitView::_SplitterFrame(int32 index) const
{
	return fSplitLayout->SplitterFrame(index);
}
