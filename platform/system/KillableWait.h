/*
 * Waits of the kernel kit that kill_thread() ends from outside: while a thread waits in one
 * (snooze(), a semaphore, a port, receive_data(), ...), kill_thread() calls the wait's wake
 * function to notify the condition it waits on, and the waiting loop's Check() then ends
 * the thread by pthread_exit(), outside any signal handler. A thread elsewhere is stopped by
 * a signal instead.
 */
#ifndef _VKIT_KILLABLE_WAIT_H
#define _VKIT_KILLABLE_WAIT_H

#include <functional>

namespace vkit {

class KillableWait {
public:
	// wake is called from the killing thread, with none of the kit's locks held: it must
	// take the wait's lock and notify the condition. The constructor ends the thread at once
	// when it has been killed already.
	explicit KillableWait(std::function<void()> wake);
	~KillableWait();

	// Ends the calling thread when kill_thread() asked for it; to call after every wake.
	void Check();

private:
	KillableWait(const KillableWait&) = delete;
	KillableWait& operator=(const KillableWait&) = delete;

	void* fControl;
	std::function<void()> fPrevious;
};

} // namespace vkit

#endif /* _VKIT_KILLABLE_WAIT_H */
