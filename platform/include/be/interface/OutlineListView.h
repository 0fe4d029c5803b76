/*
 * BOutlineListView: a list whose items nest, by their outline levels, under the item above
 * them of a lower level. An item with items under it shows a latch: a click on it, or Right
 * and Left with the item selected, expands and collapses it. The list holds every item (the
 * "full list"); the rows shown are those whose superitems are all expanded, and the indices
 * that BListView's calls take and give are rows shown. Items that a collapse hides are
 * deselected. Removing an item removes the items under it too.
 */
#ifndef _OUTLINE_LIST_VIEW_H
#define _OUTLINE_LIST_VIEW_H

#include <BeBuild.h>
#include <ListView.h>

#include <vector>

class BOutlineListView : public BListView {
public:
	BOutlineListView(BRect frame, const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	// Without a frame, for layouts: it takes its preferred size when it is attached.
	BOutlineListView(const char* name, list_view_type type = B_SINGLE_SELECTION_LIST,
		uint32 flags = B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	/* The archive holds, beside the list's (without its rows), every item of the full list in
	 * "_l_full_items". */
	BOutlineListView(BMessage* archive);
	virtual ~BOutlineListView();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void KeyDown(const char* bytes, int32 numBytes);

	// At the end of the full list, or at a place in it.
	virtual bool AddUnder(BListItem* item, BListItem* superitem);
	virtual bool AddItem(BListItem* item);
	virtual bool AddItem(BListItem* item, int32 fullListIndex);
	virtual bool AddList(BList* newItems);
	virtual bool AddList(BList* newItems, int32 fullListIndex);
	virtual bool RemoveItem(BListItem* item);
	virtual BListItem* RemoveItem(int32 fullListIndex);
	virtual bool RemoveItems(int32 fullListIndex, int32 count);
	virtual void MakeEmpty();

	BListItem* FullListItemAt(int32 fullListIndex) const;
	int32 FullListIndexOf(BPoint point) const;
	int32 FullListIndexOf(BListItem* item) const;
	BListItem* FullListFirstItem() const;
	BListItem* FullListLastItem() const;
	bool FullListHasItem(BListItem* item) const;
	int32 FullListCountItems() const;
	int32 FullListCurrentSelection(int32 index = 0) const;
	bool FullListIsEmpty() const;
	void FullListDoForEach(bool (*func)(BListItem* item));
	void FullListDoForEach(bool (*func)(BListItem* item, void* data), void* data);

	BListItem* Superitem(const BListItem* item);
	void Expand(BListItem* item);
	void Collapse(BListItem* item);
	bool IsExpanded(int32 fullListIndex);

	// Sorts the items of each level among their siblings; items under them go along.
	void FullListSortItems(int (*compare)(const BListItem* a, const BListItem* b));
	void SortItemsUnder(BListItem* under, bool oneLevelOnly,
		int (*compare)(const BListItem* a, const BListItem* b));
	// The items under an item (NULL: the whole list), all or only those one level below.
	int32 CountItemsUnder(BListItem* under, bool oneLevelOnly) const;
	BListItem* EachItemUnder(BListItem* under, bool oneLevelOnly,
		BListItem* (*eachFunc)(BListItem* item, void* data), void* data);
	BListItem* ItemUnderAt(BListItem* under, bool oneLevelOnly, int32 index) const;

	// Where an item's latch shows, in a row's frame, and how it is drawn.
	virtual BRect LatchRect(BRect itemRect, int32 level) const;
	virtual void DrawLatch(
		BRect itemRect, int32 level, bool collapsed, bool highlighted, bool misTracked);

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BOutlineListView"; }

private:
	bool _HasSubitems(int32 fullIndex) const;
	// The end of the item's subtree in the full list (one past its last item under it).
	int32 _SubtreeEnd(int32 fullIndex) const;
	bool _IsShown(int32 fullIndex) const;
	// Where in the rows shown the item at this place of the full list goes.
	int32 _RowBefore(int32 fullIndex) const;
	void _ShowUnder(int32 fullIndex);
	void _HideUnder(int32 fullIndex);
	// Makes the rows shown what the full list and its latches say.
	void _Sync();
	void _SortRange(int32 begin, int32 end, uint32 level, bool recursive,
		int (*compare)(const BListItem* a, const BListItem* b));

	std::vector<BListItem*> fFullList;
};

#endif /* _OUTLINE_LIST_VIEW_H */
