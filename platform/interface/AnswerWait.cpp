/*
 * A thread's wait for an answer given on another thread, with its window still drawing meanwhile.
 */

#include "interface/AnswerWait.h"

#include <OS.h>
#include <Window.h>

namespace vkit {

int32
AnswerWait::Wait()
{
	thread_id self = find_thread(NULL);
	BWindow* caller = dynamic_cast<BWindow*>(BLooper::LooperForThread(self));
	if (caller != NULL && caller->LockingThread() != self)
		caller = NULL;
	while (true) {
		if (caller != NULL)
			caller->_DrawPendingUpdate();
		LockLoan loan([this]() {
			std::lock_guard<std::mutex> guard(fLock);
			fTouched = true;
			fAnswered.notify_all();
		});
		std::unique_lock<std::mutex> guard(fLock);
		fAnswered.wait(guard, [this]() { return fDone || fTouched; });
		fTouched = false;
		if (fDone)
			return fResult;
	}
}

void
AnswerWait::Answer(int32 result)
{
	std::lock_guard<std::mutex> guard(fLock);
	if (fDone)
		return;
	// Busy from now on for the idle query: the waiter goes on with its handler.
	fParked.End();
	fResult = result;
	fDone = true;
	fAnswered.notify_all();
}

} // namespace vkit
