// Posting to another window and locking it, safe against a window that has ended.
#include "WindowAccess.h"

#include <Looper.h>
#include <Message.h>


status_t
SendNotice(const BMessenger& target, BMessage* message)
{
	return target.SendMessage(message, (BHandler*)NULL, B_INFINITE_TIMEOUT);
}


WindowLock::WindowLock(BLooper* window) :
	fLock(_LockThroughMessenger(window))
{
	// The lock is recursive: the messenger's hold kept the window alive while
	// the BAutolock took its own, and is let go now.
	if (fLock.IsLocked())
		window->Unlock();
}


BLooper*
WindowLock::_LockThroughMessenger(BLooper* window)
{
	if (window == NULL || !BMessenger(window).LockTarget())
		return NULL;
	return window;
}
