/*
 * How a window reaches another, which runs on a thread of its own and may
 * have ended: notices are posted through a messenger, which answers
 * B_BAD_PORT_ID for a window that has ended; a direct call first locks the
 * window through its messenger, and is skipped when that fails.
 */
#ifndef VILO_WINDOW_ACCESS_H
#define VILO_WINDOW_ACCESS_H

#include <Autolock.h>
#include <Messenger.h>

class BLooper;
class BMessage;

// Posts a notice with no reply, waiting as long as it takes for room in the
// target's queue. Answers what the send answered.
status_t SendNotice(const BMessenger& target, BMessage* message);

// Holds a window's lock for a scope, once its messenger has found it alive.
// A window that has ended (or none) is never touched: IsLocked() is false.
class WindowLock {
public:
	explicit WindowLock(BLooper* window);
	WindowLock(const WindowLock&) = delete;
	WindowLock& operator=(const WindowLock&) = delete;

	bool IsLocked() const { return fLock.IsLocked(); }

private:
	static BLooper* _LockThroughMessenger(BLooper* window);

	BAutolock fLock;
};

#endif // VILO_WINDOW_ACCESS_H
