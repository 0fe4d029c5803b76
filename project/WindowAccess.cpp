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
	WindowLock(window != NULL ? BMessenger(window) : BMessenger())
{
}


WindowLock::WindowLock(const BMessenger& window) :
	fLooper(_LockThroughMessenger(window)),
	fLock(fLooper)
{
	// The lock is recursive: the messenger's hold kept the window alive while
	// the BAutolock took its own, and is let go now.
	if (fLock.IsLocked())
		fLooper->Unlock();
	else
		fLooper = NULL;
}


BLooper*
WindowLock::_LockThroughMessenger(const BMessenger& window)
{
	if (!window.LockTarget())
		return NULL;
	BLooper* looper = NULL;
	window.Target(&looper);
	return looper;
}
