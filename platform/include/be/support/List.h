/*
 * BList: an ordered list of pointers. The list owns only its array: the items are the
 * caller's. Indexes run from 0 to CountItems() - 1; an index outside them gives NULL or false,
 * never a crash.
 */
#ifndef _BE_LIST_H
#define _BE_LIST_H

#include <BeBuild.h>
#include <SupportDefs.h>

class BList {
public:
	// The array grows and shrinks by blocks of blockSize items.
	BList(int32 blockSize = 20);
	BList(const BList& other);
	virtual ~BList();

	BList& operator=(const BList& other);
	bool operator==(const BList& other) const;
	bool operator!=(const BList& other) const;

	bool AddItem(void* item);
	bool AddItem(void* item, int32 index);
	bool AddList(const BList* list);
	bool AddList(const BList* list, int32 index);

	bool RemoveItem(void* item);
	void* RemoveItem(int32 index);
	bool RemoveItems(int32 index, int32 count);
	bool ReplaceItem(int32 index, void* item);
	void MakeEmpty();

	bool SwapItems(int32 indexA, int32 indexB);
	bool MoveItem(int32 fromIndex, int32 toIndex);
	// compare gets pointers to two items, as qsort() gives them.
	void SortItems(int (*compare)(const void*, const void*));

	void* ItemAt(int32 index) const;
	void* ItemAtFast(int32 index) const { return fItems[index]; }
	void* FirstItem() const;
	void* LastItem() const;
	void* Items() const { return fItems; }

	bool HasItem(void* item) const;
	bool HasItem(const void* item) const;
	int32 IndexOf(void* item) const;
	int32 IndexOf(const void* item) const;
	int32 CountItems() const { return fCount; }
	bool IsEmpty() const { return fCount == 0; }

	// Calls func for each item in order until it returns true.
	void DoForEach(bool (*func)(void* item));
	void DoForEach(bool (*func)(void* item, void* arg), void* arg);

private:
	bool _Resize(int32 count);

	void** fItems;
	int32 fCount;
	int32 fAllocated;
	int32 fBlockSize;
};

#endif /* _BE_LIST_H */
