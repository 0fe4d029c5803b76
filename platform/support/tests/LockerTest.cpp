/* Tests of BLocker: recursion for its holder, exclusion for others, waiters. */

#include <Autolock.h>
#include <Locker.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Takes and releases locks from the test thread and from short-lived helper threads. The lock
// counts its holder's calls, so two Lock() calls need two Unlock() calls before another thread
// gets in. Plain variables set by a helper are read after join(), while the flag polled during a
// wait is atomic.
TEST(Locker, IsRecursiveForItsHolderAndExclusiveForOthers)
{
	BLocker locker("test");
	ASSERT_TRUE(locker.Lock());
	ASSERT_TRUE(locker.Lock());
	EXPECT_EQ(locker.CountLocks(), 2);
	EXPECT_TRUE(locker.IsLocked());
	EXPECT_EQ(locker.LockingThread(), find_thread(NULL));

	status_t other = B_OK;
	bool otherSeesLocked = true;
	std::thread([&] {
		other = locker.LockWithTimeout(20000);
		otherSeesLocked = locker.IsLocked();
	}).join();
	EXPECT_EQ(other, B_TIMED_OUT);
	EXPECT_FALSE(otherSeesLocked); // IsLocked() speaks of the calling thread

	locker.Unlock();
	// A timeout of 0 tries without waiting and gives B_WOULD_BLOCK, where the 20 ms wait above
	// gave B_TIMED_OUT.
	std::thread([&] { other = locker.LockWithTimeout(0); }).join();
	EXPECT_EQ(other, B_WOULD_BLOCK); // still held once

	locker.Unlock();
	std::thread([&] {
		other = locker.LockWithTimeout(0);
		if (other == B_OK)
			locker.Unlock();
	}).join();
	EXPECT_EQ(other, B_OK);
}

TEST(Locker, GuardsACounterAcrossThreads)
{
	BLocker locker;
	int counter = 0;
	std::vector<std::thread> threads;
	for (int t = 0; t < 8; t++) {
		threads.emplace_back([&] {
			for (int i = 0; i < 2000; i++) {
				BAutolock lock(locker);
				// The second guard on the same thread would hang here if the lock were not
				// recursive. 8 threads of 2000 rounds make 16000.
				BAutolock again(&locker);
				counter++;
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(counter, 16000);
	EXPECT_EQ(locker.CountLocks(), 0);
}

TEST(Locker, WaiterGetsTheLockWhenReleased)
{
	BLocker locker;
	locker.Lock();
	std::atomic<bool> got{false};
	std::thread waiter([&] {
		got = locker.Lock();
		locker.Unlock();
	});
	snooze(10000);
	EXPECT_FALSE(got.load());
	locker.Unlock();
	waiter.join();
	EXPECT_TRUE(got.load());
}
