/* BLocker: a recursive lock with an owner and a count. */

#include <Locker.h>

#include <vkit/Registry.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace vkit {

struct LockerData {
	std::mutex mutex;
	std::condition_variable released;
	thread_id owner = -1;
	int32 count = 0;
	int32 waiting = 0;
	// The parking of the threads that wait, ended by the Unlock() that wakes them, so that the
	// idle query counts them busy from then on rather than only once they run.
	ParkedWaiters parked;
	std::string name;
};

} // namespace vkit


BLocker::BLocker() :
	fData(new vkit::LockerData)
{
}


BLocker::BLocker(const char* name) :
	fData(new vkit::LockerData)
{
	if (name != NULL)
		fData->name = name;
}


BLocker::BLocker(bool) :
	fData(new vkit::LockerData)
{
}


BLocker::BLocker(const char* name, bool) :
	BLocker(name)
{
}


BLocker::~BLocker()
{
	delete fData;
}


status_t
BLocker::InitCheck() const
{
	return B_OK;
}


bool
BLocker::Lock()
{
	return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}


status_t
BLocker::LockWithTimeout(bigtime_t timeout)
{
	thread_id self = find_thread(NULL);
	std::unique_lock<std::mutex> guard(fData->mutex);
	if (fData->owner == self) {
		fData->count++;
		return B_OK;
	}
	if (fData->count > 0) {
		if (timeout <= 0)
			return B_WOULD_BLOCK;
		auto deadline = std::chrono::steady_clock::now()
			+ std::chrono::microseconds(timeout == B_INFINITE_TIMEOUT ? 0 : timeout);
		fData->waiting++;
		while (fData->count > 0) {
			// Waiting for a lock held elsewhere counts as parked for the idle query; a thread
			// that finds the lock taken again once woken parks anew.
			bool inTime = fData->parked.Wait(
				guard, fData->released, timeout == B_INFINITE_TIMEOUT, deadline);
			if (!inTime && fData->count > 0) {
				fData->waiting--;
				return B_TIMED_OUT;
			}
		}
		fData->waiting--;
	}
	fData->owner = self;
	fData->count = 1;
	return B_OK;
}


void
BLocker::Unlock()
{
	std::lock_guard<std::mutex> guard(fData->mutex);
	if (fData->count == 0 || fData->owner != find_thread(NULL))
		return;
	if (--fData->count == 0) {
		fData->owner = -1;
		if (fData->parked.EndAll())
			fData->released.notify_all();
	}
}


thread_id
BLocker::LockingThread() const
{
	std::lock_guard<std::mutex> guard(fData->mutex);
	return fData->count > 0 ? fData->owner : -1;
}


bool
BLocker::IsLocked() const
{
	std::lock_guard<std::mutex> guard(fData->mutex);
	return fData->count > 0 && fData->owner == find_thread(NULL);
}


int32
BLocker::CountLocks() const
{
	std::lock_guard<std::mutex> guard(fData->mutex);
	return fData->count;
}


int32
BLocker::CountLockRequests() const
{
	std::lock_guard<std::mutex> guard(fData->mutex);
	return fData->count + fData->waiting;
}


const char*
BLocker::Name() const
{
	return fData->name.c_str();
}
