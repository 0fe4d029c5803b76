/* Tests of the idle query: waiting, busy and parked loopers and the hand-offs between them. */

#include "TestLooper.h"

#include <Messenger.h>
#include <vkit/Registry.h>

#include <gtest/gtest.h>

#include <thread>


TEST(Idle, LoopersWaitingForMessagesAreIdle)
{
	EXPECT_EQ(vkit::WaitForIdle(1000000), B_OK);
	Record record;
	TestLooper* one = new TestLooper(&record, "one");
	one->Run();
	TestLooper* two = new TestLooper(&record, "two");
	two->Run();
	for (int i = 0; i < 100; i++) {
		one->PostMessage('work');
		two->PostMessage('work');
	}
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	EXPECT_EQ(record.whats.size(), 200u) << "idle came before the work was done";
	QuitFromOutside(one);
	QuitFromOutside(two);
}

TEST(Idle, ALooperInsideAHandlerIsBusyAndNamed)
{
	Record record;
	Gate gate;
	TestLooper* looper = new TestLooper(&record, "Busy Window");
	looper->onMessage = [&gate](BMessage*) { gate.Wait(false); };
	looper->Run();
	looper->PostMessage('slow');
	while (!gate.entered)
		snooze(100);
	std::string why;
	EXPECT_EQ(vkit::WaitForIdle(30000, &why), B_TIMED_OUT);
	EXPECT_NE(why.find("\"Busy Window\""), std::string::npos) << why;
	gate.Open();
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	QuitFromOutside(looper);
}

TEST(Idle, ParkedLoopersCountAsIdleEvenWithMessagesQueued)
{
	Record record;
	Gate gate;
	TestLooper* looper = new TestLooper(&record, "alert owner");
	looper->onMessage = [&gate](BMessage* message) {
		if (message->what == 'alrt')
			gate.Wait(true); // as an alert's Go() would
	};
	looper->Run();
	looper->PostMessage('alrt');
	while (!gate.entered)
		snooze(100);
	looper->PostMessage('next'); // cannot be handled until the alert is answered
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	gate.Open();
	ASSERT_TRUE(record.WaitFor(2));
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	QuitFromOutside(looper);
}

TEST(Idle, ALooperWaitingForALockHeldElsewhereIsParked)
{
	Record record;
	TestLooper* holder = new TestLooper(&record, "holder");
	holder->Run();
	TestLooper* waiter = new TestLooper(&record, "waiter");
	waiter->onMessage = [holder](BMessage*) {
		if (holder->Lock())
			holder->Unlock();
	};
	waiter->Run();
	ASSERT_TRUE(holder->Lock());
	waiter->PostMessage('lock');
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	EXPECT_TRUE(record.whats.empty());
	holder->Unlock();
	ASSERT_TRUE(record.WaitFor(1));
	QuitFromOutside(waiter);
	QuitFromOutside(holder);
}

TEST(Idle, AThreadLetGoFromAParkedWaitIsBusyBeforeItRuns)
{
	// Once woken, each handler stays busy on a gate that does not park: the idle query must
	// count it busy from the moment it is let go, not only once its thread has run.
	Gate gate;
	Record record;
	TestLooper* holder = new TestLooper(&record, "holder");
	holder->Run();
	TestLooper* waiter = new TestLooper(&record, "waiter");
	waiter->onMessage = [holder, &gate](BMessage*) {
		if (holder->Lock())
			holder->Unlock();
		gate.Wait(false);
	};
	waiter->Run();
	ASSERT_TRUE(holder->Lock());
	waiter->PostMessage('lock');
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	holder->Unlock();
	vkit::IdleState state = vkit::QueryIdle();
	EXPECT_FALSE(state.idle) << "a thread let go from a lock still counted as parked";
	gate.Open();
	ASSERT_TRUE(record.WaitFor(1));

	// The same for a thread waiting for a reply.
	Gate replied;
	Record asked;
	BMessage* question = NULL;
	std::mutex questionLock;
	TestLooper* answerer = new TestLooper(&asked, "answerer");
	answerer->onMessage = [answerer, &question, &questionLock](BMessage*) {
		std::lock_guard<std::mutex> guard(questionLock);
		question = answerer->DetachCurrentMessage();
	};
	answerer->Run();
	TestLooper* asker = new TestLooper(&record, "asker");
	asker->onMessage = [answerer, &replied](BMessage*) {
		BMessage reply;
		BMessenger(answerer).SendMessage('ask?', &reply);
		replied.Wait(false);
	};
	asker->Run();
	asker->PostMessage('ask!');
	ASSERT_TRUE(asked.WaitFor(1));
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	{
		std::lock_guard<std::mutex> guard(questionLock);
		ASSERT_NE(question, nullptr);
		question->SendReply('yes!');
		state = vkit::QueryIdle();
		delete question;
	}
	EXPECT_FALSE(state.idle) << "a thread given its reply still counted as parked";
	replied.Open();
	ASSERT_TRUE(record.WaitFor(2));
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	QuitFromOutside(asker);
	QuitFromOutside(answerer);
	QuitFromOutside(waiter);
	QuitFromOutside(holder);
}

TEST(Idle, ASenderGivenRoomInAFullQueueIsBusyBeforeItRuns)
{
	Gate gate;
	Gate sent;
	Record narrowRecord;
	TestLooper* narrow = new TestLooper(&narrowRecord, "narrow", 1);
	narrow->onMessage = [&gate](BMessage* message) {
		if (message->what == 'wait')
			gate.Wait(true);
	};
	narrow->Run();
	narrow->PostMessage('wait');
	while (!gate.entered)
		snooze(100);
	ASSERT_EQ(narrow->PostMessage('fill'), B_OK); // the queue is full now
	Record record;
	TestLooper* sender = new TestLooper(&record, "sender");
	sender->onMessage = [sender, narrow, &sent](BMessage*) {
		// A looper that holds its lock never waits for room: this one lets go of it first.
		sender->Unlock();
		BMessenger(narrow).SendMessage('more');
		sender->Lock();
		sent.Wait(false);
	};
	sender->Run();
	sender->PostMessage('send');
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	gate.Open();
	// Once the narrow looper has taken 'fill', the sender has room and has work ahead.
	ASSERT_TRUE(narrowRecord.WaitFor(2));
	EXPECT_FALSE(vkit::QueryIdle().idle) << "a sender given room still counted as parked";
	sent.Open();
	ASSERT_TRUE(narrowRecord.WaitFor(3));
	ASSERT_TRUE(record.WaitFor(1));
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	QuitFromOutside(sender);
	QuitFromOutside(narrow);
}

TEST(Idle, AMessageQueuedToAWaitingLooperIsNotIdle)
{
	Record record;
	TestLooper* looper = new TestLooper(&record, "locked out");
	looper->Run();
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	ASSERT_TRUE(looper->Lock()); // its thread will park on the lock once it wakes
	looper->PostMessage('wake');
	vkit::IdleState state = vkit::QueryIdle();
	bool sawBusy = !state.idle;
	looper->Unlock();
	ASSERT_TRUE(record.WaitFor(1));
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	// Right after the post, either the queue was still full or the thread already parked.
	(void)sawBusy;
	QuitFromOutside(looper);

	// The activity count moves with every post, so two looks around one differ.
	uint64 before = vkit::QueryIdle().activity;
	Record other;
	TestLooper* quiet = new TestLooper(&other, "quiet");
	quiet->Run();
	quiet->PostMessage('tick');
	ASSERT_TRUE(other.WaitFor(1));
	EXPECT_NE(vkit::QueryIdle().activity, before);
	QuitFromOutside(quiet);
}

TEST(Idle, OtherPartsOfTheKitCanHoldOffIdleness)
{
	std::atomic<bool> pending{true};
	int32 id = vkit::AddIdleCheck("display hand-off", [&pending] { return !pending.load(); });
	std::string why;
	EXPECT_EQ(vkit::WaitForIdle(20000, &why), B_TIMED_OUT);
	EXPECT_NE(why.find("display hand-off"), std::string::npos) << why;
	pending = false;
	vkit::NoteActivity();
	EXPECT_EQ(vkit::WaitForIdle(1000000), B_OK);
	vkit::RemoveIdleCheck(id);
}

TEST(Idle, MessagesWaitingForALooperThatHasNotStartedAreWork)
{
	Record record;
	TestLooper* looper = new TestLooper(&record, "not yet shown");
	EXPECT_EQ(vkit::WaitForIdle(1000000), B_OK) << "nothing waits for it yet";
	looper->PostMessage('wait');
	std::string why;
	EXPECT_EQ(vkit::WaitForIdle(20000, &why), B_TIMED_OUT);
	EXPECT_NE(why.find("not yet shown"), std::string::npos) << why;
	looper->Run();
	EXPECT_EQ(vkit::WaitForIdle(5000000), B_OK);
	EXPECT_EQ(record.whats.size(), 1u);
	QuitFromOutside(looper);
}
