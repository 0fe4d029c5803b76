/* BList: an ordered list of pointers in one array. */

#include <List.h>

#include <stdlib.h>
#include <string.h>


// Keeps pointers in order in one malloc'd array that the list owns; the objects they point to are
// never freed here. Additions call _Resize() before they move items, since the room must exist
// first, and removals call it afterwards, since shrinking cuts off the tail. Methods that take an
// index check it against fCount and return false or NULL when it is out of range. The fCount slots
// in use are contiguous, so changes in the middle shift the rest.
BList::BList(int32 blockSize) :
	fItems(NULL),
	fCount(0),
	fAllocated(0),
	fBlockSize(blockSize > 0 ? blockSize : 1)
{
}


BList::BList(const BList& other) :
	fItems(NULL),
	fCount(0),
	fAllocated(0),
	fBlockSize(other.fBlockSize)
{
	*this = other;
}


BList::~BList()
{
	free(fItems);
}


BList&
BList::operator=(const BList& other)
{
	if (&other == this)
		return *this;
	fBlockSize = other.fBlockSize;
	// If there is no room, this list keeps its former items and count.
	if (_Resize(other.fCount)) {
		fCount = other.fCount;
		if (fCount > 0)
			memcpy(fItems, other.fItems, fCount * sizeof(void*));
	}
	return *this;
}


// Compares the pointers themselves, in order, not what they point to. Two empty lists are equal
// even if one has no array yet.
bool
BList::operator==(const BList& other) const
{
	return fCount == other.fCount
		&& (fCount == 0 || memcmp(fItems, other.fItems, fCount * sizeof(void*)) == 0);
}


bool
BList::operator!=(const BList& other) const
{
	return !(*this == other);
}


// Makes room for count items, in whole blocks; the array shrinks once it is two blocks larger
// than needed, so that a list that grows and shrinks by one does not reallocate each time.
bool
BList::_Resize(int32 count)
{
	int64 blocks = ((int64)count + fBlockSize - 1) / fBlockSize;
	// An empty list keeps one block, which also avoids a realloc() to size 0.
	if (blocks == 0)
		blocks = 1;
	int64 wanted = blocks * fBlockSize;
	if (wanted > INT32_MAX / (int64)sizeof(void*))
		return false;
	// With blocks of 20 and 60 slots allocated, 21 items want 40 slots and the array stays; 20
	// items want 20, and it shrinks.
	if (wanted <= fAllocated && wanted + 2 * fBlockSize > fAllocated)
		return true;
	void** items = (void**)realloc(fItems, wanted * sizeof(void*));
	// A failed shrink still counts as success, because the old array is intact and large enough.
	if (items == NULL)
		return wanted <= fAllocated;
	fItems = items;
	fAllocated = (int32)wanted;
	return true;
}


bool
BList::AddItem(void* item, int32 index)
{
	if (index < 0 || index > fCount || fCount == INT32_MAX || !_Resize(fCount + 1))
		return false;
	memmove(fItems + index + 1, fItems + index, (fCount - index) * sizeof(void*));
	fItems[index] = item;
	fCount++;
	return true;
}


bool
BList::AddItem(void* item)
{
	return AddItem(item, fCount);
}


bool
BList::AddList(const BList* list, int32 index)
{
	if (list == NULL || index < 0 || index > fCount)
		return false;
	int32 added = list->fCount;
	if (added == 0)
		return true;
	if ((int64)fCount + added > INT32_MAX || !_Resize(fCount + added))
		return false;
	// The list may be this one: its items are copied before they move.
	void** copy = (void**)malloc(added * sizeof(void*));
	if (copy == NULL)
		return false;
	// Copied after _Resize(), which may have moved the array if both lists are the same. Adding
	// [A, B] to itself at index 1 gives [A, A, B, B].
	memcpy(copy, list->fItems, added * sizeof(void*));
	memmove(fItems + index + added, fItems + index, (fCount - index) * sizeof(void*));
	memcpy(fItems + index, copy, added * sizeof(void*));
	free(copy);
	fCount += added;
	return true;
}


bool
BList::AddList(const BList* list)
{
	return AddList(list, fCount);
}


// Removes just the first match; later duplicates stay.
bool
BList::RemoveItem(void* item)
{
	int32 index = IndexOf(item);
	if (index < 0)
		return false;
	RemoveItem(index);
	return true;
}


void*
BList::RemoveItem(int32 index)
{
	if (index < 0 || index >= fCount)
		return NULL;
	void* item = fItems[index];
	RemoveItems(index, 1);
	return item;
}


bool
BList::RemoveItems(int32 index, int32 count)
{
	if (index < 0 || index >= fCount || count < 0)
		return false;
	// A count past the end is cut down: removing 10 from index 3 of 5 items removes 2.
	if (count > fCount - index)
		count = fCount - index;
	memmove(fItems + index, fItems + index + count, (fCount - index - count) * sizeof(void*));
	fCount -= count;
	_Resize(fCount);
	return true;
}


bool
BList::ReplaceItem(int32 index, void* item)
{
	if (index < 0 || index >= fCount)
		return false;
	fItems[index] = item;
	return true;
}


void
BList::MakeEmpty()
{
	fCount = 0;
	_Resize(0);
}


bool
BList::SwapItems(int32 indexA, int32 indexB)
{
	if (indexA < 0 || indexA >= fCount || indexB < 0 || indexB >= fCount)
		return false;
	void* item = fItems[indexA];
	fItems[indexA] = fItems[indexB];
	fItems[indexB] = item;
	return true;
}


bool
BList::MoveItem(int32 fromIndex, int32 toIndex)
{
	if (fromIndex < 0 || fromIndex >= fCount || toIndex < 0 || toIndex >= fCount)
		return false;
	void* item = fItems[fromIndex];
	// The items between the two places shift by one to close the gap. Moving 0 to 2 in [A, B, C,
	// D] gives [B, C, A, D]; moving 3 to 1 gives [A, D, B, C].
	if (fromIndex < toIndex)
		memmove(fItems + fromIndex, fItems + fromIndex + 1, (toIndex - fromIndex) * sizeof(void*));
	else
		memmove(fItems + toIndex + 1, fItems + toIndex, (fromIndex - toIndex) * sizeof(void*));
	fItems[toIndex] = item;
	return true;
}


// As with qsort(), compare receives pointers to the slots, so it must dereference once to get an
// item. Items that compare equal may end up in either order.
void
BList::SortItems(int (*compare)(const void*, const void*))
{
	if (compare != NULL && fCount > 1)
		qsort(fItems, fCount, sizeof(void*), compare);
}


void*
BList::ItemAt(int32 index) const
{
	return index >= 0 && index < fCount ? fItems[index] : NULL;
}


void*
BList::FirstItem() const
{
	return fCount > 0 ? fItems[0] : NULL;
}


// NULL means an empty list, but may also be a stored NULL item; the count tells them apart.
void*
BList::LastItem() const
{
	return fCount > 0 ? fItems[fCount - 1] : NULL;
}


int32
BList::IndexOf(const void* item) const
{
	for (int32 i = 0; i < fCount; i++) {
		if (fItems[i] == item)
			return i;
	}
	return -1;
}


int32
BList::IndexOf(void* item) const
{
	return IndexOf((const void*)item);
}


bool
BList::HasItem(const void* item) const
{
	return IndexOf(item) >= 0;
}


bool
BList::HasItem(void* item) const
{
	return IndexOf((const void*)item) >= 0;
}


void
BList::DoForEach(bool (*func)(void* item))
{
	if (func == NULL)
		return;
	// A true result from func ends the walk. The count and array are read anew on each pass, so if
	// func removes the current item, the one that moves into its place is skipped.
	for (int32 i = 0; i < fCount; i++) {
		if (func(fItems[i]))
			break;
	}
}


void
BList::DoForEach(bool (*func)(void* item, void* arg), void* arg)
{
	if (func == NULL)
		return;
	for (int32 i = 0; i < fCount; i++) {
		if (func(fItems[i], arg))
			break;
	}
}
