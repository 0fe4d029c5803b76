/*
 * A thread's wait for an answer that another thread gives: an alert's button, the choice made
 * in a pop-up menu. Made on the waiting thread before anything can answer (it parks the thread
 * for the idle query from then on). Called from a window's handler, the window keeps its lock
 * while it waits, as on the platform: it draws what it had left to draw, lends its lock to the
 * test driver, and draws again whenever the driver has used it.
 */
#ifndef _VKIT_ANSWER_WAIT_H
#define _VKIT_ANSWER_WAIT_H

#include <SupportDefs.h>
#include <vkit/Registry.h>

#include <condition_variable>
#include <mutex>

namespace vkit {

class AnswerWait {
public:
	AnswerWait() = default;

	// Blocks until Answer(); returns what it gave.
	int32 Wait();
	// From any thread; the first answer counts.
	void Answer(int32 result);

private:
	AnswerWait(const AnswerWait&) = delete;
	AnswerWait& operator=(const AnswerWait&) = delete;

	std::mutex fLock;
	std::condition_variable fAnswered;
	bool fDone = false;
	int32 fResult = -1;
	bool fTouched = false;      // the driver has used the waiting window meanwhile
	BlockingCall fParked{true}; // a wait for the person, not a hang
};

} // namespace vkit

#endif // _VKIT_ANSWER_WAIT_H
