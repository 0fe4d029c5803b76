// The Project window: its views, its buttons, and the notices it is sent.
#include "MessageCodes.h"
#include "ProjectWindow.h"

#include <ListView.h>
#include <Message.h>
#include <Messenger.h>

#include "ProjectState.h"
#include "driver/ControlsDriver.h"
#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

// Drives a live ProjectWindow through the test driver: messages and clicks go in, snapshots of
// view state come out. Each test gets a fresh window from SetUp, and TearDown quits it unless the
// test has already ended it. AddFiles and Remove wait for the application to go idle, as does
// AnswerAlert after its press, so that a following Files or Name reads a settled state. The tests
// share the globals ProjectName and ptrProjectWindow with the window, which is why SetUp resets
// the name before it builds one.
class ProjectWindowTest : public testing::Test {
protected:
	void SetUp() override
	{
		drv::Start(1024, 768, NULL);
		// A global outlives a test: the "Foo" set by AddButtonNeedsAProject would otherwise still
		// be there for the next window in the same process.
		ProjectName = "";
		new ProjectWindow(BRect(0, 0, 225, 155));
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		fWindow = drv::FindWindow("Project Window");
		ASSERT_TRUE(fWindow.IsValid());
	}

	void TearDown() override
	{
		BLooper* looper = NULL;
		// Quit must be called with the looper locked and deletes the window itself, so no delete
		// follows. If the test has already closed the window, LockTarget fails and nothing is
		// touched.
		if (fWindow.LockTarget() && fWindow.Target(&looper) != NULL && looper != NULL)
			looper->Quit();
	}

	vkit::ViewState Files()
	{
		vkit::ViewState state;
		// EXPECT, because the fatal ASSERT macros compile only in functions that return void.
		EXPECT_TRUE(drv::GetViewState(fWindow, "ltvProjectFiles", &state));
		return state;
	}

	std::string Name()
	{
		vkit::ViewState state;
		EXPECT_TRUE(drv::GetViewState(fWindow, "Project Name", &state));
		return state.text;
	}

	void AddFiles(const std::vector<const char*>& files)
	{
		for (const char* file : files) {
			BMessage message(kMsgAddProjectFile);
			message.AddString(kProjectFile, file);
			fWindow.SendMessage(&message);
		}
		// A failed ASSERT leaves only this helper; the calling test carries on with its next line.
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}

	void Remove(int32 index)
	{
		drv::WithWindow(fWindow, [&](BWindow* window) {
			static_cast<BListView*>(window->FindView("ltvProjectFiles"))->Select(index);
		});
		ASSERT_TRUE(drv::ClickView(fWindow, "Remove Files"));
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}

	// The one open alert's text, answered with its only button.
	std::string AnswerAlert(const char* button)
	{
		std::vector<drv::AlertInfo> alerts = drv::Alerts();
		EXPECT_EQ(alerts.size(), 1u);
		// EXPECT does not stop the function, so this return keeps alerts[0] from being read when
		// the vector is empty.
		if (alerts.size() != 1)
			return "";
		EXPECT_EQ(alerts[0].title, "");
		EXPECT_EQ(alerts[0].buttons, std::vector<std::string>{button});
		EXPECT_TRUE(drv::PressAlertButton(alerts[0].messenger, button));
		EXPECT_EQ(drv::WaitForIdle(), B_OK);
		return alerts[0].text;
	}

	BMessenger fWindow;
};

} // namespace

TEST_F(ProjectWindowTest, StartsPlacedWithItsViewsAndAnEmptyList)
{
	std::vector<vkit::WindowInfo> windows = drv::Windows();
	ASSERT_EQ(windows.size(), 1u);
	// Screen coordinates: the size passed in is kept and only the corner moves, 673 + 225 = 898
	// and 110 + 155 = 265.
	EXPECT_EQ(windows[0].frame, BRect(673, 110, 898, 265));
	EXPECT_FALSE(windows[0].hidden);
	EXPECT_EQ(ptrProjectWindow.Get(), windows[0].window);

	EXPECT_EQ(Name(), "Untitled");
	EXPECT_TRUE(Files().items.empty());
	struct {
		const char* name;
		BRect frame;
	} views[] = {
		{"Project Name", BRect(7, 11, 225, 21)},
		{"New Project", BRect(167, 3, 191, 26)},
		{"Remove Files", BRect(195, 3, 219, 26)},
		{"ltvProjectFiles", BRect(6, 29, 219, 149)},
		{"ProjectWindowView", BRect(0, 0, 225, 155)},
	};
	for (const auto& view : views) {
		vkit::ViewState state;
		ASSERT_TRUE(drv::GetViewState(fWindow, view.name, &state)) << view.name;
		EXPECT_EQ(state.windowFrame, view.frame) << view.name;
	}
	std::string dump = drv::DumpViews(fWindow);
	EXPECT_EQ(dump.find("tmpBPictureView"), std::string::npos);
	// The background lies behind everything.
	drv::WithWindow(fWindow,
		[](BWindow* window) { EXPECT_STREQ(window->ChildAt(0)->Name(), "ProjectWindowView"); });
}

TEST_F(ProjectWindowTest, AddButtonNeedsAProject)
{
	for (const char* none : {"", "Untitled"}) {
		ProjectName = none;
		// The view named "New Project" is the button that adds a file to the list.
		ASSERT_TRUE(drv::ClickView(fWindow, "New Project"));
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		EXPECT_EQ(AnswerAlert("Okay"),
			"You have to create a Project first before you can Add "
			"Files.\n\nHint: Select New Project from the Menu or Click on the New Project "
			"Icon (first)")
			<< none;
		EXPECT_TRUE(Files().items.empty());
	}

	ProjectName = "Foo";
	for (int press = 0; press < 2; press++) {
		ASSERT_TRUE(drv::ClickView(fWindow, "New Project"));
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}
	EXPECT_TRUE(drv::Alerts().empty());
	// The extra parentheses keep the macro from splitting its arguments at the comma inside the
	// braces. Equal entries are not merged: two presses give two rows.
	EXPECT_EQ(Files().items, (std::vector<std::string>{" Test.cpp", " Test.cpp"}));
	EXPECT_EQ(Files().selection, std::vector<int32>{1});
}

TEST_F(ProjectWindowTest, NewProjectMessagesFillTheListAndSetTheName)
{
	AddFiles({"Foo.cpp", "FooWindow.cpp", "FooView.cpp"});
	BMessage name(kMsgSetProject);
	name.AddString(kProjectName, "Foo");
	fWindow.SendMessage(&name);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(
		Files().items, (std::vector<std::string>{" Foo.cpp", " FooWindow.cpp", " FooView.cpp"}));
	EXPECT_EQ(Files().selection, std::vector<int32>{2});
	EXPECT_EQ(Name(), "Foo");

	// Several strings in one message, and one without any.
	BMessage two(kMsgAddProjectFile);
	two.AddString(kProjectFile, "a.cpp");
	two.AddString(kProjectFile, "b.cpp");
	fWindow.SendMessage(&two);
	fWindow.SendMessage(kMsgAddProjectFile);
	// A name message without its field empties the label.
	fWindow.SendMessage(kMsgSetProject);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	// Three files from before, two from the message with two strings and none from the message
	// without a string: 3 + 2 + 0 = 5.
	EXPECT_EQ(Files().items.size(), 5u);
	EXPECT_EQ(Files().items[4], " b.cpp");
	EXPECT_EQ(Name(), "");
}

TEST_F(ProjectWindowTest, RemoveButtonSelectsTheEntryBefore)
{
	AddFiles({"a", "b", "c", "d"});
	Remove(2);
	EXPECT_EQ(Files().items, (std::vector<std::string>{" a", " b", " d"}));
	// Index 2 held "c", so the selection moves to 1, the "b" before it. Removing index 0 next has
	// no entry before it, and the selection lands on 0, the new first row.
	EXPECT_EQ(Files().selection, std::vector<int32>{1});
	Remove(0);
	EXPECT_EQ(Files().items, (std::vector<std::string>{" b", " d"}));
	EXPECT_EQ(Files().selection, std::vector<int32>{0});

	// Nothing selected: nothing removed, the first entry becomes selected.
	drv::WithWindow(fWindow, [](BWindow* window) {
		static_cast<BListView*>(window->FindView("ltvProjectFiles"))->DeselectAll();
	});
	ASSERT_TRUE(drv::ClickView(fWindow, "Remove Files"));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(Files().items.size(), 2u);
	EXPECT_EQ(Files().selection, std::vector<int32>{0});

	Remove(1);
	Remove(0);
	EXPECT_TRUE(Files().items.empty());
	// Once the last row is gone there is no index left to select, so the selection must be empty
	// and not hold 0 or -1.
	EXPECT_TRUE(Files().selection.empty());
}

TEST_F(ProjectWindowTest, ClearingWaitsForItsAlert)
{
	AddFiles({"Foo.cpp", "FooWindow.cpp"});
	BMessage name(kMsgSetProject);
	name.AddString(kProjectName, "Foo");
	fWindow.SendMessage(&name);
	BMessage clear(kMsgClearProjectList);
	clear.AddString(kClearProjectList, kClearProjectList);
	fWindow.SendMessage(&clear);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(Files().items.size(), 2u);
	EXPECT_EQ(Name(), "Foo");
	// The window waits in its handler: what is sent meanwhile comes after the clearing.
	AddFiles({"Late.cpp"});
	// Late.cpp is queued behind the blocked handler, so the count is still that of the two old
	// files. Had it been added before the clearing, it would be lost with them.
	EXPECT_EQ(Files().items.size(), 2u);
	EXPECT_EQ(AnswerAlert("Debug"), "Clearing Project List\n");
	EXPECT_EQ(Files().items, std::vector<std::string>{" Late.cpp"});
	EXPECT_EQ(Name(), "Untitled");

	// Sending copies the message, so the same object can be changed and sent again.
	name.ReplaceString(kProjectName, "Untitled");
	fWindow.SendMessage(&name);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(Name(), "Untitled");
}

TEST_F(ProjectWindowTest, AnEndedWindowIsNotTouched)
{
	ProjectWindow* window = ptrProjectWindow;
	drv::CloseWindow(fWindow);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_TRUE(drv::Windows().empty());
	// The pointer is stale by now and must not be dereferenced; BMessenger only looks it up among
	// the live loopers and stays invalid when it is not found.
	EXPECT_FALSE(BMessenger(window).IsValid());
	EXPECT_EQ(BMessenger(ptrProjectWindow).SendMessage(kMsgAddProjectFile), B_BAD_PORT_ID);
}
