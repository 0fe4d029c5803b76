// Two loopers that need each other never hang: a looper's thread busy in a handler, and so
// holding its lock, never waits on another looper (room in its queue, a reply, its end) while
// the other waits for that lock.
#include "TestLooper.h"

#include <Application.h>
#include <Messenger.h>
#include <vkit/AppFile.h>
#include <vkit/Registry.h>

#include <gtest/gtest.h>

#include "../../support/tests/HangGuard.h"

#include <functional>

namespace {

void
WaitForLockRequests(BLooper* looper, int32 count)
{
	while (looper->CountLockRequests() < count)
		snooze(100);
}

// What "second" does with "first" in its handler for 'lock': it locks it, as a direct call
// into another window does.
void
LockFirstOn(TestLooper* second, TestLooper* first)
{
	second->onMessage = [first](BMessage* message) {
		if (message->what == 'lock' || message->what == 'ask?') {
			ASSERT_TRUE(first->Lock());
			first->Unlock();
		}
		if (message->what == 'ask?') {
			BMessage answer('ansr');
			message->SendReply(&answer);
		}
	};
}

} // namespace

TEST(Locking, APostToAFullQueueGoesInWhileTheFullLooperWaitsForTheSendersLock)
{
	Record firstRecord, secondRecord;
	TestLooper* first = StartLooper(&firstRecord, "first");
	TestLooper* second = StartLooper(&secondRecord, "second", 2);
	LockFirstOn(second, first);
	Gate gate;
	first->onMessage = [&gate, second](BMessage* message) {
		if (message->what == 'post') {
			gate.Wait();
			// Asked not to wait at all, it is told that the queue is full.
			BMessage more('more');
			EXPECT_EQ(BMessenger(second).SendMessage(&more, (BHandler*)NULL, 0), B_WOULD_BLOCK);
			EXPECT_EQ(BMessenger(second).SendMessage(&more), B_OK);
		}
	};
	first->PostMessage('post');
	while (!gate.entered)
		snooze(100);
	second->PostMessage('lock');
	WaitForLockRequests(first, 2);
	BMessage fill('fill');
	int filled = 0;
	while (BMessenger(second).SendMessage(&fill, (BHandler*)NULL, 0) == B_OK)
		filled++;
	EXPECT_EQ(filled, 2);
	gate.Open();

	ASSERT_TRUE(secondRecord.WaitFor(4)) << "hung: the sender waited for room holding its lock";
	EXPECT_EQ(secondRecord.whats, std::vector<uint32>({'lock', 'fill', 'fill', 'more'}));
	QuitFromOutside(first);
	QuitFromOutside(second);
}

TEST(Locking, ASenderWaitingForAReplyLetsGoOfItsLock)
{
	Record firstRecord, secondRecord;
	TestLooper* first = StartLooper(&firstRecord, "first");
	TestLooper* second = StartLooper(&secondRecord, "second");
	LockFirstOn(second, first);
	std::atomic<uint32> answer{0};
	std::atomic<int32> locksAfter{0};
	first->onMessage = [first, second, &answer, &locksAfter](BMessage* message) {
		if (message->what == 'send') {
			ASSERT_TRUE(first->Lock());
			BMessage reply;
			EXPECT_EQ(BMessenger(second).SendMessage('ask?', &reply), B_OK);
			answer = reply.what;
			// It has its lock back, as many times as it held it.
			if (first->LockingThread() == find_thread(NULL))
				locksAfter = first->CountLocks();
			first->Unlock();
		}
	};
	first->PostMessage('send');
	ASSERT_TRUE(firstRecord.WaitFor(1)) << "hung: the reply was awaited holding the lock";
	EXPECT_EQ(answer.load(), (uint32)'ansr');
	EXPECT_EQ(locksAfter.load(), 2);
	QuitFromOutside(first);
	QuitFromOutside(second);
}

TEST(Locking, ALooperQuittingAnotherLetsGoOfItsLockUntilTheOtherHasEnded)
{
	Record firstRecord, secondRecord;
	TestLooper* first = StartLooper(&firstRecord, "first");
	TestLooper* second = StartLooper(&secondRecord, "second");
	LockFirstOn(second, first);
	first->onMessage = [second, &secondRecord](BMessage* message) {
		if (message->what == 'quit') {
			ASSERT_TRUE(second->Lock());
			second->PostMessage('lock');
			second->Quit();
			std::lock_guard<std::mutex> guard(secondRecord.lock);
			EXPECT_TRUE(secondRecord.ended) << "Quit() returned before the looper ended";
		}
	};
	first->PostMessage('quit');
	ASSERT_TRUE(firstRecord.WaitFor(1)) << "hung: the end was awaited holding the lock";
	EXPECT_EQ(secondRecord.whats, std::vector<uint32>({'lock'}));
	QuitFromOutside(first);
}

TEST(Locking, TheApplicationAsksItsWindowsToQuitWithoutHoldingItsLock)
{
	HangGuard guard("the application's quit while a window waits for its lock");
	const char* argv[] = {"app"};
	vkit::SetArguments(1, argv);
	struct App : BApplication {
		App() :
			BApplication("application/x-vnd.VILO-test")
		{
		}
		void ReadyToRun() override { onReady(); }
		std::function<void()> onReady;
	} app;
	Record record;
	TestLooper* window = new TestLooper(&record, "window");
	vkit::MarkAsWindow(window, reinterpret_cast<BWindow*>(window));
	window->onMessage = [](BMessage* message) {
		if (message->what == 'lock') {
			ASSERT_TRUE(be_app->Lock());
			be_app->Unlock();
		}
	};
	window->Run();
	// The window waits for the application's lock while the application, still holding it,
	// handles its quit.
	app.onReady = [&app, window] {
		window->PostMessage('lock');
		WaitForLockRequests(&app, 2);
		app.PostMessage(B_QUIT_REQUESTED);
	};
	app.Run();
	EXPECT_TRUE(record.ended);
	EXPECT_EQ(record.whats, std::vector<uint32>({'lock'}));
}
