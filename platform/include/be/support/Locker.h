/*
 * BLocker: a recursive lock. The thread that holds it may lock it again;
 * it is free once every Lock() has been matched by an Unlock().
 */
#ifndef _LOCKER_H
#define _LOCKER_H

#include <BeBuild.h>
#include <OS.h>
#include <SupportDefs.h>

namespace vkit {
struct LockerData;
}

class BLocker {
public:
	BLocker();
	BLocker(const char* name);
	BLocker(bool benaphoreStyle);
	BLocker(const char* name, bool benaphoreStyle);
	virtual ~BLocker();

	status_t InitCheck() const;

	bool Lock();
	status_t LockWithTimeout(bigtime_t timeout);
	void Unlock();

	thread_id LockingThread() const;
	bool IsLocked() const;
	int32 CountLocks() const;
	int32 CountLockRequests() const;
	const char* Name() const;

private:
	BLocker(const BLocker&) = delete;
	BLocker& operator=(const BLocker&) = delete;

	vkit::LockerData* fData;
};

#endif /* _LOCKER_H */
