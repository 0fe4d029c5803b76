/*
 * The kit's looper registry and its idle query, for the test driver and the
 * kit's own classes. Not part of the platform's API.
 *
 * Each looper is in one of these states:
 *   not running  constructed, its thread not started (a window not shown yet, an
 *                application before Run()); busy if messages wait for it;
 *   busy         handling a message, or about to;
 *   waiting      waiting for its next message with an empty queue;
 *   parked       its thread is inside a BlockingCall (waiting for a lock
 *                held elsewhere, an alert's answer, a child program).
 * The program is idle when no looper is busy and no waiting looper has a
 * message queued. IsIdle() looks once; WaitForIdle() wants two idle looks
 * in a row with no activity (message posted or handled, thread parked or
 * woken) in between.
 */
#ifndef _VKIT_REGISTRY_H
#define _VKIT_REGISTRY_H

#include <Messenger.h>
#include <SupportDefs.h>

#include <functional>
#include <string>
#include <vector>

class BLooper;
class BWindow;

namespace vkit {

/* Marks the calling thread as parked for as long as it lives. Nests. */
class BlockingCall {
public:
	BlockingCall();
	~BlockingCall();

private:
	BlockingCall(const BlockingCall&) = delete;
	BlockingCall& operator=(const BlockingCall&) = delete;

	void* fRecord;
};

struct IdleState {
	bool idle;
	uint64 activity;	/* changes whenever anything happens */
	std::string busy;	/* names of the loopers that kept it from being idle */
};

/*
 * Further conditions of idleness from other parts of the kit (the desktop's
 * pending hand-offs, say): the check answers whether its part is idle. Such a
 * part calls NoteActivity() whenever something happens in it.
 */
int32 AddIdleCheck(const char* name, std::function<bool()> isIdle);
void RemoveIdleCheck(int32 id);
void NoteActivity();

IdleState QueryIdle();
bool IsIdle();
/* B_OK once idle twice in a row; B_TIMED_OUT after timeout, with the busy loopers in *why. */
status_t WaitForIdle(bigtime_t timeout, std::string* why = NULL);

/* Messengers to every looper that has not ended, in the order they were made. */
std::vector<BMessenger> Loopers();
/* The same for the loopers marked as windows. */
std::vector<BMessenger> Windows();
/* Called by a window's constructor: lists the looper among the windows. */
void MarkAsWindow(BLooper* looper, BWindow* window);
BWindow* WindowFor(const BMessenger& messenger);

}	// namespace vkit

#endif /* _VKIT_REGISTRY_H */
