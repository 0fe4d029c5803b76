/*
 * The kit's looper registry and its idle query, for the test driver and the
 * kit's own classes. Not part of the platform's API.
 *
 * Each looper is in one of these states:
 *   not running  constructed, its thread not started (a window not shown yet, an
 *                application before Run()); busy if messages wait for it;
 *   busy         handling a message, or about to;
 *   waiting      waiting for its next message with an empty queue;
 *   parked       its thread is inside a BlockingCall (waiting for a lock
 *                held elsewhere, an alert's answer, a child program).
 * The program is idle when no looper is busy and no waiting looper has a
 * message queued. IsIdle() looks once; WaitForIdle() wants two idle looks
 * in a row with no activity (message posted or handled, thread parked or
 * woken) in between.
 */
#ifndef _VKIT_REGISTRY_H
#define _VKIT_REGISTRY_H

#include <Messenger.h>
#include <SupportDefs.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

class BLooper;
class BWindow;

namespace vkit {

/* Marks the calling thread as parked for as long as it lives. Nests. A wait for the user (an
 * alert's answer, a program started for the user) says so: the watchdog of stress tests
 * (VILO_WATCHDOG) counts every other long wait as a looper that stopped answering. */
class BlockingCall {
public:
	explicit BlockingCall(bool forUser = false);
	~BlockingCall();

	/* Ends the parking early, called by the thread that lets the parked one go: from then on
	 * the idle query counts it busy, though it has not woken yet. */
	void End();

private:
	BlockingCall(const BlockingCall&) = delete;
	BlockingCall& operator=(const BlockingCall&) = delete;

	void* fRecord;
	bool fForUser;
	std::atomic<bool> fEnded;
};

/*
 * The threads that wait on one condition, each parked for the idle query while it waits. The
 * thread that lets them go calls EndAll() before it notifies the condition, so that they count
 * busy at once rather than only once they run. Guarded by the lock the waits hold.
 */
class ParkedWaiters {
public:
	/* Waits once on condition (lock held), until notified or until deadline unless forever;
	 * false when the deadline passed. A waiter that finds its cause still there waits anew. */
	bool Wait(std::unique_lock<std::mutex>& lock, std::condition_variable& condition, bool forever,
		std::chrono::steady_clock::time_point deadline);
	/* Ends the parking of every waiter; true when there was one. */
	bool EndAll();

private:
	std::vector<BlockingCall*> fParked;
};

/*
 * Lends the lock of the calling thread's looper, held by that thread, to the test driver for
 * as long as it lives: while the thread waits for something outside it (an alert's Go() called
 * from a window's handler), WithLooperLock() may use the looper as if it held the lock. The
 * thread touches nothing of its looper's while it lends; the end of the loan waits until the
 * borrower is done, and returned (when given) is called after each use, on the borrower's
 * thread, so that the lender can wake to look at what changed. Does nothing on a thread that
 * runs no looper or does not hold its lock.
 */
class LockLoan {
public:
	explicit LockLoan(std::function<void()> returned = nullptr);
	~LockLoan();

private:
	LockLoan(const LockLoan&) = delete;
	LockLoan& operator=(const LockLoan&) = delete;

	void* fRecord;
	std::function<void()> fReturned;
	std::function<void()>* fPrevious;
};

/*
 * Runs function with the looper locked, or borrowed from its thread while that thread lends
 * its lock. Waits at most timeout for one of the two. B_OK; B_BAD_PORT_ID when the looper has
 * ended; B_TIMED_OUT when it stayed locked.
 */
status_t WithLooperLock(
	const BMessenger& looper, bigtime_t timeout, const std::function<void(BLooper*)>& function);

struct IdleState {
	bool idle;
	uint64 activity;  /* changes whenever anything happens */
	std::string busy; /* names of the loopers that kept it from being idle */
};

/*
 * Further conditions of idleness from other parts of the kit (the desktop's
 * pending hand-offs, say): the check answers whether its part is idle. Such a
 * part calls NoteActivity() whenever something happens in it.
 */
int32 AddIdleCheck(const char* name, std::function<bool()> isIdle);
void RemoveIdleCheck(int32 id);
void NoteActivity();

IdleState QueryIdle();
bool IsIdle();
/* B_OK once idle twice in a row; B_TIMED_OUT after timeout, with the busy loopers in *why. */
status_t WaitForIdle(bigtime_t timeout, std::string* why = NULL);

/* Messengers to every looper that has not ended, in the order they were made. */
std::vector<BMessenger> Loopers();
/* The same for the loopers marked as windows. */
std::vector<BMessenger> Windows();
/* Called by a window's constructor: lists the looper among the windows. */
void MarkAsWindow(BLooper* looper, BWindow* window);
BWindow* WindowFor(const BMessenger& messenger);

} // namespace vkit

#endif /* _VKIT_REGISTRY_H */
