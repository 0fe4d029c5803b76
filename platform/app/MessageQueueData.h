/*
 * Inside a BMessageQueue: the messages and the queue's lock, which the
 * looper's thread takes directly on its way through a batch.
 */
#ifndef _VKIT_MESSAGE_QUEUE_DATA_H
#define _VKIT_MESSAGE_QUEUE_DATA_H

#include <MessageQueue.h>
#include <OS.h>

#include <condition_variable>
#include <deque>
#include <mutex>

namespace vkit {

struct MessageQueueData {
	std::mutex mutex;
	std::condition_variable released;
	// The holder of Lock() and its count; a call from another thread waits until it is free.
	thread_id owner = -1;
	int32 count = 0;
	std::deque<BMessage*> messages;

	// Takes the mutex once the queue is not held by another thread's Lock().
	std::unique_lock<std::mutex> Guard()
	{
		std::unique_lock<std::mutex> guard(mutex);
		if (count > 0) {
			thread_id self = find_thread(NULL);
			released.wait(guard, [this, self] { return count == 0 || owner == self; });
		}
		return guard;
	}
};

} // namespace vkit

#endif /* _VKIT_MESSAGE_QUEUE_DATA_H */
