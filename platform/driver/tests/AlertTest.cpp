// Alerts: Go() answers the index of the pressed button, by click, Enter or shortcut; several
// may be open at once; the asynchronous form tells its invoker.
#include "ControlsFixture.h"

#include <Alert.h>
#include <Button.h>
#include <Invoker.h>
#include <Screen.h>
#include <TextView.h>

#include <future>
#include <thread>

namespace {

// Makes the alert and runs Go() on a thread of its own, as a window's thread would.
template<typename Make>
std::future<int32>
go_async(Make make)
{
	return std::async(std::launch::async, [make]() { return make()->Go(); });
}

// The answer, or -99 when none comes within ten seconds.
int32
answer_of(std::future<int32>& answer)
{
	if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
		return -99;
	return answer.get();
}

// Waits until the desktop shows this many alerts.
std::vector<drv::AlertInfo>
wait_for_alerts(size_t count)
{
	std::vector<drv::AlertInfo> alerts;
	for (int i = 0; i < 1000; i++) {
		EXPECT_EQ(drv::WaitForIdle(), B_OK);
		alerts = drv::Alerts();
		if (alerts.size() >= count)
			break;
	}
	return alerts;
}

} // namespace

TEST_F(ControlsTest, AlertGoAnswersThePressedButton)
{
	struct Case {
		const char* how;
		int32 expected;
	};
	const Case cases[] = {{"click Two", 1}, {"enter", 2}, {"escape", 0}, {"click One", 0}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.how);
		std::future<int32> answer = go_async([]() {
			BAlert* alert = new BAlert("Title", "Some text to read before choosing.", "One", "Two",
				"Three", B_WIDTH_AS_USUAL, B_WARNING_ALERT);
			alert->SetShortcut(0, B_ESCAPE);
			return alert;
		});
		std::vector<drv::AlertInfo> alerts = wait_for_alerts(1);
		ASSERT_EQ(alerts.size(), 1u);
		EXPECT_EQ(alerts[0].title, "Title");
		EXPECT_EQ(alerts[0].text, "Some text to read before choosing.");
		EXPECT_EQ(alerts[0].buttons, std::vector<std::string>({"One", "Two", "Three"}));
		std::string how = c.how;
		if (how == "enter")
			drv::PressKey(B_ENTER);
		else if (how == "escape")
			drv::PressKey(B_ESCAPE);
		else
			ASSERT_TRUE(drv::PressAlertButton(alerts[0].messenger, how.substr(6).c_str()));
		EXPECT_EQ(answer_of(answer), c.expected);
		Settle();
		EXPECT_TRUE(drv::Alerts().empty());
	}
}

TEST_F(ControlsTest, AlertIsCentredWithTheDefaultButtonLastAndRightmost)
{
	std::future<int32> answer = go_async([]() {
		return new BAlert("", "Short.", "Cancel", "A much longer label", NULL, B_WIDTH_FROM_WIDEST,
			B_STOP_ALERT);
	});
	std::vector<drv::AlertInfo> alerts = wait_for_alerts(1);
	ASSERT_EQ(alerts.size(), 1u);
	BRect frame;
	float widths[2] = {0, 0};
	bool lastIsDefault = false;
	ASSERT_TRUE(drv::WithWindow(alerts[0].messenger, [&](BWindow* window) {
		BAlert* target = static_cast<BAlert*>(window);
		frame = target->Frame();
		for (int32 i = 0; i < 2; i++)
			widths[i] = target->ButtonAt(i)->Frame().Width();
		lastIsDefault = window->DefaultButton() == target->ButtonAt(1)
			&& target->ButtonAt(1)->Frame().left > target->ButtonAt(0)->Frame().right;
	}));
	EXPECT_NEAR((frame.left + frame.right) / 2, 512, 1);
	EXPECT_NEAR((frame.top + frame.bottom) / 2, 384, 1);
	EXPECT_EQ(widths[0], widths[1]);
	EXPECT_TRUE(lastIsDefault);
	drv::PressKey(B_ENTER);
	EXPECT_EQ(answer_of(answer), 1);
}

TEST_F(ControlsTest, AlertButtonWidthRules)
{
	struct Case {
		button_width rule;
		bool sameWidth;
		bool atLeastUsual;
	};
	const Case cases[] = {{B_WIDTH_AS_USUAL, false, true}, {B_WIDTH_FROM_WIDEST, true, true},
		{B_WIDTH_FROM_LABEL, false, false}};
	for (const Case& c : cases) {
		BAlert* alert = new BAlert("", "Text", "A", "A far longer label", NULL, c.rule);
		float a = alert->ButtonAt(0)->Frame().Width() + 1;
		float b = alert->ButtonAt(1)->Frame().Width() + 1;
		EXPECT_EQ(a == b, c.sameWidth) << c.rule;
		EXPECT_EQ(a >= 75, c.atLeastUsual) << c.rule;
		EXPECT_GT(b, 75) << c.rule;
		alert->Quit();
	}
}

TEST_F(ControlsTest, TwoAlertsOpenAtOnceEachAnswer)
{
	Open();
	Show();
	std::future<int32> first = go_async([]() { return new BAlert("First", "One", "A", "B"); });
	wait_for_alerts(1);
	std::future<int32> second = go_async([]() {
		// Beside the first, so that each can be clicked.
		BAlert* alert = new BAlert("Second", "Two", "C", "D");
		alert->MoveBy(0, 150);
		return alert;
	});
	std::vector<drv::AlertInfo> alerts = wait_for_alerts(2);
	ASSERT_EQ(alerts.size(), 2u);
	// The window behind them takes no clicks while they are open.
	drv::Click(fWindow->Frame().LeftTop() + BPoint(5, 5));
	Settle();
	// The lower one takes a click though the upper one has the keyboard.
	ASSERT_TRUE(drv::PressAlertButton(alerts[0].messenger, "A"));
	EXPECT_EQ(answer_of(first), 0);
	Settle();
	drv::PressKey(B_ENTER);
	EXPECT_EQ(answer_of(second), 1);
}

TEST_F(ControlsTest, AlertGoWithInvokerSendsWhich)
{
	Open();
	Show();
	BAlert* alert = new BAlert("", "Async", "Left", "Right");
	EXPECT_EQ(alert->Go(new BInvoker(new BMessage('Alrt'), fWindow)), B_OK);
	std::vector<drv::AlertInfo> alerts = wait_for_alerts(1);
	ASSERT_EQ(alerts.size(), 1u);
	drv::PressAlertButton(alerts[0].messenger, 0);
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Alrt which=0"}));
}

TEST_F(ControlsTest, AlertTextIsATextViewTheProgramMayChange)
{
	std::future<int32> answer = go_async([]() {
		BAlert* alert = new BAlert("", "First words.", NULL);
		BTextView* text = alert->TextView();
		EXPECT_STREQ(text->Text(), "First words.");
		EXPECT_FALSE(text->IsEditable());
		EXPECT_EQ(text->Flags() & B_NAVIGABLE, 0u);
		// A button is there to answer with even when none was named.
		EXPECT_EQ(alert->CountButtons(), 1);
		EXPECT_STREQ(alert->ButtonAt(0)->Label(), "OK");
		text->SetText("Other words.");
		return alert;
	});
	std::vector<drv::AlertInfo> alerts = wait_for_alerts(1);
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_EQ(alerts[0].text, "Other words.");
	drv::PressKey(B_ENTER);
	EXPECT_EQ(answer_of(answer), 0);
}

TEST_F(ControlsTest, AlertTypesSpacingAndLongText)
{
	// The icon's main colour, in the band beside the text.
	struct Case {
		alert_type type;
		uint32 colour;
		BPoint where; // in the alert
	} cases[] = {
		{B_INFO_ALERT, 0xffffff, BPoint(22, 22)},
		{B_IDEA_ALERT, 0xffe63c, BPoint(34, 12)},
		{B_WARNING_ALERT, 0xffd200, BPoint(26, 32)},
		{B_STOP_ALERT, 0xd21e1e, BPoint(26, 12)},
		{B_EMPTY_ALERT, 0xd8d8d8, BPoint(22, 22)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.type);
		alert_type type = c.type;
		std::future<int32> answer = go_async([type]() {
			return new BAlert(
				"", "Typed.", "Cancel", "Go", NULL, B_WIDTH_AS_USUAL, B_OFFSET_SPACING, type);
		});
		std::vector<drv::AlertInfo> alerts = wait_for_alerts(1);
		ASSERT_EQ(alerts.size(), 1u);
		// Shown is not yet drawn: the alert was made on a thread the idle query does not see.
		Settle();
		vkit::Image image;
		ASSERT_EQ(drv::CaptureWindow(alerts[0].messenger, &image), B_OK);
		EXPECT_EQ(drv::PixelAt(image, (int)c.where.x, (int)c.where.y), c.colour);
		// Offset spacing: the first button stands apart, at the left under the text.
		ASSERT_TRUE(drv::WithWindow(alerts[0].messenger, [&](BWindow* window) {
			BAlert* target = static_cast<BAlert*>(window);
			float textLeft = target->TextView()->Frame().left;
			EXPECT_EQ(target->ButtonAt(0)->Frame().left, textLeft);
			EXPECT_GT(target->ButtonAt(1)->Frame().left - target->ButtonAt(0)->Frame().right, 20);
		}));
		drv::PressKey(B_ENTER);
		EXPECT_EQ(answer_of(answer), 1);
		Settle();
	}

	// A long text makes the alert taller, the buttons staying below it.
	std::string words;
	for (int i = 0; i < 60; i++)
		words += "words ";
	BAlert* tall = new BAlert("", words.c_str(), "OK");
	BAlert* low = new BAlert("", "Short.", "OK");
	EXPECT_GT(tall->Bounds().Height(), low->Bounds().Height() + 40);
	EXPECT_GT(tall->ButtonAt(0)->Frame().top, tall->TextView()->Frame().bottom);
	tall->Quit();
	low->Quit();
}

// An alert archived and made again: the same title, text, type, buttons where they were and
// shortcuts, and it answers as the original would. An archive that holds nothing of an alert
// still makes one that can be answered.
TEST_F(ControlsTest, AnAlertArchivedComesBackAndAnswers)
{
	Open();
	Show();
	BAlert* original = new BAlert("Disk", "The disk is full.", "Cancel", "Retry", "Delete",
		B_WIDTH_FROM_WIDEST, B_OFFSET_SPACING, B_STOP_ALERT);
	original->SetShortcut(0, B_ESCAPE);
	original->SetShortcut(1, 'r');
	BMessage archive;
	ASSERT_EQ(original->Archive(&archive), B_OK);
	BRect frame = original->Frame();
	std::vector<BRect> buttons;
	for (int32 i = 0; i < original->CountButtons(); i++)
		buttons.push_back(original->ButtonAt(i)->Frame());
	original->Quit();

	BAlert* made = dynamic_cast<BAlert*>(instantiate_object(&archive));
	ASSERT_NE(made, nullptr);
	EXPECT_STREQ(made->Title(), "Disk");
	EXPECT_STREQ(made->Text(), "The disk is full.");
	EXPECT_EQ(made->Type(), B_STOP_ALERT);
	EXPECT_EQ(made->Frame(), frame);
	ASSERT_EQ(made->CountButtons(), 3);
	const char* labels[] = {"Cancel", "Retry", "Delete"};
	const char keys[] = {B_ESCAPE, 'r', 0};
	for (int32 i = 0; i < 3; i++) {
		EXPECT_STREQ(made->ButtonAt(i)->Label(), labels[i]);
		EXPECT_EQ(made->ButtonAt(i)->Frame(), buttons[i]) << labels[i];
		EXPECT_EQ(made->Shortcut(i), keys[i]) << labels[i];
	}
	EXPECT_EQ(made->Go(new BInvoker(new BMessage('Alrt'), fWindow)), B_OK);
	ASSERT_EQ(wait_for_alerts(1).size(), 1u);
	drv::PressKey('r');
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Alrt which=1"}));

	BMessage empty;
	empty.AddString("class", "BAlert");
	empty.AddInt32("_atype", 99);
	std::future<int32> answer = go_async([&empty]() {
		BAlert* bare = dynamic_cast<BAlert*>(instantiate_object(&empty));
		EXPECT_EQ(bare->Type(), B_INFO_ALERT);
		EXPECT_EQ(bare->CountButtons(), 1);
		return bare;
	});
	std::vector<drv::AlertInfo> alerts = wait_for_alerts(1);
	ASSERT_EQ(alerts.size(), 1u);
	EXPECT_EQ(alerts[0].buttons, std::vector<std::string>({"OK"}));
	drv::PressKey(B_ENTER);
	EXPECT_EQ(answer_of(answer), 0);
}
