/*
 * Semaphores: a count of units and the threads waiting for some, served in the order they
 * came. A semaphore's count may be thought of as going below zero: get_sem_count() then
 * gives minus the units the waiting threads want. delete_sem() wakes every waiter with
 * B_BAD_SEM_ID. Waits count as parked for the idle query.
 */

#include <OS.h>

#include "system/KillableWait.h"
#include <vkit/Registry.h>

#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// create_sem() refuses once the map holds this many. _get_system_info() gives the same number as
// max_sems, written out there, so the two must change together.
const int32 kMaxSemaphores = 65536;

// Lives on the stack of the thread blocked in Acquire(). The queue holds bare pointers, so an
// entry must be gone from it before that frame ends.
struct Waiter {
	int32 count;
	bool granted = false;
};

// The count is the units free right now and never falls below zero: units are taken only where
// there are enough. What waiting threads want stays in the queue and is subtracted only in
// FillInfo().
struct Semaphore {
	sem_id id;
	std::string name;
	int32 count;
	thread_id latestHolder = -1;
	// Set once the semaphore has left the map; threads still waiting hold the object by reference
	// and learn of its end from here.
	bool deleted = false;
	std::deque<Waiter*> waiters; // in the order they came
	// Shared by all waiters of the semaphore, so a woken thread must look at its own granted flag
	// before it goes on.
	std::condition_variable changed;
	vkit::ParkedWaiters parked;
};

typedef std::shared_ptr<Semaphore> SemaphoreRef;

// One lock for every semaphore: waits and releases are short, and switch_sem() releases one
// and waits on another in one step.
std::mutex sLock;
// Ordered by id, which _get_next_sem_info() relies on to step from one semaphore to the next.
std::map<sem_id, SemaphoreRef>* sSemaphores = new std::map<sem_id, SemaphoreRef>;
sem_id sNextId = 1;

// Call with sLock held. The reference returned keeps the semaphore alive even if delete_sem()
// takes it out of the map meanwhile.
SemaphoreRef
Find(sem_id id)
{
	auto found = sSemaphores->find(id);
	return found == sSemaphores->end() ? nullptr : found->second;
}


// Hands units to the waiters at the front, as long as there are enough for the first.
void
Grant(Semaphore& semaphore)
{
	bool woke = false;
	// Strictly in order: with 3 units and waiters wanting 2, 2 and 1, the first is served, 1 unit
	// is left, and the loop stops at the second. The third waits too, though 1 would do for it, so
	// that large requests are not starved by small ones.
	while (!semaphore.waiters.empty() && semaphore.waiters.front()->count <= semaphore.count) {
		Waiter* waiter = semaphore.waiters.front();
		semaphore.waiters.pop_front();
		// Taken on the waiter's behalf before it runs again, so no other thread can get the units
		// between the grant and its waking.
		semaphore.count -= waiter->count;
		waiter->granted = true;
		woke = true;
	}
	if (woke) {
		semaphore.parked.EndAll();
		semaphore.changed.notify_all();
	}
}


status_t
Release(Semaphore& semaphore, int32 count, uint32 flags)
{
	// The caller's count is ignored here. With 1 unit free and waiters wanting 2 and 3, wanted is
	// 5 and 4 are added; Grant() then serves both and leaves 0. Without waiters nothing is added.
	if (flags & B_RELEASE_ALL) {
		int32 wanted = 0;
		for (Waiter* waiter : semaphore.waiters)
			wanted += waiter->count;
		count = std::max(0, wanted - semaphore.count);
	} else if (count <= 0) {
		return B_BAD_VALUE;
	}
	if ((flags & B_RELEASE_IF_WAITING_ONLY) && semaphore.waiters.empty())
		return B_OK;
	// Compared by subtraction, so that the test itself cannot overflow: 1 more on a count of
	// INT32_MAX is refused.
	if (semaphore.count > INT32_MAX - count)
		return B_BAD_VALUE;
	semaphore.count += count;
	Grant(semaphore);
	return B_OK;
}


// The guard must hold sLock on entry. It is let go while the thread waits and held again whenever
// the function returns.
status_t
Acquire(
	std::unique_lock<std::mutex>& guard, sem_id id, int32 count, uint32 flags, bigtime_t timeout)
{
	if (count <= 0)
		return B_BAD_VALUE;
	SemaphoreRef semaphore = Find(id);
	if (!semaphore)
		return B_BAD_SEM_ID;
	// Enough units are not sufficient: while others queue, a newcomer lines up behind them. This
	// comes before the timeout is looked at, so a timeout of 0 still succeeds when units are free.
	if (semaphore->waiters.empty() && semaphore->count >= count) {
		semaphore->count -= count;
		semaphore->latestHolder = find_thread(NULL);
		return B_OK;
	}

	bool forever = true;
	std::chrono::steady_clock::time_point deadline;
	// With neither timeout flag the timeout is ignored and the wait has no end; with both, the
	// relative one counts.
	if (flags & B_RELATIVE_TIMEOUT) {
		if (timeout <= 0)
			return B_WOULD_BLOCK;
		if (timeout < B_INFINITE_TIMEOUT) {
			forever = false;
			deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(timeout);
		}
	} else if (flags & B_ABSOLUTE_TIMEOUT) {
		if (timeout < B_INFINITE_TIMEOUT) {
			// The moment is given on the clock of system_time(), so only the time left is carried
			// over to the steady clock.
			bigtime_t left = timeout - system_time();
			if (left <= 0)
				return B_WOULD_BLOCK;
			forever = false;
			deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(left);
		}
	}

	Waiter waiter{count};
	// Off the queue however the wait ends (a timeout, the semaphore's end, or the thread
	// killed while it waits).
	struct Queued {
		Semaphore& semaphore;
		Waiter& waiter;
		~Queued()
		{
			// Grant() has already removed a waiter it served, so then nothing is found. Otherwise
			// the leaver may have blocked others: with 1 unit free and waiters wanting 3 and 1,
			// the second can be served once the first gives up.
			auto mine = std::find(semaphore.waiters.begin(), semaphore.waiters.end(), &waiter);
			if (mine != semaphore.waiters.end()) {
				semaphore.waiters.erase(mine);
				// Those behind may be served now.
				Grant(semaphore);
			}
		}
	} queued{*semaphore, waiter};
	// Queued before the lock is let go: a release in the gap below finds the waiter, and the loop
	// then sees granted without sleeping.
	semaphore->waiters.push_back(&waiter);
	std::weak_ptr<Semaphore> weak = semaphore;
	guard.unlock();
	vkit::KillableWait killable([weak] {
		vkit::KitLock guard(sLock);
		if (SemaphoreRef semaphore = weak.lock())
			semaphore->changed.notify_all();
	});
	guard.lock();
	// Catches a kill or suspension asked for before the lock was taken again; a later one has to
	// take sLock to wake this thread.
	killable.Check(guard);
	while (!waiter.granted && !semaphore->deleted) {
		bool inTime = semaphore->parked.Wait(guard, semaphore->changed, forever, deadline);
		killable.Check(guard);
		// A grant that arrives together with the timeout wins, as its units have been taken
		// already and would be lost otherwise.
		if (!inTime && !waiter.granted)
			return B_TIMED_OUT;
	}
	if (!waiter.granted)
		return B_BAD_SEM_ID;
	semaphore->latestHolder = find_thread(NULL);
	return B_OK;
}


void
FillInfo(const Semaphore& semaphore, sem_info* info)
{
	memset(info, 0, sizeof(*info));
	info->sem = semaphore.id;
	info->team = getpid();
	strncpy(info->name, semaphore.name.c_str(), sizeof(info->name) - 1);
	int32 wanted = 0;
	for (Waiter* waiter : semaphore.waiters)
		wanted += waiter->count;
	// With 1 unit free and one waiter wanting 3, this gives -2.
	info->count = semaphore.count - wanted;
	info->latest_holder = semaphore.latestHolder;
}

} // namespace


sem_id
create_sem(int32 count, const char* name)
{
	if (count < 0)
		return B_BAD_VALUE;
	vkit::KitLock guard(sLock);
	if ((int32)sSemaphores->size() >= kMaxSemaphores)
		return B_NO_MORE_SEMS;
	SemaphoreRef semaphore = std::make_shared<Semaphore>();
	// Counts on instead of filling gaps, so the id of a semaphore just deleted is not the next one
	// given. Ids start at 1, which leaves negative numbers free for switch_sem_etc().
	while (sSemaphores->count(sNextId) != 0 || sNextId <= 0)
		sNextId = sNextId <= 0 ? 1 : sNextId + 1;
	semaphore->id = sNextId++;
	semaphore->name = name != NULL ? std::string(name).substr(0, B_OS_NAME_LENGTH - 1) : "";
	semaphore->count = count;
	(*sSemaphores)[semaphore->id] = semaphore;
	return semaphore->id;
}


status_t
delete_sem(sem_id id)
{
	vkit::KitLock guard(sLock);
	SemaphoreRef semaphore = Find(id);
	if (!semaphore)
		return B_BAD_SEM_ID;
	sSemaphores->erase(id);
	semaphore->deleted = true;
	semaphore->parked.EndAll();
	semaphore->changed.notify_all();
	return B_OK;
}


status_t
acquire_sem(sem_id id)
{
	// No flags means no time limit; the timeout of 0 is not looked at.
	return acquire_sem_etc(id, 1, 0, 0);
}


status_t
acquire_sem_etc(sem_id id, int32 count, uint32 flags, bigtime_t timeout)
{
	vkit::KitLock guard(sLock);
	return Acquire(guard, id, count, flags, timeout);
}


status_t
release_sem(sem_id id)
{
	return release_sem_etc(id, 1, 0);
}


status_t
release_sem_etc(sem_id id, int32 count, uint32 flags)
{
	vkit::KitLock guard(sLock);
	SemaphoreRef semaphore = Find(id);
	if (!semaphore)
		return B_BAD_SEM_ID;
	return Release(*semaphore, count, flags);
}


status_t
switch_sem(sem_id semToBeReleased, sem_id id)
{
	return switch_sem_etc(semToBeReleased, id, 1, 0, 0);
}


status_t
switch_sem_etc(sem_id semToBeReleased, sem_id id, int32 count, uint32 flags, bigtime_t timeout)
{
	vkit::KitLock guard(sLock);
	// A negative id means there is nothing to release. Otherwise the release and the queueing
	// happen under one hold of sLock, so no thread can act on the semaphores in between. The
	// release stands even if the acquire then fails.
	if (semToBeReleased >= 0) {
		SemaphoreRef released = Find(semToBeReleased);
		if (!released)
			return B_BAD_SEM_ID;
		status_t status = Release(*released, 1, 0);
		if (status != B_OK)
			return status;
	}
	return Acquire(guard, id, count, flags, timeout);
}


status_t
get_sem_count(sem_id id, int32* threadCount)
{
	if (threadCount == NULL)
		return B_BAD_VALUE;
	vkit::KitLock guard(sLock);
	SemaphoreRef semaphore = Find(id);
	if (!semaphore)
		return B_BAD_SEM_ID;
	sem_info info;
	FillInfo(*semaphore, &info);
	*threadCount = info.count;
	return B_OK;
}


status_t
set_sem_owner(sem_id id, team_id team)
{
	vkit::KitLock guard(sLock);
	if (!Find(id))
		return B_BAD_SEM_ID;
	// Semaphores belong to this program alone.
	return team == B_CURRENT_TEAM || team == getpid() ? (status_t)B_OK : (status_t)B_BAD_TEAM_ID;
}


status_t
_get_sem_info(sem_id id, sem_info* info, size_t size)
{
	if (info == NULL || size != sizeof(sem_info))
		return B_BAD_VALUE;
	vkit::KitLock guard(sLock);
	SemaphoreRef semaphore = Find(id);
	if (!semaphore)
		return B_BAD_SEM_ID;
	FillInfo(*semaphore, info);
	return B_OK;
}


status_t
_get_next_sem_info(team_id team, int32* cookie, sem_info* info, size_t size)
{
	if (cookie == NULL || info == NULL || size != sizeof(sem_info))
		return B_BAD_VALUE;
	if (team != B_CURRENT_TEAM && team != getpid())
		return B_BAD_TEAM_ID;
	vkit::KitLock guard(sLock);
	// The cookie is the last id given, 0 to start with. Searching for the next larger id works
	// even if that semaphore has been deleted since.
	auto next = sSemaphores->upper_bound(*cookie);
	if (next == sSemaphores->end())
		return B_BAD_VALUE;
	FillInfo(*next->second, info);
	*cookie = next->first;
	return B_OK;
}
