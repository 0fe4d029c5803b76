/* BMessenger: a looper's token and a handler's token; every send goes through the registry. */

#include <Messenger.h>

#include <Application.h>
#include <Handler.h>
#include <Looper.h>
#include <Message.h>
#include <vkit/Registry.h>

#include "LooperRecord.h"

#include <strings.h>
#include <unistd.h>


// Addresses a looper, and perhaps one of its handlers, by numbers instead of pointers: a team, a
// looper token and a handler token. Copies and comparisons touch just these three values. Locking,
// finding the target and testing validity look the looper token up anew each time, so a messenger
// may outlive its target. Sends without an answer go straight to vkit::Deliver(), while a send
// that waits for one first registers a temporary reply port and removes it before returning.
BMessenger::BMessenger(const char* signature, team_id team, status_t* result) :
	BMessenger()
{
	status_t status = B_BAD_VALUE;
	// Only this application can be found by signature, in any letter case. A negative team
	// matches, and otherwise it must be this process.
	if (signature != NULL && be_app != NULL && be_app->Signature() != NULL
		&& strcasecmp(signature, be_app->Signature()) == 0 && (team < 0 || team == getpid())) {
		_SetTo(getpid(), be_app->_Record()->token, B_NULL_TOKEN);
		status = B_OK;
	}
	if (result != NULL)
		*result = status;
}


BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result) :
	BMessenger()
{
	status_t status = SetTo(handler, looper);
	if (result != NULL)
		*result = status;
}


BMessenger::BMessenger(const BMessenger& other) :
	fTeam(other.fTeam),
	fLooperToken(other.fLooperToken),
	fHandlerToken(other.fHandlerToken)
{
}


BMessenger::~BMessenger()
{
}


BMessenger&
BMessenger::operator=(const BMessenger& other)
{
	fTeam = other.fTeam;
	fLooperToken = other.fLooperToken;
	fHandlerToken = other.fHandlerToken;
	return *this;
}


bool
BMessenger::operator==(const BMessenger& other) const
{
	return fTeam == other.fTeam && fLooperToken == other.fLooperToken
		&& fHandlerToken == other.fHandlerToken;
}


bool
BMessenger::operator<(const BMessenger& other) const
{
	// Team decides first, then looper, then handler: (5, 2, 9) sorts before (5, 3, 1). Two
	// messengers are equal under == exactly when neither is less than the other.
	if (fTeam != other.fTeam)
		return fTeam < other.fTeam;
	if (fLooperToken != other.fLooperToken)
		return fLooperToken < other.fLooperToken;
	return fHandlerToken < other.fHandlerToken;
}


status_t
BMessenger::SetTo(const BHandler* handler, const BLooper* looper)
{
	// Cleared first, so that a failure does not leave the former target in place.
	_SetTo(-1, -1, B_NULL_TOKEN);
	if (handler == NULL && looper == NULL)
		return B_BAD_VALUE;
	// Checked against the live handlers: a pointer to a window that has ended
	// gives an invalid messenger, not a read of freed memory.
	int32 looperToken, handlerToken;
	status_t status = vkit::ResolveHandler(handler, looper, &looperToken, &handlerToken);
	if (status == B_OK)
		_SetTo(getpid(), looperToken, handlerToken);
	return status;
}


void
BMessenger::_SetTo(team_id team, int32 looperToken, int32 handlerToken)
{
	fTeam = team;
	fLooperToken = looperToken;
	fHandlerToken = handlerToken;
}


bool
BMessenger::IsTargetLocal() const
{
	// Looks at the team alone, so the answer stays true after the looper has ended.
	return fTeam == getpid();
}


BHandler*
BMessenger::Target(BLooper** looper) const
{
	BLooper* found = NULL;
	BHandler* handler = NULL;
	vkit::LooperRecordRef record = vkit::Lookup(fLooperToken);
	if (record && !record->isReplyPort) {
		found = record->looper.load();
		// A NULL handler together with a looper means either that no handler was named or that the
		// named one is no longer in the looper's list.
		if (found != NULL && fHandlerToken != B_NULL_TOKEN) {
			for (int32 i = 0; i < found->CountHandlers(); i++) {
				if (found->HandlerAt(i)->_Token() == fHandlerToken) {
					handler = found->HandlerAt(i);
					break;
				}
			}
		}
	}
	if (looper != NULL)
		*looper = found;
	return handler;
}


bool
BMessenger::LockTarget() const
{
	return LockTargetWithTimeout(B_INFINITE_TIMEOUT) == B_OK;
}


// On B_OK the caller may use the looper; any other status leaves no lock held by this call.
status_t
BMessenger::LockTargetWithTimeout(bigtime_t timeout) const
{
	vkit::LooperRecordRef record = vkit::Lookup(fLooperToken);
	if (!record || record->isReplyPort)
		return B_BAD_PORT_ID;
	// The borrowed looper's record is answered with B_OK without touching its lock.
	if (record.get() == vkit::tBorrowedLooper)
		return B_OK;
	vkit::WaitingForLock waiting(record->token);
	status_t status = record->lock.LockWithTimeout(timeout);
	if (status != B_OK)
		return status;
	// While the lock is held the looper cannot be deleted; check it is still there.
	if (record->looper.load() == nullptr) {
		record->lock.Unlock();
		return B_BAD_PORT_ID;
	}
	return B_OK;
}


status_t
BMessenger::SendMessage(uint32 command, BHandler* replyTo) const
{
	BMessage message(command);
	return SendMessage(&message, replyTo, B_INFINITE_TIMEOUT);
}


status_t
BMessenger::SendMessage(BMessage* message, BHandler* replyTo, bigtime_t timeout) const
{
	BMessenger replyMessenger;
	// If the handler cannot be resolved the message is still sent, only without a reply address.
	if (replyTo != NULL)
		replyMessenger.SetTo(replyTo, NULL);
	return SendMessage(message, replyMessenger, timeout);
}


status_t
BMessenger::SendMessage(BMessage* message, BMessenger replyTo, bigtime_t timeout) const
{
	if (message == NULL)
		return B_BAD_VALUE;
	vkit::MessageDelivery delivery;
	// A negative looper token means no reply target, and the delivery then keeps its defaults.
	if (replyTo.fLooperToken >= 0) {
		delivery.replyTeam = replyTo.fTeam;
		delivery.replyLooper = replyTo.fLooperToken;
		delivery.replyHandler = replyTo.fHandlerToken;
	}
	return vkit::Deliver(fLooperToken, fHandlerToken, *message, delivery, timeout);
}


status_t
BMessenger::SendMessage(uint32 command, BMessage* reply) const
{
	BMessage message(command);
	return SendMessage(&message, reply, B_INFINITE_TIMEOUT, B_INFINITE_TIMEOUT);
}


status_t
BMessenger::SendMessage(
	BMessage* message, BMessage* reply, bigtime_t deliveryTimeout, bigtime_t replyTimeout) const
{
	if (message == NULL || reply == NULL)
		return B_BAD_VALUE;
	vkit::LooperRecordRef target = vkit::Lookup(fLooperToken);
	if (!target)
		return B_BAD_PORT_ID;
	// Waiting here for an answer that this same looper would have to give could never end.
	if (target.get() == vkit::tCurrentLooper)
		return B_MESSAGE_TO_SELF;

	// A private reply port, registered only for the time of this send.
	vkit::LooperRecordRef port = std::make_shared<vkit::LooperRecord>("reply", 1, true);
	// Registered before the delivery, because the target may answer as soon as it has the message
	// and finds the port by its token.
	vkit::Register(port);
	vkit::MessageDelivery delivery;
	delivery.replyTeam = getpid();
	delivery.replyLooper = port->token;
	delivery.sourceWaiting = true;
	status_t status =
		vkit::Deliver(fLooperToken, fHandlerToken, *message, delivery, deliveryTimeout);
	if (status == B_OK) {
		BMessage* answer;
		{
			// The target may need the sender's lock before it answers.
			vkit::LooperLockReleased unlocked;
			vkit::BlockingCall parked;
			{
				// The waiter points to a local object, so it is set and cleared under the queue's
				// lock; it must be NULL again before that object goes out of scope.
				std::lock_guard<std::mutex> guard(port->queueLock);
				port->waiter = &parked;
			}
			answer = vkit::Dequeue(port.get(), true, replyTimeout);
			std::lock_guard<std::mutex> guard(port->queueLock);
			port->waiter = nullptr;
		}
		// No answer at all is reported as a timeout, whatever ended the wait.
		if (answer == NULL) {
			status = B_TIMED_OUT;
		} else {
			*reply = *answer;
			// The dequeued message belongs to this method, which copies it to the caller's and
			// then frees it.
			delete answer;
		}
	}
	// Taken out of the registry first, then emptied: answers that came after the wait ended are
	// deleted here. This also runs when the delivery failed.
	vkit::Unregister(port->token);
	for (BMessage* late : vkit::CloseQueue(port.get()))
		delete late;
	return status;
}


bool
BMessenger::IsValid() const
{
	// True only for the moment of the call: the looper may end right afterwards, so the status of
	// a send still matters.
	vkit::LooperRecordRef record = vkit::Lookup(fLooperToken);
	return record && record->looper.load() != nullptr;
}


team_id
BMessenger::Team() const
{
	return fTeam;
}
