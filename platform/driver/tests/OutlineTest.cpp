// Outline lists and the selection of several rows, as a user works them.
#include "ControlsFixture.h"

#include <List.h>
#include <OutlineListView.h>

#include <string.h>

namespace {

// Reads the rows through the BListView calls, so for an outline it returns just the visible rows:
// items under a collapsed one are left out. The cast is unchecked, so every item in the list must
// be a BStringItem.
std::vector<std::string>
texts(BListView* list)
{
	std::vector<std::string> rows;
	for (int32 i = 0; i < list->CountItems(); i++)
		rows.push_back(static_cast<BStringItem*>(list->ItemAt(i))->Text());
	return rows;
}

typedef std::vector<std::string> Rows;

int
by_text(const BListItem* a, const BListItem* b)
{
	return strcmp(
		static_cast<const BStringItem*>(a)->Text(), static_cast<const BStringItem*>(b)->Text());
}

// The lists do not own their items; these delete what they hold when they go.
class OwningList : public BListView {
public:
	using BListView::BListView;

	~OwningList() override
	{
		// The base destructor has not run yet, so the items can still be reached. Deleting one
		// does not take it off the list, so the count and the indexes hold for the whole loop.
		for (int32 i = 0; i < CountItems(); i++)
			delete ItemAt(i);
	}
};

class OwningOutline : public BOutlineListView {
public:
	using BOutlineListView::BOutlineListView;

	~OwningOutline() override
	{
		// Goes over the full list, because CountItems() would miss items hidden under a collapsed
		// one, such as Leek in OpenOutline().
		for (int32 i = 0; i < FullListCountItems(); i++)
			delete FullListItemAt(i);
	}
};

// A list that notes when the user drags a row, and takes the drag when asked to.
class DraggingList : public OwningList {
public:
	DraggingList(BRect frame) :
		OwningList(frame, "list", B_MULTIPLE_SELECTION_LIST)
	{
	}

	bool InitiateDrag(BPoint, int32 index, bool wasSelected) override
	{
		// Records the row's index at the time of the drag, not its text: a selected row at index 1
		// gives "1 selected".
		drags.push_back(std::to_string(index) + (wasSelected ? " selected" : ""));
		return true;
	}

	std::vector<std::string> drags;
};

} // namespace

// Full list indexes in the outline are Fruit 0, Apple 1, Pear 2, Williams 3, Conference 4,
// Vegetables 5, Leek 6 and Bread 7. A visible index is smaller for rows below a collapsed item.
class OutlineTest : public ControlsTest {
protected:
	// Fruit (Apple, Pear (Conference, Williams)), Vegetables (Leek), Bread.
	BOutlineListView* OpenOutline()
	{
		Open();
		BOutlineListView* list = new OwningOutline(BRect(10, 10, 200, 190), "outline");
		BStringItem* fruit = new BStringItem("Fruit");
		list->AddItem(fruit);
		list->AddUnder(new BStringItem("Apple"), fruit);
		BStringItem* pear = new BStringItem("Pear");
		list->AddUnder(pear, fruit);
		list->AddUnder(new BStringItem("Williams"), pear);
		list->AddUnder(new BStringItem("Conference"), pear);
		// The last argument starts the item collapsed, so Leek is hidden until a test opens it.
		BStringItem* vegetables = new BStringItem("Vegetables", 0, false);
		list->AddItem(vegetables);
		list->AddUnder(new BStringItem("Leek"), vegetables);
		list->AddItem(new BStringItem("Bread"));
		list->SetSelectionMessage(new BMessage('Sel '));
		Add(list);
		Show();
		return list;
	}

	// Takes a visible row index and gives a point in the list's own coordinates, halfway down the
	// row. The frame must be read afresh after each collapse or expansion, since the rows below
	// move.
	BPoint RowPoint(BListView* list, int32 row, float x)
	{
		BRect frame;
		EXPECT_TRUE(drv::WithWindow(Window(), [&](BWindow*) { frame = list->ItemFrame(row); }));
		return BPoint(x, floorf((frame.top + frame.bottom) / 2));
	}

	// The assertion returns from this helper only, so a test goes on after a failed lock.
	template<typename F>
	void Locked(F f)
	{
		ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) { f(); }));
	}
};

TEST_F(OutlineTest, RowsFollowTheLatches)
{
	BOutlineListView* list = OpenOutline();
	// A collapsed item hides what is under it.
	EXPECT_EQ(State("outline").items,
		Rows({"Fruit", "Apple", "Pear", "Williams", "Conference", "Vegetables", "Bread"}));
	EXPECT_EQ(State("outline").details["full_count"], "8");
	// One sign for each visible item that has subitems, from the top: Fruit and Pear are open,
	// Vegetables is closed.
	EXPECT_EQ(State("outline").details["latches"], "++-");

	// A click on the latch of Pear collapses it, and selects nothing.
	BPoint latch = RowPoint(list, 2, 10 + 6);
	ClickAt("outline", latch.x, latch.y);
	EXPECT_EQ(State("outline").items, Rows({"Fruit", "Apple", "Pear", "Vegetables", "Bread"}));
	EXPECT_TRUE(State("outline").selection.empty());
	// Vegetables' latch opens it.
	latch = RowPoint(list, 3, 6);
	// With Pear's two subitems gone, Vegetables has moved up from visible row 5 to 3. It is a
	// top-level item, so its latch is 10 pixels further left than Pear's.
	ClickAt("outline", latch.x, latch.y);
	EXPECT_EQ(
		State("outline").items, Rows({"Fruit", "Apple", "Pear", "Vegetables", "Leek", "Bread"}));

	// Keys: Left on an expanded item collapses it, on a collapsed one goes to its superitem.
	BPoint apple = RowPoint(list, 1, 60);
	ClickAt("outline", apple.x, apple.y);
	// Apple has no subitems to collapse, so Left goes to Fruit, row 0. The second Left then
	// collapses Fruit.
	drv::PressKey(B_LEFT_ARROW);
	Settle();
	EXPECT_EQ(State("outline").selection, std::vector<int32>({0}));
	drv::PressKey(B_LEFT_ARROW);
	Settle();
	EXPECT_EQ(State("outline").items, Rows({"Fruit", "Vegetables", "Leek", "Bread"}));
	drv::PressKey(B_RIGHT_ARROW);
	Settle();
	// Pear stays collapsed under the expanded Fruit.
	EXPECT_EQ(
		State("outline").items, Rows({"Fruit", "Apple", "Pear", "Vegetables", "Leek", "Bread"}));
}

TEST_F(OutlineTest, CollapsingDeselectsWhatItHides)
{
	BOutlineListView* list = OpenOutline();
	BPoint williams = RowPoint(list, 3, 80);
	ClickAt("outline", williams.x, williams.y);
	// Drops the message sent by the click, so that the last check sees only what the collapse
	// sends.
	fWindow->Received();
	Locked([&]() {
		EXPECT_EQ(list->FullListCurrentSelection(), 3);
		list->Collapse(list->FullListItemAt(0));
		EXPECT_EQ(list->CurrentSelection(), -1);
		EXPECT_EQ(list->FullListCurrentSelection(), -1);
		EXPECT_FALSE(list->FullListItemAt(3)->IsSelected());
	});
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Sel "}));
}

TEST_F(OutlineTest, TheFullListKnowsTheTree)
{
	BOutlineListView* list = OpenOutline();
	Locked([&]() {
		BListItem* fruit = list->FullListItemAt(0);
		BListItem* pear = list->FullListItemAt(2);
		EXPECT_EQ(list->FullListCountItems(), 8);
		EXPECT_EQ(list->Superitem(list->FullListItemAt(3)), pear);
		EXPECT_EQ(list->Superitem(fruit), nullptr);
		// With true only the level right below counts: Apple and Pear. With false Williams and
		// Conference count too, making 4. NULL stands for the top level, with its 3 items.
		EXPECT_EQ(list->CountItemsUnder(fruit, true), 2);
		EXPECT_EQ(list->CountItemsUnder(fruit, false), 4);
		EXPECT_EQ(list->CountItemsUnder(NULL, true), 3);
		EXPECT_EQ(list->ItemUnderAt(pear, true, 1), list->FullListItemAt(4));
		EXPECT_EQ(list->ItemUnderAt(pear, true, 2), nullptr);
		EXPECT_EQ(list->FullListItemAt(-1), nullptr);
		// These live on the stack, so the list must refuse them: an item it took would be deleted
		// again by OwningOutline.
		BStringItem nowhere("Nowhere"), orphan("Orphan"), stranger("Stranger");
		EXPECT_FALSE(list->AddItem(&nowhere, 99));
		EXPECT_FALSE(list->AddUnder(&orphan, &stranger));

		// Sorting keeps each item's subitems under it.
		list->FullListSortItems(&by_text);
		EXPECT_EQ(texts(list),
			Rows({"Bread", "Fruit", "Apple", "Pear", "Conference", "Williams", "Vegetables"}));

		// Removing an item takes its subitems with it; they are the program's again.
		int32 at = list->FullListIndexOf(pear);
		// Fetched before the removal, as they cannot be reached through the list afterwards. After
		// the sort Pear is at 3, so these are Conference at 4 and Williams at 5.
		BListItem* under[2] = {list->FullListItemAt(at + 1), list->FullListItemAt(at + 2)};
		BListItem* removed = list->RemoveItem(at);
		EXPECT_EQ(removed, pear);
		EXPECT_EQ(list->FullListCountItems(), 5);
		EXPECT_EQ(texts(list), Rows({"Bread", "Fruit", "Apple", "Vegetables"}));
		delete pear;
		delete under[0];
		delete under[1];
	});
}

TEST_F(ControlsTest, MultipleSelectionWithShiftAndCommand)
{
	Open();
	BListView* list =
		Add(new OwningList(BRect(10, 10, 150, 150), "list", B_MULTIPLE_SELECTION_LIST));
	for (int i = 0; i < 8; i++)
		list->AddItem(new BStringItem(("row " + std::to_string(i)).c_str()));
	list->SetSelectionMessage(new BMessage('Sel '));
	Show();
	float row = 0;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) { row = list->ItemAt(0)->Height(); }));
	auto click = [&](int32 index, uint32 modifiers) {
		ClickAt("list", 30, row * index + row / 2, modifiers);
	};
	// Each step starts from the selection the one before it left, so their order matters. The
	// command click that deselects row 2 still makes it the start of the next range, which adds 2
	// to 7 to the rows 1 and 6.
	struct Step {
		int32 row;
		uint32 modifiers;
		std::vector<int32> selection;
	} steps[] = {
		{1, 0, {1}},
		{4, B_SHIFT_KEY, {1, 2, 3, 4}},
		{2, B_SHIFT_KEY, {1, 2}}, // the range starts where it began
		{6, B_COMMAND_KEY, {1, 2, 6}},
		{2, B_COMMAND_KEY, {1, 6}},
		{7, B_SHIFT_KEY | B_COMMAND_KEY, {1, 2, 3, 4, 5, 6, 7}}, // from row 2 on, kept the rest
		{5, 0, {5}},
	};
	for (const Step& step : steps) {
		click(step.row, step.modifiers);
		EXPECT_EQ(State("list").selection, step.selection) << step.row;
	}
	// Shift with the arrows extends from the row clicked last.
	drv::PressKey(B_DOWN_ARROW, B_SHIFT_KEY);
	drv::PressKey(B_DOWN_ARROW, B_SHIFT_KEY);
	Settle();
	EXPECT_EQ(State("list").selection, std::vector<int32>({5, 6, 7}));
	// Row 5 stays the fixed end. The moving end goes from 7 to 4, so the range shrinks to row 5
	// and then grows upwards. The plain Up that follows starts from the moving end and selects row
	// 3 alone.
	drv::PressKey(B_UP_ARROW, B_SHIFT_KEY);
	drv::PressKey(B_UP_ARROW, B_SHIFT_KEY);
	drv::PressKey(B_UP_ARROW, B_SHIFT_KEY);
	Settle();
	EXPECT_EQ(State("list").selection, std::vector<int32>({4, 5}));
	drv::PressKey(B_UP_ARROW);
	Settle();
	EXPECT_EQ(State("list").selection, std::vector<int32>({3}));
	// The program's ranges, in and out of bounds.
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
		// The end is cut to the last row, 7, and row 3 stays selected because the call extends: 3,
		// 6, 7. DeselectExcept then drops 7.
		list->Select(6, 20, true);
		list->DeselectExcept(3, 6);
		EXPECT_EQ(list->CurrentSelection(0), 3);
		EXPECT_EQ(list->CurrentSelection(1), 6);
		EXPECT_EQ(list->CurrentSelection(2), -1);
	}));
}

TEST_F(ControlsTest, ProgramsReorderRowsAndTakeDrags)
{
	Open();
	DraggingList* list = Add(new DraggingList(BRect(10, 10, 150, 150)));
	for (int i = 0; i < 5; i++)
		list->AddItem(new BStringItem(("row " + std::to_string(i)).c_str()));
	Show();
	float row = 0;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
		row = list->ItemAt(0)->Height();
		// The selection belongs to the item, not the index: it follows "row 1" to index 3.
		list->Select(1);
		EXPECT_TRUE(list->MoveItem(1, 3));
		EXPECT_EQ(texts(list), Rows({"row 0", "row 2", "row 3", "row 1", "row 4"}));
		EXPECT_EQ(list->CurrentSelection(), 3);
		EXPECT_TRUE(list->SwapItems(0, 4));
		EXPECT_EQ(texts(list), Rows({"row 4", "row 2", "row 3", "row 1", "row 0"}));
		// With five rows the last valid target is 4.
		EXPECT_FALSE(list->MoveItem(0, 5));
		EXPECT_FALSE(list->SwapItems(-1, 2));
		BListItem* removed[2] = {list->ItemAt(1), list->ItemAt(2)};
		EXPECT_TRUE(list->RemoveItems(1, 2));
		// Only three rows are left, so nine from index 1 do not exist, and the call removes none
		// of them.
		EXPECT_FALSE(list->RemoveItems(1, 9));
		EXPECT_EQ(texts(list), Rows({"row 4", "row 1", "row 0"}));
		delete removed[0];
		delete removed[1];
	}));
	// Pressed on row 1 (selected) and moved away: the list asks once.
	BPoint start = ScreenPoint("list", 30, row * 1 + row / 2);
	drv::MouseDown(start);
	drv::MouseMove(start + BPoint(0, 2), B_PRIMARY_MOUSE_BUTTON);
	drv::MouseMove(start + BPoint(0, 20), B_PRIMARY_MOUSE_BUTTON);
	drv::MouseMove(start + BPoint(0, 40), B_PRIMARY_MOUSE_BUTTON);
	drv::MouseUp(start + BPoint(0, 40));
	Settle();
	// The moves after the drag was taken add no second entry.
	EXPECT_EQ(list->drags, std::vector<std::string>({"1 selected"}));
	// A click without moving is no drag.
	ClickAt("list", 30, row / 2);
	EXPECT_EQ(list->drags.size(), 1u);
}
