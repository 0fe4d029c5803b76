/* BHandler: a named receiver of messages inside a looper. */

#include <Handler.h>

#include <List.h>
#include <Looper.h>
#include <Message.h>
#include <MessageFilter.h>
#include <PropertyInfo.h>
#include <vkit/Filters.h>

#include "LooperRecord.h"
#include "ObserverMessages.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace vkit {

// Takes messages for one object inside a looper: answers the scripting requests it knows, passes
// the rest along its chain of next handlers, and sends notices to observers. Filters and observers
// live in a side record that _Extras() makes on first need, so a handler without them carries just
// a pointer. RunFilters() and ApplyHandlerFilters() run before MessageReceived() and may drop a
// message or turn it to another handler. The observer list has its own lock, as other threads may
// change it. A handler behind a messenger is watched by sending it a request, which ends in
// _ObserverRequest().
struct HandlerExtras {
	// Changed and used with the looper locked, as the platform asks.
	BList* filters = NULL;

	std::mutex lock;
	struct Observer {
		BMessenger messenger;
		uint32 what;
	};
	// A messenger may stand here more than once with different what values; AddObserver() keeps
	// out exact repeats.
	std::vector<Observer> observers;
};

} // namespace vkit

namespace {

std::mutex sExtrasLock;

// MessageReceived() answers the same names that ResolveSpecifier() accepts, as both ask here; a
// NULL property is none of them.
bool
IsOwnProperty(const char* property)
{
	return property != NULL
		&& (strcmp(property, "Suites") == 0 || strcmp(property, "Messenger") == 0
			|| strcmp(property, "InternalName") == 0);
}

} // namespace


BHandler::BHandler(const char* name) :
	fName(name != NULL ? strdup(name) : NULL),
	fToken(vkit::NewHandlerToken()),
	fLooper(NULL),
	fNextHandler(NULL),
	fExtras(NULL)
{
	vkit::HandlerCreated(this);
}


BHandler::~BHandler()
{
	// A handler deleted while still in a looper leaves it first.
	BLooper* looper = fLooper;
	// A looper is also a handler. For it this runs after ~BLooper(), when its RemoveHandler() may
	// no longer be called.
	if (looper != NULL && static_cast<BHandler*>(looper) != this)
		looper->RemoveHandler(this);
	vkit::HandlerDeleted(this);
	// The filters are reached through fExtras, and deleting the record would not delete them, so
	// they go first.
	SetFilterList(NULL);
	delete fExtras;
	free(fName);
}


void
BHandler::MessageReceived(BMessage* message)
{
	if (message->what == B_GET_PROPERTY || message->what == B_GET_SUPPORTED_SUITES) {
		BMessage specifier;
		int32 index, what = B_DIRECT_SPECIFIER;
		const char* property = NULL;
		bool suites = message->what == B_GET_SUPPORTED_SUITES;
		// After this, property is one of the handler's own names or NULL. A direct request for
		// "InternalName" keeps it and is answered below; one for "Title" clears it and goes on to
		// the next handler.
		if (!suites && message->GetCurrentSpecifier(&index, &specifier, &what, &property) == B_OK
			&& what == B_DIRECT_SPECIFIER && IsOwnProperty(property))
			suites = strcmp(property, "Suites") == 0;
		else if (!suites)
			property = NULL;
		if (suites || property != NULL) {
			BMessage reply(B_REPLY);
			status_t status = B_OK;
			if (suites)
				status = GetSupportedSuites(&reply);
			else if (strcmp(property, "Messenger") == 0)
				reply.AddMessenger("result", BMessenger(this));
			else
				reply.AddString("result", Name() != NULL ? Name() : "");
			reply.AddInt32("error", status);
			message->SendReply(&reply);
			return;
		}
	}
	if (fNextHandler != NULL) {
		fNextHandler->MessageReceived(message);
		return;
	}
	// Reached at the end of the chain. A reply gets no answer, or two sides could send each other
	// B_MESSAGE_NOT_UNDERSTOOD without end.
	if (message->IsSourceWaiting() && !message->IsReply()) {
		BMessage reply(B_MESSAGE_NOT_UNDERSTOOD);
		message->SendReply(&reply);
	}
}


BLooper*
BHandler::Looper() const
{
	return fLooper;
}


void
BHandler::SetName(const char* name)
{
	free(fName);
	fName = name != NULL ? strdup(name) : NULL;
}


const char*
BHandler::Name() const
{
	return fName;
}


void
BHandler::SetNextHandler(BHandler* handler)
{
	if (handler != this)
		fNextHandler = handler;
}


BHandler*
BHandler::NextHandler() const
{
	return fNextHandler;
}


bool
BHandler::LockLooper()
{
	BLooper* looper = fLooper;
	if (looper == NULL || !looper->Lock())
		return false;
	// The handler may have moved to another looper while this waited; the lock held would then be
	// the wrong one.
	if (fLooper != looper) {
		looper->Unlock();
		return false;
	}
	return true;
}


// Tells apart the failures that LockLooper() merges: B_BAD_VALUE without a looper,
// B_MISMATCHED_VALUES if the handler moved during the wait, otherwise the looper's own status.
status_t
BHandler::LockLooperWithTimeout(bigtime_t timeout)
{
	BLooper* looper = fLooper;
	if (looper == NULL)
		return B_BAD_VALUE;
	status_t status = looper->LockWithTimeout(timeout);
	if (status == B_OK && fLooper != looper) {
		looper->Unlock();
		return B_MISMATCHED_VALUES;
	}
	return status;
}


void
BHandler::UnlockLooper()
{
	if (fLooper != NULL)
		fLooper->Unlock();
}


void
BHandler::_SetLooper(BLooper* looper)
{
	vkit::SetHandlerLooper(this, looper, &fLooper);
	BList* filters = FilterList();
	for (int32 i = 0; filters != NULL && i < filters->CountItems(); i++)
		static_cast<BMessageFilter*>(filters->ItemAt(i))->_SetLooper(looper);
}


// Takes ownership: SetFilterList() and the destructor delete what is in the list. fOwned keeps a
// filter from being added to two lists, where it would be deleted twice.
void
BHandler::AddFilter(BMessageFilter* filter)
{
	if (filter == NULL || filter->fOwned)
		return;
	vkit::HandlerExtras* extras = _Extras();
	if (extras->filters == NULL)
		extras->filters = new BList;
	extras->filters->AddItem(filter);
	filter->fOwned = true;
	filter->_SetLooper(fLooper);
}


bool
BHandler::RemoveFilter(BMessageFilter* filter)
{
	BList* filters = FilterList();
	if (filter == NULL || filters == NULL || !filters->RemoveItem(filter))
		return false;
	// Ownership goes back to the caller; the filter is not deleted and may be added elsewhere.
	filter->fOwned = false;
	filter->_SetLooper(NULL);
	return true;
}


void
BHandler::SetFilterList(BList* filters)
{
	BList* old = FilterList();
	// Setting the present list again must stop here, or the code below would delete it and then
	// use it.
	if (old == filters)
		return;
	if (old != NULL) {
		for (int32 i = 0; i < old->CountItems(); i++)
			delete static_cast<BMessageFilter*>(old->ItemAt(i));
		delete old;
		fExtras->filters = NULL;
	}
	if (filters == NULL)
		return;
	_Extras()->filters = filters;
	for (int32 i = 0; i < filters->CountItems(); i++) {
		BMessageFilter* filter = static_cast<BMessageFilter*>(filters->ItemAt(i));
		filter->fOwned = true;
		filter->_SetLooper(fLooper);
	}
}


BList*
BHandler::FilterList()
{
	// Pairs with the release store in _Extras(), so a thread that sees the pointer also sees the
	// finished record.
	vkit::HandlerExtras* extras = __atomic_load_n(&fExtras, __ATOMIC_ACQUIRE);
	return extras != NULL ? extras->filters : NULL;
}


bool
vkit::RunFilters(BList* filters, BMessage* message, BHandler** target)
{
	for (int32 i = 0; filters != NULL && i < filters->CountItems(); i++) {
		BMessageFilter* filter = static_cast<BMessageFilter*>(filters->ItemAt(i));
		if (filter->_Applies(message) && filter->_Run(message, target) == B_SKIP_MESSAGE)
			return false;
	}
	return true;
}


BHandler*
vkit::ApplyHandlerFilters(BHandler* target, BMessage* message)
{
	// A filter that turns the message to another handler hands it that one's filters; a
	// chain that never settles is cut off.
	BLooper* looper = target != NULL ? target->Looper() : NULL;
	// If a filter of A names B, the second round runs B's filters; if these leave B in place, B is
	// returned.
	for (int round = 0; target != NULL && round < 16; round++) {
		BHandler* before = target;
		if (!vkit::RunFilters(before->FilterList(), message, &target))
			return NULL;
		// A handler outside the first target's looper is refused, as the message is handled under
		// that looper's lock.
		if (target == NULL || target->Looper() != looper)
			return NULL;
		if (target == before)
			return target;
	}
	return target;
}


BHandler*
BHandler::ResolveSpecifier(BMessage* message, int32, BMessage*, int32 what, const char* property)
{
	if (what == B_DIRECT_SPECIFIER && IsOwnProperty(property))
		return this;
	// The reply ends the request: NULL tells _PrepareTarget() that nothing is left to dispatch.
	BMessage reply(B_MESSAGE_NOT_UNDERSTOOD);
	reply.AddInt32("error", B_BAD_SCRIPT_SYNTAX);
	reply.AddString("message", "Didn't understand the specifier(s)");
	message->SendReply(&reply);
	return NULL;
}


status_t
BHandler::GetSupportedSuites(BMessage* data)
{
	if (data == NULL)
		return B_BAD_VALUE;
	static property_info sProperties[] = {{"Suites", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER},
											  "Returns the supported suites.", 0, {}, {}, {}},
		{"Messenger", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER},
			"Returns a messenger to the handler.", 0, {B_MESSENGER_TYPE}, {}, {}},
		{"InternalName", {B_GET_PROPERTY}, {B_DIRECT_SPECIFIER}, "Returns the handler's name.", 0,
			{B_STRING_TYPE}, {}, {}},
		{}};
	BPropertyInfo properties(sProperties);
	status_t status = data->AddString("suites", "suite/vnd.Be-handler");
	if (status == B_OK)
		status = data->AddFlat("messages", &properties);
	return status;
}


vkit::HandlerExtras*
BHandler::_Extras()
{
	// Two threads may both be first to need the record; without the lock each could make one and
	// one would be lost.
	std::lock_guard<std::mutex> guard(sExtrasLock);
	if (fExtras == NULL)
		__atomic_store_n(&fExtras, new vkit::HandlerExtras, __ATOMIC_RELEASE);
	return fExtras;
}


// B_OK says only that the request was sent, not that the other side has added the observer.
static status_t
AskToObserve(const BMessenger& notifier, BHandler* observer, uint32 command, uint32 what)
{
	BMessenger self(observer);
	if (!self.IsValid())
		return B_BAD_HANDLER;
	if (!notifier.IsValid())
		return B_BAD_HANDLER;
	BMessage request(command);
	request.AddMessenger(vkit::kObserverField, self);
	request.AddInt32(B_OBSERVE_WHAT_CHANGE, (int32)what);
	return notifier.SendMessage(&request);
}


// Here this handler is the observer and target the one watched; in the BHandler* forms below it is
// the other way round.
status_t
BHandler::StartWatching(BMessenger target, uint32 what)
{
	return AskToObserve(target, this, vkit::kMsgStartObserving, what);
}


status_t
BHandler::StartWatchingAll(BMessenger target)
{
	return StartWatching(target, B_OBSERVER_OBSERVE_ALL);
}


status_t
BHandler::StopWatching(BMessenger target, uint32 what)
{
	return AskToObserve(target, this, vkit::kMsgStopObserving, what);
}


status_t
BHandler::StopWatchingAll(BMessenger target)
{
	return StopWatching(target, B_OBSERVER_OBSERVE_ALL);
}


static void
AddObserver(vkit::HandlerExtras* extras, const BMessenger& messenger, uint32 what)
{
	std::lock_guard<std::mutex> guard(extras->lock);
	for (const vkit::HandlerExtras::Observer& existing : extras->observers) {
		if (existing.messenger == messenger && existing.what == what)
			return;
	}
	extras->observers.push_back({messenger, what});
}


static void
RemoveObserver(vkit::HandlerExtras* extras, const BMessenger& messenger, uint32 what)
{
	std::lock_guard<std::mutex> guard(extras->lock);
	auto& list = extras->observers;
	// Stopping all ends every watch of that observer; one what ends just that one.
	list.erase(std::remove_if(list.begin(), list.end(),
				   [&](const vkit::HandlerExtras::Observer& existing) {
					   // From (A, 1), (A, 2) and (A, all), stopping 1 removes just the first, so A
					   // still hears of 1 through the last.
					   return existing.messenger == messenger
						   && (what == B_OBSERVER_OBSERVE_ALL || existing.what == what);
				   }),
		list.end());
}


status_t
BHandler::StartWatching(BHandler* observer, uint32 what)
{
	BMessenger messenger(observer);
	if (!messenger.IsValid())
		return B_BAD_HANDLER;
	AddObserver(_Extras(), messenger, what);
	return B_OK;
}


status_t
BHandler::StartWatchingAll(BHandler* observer)
{
	return StartWatching(observer, B_OBSERVER_OBSERVE_ALL);
}


status_t
BHandler::StopWatching(BHandler* observer, uint32 what)
{
	BMessenger messenger(observer);
	if (!messenger.IsValid())
		return B_BAD_HANDLER;
	RemoveObserver(_Extras(), messenger, what);
	return B_OK;
}


status_t
BHandler::StopWatchingAll(BHandler* observer)
{
	return StopWatching(observer, B_OBSERVER_OBSERVE_ALL);
}


void
BHandler::SendNotices(uint32 what, const BMessage* notice)
{
	// Filled under the lock and used after it, so sending does not hold up threads that add or
	// remove observers. An observer with both 5 and all gets one notice for 5.
	std::vector<BMessenger> targets;
	{
		vkit::HandlerExtras* extras = _Extras();
		std::lock_guard<std::mutex> guard(extras->lock);
		auto& list = extras->observers;
		list.erase(std::remove_if(list.begin(), list.end(),
					   [](const vkit::HandlerExtras::Observer& existing) {
						   return !existing.messenger.IsValid();
					   }),
			list.end());
		for (const vkit::HandlerExtras::Observer& observer : list) {
			if ((observer.what == what || observer.what == B_OBSERVER_OBSERVE_ALL)
				&& std::find(targets.begin(), targets.end(), observer.messenger) == targets.end())
				targets.push_back(observer.messenger);
		}
	}
	if (targets.empty())
		return;
	BMessage message;
	if (notice != NULL)
		message = *notice;
	message.what = B_OBSERVER_NOTICE_CHANGE;
	// A notice passed on from another handler may already carry these fields; the receiver must
	// find the values set here.
	message.RemoveName(B_OBSERVE_WHAT_CHANGE);
	message.RemoveName(B_OBSERVE_ORIGINAL_WHAT);
	message.AddInt32(B_OBSERVE_WHAT_CHANGE, (int32)what);
	message.AddInt32(B_OBSERVE_ORIGINAL_WHAT, notice != NULL ? (int32)notice->what : 0);
	for (const BMessenger& target : targets)
		target.SendMessage(&message);
}


bool
BHandler::IsWatched() const
{
	vkit::HandlerExtras* extras = fExtras;
	if (extras == NULL)
		return false;
	std::lock_guard<std::mutex> guard(extras->lock);
	for (const vkit::HandlerExtras::Observer& observer : extras->observers) {
		if (observer.messenger.IsValid())
			return true;
	}
	return false;
}


// The far end of AskToObserve(), called by BLooper::_PrepareTarget(). A request without both
// fields is dropped without an answer.
void
BHandler::_ObserverRequest(BMessage* message)
{
	BMessenger observer;
	int32 what;
	if (message->FindMessenger(vkit::kObserverField, &observer) != B_OK
		|| message->FindInt32(B_OBSERVE_WHAT_CHANGE, &what) != B_OK)
		return;
	if (message->what == vkit::kMsgStartObserving)
		AddObserver(_Extras(), observer, (uint32)what);
	else
		RemoveObserver(_Extras(), observer, (uint32)what);
}
