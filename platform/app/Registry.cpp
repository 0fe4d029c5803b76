/* The looper registry, message queues and the idle query. */

#include "LooperRecord.h"
#include "MessageQueueData.h"

#include <Looper.h>
#include <Messenger.h>
#include <vkit/Registry.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <unistd.h>
#include <unordered_set>

namespace vkit {

// Keeps the table of loopers by token and carries messages between threads. Deliver() looks a
// record up, copies the message and hands the copy to Enqueue(); the looper's thread takes the
// whole queue over in Dequeue() and then works from its own batch. Sending, taking, blocking and
// closing bump one activity counter, which WaitForIdle() compares around two QueryIdle() scans to
// tell a quiet program from one between two messages. Handler pointers from callers are checked
// against a set of live handlers before they are followed. A thread that holds its looper's lock
// can lend it, and WithLooperLock() then borrows it instead of waiting.
thread_local LooperRecord* tCurrentLooper = nullptr;
// Set only while WithLooperLock() runs a function on a lent lock. HoldsLooperLock() needs it,
// because the lock itself then names the lending thread as its holder.
thread_local LooperRecord* tBorrowedLooper = nullptr;

namespace {

std::atomic<uint64> sActivity{0};
std::atomic<int32> sNextHandlerToken{1};

// Tokens and serials start at 1 and grow under lock; an ended looper's token is not handed out
// again by Register(), so a stale token finds nothing.
struct Registry {
	std::mutex lock;
	std::map<int32, LooperRecordRef> records;
	int32 nextToken = 1;
	uint64 nextSerial = 1;
};

Registry&
TheRegistry()
{
	// Never destroyed: loopers may still end while the program exits.
	static Registry* sRegistry = new Registry;
	return *sRegistry;
}

// Copies the references under the registry's lock and sorts the copy after letting go. Callers can
// then take a record's own locks without holding the registry's, and each record stays alive while
// they look at it. Reply ports are left out, so HoldsLooperLock() and QueryIdle() do not see them
// either.
std::vector<LooperRecordRef>
SortedRecords(bool windowsOnly)
{
	Registry& registry = TheRegistry();
	std::vector<LooperRecordRef> list;
	{
		std::lock_guard<std::mutex> guard(registry.lock);
		for (auto& entry : registry.records) {
			if (entry.second->isReplyPort)
				continue;
			if (windowsOnly && entry.second->window.load() == nullptr)
				continue;
			list.push_back(entry.second);
		}
	}
	std::sort(list.begin(), list.end(),
		[](const LooperRecordRef& a, const LooperRecordRef& b) { return a->serial < b->serial; });
	return list;
}

std::vector<BMessenger>
MessengersFor(const std::vector<LooperRecordRef>& records)
{
	std::vector<BMessenger> list;
	for (const LooperRecordRef& record : records) {
		BMessenger messenger;
		// B_NULL_TOKEN addresses the looper itself rather than one of its handlers.
		messenger._SetTo(getpid(), record->token, B_NULL_TOKEN);
		list.push_back(messenger);
	}
	return list;
}

} // namespace


// A NULL name becomes an empty string here, since a std::string cannot be made from NULL.
LooperRecord::LooperRecord(const char* recordName, size_t queueCapacity, bool replyPort) :
	isReplyPort(replyPort),
	name(recordName != NULL ? recordName : ""),
	lock(recordName),
	capacity(queueCapacity)
{
}


// The number has no meaning of its own: WaitForIdle() only checks whether it has changed between
// readings.
void
NoteActivity()
{
	sActivity.fetch_add(1, std::memory_order_relaxed);
}


int32
NewHandlerToken()
{
	return sNextHandlerToken.fetch_add(1);
}


namespace {

std::mutex sHandlersLock;

// The caller must hold sHandlersLock for as long as it uses the set.
std::unordered_set<const BHandler*>&
LiveHandlers()
{
	static std::unordered_set<const BHandler*>* sHandlers =
		new std::unordered_set<const BHandler*>;
	return *sHandlers;
}

} // namespace


void
HandlerCreated(const BHandler* handler)
{
	std::lock_guard<std::mutex> guard(sHandlersLock);
	LiveHandlers().insert(handler);
}


void
HandlerDeleted(const BHandler* handler)
{
	std::lock_guard<std::mutex> guard(sHandlersLock);
	LiveHandlers().erase(handler);
}


// The store happens under the lock that ResolveHandler() holds while it asks a handler for its
// looper, so the two cannot overlap.
void
SetHandlerLooper(BHandler*, BLooper* looper, BLooper** field)
{
	std::lock_guard<std::mutex> guard(sHandlersLock);
	*field = looper;
}


LooperRecordRef
RecordOfLiveLooper(const BLooper* looper)
{
	std::lock_guard<std::mutex> guard(sHandlersLock);
	// Only the pointer's value is used until it is known to be a looper still there.
	if (looper == NULL || LiveHandlers().count(looper) == 0 || looper->Looper() != looper)
		return nullptr;
	// Lookup() takes the registry's lock while sHandlersLock is held. Code that holds the
	// registry's lock must therefore not ask for sHandlersLock, or two threads could wait for each
	// other.
	return Lookup(looper->_Record()->token);
}


// Turns pointers into tokens that can be kept without keeping the objects. With a handler, looper
// may be NULL, or it must be the handler's own looper; a handler without a looper gives
// B_MISMATCHED_VALUES. The two results are written only on B_OK.
status_t
ResolveHandler(
	const BHandler* handler, const BLooper* looper, int32* looperToken, int32* handlerToken)
{
	std::lock_guard<std::mutex> guard(sHandlersLock);
	if (handler == NULL) {
		// A looper alone: it must be one that is still there.
		if (LiveHandlers().count(looper) == 0 || looper->Looper() != looper)
			return B_BAD_HANDLER;
		*looperToken = looper->_Record()->token;
		*handlerToken = B_NULL_TOKEN;
		return B_OK;
	}
	if (LiveHandlers().count(handler) == 0)
		return B_BAD_HANDLER;
	BLooper* owner = handler->Looper();
	if (owner == NULL || (looper != NULL && looper != owner))
		return B_MISMATCHED_VALUES;
	*looperToken = owner->_Record()->token;
	*handlerToken = handler->_Token();
	return B_OK;
}


int32
Register(const LooperRecordRef& record)
{
	Registry& registry = TheRegistry();
	std::lock_guard<std::mutex> guard(registry.lock);
	record->token = registry.nextToken++;
	record->serial = registry.nextSerial++;
	registry.records[record->token] = record;
	NoteActivity();
	return record->token;
}


void
Unregister(int32 token)
{
	// Declared outside the inner block so that it outlives the guard: dropping the last reference
	// runs the record's destructor, which should not happen under the registry's lock.
	LooperRecordRef record;
	{
		Registry& registry = TheRegistry();
		std::lock_guard<std::mutex> guard(registry.lock);
		auto found = registry.records.find(token);
		if (found == registry.records.end())
			return;
		record = found->second;
		registry.records.erase(found);
	}
	NoteActivity();
	// The record itself may be released here, outside the registry's lock.
}


std::vector<LooperRecordRef>
Records()
{
	return SortedRecords(false);
}


LooperRecordRef
Lookup(int32 token)
{
	Registry& registry = TheRegistry();
	std::lock_guard<std::mutex> guard(registry.lock);
	auto found = registry.records.find(token);
	if (found == registry.records.end())
		return nullptr;
	return found->second;
}


// Takes the message over only on B_OK; on any other status it still belongs to the caller. The
// capacity binds only senders from other threads that queue at the end: a message put in front, or
// sent by the looper to itself, goes in even when the queue is full.
status_t
Enqueue(LooperRecord* record, BMessage* message, bigtime_t timeout, int where)
{
	std::unique_lock<std::mutex> guard(record->queueLock);
	if (record->closed)
		return B_BAD_PORT_ID;

	// A looper never waits for room in its own queue: nobody else would make it.
	bool toSelf = tCurrentLooper == record;
	if (!toSelf && where == kQueueAtEnd && record->queue.size() >= record->capacity) {
		if (timeout <= 0)
			return B_WOULD_BLOCK;
		// Nor does a thread that holds a looper's lock wait without end: the full looper may be
		// waiting for that lock. A wait with a time limit is the sender's own choice.
		bool holder = false;
		if (timeout == B_INFINITE_TIMEOUT) {
			// HoldsLooperLock() may walk all loopers under the registry's lock, so queueLock is
			// let go meanwhile. The queue may be closed in that gap, hence the second look at
			// closed.
			guard.unlock();
			holder = HoldsLooperLock();
			guard.lock();
		}
		if (record->closed)
			return B_BAD_PORT_ID;
		// An infinite timeout is not added to the clock, where it could overflow; zero stands in,
		// and Wait() ignores the deadline when told to wait forever.
		auto deadline = std::chrono::steady_clock::now()
			+ std::chrono::microseconds(timeout == B_INFINITE_TIMEOUT ? 0 : timeout);
		// A holder skips the wait and goes over capacity: with a capacity of 100 and 100 messages
		// queued, its message becomes the 101st.
		while (!holder && !record->closed && record->queue.size() >= record->capacity) {
			// Parked until the looper makes room; a sender that finds the queue full again
			// once woken parks anew.
			bool inTime = record->spaceWaiters.Wait(
				guard, record->spaceCond, timeout == B_INFINITE_TIMEOUT, deadline);
			if (!inTime && !record->closed && record->queue.size() >= record->capacity)
				return B_TIMED_OUT;
		}
		if (record->closed)
			return B_BAD_PORT_ID;
	}
	if (where == kQueueInFront)
		record->queue.push_front(message);
	else
		record->queue.push_back(message);
	NoteActivity();
	// The waiter's blocking ends here, under queueLock, and not when its thread gets to run.
	// Otherwise QueryIdle() could take the looper for parked although a message has just arrived.
	if (record->waiter != nullptr) {
		record->waiter->End();
		record->waiter = nullptr;
	}
	// Wake the looper after letting go of the lock, or it wakes only to wait for it.
	bool wake = record->state == kWaiting;
	guard.unlock();
	if (wake)
		record->messageCond.notify_one();
	return B_OK;
}


// The front of the looper's own queue, or NULL.
static BMessage*
NextOfBatch(MessageQueueData* batch)
{
	// The batch has a lock of its own, separate from queueLock, so taking the next message does
	// not contend with senders.
	auto guard = batch->Guard();
	if (batch->messages.empty())
		return NULL;
	BMessage* message = batch->messages.front();
	batch->messages.pop_front();
	// The sender wrote these messages on another core: fetch a few ahead while this one is
	// handled.
	for (size_t i = 0; i < 4 && i < batch->messages.size(); i++)
		__builtin_prefetch(batch->messages[i]);
	return message;
}


// Moves what senders queued into the looper's own queue; the caller holds queueLock, which is
// let go before the looper's queue is taken (its holder may be sending to this looper).
static void
TakeQueued(LooperRecord* record, std::unique_lock<std::mutex>& guard)
{
	// The swap takes the whole queue in constant time, so senders are kept off queueLock only
	// briefly. The waiting senders are marked as running again before the lock goes, because their
	// list is guarded by it.
	std::deque<BMessage*> arrived;
	arrived.swap(record->queue);
	NoteActivity();
	record->spaceWaiters.EndAll();
	guard.unlock();
	record->spaceCond.notify_all();
	MessageQueueData* batch = record->batch._Data();
	auto batchGuard = batch->Guard();
	// Messages still in the batch are older than those that arrived, so the new ones go behind
	// them.
	if (batch->messages.empty())
		batch->messages.swap(arrived);
	else
		batch->messages.insert(batch->messages.end(), arrived.begin(), arrived.end());
}


// Returns NULL when nothing is queued and wait is false, when the time runs out, or when the queue
// is closed while waiting. The caller owns the message it gets.
BMessage*
Dequeue(LooperRecord* record, bool wait, bigtime_t timeout)
{
	// The looper's thread takes everything queued at once, so that it and the
	// senders meet on the queue's lock once per batch rather than per message.
	MessageQueueData* batch = record->batch._Data();
	if (BMessage* message = NextOfBatch(batch)) {
		record->taken.fetch_add(1, std::memory_order_relaxed);
		return message;
	}
	std::unique_lock<std::mutex> guard(record->queueLock);
	if (record->queue.empty()) {
		if (!wait)
			return NULL;
		// Set under queueLock before the wait, so that a sender sees either a looper still about
		// to check the queue or one it has to notify. It goes back to kBusy before the lock is
		// released, and QueryIdle() then counts the looper as working.
		record->state = kWaiting;
		NoteActivity();
		auto ready = [record] { return !record->queue.empty() || record->closed; };
		if (timeout == B_INFINITE_TIMEOUT)
			record->messageCond.wait(guard, ready);
		else
			record->messageCond.wait_for(guard, std::chrono::microseconds(timeout), ready);
		record->state = kBusy;
		if (record->queue.empty())
			return NULL;
	}
	TakeQueued(record, guard);
	record->taken.fetch_add(1, std::memory_order_relaxed);
	return NextOfBatch(batch);
}


void
TakeQueuedMessages(LooperRecord* record)
{
	std::unique_lock<std::mutex> guard(record->queueLock);
	if (record->queue.empty())
		return;
	TakeQueued(record, guard);
}


// Closes the queue for good and hands all unhandled messages to the caller, the batch's first
// because they were taken earlier. Senders parked for room wake, see closed and return
// B_BAD_PORT_ID; a looper waiting in Dequeue() gets NULL.
std::deque<BMessage*>
CloseQueue(LooperRecord* record)
{
	std::lock_guard<std::mutex> guard(record->queueLock);
	record->closed = true;
	record->state = kNotRunning;
	std::deque<BMessage*> left;
	{
		MessageQueueData* batch = record->batch._Data();
		std::lock_guard<std::mutex> batchGuard(batch->mutex);
		left.swap(batch->messages);
	}
	left.insert(left.end(), record->queue.begin(), record->queue.end());
	record->queue.clear();
	record->spaceWaiters.EndAll();
	record->spaceCond.notify_all();
	record->messageCond.notify_all();
	NoteActivity();
	return left;
}


// The reference in record keeps the queue alive while Enqueue() waits, even if the looper is
// unregistered meanwhile.
status_t
Deliver(int32 looperToken, int32 handlerToken, const BMessage& message,
	const MessageDelivery& delivery, bigtime_t timeout, int where)
{
	LooperRecordRef record = Lookup(looperToken);
	if (!record)
		return B_BAD_PORT_ID;

	DeliveredMessage* copy = new DeliveredMessage(message);
	MessageDelivery* info = &copy->delivery;
	*info = delivery;
	info->handlerToken = handlerToken;
	status_t status = Enqueue(record.get(), copy, timeout, where);
	if (status != B_OK) {
		// The queue did not take the copy, so it is deleted here. sourceWaiting is cleared first,
		// before the copy's destructor runs.
		info->sourceWaiting = false;
		delete copy;
	}
	return status;
}


bool
HoldsLooperLock()
{
	if (tBorrowedLooper != nullptr)
		return true;
	thread_id self = find_thread(NULL);
	// The common case is answered from the thread's own looper; only otherwise are all the records
	// walked.
	if (tCurrentLooper != nullptr && tCurrentLooper->lock.LockingThread() == self)
		return true;
	for (const LooperRecordRef& record : SortedRecords(false)) {
		if (record->lock.LockingThread() == self)
			return true;
	}
	return false;
}


LooperLockReleased::LooperLockReleased() :
	fRecord(nullptr),
	fCount(0)
{
	LooperRecord* record = tCurrentLooper;
	if (record == nullptr || record->lock.LockingThread() != find_thread(NULL))
		return;
	{
		// While the lock is lent, a borrower relies on this thread holding it, so it is kept.
		std::lock_guard<std::mutex> guard(record->loanLock);
		if (record->lent > 0)
			return;
	}
	fRecord = record;
	// The lock nests, and the count falls with each Unlock(), so it is read once beforehand.
	// Locked 3 times, it is released 3 times here and taken 3 times again in the destructor; when
	// nothing was released the count is 0.
	fCount = record->lock.CountLocks();
	for (int32 i = 0; i < fCount; i++)
		record->lock.Unlock();
}


LooperLockReleased::~LooperLockReleased()
{
	for (int32 i = 0; i < fCount; i++)
		fRecord->lock.Lock();
}


// Marks the current looper as blocked, so that QueryIdle() passes over it. On a thread without a
// looper it does nothing. parkedForUser is raised before parked and lowered after it, so a call
// for the user never shows in parked alone.
BlockingCall::BlockingCall(bool forUser) :
	fRecord(tCurrentLooper),
	fForUser(forUser),
	fEnded(false)
{
	if (fRecord != nullptr) {
		LooperRecord* record = static_cast<LooperRecord*>(fRecord);
		if (fForUser)
			record->parkedForUser.fetch_add(1);
		record->parked.fetch_add(1);
		NoteActivity();
	}
}


BlockingCall::~BlockingCall()
{
	End();
}


void
BlockingCall::End()
{
	// The exchange lets just one caller lower the counts, whether a waking thread or the
	// destructor comes first.
	if (fRecord != nullptr && !fEnded.exchange(true)) {
		LooperRecord* record = static_cast<LooperRecord*>(fRecord);
		record->parked.fetch_sub(1);
		if (fForUser)
			record->parkedForUser.fetch_sub(1);
		NoteActivity();
	}
}


// The caller holds lock, which also guards fParked, and must check its condition again afterwards:
// true does not promise that there is room. Since listed is declared after parked, it is destroyed
// first, and the list never keeps a pointer to a dead BlockingCall.
bool
ParkedWaiters::Wait(std::unique_lock<std::mutex>& lock, std::condition_variable& condition,
	bool forever, std::chrono::steady_clock::time_point deadline)
{
	BlockingCall parked;
	// Taken off the list however the wait ends: woken by something other than EndAll() (a
	// timeout, a spurious wake), or left by a thread that kill_thread() unwinds.
	struct Listed {
		std::vector<BlockingCall*>& list;
		BlockingCall* parked;
		~Listed()
		{
			auto mine = std::find(list.begin(), list.end(), parked);
			if (mine != list.end())
				list.erase(mine);
		}
	} listed{fParked, &parked};
	fParked.push_back(&parked);
	if (forever) {
		condition.wait(lock);
		return true;
	}
	return condition.wait_until(lock, deadline) == std::cv_status::no_timeout;
}


bool
ParkedWaiters::EndAll()
{
	if (fParked.empty())
		return false;
	for (BlockingCall* parked : fParked)
		parked->End();
	fParked.clear();
	return true;
}


// Lets other threads use the looper while this one holds its lock. Loans nest: each remembers the
// previous callback and puts it back at its end. Without a held lock there is no loan, and the
// destructor returns at once.
LockLoan::LockLoan(std::function<void()> returned) :
	fRecord(nullptr),
	fReturned(std::move(returned)),
	fPrevious(nullptr)
{
	LooperRecord* record = tCurrentLooper;
	if (record == nullptr || record->lock.LockingThread() != find_thread(NULL))
		return;
	fRecord = record;
	std::lock_guard<std::mutex> guard(record->loanLock);
	record->lent++;
	fPrevious = record->returned;
	record->returned = &fReturned;
}


LockLoan::~LockLoan()
{
	if (fRecord == nullptr)
		return;
	LooperRecord* record = static_cast<LooperRecord*>(fRecord);
	// Waits here while the driver still uses the looper.
	std::lock_guard<std::mutex> guard(record->loanLock);
	record->lent--;
	record->returned = fPrevious;
}


// Runs the function with the looper protected either by a loan or by its own lock. On a loan, it
// runs with loanLock held, which is what makes the lender's destructor wait; the lender's callback
// follows under the same lock.
status_t
WithLooperLock(
	const BMessenger& messenger, bigtime_t timeout, const std::function<void(BLooper*)>& function)
{
	LooperRecordRef record = Lookup(messenger._LooperToken());
	if (!record || record->isReplyPort)
		return B_BAD_PORT_ID;
	bigtime_t deadline =
		timeout == B_INFINITE_TIMEOUT ? B_INFINITE_TIMEOUT : system_time() + timeout;
	while (true) {
		{
			std::lock_guard<std::mutex> guard(record->loanLock);
			if (record->lent > 0) {
				BLooper* looper = record->looper.load();
				if (looper == nullptr)
					return B_BAD_PORT_ID;
				LooperRecord* previous = tBorrowedLooper;
				tBorrowedLooper = record.get();
				function(looper);
				tBorrowedLooper = previous;
				if (record->returned != nullptr && *record->returned)
					(*record->returned)();
				return B_OK;
			}
		}
		// Tries of a few milliseconds, so that a thread that begins to lend its lock meanwhile
		// is seen.
		bigtime_t slice = 5000;
		// With a timeout of 12000 the tries last about 5000, 5000 and 2000 microseconds. A timeout
		// of 0 still makes one try, and the lower bound of 0 keeps a passed deadline from giving a
		// negative slice.
		if (deadline != B_INFINITE_TIMEOUT)
			slice = std::max<bigtime_t>(std::min(slice, deadline - system_time()), 0);
		status_t status = record->lock.LockWithTimeout(slice);
		if (status == B_OK) {
			// Read only once the lock is held, as the looper may have gone away during the wait.
			BLooper* looper = record->looper.load();
			if (looper != nullptr)
				function(looper);
			record->lock.Unlock();
			return looper != nullptr ? (status_t)B_OK : (status_t)B_BAD_PORT_ID;
		}
		if (deadline != B_INFINITE_TIMEOUT && system_time() >= deadline)
			return B_TIMED_OUT;
	}
}


namespace {

struct IdleCheck {
	int32 id;
	std::string name;
	std::function<bool()> isIdle;
};

std::mutex sChecksLock;

std::vector<IdleCheck>&
IdleChecks()
{
	static std::vector<IdleCheck>* sChecks = new std::vector<IdleCheck>;
	return *sChecks;
}

} // namespace


// The check is called with sChecksLock held, so it must not add or remove checks itself. For the
// same reason, it is no longer running once RemoveIdleCheck() returns from another thread.
int32
AddIdleCheck(const char* name, std::function<bool()> isIdle)
{
	static int32 sNextId = 1;
	std::lock_guard<std::mutex> guard(sChecksLock);
	int32 id = sNextId++;
	IdleChecks().push_back(IdleCheck{id, name != NULL ? name : "", std::move(isIdle)});
	NoteActivity();
	return id;
}


void
RemoveIdleCheck(int32 id)
{
	std::lock_guard<std::mutex> guard(sChecksLock);
	std::vector<IdleCheck>& checks = IdleChecks();
	for (auto i = checks.begin(); i != checks.end(); ++i) {
		if (i->id == id) {
			checks.erase(i);
			break;
		}
	}
	NoteActivity();
}


IdleState
QueryIdle()
{
	IdleState state;
	// Read before anything is examined, so that a change during the scan shows as a difference
	// from a later reading.
	state.activity = sActivity.load();
	state.idle = true;
	{
		std::lock_guard<std::mutex> guard(sChecksLock);
		for (const IdleCheck& check : IdleChecks()) {
			if (check.isIdle())
				continue;
			state.idle = false;
			if (!state.busy.empty())
				state.busy += ", ";
			state.busy += check.name;
		}
	}
	for (const LooperRecordRef& record : SortedRecords(false)) {
		std::lock_guard<std::mutex> guard(record->queueLock);
		// A looper parked in a blocking call counts as idle even with messages in its queue.
		if (record->closed || record->parked.load() > 0)
			continue;
		// A looper not started yet with messages waiting (an application before Run())
		// has work ahead; one whose loop has ended has none.
		if (record->state == kNotRunning && (record->queue.empty() || record->finished))
			continue;
		if (record->state == kWaiting && record->queue.empty())
			continue;
		state.idle = false;
		if (!state.busy.empty())
			state.busy += ", ";
		state.busy += "\"" + record->name + "\"";
		if (record->state == kNotRunning)
			state.busy += " (not started, messages queued)";
		else if (record->state == kWaiting)
			state.busy += " (messages queued)";
		else
			state.busy += " (handling a message)";
	}
	return state;
}


bool
IsIdle()
{
	return QueryIdle().idle;
}


// Needs two idle scans a millisecond apart with the same count. If the count reads 40 at both
// scans and once more after the second, nothing was noted in between; a message sent and handled
// meanwhile would have raised it, and the wait goes on. The scans come before the deadline check,
// so a timeout of 0 still gets one attempt.
status_t
WaitForIdle(bigtime_t timeout, std::string* why)
{
	bigtime_t deadline = system_time() + timeout;
	IdleState last;
	while (true) {
		IdleState first = QueryIdle();
		if (first.idle) {
			snooze(1000);
			IdleState second = QueryIdle();
			if (second.idle && second.activity == first.activity
				&& sActivity.load() == first.activity)
				return B_OK;
			// An idle second scan with a changed count keeps the idle first state, which is
			// reported as "still active" rather than busy.
			last = second.idle ? first : second;
		} else {
			last = first;
			snooze(500);
		}
		if (system_time() >= deadline) {
			if (why != NULL)
				*why = last.idle ? "still active" : "busy: " + last.busy;
			return B_TIMED_OUT;
		}
	}
}


std::vector<BMessenger>
Loopers()
{
	return MessengersFor(SortedRecords(false));
}


std::vector<BMessenger>
Windows()
{
	return MessengersFor(SortedRecords(true));
}


void
MarkAsWindow(BLooper* looper, BWindow* window)
{
	if (looper != nullptr && looper->_Record() != nullptr)
		looper->_Record()->window.store(window);
}


// Takes no lock, and the pointer does not keep the window alive: hold the looper's lock while
// using it.
BWindow*
WindowFor(const BMessenger& messenger)
{
	LooperRecordRef record = Lookup(messenger._LooperToken());
	return record ? record->window.load() : nullptr;
}

} // namespace vkit
