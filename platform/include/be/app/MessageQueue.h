/*
 * BMessageQueue: messages in order, shared between threads. Every call
 * locks the queue for itself; Lock() holds it across several calls (it is
 * recursive for its holder). The queue owns the messages in it and deletes
 * those still there when it goes; a message taken out (NextMessage(),
 * RemoveMessage()) belongs to the caller.
 *
 * A looper's queue (BLooper::MessageQueue()) holds the messages that have
 * reached the looper and wait to be handled, in the order it handles them:
 * a handler may look ahead in it, or take messages out.
 */
#ifndef _MESSAGE_QUEUE_H
#define _MESSAGE_QUEUE_H

#include <BeBuild.h>
#include <Locker.h>
#include <Message.h>

namespace vkit {
struct MessageQueueData;
}

class BMessageQueue {
public:
	BMessageQueue();
	virtual ~BMessageQueue();

	void AddMessage(BMessage* message);
	void RemoveMessage(BMessage* message);

	int32 CountMessages() const;
	bool IsEmpty() const;

	BMessage* FindMessage(int32 index) const;
	BMessage* FindMessage(uint32 what, int32 index = 0) const;

	bool Lock();
	void Unlock();
	bool IsLocked() const;

	BMessage* NextMessage();
	bool IsNextMessage(const BMessage* message) const;

	vkit::MessageQueueData* _Data() const { return fData; }

private:
	BMessageQueue(const BMessageQueue&) = delete;
	BMessageQueue& operator=(const BMessageQueue&) = delete;

	vkit::MessageQueueData* fData;
};

#endif /* _MESSAGE_QUEUE_H */
