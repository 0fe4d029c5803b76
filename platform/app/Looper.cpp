/* BLooper: one thread, one queue, messages handled in order under the looper's lock. */

#include <Looper.h>

#include <List.h>
#include <Message.h>
#include <MessageFilter.h>
#include <Messenger.h>
#include <vkit/Filters.h>
#include <vkit/Registry.h>

#include "LooperRecord.h"
#include "ObserverMessages.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

using vkit::LooperRecord;

using vkit::LooperRecordRef;

namespace {

// Runs a message loop on a thread of its own, or on the caller's through _RunOnCallingThread().
// Posted messages go through Deliver() to the queue of a shared record; _Loop() takes them out,
// _TargetFor() finds the handler, _PrepareTarget() runs filters and specifiers, and
// DispatchMessage() hands the message over, with the looper locked. The record holds the lock,
// queue and thread id and is counted by reference, so waiting threads can still use it after the
// looper is deleted. A looper starts out locked by its maker, Run() releases it, and after that it
// ends through Quit(), not delete.
typedef std::vector<BHandler*> HandlerList;

HandlerList&
Handlers(void* list)
{
	return *static_cast<HandlerList*>(list);
}

// Copying the reference behind this pointer keeps the record alive past the looper; Run() and
// Quit() do so before they wait.
LooperRecordRef&
Hold(void* hold)
{
	return *static_cast<LooperRecordRef*>(hold);
}

} // namespace


BLooper::BLooper(const char* name, int32 priority, int32 portCapacity) :
	BHandler(name),
	fRecord(NULL),
	fRecordHold(NULL),
	fCurrentMessage(NULL),
	fPreferred(NULL),
	fHandlers(new HandlerList),
	fCommonFilters(NULL),
	fTerminating(false),
	fRunning(false),
	fOwnThread(true)
{
	(void)priority;
	if (portCapacity <= 0)
		portCapacity = B_LOOPER_PORT_DEFAULT_CAPACITY;
	LooperRecordRef record =
		std::make_shared<LooperRecord>(name != NULL ? name : "", (size_t)portCapacity, false);
	// Set before Register(), so whoever finds the record there also finds its looper.
	record->looper.store(this);
	fRecord = record.get();
	fRecordHold = new LooperRecordRef(record);
	vkit::Register(record);

	// The looper is its own first handler, so HandlerAt(0) gives the looper and CountHandlers() is
	// 1 at the start.
	Handlers(fHandlers).push_back(this);
	_SetLooper(this);

	// A new looper is locked by the thread that made it, until Run().
	fRecord->lock.Lock();
}


BLooper::~BLooper()
{
	// From here on no messenger can be made for it.
	_SetLooper(NULL);
	vkit::Unregister(fRecord->token);
	std::deque<BMessage*> left = vkit::CloseQueue(fRecord);
	for (BMessage* message : left)
		delete message;

	// Handlers are let go, not deleted; they must not keep a pointer to this looper.
	for (BHandler* handler : Handlers(fHandlers)) {
		if (handler != this)
			handler->_SetLooper(NULL);
	}
	delete &Handlers(fHandlers);
	SetCommonFilterList(NULL);
	delete fCurrentMessage;
	fCurrentMessage = NULL;

	fRecord->window.store(nullptr);
	// Cleared before the lock is given up: LockWithTimeout() looks at this once it has the lock.
	fRecord->looper.store(nullptr);
	// Whoever waits for the lock now finds the looper gone.
	thread_id self = find_thread(NULL);
	while (fRecord->lock.LockingThread() == self)
		fRecord->lock.Unlock();

	delete &Hold(fRecordHold);
}


status_t
BLooper::PostMessage(uint32 command)
{
	BMessage message(command);
	return PostMessage(&message, NULL, NULL);
}


status_t
BLooper::PostMessage(BMessage* message)
{
	return PostMessage(message, NULL, NULL);
}


status_t
BLooper::PostMessage(uint32 command, BHandler* handler, BHandler* replyTo)
{
	BMessage message(command);
	return PostMessage(&message, handler, replyTo);
}


status_t
BLooper::PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo)
{
	if (message == NULL)
		return B_BAD_VALUE;
	if (handler != NULL && handler->Looper() != this)
		return B_MISMATCHED_VALUES;

	vkit::MessageDelivery delivery;
	// The reply address is made of numbers, not pointers, so it cannot dangle if the handler is
	// deleted. A replyTo without a looper is left out.
	if (replyTo != NULL && replyTo->Looper() != NULL) {
		delivery.replyTeam = getpid();
		delivery.replyLooper = replyTo->Looper()->fRecord->token;
		delivery.replyHandler = replyTo->_Token();
	}
	int32 handlerToken = handler != NULL ? handler->_Token() : B_NULL_TOKEN;
	return vkit::Deliver(fRecord->token, handlerToken, *message, delivery, B_INFINITE_TIMEOUT);
}


void
BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	// Only a quit request for the looper itself is treated as one; sent to another handler it is
	// an ordinary message there. The answer goes out before Quit().
	if (message->what == B_QUIT_REQUESTED && handler == this) {
		bool quit = QuitRequested();
		if (message->IsSourceWaiting()) {
			BMessage reply(B_REPLY);
			reply.AddBool("result", quit);
			message->SendReply(&reply);
		}
		if (quit)
			Quit();
		return;
	}
	handler->MessageReceived(message);
}


void
BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}


BMessage*
BLooper::CurrentMessage() const
{
	return fCurrentMessage;
}


// The caller now owns the message; _Loop() then deletes a NULL, which does nothing.
BMessage*
BLooper::DetachCurrentMessage()
{
	BMessage* message = fCurrentMessage;
	fCurrentMessage = NULL;
	return message;
}


// Common filters run before the target's own, on messages to any handler of this looper. The
// looper owns them until RemoveCommonFilter().
void
BLooper::AddCommonFilter(BMessageFilter* filter)
{
	if (filter == NULL || filter->fOwned)
		return;
	if (fCommonFilters == NULL)
		fCommonFilters = new BList;
	fCommonFilters->AddItem(filter);
	filter->fOwned = true;
	filter->_SetLooper(this);
}


bool
BLooper::RemoveCommonFilter(BMessageFilter* filter)
{
	if (filter == NULL || fCommonFilters == NULL || !fCommonFilters->RemoveItem(filter))
		return false;
	filter->fOwned = false;
	filter->_SetLooper(NULL);
	return true;
}


void
BLooper::SetCommonFilterList(BList* filters)
{
	if (fCommonFilters == filters)
		return;
	if (fCommonFilters != NULL) {
		for (int32 i = 0; i < fCommonFilters->CountItems(); i++)
			delete static_cast<BMessageFilter*>(fCommonFilters->ItemAt(i));
		delete fCommonFilters;
	}
	fCommonFilters = filters;
	for (int32 i = 0; filters != NULL && i < filters->CountItems(); i++) {
		BMessageFilter* filter = static_cast<BMessageFilter*>(filters->ItemAt(i));
		filter->fOwned = true;
		filter->_SetLooper(this);
	}
}


BList*
BLooper::CommonFilterList() const
{
	return fCommonFilters;
}


BMessageQueue*
BLooper::MessageQueue() const
{
	// The looper's own thread sees what has reached it so far, as if read from its port.
	if (vkit::tCurrentLooper == fRecord)
		vkit::TakeQueuedMessages(fRecord);
	return &fRecord->batch;
}


// A handler already in a looper is refused, so it must be removed there first. The looper does not
// own it.
void
BLooper::AddHandler(BHandler* handler)
{
	if (handler == NULL || handler->Looper() != NULL)
		return;
	handler->_SetLooper(this);
	Handlers(fHandlers).push_back(handler);
}


bool
BLooper::RemoveHandler(BHandler* handler)
{
	if (handler == NULL || handler == this || handler->Looper() != this)
		return false;
	HandlerList& list = Handlers(fHandlers);
	list.erase(std::remove(list.begin(), list.end(), handler), list.end());
	handler->_SetLooper(NULL);
	// _TargetFor() would otherwise keep sending messages to a handler that has left or been
	// deleted.
	if (fPreferred == handler)
		fPreferred = NULL;
	return true;
}


int32
BLooper::CountHandlers() const
{
	return (int32)Handlers(fHandlers).size();
}


BHandler*
BLooper::HandlerAt(int32 index) const
{
	HandlerList& list = Handlers(fHandlers);
	if (index < 0 || index >= (int32)list.size())
		return NULL;
	return list[index];
}


int32
BLooper::IndexOf(BHandler* handler) const
{
	HandlerList& list = Handlers(fHandlers);
	auto found = std::find(list.begin(), list.end(), handler);
	return found == list.end() ? -1 : (int32)(found - list.begin());
}


BHandler*
BLooper::PreferredHandler() const
{
	return fPreferred;
}


void
BLooper::SetPreferredHandler(BHandler* handler)
{
	if (handler == NULL || handler->Looper() == this)
		fPreferred = handler;
}


thread_id
BLooper::Run()
{
	if (fRunning)
		return B_ALREADY_RUNNING;
	fRunning = true;
	fOwnThread = true;

	// The thread that made the looper gives up the lock the constructor took.
	thread_id self = find_thread(NULL);
	while (fRecord->lock.LockingThread() == self)
		fRecord->lock.Unlock();

	{
		// Marked busy before the thread exists, so a looper that is starting up does not pass for
		// one not running.
		std::lock_guard<std::mutex> guard(fRecord->queueLock);
		fRecord->state = vkit::kBusy;
	}
	vkit::NoteActivity();

	// Waited on below through its own reference: with a quit already queued the new
	// thread may delete the looper before pthread_create() has even returned here.
	LooperRecordRef record = Hold(fRecordHold);
	pthread_t thread;
	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	// No one joins the thread; its end is told through ended and endCond instead.
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
	// The thread keeps the record alive until it has ended.
	LooperRecordRef* hold = new LooperRecordRef(Hold(fRecordHold));
	struct Start {
		BLooper* looper;
		LooperRecordRef* hold;
	};
	Start* start = new Start{this, hold};
	auto entry = [](void* data) -> void* {
		Start* start = static_cast<Start*>(data);
		// _ThreadEntry() deletes the looper and its reference with it, so this copy must be taken
		// first; the lines after that call still use the record.
		LooperRecordRef kept = *start->hold;
		delete start->hold;
		BLooper* looper = start->looper;
		delete start;
		BLooper::_ThreadEntry(looper);
		{
			std::lock_guard<std::mutex> guard(kept->queueLock);
			kept->ended = true;
			kept->endCond.notify_all();
		}
		vkit::NoteActivity();
		return NULL;
	};
	if (pthread_create(&thread, &attributes, entry, start) != 0) {
		pthread_attr_destroy(&attributes);
		delete hold;
		delete start;
		fRunning = false;
		return B_NO_MORE_THREADS;
	}
	pthread_attr_destroy(&attributes);

	std::unique_lock<std::mutex> guard(record->queueLock);
	// thread is set by _ThreadEntry(); the test also covers a thread that was quicker than this
	// wait.
	record->messageCond.wait(guard, [&record] { return record->thread >= 0; });
	return record->thread;
}


void*
BLooper::_ThreadEntry(void* data)
{
	BLooper* looper = static_cast<BLooper*>(data);
	LooperRecord* record = looper->fRecord;
	{
		std::lock_guard<std::mutex> guard(record->queueLock);
		record->thread = find_thread(NULL);
		record->messageCond.notify_all();
	}
	// On Linux a thread name may have 15 characters at most, or the call fails:
	// "ApplicationWindow" becomes "ApplicationWind".
	if (!record->name.empty())
		pthread_setname_np(pthread_self(), record->name.substr(0, 15).c_str());

	vkit::tCurrentLooper = record;
	looper->fRecord->lock.Lock();
	looper->LoopStarted();
	looper->_Loop();
	looper->LoopEnding();
	// Done with the lock still held; the destructor releases it.
	delete looper;
	vkit::tCurrentLooper = nullptr;
	return NULL;
}


// Runs the loop until it ends and leaves the looper undeleted, for the caller. ended is not set
// here, which is why a false fOwnThread makes Quit() return without waiting for it.
void
BLooper::_RunOnCallingThread()
{
	fRunning = true;
	fOwnThread = false;
	thread_id self = find_thread(NULL);
	while (fRecord->lock.LockingThread() == self)
		fRecord->lock.Unlock();
	{
		std::lock_guard<std::mutex> guard(fRecord->queueLock);
		fRecord->thread = self;
		fRecord->state = vkit::kBusy;
	}
	vkit::NoteActivity();

	LooperRecord* previous = vkit::tCurrentLooper;
	vkit::tCurrentLooper = fRecord;
	fRecord->lock.Lock();
	LoopStarted();
	_Loop();
	LoopEnding();
	{
		std::lock_guard<std::mutex> guard(fRecord->queueLock);
		fRecord->state = vkit::kNotRunning;
		fRecord->thread = -1;
		fRecord->finished = true;
	}
	vkit::NoteActivity();
	fRecord->lock.Unlock();
	vkit::tCurrentLooper = previous;
	fRunning = false;
}


// The lock is held on entry and on return, and given up here just around the waiting Dequeue().
void
BLooper::_Loop()
{
	LooperRecord* record = fRecord;
	while (!fTerminating) {
		BMessage* message = vkit::Dequeue(record, false);
		if (message == NULL) {
			// The hook may queue messages or end the loop, so both are looked at again before the
			// thread waits.
			QueueDrained();
			if (fTerminating)
				break;
			message = vkit::Dequeue(record, false);
			if (message == NULL) {
				record->lock.Unlock();
				message = vkit::Dequeue(record, true);
				record->lock.Lock();
				if (message == NULL)
					continue;
			}
		}
		vkit::MessageDelivery* delivery = message->_Delivery();
		// Set by Quit() from another thread: the loop ends here without asking QuitRequested().
		if (delivery != NULL && delivery->quitNow) {
			delete message;
			break;
		}
		if (delivery != NULL)
			delivery->delivered = true;

		fCurrentMessage = message;
		BHandler* target = _TargetFor(message);
		if (target != NULL)
			target = _PrepareTarget(message, target);
		if (target != NULL)
			DispatchMessage(message, target);
		// Goes by the field, not by message: after DetachCurrentMessage() the message belongs to
		// someone else.
		delete fCurrentMessage;
		fCurrentMessage = NULL;
	}
}


BHandler*
BLooper::_TargetFor(BMessage* message)
{
	vkit::MessageDelivery* delivery = message->_Delivery();
	int32 token = delivery != NULL ? delivery->handlerToken : B_NULL_TOKEN;
	if (token == B_NULL_TOKEN)
		return fPreferred != NULL ? fPreferred : this;
	// A handler that left since the message was posted is not found; the NULL makes _Loop() drop
	// the message.
	for (BHandler* handler : Handlers(fHandlers)) {
		if (handler->_Token() == token)
			return handler;
	}
	return NULL;
}


BHandler*
BLooper::_PrepareTarget(BMessage* message, BHandler* target)
{
	// Handled ahead of the filters, so these neither see nor stop a request to observe.
	if (message->what == vkit::kMsgStartObserving || message->what == vkit::kMsgStopObserving) {
		target->_ObserverRequest(message);
		return NULL;
	}
	if (fCommonFilters != NULL) {
		if (!vkit::RunFilters(fCommonFilters, message, &target) || target == NULL
			|| target->Looper() != this)
			return NULL;
	}
	target = vkit::ApplyHandlerFilters(target, message);
	if (target == NULL)
		return NULL;
	// Each handler either keeps the message, passes it on to one of this looper's handlers
	// (usually after popping the specifier it resolved) or answers it and drops it. A chain
	// that never settles is cut off.
	for (int round = 0; message->HasSpecifiers() && round < 256; round++) {
		int32 index, what;
		BMessage specifier;
		const char* property;
		if (message->GetCurrentSpecifier(&index, &specifier, &what, &property) != B_OK)
			break;
		BHandler* next = target->ResolveSpecifier(message, index, &specifier, what, property);
		// NULL means the handler has dealt with the message; a handler elsewhere is not under this
		// lock.
		if (next == NULL || next->Looper() != this)
			return NULL;
		if (next == target)
			break;
		target = next;
	}
	return target;
}


void
BLooper::Quit()
{
	if (!fRunning) {
		delete this;
		return;
	}
	thread_id self = find_thread(NULL);
	// The loop is still on the stack below this call, so nothing is deleted yet; _Loop() ends once
	// the present message is done.
	if (self == Thread()) {
		fTerminating = true;
		return;
	}

	// Read all that is needed first: once the quit is queued (and the lock given up)
	// the looper may be gone.
	LooperRecordRef record = Hold(fRecordHold);
	bool ownThread = fOwnThread;
	BMessage* quit = new BMessage(B_QUIT_REQUESTED);
	// quitNow tells this from a posted B_QUIT_REQUESTED, which QuitRequested() could refuse.
	quit->_MakeDelivery()->quitNow = true;
	if (vkit::Enqueue(record.get(), quit, B_INFINITE_TIMEOUT, vkit::kQueueForced) != B_OK)
		delete quit;

	// The looper's thread needs the lock to go on, so all levels this thread holds are given up.
	while (record->lock.LockingThread() == self)
		record->lock.Unlock();
	if (!ownThread)
		return;

	// The looper's thread handles what was queued first, then deletes the looper; a looper
	// that quits another lets go of its own lock meanwhile, as what is left may need it.
	vkit::LooperLockReleased unlocked;
	std::unique_lock<std::mutex> guard(record->queueLock);
	record->endCond.wait(guard, [&record] { return record->ended; });
}


bool
BLooper::QuitRequested()
{
	return true;
}


bool
BLooper::Lock()
{
	return LockWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}


void
BLooper::Unlock()
{
	fRecord->lock.Unlock();
}


bool
BLooper::IsLocked() const
{
	return fRecord->lock.IsLocked();
}


status_t
BLooper::LockWithTimeout(bigtime_t timeout)
{
	// As on the platform, locking a looper that has ended fails instead of touching
	// it, and so does a wait for the lock that outlasts the looper.
	vkit::LooperRecordRef record = vkit::RecordOfLiveLooper(this);
	if (!record)
		return B_BAD_VALUE;
	if (record.get() == vkit::tBorrowedLooper)
		return B_OK;
	vkit::WaitingForLock waiting(record->token);
	status_t status = record->lock.LockWithTimeout(timeout);
	if (status != B_OK)
		return status;
	// The looper ended during the wait; its destructor clears this before it unlocks.
	if (record->looper.load() == nullptr) {
		record->lock.Unlock();
		return B_BAD_VALUE;
	}
	return B_OK;
}


thread_id
BLooper::Thread() const
{
	std::lock_guard<std::mutex> guard(fRecord->queueLock);
	return fRecord->thread;
}


team_id
BLooper::Team() const
{
	return getpid();
}


BLooper*
BLooper::LooperForThread(thread_id thread)
{
	for (const BMessenger& messenger : vkit::Loopers()) {
		vkit::LooperRecordRef record = vkit::Lookup(messenger._LooperToken());
		if (!record)
			continue;
		std::lock_guard<std::mutex> guard(record->queueLock);
		if (record->thread == thread)
			return record->looper.load();
	}
	return NULL;
}


thread_id
BLooper::LockingThread() const
{
	return fRecord->lock.LockingThread();
}


int32
BLooper::CountLocks() const
{
	return fRecord->lock.CountLocks();
}


int32
BLooper::CountLockRequests() const
{
	return fRecord->lock.CountLockRequests();
}


bool
BLooper::IsMessageWaiting() const
{
	// batch holds what was taken from the queue and not yet handled, so both count as waiting.
	if (!fRecord->batch.IsEmpty())
		return true;
	std::lock_guard<std::mutex> guard(fRecord->queueLock);
	return !fRecord->queue.empty();
}


void
BLooper::LoopStarted()
{
}


// Called when the loop finds the queue empty, before the thread waits; an override may itself set
// off a quit.
void
BLooper::QueueDrained()
{
}


// Called with the looper still locked, after the last message and before _ThreadEntry() deletes
// the looper.
void
BLooper::LoopEnding()
{
}
