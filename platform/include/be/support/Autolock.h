/*
 * BAutolock: locks a BLocker or a BLooper for the life of a scope.
 * IsLocked() tells whether the lock was obtained (a looper that has
 * ended cannot be locked).
 */
#ifndef _AUTOLOCK_H
#define _AUTOLOCK_H

#include <BeBuild.h>
#include <Locker.h>
#include <Looper.h>

class BAutolock {
public:
	BAutolock(BLocker* locker) :
		fLocker(locker),
		fLooper(NULL),
		fIsLocked(locker != NULL && locker->Lock())
	{
	}
	BAutolock(BLocker& locker) :
		fLocker(&locker),
		fLooper(NULL),
		fIsLocked(locker.Lock())
	{
	}
	BAutolock(BLooper* looper) :
		fLocker(NULL),
		fLooper(looper),
		fIsLocked(looper != NULL && looper->Lock())
	{
	}

	~BAutolock() { Unlock(); }

	bool IsLocked() const { return fIsLocked; }

	void Unlock()
	{
		if (!fIsLocked)
			return;
		fIsLocked = false;
		if (fLooper != NULL)
			fLooper->Unlock();
		else
			fLocker->Unlock();
	}

private:
	BAutolock(const BAutolock&) = delete;
	BAutolock& operator=(const BAutolock&) = delete;

	BLocker* fLocker;
	BLooper* fLooper;
	bool fIsLocked;
};

#endif /* _AUTOLOCK_H */
