/* BMessageQueue: messages in order, each call under the queue's lock. */

#include <MessageQueue.h>

#include "MessageQueueData.h"

#include <algorithm>

using vkit::MessageQueueData;


// Keeps message pointers in arrival order, adding at the back and taking from the front. The queue
// deletes whatever it still holds when destroyed, while a message taken out belongs to the caller.
// Lock() and Unlock() let one thread hold the queue across several calls, tracked by an owner and
// a nesting count.
BMessageQueue::BMessageQueue() :
	fData(new MessageQueueData)
{
}


BMessageQueue::~BMessageQueue()
{
	// No lock is taken, so no other thread may still be using the queue.
	for (BMessage* message : fData->messages)
		delete message;
	delete fData;
}


void
BMessageQueue::AddMessage(BMessage* message)
{
	if (message == NULL)
		return;
	auto guard = fData->Guard();
	fData->messages.push_back(message);
}


void
BMessageQueue::RemoveMessage(BMessage* message)
{
	auto guard = fData->Guard();
	auto& messages = fData->messages;
	// Matches by address, not content, and the message is not deleted.
	auto found = std::find(messages.begin(), messages.end(), message);
	if (found != messages.end())
		messages.erase(found);
}


int32
BMessageQueue::CountMessages() const
{
	auto guard = fData->Guard();
	return (int32)fData->messages.size();
}


bool
BMessageQueue::IsEmpty() const
{
	auto guard = fData->Guard();
	return fData->messages.empty();
}


BMessage*
BMessageQueue::FindMessage(int32 index) const
{
	auto guard = fData->Guard();
	if (index < 0 || index >= (int32)fData->messages.size())
		return NULL;
	return fData->messages[index];
}


BMessage*
BMessageQueue::FindMessage(uint32 what, int32 index) const
{
	if (index < 0)
		return NULL;
	auto guard = fData->Guard();
	for (BMessage* message : fData->messages) {
		// The index drops only on a matching command: with index 1 the first match is passed over
		// and the second returned.
		if (message->what == what && index-- == 0)
			return message;
	}
	return NULL;
}


bool
BMessageQueue::Lock()
{
	thread_id self = find_thread(NULL);
	std::unique_lock<std::mutex> guard(fData->mutex);
	// The owner may lock again without waiting. Others sleep until the count is 0; the wait gives
	// up the mutex meanwhile, so that Unlock() can get in.
	if (fData->count > 0 && fData->owner != self)
		fData->released.wait(guard, [this] { return fData->count == 0; });
	fData->owner = self;
	fData->count++;
	return true;
}


void
BMessageQueue::Unlock()
{
	std::lock_guard<std::mutex> guard(fData->mutex);
	// A call from a thread that doesn't hold the lock changes nothing.
	if (fData->count == 0 || fData->owner != find_thread(NULL))
		return;
	// Two Lock() calls need two Unlock() calls; only the last one clears the owner and wakes the
	// waiters.
	if (--fData->count == 0) {
		fData->owner = -1;
		fData->released.notify_all();
	}
}


bool
BMessageQueue::IsLocked() const
{
	std::lock_guard<std::mutex> guard(fData->mutex);
	// True only for the calling thread's own hold, not another's.
	return fData->count > 0 && fData->owner == find_thread(NULL);
}


BMessage*
BMessageQueue::NextMessage()
{
	auto guard = fData->Guard();
	if (fData->messages.empty())
		return NULL;
	BMessage* message = fData->messages.front();
	fData->messages.pop_front();
	return message;
}


bool
BMessageQueue::IsNextMessage(const BMessage* message) const
{
	auto guard = fData->Guard();
	return !fData->messages.empty() && fData->messages.front() == message;
}
