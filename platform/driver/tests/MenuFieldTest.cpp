// Menu fields and pop-up menus as a user works them.
#include "ControlsFixture.h"

#include <OS.h>

#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <PopUpMenu.h>

#include <future>

namespace {

// The open pop-up menu's window, if one shows.
BMessenger
open_pop_up()
{
	for (const vkit::WindowInfo& info : drv::Windows()) {
		if (info.title == "_popup_" && !info.hidden)
			return info.messenger;
	}
	return BMessenger();
}

// Whether the pop-up menu comes to show within a few seconds: its window runs on a thread of its
// own, which a slow build (the thread sanitizer's) may start after the opening click has been
// handled.
bool
pop_up_shown()
{
	for (int i = 0; i < 500; i++) {
		if (open_pop_up().IsValid())
			return true;
		drv::WaitForIdle();
		snooze(10000);
	}
	return false;
}

// The middle of an item of the open pop-up menu, on the screen.
BPoint
item_point(int32 index)
{
	BPoint point(-1, -1);
	drv::WithWindow(open_pop_up(), [&](BWindow* window) {
		BMenu* menu = dynamic_cast<BMenu*>(window->ChildAt(0));
		if (menu == NULL || menu->ItemAt(index) == NULL)
			return;
		BRect frame = menu->ConvertToScreen(menu->ItemAt(index)->Frame());
		point =
			BPoint(floorf((frame.left + frame.right) / 2), floorf((frame.top + frame.bottom) / 2));
	});
	return point;
}

BPopUpMenu*
sizes_menu()
{
	BPopUpMenu* menu = new BPopUpMenu("Size");
	const char* labels[] = {"Small", "Medium", "Large"};
	for (int i = 0; i < 3; i++) {
		BMessage* message = new BMessage('Siz0' + i);
		menu->AddItem(new BMenuItem(labels[i], message));
	}
	menu->AddSeparatorItem();
	BMenuItem* huge = new BMenuItem("Huge", new BMessage('Siz9'));
	huge->SetEnabled(false);
	menu->AddItem(huge);
	menu->ItemAt(1)->SetMarked(true);
	return menu;
}

// A view that opens a pop-up menu where it is pressed, from its window's thread, as
// programs do; it notes what Go() answered.
class PopUpView : public BView {
public:
	PopUpView(BRect frame, bool async) :
		BView(frame, "popper", B_FOLLOW_NONE, B_WILL_DRAW),
		fAsync(async)
	{
	}

	void MouseDown(BPoint where) override
	{
		BPopUpMenu* menu = sizes_menu();
		menu->SetAsyncAutoDestruct(true);
		opened = menu;
		BMenuItem* item = menu->Go(ConvertToScreen(where), false, false, fAsync);
		if (!fAsync) {
			answers.push_back(item != NULL ? item->Label() : "none");
			delete menu;
		}
	}

	std::vector<std::string> answers;
	BPopUpMenu* opened = NULL; // the menu of the last press

private:
	bool fAsync;
};

} // namespace

class MenuFieldTest : public ControlsTest {
protected:
	void OpenField(bool fixedSize = false)
	{
		Open();
		fField =
			Add(new BMenuField(BRect(10, 10, 250, 30), "field", "Size:", sizes_menu(), fixedSize));
		Show();
	}

	void ClickField()
	{
		vkit::ViewState bar = State("_mc_mb_");
		drv::Click(fWindow->Frame().LeftTop() + bar.windowFrame.LeftTop() + BPoint(10, 5));
		Settle();
	}

	BMenuField* fField = NULL;
};

TEST_F(MenuFieldTest, ShowsTheMarkedItemAndChoosesByClicks)
{
	OpenField();
	vkit::ViewState state = State("field");
	EXPECT_EQ(state.text, "Medium");
	EXPECT_EQ(state.value, 1);
	EXPECT_EQ(state.items, std::vector<std::string>({"Small", "Medium", "Large", "-", "Huge"}));
	EXPECT_EQ(state.details["label"], "Size:");
	// The field part starts at the divider, right of the label.
	EXPECT_EQ(State("_mc_mb_").frame.left, fField->Divider());
	EXPECT_GT(fField->Divider(), 20);

	// A click opens the menu below the field; a click on an item chooses it.
	ClickField();
	ASSERT_TRUE(pop_up_shown());
	EXPECT_EQ(State("field").details["open"], "1");
	drv::Click(item_point(2));
	Settle();
	EXPECT_FALSE(open_pop_up().IsValid());
	EXPECT_EQ(fWindow->Received(), Received({"Siz2 index=2"}));
	state = State("field");
	EXPECT_EQ(state.text, "Large");
	EXPECT_EQ(state.value, 2);

	// A disabled item or a separator chooses nothing and leaves the menu open; a click
	// outside closes it.
	ClickField();
	drv::Click(item_point(4));
	drv::Click(item_point(3));
	Settle();
	EXPECT_TRUE(open_pop_up().IsValid());
	drv::Click(fWindow->Frame().LeftTop() + BPoint(280, 150));
	Settle();
	EXPECT_FALSE(open_pop_up().IsValid());
	EXPECT_TRUE(fWindow->Received().empty());
	EXPECT_EQ(State("field").text, "Large");
}

TEST_F(MenuFieldTest, PressDragAndRelease)
{
	OpenField();
	vkit::ViewState bar = State("_mc_mb_");
	BPoint press = fWindow->Frame().LeftTop() + bar.windowFrame.LeftTop() + BPoint(10, 5);
	drv::MouseDown(press);
	Settle();
	ASSERT_TRUE(pop_up_shown());
	BPoint small = item_point(0);
	drv::MouseMove(small, B_PRIMARY_MOUSE_BUTTON);
	drv::MouseUp(small);
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Siz0 index=0"}));
	EXPECT_EQ(State("field").text, "Small");

	// Pressed and released away from the menu and the field: it closes.
	drv::MouseDown(press);
	Settle();
	drv::MouseMove(press + BPoint(0, 200), B_PRIMARY_MOUSE_BUTTON);
	drv::MouseUp(press + BPoint(0, 200));
	Settle();
	EXPECT_FALSE(open_pop_up().IsValid());
	EXPECT_TRUE(fWindow->Received().empty());
}

TEST_F(MenuFieldTest, TheKeyboardOpensMovesChoosesAndCloses)
{
	OpenField();
	drv::PressKey(B_TAB);
	Settle();
	ASSERT_TRUE(State("field").focus);
	drv::PressKey(B_SPACE);
	Settle();
	ASSERT_TRUE(pop_up_shown());
	// The marked item is highlighted; Down moves past the separator and the disabled item
	// around to the first.
	drv::PressKey(B_DOWN_ARROW);
	drv::PressKey(B_DOWN_ARROW);
	drv::PressKey(B_ENTER);
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Siz0 index=0"}));
	EXPECT_EQ(State("field").text, "Small");
	// Escape closes without a choice, and the keys go back to the window.
	drv::PressKey(B_DOWN_ARROW);
	Settle();
	ASSERT_TRUE(pop_up_shown());
	drv::PressKey(B_ESCAPE);
	Settle();
	EXPECT_FALSE(open_pop_up().IsValid());
	EXPECT_TRUE(fWindow->Received().empty());
	EXPECT_TRUE(State("field").focus);
}

TEST_F(MenuFieldTest, ProgramChangesAndBadInput)
{
	OpenField(true);
	// Fixed size: the field part reaches the right edge.
	EXPECT_EQ(State("_mc_mb_").frame.right, 240);
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
		fField->Menu()->ItemAt(0)->SetMarked(true);
		fField->Menu()->ItemAt(1)->SetMarked(false);
		fField->SetLabel(NULL);
		fField->SetDivider(-20);
		EXPECT_EQ(fField->Divider(), 0);
		EXPECT_EQ(fField->MenuItem()->Submenu(), fField->Menu());
		EXPECT_EQ(fField->MenuBar()->ItemAt(0), fField->MenuItem());
	}));
	Settle();
	EXPECT_EQ(State("field").text, "Small");
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) { fField->SetEnabled(false); }));
	ClickField();
	EXPECT_FALSE(open_pop_up().IsValid());

	// A field without a menu has an empty one; a field removed while its menu is open
	// takes the menu with it.
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
		fField->SetEnabled(true);
		fWindow->Panel()->AddChild(new BMenuField(BRect(10, 40, 200, 60), "empty", "None:", NULL));
	}));
	Settle();
	EXPECT_TRUE(State("empty").items.empty());
	ClickField();
	ASSERT_TRUE(pop_up_shown());
	ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
		fField->RemoveSelf();
		delete fField;
	}));
	Settle();
	EXPECT_FALSE(open_pop_up().IsValid());
}

class PopUpTest : public ControlsTest {
protected:
	// A window with a view that opens the sizes' menu by Go() where it is pressed, pressed.
	PopUpView* OpenPopUp(bool async)
	{
		Open();
		PopUpView* view = Add(new PopUpView(BRect(10, 10, 110, 60), async));
		Show();
		ClickAt("popper", 20, 20);
		EXPECT_TRUE(pop_up_shown());
		return view;
	}

	// The one choice as the program has it: the message sent to the window when Go() was
	// asynchronous, the item Go() answered (and nothing sent) when it waited.
	void ExpectChoice(bool async, PopUpView* view, const char* sent, const char* answered)
	{
		if (async) {
			EXPECT_EQ(fWindow->Received(), Received({sent}));
			return;
		}
		EXPECT_TRUE(fWindow->Received().empty());
		ASSERT_TRUE(drv::WithWindow(Window(),
			[&](BWindow*) { EXPECT_EQ(view->answers, std::vector<std::string>({answered})); }));
	}
};

TEST_F(PopUpTest, PopUpMenuGoWaitsOrSendsItsChoice)
{
	for (bool async : {false, true}) {
		SCOPED_TRACE(async ? "async" : "waiting");
		PopUpView* view = OpenPopUp(async);
		ASSERT_TRUE(open_pop_up().IsValid());
		drv::Click(item_point(2));
		Settle();
		EXPECT_FALSE(open_pop_up().IsValid());
		// Waiting, Go() answers the item and sends nothing; asynchronous, the item's
		// message goes to the window that opened the menu.
		ExpectChoice(async, view, "Siz2 index=2", "Large");
		// Escape answers none.
		ClickAt("popper", 20, 20);
		drv::PressKey(B_ESCAPE);
		Settle();
		EXPECT_FALSE(open_pop_up().IsValid());
		if (!async) {
			ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
				EXPECT_EQ(view->answers, std::vector<std::string>({"Large", "none"}));
			}));
		}
		EXPECT_TRUE(fWindow->Received().empty());
		ASSERT_TRUE(fWindow->Lock());
		fWindow->Quit();
		Settle();
	}
}

// The program removes and adds items while its pop-up menu is open, from its window (not the
// menu's): the menu fits its items at once, a removed item is neither drawn nor chosen, and
// Go() answers (or sends) the item chosen as the items are then.
TEST_F(PopUpTest, ItemsRemovedAndAddedWhileAPopUpMenuIsOpen)
{
	auto height = [] {
		float height = -1;
		drv::WithWindow(
			open_pop_up(), [&](BWindow* window) { height = window->Bounds().Height(); });
		return height;
	};
	for (bool async : {false, true}) {
		SCOPED_TRACE(async ? "async" : "waiting");
		PopUpView* view = OpenPopUp(async);
		ASSERT_TRUE(open_pop_up().IsValid());
		float full = height();
		BPoint small = item_point(0);
		// Small highlighted, then taken away: Enter chooses nothing, the menu is a line shorter.
		drv::MouseMove(small);
		Settle();
		ASSERT_TRUE(drv::WithWindow(
			Window(), [&](BWindow*) { delete view->opened->RemoveItem((int32)0); }));
		Settle();
		float shorter = height();
		EXPECT_LT(shorter, full);
		drv::PressKey(B_ENTER);
		Settle();
		ASSERT_TRUE(open_pop_up().IsValid());
		// Where Small was, Medium is drawn now, without the highlight Small had.
		vkit::Image image;
		ASSERT_EQ(drv::CaptureWindow(open_pop_up(), &image), B_OK);
		BPoint origin;
		drv::WithWindow(
			open_pop_up(), [&](BWindow* window) { origin = window->Frame().LeftTop(); });
		EXPECT_EQ(drv::PixelAt(image, 2, (int32)(small.y - origin.y)), 0xd8d8d8u);
		EXPECT_EQ(item_point(0), small);
		// An item added at the top takes the line back, and the click there chooses it.
		ASSERT_TRUE(drv::WithWindow(Window(), [&](BWindow*) {
			view->opened->AddItem(new BMenuItem("Tiny", new BMessage('Sizt')), 0);
		}));
		Settle();
		EXPECT_EQ(height(), full);
		EXPECT_EQ(item_point(0), small);
		drv::Click(small);
		Settle();
		EXPECT_FALSE(open_pop_up().IsValid());
		ExpectChoice(async, view, "Sizt index=0", "Tiny");
		ASSERT_TRUE(fWindow->Lock());
		fWindow->Quit();
		Settle();
	}
}
