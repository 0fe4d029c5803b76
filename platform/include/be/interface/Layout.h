/*
 * BLayout: places its items within a view, the layout's owner (BView::SetLayout()), or within
 * the frame a layout above it gives it. The views of its items are children of the target
 * view: the owner, or the owner of the layout above. Adding a view to a layout makes it a
 * child of the target; a child added to a view with a layout joins the layout; a view removed
 * from its parent leaves the layouts it was in.
 *
 * Layouts work on the window's thread with the window locked. InvalidateLayout() marks the
 * sizes as changed up to the window, which lays its views out again before it next draws;
 * nothing is placed while invalidation is disabled.
 */
#ifndef _LAYOUT_H
#define _LAYOUT_H

#include <BeBuild.h>
#include <LayoutItem.h>
#include <List.h>

class BView;

class BLayout : public BLayoutItem {
public:
	BLayout();
	BLayout(BMessage* from);
	virtual ~BLayout();

	// The view whose layout this is (NULL for a layout within a layout), and the view that
	// holds the views of the items.
	BView* Owner() const;
	BView* TargetView() const;
	virtual BView* View();

	// A view joins as an item of its own; NULL when it cannot (it has another parent, or is
	// in this layout already).
	virtual BLayoutItem* AddView(BView* child);
	virtual BLayoutItem* AddView(int32 index, BView* child);
	// False when the item is in a layout already, or the layout refuses it.
	virtual bool AddItem(BLayoutItem* item);
	virtual bool AddItem(int32 index, BLayoutItem* item);

	// The view's items leave the layout and are deleted; the view leaves its parent.
	virtual bool RemoveView(BView* child);
	// The item leaves the layout and belongs to the caller again.
	virtual bool RemoveItem(BLayoutItem* item);
	virtual BLayoutItem* RemoveItem(int32 index);

	BLayoutItem* ItemAt(int32 index) const;
	int32 CountItems() const;
	int32 IndexOfItem(const BLayoutItem* item) const;
	int32 IndexOfView(BView* child) const;

	// Whether the layouts above this one are all shown.
	bool AncestorsVisible() const;

	virtual void InvalidateLayout(bool children = false);
	virtual void Relayout(bool immediate = false);
	// The items are placed again at the next pass, even if no size changed.
	void RequireLayout();
	// Whether the sizes worked out are still good.
	bool IsValid();
	void EnableLayoutInvalidation();
	void DisableLayoutInvalidation();

	// Places the items now (DoLayout()) when something changed, or always when forced.
	void LayoutItems(bool force = false);
	// Where the items go: the owner's bounds, or the layout's frame in the target view.
	BRect LayoutArea();

protected:
	// Places the items within LayoutArea().
	virtual void DoLayout() = 0;
	virtual void OwnerChanged(BView* was);
	// The item has joined at the index; false sends it away again.
	virtual bool ItemAdded(BLayoutItem* item, int32 atIndex);
	virtual void ItemRemoved(BLayoutItem* item, int32 fromIndex);
	virtual void LayoutInvalidated(bool children);
	virtual void AttachedToLayout();
	virtual void DetachedFromLayout(BLayout* layout);
	virtual void AncestorVisibilityChanged(bool shown);
	// Counts every removal: a layout that calls out while placing its items (a frame change
	// reaches the views' hooks) stops when this has changed.
	uint32 _Generation() const { return fGeneration; }
	// Tells the items (one item) that what holds them is (no longer) shown: hidden this way
	// they keep their own visibility, as the items of a hidden layout do.
	void _TellItemsShown(bool shown);
	void _TellItemShown(BLayoutItem* item, bool shown);

private:
	friend class BView;

	void _SetOwner(BView* owner);
	void _SetTarget(BView* target);
	bool _AdoptView(BLayoutItem* item);
	void _ReleaseView(BLayoutItem* item);

	BView* fOwner;
	BView* fTarget;
	BList fItems;
	int32 fInvalidationDisabled;
	uint32 fGeneration;
	bool fValid;
	bool fNeedsLayout;
	bool fInvalidating;
	bool fLayingOut;
	bool fAncestorsVisible;
};

#endif /* _LAYOUT_H */
