// The Menu Creator and its input box, as a user adds, moves and removes items.
#include "InputBoxWindow.h"
#include "MenuCreator.h"

#include <Icons.h>
#include <ListView.h>
#include <Message.h>
#include <Messenger.h>

#include "MessageCodes.h"
#include "ProjectState.h"
#include "driver/ControlsDriver.h"
#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

const char kTitle[] = "VILO Simple Menu Creator";
const char kAsked[] = "About to Create InputBoxWindow\nNow about to SetTo the InputBoxWindow\n"
					  "SetTo Enter the Menu Item Name:\nSetTo File\nAfter InputBoxWindow\n";

typedef std::vector<std::string> Rows;

uint32
IconPixel(const unsigned char* icon, int x, int y)
{
	const unsigned char* p = icon + (y * 24 + x) * 3;
	return (uint32)p[0] << 16 | (uint32)p[1] << 8 | p[2];
}

class MenuCreatorTest : public testing::Test {
protected:
	void SetUp() override
	{
		drv::Start(1024, 768, NULL);
		fWindow = Open();
		ASSERT_TRUE(fWindow.IsValid());
	}

	// A new Menu Creator, as the New Project dialog opens it.
	BMessenger Open()
	{
		MenuCreator* window = new MenuCreator(BRect(367, 268, 657, 500));
		EXPECT_EQ(drv::WaitForIdle(), B_OK);
		return BMessenger(window);
	}

	vkit::ViewState List(const BMessenger& window)
	{
		vkit::ViewState state;
		EXPECT_TRUE(drv::GetViewState(window, "lsvMenuItems", &state));
		return state;
	}
	Rows Items(const BMessenger& window) { return List(window).items; }
	Rows Items() { return Items(fWindow); }
	std::vector<int32> Selection() { return List(fWindow).selection; }

	void Select(int32 index)
	{
		drv::WithWindow(fWindow, [&](BWindow* window) {
			BListView* list = static_cast<BListView*>(window->FindView("lsvMenuItems"));
			if (index < 0)
				list->DeselectAll();
			else
				list->Select(index);
		});
	}

	// Presses a button of the window and answers what it printed.
	std::string Press(const char* button, const BMessenger& window)
	{
		drv::StartCapturingOutput();
		EXPECT_TRUE(drv::ClickView(window, button)) << button;
		EXPECT_EQ(drv::WaitForIdle(), B_OK);
		std::string output = drv::CapturedOutput();
		drv::StopCapturingOutput();
		return output;
	}
	std::string Press(const char* button) { return Press(button, fWindow); }

	// Presses Add Menu Item and answers the input box it opened.
	BMessenger Ask(const BMessenger& window)
	{
		EXPECT_EQ(Press("Add Menu Item", window), kAsked);
		BMessenger box = drv::FindWindow("Add Menu Item");
		EXPECT_TRUE(box.IsValid());
		return box;
	}

	// Presses Okay in the box and answers what the Menu Creator printed.
	std::string Okay(const BMessenger& box)
	{
		std::string output = Press("Okay", box);
		EXPECT_FALSE(box.IsValid());
		return output;
	}

	void AddItems(const Rows& names)
	{
		for (const std::string& name : names)
			ptrMenuCreator->AddMenuItem(name.c_str());
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}

	BMessenger fWindow;
};

} // namespace

TEST_F(MenuCreatorTest, OpensCentredWithItsButtonsAndAnEmptyList)
{
	std::vector<vkit::WindowInfo> windows = drv::Windows();
	ASSERT_EQ(windows.size(), 1u);
	EXPECT_EQ(windows[0].title, kTitle);
	EXPECT_EQ(windows[0].frame, BRect(366.5, 267.5, 656.5, 499.5));
	EXPECT_EQ(ptrMenuCreator.Get(), windows[0].window);

	struct {
		const char* name;
		BRect frame;
	} views[] = {
		{"MenuCreatorView", BRect(0, 0, 290, 232)},
		{"Add Menu Item", BRect(120, 3, 144, 26)},
		{"Remove Menu Item", BRect(148, 3, 172, 26)},
		{"Up Menu Item", BRect(176, 3, 200, 26)},
		{"Down Menu Item", BRect(204, 3, 228, 26)},
		{"Left Menu Item", BRect(232, 3, 256, 26)},
		{"Right Menu Item", BRect(260, 3, 284, 26)},
	};
	for (const auto& view : views) {
		vkit::ViewState state;
		ASSERT_TRUE(drv::GetViewState(fWindow, view.name, &state)) << view.name;
		EXPECT_EQ(state.windowFrame, view.frame) << view.name;
		EXPECT_FALSE(state.hidden) << view.name;
	}
	EXPECT_TRUE(Items().empty());

	// The Add button has its own face; the other five show the Remove button's.
	vkit::Image image;
	ASSERT_EQ(drv::CaptureWindow(fWindow, &image), B_OK);
	ASSERT_NE(IconPixel(menuplusicon, 12, 12), IconPixel(menuremoveicon, 12, 12));
	for (int k = 0; k < 6; k++) {
		const unsigned char* icon = k == 0 ? menuplusicon : menuremoveicon;
		for (int p : {5, 12, 18}) {
			EXPECT_EQ(drv::PixelAt(image, 120 + 28 * k + p, 3 + p), IconPixel(icon, p, p))
				<< k << " at " << p;
		}
	}

	std::string dump = drv::DumpViews(fWindow);
	EXPECT_EQ(dump.find("tmpBPictureView"), std::string::npos) << dump;
	EXPECT_NE(dump.find("ScrollViewMenuItems"), std::string::npos) << dump;
	drv::WithWindow(fWindow, [](BWindow* window) {
		EXPECT_EQ(window->CountChildren(), 1);
		EXPECT_STREQ(window->ChildAt(0)->Name(), "MenuCreatorView");
	});

	// Closing asks nothing and prints nothing.
	drv::StartCapturingOutput();
	drv::CloseWindow(fWindow);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	std::string output = drv::CapturedOutput();
	drv::StopCapturingOutput();
	EXPECT_EQ(output, "");
	EXPECT_TRUE(drv::Windows().empty());
}

TEST_F(MenuCreatorTest, AddAsksThroughAnInputBox)
{
	BMessenger box = Ask(fWindow);
	std::vector<vkit::WindowInfo> windows = drv::Windows();
	ASSERT_EQ(windows.size(), 2u);
	EXPECT_EQ(windows[1].messenger, box);
	EXPECT_TRUE(windows[1].modal);
	EXPECT_EQ(windows[1].frame, BRect(361.5, 348.5, 661.5, 418.5));
	// Its title shows: a title bar with no close box, a dialog to a window manager.
	drv::WithWindow(box, [](BWindow* window) {
		EXPECT_EQ(window->Look(), B_TITLED_WINDOW_LOOK);
		EXPECT_EQ(window->Feel(), B_MODAL_APP_WINDOW_FEEL);
		EXPECT_NE(window->Flags() & B_NOT_CLOSABLE, 0u);
	});
	vkit::SurfaceSpec spec;
	ASSERT_EQ(drv::Screen()->GetSurfaceSpec(windows[1].surface, &spec), B_OK);
	EXPECT_TRUE(spec.decorated);
	EXPECT_FALSE(spec.closable);
	EXPECT_EQ(spec.kind, vkit::SurfaceSpec::kDialog);
	EXPECT_EQ(ptrInputBoxWindow.Get(), windows[1].window);

	vkit::ViewState field;
	ASSERT_TRUE(drv::GetViewState(box, "txtQuestion", &field));
	EXPECT_EQ(field.text, "File");
	EXPECT_TRUE(field.focus);
	// Grown from 14 to the height of its font, as text controls do.
	EXPECT_EQ(field.windowFrame, BRect(6, 4, 290, 21));
	vkit::ViewState label;
	ASSERT_TRUE(drv::GetViewState(box, "stvQuestion", &label));
	EXPECT_EQ(label.text, "Enter the Menu Item Name:");
	vkit::ViewState okay;
	ASSERT_TRUE(drv::GetViewState(box, "Okay", &okay));
	EXPECT_EQ(okay.windowFrame, BRect(210, 35, 280, 55));
	drv::WithWindow(
		box, [](BWindow* window) { EXPECT_STREQ(window->ChildAt(0)->Name(), "InputBoxView"); });

	// While the box is open the Menu Creator takes no clicks, and an Add that reached it
	// before the box could block it (two quick clicks) opens no second box.
	Press("Add Menu Item");
	EXPECT_EQ(drv::Windows().size(), 2u);
	ASSERT_EQ(fWindow.SendMessage('tbam'), B_OK);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(drv::Windows().size(), 2u);

	// Okay without editing: the default answer, appended and selected.
	EXPECT_EQ(Okay(box), "IBAnswer = File\n\n");
	EXPECT_EQ(Items(), Rows{" File"});
	EXPECT_EQ(Selection(), std::vector<int32>{0});

	// A typed answer and Enter; the new item is selected, whatever was before.
	Select(0);
	box = Ask(fWindow);
	drv::PressKey('a', B_COMMAND_KEY);
	drv::TypeText("Edit");
	drv::StartCapturingOutput();
	drv::PressKey(B_ENTER);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	std::string output = drv::CapturedOutput();
	drv::StopCapturingOutput();
	EXPECT_EQ(output, "IBAnswer = Edit\n\n");
	EXPECT_FALSE(box.IsValid());
	EXPECT_EQ(Items(), (Rows{" File", " Edit"}));
	EXPECT_EQ(Selection(), std::vector<int32>{1});
}

TEST_F(MenuCreatorTest, EmptyOrWithdrawnAnswersAddNothing)
{
	AddItems({"File"});

	// An emptied field is answered, and ignored.
	BMessenger box = Ask(fWindow);
	drv::PressKey('a', B_COMMAND_KEY);
	drv::PressKey(B_BACKSPACE);
	EXPECT_EQ(Okay(box), "IBAnswer = \n\n");

	// The field's own message neither answers nor closes the box.
	box = Ask(fWindow);
	drv::StartCapturingOutput();
	box.SendMessage('TOky');
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	std::string output = drv::CapturedOutput();
	drv::StopCapturingOutput();
	EXPECT_EQ(output, "");
	EXPECT_TRUE(box.IsValid());

	// Strings without data, from another thread: all three become empty.
	drv::StartCapturingOutput();
	ptrInputBoxWindow->SetTo(BString(), BString(), BString());
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	output = drv::CapturedOutput();
	drv::StopCapturingOutput();
	EXPECT_EQ(output, "SetTo \nSetTo \n");
	EXPECT_EQ(drv::Windows().back().title, "");
	vkit::ViewState field;
	ASSERT_TRUE(drv::GetViewState(box, "txtQuestion", &field));
	EXPECT_EQ(field.text, "");
	vkit::ViewState label;
	ASSERT_TRUE(drv::GetViewState(box, "stvQuestion", &label));
	EXPECT_EQ(label.text, "");

	// Closed without Okay (it has no close box; the application quitting, say): nothing
	// is sent.
	drv::StartCapturingOutput();
	box.SendMessage(B_QUIT_REQUESTED);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	output = drv::CapturedOutput();
	drv::StopCapturingOutput();
	EXPECT_EQ(output, "");
	EXPECT_FALSE(box.IsValid());

	// An answer message without its field reads as empty.
	fWindow.SendMessage(kMsgInputBoxAnswer);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(Items(), Rows{" File"});
	EXPECT_EQ(Selection(), std::vector<int32>{0});
}

TEST_F(MenuCreatorTest, RightAndLeftIndentAndOutdentTheSelectedItem)
{
	AddItems({"File", "Edit"});
	Select(0);
	EXPECT_EQ(Press("Right Menu Item"), "tmp2 is File (4)\n ...File\n");
	EXPECT_EQ(Press("Right Menu Item"), "tmp2 is ...File (7)\n ......File\n");
	EXPECT_EQ(Items(), (Rows{" ......File", " Edit"}));
	EXPECT_EQ(Selection(), std::vector<int32>{0});

	Rows expected[] = {{" ...File", " Edit"}, {" File", " Edit"}, {" File", " Edit"}};
	for (const Rows& rows : expected) {
		EXPECT_EQ(Press("Left Menu Item"), "");
		EXPECT_EQ(Items(), rows);
		EXPECT_EQ(Selection(), std::vector<int32>{0});
	}

	// The text is the whole model: leading dots of a name read as a level.
	AddItems({"...x"});
	Press("Left Menu Item");
	EXPECT_EQ(Items(), (Rows{" File", " Edit", " x"}));
	EXPECT_EQ(Selection(), std::vector<int32>{2});
}

TEST_F(MenuCreatorTest, UpAndDownMoveTheSelectedItem)
{
	AddItems({"a", "b", "c"});
	struct {
		const char* button;
		Rows items;
		int32 selected;
	} steps[] = {
		{"Up Menu Item", {" a", " c", " b"}, 1},
		{"Up Menu Item", {" c", " a", " b"}, 0},
		{"Up Menu Item", {" c", " a", " b"}, 0},
		{"Down Menu Item", {" a", " c", " b"}, 1},
		{"Down Menu Item", {" a", " b", " c"}, 2},
		{"Down Menu Item", {" a", " b", " c"}, 2},
	};
	for (const auto& step : steps) {
		EXPECT_EQ(Press(step.button), "");
		EXPECT_EQ(Items(), step.items) << step.button;
		EXPECT_EQ(Selection(), std::vector<int32>{step.selected}) << step.button;
	}

	Select(-1);
	Press("Up Menu Item");
	Press("Down Menu Item");
	Press("Left Menu Item");
	EXPECT_EQ(Items(), (Rows{" a", " b", " c"}));
	EXPECT_TRUE(Selection().empty());
}

TEST_F(MenuCreatorTest, RemoveSelectsTheItemBefore)
{
	AddItems({"a", "b", "c", "d"});
	EXPECT_EQ(Press("Remove Menu Item"), "removing 3\n");
	EXPECT_EQ(Items(), (Rows{" a", " b", " c"}));
	EXPECT_EQ(Selection(), std::vector<int32>{2});
	Select(0);
	EXPECT_EQ(Press("Remove Menu Item"), "removing 0\n");
	EXPECT_EQ(Items(), (Rows{" b", " c"}));
	EXPECT_EQ(Selection(), std::vector<int32>{0});

	// Nothing selected: nothing removed, the first item becomes selected.
	Select(-1);
	EXPECT_EQ(Press("Remove Menu Item"), "removing -1\n");
	EXPECT_EQ(Items(), (Rows{" b", " c"}));
	EXPECT_EQ(Selection(), std::vector<int32>{0});

	Press("Remove Menu Item");
	Press("Remove Menu Item");
	EXPECT_TRUE(Items().empty());
	EXPECT_TRUE(Selection().empty());
	EXPECT_EQ(Press("Remove Menu Item"), "removing -1\n");
}

TEST_F(MenuCreatorTest, EachInputBoxAnswersTheMenuCreatorThatOpenedIt)
{
	BMessenger second = Open();
	ASSERT_TRUE(second.IsValid());
	drv::WithWindow(second, [](BWindow* window) { window->MoveTo(20, 20); });
	ASSERT_EQ(drv::WaitForIdle(), B_OK);

	// The first window's box, though the second was opened last.
	Okay(Ask(fWindow));
	EXPECT_EQ(Items(fWindow), Rows{" File"});
	EXPECT_TRUE(Items(second).empty());

	BMessenger box = Ask(second);
	drv::PressKey('a', B_COMMAND_KEY);
	drv::TypeText("Edit");
	Okay(box);
	EXPECT_EQ(Items(fWindow), Rows{" File"});
	EXPECT_EQ(Items(second), Rows{" Edit"});
}

TEST_F(MenuCreatorTest, AnAnswerToAnEndedMenuCreatorIsDropped)
{
	BMessenger second = Open();
	drv::WithWindow(second, [](BWindow* window) { window->MoveTo(20, 20); });
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	BMessenger box = Ask(fWindow);

	// The first window ends while its box is open (the application quitting, say).
	fWindow.SendMessage(B_QUIT_REQUESTED);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_FALSE(fWindow.IsValid());
	EXPECT_EQ(Okay(box), "");
	EXPECT_TRUE(Items(second).empty());
	EXPECT_EQ(drv::Windows().size(), 1u);

	// And with no Menu Creator left at all.
	box = Ask(second);
	second.SendMessage(B_QUIT_REQUESTED);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(Okay(box), "");
	EXPECT_TRUE(drv::Windows().empty());
}

// The alert waits in the handler, on the window's thread.
TEST_F(MenuCreatorTest, RightWithNothingSelectedWarns)
{
	AddItems({"File"});
	Select(-1);
	EXPECT_TRUE(drv::ClickView(fWindow, "Right Menu Item"));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	std::vector<drv::AlertInfo> alerts = drv::Alerts();
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_EQ(alerts[0].title, "");
	EXPECT_EQ(alerts[0].text,
		"You have not selected a Menu Item.\n\nPlease select one from the list first.");
	EXPECT_EQ(alerts[0].buttons, Rows{" Okay "});
	EXPECT_TRUE(drv::PressAlertButton(alerts[0].messenger, " Okay "));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_TRUE(drv::Alerts().empty());
	EXPECT_EQ(Items(), Rows{" File"});
	EXPECT_TRUE(List(fWindow).focus);
}
