/* BLayout: the items a layout places within its view, and the view's children joining it. */

#include <Layout.h>

#include <View.h>

#include "interface/ViewLayout.h"

BLayout::BLayout() :
	fOwner(NULL),
	fTarget(NULL),
	fInvalidationDisabled(0),
	fGeneration(0),
	fValid(false),
	fNeedsLayout(true),
	fInvalidating(false),
	fLayingOut(false),
	fAncestorsVisible(true)
{
}

BLayout::BLayout(BMessage* from) :
	BLayout()
{
	(void)from;
}

BLayout::~BLayout()
{
	// Nothing reaches back into a layout that is going: no invalidation, no owner.
	fInvalidationDisabled++;
	if (fOwner != NULL && fOwner->fLayoutData->layout == this)
		fOwner->fLayoutData->layout = NULL;
	fOwner = NULL;
	if (Layout() != NULL)
		Layout()->RemoveItem(this);
	BList items(fItems);
	fItems.MakeEmpty();
	for (int32 i = 0; i < items.CountItems(); i++) {
		BLayoutItem* item = (BLayoutItem*)items.ItemAtFast(i);
		item->_SetLayout(NULL);
		BView* view = dynamic_cast<vkit::ViewLayoutItem*>(item) != NULL ? item->View() : NULL;
		if (BLayout* nested = dynamic_cast<BLayout*>(item))
			nested->fTarget = NULL; // its views stay with the target
		delete item;
		// A view that never had a parent through the layout was the layout's to keep.
		if (view != NULL && view->fParent == NULL)
			delete view;
	}
}

BView*
BLayout::Owner() const
{
	return fOwner;
}

BView*
BLayout::TargetView() const
{
	return fTarget;
}

BView*
BLayout::View()
{
	return fOwner;
}

BLayoutItem*
BLayout::AddView(BView* child)
{
	return AddView(-1, child);
}

BLayoutItem*
BLayout::AddView(int32 index, BView* child)
{
	vkit::ViewLayoutItem* item = vkit::ViewLayoutItem::Create(this, child);
	if (item == NULL)
		return NULL;
	if (!AddItem(index, item)) {
		delete item;
		return NULL;
	}
	return item;
}

bool
BLayout::AddItem(BLayoutItem* item)
{
	return AddItem(-1, item);
}

bool
BLayout::AddItem(int32 index, BLayoutItem* item)
{
	if (item == NULL || item == this || item->Layout() != NULL)
		return false;
	if (BLayout* nested = dynamic_cast<BLayout*>(item)) {
		// A view's layout is the view's; and no layout may hold itself.
		if (nested->fOwner != NULL)
			return false;
		for (BLayout* above = this; above != NULL; above = above->Layout()) {
			if (above == nested)
				return false;
		}
	}
	if (index < 0 || index > CountItems())
		index = CountItems();
	fItems.AddItem(item, index);
	item->_SetLayout(this);
	if (!ItemAdded(item, index)) {
		fItems.RemoveItem(index);
		item->_SetLayout(NULL);
		return false;
	}
	if (!_AdoptView(item)) {
		RemoveItem(item);
		return false;
	}
	item->AttachedToLayout();
	// An item that joins a hidden layout is hidden with it.
	if (!fAncestorsVisible || !IsVisible())
		item->AncestorVisibilityChanged(false);
	InvalidateLayout();
	return true;
}

bool
BLayout::RemoveView(BView* child)
{
	if (child == NULL)
		return false;
	bool removed = false;
	// Items for parts of the view (a text control's label and field) go too.
	for (int32 i = CountItems() - 1; i >= 0; i--) {
		BLayoutItem* item = ItemAt(i);
		if (dynamic_cast<vkit::ViewLayoutItem*>(item) == NULL
			&& dynamic_cast<BLayout*>(item) == NULL && item->View() == child) {
			RemoveItem(i);
			delete item;
			removed = true;
		}
	}
	std::vector<BLayoutItem*> items = child->fLayoutData->items;
	for (BLayoutItem* item : items) {
		// Its item may be in this layout or in one within it.
		for (BLayout* layout = item->Layout(); layout != NULL; layout = layout->Layout()) {
			if (layout == this) {
				item->Layout()->RemoveItem(item);
				delete item;
				removed = true;
				break;
			}
		}
	}
	return removed;
}

bool
BLayout::RemoveItem(BLayoutItem* item)
{
	int32 index = IndexOfItem(item);
	return index >= 0 && RemoveItem(index) != NULL;
}

BLayoutItem*
BLayout::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return NULL;
	BLayoutItem* item = (BLayoutItem*)fItems.RemoveItem(index);
	fGeneration++;
	// It leaves hidden only by its own choice.
	if (!fAncestorsVisible || !IsVisible())
		item->AncestorVisibilityChanged(true);
	item->_SetLayout(NULL);
	_ReleaseView(item);
	ItemRemoved(item, index);
	item->DetachedFromLayout(this);
	InvalidateLayout();
	return item;
}

BLayoutItem*
BLayout::ItemAt(int32 index) const
{
	return (BLayoutItem*)fItems.ItemAt(index);
}

int32
BLayout::CountItems() const
{
	return fItems.CountItems();
}

int32
BLayout::IndexOfItem(const BLayoutItem* item) const
{
	return fItems.IndexOf(item);
}

int32
BLayout::IndexOfView(BView* child) const
{
	if (child == NULL)
		return -1;
	for (int32 i = 0; i < CountItems(); i++) {
		if (ItemAt(i)->View() == child)
			return i;
	}
	return -1;
}

bool
BLayout::AncestorsVisible() const
{
	return fAncestorsVisible;
}

void
BLayout::InvalidateLayout(bool children)
{
	// Each call goes all the way up: a size worked out since an earlier invalidation must
	// not stay as it is.
	if (fInvalidationDisabled > 0 || fInvalidating)
		return;
	fInvalidating = true;
	fValid = false;
	fNeedsLayout = true;
	LayoutInvalidated(children);
	if (children) {
		for (int32 i = 0; i < CountItems(); i++)
			ItemAt(i)->InvalidateLayout(true);
	}
	if (fOwner != NULL)
		fOwner->InvalidateLayout(false);
	else if (Layout() != NULL)
		Layout()->InvalidateLayout(false);
	fInvalidating = false;
}

void
BLayout::Relayout(bool immediate)
{
	fNeedsLayout = true;
	// Layouts are placed from the view that owns the outermost one.
	BLayout* top = this;
	while (top->Layout() != NULL)
		top = top->Layout();
	if (top->fOwner == NULL) {
		if (immediate)
			LayoutItems(false);
		return;
	}
	top->fNeedsLayout = true;
	top->fOwner->Relayout();
	if (immediate)
		top->fOwner->Layout(false);
}

void
BLayout::RequireLayout()
{
	fNeedsLayout = true;
}

bool
BLayout::IsValid()
{
	return fValid;
}

void
BLayout::EnableLayoutInvalidation()
{
	if (fInvalidationDisabled > 0)
		fInvalidationDisabled--;
}

void
BLayout::DisableLayoutInvalidation()
{
	fInvalidationDisabled++;
}

void
BLayout::LayoutItems(bool force)
{
	if (fLayingOut)
		return;
	fLayingOut = true;
	if (force || fNeedsLayout) {
		fNeedsLayout = false;
		DoLayout();
		fValid = true;
	}
	// Layouts within this one place their own items in the frames they were given.
	for (int32 i = 0; i < CountItems(); i++) {
		if (BLayout* nested = dynamic_cast<BLayout*>(ItemAt(i)))
			nested->LayoutItems(false);
	}
	fLayingOut = false;
}

BRect
BLayout::LayoutArea()
{
	if (fOwner == NULL)
		return Frame();
	BRect area = fOwner->Bounds();
	const BRect& insets = fOwner->fLayoutData->layoutInsets;
	area.left += insets.left;
	area.top += insets.top;
	area.right -= insets.right;
	area.bottom -= insets.bottom;
	return area;
}

void
BLayout::OwnerChanged(BView*)
{
}

bool
BLayout::ItemAdded(BLayoutItem*, int32)
{
	return true;
}

void
BLayout::ItemRemoved(BLayoutItem*, int32)
{
}

void
BLayout::LayoutInvalidated(bool)
{
}

void
BLayout::AttachedToLayout()
{
}

void
BLayout::DetachedFromLayout(BLayout*)
{
}

void
BLayout::AncestorVisibilityChanged(bool shown)
{
	if (fAncestorsVisible == shown)
		return;
	fAncestorsVisible = shown;
	_TellItemsShown(shown && IsVisible());
}

void
BLayout::_TellItemsShown(bool shown)
{
	for (int32 i = 0; i < CountItems(); i++)
		ItemAt(i)->AncestorVisibilityChanged(shown);
}

void
BLayout::_TellItemShown(BLayoutItem* item, bool shown)
{
	if (item != NULL)
		item->AncestorVisibilityChanged(shown);
}

void
BLayout::_SetOwner(BView* owner)
{
	BView* was = fOwner;
	fOwner = owner;
	_SetTarget(owner);
	OwnerChanged(was);
}

void
BLayout::_SetTarget(BView* target)
{
	if (fTarget == target)
		return;
	BView* old = fTarget;
	for (int32 i = 0; i < CountItems(); i++) {
		BLayoutItem* item = ItemAt(i);
		BView* view = dynamic_cast<BLayout*>(item) == NULL ? item->View() : NULL;
		if (view != NULL && old != NULL && view->fParent == old)
			old->_RemoveFromTree(view);
	}
	fTarget = target;
	for (int32 i = 0; i < CountItems(); i++) {
		BLayoutItem* item = ItemAt(i);
		if (BLayout* nested = dynamic_cast<BLayout*>(item))
			nested->_SetTarget(target);
		else
			_AdoptView(item);
	}
}

bool
BLayout::_AdoptView(BLayoutItem* item)
{
	if (BLayout* nested = dynamic_cast<BLayout*>(item)) {
		nested->_SetTarget(fTarget);
		return true;
	}
	// A view's item, or an item for a part of a view (the label of a text control).
	BView* view = item->View();
	if (view == NULL || fTarget == NULL || view->fParent == fTarget)
		return true;
	if (view->fParent != NULL)
		return false;
	for (BView* above = fTarget; above != NULL; above = above->fParent) {
		if (above == view)
			return false;
	}
	fTarget->_InsertChild(view, NULL);
	return true;
}

void
BLayout::_ReleaseView(BLayoutItem* item)
{
	if (BLayout* nested = dynamic_cast<BLayout*>(item)) {
		nested->_SetTarget(NULL);
		return;
	}
	BView* view = item->View();
	if (view == NULL || fTarget == NULL || view->fParent != fTarget)
		return;
	// A view with another part still in this layout stays.
	for (int32 i = 0; i < CountItems(); i++) {
		if (ItemAt(i) != item && ItemAt(i)->View() == view)
			return;
	}
	fTarget->_RemoveFromTree(view);
}
