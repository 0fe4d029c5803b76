/*
 * BList against a plain vector: the same edits, good and bad, applied to both, must leave the
 * same items; an edit the list refuses leaves it as it was.
 */
#include <List.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Drives a BList through random and fixed edits and compares it with what a vector or a literal
// list says it should hold. Items are small integers cast to pointers, so they are compared but
// must never be dereferenced. ExpectSame() checks the size, the contents and the answers just
// outside both ends. The fixed cases cover adding a list to itself, searching, copying, sorting
// and a walk that stops early.
void*
Item(intptr_t n)
{
	return (void*)n;
}


void
ExpectSame(const BList& list, const std::vector<void*>& model)
{
	ASSERT_EQ(list.CountItems(), (int32)model.size());
	for (size_t i = 0; i < model.size(); i++)
		ASSERT_EQ(list.ItemAt((int32)i), model[i]) << "at " << i;
	EXPECT_EQ(list.ItemAt(-1), nullptr);
	EXPECT_EQ(list.ItemAt((int32)model.size()), nullptr);
	EXPECT_EQ(list.FirstItem(), model.empty() ? nullptr : model.front());
	EXPECT_EQ(list.LastItem(), model.empty() ? nullptr : model.back());
	EXPECT_EQ(list.IsEmpty(), model.empty());
}

} // namespace


TEST(List, RandomEditsMatchAVector)
{
	// The fixed seed repeats the same sequence each run, so the step number in a failure can be
	// reproduced.
	std::mt19937 random(7);
	for (int32 blockSize : {1, 3, 20}) {
		BList list(blockSize);
		std::vector<void*> model;
		intptr_t next = 1;
		for (int step = 0; step < 3000; step++) {
			int32 size = (int32)model.size();
			// Indexes a little outside the list too, so that refusals are exercised.
			int32 index = (int32)(random() % (size + 5)) - 2;
			// Both indexes run from -2 to size + 2, which also keeps the modulus above zero for an
			// empty list.
			int32 other = (int32)(random() % (size + 5)) - 2;
			bool inside = index >= 0 && index < size;
			bool otherInside = other >= 0 && other < size;
			switch (random() % 9) {
				case 0:
				case 1:
				{
					bool fits = index >= 0 && index <= size;
					ASSERT_EQ(list.AddItem(Item(next), index), fits);
					if (fits)
						model.insert(model.begin() + index, Item(next));
					next++;
					break;
				}
				case 2:
					ASSERT_TRUE(list.AddItem(Item(next)));
					model.push_back(Item(next++));
					break;
				case 3:
					ASSERT_EQ(list.RemoveItem(index), inside ? model[index] : nullptr);
					if (inside)
						model.erase(model.begin() + index);
					break;
				case 4:
				{
					int32 count = (int32)(random() % 4);
					ASSERT_EQ(list.RemoveItems(index, count), inside);
					// A count reaching past the end is expected to remove what is there: index 4
					// and count 3 in a list of 6 erase two items.
					if (inside)
						model.erase(
							model.begin() + index, model.begin() + std::min(size, index + count));
					break;
				}
				case 5:
					ASSERT_EQ(list.MoveItem(index, other), inside && otherInside);
					if (inside && otherInside) {
						void* item = model[index];
						model.erase(model.begin() + index);
						// The target counts in the list after removal: moving 0 to 2 in a, b, c
						// gives b, c, a.
						model.insert(model.begin() + other, item);
					}
					break;
				case 6:
					ASSERT_EQ(list.SwapItems(index, other), inside && otherInside);
					if (inside && otherInside)
						std::swap(model[index], model[other]);
					break;
				case 7:
					ASSERT_EQ(list.ReplaceItem(index, Item(next)), inside);
					if (inside)
						model[index] = Item(next);
					next++;
					break;
				case 8:
				{
					BList copy(list);
					bool fits = index >= 0 && index <= size;
					ASSERT_EQ(list.AddList(&copy, index), fits);
					if (fits) {
						// A vector may not insert a range of its own elements, so the model needs
						// a copy.
						std::vector<void*> added = model;
						model.insert(model.begin() + index, added.begin(), added.end());
					}
					// Adding the list to itself doubles it, so without this limit the sizes would
					// explode.
					if (model.size() > 200) {
						list.MakeEmpty();
						model.clear();
					}
					break;
				}
			}
			// A fatal failure inside the helper returns only from the helper; this wrapper stops
			// the test too.
			ASSERT_NO_FATAL_FAILURE(ExpectSame(list, model)) << "after step " << step;
		}
	}
}


TEST(List, AddsItselfAndFindsItems)
{
	BList list;
	list.AddItem(Item(1));
	list.AddItem(Item(2));
	ASSERT_TRUE(list.AddList(&list, 1));
	// Inserting 1, 2 at index 1 of itself puts the whole old list between its two items.
	ExpectSame(list, {Item(1), Item(1), Item(2), Item(2)});
	EXPECT_EQ(list.IndexOf(Item(2)), 2);
	EXPECT_TRUE(list.HasItem(Item(1)));
	EXPECT_FALSE(list.HasItem(Item(3)));
	EXPECT_TRUE(list.RemoveItem(Item(1)));
	ExpectSame(list, {Item(1), Item(2), Item(2)});
	EXPECT_FALSE(list.RemoveItem(Item(3)));
	EXPECT_FALSE(list.AddList(NULL));

	BList copy;
	copy = list;
	EXPECT_TRUE(copy == list);
	copy.ReplaceItem(0, Item(9));
	EXPECT_TRUE(copy != list);
}


// The comparison gets pointers to the items, as qsort() gives them; DoForEach stops at true.
TEST(List, SortsByPointersToItemsAndStopsWalking)
{
	BList list;
	for (intptr_t n : {5, 3, 9, 1})
		list.AddItem(Item(n));
	list.SortItems([](const void* a, const void* b) {
		intptr_t x = *(const intptr_t*)a;
		intptr_t y = *(const intptr_t*)b;
		return x < y ? -1 : x > y;
	});
	ExpectSame(list, {Item(1), Item(3), Item(5), Item(9)});

	// Static, so that the lambda can reach it without a capture; clearing it keeps a repeated run
	// from seeing old items.
	static std::vector<intptr_t> seen;
	seen.clear();
	list.DoForEach([](void* item) {
		seen.push_back((intptr_t)item);
		return (intptr_t)item == 5;
	});
	EXPECT_EQ(seen, (std::vector<intptr_t>{1, 3, 5}));
}
