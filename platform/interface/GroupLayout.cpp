/* BGroupLayout: items side by side or above each other, sharing the room by weight. */

#include <GroupLayout.h>

#include <Message.h>

#include <View.h>

#include "interface/ViewLayout.h"

namespace {

// What the group keeps of each item: its place and its weight.
struct GroupItemData {
	// Kept equal to the item's position in the layout by ItemAdded() and ItemRemoved(), so that
	// GetItemDimensions() need not search for it.
	int32 index;
	float weight;
};

GroupItemData*
data_of(BLayoutItem* item)
{
	// NULL for an item that ItemAdded() has not yet seen, hence the checks in most callers.
	return (GroupItemData*)item->LayoutData();
}

} // namespace

BGroupLayout::BGroupLayout(orientation orientation, float spacing) :
	fOrientation(orientation)
{
	// Both directions get the same spacing, so a later SetOrientation() keeps it.
	fHSpacing = fVSpacing = vkit::ComposeSpacing(spacing);
}

BGroupLayout::BGroupLayout(BMessage* from) :
	BTwoDimensionalLayout(from),
	fOrientation(B_HORIZONTAL)
{
	int32 value;
	// Without the field the group stays horizontal, and a value other than B_VERTICAL also counts
	// as horizontal.
	if (from != NULL && from->FindInt32("orientation", &value) == B_OK)
		fOrientation = value == B_VERTICAL ? B_VERTICAL : B_HORIZONTAL;
}

BGroupLayout::~BGroupLayout()
{
	// The data must go here: BLayout's destructor empties its list without calling ItemRemoved(),
	// so nothing else would free it.
	for (int32 i = 0; i < CountItems(); i++) {
		delete data_of(ItemAt(i));
		ItemAt(i)->SetLayoutData(NULL);
	}
}

float
BGroupLayout::Spacing() const
{
	return fOrientation == B_HORIZONTAL ? fHSpacing : fVSpacing;
}

void
BGroupLayout::SetSpacing(float spacing)
{
	spacing = vkit::ComposeSpacing(spacing);
	if (spacing == fHSpacing && spacing == fVSpacing)
		return;
	fHSpacing = fVSpacing = spacing;
	InvalidateLayout();
}

orientation
BGroupLayout::Orientation() const
{
	return fOrientation;
}

void
BGroupLayout::SetOrientation(orientation orientation)
{
	if (orientation == fOrientation)
		return;
	fOrientation = orientation;
	InvalidateLayout();
}

float
BGroupLayout::ItemWeight(int32 index) const
{
	BLayoutItem* item = ItemAt(index);
	// An index out of range gives 0, not an error.
	return item != NULL && data_of(item) != NULL ? data_of(item)->weight : 0;
}

void
BGroupLayout::SetItemWeight(int32 index, float weight)
{
	BLayoutItem* item = ItemAt(index);
	if (item == NULL || data_of(item) == NULL)
		return;
	data_of(item)->weight = weight;
	InvalidateLayout();
}

BLayoutItem*
BGroupLayout::AddView(BView* child)
{
	return BTwoDimensionalLayout::AddView(child);
}

BLayoutItem*
BGroupLayout::AddView(int32 index, BView* child)
{
	return BTwoDimensionalLayout::AddView(index, child);
}

BLayoutItem*
BGroupLayout::AddView(BView* child, float weight)
{
	// An index of -1 means the end.
	return AddView(-1, child, weight);
}

BLayoutItem*
BGroupLayout::AddView(int32 index, BView* child, float weight)
{
	BLayoutItem* item = AddView(index, child);
	// ItemAdded() gave the item a weight of 1, which is replaced here. The item is NULL when the
	// view could not be added.
	if (item != NULL && data_of(item) != NULL) {
		data_of(item)->weight = weight;
		InvalidateLayout();
	}
	return item;
}

bool
BGroupLayout::AddItem(BLayoutItem* item)
{
	return AddItem(-1, item, 1.0f);
}

bool
BGroupLayout::AddItem(int32 index, BLayoutItem* item)
{
	return AddItem(index, item, 1.0f);
}

bool
BGroupLayout::AddItem(BLayoutItem* item, float weight)
{
	return AddItem(-1, item, weight);
}

bool
BGroupLayout::AddItem(int32 index, BLayoutItem* item, float weight)
{
	if (!BTwoDimensionalLayout::AddItem(index, item))
		return false;
	// A weight of 1 is already in place from ItemAdded(), so that common case needs no further
	// invalidation.
	if (data_of(item) != NULL && data_of(item)->weight != weight) {
		data_of(item)->weight = weight;
		InvalidateLayout();
	}
	return true;
}

status_t
BGroupLayout::Archive(BMessage* into, bool deep) const
{
	status_t status = BTwoDimensionalLayout::Archive(into, deep);
	if (status == B_OK)
		status = into->AddInt32("orientation", fOrientation);
	return status;
}

BArchivable*
BGroupLayout::Instantiate(BMessage* from)
{
	// The archive must name this class, or nothing is created. The caller owns the new layout.
	if (!validate_instantiation(from, "BGroupLayout"))
		return NULL;
	return new BGroupLayout(from);
}

bool
BGroupLayout::ItemAdded(BLayoutItem* item, int32 atIndex)
{
	item->SetLayoutData(new GroupItemData{atIndex, 1.0f});
	// The item is already in the list, so those behind it have moved up by one. Inserted at 1
	// among three items, it pushes the old 1 and 2 to 2 and 3.
	for (int32 i = atIndex + 1; i < CountItems(); i++)
		data_of(ItemAt(i))->index = i;
	return true;
}

void
BGroupLayout::ItemRemoved(BLayoutItem* item, int32 fromIndex)
{
	delete data_of(item);
	item->SetLayoutData(NULL);
	// The item has left the list, so fromIndex now holds its follower. With 1 removed from four
	// items, the old 2 and 3 become 1 and 2.
	for (int32 i = fromIndex; i < CountItems(); i++)
		data_of(ItemAt(i))->index = i;
}

void
BGroupLayout::PrepareItems(orientation)
{
}

int32
BGroupLayout::InternalCountColumns()
{
	return fOrientation == B_HORIZONTAL ? CountItems() : 1;
}

int32
BGroupLayout::InternalCountRows()
{
	return fOrientation == B_VERTICAL ? CountItems() : 1;
}

void
BGroupLayout::GetColumnRowConstraints(
	orientation orientation, int32 index, ColumnRowConstraints* constraints)
{
	constraints->min = B_SIZE_UNSET;
	constraints->max = B_SIZE_UNLIMITED;
	// Weights count only along the group's direction. Across it there is a single row or column,
	// whose weight is 1.
	constraints->weight = orientation == fOrientation ? ItemWeight(index) : 1;
}

void
BGroupLayout::GetItemDimensions(BLayoutItem* item, Dimensions* dimensions)
{
	int32 index = data_of(item) != NULL ? data_of(item)->index : IndexOfItem(item);
	// The third item is at column 2, row 0 in a horizontal group, and at column 0, row 2 in a
	// vertical one.
	dimensions->x = fOrientation == B_HORIZONTAL ? index : 0;
	dimensions->y = fOrientation == B_VERTICAL ? index : 0;
	dimensions->width = 1;
	dimensions->height = 1;
}
