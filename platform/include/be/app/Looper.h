/*
 * BLooper: a thread with a message queue. Messages posted to it are handled
 * one at a time, in the order they arrived, on its own thread, with the
 * looper locked.
 *
 * Life: the constructor leaves the looper locked by the constructing thread;
 * Run() unlocks it and starts the thread. Quit(), called with the looper
 * locked, ends it: from its own thread the loop stops after the message
 * being handled; from another thread the queued messages are handled first
 * and Quit() returns once the thread has ended. The thread deletes the
 * looper. A looper that never ran is deleted by Quit() at once. After that,
 * messengers aimed at it answer B_BAD_PORT_ID.
 *
 * The lock is recursive for its holder. A thread waiting for it counts as
 * parked for the idle query (vkit/Registry.h). Lock() on a looper that has
 * ended, or that ends while the caller waits, returns false without touching
 * it; to call into another window safely, lock it through a BMessenger
 * (LockTarget()).
 *
 * Hooks for classes built on the looper (a window, say), all called on the
 * looper's thread with the looper locked:
 *   DispatchMessage(message, handler)  every message, before its handler
 *                                      sees it; the default handles
 *                                      B_QUIT_REQUESTED and passes the
 *                                      rest to handler->MessageReceived().
 *   LoopStarted()                      once, when the thread starts.
 *   QueueDrained()                     whenever the queue is empty and the
 *                                      thread is about to wait: work that
 *                                      follows a batch (drawing) goes here.
 *                                      Anything it posts is handled next.
 *   LoopEnding()                       once, before the looper is deleted.
 */
#ifndef _LOOPER_H
#define _LOOPER_H

#include <BeBuild.h>
#include <Handler.h>
#include <OS.h>
#include <List.h>

class BList;
class BMessage;
class BMessageFilter;
class BMessageQueue;
class BMessenger;

namespace vkit {
struct LooperRecord;
}

#define B_LOOPER_PORT_DEFAULT_CAPACITY 200

class BLooper : public BHandler {
public:
	BLooper(const char* name = NULL, int32 priority = B_NORMAL_PRIORITY,
		int32 portCapacity = B_LOOPER_PORT_DEFAULT_CAPACITY);
	virtual ~BLooper();

	status_t PostMessage(uint32 command);
	status_t PostMessage(BMessage* message);
	status_t PostMessage(uint32 command, BHandler* handler, BHandler* replyTo = NULL);
	status_t PostMessage(BMessage* message, BHandler* handler, BHandler* replyTo = NULL);

	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual void MessageReceived(BMessage* message);
	BMessage* CurrentMessage() const;
	BMessage* DetachCurrentMessage();
	BMessageQueue* MessageQueue() const;

	void AddHandler(BHandler* handler);
	bool RemoveHandler(BHandler* handler);
	int32 CountHandlers() const;
	BHandler* HandlerAt(int32 index) const;
	int32 IndexOf(BHandler* handler) const;
	BHandler* PreferredHandler() const;
	void SetPreferredHandler(BHandler* handler);

	virtual void AddCommonFilter(BMessageFilter* filter);
	virtual bool RemoveCommonFilter(BMessageFilter* filter);
	virtual void SetCommonFilterList(BList* filters);
	BList* CommonFilterList() const;

	virtual thread_id Run();
	virtual void Quit();
	virtual bool QuitRequested();
	bool Lock();
	void Unlock();
	bool IsLocked() const;
	status_t LockWithTimeout(bigtime_t timeout);
	thread_id Thread() const;
	team_id Team() const;
	static BLooper* LooperForThread(thread_id thread);

	thread_id LockingThread() const;
	int32 CountLocks() const;
	int32 CountLockRequests() const;

	bool IsMessageWaiting() const;

	vkit::LooperRecord* _Record() const { return fRecord; }

protected:
	virtual void LoopStarted();
	virtual void QueueDrained();
	virtual void LoopEnding();

	/* For BApplication: runs the loop on the calling thread until Quit(). */
	void _RunOnCallingThread();

private:
	friend class BApplication;

	static void* _ThreadEntry(void* looper);
	void _Loop();
	BHandler* _TargetFor(BMessage* message);
	/* What the looper does before a handler sees a message: the kit's observer requests,
	 * the filters, then the specifiers resolved. NULL when nobody is to handle it. */
	BHandler* _PrepareTarget(BMessage* message, BHandler* target);

	vkit::LooperRecord* fRecord;
	void* fRecordHold;
	BMessage* fCurrentMessage;
	BHandler* fPreferred;
	void* fHandlers;
	BList* fCommonFilters;
	bool fTerminating;
	bool fRunning;
	bool fOwnThread;
};

#endif /* _LOOPER_H */
