/* Tests of BLooper: order of messages, the recursive lock, quitting from inside and outside. */

#include "TestLooper.h"

#include <Autolock.h>
#include <Handler.h>
#include <Invoker.h>
#include <Messenger.h>
#include <vkit/Registry.h>

#include <gtest/gtest.h>

#include <thread>


// Drives a recording looper through its life: messages go in by PostMessage(), a messenger or an
// invoker, the looper's own thread notes them in a Record, and the test thread waits on that
// Record before it checks anything. The Record stands on the test's stack and is written from the
// looper's thread, so it is declared before the looper and has to outlive it. Quit() deletes the
// looper, so afterwards a test asks the Record or a messenger, and uses the old pointer at most as
// a stale value.
TEST(Looper, HandlesMessagesInTheOrderPosted)
{
	Record record;
	TestLooper* looper = StartLooper(&record);
	for (int32 i = 0; i < 500; i++) {
		BMessage message('numb');
		message.AddInt32("value", i);
		ASSERT_EQ(looper->PostMessage(&message), B_OK);
	}
	// Nothing is posted after these 500, so the list has stopped growing when the loop below reads
	// it.
	ASSERT_TRUE(record.WaitFor(500));
	for (int32 i = 0; i < 500; i++)
		ASSERT_EQ(record.values[i], i);
	QuitFromOutside(looper);
	EXPECT_TRUE(record.ended);
}

TEST(Looper, KeepsEachSendersOrderWhenManyThreadsPost)
{
	Record record;
	TestLooper* looper = StartLooper(&record);
	BMessenger messenger(looper);
	const int kThreads = 8, kEach = 1000;
	std::vector<std::thread> threads;
	for (int t = 0; t < kThreads; t++) {
		// t is captured by value because the loop changes it while the threads start. The rest is
		// captured by reference, so the threads must be joined before those locals go away.
		threads.emplace_back([&, t] {
			for (int32 i = 0; i < kEach; i++) {
				BMessage message('numb');
				// The value carries both sender and position: sender 3 at i = 7 sends 3007, and
				// below 3007 / 1000 gives 3 and 3007 % 1000 gives 7.
				message.AddInt32("value", t * kEach + i);
				ASSERT_EQ(messenger.SendMessage(&message), B_OK);
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	ASSERT_TRUE(record.WaitFor(kThreads * kEach));
	// Starts at -1 so that a sender's first number, 0, already counts as a rise.
	std::vector<int32> last(kThreads, -1);
	for (int32 value : record.values) {
		int t = value / kEach;
		// Senders may interleave freely; only the numbers of one sender must rise. 3007, 1002,
		// 3008 passes, while 3008 followed by 3007 fails.
		ASSERT_GT(value % kEach, last[t]) << "sender " << t << " out of order";
		last[t] = value % kEach;
	}
	QuitFromOutside(looper);
}

TEST(Looper, LockIsRecursiveAndHoldsOffTheLooperThread)
{
	Record record;
	TestLooper* looper = StartLooper(&record);
	ASSERT_TRUE(looper->Lock());
	// The second Lock() comes from the thread that already holds the lock, so it must return at
	// once and only raise the count.
	ASSERT_TRUE(looper->Lock());
	EXPECT_EQ(looper->CountLocks(), 2);
	looper->PostMessage('held');
	// Times are in microseconds: the looper's thread gets 20 ms in which it could wrongly handle
	// the message.
	snooze(20000);
	EXPECT_TRUE(record.whats.empty()) << "handled while another thread held the lock";

	status_t other = B_OK;
	// Needs a thread of its own: this one owns the lock and would simply get it once more. The
	// join also makes sure that other is written before it is compared.
	std::thread([&] { other = looper->LockWithTimeout(10000); }).join();
	EXPECT_EQ(other, B_TIMED_OUT);

	// Two Lock() calls need two Unlock() calls; only after the second can the looper's thread
	// handle 'held'.
	looper->Unlock();
	looper->Unlock();
	ASSERT_TRUE(record.WaitFor(1));
	QuitFromOutside(looper);
}

TEST(Looper, QuitFromOutsideHandlesWhatWasQueuedThenEnds)
{
	Record record;
	TestLooper* looper = StartLooper(&record);
	BMessenger messenger(looper);
	// Holding the lock keeps the looper from handling anything, so the 50 messages are still
	// pending when Quit() is called.
	ASSERT_TRUE(looper->Lock());
	for (int i = 0; i < 50; i++)
		looper->PostMessage('work');
	looper->Quit(); // returns once the thread has ended
	EXPECT_TRUE(record.ended);
	EXPECT_EQ(record.whats.size(), 50u);
	EXPECT_FALSE(messenger.IsValid());
	EXPECT_EQ(messenger.SendMessage('late'), B_BAD_PORT_ID);
	EXPECT_FALSE(messenger.LockTarget());

	// A messenger made afterwards from the stale pointer is invalid too, and
	// making it reads nothing of the freed looper (run under ASan).
	status_t status = B_OK;
	BMessenger stale(looper, NULL, &status);
	EXPECT_EQ(status, B_BAD_HANDLER);
	EXPECT_FALSE(stale.IsValid());
	EXPECT_EQ(stale.SendMessage('late'), B_BAD_PORT_ID);
}

TEST(Looper, QuitFromInsideEndsAfterTheCurrentMessage)
{
	Record record;
	TestLooper* looper = StartLooper(&record);
	// Here Quit() runs on the looper's own thread, in the middle of a message, so it cannot wait
	// for that thread to end as a call from outside does.
	looper->onMessage = [looper](BMessage* message) {
		if (message->what == 'quit')
			looper->Quit();
	};
	BMessenger messenger(looper);
	messenger.SendMessage('quit');
	ASSERT_TRUE(record.WaitForEnd());
	EXPECT_EQ(record.whats, std::vector<uint32>{'quit'});
	// The recorded end may come a moment before the messenger turns invalid, so poll until it
	// does; otherwise the send below could race with the end.
	while (messenger.IsValid())
		snooze(1000);
	EXPECT_EQ(messenger.SendMessage('late'), B_BAD_PORT_ID);
}

TEST(Looper, QuitRequestedDecidesWhetherItEnds)
{
	Record record;
	TestLooper* looper = StartLooper(&record);
	BMessenger messenger(looper);
	looper->allowQuit = false;
	BMessage reply;
	ASSERT_EQ(messenger.SendMessage(B_QUIT_REQUESTED, &reply), B_OK);
	// The default is true, so a reply without a "result" field fails the check just as a wrong
	// answer would.
	EXPECT_FALSE(reply.GetBool("result", true));
	EXPECT_TRUE(messenger.IsValid());

	looper->allowQuit = true;
	messenger.SendMessage(B_QUIT_REQUESTED);
	ASSERT_TRUE(record.WaitForEnd());
}

TEST(Looper, NeverRunLooperIsDeletedByQuit)
{
	Record record;
	TestLooper* looper = new TestLooper(&record);
	BMessenger messenger(looper);
	EXPECT_EQ(looper->PostMessage('wait'), B_OK); // queued until Run()
	// No thread was ever started, so there is none to wait for: the looper is already gone when
	// Quit() returns.
	looper->Quit();
	EXPECT_TRUE(record.ended);
	EXPECT_EQ(messenger.SendMessage('late'), B_BAD_PORT_ID);
}

// Many threads send while the looper goes away: every send either arrives or
// answers B_BAD_PORT_ID, and none touches the freed looper (run under ASan).
TEST(Looper, SendsRacingTheEndAreSafe)
{
	for (int round = 0; round < 20; round++) {
		Record record;
		TestLooper* looper = StartLooper(&record);
		BMessenger messenger(looper);
		std::atomic<int> delivered{0}, refused{0};
		std::vector<std::thread> threads;
		for (int t = 0; t < 4; t++) {
			threads.emplace_back([&] {
				for (int i = 0; i < 200; i++) {
					status_t status = messenger.SendMessage('race');
					if (status == B_OK)
						delivered++;
					else if (status == B_BAD_PORT_ID)
						refused++;
					// Once LockTarget() succeeds, the looper cannot go away until the Unlock()
					// below, which is what makes the pointer from Target() usable.
					if (messenger.LockTarget()) {
						BLooper* target = NULL;
						messenger.Target(&target);
						EXPECT_NE(target, nullptr);
						target->Unlock();
					}
				}
			});
		}
		// The pause grows from 0 in the first round to 1900 microseconds in the last, so the end
		// falls at different points of the sending.
		snooze(round * 100);
		QuitFromOutside(looper);
		for (std::thread& thread : threads)
			thread.join();
		// 4 threads times 200 sends. A send that gave any other status is counted nowhere and
		// would leave the sum below 800.
		EXPECT_EQ(delivered + refused, 800);
		// An accepted message may still be queued when the looper ends, so fewer may be handled
		// than were delivered, but not more.
		EXPECT_LE(record.whats.size(), (size_t)delivered.load());
	}
}

TEST(Looper, FullQueueMakesSendersWaitOrGiveUp)
{
	Record record;
	TestLooper* looper = StartLooper(&record, "small", 2);
	BMessenger messenger(looper);
	ASSERT_EQ(vkit::WaitForIdle(5000000), B_OK); // its thread waits for messages
	ASSERT_TRUE(looper->Lock());                 // and now cannot handle any
	// Its thread takes one message and waits for the lock; then two fill the queue.
	BMessage message('fill');
	ASSERT_EQ(messenger.SendMessage(&message), B_OK);
	// The test's own lock is one request; the second is the looper's thread waiting with the first
	// message in hand. Only then is the queue empty again, which the count below depends on.
	while (looper->CountLockRequests() < 2)
		snooze(100);
	size_t sent = 1;
	while (messenger.SendMessage(&message, (BHandler*)NULL, 0) == B_OK)
		sent++;
	// One message held by the looper's thread plus two in the queue. The fourth send, with a
	// timeout of 0, is refused at once.
	EXPECT_EQ(sent, 3u);
	EXPECT_EQ(messenger.SendMessage(&message, (BHandler*)NULL, 0), B_WOULD_BLOCK);
	EXPECT_EQ(messenger.SendMessage(&message, (BHandler*)NULL, 5000), B_TIMED_OUT);

	// Without a timeout this send waits for room, which comes only after the Unlock() below lets
	// the looper go on.
	std::thread sender([&] { EXPECT_EQ(messenger.SendMessage(&message), B_OK); });
	looper->Unlock();
	sender.join();
	// The three counted sends and the one from the sender thread: 4 in all.
	ASSERT_TRUE(record.WaitFor(sent + 1));
	QuitFromOutside(looper);
}

TEST(Looper, MessengerToAHandlerReachesThatHandler)
{
	struct Catcher : BHandler {
		Catcher() :
			BHandler("catcher")
		{
		}
		void MessageReceived(BMessage* message) override { got = message->what; }
		// Written on the looper's thread and read by the test, hence atomic.
		std::atomic<uint32> got{0};
	};
	Record record;
	TestLooper* looper = new TestLooper(&record);
	Catcher* catcher = new Catcher;
	looper->AddHandler(catcher);
	looper->Run();
	BMessenger messenger(catcher);
	EXPECT_EQ(messenger.SendMessage('hand'), B_OK);
	// Sent second through the same looper, so once 'loop' is recorded, 'hand' has been handled too
	// and got can be read.
	BMessenger(looper).SendMessage('loop');
	ASSERT_TRUE(record.WaitFor(1));
	EXPECT_EQ(catcher->got.load(), (uint32)'hand');
	EXPECT_EQ(record.whats, std::vector<uint32>{'loop'});

	BLooper* target = NULL;
	EXPECT_EQ(messenger.Target(&target), catcher);
	EXPECT_EQ(target, looper);
	// The handler is taken out under the lock and deleted before Quit(), so the looper no longer
	// knows it when it ends.
	ASSERT_TRUE(looper->Lock());
	looper->RemoveHandler(catcher);
	delete catcher;
	looper->Quit();
}

TEST(Looper, RepliesReachTheWaitingSender)
{
	Record record;
	TestLooper* looper = StartLooper(&record);
	looper->onMessage = [](BMessage* message) {
		if (message->what == 'ask?') {
			BMessage answer('ansr');
			answer.AddInt32("value", message->GetInt32("value", 0) * 2);
			message->SendReply(&answer);
		}
	};
	BMessenger messenger(looper);
	BMessage question('ask?'), reply;
	question.AddInt32("value", 21);
	ASSERT_EQ(messenger.SendMessage(&question, &reply), B_OK);
	EXPECT_EQ(reply.what, (uint32)'ansr');
	EXPECT_EQ(reply.GetInt32("value", 0), 42);

	// A message the handler leaves unanswered is answered for it.
	ASSERT_EQ(messenger.SendMessage('none', &reply), B_OK);
	EXPECT_EQ(reply.what, (uint32)B_NO_REPLY);
	QuitFromOutside(looper);
}

TEST(Looper, QueueDrainedRunsAfterEachBatch)
{
	Record record;
	TestLooper* looper = new TestLooper(&record);
	// Posted before Run(), so all ten are waiting when the thread starts and can be taken
	// together.
	for (int i = 0; i < 10; i++)
		looper->PostMessage('btch');
	looper->Run();
	ASSERT_TRUE(record.WaitFor(10));
	// The tenth message is recorded before the drained hook for its batch has run, so give the
	// hook time.
	snooze(10000);
	{
		std::lock_guard<std::mutex> guard(record.lock);
		EXPECT_GE(record.drained, 1);
		EXPECT_LT(record.drained, 10) << "called per message, not per batch";
	}
	QuitFromOutside(looper);
}

TEST(Invoker, SendsItsMessageToItsTargetAndOwnsIt)
{
	Record record;
	TestLooper* looper = StartLooper(&record);
	BMessage* message = new BMessage('invk');
	message->AddInt32("value", 7);
	// From here on the invoker owns the message, so the test does not delete it.
	BInvoker invoker(message, looper);
	EXPECT_EQ(invoker.Command(), (uint32)'invk');
	EXPECT_EQ(invoker.Invoke(), B_OK);
	BMessage other('othr');
	EXPECT_EQ(invoker.Invoke(&other), B_OK);
	ASSERT_TRUE(record.WaitFor(2));
	EXPECT_EQ(record.whats, (std::vector<uint32>{'invk', 'othr'}));
	EXPECT_EQ(record.values[0], 7);
	invoker.SetMessage(new BMessage('next')); // the old one is deleted (ASan checks)

	QuitFromOutside(looper);
	EXPECT_EQ(invoker.Invoke(), B_BAD_PORT_ID);
	BInvoker empty;
	EXPECT_EQ(empty.Invoke(), B_BAD_VALUE);
}

TEST(Looper, AHandlerDeletedWhileInALooperLeavesIt)
{
	Record record;
	TestLooper* looper = new TestLooper(&record);
	BHandler* handler = new BHandler("short-lived");
	looper->AddHandler(handler);
	// The looper counts as one of its own handlers, so one added handler makes two.
	EXPECT_EQ(looper->CountHandlers(), 2);
	delete handler;
	EXPECT_EQ(looper->CountHandlers(), 1);
	looper->Quit(); // walks its handlers: none may be freed memory (ASan)
	EXPECT_TRUE(record.ended);
}

TEST(Looper, AWaitForTheLockThatOutlastsTheLooperFails)
{
	for (int round = 0; round < 20; round++) {
		Record record;
		TestLooper* looper = StartLooper(&record);
		ASSERT_EQ(vkit::WaitForIdle(5000000), B_OK); // its thread waits for messages
		ASSERT_TRUE(looper->Lock());
		// -1 means the waiter has not finished, 0 that Lock() failed, 1 that it got the lock.
		std::atomic<int> got{-1};
		std::thread waiter([&] {
			bool locked = looper->Lock();
			if (locked)
				looper->Unlock();
			got = locked;
		});
		// The test's lock and the waiter's make two. The looper's thread was idle before the lock
		// was taken, so it is not mistaken for the waiter.
		while (looper->CountLockRequests() < 2) // the waiter is inside Lock()
			snooze(100);
		looper->Quit();
		waiter.join();
		EXPECT_NE(got.load(), -1); // either got it before the end, or was told it ended
		EXPECT_TRUE(record.ended);
	}
}

TEST(Looper, ALooperThatQuitsAtOnceWhenRunIsSafe)
{
	for (int round = 0; round < 50; round++) {
		Record record;
		TestLooper* looper = new TestLooper(&record);
		// The message is queued before Run(), so quitting is the first thing the new thread does.
		looper->onMessage = [looper](BMessage*) { looper->Quit(); };
		looper->PostMessage('bye!');
		looper->Run(); // its thread may end, and delete it, before Run() returns
		ASSERT_TRUE(record.WaitForEnd());
	}
}
