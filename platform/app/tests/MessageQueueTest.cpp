/* Tests of BMessageQueue: order, finding, taking out and locking. */

#include "TestLooper.h"

#include <MessageQueue.h>
#include <Messenger.h>

#include <gtest/gtest.h>

#include <thread>

// Checks a message queue on its own, then between two threads, and last as the queue of a running
// looper. A queued message belongs to the queue until NextMessage() or RemoveMessage() hands it
// over; from then on the taker deletes it. Lock() can be nested and spans several calls, so its
// holder can look and take out without another thread stepping in.
TEST(MessageQueue, KeepsOrderFindsByIndexOrWhatAndHandsOverWhatIsTaken)
{
	BMessageQueue queue;
	EXPECT_TRUE(queue.IsEmpty());
	EXPECT_EQ(queue.NextMessage(), (BMessage*)NULL);
	BMessage* a = new BMessage('aaaa');
	BMessage* b = new BMessage('bbbb');
	BMessage* c = new BMessage('aaaa');
	queue.AddMessage(a);
	queue.AddMessage(b);
	queue.AddMessage(c);
	queue.AddMessage(NULL);
	// Adding NULL left the queue as it was: three messages, not four.
	EXPECT_EQ(queue.CountMessages(), 3);
	EXPECT_EQ(queue.FindMessage((int32)0), a);
	EXPECT_EQ(queue.FindMessage((int32)3), (BMessage*)NULL);
	EXPECT_EQ(queue.FindMessage((int32)-1), (BMessage*)NULL);
	// A lone number is an index, as on the platform: a what needs its index beside it.
	EXPECT_EQ(queue.FindMessage('aaaa', 0), a);
	EXPECT_EQ(queue.FindMessage('aaaa', 1), c);
	EXPECT_EQ(queue.FindMessage('aaaa', 2), (BMessage*)NULL);
	EXPECT_EQ(queue.FindMessage('zzzz', 0), (BMessage*)NULL);
	EXPECT_TRUE(queue.IsNextMessage(a));

	queue.RemoveMessage(b);
	delete b;
	// b is already freed, so it may only be compared as an address here.
	queue.RemoveMessage(b); // no longer there: nothing happens
	BMessage* next = queue.NextMessage();
	EXPECT_EQ(next, a);
	delete next;
	EXPECT_EQ(queue.CountMessages(), 1);
	// c is deleted with the queue (the sanitizer build sees a leak otherwise).
}

TEST(MessageQueue, LockHoldsOffOtherThreadsAcrossCalls)
{
	BMessageQueue queue;
	ASSERT_TRUE(queue.Lock());
	ASSERT_TRUE(queue.Lock());
	EXPECT_TRUE(queue.IsLocked());
	std::atomic<bool> added{false};
	std::thread other([&] {
		// IsLocked() answers for the calling thread: false here, although the other thread holds
		// the lock.
		EXPECT_FALSE(queue.IsLocked());
		queue.AddMessage(new BMessage('late'));
		added = true;
	});
	// The holder's own call goes through, so 'frst' is queued ahead of the 'late' that is waiting.
	queue.AddMessage(new BMessage('frst'));
	snooze(20000);
	EXPECT_FALSE(added.load());
	queue.Unlock();
	snooze(20000);
	EXPECT_FALSE(added.load()) << "one Unlock() per Lock()";
	queue.Unlock();
	other.join();
	EXPECT_TRUE(added.load());
	EXPECT_EQ(queue.FindMessage((int32)0)->what, (uint32)'frst');
	EXPECT_EQ(queue.FindMessage((int32)1)->what, (uint32)'late');
}

TEST(MessageQueue, AHandlerLooksAheadInItsLoopersQueueAndTakesMessagesOut)
{
	Record record;
	TestLooper* looper = new TestLooper(&record);
	int32 seenAhead = -1;
	looper->onMessage = [&](BMessage* message) {
		if (message->what != 'frst')
			return;
		BMessageQueue* queue = looper->MessageQueue();
		// 'frst' has already left the queue: five 'move' and one 'last' make 6.
		seenAhead = queue->CountMessages();
		// Coalesce: drop the queued moves, keep the rest.
		while (BMessage* move = queue->FindMessage('move', 0)) {
			// The search starts at index 0 each time, because removing one message moves the next
			// match up.
			queue->RemoveMessage(move);
			delete move;
		}
	};
	looper->PostMessage('frst');
	for (int i = 0; i < 5; i++)
		looper->PostMessage('move');
	looper->PostMessage('last');
	looper->Run();
	ASSERT_TRUE(record.WaitFor(2));
	BMessage reply;
	// Waits for a reply, so the messages ahead of 'sync' are done with when it returns.
	BMessenger(looper).SendMessage('sync', &reply);
	EXPECT_EQ(seenAhead, 6);
	EXPECT_EQ(record.whats, (std::vector<uint32>{'frst', 'last', 'sync'}));
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}
