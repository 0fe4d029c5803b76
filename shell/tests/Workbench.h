/*
 * The workbench as main() starts it, for tests that act on it as a user:
 * the application object built on a thread of its own, its loop running
 * there, on a headless 1024 x 768 screen with an application directory of
 * the test's own. The end of the Properties window is recorded instead of
 * ending the test's process.
 */
#ifndef VILO_TESTS_WORKBENCH_H
#define VILO_TESTS_WORKBENCH_H

#include <Alert.h>
#include <Button.h>
#include <Messenger.h>
#include <Window.h>

#include "ProgramEnd.h"
#include "ProjectState.h"
#include "VILO.h"

#include "driver/ControlsDriver.h"
#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <mutex>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace drv = vkit::driver;

namespace workbench {

inline const char kTitle[] = "VILO Application Workbench v0.41";

// The statuses the program would have ended with, in order.
inline std::mutex sEndLock;
inline std::vector<int> sEnds;

inline void
RecordEnd(int status)
{
	std::lock_guard<std::mutex> hold(sEndLock);
	sEnds.push_back(status);
}

inline std::vector<int>
Ends()
{
	std::lock_guard<std::mutex> hold(sEndLock);
	return sEnds;
}

inline std::string
ReadFile(const std::string& path)
{
	std::ifstream file(path, std::ios::binary);
	std::ostringstream text;
	text << file.rdbuf();
	return text.str();
}

inline bool
Exists(const std::string& path)
{
	struct stat info;
	return stat(path.c_str(), &info) == 0;
}

// GoogleTest reports on standard output, which the tests capture: failures
// are told on standard error as well.
class FailuresOnStandardError : public testing::EmptyTestEventListener {
	void OnTestPartResult(const testing::TestPartResult& result) override
	{
		if (!result.failed())
			return;
		fprintf(stderr, "%s:%d: Failure\n%s\n",
			result.file_name() != NULL ? result.file_name() : "?", result.line_number(),
			result.message());
	}
};

// The globals as the application object leaves them: no project, no tip, every tool window
// shown.
inline void
ExpectNoProjectGlobals()
{
	EXPECT_STREQ(ProjectName.Get().String(), "Untitled");
	EXPECT_TRUE(ProjectPath.IsEmpty());
	EXPECT_TRUE(ProjectAuthor.IsEmpty());
	EXPECT_EQ(TipNumber.Get(), 0);
	EXPECT_EQ(PanelType.Get(), 0);
	EXPECT_EQ(ShowWinProj.Get(), 1);
	EXPECT_EQ(ShowWinProp.Get(), 1);
	EXPECT_EQ(ShowWinTool.Get(), 1);
}

inline void
ReportFailuresOnStandardError()
{
	static bool sInstalled = false;
	if (sInstalled)
		return;
	sInstalled = true;
	testing::UnitTest::GetInstance()->listeners().Append(new FailuresOnStandardError);
}

} // namespace workbench


class WorkbenchTest : public testing::Test {
protected:
	// How long a test waits for what a compile or a program prints.
	static constexpr bigtime_t kPrintLimit = 120000000;

	// Runs before the workbench starts: the place for the process's
	// environment, while no other thread reads it.
	virtual void PrepareEnvironment() {}

	void SetUp() override
	{
		workbench::ReportFailuresOnStandardError();
		setenv("VILO_BACKEND", "headless", 1);
		unsetenv("BROWSER");
		{
			std::lock_guard<std::mutex> hold(workbench::sEndLock);
			workbench::sEnds.clear();
		}
		SetProgramEndHook(workbench::RecordEnd);
		fDirectory = drv::Start(1024, 768, testing::TempDir().c_str());
		ASSERT_FALSE(fDirectory.empty());
		PrepareEnvironment();
		drv::StartCapturingOutput();
		std::promise<void> built;
		fLoop = std::thread([this, &built]() {
			VILO* app = new VILO;
			fApp = app;
			built.set_value();
			app->Run();
		});
		built.get_future().wait();
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		// By the reference, not the title: a project opened at start-up has retitled it.
		fWindow = BMessenger(ptrFileWindow.Get());
		ASSERT_TRUE(fWindow.IsValid());
	}

	void TearDown() override
	{
		drv::StopCapturingOutput();
		if (fLoop.joinable()) {
			be_app_messenger.SendMessage(B_QUIT_REQUESTED);
			fLoop.join();
		}
		delete fApp;
	}

	// Whether the main window waits for its next message: its lock is free.
	bool MainWindowIsFree()
	{
		if (fWindow.LockTargetWithTimeout(0) != B_OK)
			return false;
		BLooper* looper = NULL;
		fWindow.Target(&looper);
		looper->Unlock();
		return true;
	}

	// Waits until the program is idle and the main window waits for its next
	// message. A thread woken from a lock or an alert may still count as
	// parked for a moment, so idle alone can come a little early. When the
	// main window stays busy (an alert of its own is open), idle is enough.
	void Settle()
	{
		for (int tries = 0; tries < 200; tries++) {
			ASSERT_EQ(drv::WaitForIdle(), B_OK);
			if (MainWindowIsFree()) {
				ASSERT_EQ(drv::WaitForIdle(), B_OK);
				return;
			}
			snooze(1000);
		}
	}

	// What was printed since the last call.
	std::string Printed()
	{
		std::string all = drv::CapturedOutput();
		std::string fresh = all.substr(std::min(fPrinted, all.size()));
		fPrinted = all.size();
		return fresh;
	}

	// The shown alerts. Only windows with an empty title are read: every
	// alert of the workbench has one, and the main window may be waiting
	// for the alert, its lock held.
	std::vector<drv::AlertInfo> OpenAlerts()
	{
		std::vector<drv::AlertInfo> alerts;
		for (const vkit::WindowInfo& info : drv::Windows()) {
			if (info.hidden || info.title.Length() > 0)
				continue;
			drv::WithWindow(info.messenger, [&](BWindow* window) {
				BAlert* alert = dynamic_cast<BAlert*>(window);
				if (alert == NULL)
					return;
				drv::AlertInfo entry;
				entry.messenger = info.messenger;
				entry.text = alert->Text();
				for (int32 i = 0; i < alert->CountButtons(); i++)
					entry.buttons.push_back(alert->ButtonAt(i)->Label());
				alerts.push_back(entry);
			});
		}
		return alerts;
	}

	// The one open alert's text and buttons, as "text|button|button".
	std::string OpenAlert()
	{
		EXPECT_EQ(drv::WaitForIdle(), B_OK);
		std::vector<drv::AlertInfo> alerts = OpenAlerts();
		if (alerts.size() != 1)
			return "(" + std::to_string(alerts.size()) + " alerts)";
		std::string text = alerts[0].text;
		for (const std::string& button : alerts[0].buttons)
			text += "|" + button;
		return text;
	}

	// Presses a button of the one open alert and waits until the answer has
	// been acted on: the main window, when it was the one waiting, either
	// waits for its next message or shows the next alert. (A thread woken
	// from an alert may still count as waiting for it for a moment.)
	void Answer(int32 index)
	{
		std::vector<drv::AlertInfo> alerts = OpenAlerts();
		ASSERT_EQ(alerts.size(), 1u);
		BMessenger answered = alerts[0].messenger;
		ASSERT_TRUE(drv::PressAlertButton(answered, index));
		AwaitAnswer(answered);
	}

	// Answers the one open alert with a key (Escape, say), as Answer() does.
	void AnswerWithKey(char key)
	{
		std::vector<drv::AlertInfo> alerts = OpenAlerts();
		ASSERT_EQ(alerts.size(), 1u);
		drv::PressKey(key);
		AwaitAnswer(alerts[0].messenger);
	}

	void AwaitAnswer(const BMessenger& answered)
	{
		for (int tries = 0; tries < 3000; tries++) {
			ASSERT_EQ(drv::WaitForIdle(), B_OK);
			if (!answered.IsValid()) {
				for (const drv::AlertInfo& alert : OpenAlerts()) {
					if (alert.messenger != answered)
						return;
				}
				if (MainWindowIsFree()) {
					ASSERT_EQ(drv::WaitForIdle(), B_OK);
					return;
				}
			}
			snooze(1000);
		}
		FAIL() << "the answer was not taken";
	}

	// Windows of a class, bottom to top; never the main window, which may be
	// waiting for an alert with its lock held.
	template<class Window>
	std::vector<vkit::WindowInfo> WindowsOf()
	{
		std::vector<vkit::WindowInfo> found;
		for (const vkit::WindowInfo& info : drv::Windows()) {
			if (info.title.Length() == 0 || info.messenger == fWindow)
				continue;
			drv::WithWindow(info.messenger, [&](BWindow* window) {
				if (dynamic_cast<Window*>(window) != NULL)
					found.push_back(info);
			});
		}
		return found;
	}

	// How many windows of a class there are once the program has settled,
	// given a moment to reach the count expected (a menu's choice reaches
	// its window a little after the click, seldom after an idle look).
	template<class Window>
	size_t CountOf(size_t expected)
	{
		size_t count = 0;
		for (int tries = 0; tries < 500; tries++) {
			EXPECT_EQ(drv::WaitForIdle(), B_OK);
			count = WindowsOf<Window>().size();
			if (count == expected)
				break;
			snooze(2000);
		}
		return count;
	}

	// Ends the windows of a class that a command opened, so that they cover
	// nothing and block nothing afterwards.
	template<class Window>
	void Dismiss()
	{
		for (const vkit::WindowInfo& info : WindowsOf<Window>())
			info.messenger.SendMessage(B_QUIT_REQUESTED);
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
	}

	// Waits until every one of the texts has been printed since the last
	// Printed(), in any order (windows print on their own threads).
	bool WaitForPrintedAll(const std::vector<std::string>& texts)
	{
		// A compile may take long on a slow or loaded machine: the limit only
		// keeps a hang from running into the test runner's own.
		bigtime_t limit = system_time() + kPrintLimit;
		while (system_time() < limit) {
			std::string fresh = drv::CapturedOutput().substr(fPrinted);
			bool all = true;
			for (const std::string& text : texts)
				all = all && fresh.find(text) != std::string::npos;
			if (all)
				return drv::WaitForIdle() == B_OK;
			snooze(1000);
		}
		return false;
	}

	// The text printed since the last Printed() without the first
	// occurrence of what another window printed.
	std::string PrintedWithout(const std::string& other)
	{
		std::string fresh = Printed();
		size_t at = fresh.find(other);
		if (at != std::string::npos)
			fresh.erase(at, other.size());
		return fresh;
	}

	// Waits until the program has printed text last, since the last Printed()
	// call: a compile's script runs
	// while the main window waits for it, which counts as idle.
	bool WaitForPrinted(const std::string& text)
	{
		bigtime_t limit = system_time() + kPrintLimit;
		while (system_time() < limit) {
			std::string all = drv::CapturedOutput();
			if (all.size() >= fPrinted + text.size()
				&& all.compare(all.size() - text.size(), text.size(), text) == 0) {
				return drv::WaitForIdle() == B_OK;
			}
			snooze(1000);
		}
		return false;
	}

	// A project as New Project leaves it: the globals and its folder.
	void OpenProject(const char* name, const char* author = "")
	{
		ASSERT_EQ(mkdir((fDirectory + "/projects/" + name).c_str(), 0755), 0);
		SetCurrentProject(name, fDirectory.c_str(), author);
	}

	std::string ProjectFolder(const char* name) { return fDirectory + "/projects/" + name; }

	std::string fDirectory;
	VILO* fApp = NULL;
	std::thread fLoop;
	BMessenger fWindow;
	size_t fPrinted = 0;
};

#endif // VILO_TESTS_WORKBENCH_H
