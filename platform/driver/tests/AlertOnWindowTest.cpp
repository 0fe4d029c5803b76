// Go() from inside a window's handler: the window stays locked by its own thread while the
// alert is open, yet the alert takes input, the driver reads every window, the program counts
// as idle and the waiting window shows what it drew last. The same from the application's
// thread.
#include "ControlsFixture.h"

#include <Alert.h>
#include <Application.h>
#include <Button.h>

#include <stdio.h>

#include <atomic>
#include <thread>

namespace {

const uint32 kMsgAsk = 'Ask!';
const rgb_color kAsking = {200, 40, 40, 255};
const rgb_color kTouched = {40, 40, 200, 255};

// A window whose button asks a three-button question and waits for the answer in its handler.
// Before asking it paints its panel red, so that what it shows during the wait tells whether
// it drew from inside Go().
class AskingWindow : public BWindow {
public:
	AskingWindow(BRect frame, const char* title, float alertOffset) :
		BWindow(frame, title, B_TITLED_WINDOW, 0),
		fAlertOffset(alertOffset)
	{
		fPanel = new BView(Bounds(), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		fPanel->SetViewColor(216, 216, 216);
		AddChild(fPanel);
		fPanel->AddChild(new BButton(BRect(10, 10, 89, 33), "ask", "Ask", new BMessage(kMsgAsk)));
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kMsgAsk) {
			BWindow::MessageReceived(message);
			return;
		}
		fPanel->SetViewColor(kAsking);
		fPanel->Invalidate();
		BAlert* alert = new BAlert(
			Title(), "Which one?", "One", "Two", "Three", B_WIDTH_AS_USUAL, B_WARNING_ALERT);
		alert->SetShortcut(0, B_ESCAPE);
		alert->MoveBy(0, fAlertOffset);
		int32 answer = alert->Go();
		printf("%s answered %d\n", Title(), (int)answer);
		fflush(stdout);
		answers++;
		lastAnswer = answer;
	}

	BView* Panel() const { return fPanel; }

	std::atomic<int32> answers{0};
	std::atomic<int32> lastAnswer{-99};

private:
	BView* fPanel;
	float fAlertOffset;
};

class AlertOnWindowTest : public ControlsTest {
protected:
	AskingWindow* OpenAsking(BRect frame, const char* title, float alertOffset = 0)
	{
		AskingWindow* window = new AskingWindow(frame, title, alertOffset);
		window->Show();
		Settle();
		return window;
	}

	// The panel's colour on the screen, well away from the button.
	uint32 PanelPixel(BWindow* window)
	{
		vkit::Image image = Capture(window);
		return drv::PixelAt(image, 150, 100);
	}

	static uint32 Rgb(rgb_color color)
	{
		return (uint32)color.red << 16 | (uint32)color.green << 8 | color.blue;
	}
};

} // namespace

TEST_F(AlertOnWindowTest, GoInAWindowsHandlerAnswersWhileTheWindowWaits)
{
	struct Case {
		const char* how;
		int32 expected;
	};
	const Case cases[] = {{"click Two", 1}, {"enter", 2}, {"escape", 0}};
	AskingWindow* window = OpenAsking(BRect(100, 100, 399, 299), "Asker");
	BMessenger messenger(window);
	drv::StartCapturingOutput();
	int32 asked = 0;
	for (const Case& c : cases) {
		SCOPED_TRACE(c.how);
		ASSERT_TRUE(drv::ClickView(messenger, "ask"));
		// The window's thread is parked in Go(), holding its lock: that is idle.
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		std::vector<drv::AlertInfo> alerts = drv::Alerts();
		ASSERT_EQ(alerts.size(), 1u);
		EXPECT_EQ(alerts[0].title, "Asker");
		EXPECT_EQ(alerts[0].text, "Which one?");
		EXPECT_EQ(alerts[0].buttons, std::vector<std::string>({"One", "Two", "Three"}));

		// The waiting window is found, read and shown as it drew before asking.
		EXPECT_EQ(drv::FindWindow("Asker"), messenger);
		vkit::ViewState button;
		ASSERT_TRUE(drv::GetViewState(messenger, "ask", &button));
		EXPECT_EQ(button.text, "Ask");
		EXPECT_NE(drv::DumpViews(messenger).find("\"panel\""), std::string::npos);
		EXPECT_EQ(PanelPixel(window), Rgb(kAsking));
		vkit::Image screen;
		EXPECT_EQ(drv::CaptureScreen(&screen), B_OK);
		EXPECT_EQ(window->answers.load(), asked);

		std::string how = c.how;
		if (how == "enter")
			drv::PressKey(B_ENTER);
		else if (how == "escape")
			drv::PressKey(B_ESCAPE);
		else
			ASSERT_TRUE(drv::PressAlertButton(alerts[0].messenger, how.substr(6).c_str()));
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		EXPECT_TRUE(drv::Alerts().empty());
		EXPECT_EQ(window->answers.load(), ++asked);
		EXPECT_EQ(window->lastAnswer.load(), c.expected);
	}
	std::string output = drv::CapturedOutput();
	drv::StopCapturingOutput();
	EXPECT_EQ(output, "Asker answered 1\nAsker answered 2\nAsker answered 0\n");
}

TEST_F(AlertOnWindowTest, WhatTheDriverChangesInAWaitingWindowIsDrawn)
{
	AskingWindow* window = OpenAsking(BRect(100, 100, 399, 299), "Asker");
	BMessenger messenger(window);
	ASSERT_TRUE(drv::ClickView(messenger, "ask"));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	ASSERT_TRUE(drv::WithWindow(messenger, [](BWindow* target) {
		// Code that locks the window for itself goes on, as it would with the lock held.
		ASSERT_TRUE(target->Lock());
		ASSERT_TRUE(BMessenger(target).LockTarget());
		BView* panel = static_cast<AskingWindow*>(target)->Panel();
		panel->SetViewColor(kTouched);
		panel->Invalidate();
		target->Unlock();
		target->Unlock();
	}));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(PanelPixel(window), Rgb(kTouched));
	EXPECT_EQ(window->answers.load(), 0);
	drv::PressKey(B_ENTER);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(window->lastAnswer.load(), 2);
}

TEST_F(AlertOnWindowTest, TwoWindowsEachWaitInTheirOwnAlert)
{
	AskingWindow* first = OpenAsking(BRect(50, 50, 349, 249), "First");
	AskingWindow* second = OpenAsking(BRect(600, 50, 899, 249), "Second", 150);
	ASSERT_TRUE(drv::ClickView(BMessenger(first), "ask"));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	// The first alert keeps clicks from the second window: its own messages still come.
	ASSERT_EQ(BMessenger(second).SendMessage(kMsgAsk), B_OK);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	std::vector<drv::AlertInfo> alerts = drv::Alerts();
	ASSERT_EQ(alerts.size(), 2u);
	EXPECT_EQ(alerts[0].title, "First");
	EXPECT_EQ(alerts[1].title, "Second");
	vkit::ViewState state;
	EXPECT_TRUE(drv::GetViewState(BMessenger(first), "ask", &state));
	EXPECT_TRUE(drv::GetViewState(BMessenger(second), "ask", &state));

	// The lower alert by a click, the upper one (it has the keyboard) by Enter.
	ASSERT_TRUE(drv::PressAlertButton(alerts[0].messenger, "One"));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(first->lastAnswer.load(), 0);
	EXPECT_EQ(second->answers.load(), 0);
	drv::PressKey(B_ENTER);
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(second->lastAnswer.load(), 2);
	EXPECT_EQ(first->answers.load(), 1);
	EXPECT_TRUE(drv::Alerts().empty());
}

namespace {

class AskingApp : public BApplication {
public:
	AskingApp() :
		BApplication("application/x-vnd.VILO-alert-test")
	{
	}

	void ReadyToRun() override { PostMessage(kMsgAsk); }

	void MessageReceived(BMessage* message) override
	{
		if (message->what != kMsgAsk) {
			BApplication::MessageReceived(message);
			return;
		}
		BAlert* alert = new BAlert("App", "From the application", "No", "Yes");
		answer = alert->Go();
		PostMessage(B_QUIT_REQUESTED);
	}

	std::atomic<int32> answer{-99};
};

} // namespace

TEST_F(AlertOnWindowTest, GoOnTheApplicationsThread)
{
	AskingApp app;
	std::atomic<bool> answered{false};
	std::thread user([&]() {
		std::vector<drv::AlertInfo> alerts;
		for (int i = 0; i < 1000 && alerts.empty(); i++) {
			EXPECT_EQ(drv::WaitForIdle(), B_OK);
			alerts = drv::Alerts();
		}
		ASSERT_EQ(alerts.size(), 1u);
		EXPECT_EQ(alerts[0].text, "From the application");
		answered = drv::PressAlertButton(alerts[0].messenger, "No");
	});
	app.Run();
	user.join();
	EXPECT_TRUE(answered.load());
	EXPECT_EQ(app.answer.load(), 0);
}
