// List views: selection by click and arrow keys, their messages, changes of the items, and
// the scroll bar of a scroll view scrolling the list.
#include "ControlsFixture.h"

#include <ListView.h>
#include <ScrollBar.h>
#include <ScrollView.h>

#include <unistd.h>

#include <functional>

// The list does not own its items; this one deletes what it holds when it goes.
class OwningList : public BListView {
public:
	OwningList(BRect frame, const char* name) :
		BListView(frame, name)
	{
	}

	~OwningList() override
	{
		for (int32 i = 0; i < CountItems(); i++)
			delete ItemAt(i);
	}
};

class ListTest : public ControlsTest {
protected:
	BListView* OpenList(int32 rows, bool scrolled = false)
	{
		Open();
		BListView* list = new OwningList(BRect(10, 10, 159, 109), "list");
		for (int32 i = 0; i < rows; i++) {
			std::string text = "row " + std::to_string(i);
			list->AddItem(new BStringItem(text.c_str(), i % 2));
		}
		list->SetSelectionMessage(new BMessage('Sel '));
		list->SetInvocationMessage(new BMessage('Inv '));
		if (scrolled)
			Add(new BScrollView("scroll", list, B_FOLLOW_LEFT | B_FOLLOW_TOP, 0, false, true));
		else
			Add(list);
		Show();
		return list;
	}

	float RowHeight(BListView* list) { return list->ItemAt(0)->Height(); }

	template<typename F>
	void Locked(F f)
	{
		ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) { f(); }));
	}
};

TEST_F(ListTest, ClickAndArrowKeysSelect)
{
	BListView* list = OpenList(5);
	float row = RowHeight(list);
	ClickAt("list", 20, row * 2 + 2);
	EXPECT_EQ(State("list").selection, std::vector<int32>({2}));
	EXPECT_EQ(fWindow->Received(), Received({"Sel  index=2"}));
	drv::PressKey(B_DOWN_ARROW);
	drv::PressKey(B_DOWN_ARROW);
	drv::PressKey(B_DOWN_ARROW);
	Settle();
	// Stops at the last row; the selection message only when the selection moved.
	EXPECT_EQ(State("list").selection, std::vector<int32>({4}));
	EXPECT_EQ(fWindow->Received(), Received({"Sel  index=3", "Sel  index=4"}));
	drv::PressKey(B_UP_ARROW);
	Settle();
	EXPECT_EQ(State("list").value, 3);
	// A click below the rows selects nothing new.
	ClickAt("list", 20, 95);
	EXPECT_EQ(State("list").selection, std::vector<int32>({3}));
	fWindow->Received();
	// A double click invokes.
	drv::DoubleClick(ScreenPoint("list", 20, 2));
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Sel  index=0", "Inv  index=0"}));
	EXPECT_EQ(State("list").items,
		std::vector<std::string>({"row 0", "row 1", "row 2", "row 3", "row 4"}));
}

TEST_F(ListTest, RemoveAndReplaceKeepTheSelectionSane)
{
	BListView* list = OpenList(5);
	Locked([&]() {
		list->Select(3);
		// Removing a row above moves the selection with its row.
		delete list->RemoveItem((int32)0);
		EXPECT_EQ(list->CurrentSelection(), 2);
		EXPECT_STREQ(static_cast<BStringItem*>(list->ItemAt(2))->Text(), "row 3");
		// Replacing the selected row keeps it selected.
		BListItem* replaced = list->ItemAt(2);
		EXPECT_TRUE(list->ReplaceItem(2, new BStringItem("new")));
		EXPECT_FALSE(replaced->IsSelected());
		delete replaced;
		EXPECT_EQ(list->CurrentSelection(), 2);
		EXPECT_FALSE(list->ReplaceItem(9, NULL));
		// Removing the selected row leaves nothing selected.
		BListItem* item = list->ItemAt(2);
		EXPECT_TRUE(list->RemoveItem(item));
		delete item;
		EXPECT_EQ(list->CurrentSelection(), -1);
		EXPECT_EQ(list->RemoveItem((int32)7), nullptr);
		EXPECT_TRUE(list->AddItem(new BStringItem("first"), 0));
		BStringItem far("far");
		EXPECT_FALSE(list->AddItem(&far, 99));
		EXPECT_EQ(list->IndexOf(list->FirstItem()), 0);
		list->Select(1);
		list->DeselectAll();
		EXPECT_EQ(list->CurrentSelection(), -1);
		std::vector<BListItem*> items;
		for (int32 i = 0; i < list->CountItems(); i++)
			items.push_back(list->ItemAt(i));
		list->MakeEmpty();
		EXPECT_EQ(list->CountItems(), 0);
		for (BListItem* item : items)
			delete item;
	});
}

TEST_F(ListTest, ScrollBarScrollsTheList)
{
	BListView* list = OpenList(30, true);
	float row = RowHeight(list);
	float max = 0;
	Locked([&]() {
		BScrollBar* bar =
			static_cast<BScrollView*>(fWindow->FindView("scroll"))->ScrollBar(B_VERTICAL);
		bar->GetRange(NULL, &max);
		bar->SetSteps(row, row * 5);
	});
	EXPECT_FLOAT_EQ(max, row * 30 - 100);
	// The down arrow scrolls by a row, a click in the track by a page.
	vkit::ViewState bar = State("_VSB_");
	float height = bar.windowFrame.Height();
	drv::Click(ScreenPoint("_VSB_", 5, height - 3));
	Settle();
	EXPECT_EQ(State("_VSB_").value, (int32)row);
	drv::Click(ScreenPoint("_VSB_", 5, height - 20));
	Settle();
	EXPECT_EQ(State("_VSB_").value, (int32)(row * 6));
	Locked([&]() { EXPECT_FLOAT_EQ(list->ScrollOffset(), row * 6); });
	// A click on a row now selects the row shown there.
	ClickAt("list", 20, 2);
	EXPECT_EQ(State("list").selection, std::vector<int32>({6}));
	// Back at the top, the thumb starts below the up arrow; dragged down, it scrolls to the
	// end.
	Locked([&]() { static_cast<BScrollBar*>(fWindow->FindView("_VSB_"))->SetValue(0); });
	BPoint thumb = ScreenPoint("_VSB_", 5, B_V_SCROLL_BAR_WIDTH + 3);
	drv::MouseDown(thumb);
	drv::MouseMove(thumb + BPoint(0, 200), B_PRIMARY_MOUSE_BUTTON);
	drv::MouseUp(thumb + BPoint(0, 200));
	Settle();
	EXPECT_EQ(State("_VSB_").value, (int32)max);
	// Selecting by key scrolls the selection into sight.
	Locked([&]() {
		list->Select(0);
		list->ScrollToSelection();
		EXPECT_FLOAT_EQ(list->ScrollOffset(), 0);
	});
	EXPECT_EQ(State("_VSB_").value, 0);
}

TEST_F(ListTest, WheelAndScrollBarStepByLinesAndPages)
{
	OpenList(30, true);
	float line = 0, visible = 0;
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow* window) {
		BListView* list = static_cast<BListView*>(window->FindView("list"));
		line = list->ItemAt(0)->Height();
		visible = list->Bounds().Height() + 1;
	}));
	ASSERT_GT(line, 5);
	auto offset = [&]() {
		Settle();
		float value = -1;
		drv::WithWindow(Window(), [&](BWindow* window) {
			value = static_cast<BListView*>(window->FindView("list"))->ScrollOffset();
		});
		return value;
	};
	BPoint list = ScreenPoint("list", 50, 50);
	BPoint bar = ScreenPoint("_VSB_", 5, 40);
	BPoint down = ScreenPoint("_VSB_", 5, 93); // the lower arrow
	struct Step {
		const char* what;
		std::function<void()> act;
		float expected;
	};
	const Step steps[] = {
		{"a notch down over the list", [&]() { drv::Wheel(list, 0, 1); }, 3 * line},
		{"a notch up", [&]() { drv::Wheel(list, 0, -1); }, 0},
		{"two notches over the bar", [&]() { drv::Wheel(bar, 0, 2); }, 6 * line},
		{"the up arrow", [&]() { drv::Click(ScreenPoint("_VSB_", 5, 5)); }, 5 * line},
		{"the down arrow", [&]() { drv::Click(down); }, 6 * line},
		{"the track below the thumb", [&]() { drv::Click(ScreenPoint("_VSB_", 5, 85)); },
			6 * line + visible - line},
		{"sideways: nothing to scroll", [&]() { drv::Wheel(list, 1, 0); },
			6 * line + visible - line},
	};
	for (const Step& step : steps) {
		step.act();
		EXPECT_EQ(offset(), step.expected) << step.what;
	}

	// Holding the arrow repeats it until it is let go.
	float before = offset();
	drv::MouseDown(down);
	for (int i = 0; i < 200 && offset() < before + 3 * line; i++)
		usleep(10000);
	drv::MouseUp(down);
	float held = offset();
	EXPECT_GE(held, before + 3 * line);
	usleep(200000);
	EXPECT_EQ(offset(), held);
}
