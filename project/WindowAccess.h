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
	// Through a messenger kept from when the window was alive (a window
	// reference's Messenger()): another window that has since taken the
	// ended one's place in memory is never taken for it.
	explicit WindowLock(const BMessenger& window);
	WindowLock(const WindowLock&) = delete;
	WindowLock& operator=(const WindowLock&) = delete;

	bool IsLocked() const { return fLock.IsLocked(); }
	// The window held, or NULL.
	BLooper* Looper() const { return fLooper; }

private:
	static BLooper* _LockThroughMessenger(const BMessenger& window);

	BLooper* fLooper;
	BAutolock fLock;
};

#endif // VILO_WINDOW_ACCESS_H
