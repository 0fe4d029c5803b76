/*
 * Threads as a program of the platform uses them: spawned suspended and resumed, suspended
 * and resumed again wherever they are, killed, waited for, and talked to with send_data().
 */
#include <OS.h>

#include "../../support/tests/HangGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

std::atomic<int32> sTicks(0);

// Counts as long as it runs, a little at a time.
int32
Ticker(void*)
{
	while (true) {
		sTicks++;
		snooze(500);
	}
	return 0;
}


int32
ReturnsData(void* data)
{
	return (int32)(intptr_t)data;
}


// Whether the counter stands still for a while.
bool
StandsStill()
{
	int32 before = sTicks.load();
	snooze(30000);
	return sTicks.load() == before;
}


// Waits until the counter moves, for at most a second.
bool
Moves()
{
	int32 before = sTicks.load();
	for (int i = 0; i < 1000; i++) {
		if (sTicks.load() != before)
			return true;
		snooze(1000);
	}
	return false;
}


thread_state
StateOf(thread_id thread)
{
	thread_info info;
	EXPECT_EQ(get_thread_info(thread, &info), B_OK);
	return info.state;
}

} // namespace


TEST(Threads, SpawnedThreadsWaitUntilResumedAndGiveTheirExitValue)
{
	thread_id thread = spawn_thread(ReturnsData, "returns", B_NORMAL_PRIORITY, (void*)42);
	ASSERT_GT(thread, 0);
	EXPECT_EQ(StateOf(thread), B_THREAD_SUSPENDED);
	EXPECT_EQ(find_thread("returns"), thread);
	thread_info info;
	ASSERT_EQ(get_thread_info(thread, &info), B_OK);
	EXPECT_STREQ(info.name, "returns");
	EXPECT_EQ(info.team, getpid());
	EXPECT_EQ(set_thread_priority(thread, B_LOW_PRIORITY), B_NORMAL_PRIORITY);
	EXPECT_EQ(resume_thread(thread), B_OK);
	status_t result = 0;
	ASSERT_EQ(wait_for_thread(thread, &result), B_OK);
	EXPECT_EQ(result, 42);
	EXPECT_EQ(wait_for_thread(thread, &result), B_BAD_THREAD_ID);

	// Waiting for a thread nobody resumed starts it.
	thread = spawn_thread(
		[](void*) -> int32 {
			exit_thread(7);
			return 0;
		},
		"exits", B_NORMAL_PRIORITY, NULL);
	ASSERT_EQ(wait_for_thread(thread, &result), B_OK);
	EXPECT_EQ(result, 7);
}


TEST(Threads, SuspendingStopsAThreadWhereverItIsUntilResumed)
{
	thread_id thread = spawn_thread(Ticker, "ticker", B_NORMAL_PRIORITY, NULL);
	ASSERT_EQ(resume_thread(thread), B_OK);
	ASSERT_TRUE(Moves());
	EXPECT_EQ(resume_thread(thread), B_BAD_THREAD_STATE);

	ASSERT_EQ(suspend_thread(thread), B_OK);
	EXPECT_EQ(suspend_thread(thread), B_OK); // suspensions do not nest
	EXPECT_TRUE(StandsStill());
	EXPECT_EQ(StateOf(thread), B_THREAD_SUSPENDED);

	ASSERT_EQ(resume_thread(thread), B_OK);
	EXPECT_TRUE(Moves());
	EXPECT_NE(StateOf(thread), B_THREAD_SUSPENDED);

	// Killed while suspended: it never runs again.
	ASSERT_EQ(suspend_thread(thread), B_OK);
	ASSERT_EQ(kill_thread(thread), B_OK);
	status_t result = B_OK;
	ASSERT_EQ(wait_for_thread(thread, &result), B_OK);
	EXPECT_EQ(result, B_INTERRUPTED);
	EXPECT_TRUE(StandsStill());
	EXPECT_EQ(kill_thread(thread), B_BAD_THREAD_ID);
}


namespace {

// Waits in the kit over and over, briefly each time: snooze(), a semaphore and a port that
// time out.
int32
WaitsInTheKit(void* data)
{
	sem_id semaphore = create_sem(0, "never released");
	port_id port = create_port(1, "never written");
	while (!static_cast<std::atomic<bool>*>(data)->load()) {
		snooze(5);
		acquire_sem_etc(semaphore, 1, B_RELATIVE_TIMEOUT, 5);
		int32 code;
		read_port_etc(port, &code, NULL, 0, B_RELATIVE_TIMEOUT, 5);
		sTicks++;
	}
	delete_sem(semaphore);
	delete_port(port);
	return 0;
}

} // namespace


TEST(Threads, AThreadSuspendedWhileItWaitsInTheKitHoldsNoneOfItsLocks)
{
	// A suspension that lands while the thread holds a lock of the kit must not keep that
	// lock from get_thread_info(), resume_thread() or the semaphore and port it waits on.
	HangGuard hang("suspending a thread that waits in the kit", 60);
	std::atomic<bool> done(false);
	thread_id thread = spawn_thread(WaitsInTheKit, "waiter", B_NORMAL_PRIORITY, &done);
	ASSERT_EQ(resume_thread(thread), B_OK);
	ASSERT_TRUE(Moves());
	int notSuspended = 0, movedWhileSuspended = 0;
	for (int i = 0; i < 2000; i++) {
		ASSERT_EQ(suspend_thread(thread), B_OK);
		int32 ticks = sTicks.load();
		thread_info info;
		ASSERT_EQ(get_thread_info(thread, &info), B_OK);
		notSuspended += info.state != B_THREAD_SUSPENDED;
		movedWhileSuspended += sTicks.load() != ticks;
		ASSERT_EQ(resume_thread(thread), B_OK);
	}
	EXPECT_EQ(notSuspended, 0);
	EXPECT_EQ(movedWhileSuspended, 0);
	EXPECT_TRUE(Moves());
	done = true;
	EXPECT_EQ(wait_for_thread(thread, NULL), B_OK);
}


TEST(Threads, AKilledThreadStopsAndUnwindsItsStack)
{
	static std::atomic<bool> cleanedUp(false);
	thread_id thread = spawn_thread(
		[](void*) -> int32 {
			struct Guard {
				~Guard() { cleanedUp = true; }
			} guard;
			return Ticker(NULL);
		},
		"doomed", B_NORMAL_PRIORITY, NULL);
	ASSERT_EQ(resume_thread(thread), B_OK);
	ASSERT_TRUE(Moves());
	ASSERT_EQ(kill_thread(thread), B_OK);
	EXPECT_TRUE(cleanedUp);
	EXPECT_TRUE(StandsStill());
	status_t result = B_OK;
	EXPECT_EQ(wait_for_thread(thread, &result), B_OK);
	EXPECT_EQ(result, B_INTERRUPTED);

	// Killed before it ever ran: it never runs.
	static std::atomic<bool> ran(false);
	thread = spawn_thread(
		[](void*) -> int32 {
			ran = true;
			return 0;
		},
		"never", B_NORMAL_PRIORITY, NULL);
	ASSERT_EQ(kill_thread(thread), B_OK);
	EXPECT_EQ(wait_for_thread(thread, &result), B_OK);
	EXPECT_FALSE(ran);
}


TEST(Threads, AProgramThatKilledAThreadQuitsCleanly)
{
	EXPECT_EXIT(
		{
			thread_id thread = spawn_thread(Ticker, "worker", B_NORMAL_PRIORITY, NULL);
			resume_thread(thread);
			Moves();
			suspend_thread(thread);
			resume_thread(thread);
			kill_thread(thread);
			exit(0);
		},
		testing::ExitedWithCode(0), "");
}


TEST(Threads, DataGoesToAThreadOneMessageAtATime)
{
	thread_id receiver = spawn_thread(
		[](void*) -> int32 {
			thread_id sender;
			char text[16] = "";
			int32 code = receive_data(&sender, text, sizeof(text));
			int32 second = receive_data(&sender, NULL, 0);
			return sender == (thread_id)getpid() && strcmp(text, "hello") == 0 ? code + second
																			   : -1;
		},
		"receiver", B_NORMAL_PRIORITY, NULL);
	ASSERT_EQ(resume_thread(receiver), B_OK);
	ASSERT_EQ(send_data(receiver, 40, "hello", 6), B_OK);
	// The second waits until the first has been read.
	ASSERT_EQ(send_data(receiver, 2, NULL, 0), B_OK);
	status_t result;
	ASSERT_EQ(wait_for_thread(receiver, &result), B_OK);
	EXPECT_EQ(result, 42);
	EXPECT_FALSE(has_data(find_thread(NULL)));
}


TEST(Threads, IdsThatAreNoThreadGiveBadThreadId)
{
	for (thread_id id : {-1, 0, 999999999}) {
		thread_info info;
		EXPECT_EQ(resume_thread(id), B_BAD_THREAD_ID) << id;
		EXPECT_EQ(suspend_thread(id), B_BAD_THREAD_ID) << id;
		EXPECT_EQ(kill_thread(id), B_BAD_THREAD_ID) << id;
		EXPECT_EQ(wait_for_thread(id, NULL), B_BAD_THREAD_ID) << id;
		EXPECT_EQ(rename_thread(id, "x"), B_BAD_THREAD_ID) << id;
		EXPECT_EQ(set_thread_priority(id, B_LOW_PRIORITY), B_BAD_THREAD_ID) << id;
		EXPECT_EQ(send_data(id, 1, NULL, 0), B_BAD_THREAD_ID) << id;
		EXPECT_EQ(get_thread_info(id, &info), B_BAD_THREAD_ID) << id;
	}
	EXPECT_EQ(spawn_thread(NULL, "none", B_NORMAL_PRIORITY, NULL), B_BAD_VALUE);
	EXPECT_EQ(find_thread("no such thread"), B_NAME_NOT_FOUND);
	EXPECT_EQ(wait_for_thread(find_thread(NULL), NULL), B_BAD_THREAD_ID);
}


TEST(Threads, EveryThreadOfTheProgramIsListedAndNamed)
{
	thread_id self = find_thread(NULL);
	ASSERT_EQ(rename_thread(self, "main of the test"), B_OK);
	EXPECT_EQ(find_thread("main of the test"), self);
	int32 cookie = 0;
	thread_info info;
	bool found = false;
	while (get_next_thread_info(B_CURRENT_TEAM, &cookie, &info) == B_OK)
		found = found || (info.thread == self && strcmp(info.name, "main of the test") == 0);
	EXPECT_TRUE(found);
	EXPECT_EQ(get_next_thread_info(12345678, &cookie, &info), B_BAD_TEAM_ID);

	static std::atomic<int> calls(0);
	thread_id thread = spawn_thread(
		[](void*) -> int32 {
			on_exit_thread([](void* data) { calls += (int)(intptr_t)data; }, (void*)3);
			return 0;
		},
		"leaves", B_NORMAL_PRIORITY, NULL);
	wait_for_thread(thread, NULL);
	EXPECT_EQ(calls, 3);
}
