/*
 * Waits of the kernel kit that kill_thread() and suspend_thread() reach from outside: while
 * a thread waits in one (snooze(), a semaphore, a port, receive_data(), ...), those calls
 * call the wait's wake function to notify the condition it waits on, and the waiting loop's
 * Check() then ends the thread by pthread_exit(), or lets the wait's lock go and stands
 * still until resumed, outside any signal handler. A thread elsewhere is stopped by a signal
 * instead.
 *
 * The kit's own locks are KitLocks: while a thread holds one, the suspend signal does not
 * stop it there (it would keep the lock from every other thread) but puts the suspension off
 * until the thread has let go of the last one.
 */
#ifndef _VKIT_KILLABLE_WAIT_H
#define _VKIT_KILLABLE_WAIT_H

#include <functional>
#include <mutex>

namespace vkit {

// Counts the kit's locks that the calling thread holds (or is about to take) for as long as
// it lives; the end of the last one takes a suspension put off meanwhile.
class KitLockScope {
public:
	KitLockScope();
	// May stand still, and a thread killed meanwhile leaves from there.
	~KitLockScope() noexcept(false);

private:
	KitLockScope(const KitLockScope&) = delete;
	KitLockScope& operator=(const KitLockScope&) = delete;
};

// A lock of the kit's own, counted from before it is taken until after it is let go; a
// std::unique_lock otherwise, to wait with on a std::condition_variable.
class KitLock : private KitLockScope, public std::unique_lock<std::mutex> {
public:
	explicit KitLock(std::mutex& mutex) :
		std::unique_lock<std::mutex>(mutex)
	{
	}
};

class KillableWait {
public:
	// wake is called from the killing or suspending thread, with none of the kit's locks
	// held: it must take the wait's lock and notify the condition. The constructor ends the
	// thread at once when it has been killed already.
	explicit KillableWait(std::function<void()> wake);
	~KillableWait();

	// Ends the calling thread when kill_thread() asked for it; to call after every wake.
	void Check();
	// As Check(), with the wait's lock held: when a suspension was asked for, lets the lock
	// go, stands still until resumed (or killed), and takes the lock again. The caller then
	// waits on for what time it has left. To call also once the lock is first taken, before
	// the first wait, so that a suspension asked for meanwhile is not missed.
	void Check(std::unique_lock<std::mutex>& lock);

private:
	KillableWait(const KillableWait&) = delete;
	KillableWait& operator=(const KillableWait&) = delete;

	void* fControl;
	std::function<void()> fPrevious;
};

} // namespace vkit

#endif /* _VKIT_KILLABLE_WAIT_H */
