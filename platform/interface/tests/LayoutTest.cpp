/*
 * Layouts on their own, without a window: how groups, grids and cards share out room from
 * their items' sizes, and what they do with bad input (limits that contradict, views in two
 * layouts, views that leave, thousands of items).
 */
#include <Box.h>
#include <CardLayout.h>
#include <GridLayout.h>
#include <GroupLayout.h>
#include <LayoutBuilder.h>
#include <LayoutUtils.h>
#include <SpaceLayoutItem.h>
#include <View.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A view of explicit sizes in pixels (a size of n pixels is a BSize of n - 1); 0 for a
// maximum means unlimited.
BView*
Box(const char* name, float minWidth, float preferredWidth, float maxWidth, float minHeight = 10,
	float preferredHeight = 20, float maxHeight = 0)
{
	BView* view = new BView(name, 0);
	view->SetExplicitMinSize(BSize(minWidth - 1, minHeight - 1));
	view->SetExplicitPreferredSize(BSize(preferredWidth - 1, preferredHeight - 1));
	view->SetExplicitMaxSize(BSize(maxWidth > 0 ? maxWidth - 1 : B_SIZE_UNLIMITED,
		maxHeight > 0 ? maxHeight - 1 : B_SIZE_UNLIMITED));
	return view;
}

// The root of a layout: a view of the given size that lays itself out.
struct Root {
	explicit Root(BLayout* layout) :
		view(new BView(BRect(0, 0, 99, 99), "root", 0, 0))
	{
		view->SetLayout(layout);
	}
	~Root() { delete view; }

	void LayOut(float width, float height)
	{
		view->ResizeTo(width - 1, height - 1);
		view->Layout(false);
	}

	BRect Frame(const char* name) const { return view->FindView(name)->Frame(); }

	BView* view;
};

} // namespace

TEST(LayoutTest, AGroupSharesRoomByPreferenceWeightAndLimits)
{
	BGroupLayout* group = new BGroupLayout(B_HORIZONTAL, 10);
	group->SetInsets(5);
	Root root(group);
	group->AddView(Box("a", 20, 50, 100));
	group->AddView(Box("b", 20, 50, 0));
	group->AddView(Box("c", 30, 30, 30));

	// Insets, items and spacing: 5 + 50 + 10 + 50 + 10 + 30 + 5.
	EXPECT_EQ(root.view->PreferredSize(), BSize(159, 29));
	EXPECT_EQ(root.view->MinSize(), BSize(5 + 20 + 10 + 20 + 10 + 30 + 5 - 1, 19));
	EXPECT_EQ(root.view->MaxSize().width, B_SIZE_UNLIMITED);

	struct Case {
		float width;
		BRect a, b, c;
	} cases[] = {
		// Preferred: every item at its preferred width.
		{160, BRect(5, 5, 54, 94), BRect(65, 5, 114, 94), BRect(125, 5, 154, 94)},
		// Wider: a grows to its maximum, b takes the rest; c keeps its fixed width.
		{300, BRect(5, 5, 104, 94), BRect(115, 5, 254, 94), BRect(265, 5, 294, 94)},
		// Narrower: a and b give way evenly, c cannot.
		{120, BRect(5, 5, 34, 94), BRect(45, 5, 74, 94), BRect(85, 5, 114, 94)},
		// Too narrow even for the minimums: they stay and run over the end.
		{60, BRect(5, 5, 24, 94), BRect(35, 5, 54, 94), BRect(65, 5, 94, 94)},
	};
	for (const Case& c : cases) {
		root.LayOut(c.width, 100);
		EXPECT_EQ(root.Frame("a"), c.a) << c.width;
		EXPECT_EQ(root.Frame("b"), c.b) << c.width;
		EXPECT_EQ(root.Frame("c"), c.c) << c.width;
	}

	// Weights share what lies beyond the preferred sizes.
	group->SetItemWeight(0, 1);
	group->SetItemWeight(1, 3);
	group->SetItemWeight(2, 0);
	root.LayOut(240, 100); // 80 to share: 20 and 60
	EXPECT_EQ(root.Frame("a"), BRect(5, 5, 74, 94));
	EXPECT_EQ(root.Frame("b"), BRect(85, 5, 194, 94));
	EXPECT_EQ(root.Frame("c"), BRect(205, 5, 234, 94));
}

TEST(LayoutTest, ItemsStandInTheirCellsByTheirAlignment)
{
	BGroupLayout* group = new BGroupLayout(B_VERTICAL, 0);
	Root root(group);
	BView* left = Box("left", 20, 20, 20, 10, 10, 10);
	left->SetExplicitAlignment(BAlignment(B_ALIGN_LEFT, B_ALIGN_TOP));
	BView* middle = Box("middle", 20, 20, 20, 10, 10, 10);
	BView* right = Box("right", 20, 20, 20, 10, 10, 10);
	right->SetExplicitAlignment(BAlignment(B_ALIGN_RIGHT, B_ALIGN_BOTTOM));
	BView* full = Box("full", 20, 20, 20, 10, 10, 10);
	full->SetExplicitAlignment(BAlignment(B_ALIGN_USE_FULL_WIDTH, B_ALIGN_USE_FULL_HEIGHT));
	group->AddView(left);
	group->AddView(middle);
	group->AddView(right);
	group->AddView(full);
	root.LayOut(100, 40);
	EXPECT_EQ(root.Frame("left"), BRect(0, 0, 19, 9));
	EXPECT_EQ(root.Frame("middle"), BRect(40, 10, 59, 19));
	EXPECT_EQ(root.Frame("right"), BRect(80, 20, 99, 29));
	EXPECT_EQ(root.Frame("full"), BRect(0, 30, 99, 39));
	// Everything at its maximum: the cells share what is left over, and the items stand in
	// them as aligned.
	root.LayOut(100, 60);
	EXPECT_EQ(root.Frame("left"), BRect(0, 0, 19, 9));
	EXPECT_EQ(root.Frame("middle"), BRect(40, 17, 59, 26));
	EXPECT_EQ(root.Frame("right"), BRect(80, 35, 99, 44));
	EXPECT_EQ(root.Frame("full"), BRect(0, 45, 99, 59));
}

TEST(LayoutTest, GlueStrutsAndHiddenItems)
{
	BGroupLayout* group = new BGroupLayout(B_HORIZONTAL, 4);
	Root root(group);
	group->AddView(Box("a", 10, 10, 10));
	group->AddItem(BSpaceLayoutItem::CreateGlue());
	group->AddView(Box("b", 10, 10, 10));
	group->AddItem(BSpaceLayoutItem::CreateHorizontalStrut(7));
	group->AddView(Box("c", 10, 10, 10));
	// The glue takes what the others leave; the strut keeps its 7 pixels.
	root.LayOut(100, 20);
	EXPECT_EQ(root.Frame("a"), BRect(0, 0, 9, 19));
	EXPECT_EQ(root.Frame("c"), BRect(90, 0, 99, 19));
	EXPECT_EQ(root.Frame("b"), BRect(90 - 4 - 7 - 4 - 10, 0, 90 - 4 - 7 - 4 - 1, 19));

	// A hidden item takes no room and no spacing; shown again, it takes them back.
	root.view->FindView("b")->Hide();
	EXPECT_EQ(root.view->MinSize().width, 10 + 4 + 0 + 4 + 7 + 4 + 10 - 1);
	root.view->FindView("b")->Show();
	EXPECT_EQ(root.view->MinSize().width, 10 + 4 + 0 + 4 + 10 + 4 + 7 + 4 + 10 - 1);
}

TEST(LayoutTest, AGridLinesUpColumnsAndRowsAndSpansCells)
{
	BGridLayout* grid = new BGridLayout(10, 5);
	Root root(grid);
	grid->AddView(Box("label1", 30, 30, 30), 0, 0);
	grid->AddView(Box("field1", 40, 60, 0), 1, 0);
	grid->AddView(Box("label2", 50, 50, 50), 0, 1);
	grid->AddView(Box("field2", 40, 80, 0), 1, 1);
	// Across both columns, wider than both: the columns widen by their weights.
	grid->AddView(Box("wide", 200, 200, 0), 0, 2, 2);
	EXPECT_EQ(grid->CountColumns(), 2);
	EXPECT_EQ(grid->CountRows(), 3);
	EXPECT_EQ(grid->ItemAt(1, 2), grid->ItemAt(0, 2));

	// Column 0 is 50 (label2) and may be no wider; the wide item needs 200, so column 1 takes
	// the rest: 200 = 50 + 10 + 140.
	EXPECT_EQ(root.view->PreferredSize(), BSize(199, 20 + 5 + 20 + 5 + 20 - 1));
	root.LayOut(200, 70);
	EXPECT_EQ(root.Frame("label2"), BRect(0, 25, 49, 44));
	// The narrower label stands in the middle of its cell, as views do unless aligned.
	EXPECT_EQ(root.Frame("label1"), BRect(10, 0, 39, 19));
	EXPECT_EQ(root.Frame("field1"), BRect(60, 0, 199, 19));
	EXPECT_EQ(root.Frame("field2"), BRect(60, 25, 199, 44));
	EXPECT_EQ(root.Frame("wide"), BRect(0, 50, 199, 69));

	// A heavier column takes more of the room beyond the preferred widths.
	grid->SetColumnWeight(0, 0);
	root.LayOut(300, 70);
	BRect label = root.Frame("label2");
	EXPECT_EQ(root.Frame("field2").right, 299);
	EXPECT_LT(label.right, root.Frame("field2").left);

	// A taken cell refuses another item; a column with nothing shown in it takes no room.
	BView* extra = Box("extra", 10, 10, 10);
	EXPECT_EQ(grid->AddView(extra, 1, 1), (BLayoutItem*)NULL);
	EXPECT_NE(grid->AddView(extra, 5, 0), (BLayoutItem*)NULL);
	extra->Hide();
	EXPECT_EQ(root.view->PreferredSize().width, 199);
}

TEST(LayoutTest, ContradictoryLimitsAreSettledByTheMinimum)
{
	BGroupLayout* group = new BGroupLayout(B_HORIZONTAL, 0);
	Root root(group);
	// Minimum above maximum, preferred below both: the item keeps its minimum.
	group->AddView(Box("odd", 40, 5, 20, 30, 1, 10));
	group->AddView(Box("fill", 0, 0, 0));
	EXPECT_EQ(root.view->MinSize(), BSize(39, 29));
	root.LayOut(100, 50);
	EXPECT_EQ(root.Frame("odd").Width(), 39);
	EXPECT_EQ(root.Frame("odd").Height(), 29);

	// The same for the root of a window's sizes.
	BSize min(50, 50), max(10, 10), preferred(0, 100);
	BLayoutUtils::FixSizeConstraints(min, max, preferred);
	EXPECT_EQ(max, BSize(50, 50));
	EXPECT_EQ(preferred, BSize(50, 50));
}

TEST(LayoutTest, NestedLayoutsPlaceTheirViewsInTheOwnersView)
{
	BGroupLayout* outer = new BGroupLayout(B_VERTICAL, 0);
	Root root(outer);
	BGroupLayout* row = new BGroupLayout(B_HORIZONTAL, 0);
	row->AddView(Box("one", 10, 10, 10, 10, 10, 10));
	row->AddView(Box("two", 10, 10, 10, 10, 10, 10));
	// Views added before the layout had a view join the owner once it does.
	EXPECT_EQ(root.view->FindView("one"), (BView*)NULL);
	EXPECT_TRUE(outer->AddItem(row));
	EXPECT_EQ(root.view->FindView("one")->Parent(), root.view);
	row->SetInsets(3, 0, 0, 0);
	outer->AddView(Box("below", 30, 30, 0, 10, 10, 10));
	root.LayOut(40, 20);
	// The row's items may not grow: their cells share the 17 pixels they leave, and each
	// stands in the middle of its own (glue would keep them together).
	EXPECT_EQ(root.Frame("one"), BRect(7, 0, 16, 9));
	EXPECT_EQ(root.Frame("two"), BRect(26, 0, 35, 9));
	EXPECT_EQ(root.Frame("below"), BRect(0, 10, 39, 19));

	// A layout holds no layout above it, nor one that belongs to a view.
	EXPECT_FALSE(row->AddItem(outer));
	BGroupLayout* owned = new BGroupLayout(B_HORIZONTAL);
	BView* holder = new BView("holder", 0, owned);
	EXPECT_FALSE(outer->AddItem(owned));
	outer->AddView(holder);

	// Taking the row out takes its views out of the owner; they come back with it.
	EXPECT_TRUE(outer->RemoveItem(row));
	EXPECT_EQ(root.view->FindView("two"), (BView*)NULL);
	EXPECT_TRUE(outer->AddItem(0, row));
	EXPECT_NE(root.view->FindView("two"), (BView*)NULL);
}

TEST(LayoutTest, AViewIsInOneLayoutAndLeavesItWithItsParent)
{
	BGroupLayout* first = new BGroupLayout(B_HORIZONTAL);
	BGroupLayout* second = new BGroupLayout(B_HORIZONTAL);
	Root one(first);
	Root two(second);
	BView* view = Box("view", 10, 10, 10);
	ASSERT_NE(first->AddView(view), (BLayoutItem*)NULL);
	// A second layout of another view, or the same one again, does not get it.
	EXPECT_EQ(second->AddView(view), (BLayoutItem*)NULL);
	EXPECT_EQ(first->AddView(view), (BLayoutItem*)NULL);
	EXPECT_EQ(first->CountItems(), 1);
	// A layout holds no view that holds the layout's own view.
	EXPECT_EQ(second->AddView(two.view), (BLayoutItem*)NULL);

	// A child added to a view with a layout joins it; one removed leaves it.
	BView* child = Box("child", 10, 10, 10);
	one.view->AddChild(child);
	EXPECT_EQ(first->CountItems(), 2);
	EXPECT_EQ(first->IndexOfView(child), 1);
	EXPECT_TRUE(child->RemoveSelf());
	EXPECT_EQ(first->CountItems(), 1);
	// Free again, it may join the other layout.
	EXPECT_NE(second->AddView(child), (BLayoutItem*)NULL);

	// RemoveView takes the view out of the layout and out of its parent.
	EXPECT_TRUE(first->RemoveView(view));
	EXPECT_EQ(view->Parent(), (BView*)NULL);
	EXPECT_EQ(first->CountItems(), 0);
	delete view;

	// A view deleted while in a layout leaves it first.
	BView* doomed = Box("doomed", 10, 10, 10);
	second->AddView(doomed);
	EXPECT_EQ(second->CountItems(), 2);
	delete doomed;
	EXPECT_EQ(second->CountItems(), 1);

	// A layout that never had a view keeps the views it holds, and deletes them with it.
	BGroupLayout* loose = new BGroupLayout(B_VERTICAL);
	loose->AddView(Box("kept", 10, 10, 10));
	delete loose;
}

TEST(LayoutTest, CardsShowOneItemOverTheWholeArea)
{
	BCardLayout* cards = new BCardLayout();
	Root root(cards);
	BView* small = Box("small", 20, 20, 20, 10, 10, 10);
	BView* large = Box("large", 50, 60, 0, 30, 40, 0);
	cards->AddView(small);
	cards->AddView(large);
	// The first card shows; the others are hidden until chosen.
	EXPECT_EQ(cards->VisibleIndex(), 0);
	EXPECT_FALSE(small->IsHidden(small));
	EXPECT_TRUE(large->IsHidden(large));
	// The layout is as large as its largest card wants.
	EXPECT_EQ(root.view->MinSize(), BSize(49, 29));
	EXPECT_EQ(root.view->PreferredSize(), BSize(59, 39));

	root.LayOut(100, 80);
	EXPECT_EQ(small->Frame(), BRect(40, 35, 59, 44));
	cards->SetVisibleItem(1);
	root.view->Layout(false);
	EXPECT_TRUE(small->IsHidden(small));
	EXPECT_FALSE(large->IsHidden(large));
	EXPECT_EQ(large->Frame(), BRect(0, 0, 99, 79));
	// A card taken out is shown again, by its own choice.
	cards->SetVisibleItem((int32)0);
	EXPECT_TRUE(cards->RemoveView(large));
	EXPECT_FALSE(large->IsHidden(large));
	delete large;
}

TEST(LayoutTest, ThousandsOfItemsInAGroup)
{
	BGroupLayout* group = new BGroupLayout(B_VERTICAL, 1);
	Root root(group);
	const int kCount = 5000;
	for (int i = 0; i < kCount; i++)
		group->AddView(Box("item", 10, 10, 0, 2, 2, 4));
	EXPECT_EQ(root.view->PreferredSize().height, kCount * 2 + (kCount - 1) - 1);
	root.LayOut(50, kCount * 4 + (kCount - 1));
	EXPECT_EQ(group->ItemAt(kCount - 1)->Frame().bottom, kCount * 4 + (kCount - 1) - 1);
	// Removing them again, one by one from the front, leaves an empty layout.
	while (group->CountItems() > 0) {
		BView* view = group->ItemAt(0)->View();
		EXPECT_TRUE(group->RemoveView(view));
		delete view;
	}
	EXPECT_EQ(root.view->CountChildren(), 0);
	EXPECT_EQ(root.view->PreferredSize(), BSize(-1, -1));
}

// A box with a layout of its own keeps its border and its label, a text or a view, out of
// the layout's way, in its sizes and where the layout places its items; the label's view
// stays out of the layout.
TEST(LayoutTest, ABoxWithALayoutOfItsOwnLeavesRoomForItsBorderAndLabel)
{
	enum {
		kNone,
		kText,
		kView,
		kViewFirst,
		kFramelessView
	};
	const char* names[] = {
		"no label", "a text", "a view", "a view before the layout", "a view made without a frame"};
	for (int kind : {kNone, kText, kView, kViewFirst, kFramelessView}) {
		SCOPED_TRACE(names[kind]);
		BBox* box = new BBox("box");
		BView* label = NULL;
		if (kind == kView || kind == kViewFirst)
			label = new BView(BRect(0, 0, 89, 13), "label", 0, 0);
		else if (kind == kFramelessView)
			label = new BView("label", 0);
		if (label != NULL && kind == kFramelessView)
			label->SetExplicitPreferredSize(BSize(89, 13));
		if (kind == kViewFirst)
			box->SetLabel(label);
		BGroupLayout* layout = new BGroupLayout(B_VERTICAL, 0);
		box->SetLayout(layout);
		box->AddChild(Box("content", 50, 80, 0, 20, 30, 0));
		if (kind == kText)
			box->SetLabel("A label wider than what the box holds");
		else if (label != NULL && kind != kViewFirst)
			box->SetLabel(label);
		EXPECT_EQ(layout->CountItems(), 1);

		// The fancy border is 2 pixels; the label's bottom is the top of the inside.
		float top = box->InnerFrame().top;
		// A text's height comes from the bold font.
		if (kind == kNone || label != NULL) {
			EXPECT_EQ(top, kind == kNone ? 2 : 14);
		} else {
			EXPECT_GT(top, 2);
		}
		BSize min = box->MinSize();
		EXPECT_EQ(min.height, 19 + top + 2);
		EXPECT_EQ(box->PreferredSize().height, 29 + top + 2);
		EXPECT_EQ(box->MaxSize().height, B_SIZE_UNLIMITED);
		// Across, the wider of the content with its border and the label with its margins.
		if (kind == kNone || label != NULL) {
			EXPECT_EQ(min.width, kind == kNone ? 49 + 4 : 99 + 10 - 1);
		} else {
			EXPECT_GT(min.width, 100);
		}

		box->ResizeTo(199, 99);
		box->Layout(false);
		EXPECT_EQ(box->FindView("content")->Frame(), BRect(2, top, 197, 97));
		if (label != NULL) {
			EXPECT_EQ(label->Frame(), BRect(10, 0, 99, 13));
		}
		delete box;
	}
}

// Every builder adds every kind of part, new or given, where its calls say (with a weight,
// in a grid's cells, or as one more card), and each part's End() comes back to it.
TEST(LayoutTest, EveryBuilderAddsEveryKindOfPart)
{
	using namespace BLayoutBuilder;
	// clang-format off
	// Groups and split views take the same calls, each part with a weight.
	auto weighted = [](auto&& builder) -> decltype(auto) {
		return builder
			.AddGroup(B_HORIZONTAL, 0, 2).End()
			.AddGroup(new BGroupView(B_HORIZONTAL)).End()
			.AddGroup(new BGroupLayout(B_HORIZONTAL)).End()
			.AddGrid(1, 2, 3).End()
			.AddGrid(new BGridLayout()).End()
			.AddGrid(new BGridView()).End()
			.AddSplit(B_HORIZONTAL).End()
			.AddSplit(new BSplitView()).End()
			.AddCards().End()
			.AddCards(new BCardLayout()).End()
			.AddCards(new BCardView()).End();
	};
	BGroupLayout* group = weighted(Group<>(B_VERTICAL));
	BSplitView* split = weighted(Split<>(B_HORIZONTAL));
	BGridLayout* grid = Grid<>()
		.AddGroup(B_HORIZONTAL, 0, 0, 0).End()
		.AddGroup(new BGroupView(B_HORIZONTAL), 1, 0).End()
		.AddGroup(new BGroupLayout(B_HORIZONTAL), 2, 0).End()
		.AddGrid(1, 2, 3, 0).End()
		.AddGrid(new BGridLayout(), 4, 0).End()
		.AddGrid(new BGridView(), 5, 0).End()
		.AddSplit(B_HORIZONTAL, 0, 6, 0).End()
		.AddSplit(new BSplitView(), 7, 0).End()
		.AddCards(8, 0).End()
		.AddCards(new BCardLayout(), 9, 0).End()
		.AddCards(new BCardView(), 10, 0).End();
	BCardLayout* cards = Cards<>()
		.AddGroup(B_HORIZONTAL).End()
		.AddGroup(new BGroupView(B_HORIZONTAL)).End()
		.AddGroup(new BGroupLayout(B_HORIZONTAL)).End()
		.AddGrid().End()
		.AddGrid(new BGridLayout()).End()
		.AddGrid(new BGridView()).End()
		.AddSplit(B_HORIZONTAL).End()
		.AddSplit(new BSplitView()).End()
		.AddCards().End()
		.AddCards(new BCardLayout()).End()
		.AddCards(new BCardView()).End();
	// clang-format on
	EXPECT_EQ(group->CountItems(), 11);
	EXPECT_EQ(group->ItemWeight(0), 2);
	EXPECT_EQ(group->ItemWeight(3), 3);
	EXPECT_EQ(grid->CountItems(), 11);
	EXPECT_EQ(grid->CountColumns(), 11);
	EXPECT_EQ(split->CountItems(), 11);
	EXPECT_EQ(split->ItemWeight(0), 2);
	EXPECT_EQ(cards->CountItems(), 11);
	// Given views are the parts themselves; new groups, grids and cards have no view.
	EXPECT_EQ(group->ItemAt(0)->View(), nullptr);
	EXPECT_NE(dynamic_cast<BGroupView*>(group->ItemAt(1)->View()), nullptr);
	EXPECT_NE(dynamic_cast<BSplitView*>(cards->ItemAt(6)->View()), nullptr);
	delete group->Owner();
	delete grid->Owner();
	delete split;
	delete cards->Owner();
}
