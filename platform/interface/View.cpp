/* BView: a rectangle of a window that draws, takes input and holds views of its own. */

#include <View.h>

#include <ScrollBar.h>
#include <Cursor.h>
#include <vkit/Pointer.h>

#include <Bitmap.h>
#include <Message.h>
#include <Picture.h>
#include <Polygon.h>
#include <Region.h>
#include <Shape.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/Canvas.h"
#include "interface/FontEngine.h"
#include "interface/Painter.h"
#include "interface/PictureData.h"
#include "interface/ViewLayout.h"
#include "interface/ViewTree.h"
#include "interface/WindowPrivate.h"

#include <Layout.h>

#include <math.h>
#include <string.h>

#include <atomic>
#include <vector>

using vkit::DrawOp;
using vkit::LayoutChange;

namespace {

// The view and every view below it, parents before their children, siblings in order.
std::vector<BView*>
subtree(BView* top)
{
	// The result is a separate list, so callers can run hooks over it while the links between the
	// views change.
	std::vector<BView*> order;
	std::vector<BView*> stack(1, top);
	while (!stack.empty()) {
		BView* next = stack.back();
		stack.pop_back();
		order.push_back(next);
		std::vector<BView*> children;
		for (BView* child = next->ChildAt(0); child != NULL; child = child->NextSibling())
			children.push_back(child);
		// Pushed in reverse, so that the first child lies on top of the stack and is taken next.
		// For P with children A and B, and A1 below A, the order is P, A, A1, B.
		stack.insert(stack.end(), children.rbegin(), children.rend());
	}
	return order;
}

// Counts the views taken out of trees, so that a walk over children notices one going.
std::atomic<uint32> sTreeChanges(0);

} // namespace

// Compare two readings: a difference means some view left a tree in between, in whatever window.
// Adding a view does not count. Relaxed order is enough, as the number guards no other data.
uint32
vkit::TreeChanges()
{
	return sTreeChanges.load(std::memory_order_relaxed);
}

// The view starts without parent or window, shown and white. madeSize stays unset for an invalid
// frame, and _InsertChild() later takes that as the sign that the view may be given its preferred
// size.
BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags) :
	BHandler(name),
	fFrame(frame),
	fOrigin(0, 0),
	fResizingMode(resizingMode),
	fFlags(flags),
	fParent(NULL),
	fWindow(NULL),
	fFirstChild(NULL),
	fLastChild(NULL),
	fNextSibling(NULL),
	fPrevSibling(NULL),
	fViewColor(make_color(255, 255, 255)),
	fHideLevel(0),
	fEventMask(0),
	fGraphics(new vkit::ViewGraphics()),
	fCursor(NULL),
	fLayoutData(new vkit::ViewLayoutData())
{
	// A view made with no frame (an empty one) is a layout's to place.
	if (frame.IsValid())
		fLayoutData->madeSize = BSize(frame.Width(), frame.Height());
}

// Leaves the parent, then the layouts, then deletes the children, and frees its own data last
// because the earlier steps still use it. The derived part is already gone here, so hooks called
// on this view reach BView's empty versions, while its children still get their own.
BView::~BView()
{
	// A view that goes tells no layout of its children going.
	fLayoutData->invalidationDisabled++;
	if (fParent != NULL)
		RemoveSelf();
	// RemoveSelf() has done this for a view with a parent; a view without one may still be held by
	// a layout.
	_LeaveLayouts();
	// RemoveChild() moves fFirstChild on, so the loop reads it afresh each time. A child is
	// unlinked before it is deleted, and its destructor then finds no parent to leave.
	while (fFirstChild != NULL) {
		BView* child = fFirstChild;
		RemoveChild(child);
		delete child;
	}
	BLayout* layout = fLayoutData->layout;
	// The field is cleared first, so that nothing run by the layout's destructor finds the dying
	// layout through this view.
	fLayoutData->layout = NULL;
	delete layout;
	// Items the program took out of their layouts no longer have a view.
	for (BLayoutItem* item : fLayoutData->items)
		static_cast<vkit::ViewLayoutItem*>(item)->ViewGone();
	delete fLayoutData;
	delete fGraphics;
	// Told while fCursor still exists; it is freed right after.
	vkit::ViewCursorChanged(this, true);
	delete fCursor;
}

// The view keeps a copy, so the caller still owns the cursor it passed. NULL leaves the view
// without one of its own.
void
BView::SetViewCursor(const BCursor* cursor, bool)
{
	delete fCursor;
	fCursor = cursor != NULL ? new BCursor(*cursor) : NULL;
	vkit::ViewCursorChanged(this, false);
}

// #pragma mark - hooks

void
BView::AttachedToWindow()
{
}

void
BView::AllAttached()
{
}

void
BView::DetachedFromWindow()
{
}

void
BView::AllDetached()
{
}

void
BView::Draw(BRect)
{
}

void
BView::MouseDown(BPoint)
{
}

void
BView::MouseUp(BPoint)
{
}

void
BView::MouseMoved(BPoint, uint32, const BMessage*)
{
}

void
BView::KeyUp(const char*, int32)
{
}

void
BView::FrameMoved(BPoint)
{
}

void
BView::FrameResized(float, float)
{
}

void
BView::WindowActivated(bool)
{
}

void
BView::Pulse()
{
}

// What a key does when the view has no use for it: Tab moves the focus, backwards with Shift, and
// Enter presses the window's default button. Tab together with Command, Control or Option is left
// alone. The modifiers come from the message the window is handling and count as none when there
// is no such message.
void
BView::KeyDown(const char* bytes, int32 numBytes)
{
	if (fWindow == NULL || numBytes < 1)
		return;
	int32 modifiers = 0;
	BMessage* message = fWindow->CurrentMessage();
	if (message != NULL)
		message->FindInt32("modifiers", &modifiers);
	if (bytes[0] == B_TAB && (modifiers & (B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY)) == 0) {
		fWindow->_NavigateFocus((modifiers & B_SHIFT_KEY) == 0);
	} else if (bytes[0] == B_ENTER && numBytes == 1) {
		fWindow->_PressDefaultButton();
	}
}

void
BView::MessageReceived(BMessage* message)
{
	if (message->what == B_MOUSE_WHEEL_CHANGED) {
		// The wheel moves the scroll bars of this view; a view without any hands it on.
		BScrollBar* vertical = ScrollBar(B_VERTICAL);
		BScrollBar* horizontal = ScrollBar(B_HORIZONTAL);
		if (vertical == NULL && horizontal == NULL) {
			// Handing on repeats at each parent until one has a scroll bar. At the top Parent() is
			// NULL and the wheel goes unused.
			if (Parent() != NULL)
				Parent()->MessageReceived(message);
			return;
		}
		float dx = 0, dy = 0;
		message->FindFloat("be:wheel_delta_x", &dx);
		message->FindFloat("be:wheel_delta_y", &dy);
		// Shift turns the vertical wheel sideways, as desktops do.
		int32 modifiers = 0;
		message->FindInt32("modifiers", &modifiers);
		// Only a purely vertical turn is swapped: (0, 3) becomes (3, 0), while a wheel that
		// already moves sideways keeps both values.
		if ((modifiers & B_SHIFT_KEY) != 0 && dx == 0) {
			dx = dy;
			dy = 0;
		}
		if (vertical != NULL)
			vertical->_Wheel(dy);
		if (horizontal != NULL)
			horizontal->_Wheel(dx);
		return;
	}
	BHandler::MessageReceived(message);
}

// A bar belongs to this view if it is a sibling, has the view as its target and runs in the
// direction asked for; the first such bar is returned. The children are searched on each call, so
// nothing needs updating when bars come or go.
BScrollBar*
BView::ScrollBar(orientation direction) const
{
	// The bars that scroll this view stand beside it, as a scroll view places them.
	BView* parent = Parent();
	if (parent == NULL)
		return NULL;
	for (int32 i = 0; i < parent->CountChildren(); i++) {
		BScrollBar* bar = dynamic_cast<BScrollBar*>(parent->ChildAt(i));
		if (bar != NULL && bar->Target() == this && bar->Orientation() == direction)
			return bar;
	}
	return NULL;
}

// Taking the focus also tells the view that had it, through its own MakeFocus(false). Giving it up
// counts only for the view that holds it.
void
BView::MakeFocus(bool focus)
{
	if (fWindow == NULL)
		return;
	vkit::InputRouter& router = fWindow->_Private()->router;
	BView* current = router.Focus();
	if (focus) {
		if (current == this)
			return;
		// The router is switched before the old view is told. Its MakeFocus(false) then finds that
		// it is no longer the focus and leaves the router alone; the other way round it would
		// clear the focus first.
		router.SetFocus(this);
		if (current != NULL)
			current->MakeFocus(false);
	} else if (current == this) {
		router.SetFocus(NULL);
	}
}

bool
BView::IsFocus() const
{
	return fWindow != NULL && fWindow->_Private()->router.Focus() == this;
}

// An attached view that now wants pulses registers at once; for a view not yet in a window,
// _Attach() does it later from the same flag.
void
BView::SetFlags(uint32 flags)
{
	fFlags = flags;
	if ((flags & B_PULSE_NEEDED) != 0 && fWindow != NULL)
		fWindow->_Private()->WantPulse(fWindow);
}

uint32
BView::Flags() const
{
	return fFlags;
}

void
BView::SetResizingMode(uint32 mode)
{
	fResizingMode = mode;
}

uint32
BView::ResizingMode() const
{
	return fResizingMode;
}

void
BView::Show()
{
	{
		// The inner block ends the LayoutChange before the layouts are invalidated. Hide levels
		// nest: after two Hide() calls the first Show() brings the level to 1 and the view stays
		// hidden.
		LayoutChange change(_PixelCanvas(), this);
		fHideLevel--;
	}
	// Shown again, it takes room in its layout.
	if (fHideLevel == 0)
		_InvalidateLayoutsAbove();
}

void
BView::Hide()
{
	LayoutChange change(_PixelCanvas(), this);
	if (fHideLevel == 0 && fWindow != NULL) {
		// A hidden view keeps no keyboard focus, nor do its children.
		BView* focus = fWindow->CurrentFocus();
		// Climbs from the focused view to learn whether it is this view or lies below it. This is
		// done only on the step from level 0, the moment the view stops being shown on its own
		// account.
		for (BView* view = focus; view != NULL; view = view->fParent) {
			if (view == this) {
				focus->MakeFocus(false);
				break;
			}
		}
	}
	fHideLevel++;
	// Only the first Hide() changes the room the view takes; deeper levels leave the layouts as
	// they are.
	if (fHideLevel == 1)
		_InvalidateLayoutsAbove();
}

// Looks at this view and its ancestors up to and including looking, whose own level still counts.
// Only with NULL does the hidden state of the window count too. A view that is hidden only because
// its parent is will answer false when asked about itself as the limit.
bool
BView::IsHidden(const BView* looking) const
{
	for (const BView* view = this; view != NULL; view = view->fParent) {
		if (view->fHideLevel > 0)
			return true;
		if (view == looking)
			break;
	}
	if (looking == NULL && fWindow != NULL && fWindow->IsHidden())
		return true;
	return false;
}

bool
BView::IsHidden() const
{
	return IsHidden(NULL);
}

// #pragma mark - the tree

void
BView::AddChild(BView* view, BView* before)
{
	// A view has one parent at a time: it must be removed from the old one before it can be added
	// here, otherwise the call does nothing.
	if (view == NULL || view->fParent != NULL || view == this)
		return;
	// A view held by a layout without a view goes where it is added now.
	for (BLayoutItem* item : std::vector<BLayoutItem*>(view->fLayoutData->items)) {
		// The loop runs over a copy of the list, because removing and deleting items may change
		// the original. An item whose layout already serves this view is kept, and no second one
		// is made for it below.
		BLayout* layout = item->Layout();
		if (layout != NULL && layout->TargetView() != this) {
			layout->RemoveItem(item);
			delete item;
		}
	}
	// A before that is no child of this view counts as none, and the new view goes to the end.
	if (before != NULL && before->fParent != this)
		before = NULL;
	_InsertChild(view, before);
	BLayout* layout = fLayoutData->layout;
	// Checked after the insertion, since the hooks run there may have taken the view out again. A
	// view that already has an item, or that is marked as outside the layout, gets none.
	if (layout != NULL && view->fParent == this && view->fLayoutData->items.empty()
		&& !view->fLayoutData->outsideLayout) {
		// The layout gets the view at the place of before, so that its order follows the order of
		// the children; -1 is passed when there is no before.
		int32 index = before != NULL ? layout->IndexOfView(before) : -1;
		layout->AddView(index, view);
	}
}

// Links the view into the list of children and, if this view is in a window, attaches the whole
// subtree; this view's layout is left to AddChild(). AttachedToWindow() runs from parents to
// children, then views without a size are given one, and AllAttached() runs from the children up.
void
BView::_InsertChild(BView* view, BView* before)
{
	if (view == NULL || view->fParent != NULL || view == this)
		return;
	if (before != NULL && before->fParent != this)
		before = NULL;
	LayoutChange change(_PixelCanvas(), view);
	// Set before _Attach(), which takes the next handler from fParent and treats a view without a
	// parent as the window's root.
	view->fParent = this;
	if (before == NULL) {
		view->fPrevSibling = fLastChild;
		view->fNextSibling = NULL;
		if (fLastChild != NULL)
			fLastChild->fNextSibling = view;
		else
			fFirstChild = view;
		fLastChild = view;
	} else {
		view->fNextSibling = before;
		view->fPrevSibling = before->fPrevSibling;
		if (before->fPrevSibling != NULL)
			before->fPrevSibling->fNextSibling = view;
		else
			fFirstChild = view;
		before->fPrevSibling = view;
	}
	if (fWindow != NULL) {
		view->_Attach(fWindow);
		std::vector<BView*> order = subtree(view);
		// Views made without a frame that no layout places take their preferred size.
		for (BView* added : order) {
			// Three signs together: the frame is still invalid, no size was given at construction
			// and no layout item holds the view. A view whose frame was set in a hook keeps it.
			if (!added->fFrame.IsValid() && !added->fLayoutData->madeSize.IsWidthSet()
				&& added->fLayoutData->items.empty()) {
				added->ResizeToPreferred();
			}
		}
		// The index is unsigned, so it is tested before it is lowered and the loop ends after 0.
		// An order of P, A, B is called as B, A, P.
		for (size_t i = order.size(); i-- > 0;)
			order[i]->AllAttached();
	}
	view->_LayoutNeeded();
}

// fWindow and the handler chain are set before AttachedToWindow(), so the hook can use Window()
// and messages. The next handler is the parent, and the window for the root, so a message that a
// view does not handle climbs the tree. Children follow after their parent's hook has run.
void
BView::_Attach(BWindow* window)
{
	fWindow = window;
	window->AddHandler(this);
	SetNextHandler(fParent != NULL ? (BHandler*)fParent : (BHandler*)window);
	if ((fFlags & B_PULSE_NEEDED) != 0)
		window->_Private()->WantPulse(window);
	// The root of the window's views is no view of the program's: it hears nothing.
	if (fParent != NULL)
		AttachedToWindow();
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
		child->_Attach(window);
}

void
BView::_Detach()
{
	// DetachedFromWindow() parent first, AllDetached() children first, both while Window()
	// still answers; then the views leave the window.
	std::vector<BView*> order = subtree(this);
	for (BView* view : order)
		view->DetachedFromWindow();
	for (size_t i = order.size(); i-- > 0;)
		order[i]->AllDetached();
	// Kept in a local because this view is the first in the order: its fWindow is NULL after the
	// first turn of the loop, while the others still need the window.
	BWindow* window = fWindow;
	for (BView* view : order) {
		// Comes first, while the view is still a handler of the window and still knows it.
		window->_Private()->ViewLeaving(view);
		// Recording needs the window: a picture being recorded ends here.
		view->fGraphics->recorders.clear();
		window->RemoveHandler(view);
		view->SetNextHandler(NULL);
		view->fWindow = NULL;
	}
}

// The view is unlinked from the tree first and then leaves its layouts. It is not deleted: the
// caller has it back and may add it elsewhere. False means it was no child of this view.
bool
BView::RemoveChild(BView* view)
{
	if (!_RemoveFromTree(view))
		return false;
	view->_LeaveLayouts();
	return true;
}

bool
BView::_RemoveFromTree(BView* view)
{
	if (view == NULL || view->fParent != this)
		return false;
	// Counted before any hook runs, so a walk that calls TreeChanges() from here on sees the
	// removal.
	sTreeChanges.fetch_add(1, std::memory_order_relaxed);
	LayoutChange change(_PixelCanvas(), view);
	// Detached while the links are still whole, because _Detach() walks the subtree and its hooks
	// may still ask for the parent.
	if (fWindow != NULL)
		view->_Detach();
	if (view->fPrevSibling != NULL)
		view->fPrevSibling->fNextSibling = view->fNextSibling;
	else
		fFirstChild = view->fNextSibling;
	if (view->fNextSibling != NULL)
		view->fNextSibling->fPrevSibling = view->fPrevSibling;
	else
		fLastChild = view->fPrevSibling;
	// With the links cleared the view can be added again; AddChild() turns away a view that still
	// has a parent.
	view->fParent = NULL;
	view->fNextSibling = NULL;
	view->fPrevSibling = NULL;
	return true;
}

// Uses fParent and not Parent(), which would be NULL for a view directly below the window's root
// and would keep it from being removed.
bool
BView::RemoveSelf()
{
	if (fParent == NULL)
		return false;
	return fParent->RemoveChild(this);
}

int32
BView::CountChildren() const
{
	int32 count = 0;
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
		count++;
	return count;
}

// Walks the list from the first child, so a high index costs as many steps; NextSibling() is the
// cheaper way through all the children. An index out of range gives NULL.
BView*
BView::ChildAt(int32 index) const
{
	if (index < 0)
		return NULL;
	BView* child = fFirstChild;
	while (child != NULL && index-- > 0)
		child = child->fNextSibling;
	return child;
}

BView*
BView::NextSibling() const
{
	return fNextSibling;
}

BView*
BView::PreviousSibling() const
{
	return fPrevSibling;
}

BView*
BView::Parent() const
{
	// The root of a window's views is the kit's own, never a parent a program sees.
	if (fWindow != NULL && fParent != NULL && fParent->fParent == NULL)
		return NULL;
	// Reached also in a tree that is not in a window, where the topmost view is the program's own
	// and is returned like any other parent. Code in this class that needs the real root reads
	// fParent.
	return fParent;
}

BWindow*
BView::Window() const
{
	return fWindow;
}

// Searches depth first: a child, then everything below it, then the next child. This view itself
// is never the result, and of several views with the same name the first in that order wins.
BView*
BView::FindView(const char* name) const
{
	if (name == NULL)
		return NULL;
	for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling) {
		if (child->Name() != NULL && strcmp(child->Name(), name) == 0)
			return child;
		BView* found = child->FindView(name);
		if (found != NULL)
			return found;
	}
	return NULL;
}

// #pragma mark - geometry

BRect
BView::Bounds() const
{
	// Scrolling moves the bounds and leaves the frame. A frame of (10, 20, 109, 69) scrolled to
	// (0, 30) has the bounds (0, 30, 99, 79).
	return BRect(fOrigin.x, fOrigin.y, fOrigin.x + fFrame.Width(), fOrigin.y + fFrame.Height());
}

BRect
BView::Frame() const
{
	return fFrame;
}

// The amount to add to a point of this view to get window coordinates: for each view up to the
// root, its place in the parent less its scroll position. A frame at (10, 20) scrolled to (0, 30),
// in a root at (0, 0) that is not scrolled, gives (10, -10), so the point (0, 30) lands on (10,
// 20).
BPoint
BView::_WindowOffset() const
{
	BPoint offset(0, 0);
	for (const BView* view = this; view != NULL; view = view->fParent)
		offset += view->fFrame.LeftTop() - view->fOrigin;
	return offset;
}

// Without a window only the frames and scroll positions count, and the result is relative to the
// top of the detached tree.
BPoint
BView::ConvertToScreen(BPoint point) const
{
	point += _WindowOffset();
	if (fWindow != NULL)
		point += fWindow->Frame().LeftTop();
	return point;
}

void
BView::ConvertToScreen(BPoint* point) const
{
	*point = ConvertToScreen(*point);
}

// Views are only shifted against each other, never scaled on this path, so moving the left top
// corner is enough and the size stays.
BRect
BView::ConvertToScreen(BRect rect) const
{
	BPoint leftTop = ConvertToScreen(rect.LeftTop());
	return rect.OffsetToCopy(leftTop);
}

void
BView::ConvertToScreen(BRect* rect) const
{
	*rect = ConvertToScreen(*rect);
}

BPoint
BView::ConvertFromScreen(BPoint point) const
{
	point -= _WindowOffset();
	if (fWindow != NULL)
		point -= fWindow->Frame().LeftTop();
	return point;
}

void
BView::ConvertFromScreen(BPoint* point) const
{
	*point = ConvertFromScreen(*point);
}

BRect
BView::ConvertFromScreen(BRect rect) const
{
	return rect.OffsetToCopy(ConvertFromScreen(rect.LeftTop()));
}

void
BView::ConvertFromScreen(BRect* rect) const
{
	*rect = ConvertFromScreen(*rect);
}

// A point of the parent's coordinates lies at (point - LeftTop of the frame + origin).

BPoint
BView::ConvertToParent(BPoint point) const
{
	// With the frame at (10, 20) and the view scrolled to (0, 30), the point (5, 35) becomes (15,
	// 25).
	return point - fOrigin + fFrame.LeftTop();
}

void
BView::ConvertToParent(BPoint* point) const
{
	*point = ConvertToParent(*point);
}

BRect
BView::ConvertToParent(BRect rect) const
{
	return rect.OffsetByCopy(fFrame.LeftTop() - fOrigin);
}

void
BView::ConvertToParent(BRect* rect) const
{
	*rect = ConvertToParent(*rect);
}

BPoint
BView::ConvertFromParent(BPoint point) const
{
	return point - fFrame.LeftTop() + fOrigin;
}

void
BView::ConvertFromParent(BPoint* point) const
{
	*point = ConvertFromParent(*point);
}

BRect
BView::ConvertFromParent(BRect rect) const
{
	return rect.OffsetByCopy(fOrigin - fFrame.LeftTop());
}

void
BView::ConvertFromParent(BRect* rect) const
{
	*rect = ConvertFromParent(*rect);
}

// Only the origin changes. The frames of the children stay the same and yet they move in the
// window, because _WindowOffset() takes the origin off on the way up.
void
BView::ScrollTo(BPoint where)
{
	if (where == fOrigin)
		return;
	LayoutChange change(_PixelCanvas(), this);
	fOrigin = where;
}

void
BView::ScrollTo(float x, float y)
{
	ScrollTo(BPoint(x, y));
}

void
BView::ScrollBy(float dx, float dy)
{
	ScrollTo(BPoint(fOrigin.x + dx, fOrigin.y + dy));
}

// Moving, resizing and following the parent all end here. The new frame is stored, then children
// outside the layout follow their edges and the layout is run, and the hooks come last. A frame
// equal to the old one does nothing.
void
BView::_SetFrame(BRect frame)
{
	BRect old = fFrame;
	if (old == frame)
		return;
	{
		// The block ends the change of this view before the children are touched; each of them
		// opens one of its own through its _SetFrame().
		LayoutChange change(_PixelCanvas(), this);
		fFrame = frame;
	}
	float dw = frame.Width() - old.Width();
	float dh = frame.Height() - old.Height();
	// A mere move leaves the children alone, since their frames are relative to this view.
	if (dw != 0 || dh != 0) {
		// The children of a layout are placed by it; the others follow their edges.
		BLayout* layout = fLayoutData->layout;
		for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling) {
			if (layout == NULL || !vkit::InLayoutOf(child, layout))
				child->_ParentResized(dw, dh);
		}
		Relayout();
	}
	// Only views that ask for frame events and are in a window hear of it. Both hooks may run for
	// one change, the move first, and they come after the children have been placed.
	if ((fFlags & B_FRAME_EVENTS) != 0 && fWindow != NULL) {
		if (old.LeftTop() != frame.LeftTop())
			FrameMoved(frame.LeftTop());
		if (dw != 0 || dh != 0)
			FrameResized(frame.Width(), frame.Height());
	}
}

// Called with the growth of the parent's width and height, negative when it shrinks. Through
// _SetFrame() the change passes on to this view's own children.
void
BView::_ParentResized(float dw, float dh)
{
	// Each edge follows the parent's edge its nibble names: the far one (right or bottom)
	// moves with the growth, the centre with half of it, the near one (or none) not at all.
	auto follow = [](uint32 edge, float start, float delta, uint32 far) {
		if (edge == far)
			return start + delta;
		if (edge == _VKIT_EDGE_CENTER)
			return start + delta / 2;
		return start;
	};
	uint32 mode = fResizingMode;
	// The mode holds four bits for each edge, from the top: left, top, right, bottom. For a view
	// from 10 to 59 whose parent grows by 40, following left and right gives 10 to 99, right on
	// both edges 50 to 99, and the centre on both 30 to 79.
	uint32 left = (mode >> 12) & 0xf;
	uint32 top = (mode >> 8) & 0xf;
	uint32 right = (mode >> 4) & 0xf;
	uint32 bottom = mode & 0xf;
	BRect frame = fFrame;
	frame.left = follow(left, fFrame.left, dw, _VKIT_EDGE_RIGHT);
	frame.right = follow(right, fFrame.right, dw, _VKIT_EDGE_RIGHT);
	frame.top = follow(top, fFrame.top, dh, _VKIT_EDGE_BOTTOM);
	frame.bottom = follow(bottom, fFrame.bottom, dh, _VKIT_EDGE_BOTTOM);
	// The four edges are set in one step, so there is one change and at most one call of each
	// frame hook.
	_SetFrame(frame);
}

void
BView::MoveBy(float dx, float dy)
{
	_SetFrame(fFrame.OffsetByCopy(dx, dy));
}

void
BView::MoveTo(BPoint where)
{
	_SetFrame(fFrame.OffsetToCopy(where));
}

void
BView::MoveTo(float x, float y)
{
	MoveTo(BPoint(x, y));
}

void
BView::ResizeBy(float dx, float dy)
{
	ResizeTo(fFrame.Width() + dx, fFrame.Height() + dy);
}

// Keeps the left top corner. Width and height are distances between edges, so a width of 99 covers
// 100 pixels.
void
BView::ResizeTo(float width, float height)
{
	BRect frame = fFrame;
	frame.right = frame.left + width;
	frame.bottom = frame.top + height;
	_SetFrame(frame);
}

// The current size is the answer unless a class overrides this, so ResizeToPreferred() changes
// nothing for a plain view.
void
BView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = fFrame.Width();
	if (height != NULL)
		*height = fFrame.Height();
}

void
BView::ResizeToPreferred()
{
	// Filled with the current size first, so an override that leaves one of the two alone keeps
	// that dimension.
	float width = fFrame.Width();
	float height = fFrame.Height();
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

// #pragma mark - input

void
BView::GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue)
{
	if (fWindow != NULL) {
		fWindow->_Private()->router.GetMouse(this, location, buttons, checkMessageQueue);
		return;
	}
	// Without a window there is no router to ask: the mouse is taken to be at the screen's origin
	// with no button pressed.
	if (location != NULL)
		*location = ConvertFromScreen(BPoint(0, 0));
	if (buttons != NULL)
		*buttons = 0;
}

// Has the router capture the pointer for this view when the mask asks for pointer events. That
// needs a window; without one the call fails with B_ERROR.
status_t
BView::SetMouseEventMask(uint32 mask, uint32)
{
	if (fWindow == NULL)
		return B_ERROR;
	if ((mask & B_POINTER_EVENTS) != 0)
		fWindow->_Private()->router.Capture(this);
	return B_OK;
}

status_t
BView::SetEventMask(uint32 mask, uint32)
{
	fEventMask = mask;
	return B_OK;
}

uint32
BView::EventMask()
{
	return fEventMask;
}

// #pragma mark - updates

vkit::PixelCanvas*
BView::_PixelCanvas() const
{
	// The window's private data owns the canvas. Callers must expect NULL for a view outside a
	// window; LayoutChange is given the pointer as it is.
	return fWindow != NULL ? fWindow->_Private()->canvas.get() : NULL;
}

void
BView::Invalidate()
{
	Invalidate(Bounds());
}

void
BView::Invalidate(BRect rect)
{
	vkit::PixelCanvas* canvas = _PixelCanvas();
	if (canvas != NULL)
		canvas->Invalidate(this, rect);
}

void
BView::Invalidate(const BRegion* region)
{
	if (region == NULL)
		return;
	for (int32 i = 0; i < region->CountRects(); i++)
		Invalidate(region->RectAt(i));
}

void
BView::Sync() const
{
	if (fWindow != NULL)
		fWindow->Sync();
}

void
BView::Flush() const
{
	if (fWindow != NULL)
		fWindow->Flush();
}

// #pragma mark - drawing state

void
BView::SetViewColor(rgb_color color)
{
	// Setting the same colour again costs no redraw. The drawing colours below never cause one:
	// they only affect what is drawn after them.
	if (fViewColor == color)
		return;
	fViewColor = color;
	Invalidate();
}

void
BView::SetViewColor(uchar red, uchar green, uchar blue, uchar alpha)
{
	SetViewColor(make_color(red, green, blue, alpha));
}

rgb_color
BView::ViewColor() const
{
	return fViewColor;
}

void
BView::SetViewBitmap(
	const BBitmap* bitmap, BRect srcRect, BRect dstRect, uint32 followFlags, uint32 options)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK) {
		ClearViewBitmap();
		return;
	}
	vkit::ViewBitmap* background = new vkit::ViewBitmap;
	// The background has a BBitmap object of its own, so the caller still owns the one it passed
	// in.
	background->bitmap = std::make_shared<const BBitmap>(*bitmap);
	background->source = srcRect;
	background->destination = dstRect;
	// Kept as the reference for DestinationIn(), which works out from later bounds how far the
	// view has grown or scrolled since this call.
	background->bounds = Bounds();
	background->follow = followFlags;
	background->options = options;
	fGraphics->viewBitmap.reset(background);
	Invalidate();
}

void
BView::SetViewBitmap(const BBitmap* bitmap, uint32 followFlags, uint32 options)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK) {
		ClearViewBitmap();
		return;
	}
	// The whole bitmap at its own size and coordinates, so nothing is scaled.
	SetViewBitmap(bitmap, bitmap->Bounds(), bitmap->Bounds(), followFlags, options);
}

void
BView::ClearViewBitmap()
{
	if (fGraphics->viewBitmap == NULL)
		return;
	fGraphics->viewBitmap.reset();
	Invalidate();
}

BRect
vkit::ViewBitmap::DestinationIn(BRect now) const
{
	// Each edge pair follows the bounds as a child's frame follows its parent's.
	BRect result = destination.OffsetByCopy(now.LeftTop() - bounds.LeftTop());
	// Only the nibbles for left and top are read, and the rectangle is moved, not stretched. Set
	// in bounds of 0 to 99, a destination of 80 to 99 that follows the right edge lies at 130 to
	// 149 once the bounds are 0 to 149; following the centre it lies at 105 to 124.
	float dw = now.Width() - bounds.Width();
	float dh = now.Height() - bounds.Height();
	uint32 horizontal = (follow >> 12) & 0xf;
	uint32 vertical = (follow >> 8) & 0xf;
	if (horizontal == _VKIT_EDGE_RIGHT)
		result.OffsetBy(dw, 0);
	else if (horizontal == _VKIT_EDGE_CENTER)
		result.OffsetBy(dw / 2, 0);
	if (vertical == _VKIT_EDGE_BOTTOM)
		result.OffsetBy(0, dh);
	else if (vertical == _VKIT_EDGE_CENTER)
		result.OffsetBy(0, dh / 2);
	return result;
}

void
BView::SetHighColor(rgb_color color)
{
	fGraphics->state.graphics.high = color;
}

void
BView::SetHighColor(uchar red, uchar green, uchar blue, uchar alpha)
{
	fGraphics->state.graphics.high = make_color(red, green, blue, alpha);
}

rgb_color
BView::HighColor() const
{
	return fGraphics->state.graphics.high;
}

void
BView::SetLowColor(rgb_color color)
{
	fGraphics->state.graphics.low = color;
}

void
BView::SetLowColor(uchar red, uchar green, uchar blue, uchar alpha)
{
	fGraphics->state.graphics.low = make_color(red, green, blue, alpha);
}

rgb_color
BView::LowColor() const
{
	return fGraphics->state.graphics.low;
}

void
BView::SetDrawingMode(drawing_mode mode)
{
	fGraphics->state.graphics.mode = mode;
}

drawing_mode
BView::DrawingMode() const
{
	return fGraphics->state.graphics.mode;
}

void
BView::SetBlendingMode(source_alpha srcAlpha, alpha_function alphaFunc)
{
	fGraphics->state.graphics.sourceAlpha = srcAlpha;
	fGraphics->state.graphics.alphaFunction = alphaFunc;
}

void
BView::GetBlendingMode(source_alpha* srcAlpha, alpha_function* alphaFunc) const
{
	if (srcAlpha != NULL)
		*srcAlpha = fGraphics->state.graphics.sourceAlpha;
	if (alphaFunc != NULL)
		*alphaFunc = fGraphics->state.graphics.alphaFunction;
}

// The comparison is written so that a limit that is not a number also ends up as 1.
void
BView::SetLineMode(cap_mode lineCap, join_mode lineJoin, float miterLimit)
{
	fGraphics->state.graphics.lineCap = lineCap;
	fGraphics->state.graphics.lineJoin = lineJoin;
	// A miter shorter than the pen is wide is never asked for.
	fGraphics->state.graphics.miterLimit = miterLimit >= 1 ? miterLimit : 1;
}

join_mode
BView::LineJoinMode() const
{
	return fGraphics->state.graphics.lineJoin;
}

cap_mode
BView::LineCapMode() const
{
	return fGraphics->state.graphics.lineCap;
}

float
BView::LineMiterLimit() const
{
	return fGraphics->state.graphics.miterLimit;
}

// A value that is neither of the two rules is ignored and the current rule stays.
void
BView::SetFillRule(int32 rule)
{
	if (rule == B_EVEN_ODD || rule == B_NONZERO)
		fGraphics->state.graphics.fillRule = rule;
}

int32
BView::FillRule() const
{
	return fGraphics->state.graphics.fillRule;
}

void
BView::SetPenSize(float size)
{
	fGraphics->state.graphics.penSize = size;
}

float
BView::PenSize() const
{
	return fGraphics->state.graphics.penSize;
}

void
BView::MovePenTo(BPoint point)
{
	fGraphics->state.graphics.pen = point;
}

void
BView::MovePenTo(float x, float y)
{
	fGraphics->state.graphics.pen = BPoint(x, y);
}

void
BView::MovePenBy(float x, float y)
{
	fGraphics->state.graphics.pen += BPoint(x, y);
}

BPoint
BView::PenLocation() const
{
	return fGraphics->state.graphics.pen;
}

void
BView::SetFont(const BFont* font, uint32 mask)
{
	if (font == NULL)
		return;
	BFont& current = fGraphics->state.graphics.font;
	// A copy of the old font, taken before ApplyFont() changes it in place, so that FontChanged()
	// can tell what is different.
	BFont before(current);
	vkit::ApplyFont(&current, *font, mask);
	vkit::FontChanged(this, before);
}

void
BView::GetFont(BFont* font) const
{
	if (font != NULL)
		*font = fGraphics->state.graphics.font;
}

void
BView::SetFontSize(float size)
{
	BFont before(fGraphics->state.graphics.font);
	fGraphics->state.graphics.font.SetSize(size);
	vkit::FontChanged(this, before);
}

void
BView::GetFontHeight(font_height* height) const
{
	fGraphics->state.graphics.font.GetHeight(height);
}

float
BView::StringWidth(const char* string) const
{
	return string != NULL ? fGraphics->state.graphics.font.StringWidth(string) : 0;
}

float
BView::StringWidth(const char* string, int32 length) const
{
	return string != NULL ? fGraphics->state.graphics.font.StringWidth(string, length) : 0;
}

// Saves the whole state and goes on with the same colours, pen and font; only the coordinates
// start a new level, made by Pushed(). The canvas is told before the state changes, and in
// PopState() after it has been put back.
void
BView::PushState()
{
	vkit::Canvas* canvas = _Canvas();
	if (canvas != NULL)
		canvas->StatePushed();
	fGraphics->saved.push_back(fGraphics->state);
	fGraphics->state.coordinates = fGraphics->state.coordinates.Pushed();
}

void
BView::PopState()
{
	// A pop without a push does nothing, and the canvas is not told either, so its count of levels
	// stays in step.
	if (fGraphics->saved.empty())
		return;
	fGraphics->state = fGraphics->saved.back();
	fGraphics->saved.pop_back();
	vkit::Canvas* canvas = _Canvas();
	if (canvas != NULL)
		canvas->StatePopped();
}

void
BView::SetOrigin(BPoint where)
{
	// An origin that is not a number would spoil each coordinate worked out from it, so the old
	// one stays.
	if (!isnan(where.x) && !isnan(where.y))
		fGraphics->state.coordinates.origin = where;
}

void
BView::SetOrigin(float x, float y)
{
	SetOrigin(BPoint(x, y));
}

BPoint
BView::Origin() const
{
	// The value set at this level, as opposed to coordinates.Origin(), which the conversions in
	// this file use.
	return fGraphics->state.coordinates.origin;
}

void
BView::SetScale(float scale) const
{
	// A scale of 0, below it or beyond all reason would make every drawing call meaningless.
	if (scale > 0 && scale < 1e6f)
		fGraphics->state.coordinates.scale = scale;
}

float
BView::Scale() const
{
	return fGraphics->state.coordinates.scale;
}

namespace {

// A rectangle of the drawing coordinates in the view's own, as pixels.
vkit::IntRect
view_pixels(const vkit::Coordinates& coordinates, BRect rect)
{
	// A unit covers s pixels, so the right edge is that of the next unit less one pixel. At scale
	// 2 with the origin at (10, 10), the rectangle (0, 0, 4, 4) becomes 10 to 19 both ways: ten
	// pixels for five units.
	BPoint origin = coordinates.Origin();
	float s = coordinates.Scale();
	return vkit::to_int_rect(BRect(origin.x + rect.left * s, origin.y + rect.top * s,
		origin.x + (rect.right + 1) * s - 1, origin.y + (rect.bottom + 1) * s - 1));
}

} // namespace

// Replaces the clipping of the current state. NULL lifts it, while an empty region leaves an empty
// clip. The region is turned into pixels with the origin and scale of this moment, so changing
// those later does not move it.
void
BView::ConstrainClippingRegion(BRegion* region)
{
	vkit::Coordinates& coordinates = fGraphics->state.coordinates;
	std::vector<BRect> rects;
	if (region == NULL) {
		coordinates.SetOwnClip(NULL);
	} else {
		vkit::Region* own = new vkit::Region();
		for (int32 i = 0; i < region->CountRects(); i++) {
			rects.push_back(region->RectAt(i));
			own->Include(view_pixels(coordinates, rects.back()));
		}
		coordinates.SetOwnClip(std::shared_ptr<const vkit::Region>(own));
	}
	vkit::Canvas* canvas = _Canvas();
	// The canvas gets the rectangles in drawing coordinates, not the pixels stored in the state,
	// and a flag that tells a lifted clip from an empty one, since both come with no rectangles.
	if (canvas != NULL)
		canvas->ClippingConstrained(
			fGraphics->state, rects.data(), (int32)rects.size(), region == NULL);
}

void
BView::GetClippingRegion(BRegion* region) const
{
	if (region == NULL)
		return;
	region->MakeEmpty();
	vkit::PixelCanvas* canvas = _PixelCanvas();
	BPoint origin;
	vkit::IntRect visible;
	// The region was emptied first, so a view that has no canvas or shows nothing reports an empty
	// region.
	if (canvas == NULL || !canvas->VisibleRect(this, &origin, &visible))
		return;
	vkit::Region shown(visible);
	// The visible rectangle comes in canvas coordinates; taking off the view's origin there brings
	// it to the view's pixels, in which the clip is kept.
	shown.OffsetBy(-vkit::pixel_coordinate(origin.x), -vkit::pixel_coordinate(origin.y));
	const vkit::Coordinates& coordinates = fGraphics->state.coordinates;
	if (coordinates.clip != NULL)
		shown.IntersectWith(*coordinates.clip);
	// Back to the drawing coordinates.
	BPoint at = coordinates.Origin();
	float s = coordinates.Scale();
	for (const vkit::IntRect& rect : shown.Rects()) {
		// Rounded outwards, so a unit that is only partly visible is included. At scale 2 with the
		// origin at 0, the pixels 3 to 6 give floor(1.5) = 1 and ceil(3.5) - 1 = 3, the units 1 to
		// 3.
		region->Include(BRect(floorf((rect.left - at.x) / s), floorf((rect.top - at.y) / s),
			ceilf((rect.right + 1 - at.x) / s) - 1, ceilf((rect.bottom + 1 - at.y) / s) - 1));
	}
}

void
BView::ClipToPicture(BPicture* picture, BPoint where, bool)
{
	_ClipToPicture(picture, where, false);
}

void
BView::ClipToInversePicture(BPicture* picture, BPoint where, bool)
{
	_ClipToPicture(picture, where, true);
}

void
BView::_ClipToPicture(BPicture* picture, BPoint where, bool inverse)
{
	if (picture == NULL)
		return;
	// The pixels of the view's bounds that the picture changes, found by playing it over a
	// colour it will hardly draw (every pixel it draws is also made opaque).
	BRect bounds = Bounds();
	int32 width = bounds.IntegerWidth() + 1, height = bounds.IntegerHeight() + 1;
	// Multiplied in 64 bits, so that the test itself cannot overflow. Above 64 Mi pixels, which
	// would take 256 MiB for the mask, the clipping is left as it was.
	if ((int64)width * height > 64 * 1024 * 1024)
		return;
	const uint32 kUntouched = 0x00010203;
	std::vector<uint32> mask((size_t)width * height, kUntouched);
	vkit::Painter painter;
	painter.SetTarget(mask.data(), width, height, width * 4);
	const vkit::Coordinates& coordinates = fGraphics->state.coordinates;
	painter.SetGraphics(fGraphics->state.graphics);
	// The mask starts at the left top of the bounds, so that corner is taken off here and added
	// again when runs go into the region.
	painter.SetOrigin(coordinates.Origin() - bounds.LeftTop());
	painter.SetScale(coordinates.Scale());
	painter.DrawPicture(picture, where);
	vkit::Region* own = new vkit::Region();
	for (int32 y = 0; y < height; y++) {
		const uint32* row = &mask[(size_t)y * width];
		// Takes a row in runs of equal state, to include few rectangles. For untouched, untouched,
		// drawn, drawn, drawn, untouched the runs are 0 to 1, 2 to 4 and 5; the plain clip takes 2
		// to 4, the inverse one the other two.
		for (int32 x = 0; x < width;) {
			bool drawn = row[x] != kUntouched;
			int32 end = x;
			while (end + 1 < width && (row[end + 1] != kUntouched) == drawn)
				end++;
			if (drawn != inverse) {
				own->Include(vkit::IntRect(x, y, end, y)
								 .OffsetByCopy(vkit::pixel_coordinate(bounds.left),
									 vkit::pixel_coordinate(bounds.top)));
			}
			x = end + 1;
		}
	}
	// Narrows the clip already set at this level, so clipping to two pictures in turn leaves what
	// both allow. It must happen before SetOwnClip() replaces the old one.
	if (coordinates.ownClip != NULL)
		own->IntersectWith(*coordinates.ownClip);
	fGraphics->state.coordinates.SetOwnClip(std::shared_ptr<const vkit::Region>(own));
}

bool
BView::IsPrinting() const
{
	return fGraphics->printing;
}

// #pragma mark - drawing

vkit::Canvas*
BView::_Canvas() const
{
	// The innermost recorder takes the drawing while a picture is being recorded, and nothing
	// reaches the pixels then. Otherwise it is the window's canvas, which is NULL for a view
	// outside a window.
	if (!fGraphics->recorders.empty())
		return fGraphics->recorders.back().get();
	return _PixelCanvas();
}

// Nearly all drawing calls end here. The op says what to draw and the state how. Without a canvas
// the call is dropped silently.
void
BView::_Draw(const vkit::DrawOp& op)
{
	vkit::Canvas* canvas = _Canvas();
	if (canvas != NULL)
		canvas->Draw(this, fGraphics->state, op);
}

namespace {

DrawOp
rect_op(DrawOp::Kind kind, BRect rect, const pattern& p)
{
	DrawOp op(kind);
	op.rect = rect;
	op.pat = p;
	return op;
}

DrawOp
triangle_op(DrawOp::Kind kind, BPoint a, BPoint b, BPoint c, const pattern& p)
{
	DrawOp op(kind);
	op.points[0] = a;
	op.points[1] = b;
	op.points[2] = c;
	op.pat = p;
	return op;
}

DrawOp
round_rect_op(DrawOp::Kind kind, BRect rect, float xRadius, float yRadius, const pattern& p)
{
	DrawOp op = rect_op(kind, rect, p);
	op.radii[0] = xRadius;
	op.radii[1] = yRadius;
	return op;
}

} // namespace

void
BView::StrokeLine(BPoint toPoint, pattern p)
{
	StrokeLine(fGraphics->state.graphics.pen, toPoint, p);
}

void
BView::StrokeLine(BPoint start, BPoint end, pattern p)
{
	DrawOp op(DrawOp::kStrokeLine);
	op.points[0] = start;
	op.points[1] = end;
	op.pat = p;
	_Draw(op);
	// The pen moves to the end of the line even if there was no canvas to draw on, so a chain of
	// StrokeLine(toPoint) calls goes on from point to point.
	fGraphics->state.graphics.pen = end;
}

void
BView::StrokeRect(BRect rect, pattern p)
{
	_Draw(rect_op(DrawOp::kStrokeRect, rect, p));
}

void
BView::FillRect(BRect rect, pattern p)
{
	_Draw(rect_op(DrawOp::kFillRect, rect, p));
}

void
BView::StrokeEllipse(BRect rect, pattern p)
{
	_Draw(rect_op(DrawOp::kStrokeEllipse, rect, p));
}

void
BView::FillEllipse(BRect rect, pattern p)
{
	_Draw(rect_op(DrawOp::kFillEllipse, rect, p));
}

namespace {

// A centre of 50 with a radius of 10 gives the edges 40 and 60.
BRect
ellipse_rect(BPoint center, float xRadius, float yRadius)
{
	return BRect(center.x - xRadius, center.y - yRadius, center.x + xRadius, center.y + yRadius);
}

DrawOp
arc_op(DrawOp::Kind kind, BRect rect, float startAngle, float arcAngle, const pattern& p)
{
	DrawOp op = rect_op(kind, rect, p);
	// The slots for radii carry the angles here, the start in the first and the extent in the
	// second; the kind of the op tells which reading applies.
	op.radii[0] = startAngle;
	op.radii[1] = arcAngle;
	return op;
}

// The op only points at the caller's array, so the points must stay alive until _Draw() returns.
DrawOp
points_op(DrawOp::Kind kind, const BPoint* points, int32 count, const pattern& p)
{
	DrawOp op(kind);
	op.pointList = points;
	op.count = count;
	op.pat = p;
	return op;
}

// The points, moved and scaled so that their frame becomes the bounds.
BPolygon
mapped(const BPoint* points, int32 count, BRect bounds)
{
	// Works on a polygon of its own, so the caller's points keep their values. Invalid bounds
	// leave the points where they are.
	BPolygon polygon(points, count);
	if (bounds.IsValid())
		polygon.MapTo(polygon.Frame(), bounds);
	return polygon;
}

} // namespace

void
BView::StrokeEllipse(BPoint center, float xRadius, float yRadius, pattern p)
{
	StrokeEllipse(ellipse_rect(center, xRadius, yRadius), p);
}

void
BView::FillEllipse(BPoint center, float xRadius, float yRadius, pattern p)
{
	FillEllipse(ellipse_rect(center, xRadius, yRadius), p);
}

void
BView::StrokeArc(BRect rect, float startAngle, float arcAngle, pattern p)
{
	_Draw(arc_op(DrawOp::kStrokeArc, rect, startAngle, arcAngle, p));
}

void
BView::StrokeArc(
	BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle, pattern p)
{
	StrokeArc(ellipse_rect(center, xRadius, yRadius), startAngle, arcAngle, p);
}

void
BView::FillArc(BRect rect, float startAngle, float arcAngle, pattern p)
{
	_Draw(arc_op(DrawOp::kFillArc, rect, startAngle, arcAngle, p));
}

void
BView::FillArc(
	BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle, pattern p)
{
	FillArc(ellipse_rect(center, xRadius, yRadius), startAngle, arcAngle, p);
}

void
BView::StrokePolygon(const BPolygon* polygon, bool closed, pattern p)
{
	if (polygon != NULL)
		StrokePolygon(polygon->_Points(), polygon->CountPoints(), closed, p);
}

void
BView::StrokePolygon(const BPoint* pointArray, int32 numPoints, bool closed, pattern p)
{
	if (pointArray == NULL || numPoints <= 0)
		return;
	DrawOp op = points_op(DrawOp::kStrokePolygon, pointArray, numPoints, p);
	op.closed = closed;
	_Draw(op);
}

void
BView::StrokePolygon(
	const BPoint* pointArray, int32 numPoints, BRect bounds, bool closed, pattern p)
{
	BPolygon polygon = mapped(pointArray, numPoints, bounds);
	StrokePolygon(&polygon, closed, p);
}

void
BView::FillPolygon(const BPolygon* polygon, pattern p)
{
	if (polygon != NULL)
		FillPolygon(polygon->_Points(), polygon->CountPoints(), p);
}

void
BView::FillPolygon(const BPoint* pointArray, int32 numPoints, pattern p)
{
	if (pointArray == NULL || numPoints <= 0)
		return;
	_Draw(points_op(DrawOp::kFillPolygon, pointArray, numPoints, p));
}

void
BView::FillPolygon(const BPoint* pointArray, int32 numPoints, BRect bounds, pattern p)
{
	BPolygon polygon = mapped(pointArray, numPoints, bounds);
	FillPolygon(&polygon, p);
}

void
BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, BRect bounds, pattern p)
{
	// The form with bounds goes through the polygon calls, because those can map points into a
	// rectangle; the form without them has an op of its own.
	BPoint points[3] = {a, b, c};
	StrokePolygon(points, 3, bounds, true, p);
}

void
BView::FillTriangle(BPoint a, BPoint b, BPoint c, BRect bounds, pattern p)
{
	BPoint points[3] = {a, b, c};
	FillPolygon(points, 3, bounds, p);
}

// Exactly four points are read from the array, whose length cannot be checked here.
void
BView::StrokeBezier(BPoint* controlPoints, pattern p)
{
	if (controlPoints != NULL)
		_Draw(points_op(DrawOp::kStrokeBezier, controlPoints, 4, p));
}

void
BView::FillBezier(BPoint* controlPoints, pattern p)
{
	if (controlPoints != NULL)
		_Draw(points_op(DrawOp::kFillBezier, controlPoints, 4, p));
}

void
BView::StrokeShape(BShape* shape, pattern p)
{
	if (shape == NULL)
		return;
	DrawOp op(DrawOp::kStrokeShape);
	op.shape = shape->_Data();
	op.pat = p;
	_Draw(op);
}

void
BView::FillShape(BShape* shape, pattern p)
{
	if (shape == NULL)
		return;
	DrawOp op(DrawOp::kFillShape);
	op.shape = shape->_Data();
	op.pat = p;
	_Draw(op);
}

// Starts afresh: lines left from an array that was never ended are thrown away. A negative count
// becomes 0, and then no line is taken.
void
BView::BeginLineArray(int32 count)
{
	fGraphics->inLineArray = true;
	fGraphics->lineArrayLimit = count > 0 ? count : 0;
	fGraphics->lineArray.clear();
}

// Lines are only collected here. A line outside BeginLineArray() and EndLineArray(), or beyond the
// announced count, is ignored: with a count of 2 the third is dropped.
void
BView::AddLine(BPoint start, BPoint end, rgb_color color)
{
	if (!fGraphics->inLineArray
		|| (int32)fGraphics->lineArray.size() >= fGraphics->lineArrayLimit) {
		return;
	}
	fGraphics->lineArray.push_back({start, end, color});
}

void
BView::EndLineArray()
{
	if (!fGraphics->inLineArray)
		return;
	fGraphics->inLineArray = false;
	if (fGraphics->lineArray.empty())
		return;
	DrawOp op(DrawOp::kLineArray);
	// The op points into the collected lines, so they are cleared only after _Draw() has returned.
	// They go out as one op, with the state as it is now and not as it was when each line was
	// added.
	op.lines = fGraphics->lineArray.data();
	op.count = (int32)fGraphics->lineArray.size();
	_Draw(op);
	fGraphics->lineArray.clear();
}

void
BView::FillRegion(BRegion* region, pattern p)
{
	if (region == NULL)
		return;
	// One op for each rectangle, so a region costs as many drawing calls as it has rectangles.
	for (int32 i = 0; i < region->CountRects(); i++)
		FillRect(region->RectAt(i), p);
}

void
BView::InvertRect(BRect rect)
{
	_Draw(rect_op(DrawOp::kInvertRect, rect, B_SOLID_HIGH));
}

void
BView::StrokeTriangle(BPoint a, BPoint b, BPoint c, pattern p)
{
	_Draw(triangle_op(DrawOp::kStrokeTriangle, a, b, c, p));
}

void
BView::FillTriangle(BPoint a, BPoint b, BPoint c, pattern p)
{
	_Draw(triangle_op(DrawOp::kFillTriangle, a, b, c, p));
}

void
BView::StrokeRoundRect(BRect rect, float xRadius, float yRadius, pattern p)
{
	_Draw(round_rect_op(DrawOp::kStrokeRoundRect, rect, xRadius, yRadius, p));
}

void
BView::FillRoundRect(BRect rect, float xRadius, float yRadius, pattern p)
{
	_Draw(round_rect_op(DrawOp::kFillRoundRect, rect, xRadius, yRadius, p));
}

// The common end of the calls that draw a bitmap once, the Async ones included, which draw in the
// same way as the others. The source is in the bitmap's coordinates and the destination in the
// drawing coordinates.
void
BView::_DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination, uint32 options)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK)
		return;
	DrawOp op(DrawOp::kDrawBitmap);
	op.bitmap = bitmap;
	op.rect = source;
	op.rect2 = destination;
	op.value = (int32)options;
	_Draw(op);
}

void
BView::DrawBitmap(const BBitmap* bitmap)
{
	// Draws at the pen but leaves it where it is, unlike text and lines.
	DrawBitmap(bitmap, fGraphics->state.graphics.pen);
}

void
BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap == NULL)
		return;
	BRect bounds = bitmap->Bounds();
	_DrawBitmap(bitmap, bounds, bounds.OffsetToCopy(where), 0);
}

void
BView::DrawBitmap(const BBitmap* bitmap, BRect destination)
{
	if (bitmap == NULL)
		return;
	_DrawBitmap(bitmap, bitmap->Bounds(), destination, 0);
}

void
BView::DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination)
{
	_DrawBitmap(bitmap, source, destination, 0);
}

void
BView::DrawBitmap(const BBitmap* bitmap, BRect source, BRect destination, uint32 options)
{
	_DrawBitmap(bitmap, source, destination, options);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination, uint32 options)
{
	_DrawBitmap(bitmap, source, destination, options);
}

void
BView::DrawTiledBitmap(const BBitmap* bitmap, BRect viewRect, BPoint phase)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK)
		return;
	DrawOp op(DrawOp::kDrawTiledBitmap);
	op.bitmap = bitmap;
	op.rect = bitmap->Bounds();
	// Places one tile so that the point phase of the bitmap falls on the left top of viewRect.
	// With viewRect at (20, 20) and a phase of (5, 0) that tile starts at (15, 20), and the
	// bitmap's column 5 appears at 20. rect3 carries the area to fill.
	op.rect2 = bitmap->Bounds().OffsetToCopy(viewRect.LeftTop() - phase);
	op.rect3 = viewRect;
	_Draw(op);
}

void
BView::DrawTiledBitmapAsync(const BBitmap* bitmap, BRect viewRect, BPoint phase)
{
	DrawTiledBitmap(bitmap, viewRect, phase);
}

void
BView::CopyBits(BRect src, BRect dst)
{
	// What the view shows has no place in a picture: always the pixels.
	vkit::PixelCanvas* canvas = _PixelCanvas();
	if (canvas == NULL || !src.IsValid() || !dst.IsValid())
		return;
	DrawOp op(DrawOp::kCopyBits);
	op.rect = src;
	op.rect2 = dst;
	// Drawn on the pixel canvas directly and not through _Draw(), which would hand the op to a
	// recorder if there were one.
	canvas->Draw(this, fGraphics->state, op);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap)
{
	DrawBitmap(bitmap);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BPoint where)
{
	DrawBitmap(bitmap, where);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect destination)
{
	DrawBitmap(bitmap, destination);
}

void
BView::DrawBitmapAsync(const BBitmap* bitmap, BRect source, BRect destination)
{
	DrawBitmap(bitmap, source, destination);
}

void
BView::DrawString(const char* string, escapement_delta* delta)
{
	DrawString(string, fGraphics->state.graphics.pen, delta);
}

void
BView::DrawString(const char* string, int32 length, escapement_delta* delta)
{
	DrawString(string, length, fGraphics->state.graphics.pen, delta);
}

void
BView::DrawString(const char* string, BPoint location, escapement_delta* delta)
{
	if (string != NULL)
		DrawString(string, (int32)strlen(string), location, delta);
}

// The other forms of DrawString() end here, with the pen as the place when none is given.
void
BView::DrawString(const char* string, int32 length, BPoint location, escapement_delta* delta)
{
	if (string == NULL || length <= 0)
		return;
	DrawOp op(DrawOp::kDrawString);
	op.text = string;
	// Stops at the end of the string if that comes before length: "abc" with a length of 10 is
	// drawn as 3 bytes.
	op.length = (int32)strnlen(string, length);
	op.points[0] = location;
	op.delta = delta;
	_Draw(op);
	// Leaves the pen where the text ends, worked out from the font and the same op, so that the
	// next string without a location follows on.
	fGraphics->state.graphics.pen = vkit::text_end(fGraphics->state.graphics.font, op);
}

void
BView::BeginPicture(BPicture* picture)
{
	// Recording needs a view attached to a window, as on the platform.
	if (picture == NULL || fWindow == NULL)
		return;
	// Begun while recording, the new picture is nested: the outer one draws it too.
	fGraphics->recorders.emplace_back(new vkit::PictureCanvas(picture, fGraphics->state));
}

BPicture*
BView::EndPicture()
{
	if (fGraphics->recorders.empty())
		return NULL;
	// Fetched before the recorder is popped, because popping destroys the recorder. After the pop
	// the outer recorder is the current canvas, so DrawPicture() records the nested picture there;
	// with no outer one nothing is drawn.
	BPicture* picture = fGraphics->recorders.back()->Picture();
	fGraphics->recorders.pop_back();
	if (!fGraphics->recorders.empty())
		DrawPicture(picture, BPoint(0, 0));
	return picture;
}

void
BView::DrawPicture(const BPicture* picture)
{
	DrawPicture(picture, fGraphics->state.graphics.pen);
}

void
BView::DrawPicture(const BPicture* picture, BPoint where)
{
	if (picture == NULL)
		return;
	DrawOp op(DrawOp::kDrawPicture);
	op.picture = vkit::picture_data(picture);
	op.points[0] = where;
	_Draw(op);
}

void
BView::DrawPictureAsync(const BPicture* picture, BPoint where)
{
	DrawPicture(picture, where);
}

// #pragma mark - the kit's own

void
vkit::ViewTree::AttachRoot(BView* root, BWindow* window)
{
	// Attaches the window's root with whatever already hangs below it. The root has no parent,
	// which is how _Attach() knows to skip its hook and to chain it to the window.
	root->_Attach(window);
}

const vkit::ViewBitmap*
vkit::ViewTree::Background(const BView* view)
{
	return view->fGraphics->viewBitmap.get();
}

// Records the view's drawing into the picture as BeginPicture() does, but without asking for a
// window, and makes IsPrinting() true until EndPrinting().
void
vkit::ViewTree::BeginPrinting(BView* view, BPicture* picture)
{
	view->fGraphics->recorders.emplace_back(
		new vkit::PictureCanvas(picture, view->fGraphics->state));
	view->fGraphics->printing = true;
}

void
vkit::ViewTree::EndPrinting(BView* view)
{
	// There may be no recorder left, since detaching a view from its window clears them; the
	// printing flag is reset either way.
	if (!view->fGraphics->recorders.empty())
		view->fGraphics->recorders.pop_back();
	view->fGraphics->printing = false;
}

void
BView::GetKitState(vkit::ViewState* state) const
{
	state->className = KitClassName();
	state->name = Name() != NULL ? Name() : "";
	state->frame = fFrame;
	BPoint offset = _WindowOffset();
	// The bounds moved by the window offset: the frame (10, 20, 109, 69) scrolled to (0, 30),
	// directly in an unmoved root, comes out as (10, 20, 109, 69) again. Unlike frame, it is in
	// the window's coordinates at any depth.
	state->windowFrame = Bounds().OffsetByCopy(offset);
	// Counts hidden ancestors and a hidden window as well, not just the view's own level.
	state->hidden = IsHidden();
	state->focus = IsFocus();
}
