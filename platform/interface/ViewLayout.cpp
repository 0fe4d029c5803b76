/*
 * The layout side of BView: its sizes, its layout, invalidation and the layout pass, and the
 * item that stands for a view in a layout.
 */
#include <View.h>

#include <Font.h>
#include <Layout.h>
#include <LayoutUtils.h>
#include <Window.h>

#include "interface/ViewLayout.h"
#include "interface/WindowPrivate.h"

#include <math.h>

#include <algorithm>

namespace vkit {

// Every derived spacing is rounded up to whole pixels. With a plain font of size 12 the item
// spacing is ceil(9.6) = 10, which gives 5 for half, 7 for small, 15 for big, 18 for corner and 3
// for border.
float
ComposeSpacing(float spacing)
{
	// The look's spacing grows with the plain font: 8 pixels at its size of 10.
	float item = ceilf(be_plain_font->Size() * 0.8f);
	if (spacing == B_USE_DEFAULT_SPACING || spacing == B_USE_ITEM_SPACING
		|| spacing == B_USE_WINDOW_SPACING) {
		return item;
	}
	if (spacing == B_USE_HALF_ITEM_SPACING)
		return ceilf(item / 2);
	if (spacing == B_USE_SMALL_SPACING)
		return ceilf(item * 0.7f);
	if (spacing == B_USE_CORNER_SPACING)
		return ceilf(item * 1.75f);
	if (spacing == B_USE_BIG_SPACING)
		return ceilf(item * 1.5f);
	// The floor of 1 keeps a border visible even when the item spacing comes out as 0.
	if (spacing == B_USE_BORDER_SPACING)
		return fmaxf(1, ceilf(item / 4));
	return spacing;
}

BSize
GetPreferred(BView* view)
{
	// Start at zero, so that a GetPreferredSize() that leaves one of them alone gives 0 and not an
	// undefined number.
	float width = 0, height = 0;
	view->GetPreferredSize(&width, &height);
	return BSize(width, height);
}

BSize
MinFromGetPreferredSize(BView* view)
{
	return BLayoutUtils::ComposeSize(view->ExplicitMinSize(), GetPreferred(view));
}

// A preferred size of 80 x 24 with stretchWidth set becomes unlimited x 24; an explicit maximum
// width of 200 then makes it 200 x 24, as the explicit size wins on each axis where it is set.
BSize
MaxFromGetPreferredSize(BView* view, bool stretchWidth, bool stretchHeight)
{
	BSize size = GetPreferred(view);
	if (stretchWidth)
		size.width = B_SIZE_UNLIMITED;
	if (stretchHeight)
		size.height = B_SIZE_UNLIMITED;
	return BLayoutUtils::ComposeSize(view->ExplicitMaxSize(), size);
}

BSize
PreferredFromGetPreferredSize(BView* view)
{
	return BLayoutUtils::ComposeSize(view->ExplicitPreferredSize(), GetPreferred(view));
}

// Climbs from the layout of each of the view's items through the layouts around it, so a view in a
// nested layout counts as placed by the outer ones too.
bool
ViewLayoutItem::InLayoutOf(BView* view, BLayout* layout)
{
	for (BLayoutItem* item : view->fLayoutData->items) {
		for (BLayout* above = item->Layout(); above != NULL; above = above->Layout()) {
			if (above == layout)
				return true;
		}
	}
	return false;
}

bool
ViewLayoutItem::MadeWithoutFrame(const BView* view)
{
	return !view->fLayoutData->madeSize.IsWidthSet();
}

void
ViewLayoutItem::SetLayoutInsets(BView* view, BRect insets)
{
	view->fLayoutData->layoutInsets = insets;
}

// This only records the wish, which SetLayout() reads when it gathers the children. An item that
// already stands in a layout is not taken out.
void
ViewLayoutItem::SetOutsideLayout(BView* view, bool outside)
{
	view->fLayoutData->outsideLayout = outside;
}

void
ViewLayoutItem::FontChanged(BView* view, const BFont& before)
{
	// With no layout of its own and no item in one, nobody lays the view out by its sizes, so
	// there is nothing to invalidate.
	if (view->GetLayout() == NULL && view->fLayoutData->items.empty())
		return;
	BWindow* window = view->Window();
	if (window != NULL && window->_Private()->screen != NULL
		&& window->_Private()->screen->InUpdate()) {
		return;
	}
	// The font in force now is compared with the one from before the change; setting an equal font
	// costs no layout pass.
	BFont now;
	view->GetFont(&now);
	if (now != before)
		view->InvalidateLayout();
}

// Makes the item and enters it in the view's list, but does not add it to the layout; that is left
// to the caller. The list does not own the item: the item's destructor takes itself out of it.
ViewLayoutItem*
ViewLayoutItem::Create(BLayout* layout, BView* view)
{
	if (view == NULL || layout == NULL)
		return NULL;
	// Items that are in no layout at present do not stand in the way, only one that is.
	for (BLayoutItem* item : view->fLayoutData->items) {
		if (item->Layout() != NULL)
			return NULL;
	}
	BView* target = layout->TargetView();
	if (view->fParent != NULL && view->fParent != target)
		return NULL;
	// A view that is the target, or lies above it, would become its own descendant.
	for (BView* above = target; above != NULL; above = above->fParent) {
		if (above == view)
			return NULL;
	}
	ViewLayoutItem* item = new ViewLayoutItem(view);
	view->fLayoutData->items.push_back(item);
	return item;
}

ViewLayoutItem::ViewLayoutItem(BView* view) :
	fView(view),
	fAncestorsVisible(true)
{
}

// Undoes what the item did to its view: leaves its list and gives back the one Hide() made for a
// hidden layout, so the view's hide level balances. After ViewGone() there is nothing to undo.
ViewLayoutItem::~ViewLayoutItem()
{
	if (fView == NULL)
		return;
	std::vector<BLayoutItem*>& items = fView->fLayoutData->items;
	items.erase(std::remove(items.begin(), items.end(), this), items.end());
	if (!fAncestorsVisible)
		fView->Show();
}

// Once the view is gone the item measures -1 by -1, which is no pixels at all, since an extent is
// one less than the pixels it covers.
BSize
ViewLayoutItem::MinSize()
{
	return fView != NULL ? fView->MinSize() : BSize(-1, -1);
}

BSize
ViewLayoutItem::MaxSize()
{
	return fView != NULL ? fView->MaxSize() : BSize(-1, -1);
}

BSize
ViewLayoutItem::PreferredSize()
{
	return fView != NULL ? fView->PreferredSize() : BSize(-1, -1);
}

BAlignment
ViewLayoutItem::Alignment()
{
	return fView != NULL ? fView->LayoutAlignment() : BAlignment();
}

void
ViewLayoutItem::SetExplicitMinSize(BSize size)
{
	if (fView != NULL)
		fView->SetExplicitMinSize(size);
}

void
ViewLayoutItem::SetExplicitMaxSize(BSize size)
{
	if (fView != NULL)
		fView->SetExplicitMaxSize(size);
}

void
ViewLayoutItem::SetExplicitPreferredSize(BSize size)
{
	if (fView != NULL)
		fView->SetExplicitPreferredSize(size);
}

void
ViewLayoutItem::SetExplicitAlignment(BAlignment alignment)
{
	if (fView != NULL)
		fView->SetExplicitAlignment(alignment);
}

bool
ViewLayoutItem::IsVisible()
{
	// Shown unless hidden by the program: hidden with its layout does not count.
	return fView != NULL && fView->fHideLevel - (fAncestorsVisible ? 0 : 1) <= 0;
}

// Show() and Hide() count, so a call that would change nothing returns first; otherwise hiding
// twice would take two calls to undo.
void
ViewLayoutItem::SetVisible(bool visible)
{
	if (fView == NULL || visible == IsVisible())
		return;
	if (visible)
		fView->Show();
	else
		fView->Hide();
}

BRect
ViewLayoutItem::Frame()
{
	return fView != NULL ? fView->Frame() : BRect(0, 0, -1, -1);
}

void
ViewLayoutItem::SetFrame(BRect frame)
{
	if (fView != NULL)
		fView->_SetFrame(frame);
}

bool
ViewLayoutItem::HasHeightForWidth()
{
	return fView != NULL && fView->HasHeightForWidth();
}

// Leaves the results untouched once the view is gone; HasHeightForWidth() answers false by then.
void
ViewLayoutItem::GetHeightForWidth(float width, float* min, float* max, float* preferred)
{
	if (fView != NULL)
		fView->GetHeightForWidth(width, min, max, preferred);
}

BView*
ViewLayoutItem::View()
{
	return fView;
}

void
ViewLayoutItem::Relayout(bool immediate)
{
	if (fView == NULL)
		return;
	if (immediate)
		fView->Layout(false);
	else
		fView->Relayout();
}

// Hands an invalidation from the layout down to the view. With children false it stops here, which
// is how the view's own InvalidateLayout() calls its items, so the request travels upwards only.
void
ViewLayoutItem::LayoutInvalidated(bool children)
{
	if (children && fView != NULL)
		fView->InvalidateLayout(true);
}

// Adds at most one Hide() on behalf of the layouts above. The flag and the hide level change
// together, which lets IsVisible() subtract that one: level 1 with hidden ancestors is 1 - 1 = 0,
// still visible by the program's choice.
void
ViewLayoutItem::AncestorVisibilityChanged(bool shown)
{
	if (fAncestorsVisible == shown)
		return;
	fAncestorsVisible = shown;
	if (fView == NULL)
		return;
	if (shown)
		fView->Show();
	else
		fView->Hide();
}

} // namespace vkit

using vkit::ViewLayoutData;

// A view for a layout to place: it has an empty frame and follows no edge. The layout is set after
// the delegated constructor, because SetLayout() works on fLayoutData.
BView::BView(const char* name, uint32 flags, BLayout* layout) :
	BView(BRect(0, 0, -1, -1), name, B_FOLLOW_NONE, flags)
{
	if (layout != NULL)
		SetLayout(layout);
}

BSize
BView::MinSize()
{
	ViewLayoutData* data = fLayoutData;
	BSize base = data->layout != NULL ? data->layout->MinSize() : BSize(0, 0);
	return BLayoutUtils::ComposeSize(data->minSize, base);
}

BSize
BView::MaxSize()
{
	ViewLayoutData* data = fLayoutData;
	BSize base =
		data->layout != NULL ? data->layout->MaxSize() : BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED);
	return BLayoutUtils::ComposeSize(data->maxSize, base);
}

// The base is the first there is of the layout's size, the made size and the minimum; the explicit
// size goes on top. A frameless view with just an explicit minimum of 100 x 20 therefore prefers
// 100 x 20.
BSize
BView::PreferredSize()
{
	ViewLayoutData* data = fLayoutData;
	BSize base;
	if (data->layout != NULL)
		base = data->layout->PreferredSize();
	else if (data->madeSize.IsWidthSet())
		base = data->madeSize; // a view made with a frame prefers the size it was made with
	else
		base = MinSize();
	return BLayoutUtils::ComposeSize(data->preferredSize, base);
}

BAlignment
BView::LayoutAlignment()
{
	ViewLayoutData* data = fLayoutData;
	BAlignment base = data->layout != NULL
		? data->layout->Alignment()
		: BAlignment(B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER);
	return BLayoutUtils::ComposeAlignment(data->alignment, base);
}

void
BView::SetExplicitMinSize(BSize size)
{
	fLayoutData->minSize = size;
	InvalidateLayout();
}

void
BView::SetExplicitMaxSize(BSize size)
{
	fLayoutData->maxSize = size;
	InvalidateLayout();
}

void
BView::SetExplicitPreferredSize(BSize size)
{
	fLayoutData->preferredSize = size;
	InvalidateLayout();
}

// Pins all three sizes with a single invalidation, where the separate setters would make three.
void
BView::SetExplicitSize(BSize size)
{
	fLayoutData->minSize = size;
	fLayoutData->maxSize = size;
	fLayoutData->preferredSize = size;
	InvalidateLayout();
}

void
BView::SetExplicitAlignment(BAlignment alignment)
{
	fLayoutData->alignment = alignment;
	InvalidateLayout();
}

BSize
BView::ExplicitMinSize() const
{
	return fLayoutData->minSize;
}

BSize
BView::ExplicitMaxSize() const
{
	return fLayoutData->maxSize;
}

BSize
BView::ExplicitPreferredSize() const
{
	return fLayoutData->preferredSize;
}

BAlignment
BView::ExplicitAlignment() const
{
	return fLayoutData->alignment;
}

bool
BView::HasHeightForWidth()
{
	return fLayoutData->layout != NULL && fLayoutData->layout->HasHeightForWidth();
}

// Without a layout the width plays no part and the plain heights are given. Any of the result
// pointers may be NULL.
void
BView::GetHeightForWidth(float width, float* min, float* max, float* preferred)
{
	if (fLayoutData->layout != NULL) {
		fLayoutData->layout->GetHeightForWidth(width, min, max, preferred);
		return;
	}
	if (min != NULL)
		*min = MinSize().height;
	if (max != NULL)
		*max = MaxSize().height;
	if (preferred != NULL)
		*preferred = PreferredSize().height;
}

// The view takes over the layout and deletes the one it had, so the caller must not keep using the
// old one. NULL just removes it. A layout that is refused stays the caller's.
void
BView::SetLayout(BLayout* layout)
{
	ViewLayoutData* data = fLayoutData;
	if (layout == data->layout)
		return;
	// A layout of another view, or within another layout, stays where it is.
	if (layout != NULL && (layout->Owner() != NULL || layout->Layout() != NULL))
		return;
	BLayout* old = data->layout;
	// Cleared before the delete, so that a call coming back to the view meanwhile does not reach
	// the dying layout.
	data->layout = NULL;
	if (old != NULL) {
		// Its views stay this view's children.
		old->fOwner = NULL;
		old->fTarget = NULL;
		delete old;
	}
	data->layout = layout;
	if (layout != NULL) {
		layout->_SetOwner(this);
		// Children that are in no layout join this one, in their order.
		for (BView* child = fFirstChild; child != NULL;) {
			// Read before AddView(), which may touch the child's links.
			BView* next = child->fNextSibling;
			bool inLayout = child->fLayoutData->outsideLayout;
			for (BLayoutItem* item : child->fLayoutData->items)
				inLayout = inLayout || item->Layout() != NULL;
			if (!inLayout)
				layout->AddView(child);
			child = next;
		}
	}
	InvalidateLayout();
}

BLayout*
BView::GetLayout() const
{
	return fLayoutData->layout;
}

// Spreads in three directions: to the view's own layout, to its children when asked, and through
// its items to the layouts around it. Then the window is asked for a pass. The layouts call back
// into the view, and the invalidating flag ends that circle.
void
BView::InvalidateLayout(bool descendants)
{
	ViewLayoutData* data = fLayoutData;
	// A request made while invalidation is disabled is dropped, not kept for later.
	if (data->invalidationDisabled > 0 || data->invalidating)
		return;
	data->invalidating = true;
	data->valid = false;
	data->needsLayout = true;
	LayoutInvalidated(descendants);
	if (data->layout != NULL)
		data->layout->InvalidateLayout(descendants);
	if (descendants) {
		for (BView* child = fFirstChild; child != NULL; child = child->fNextSibling)
			child->InvalidateLayout(true);
	}
	// The layouts this view is in work their sizes out again, and those above them.
	std::vector<BLayoutItem*> items = data->items;
	for (BLayoutItem* item : items) {
		if (item->Layout() != NULL)
			item->InvalidateLayout(false);
	}
	_LayoutNeeded();
	data->invalidating = false;
}

// Calls nest with DisableLayoutInvalidation(), and surplus ones are ignored. Nothing is caught up
// on: a caller whose changes were dropped has to call InvalidateLayout() itself.
void
BView::EnableLayoutInvalidation()
{
	if (fLayoutData->invalidationDisabled > 0)
		fLayoutData->invalidationDisabled--;
}

void
BView::DisableLayoutInvalidation()
{
	fLayoutData->invalidationDisabled++;
}

bool
BView::IsLayoutInvalidationDisabled()
{
	return fLayoutData->invalidationDisabled > 0;
}

bool
BView::IsLayoutValid() const
{
	return fLayoutData->valid;
}

// Does not clear needsLayout, so a layout already asked for still runs.
void
BView::ResetLayoutInvalidation()
{
	fLayoutData->valid = true;
}

void
BView::Layout(bool force)
{
	_LayoutTree(force);
}

// Asks for DoLayout() again without declaring the sizes out of date, so the layouts above need not
// measure anew.
void
BView::Relayout()
{
	fLayoutData->needsLayout = true;
	_LayoutNeeded();
}

void
BView::LayoutInvalidated(bool)
{
}

void
BView::DoLayout()
{
	if (fLayoutData->layout != NULL)
		fLayoutData->layout->LayoutItems(true);
}

bool
BView::AddChild(BLayoutItem* child)
{
	return fLayoutData->layout != NULL && fLayoutData->layout->AddItem(child);
}

// Works on a copy of the list, because deleting an item erases it from the view's own.
void
BView::_LeaveLayouts()
{
	std::vector<BLayoutItem*> items = fLayoutData->items;
	for (BLayoutItem* item : items) {
		BLayout* layout = item->Layout();
		if (layout == NULL)
			continue;
		layout->RemoveItem(item);
		delete item;
	}
}

void
BView::_InvalidateLayoutsAbove()
{
	std::vector<BLayoutItem*> items = fLayoutData->items;
	for (BLayoutItem* item : items) {
		if (item->Layout() != NULL)
			item->Layout()->InvalidateLayout();
	}
}

// A marked view has its ancestors marked already, so the climb ends at the first one found. The
// window is asked in either case.
void
BView::_LayoutNeeded()
{
	for (BView* view = fParent; view != NULL; view = view->fParent) {
		if (view->fLayoutData->descendantNeedsLayout)
			break;
		view->fLayoutData->descendantNeedsLayout = true;
	}
	if (fWindow != NULL)
		fWindow->_Private()->RequestLayout();
}

// Parent first, then children, since DoLayout() gives the children their frames. A call that
// arrives while the view is being laid out returns at once.
void
BView::_LayoutTree(bool force)
{
	ViewLayoutData* data = fLayoutData;
	if (data->layingOut)
		return;
	data->layingOut = true;
	if (force || data->needsLayout) {
		// Cleared before the work, so that a request made during DoLayout() survives for the next
		// pass.
		data->needsLayout = false;
		DoLayout();
	}
	// Children resized by DoLayout() are marked and laid out now; the others only when they
	// or views below them asked to be.
	data->descendantNeedsLayout = false;
	// A changed count means that the child or its sibling may be gone, so neither pointer is
	// followed after that.
	uint32 changes = vkit::TreeChanges();
	int32 restarts = 0;
	BView* child = fFirstChild;
	while (child != NULL) {
		ViewLayoutData* childData = child->fLayoutData;
		if (force || childData->needsLayout || childData->descendantNeedsLayout) {
			child->_LayoutTree(force);
			if (vkit::TreeChanges() != changes) {
				// A view left its tree meanwhile: the walk starts again, past those laid
				// out already; a tree that keeps changing waits for the next pass.
				changes = vkit::TreeChanges();
				// Sixteen restarts are allowed. At the next change the walk gives up and marks the
				// view again, with layingOut cleared so that the next pass is not turned away.
				if (++restarts > 16) {
					data->layingOut = false;
					Relayout();
					return;
				}
				force = false;
				child = fFirstChild;
				continue;
			}
		}
		child = child->fNextSibling;
	}
	data->valid = true;
	data->layingOut = false;
}
