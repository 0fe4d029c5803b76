/*
 * What the registry keeps for each looper: its lock, its queue and its
 * state, shared by the looper, the registry and any thread that is sending
 * to it or locking it. The record outlives the looper, so a late send finds
 * a closed queue (B_BAD_PORT_ID) instead of freed memory.
 */
#ifndef _VKIT_LOOPER_RECORD_H
#define _VKIT_LOOPER_RECORD_H

#include <Handler.h>
#include <Locker.h>
#include <Message.h>
#include <MessageQueue.h>
#include <vkit/Registry.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class BLooper;
class BWindow;

namespace vkit {

// A message dropped on a window (files from a file manager) carries the point where it was
// let go, in screen coordinates, in this field: WasDropped() and DropPoint() read it.
inline constexpr char kDropPointField[] = "be:drop_point";
// A message dragged from a view carries where the pointer was within what was dragged.
inline constexpr char kDropOffsetField[] = "be:drop_offset";

struct MessageDelivery {
	int32 handlerToken = B_NULL_TOKEN;
	team_id replyTeam = -1;
	int32 replyLooper = -1;
	int32 replyHandler = B_NULL_TOKEN;
	bool sourceWaiting = false;
	bool isReply = false;
	bool replied = false;
	bool delivered = false;
	bool quitNow = false;
};

/* The copy of a message that travels to a looper, with its delivery details in the
 * same block. */
struct DeliveredMessage : BMessage {
	explicit DeliveredMessage(const BMessage& message) :
		BMessage(message)
	{
		_UseDelivery(&delivery);
	}

	~DeliveredMessage() override { _FinishDelivery(); }

	MessageDelivery delivery;
};

enum LooperState {
	kNotRunning,
	kBusy,
	kWaiting
};

struct LooperRecord {
	LooperRecord(const char* name, size_t capacity, bool replyPort);

	int32 token = -1;
	uint64 serial = 0;
	const bool isReplyPort;
	std::string name;
	std::atomic<BLooper*> looper{nullptr};
	std::atomic<BWindow*> window{nullptr};
	BLocker lock;
	std::atomic<int32> parked{0};
	std::atomic<int32> parkedForUser{0};
	std::atomic<uint64> taken{0};      // messages taken from the queue, for the watchdog
	std::atomic<int32> lockWanted{-1}; // the looper whose lock this one's thread waits for

	// The looper's thread lends its lock to the driver (LockLoan); guarded by loanLock, which
	// the borrower holds while it uses the looper.
	std::mutex loanLock;
	int32 lent = 0;
	std::function<void()>* returned = nullptr;

	// Guarded by queueLock.
	std::mutex queueLock;
	std::condition_variable messageCond;
	std::condition_variable spaceCond;
	std::condition_variable endCond;
	std::deque<BMessage*> queue;
	size_t capacity;
	LooperState state = kNotRunning;
	bool closed = false;
	bool ended = false;
	bool finished = false; // its loop has run and returned (an application after Run())
	thread_id thread = -1;
	// A reply port's: the parking of the thread waiting for the reply, ended by the send that
	// brings it, so that the idle query counts that thread busy before it runs again.
	BlockingCall* waiter = nullptr;
	// The parking of senders waiting for room, ended by the looper when it makes room.
	ParkedWaiters spaceWaiters;

	// Taken out of the queue in one go, handled one by one: the looper's MessageQueue().
	BMessageQueue batch;
};

typedef std::shared_ptr<LooperRecord> LooperRecordRef;

extern thread_local LooperRecord* tCurrentLooper;
/* The looper the calling thread uses on loan (WithLooperLock()): locking it succeeds at once,
 * as it would for the lock's holder, and unlocking it does nothing. */
extern thread_local LooperRecord* tBorrowedLooper;

void NoteActivity();
int32 Register(const LooperRecordRef& record);
/* Every looper's record (not the reply ports'), in the order they were made. */
std::vector<LooperRecordRef> Records();
void Unregister(int32 token);
LooperRecordRef Lookup(int32 token);

/* Queues a message (taking it over on success). Errors: B_BAD_PORT_ID, B_WOULD_BLOCK,
 * B_TIMED_OUT. A message put in front, or forced, never waits for room: the kit's own
 * messages (quitting) must get through a full queue whose looper is locked. Nor does a sender
 * that holds a looper's lock and would wait without end: the looper it fills may be waiting for
 * that very lock, so a full queue takes its message all the same. */
enum {
	kQueueAtEnd = 0,
	kQueueInFront = 1,
	kQueueForced = 2
};
status_t Enqueue(
	LooperRecord* record, BMessage* message, bigtime_t timeout, int where = kQueueAtEnd);
/* The next message, or NULL when the queue is empty and wait is false. */
BMessage* Dequeue(LooperRecord* record, bool wait, bigtime_t timeout = B_INFINITE_TIMEOUT);
/* Moves what senders have queued into the looper's MessageQueue(); its thread only. */
void TakeQueuedMessages(LooperRecord* record);
/* Closes the queue and gives back what was still in it. */
std::deque<BMessage*> CloseQueue(LooperRecord* record);

/* Copies message and queues the copy for the handler of a looper, where Enqueue() says. */
status_t Deliver(int32 looperToken, int32 handlerToken, const BMessage& message,
	const MessageDelivery& delivery, bigtime_t timeout, int where = kQueueAtEnd);

int32 NewHandlerToken();

/* Notes, for the watchdog, that the calling thread's looper waits for another's lock. */
class WaitingForLock {
public:
	explicit WaitingForLock(int32 token) :
		fRecord(tCurrentLooper)
	{
		if (fRecord != nullptr)
			fRecord->lockWanted.store(token);
	}
	~WaitingForLock()
	{
		if (fRecord != nullptr)
			fRecord->lockWanted.store(-1);
	}

private:
	LooperRecord* fRecord;
};

/* Whether the calling thread holds a looper's lock: its own looper's, one it locked, or one it
 * has on loan. */
bool HoldsLooperLock();

/*
 * Lets go of the lock of the calling thread's looper, every level of it, for as long as it
 * lives, and takes it back after. For the waits of a looper's thread on another looper (a
 * reply, the end of a looper it quits, the windows an application asks to quit): the other
 * looper may need this one's lock to get there. Does nothing on a thread that runs no looper,
 * does not hold its lock, or lends it to the test driver.
 */
class LooperLockReleased {
public:
	LooperLockReleased();
	~LooperLockReleased();

private:
	LooperLockReleased(const LooperLockReleased&) = delete;
	LooperLockReleased& operator=(const LooperLockReleased&) = delete;

	LooperRecord* fRecord;
	int32 fCount;
};

/* The handlers alive now, so that a messenger made from a stale pointer fails
 * instead of reading freed memory. SetHandlerLooper() changes a handler's
 * looper under the same lock. */
void HandlerCreated(const BHandler* handler);
void HandlerDeleted(const BHandler* handler);
void SetHandlerLooper(BHandler* handler, BLooper* looper, BLooper** field);
/* The record of a looper that has not begun to end, or NULL; safe for a stale pointer. */
LooperRecordRef RecordOfLiveLooper(const BLooper* looper);
/* The looper's and handler's tokens for a live handler that belongs to a looper. */
status_t ResolveHandler(
	const BHandler* handler, const BLooper* looper, int32* looperToken, int32* handlerToken);

} // namespace vkit

#endif /* _VKIT_LOOPER_RECORD_H */
