/* BOutlineListView: a list of items under items, with latches to expand and collapse them. */

#include <OutlineListView.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <List.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"

#include <math.h>

#include <algorithm>
#include <unordered_set>

namespace {

// Holds an outline as one flat vector, fFullList, where an item's level alone says what lies under
// it: the items after it at deeper levels, up to the first that is not deeper. BListView's own
// list holds just the rows whose superitems are expanded, in the same order. Edits change
// fFullList or an item's expanded flag first, then bring the rows along, either around one place
// or by a full comparison in _Sync. Full-list indexes and row numbers differ, so code crosses
// between them through the item, with FullListIndexOf and IndexOf; a hidden item has no row.
const float kLevelIndent = 10;
// Reserved on rows without a latch too, so that the contents of one level line up: at level 2 they
// start 2 * 10 + 12 = 32 to the right of the row's left edge.
const float kLatchWidth = 12;

} // namespace

BOutlineListView::BOutlineListView(
	BRect frame, const char* name, list_view_type type, uint32 resizingMode, uint32 flags) :
	BListView(frame, name, type, resizingMode, flags)
{
}

BOutlineListView::BOutlineListView(const char* name, list_view_type type, uint32 flags) :
	BListView(name, type, flags)
{
}

BOutlineListView::~BOutlineListView()
{
}

// The comma operator runs the registration while statics are initialized and gives the variable
// its value, true.
static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BOutlineListView", BOutlineListView::Instantiate), true);

BOutlineListView::BOutlineListView(BMessage* archive) :
	BListView(archive)
{
	// Every item of the full list, collapsed ones too, in their own field: BListView's holds
	// the rows shown.
	vkit::RestoreAll<BListItem>(
		archive, "_l_full_items", [this](BListItem* item) { AddItem(item); });
}

status_t
BOutlineListView::Archive(BMessage* archive, bool deep) const
{
	// Shallow even when a deep archive is asked for: the items go in below from the full list, and
	// the shown ones would otherwise be stored twice.
	status_t status = BListView::Archive(archive, false);
	if (status != B_OK)
		return status;
	return deep ? vkit::ArchiveAll(fFullList, archive, "_l_full_items") : B_OK;
}

BArchivable*
BOutlineListView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BOutlineListView"))
		return NULL;
	return new BOutlineListView(archive);
}

// #pragma mark - structure

bool
BOutlineListView::_HasSubitems(int32 fullIndex) const
{
	// The next item is enough to decide, since what lies under an item follows it directly. An
	// index of -1 gives false, so callers can pass the result of FullListIndexOf unchecked.
	return fullIndex >= 0 && fullIndex + 1 < FullListCountItems()
		&& fFullList[fullIndex + 1]->OutlineLevel() > fFullList[fullIndex]->OutlineLevel();
}

int32
BOutlineListView::_SubtreeEnd(int32 fullIndex) const
{
	// The index must be valid; it is not checked here.
	uint32 level = fFullList[fullIndex]->OutlineLevel();
	int32 end = fullIndex + 1;
	// The result is one past the subtree. With levels 0, 1, 2, 1, 0, the item at 0 ends at 4 and
	// the item at 1 ends at 3.
	while (end < FullListCountItems() && fFullList[end]->OutlineLevel() > level)
		end++;
	return end;
}

bool
BOutlineListView::_IsShown(int32 fullIndex) const
{
	uint32 level = fFullList[fullIndex]->OutlineLevel();
	// Going back, an item above a lower level than the one sought is the next superitem, and
	// siblings and their subtrees are passed over. For the last of levels 0, 1, 2, 1, 2, the items
	// at 3 and then 0 are asked whether they are expanded; the two between are not.
	for (int32 i = fullIndex - 1; i >= 0 && level > 0; i--) {
		BListItem* above = fFullList[i];
		if (above->OutlineLevel() < level) {
			if (!above->IsExpanded())
				return false;
			level = above->OutlineLevel();
		}
	}
	return true;
}

int32
BOutlineListView::_RowBefore(int32 fullIndex) const
{
	// Gives the row to insert at, one after the nearest earlier item that is shown, or 0 when none
	// is. Hidden items in between are skipped.
	for (int32 i = fullIndex - 1; i >= 0; i--) {
		int32 row = IndexOf(fFullList[i]);
		if (row >= 0)
			return row + 1;
	}
	return 0;
}

void
BOutlineListView::_ShowUnder(int32 fullIndex)
{
	// The items under it whose superitems are expanded, after it in the rows.
	int32 end = _SubtreeEnd(fullIndex);
	// The item must have a row itself: for a hidden one IndexOf is negative and the rows would go
	// to the top of the list. Expand checks this before calling.
	int32 row = IndexOf(fFullList[fullIndex]) + 1;
	for (int32 i = fullIndex + 1; i < end;) {
		BListItem* item = fFullList[i];
		if (IndexOf(item) < 0)
			BListView::AddItem(item, row);
		row++;
		// A collapsed item gets its row, but its subtree is jumped over. Under an item with B, C
		// below B, and D, where B is collapsed, the rows added are B and D.
		i = item->IsExpanded() ? i + 1 : _SubtreeEnd(i);
	}
}

void
BOutlineListView::_HideUnder(int32 fullIndex)
{
	// The rows under it are the ones after it, up to the next row of its level or above.
	int32 row = IndexOf(fFullList[fullIndex]);
	// When the item is hidden, so is what lies under it, and no row needs to go.
	if (row < 0)
		return;
	uint32 level = fFullList[fullIndex]->OutlineLevel();
	int32 end = row + 1;
	while (end < CountItems() && ItemAt(end)->OutlineLevel() > level)
		end++;
	// The base class's method is named outright because this class's RemoveItems would take the
	// items out of fFullList as well. With row 2 and end 5, rows 3 and 4 go.
	if (end > row + 1)
		BListView::RemoveItems(row + 1, end - row - 1);
}

bool
BOutlineListView::AddUnder(BListItem* item, BListItem* superitem)
{
	int32 super = FullListIndexOf(superitem);
	// Checked before the level is set, so that a refused item, such as one already in the list,
	// keeps the level it had.
	if (item == NULL || super < 0 || FullListHasItem(item))
		return false;
	item->SetOutlineLevel(superitem->OutlineLevel() + 1);
	// At the end of the superitem's subtree, the new item becomes the last one under it.
	return AddItem(item, _SubtreeEnd(super));
}

bool
BOutlineListView::AddItem(BListItem* item)
{
	return AddItem(item, FullListCountItems());
}

bool
BOutlineListView::AddItem(BListItem* item, int32 fullListIndex)
{
	// An index equal to the count appends. The same pointer may not be in the list twice, since
	// lookups by item would find just the first place.
	if (item == NULL || fullListIndex < 0 || fullListIndex > FullListCountItems()
		|| FullListHasItem(item)) {
		return false;
	}
	fFullList.insert(fFullList.begin() + fullListIndex, item);
	if (_HasSubitems(fullListIndex)) {
		// The items that follow at deeper levels now lie under it: what shows may change
		// below it.
		_Sync();
	} else if (_IsShown(fullListIndex)) {
		// An item under a collapsed superitem enters the full list alone; it gets its row when the
		// superitem is expanded.
		BListView::AddItem(item, _RowBefore(fullListIndex));
	}
	Invalidate();
	return true;
}

void
BOutlineListView::_Sync()
{
	// The rows as they should be, in order. The base list is then edited to match rather than
	// emptied and refilled, so rows that stay are not taken out.
	std::vector<BListItem*> wanted;
	for (int32 i = 0; i < FullListCountItems();) {
		wanted.push_back(fFullList[i]);
		i = fFullList[i]->IsExpanded() ? i + 1 : _SubtreeEnd(i);
	}
	std::unordered_set<BListItem*> shown(wanted.begin(), wanted.end());
	int32 row = 0;
	size_t next = 0;
	while (row < CountItems() || next < wanted.size()) {
		if (row < CountItems() && next < wanted.size() && ItemAt(row) == wanted[next]) {
			row++;
			next++;
			continue;
		}
		// A run of rows no longer wanted goes in one call. The row number stays, as the rows after
		// the run move up into its place.
		if (row < CountItems() && shown.count(ItemAt(row)) == 0) {
			int32 end = row;
			while (end < CountItems() && shown.count(ItemAt(end)) == 0)
				end++;
			BListView::RemoveItems(row, end - row);
			continue;
		}
		// There is still a wanted item here: once they are all placed, the rows left over are
		// unwanted and the step above removes them. Going from rows A, B, C to A, C, B, item C is
		// found at row 2 and moved to row 1, after which B already matches.
		int32 at = IndexOf(wanted[next]);
		if (at >= 0)
			MoveItem(at, row);
		else
			BListView::AddItem(wanted[next], row);
		row++;
		next++;
	}
}

bool
BOutlineListView::AddList(BList* newItems)
{
	return AddList(newItems, FullListCountItems());
}

bool
BOutlineListView::AddList(BList* newItems, int32 fullListIndex)
{
	if (newItems == NULL || fullListIndex < 0 || fullListIndex > FullListCountItems())
		return false;
	for (int32 i = 0; i < newItems->CountItems(); i++) {
		// Stops at the first item refused, such as a null or a duplicate; the ones before it stay
		// in the list.
		if (!AddItem(static_cast<BListItem*>(newItems->ItemAt(i)), fullListIndex + i))
			return false;
	}
	return true;
}

BListItem*
BOutlineListView::RemoveItem(int32 fullListIndex)
{
	if (fullListIndex < 0 || fullListIndex >= FullListCountItems())
		return NULL;
	// Kept before the removal so that it can be handed back. The items under it leave the list
	// too, but just this one is returned.
	BListItem* item = fFullList[fullListIndex];
	RemoveItems(fullListIndex, 1);
	return item;
}

bool
BOutlineListView::RemoveItem(BListItem* item)
{
	return RemoveItem(FullListIndexOf(item)) != NULL;
}

bool
BOutlineListView::RemoveItems(int32 fullListIndex, int32 count)
{
	// The count is compared with what is left after the index, by subtraction, so that a huge
	// count cannot overflow a sum.
	if (fullListIndex < 0 || count <= 0 || fullListIndex >= FullListCountItems()
		|| count > FullListCountItems() - fullListIndex) {
		return false;
	}
	// With each item the items under it go.
	int32 end = fullListIndex;
	// The count is of subtrees, not of entries. With levels 0, 1, 1, 0, 1, removing 2 from index 0
	// moves the end to 3 and then to 5, so five items go.
	for (int32 i = 0; i < count && end < FullListCountItems(); i++)
		end = _SubtreeEnd(end);
	// Rows keep the order of the full list, so those of a contiguous range are contiguous too, and
	// the first and last describe them. They must be looked up before the items are erased.
	int32 first = -1, last = -1;
	for (int32 i = fullListIndex; i < end; i++) {
		int32 row = IndexOf(fFullList[i]);
		if (row >= 0) {
			first = first < 0 ? row : first;
			last = row;
		}
	}
	fFullList.erase(fFullList.begin() + fullListIndex, fFullList.begin() + end);
	if (first >= 0)
		BListView::RemoveItems(first, last - first + 1);
	Invalidate();
	return true;
}

void
BOutlineListView::MakeEmpty()
{
	fFullList.clear();
	BListView::MakeEmpty();
}

// #pragma mark - the full list

BListItem*
BOutlineListView::FullListItemAt(int32 fullListIndex) const
{
	return fullListIndex >= 0 && fullListIndex < FullListCountItems() ? fFullList[fullListIndex]
																	  : NULL;
}

int32
BOutlineListView::FullListIndexOf(BPoint point) const
{
	BListItem* item = ItemAt(IndexOf(point));
	return item != NULL ? const_cast<BOutlineListView*>(this)->FullListIndexOf(item) : -1;
}

int32
BOutlineListView::FullListIndexOf(BListItem* item) const
{
	if (item == NULL)
		return -1;
	for (int32 i = 0; i < FullListCountItems(); i++) {
		if (fFullList[i] == item)
			return i;
	}
	return -1;
}

BListItem*
BOutlineListView::FullListFirstItem() const
{
	return FullListItemAt(0);
}

BListItem*
BOutlineListView::FullListLastItem() const
{
	return FullListItemAt(FullListCountItems() - 1);
}

bool
BOutlineListView::FullListHasItem(BListItem* item) const
{
	return FullListIndexOf(item) >= 0;
}

int32
BOutlineListView::FullListCountItems() const
{
	return (int32)fFullList.size();
}

int32
BOutlineListView::FullListCurrentSelection(int32 index) const
{
	for (int32 i = 0; i < FullListCountItems(); i++) {
		// The index counts down on selected items alone, as the second test is skipped for others.
		// Index 1 passes the first selected item and returns the second.
		if (fFullList[i]->IsSelected() && index-- == 0)
			return i;
	}
	return -1;
}

bool
BOutlineListView::FullListIsEmpty() const
{
	return fFullList.empty();
}

void
BOutlineListView::FullListDoForEach(bool (*func)(BListItem* item))
{
	if (func == NULL)
		return;
	// The function returns true to stop the walk.
	for (int32 i = 0; i < FullListCountItems(); i++) {
		if (func(fFullList[i]))
			break;
	}
}

void
BOutlineListView::FullListDoForEach(bool (*func)(BListItem* item, void* data), void* data)
{
	if (func == NULL)
		return;
	for (int32 i = 0; i < FullListCountItems(); i++) {
		if (func(fFullList[i], data))
			break;
	}
}

// #pragma mark - expanding and collapsing

BListItem*
BOutlineListView::Superitem(const BListItem* item)
{
	int32 index = FullListIndexOf(const_cast<BListItem*>(item));
	if (index < 0)
		return NULL;
	uint32 level = item->OutlineLevel();
	// The nearest earlier item of a lower level, even if it is lower by more than one. At level 0
	// nothing can be lower, so the answer is NULL.
	for (int32 i = index - 1; i >= 0; i--) {
		if (fFullList[i]->OutlineLevel() < level)
			return fFullList[i];
	}
	return NULL;
}

void
BOutlineListView::Expand(BListItem* item)
{
	int32 index = FullListIndexOf(item);
	if (index < 0 || item->IsExpanded())
		return;
	item->SetExpanded(true);
	// For an item that is itself hidden, the flag is enough: _ShowUnder reads it when a superitem
	// is expanded.
	if (IndexOf(item) >= 0)
		_ShowUnder(index);
	Invalidate();
}

void
BOutlineListView::Collapse(BListItem* item)
{
	int32 index = FullListIndexOf(item);
	if (index < 0 || !item->IsExpanded())
		return;
	// The flags of the items below are left alone, so expanding this one again shows the same ones
	// open as before.
	item->SetExpanded(false);
	_HideUnder(index);
	Invalidate();
}

bool
BOutlineListView::IsExpanded(int32 fullListIndex)
{
	BListItem* item = FullListItemAt(fullListIndex);
	return item != NULL && item->IsExpanded();
}

// #pragma mark - sorting and walking

void
BOutlineListView::_SortRange(int32 begin, int32 end, uint32 level, bool recursive,
	int (*compare)(const BListItem* a, const BListItem* b))
{
	// The items of this level in [begin, end), each with its subtree, in sorted order.
	struct Subtree {
		int32 begin;
		int32 end;
	};
	std::vector<Subtree> trees;
	for (int32 i = begin; i < end;) {
		int32 next = _SubtreeEnd(i);
		if (fFullList[i]->OutlineLevel() == level)
			trees.push_back({i, next});
		i = next;
	}
	// Subtrees are compared by their first item and move as a whole. The sort is stable, so equal
	// items keep their order.
	std::stable_sort(trees.begin(), trees.end(), [&](const Subtree& a, const Subtree& b) {
		return compare(fFullList[a.begin], fFullList[b.begin]) < 0;
	});
	std::vector<BListItem*> sorted;
	for (const Subtree& tree : trees)
		sorted.insert(sorted.end(), fFullList.begin() + tree.begin, fFullList.begin() + tree.end);
	std::copy(sorted.begin(), sorted.end(), fFullList.begin() + begin);
	if (!recursive)
		return;
	// The boundaries are worked out anew, since the subtrees have moved by now.
	for (int32 i = begin; i < end;) {
		int32 next = _SubtreeEnd(i);
		if (next > i + 1)
			_SortRange(i + 1, next, level + 1, true, compare);
		i = next;
	}
}

void
BOutlineListView::FullListSortItems(int (*compare)(const BListItem* a, const BListItem* b))
{
	SortItemsUnder(NULL, false, compare);
}

void
BOutlineListView::SortItemsUnder(
	BListItem* under, bool oneLevelOnly, int (*compare)(const BListItem* a, const BListItem* b))
{
	if (compare == NULL)
		return;
	int32 begin = 0, end = FullListCountItems();
	uint32 level = 0;
	if (under != NULL) {
		int32 index = FullListIndexOf(under);
		if (index < 0)
			return;
		begin = index + 1;
		end = _SubtreeEnd(index);
		level = under->OutlineLevel() + 1;
	} else if (!fFullList.empty()) {
		level = fFullList[0]->OutlineLevel();
	}
	if (end - begin < 2)
		return;
	_SortRange(begin, end, level, !oneLevelOnly, compare);
	// The rows follow the new order, keeping what is selected.
	_Sync();
	Invalidate();
}

int32
BOutlineListView::CountItemsUnder(BListItem* under, bool oneLevelOnly) const
{
	int32 count = 0;
	// Each step walks the range from its start again, so the time grows with the square of the
	// count.
	while (ItemUnderAt(under, oneLevelOnly, count) != NULL)
		count++;
	return count;
}

BListItem*
BOutlineListView::ItemUnderAt(BListItem* under, bool oneLevelOnly, int32 index) const
{
	if (index < 0)
		return NULL;
	int32 begin = 0, end = FullListCountItems();
	// Without a superitem the range is the whole list, and its top level is taken to be that of
	// the first item, which need not be 0.
	uint32 level = fFullList.empty() ? 0 : fFullList[0]->OutlineLevel();
	if (under != NULL) {
		int32 at = FullListIndexOf(under);
		if (at < 0)
			return NULL;
		begin = at + 1;
		end = _SubtreeEnd(at);
		level = under->OutlineLevel() + 1;
	}
	for (int32 i = begin; i < end; i++) {
		if (oneLevelOnly && fFullList[i]->OutlineLevel() != level)
			continue;
		if (index-- == 0)
			return fFullList[i];
	}
	return NULL;
}

BListItem*
BOutlineListView::EachItemUnder(BListItem* under, bool oneLevelOnly,
	BListItem* (*eachFunc)(BListItem* item, void* data), void* data)
{
	if (eachFunc == NULL)
		return NULL;
	// Items are found by position on each pass, so a function that adds or removes items shifts
	// which one comes next.
	for (int32 i = 0;; i++) {
		BListItem* item = ItemUnderAt(under, oneLevelOnly, i);
		if (item == NULL)
			return NULL;
		BListItem* found = eachFunc(item, data);
		if (found != NULL)
			return found;
	}
}

// #pragma mark - drawing and input

BRect
BOutlineListView::LatchRect(BRect itemRect, int32 level) const
{
	float left = itemRect.left + level * kLevelIndent;
	float middle = floorf((itemRect.top + itemRect.bottom) / 2);
	// Nine pixels square, as edges are inclusive. For a row from 0,0 with its bottom at 17 and
	// level 1, left is 10 and middle is 8, giving 12,4 to 20,12.
	return BRect(left + 2, middle - 4, left + kLatchWidth - 2, middle + 4);
}

void
BOutlineListView::DrawLatch(BRect itemRect, int32 level, bool collapsed, bool, bool)
{
	BRect latch = LatchRect(itemRect, level);
	SetHighColor(vkit::kDarkEdge);
	if (collapsed) {
		// Pointing right: there is more under it.
		FillTriangle(BPoint(latch.left + 2, latch.top), BPoint(latch.left + 2, latch.bottom),
			BPoint(latch.left + 6, latch.top + 4));
	} else {
		FillTriangle(BPoint(latch.left, latch.top + 2), BPoint(latch.left + 8, latch.top + 2),
			BPoint(latch.left + 4, latch.top + 6));
	}
}

void
BOutlineListView::Draw(BRect)
{
	float bottom = Bounds().bottom;
	for (int32 row = 0; row < CountItems(); row++) {
		BRect frame = ItemFrame(row);
		if (frame.bottom < Bounds().top || frame.top > bottom)
			continue;
		BListItem* item = ItemAt(row);
		int32 level = (int32)item->OutlineLevel();
		// The row's background first, so that the latch shows on a selected row too.
		if (item->IsSelected()) {
			SetHighColor(vkit::kSelectedRow);
			FillRect(frame);
		}
		BRect content = frame;
		content.left += level * kLevelIndent + kLatchWidth;
		item->DrawItem(this, content, false);
		// After the item has drawn itself, so that its drawing does not cover the latch.
		if (_HasSubitems(FullListIndexOf(item)))
			DrawLatch(frame, level, !item->IsExpanded(), item->IsSelected(), false);
	}
}

void
BOutlineListView::MouseDown(BPoint where)
{
	int32 row = IndexOf(where);
	BListItem* item = ItemAt(row);
	if (item != NULL && _HasSubitems(FullListIndexOf(item))) {
		BRect latch = LatchRect(ItemFrame(row), (int32)item->OutlineLevel());
		// The target is larger than the latch drawn, 13 by 15 pixels instead of 9 by 9, to be
		// easier to hit.
		if (latch.InsetByCopy(-2, -3).Contains(where)) {
			if (item->IsExpanded())
				Collapse(item);
			else
				Expand(item);
			// A click on the latch stops here and does not reach the selection handling of
			// BListView.
			return;
		}
	}
	BListView::MouseDown(where);
}

void
BOutlineListView::KeyDown(const char* bytes, int32 numBytes)
{
	BListItem* item = ItemAt(CurrentSelection());
	if (numBytes == 1 && item != NULL) {
		int32 index = FullListIndexOf(item);
		switch (bytes[0]) {
			case B_RIGHT_ARROW:
				if (_HasSubitems(index))
					Expand(item);
				// The key is used up even when there is nothing to expand.
				return;
			case B_LEFT_ARROW:
				// Collapsed or without items under it: to the superitem.
				if (_HasSubitems(index) && item->IsExpanded()) {
					Collapse(item);
				} else {
					// The selected item has a row, so its superitems are shown and IndexOf finds
					// one. At the top level there is none and the selection stays.
					BListItem* super = Superitem(item);
					if (super != NULL)
						Select(IndexOf(super));
				}
				return;
			default:
				break;
		}
	}
	BListView::KeyDown(bytes, numBytes);
}

void
BOutlineListView::GetKitState(vkit::ViewState* state) const
{
	BListView::GetKitState(state);
	state->details["full_count"] = std::to_string(FullListCountItems());
	std::string expanded;
	for (int32 i = 0; i < FullListCountItems(); i++) {
		// One character for each item with others under it, hidden ones included, in full-list
		// order. An expanded item holding a collapsed one that has an item of its own gives "+-".
		if (_HasSubitems(i))
			expanded += fFullList[i]->IsExpanded() ? '+' : '-';
	}
	if (!expanded.empty())
		state->details["latches"] = expanded;
}
