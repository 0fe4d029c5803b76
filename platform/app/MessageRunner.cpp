/* BMessageRunner: one thread of the kit sends for every runner, each at its time. */

#include <MessageRunner.h>

#include <Application.h>
#include <Message.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Sends copies of a message at set intervals from one detached thread that serves every entry in a
// shared map. BMessageRunner keeps only a token and a status; its methods reach the entry through
// the thread object's map, under a single lock. The thread scans the map, sends what is due with
// the lock released, then sleeps until the earliest due time or a change. Entries made by a
// BMessageRunner stay until its destructor removes them, even when their count is used up, while
// those from StartSending() are erased after their last message.
struct Runner {
	BMessenger target;
	BMessage message;
	BMessenger replyTo;
	bigtime_t interval;
	int32 count; // left to send; -1 for no end
	bigtime_t next;
	bool owned;
};

class RunnerThread {
public:
	static RunnerThread& Get()
	{
		// Never destroyed: runners may still be deleted by other threads at the program's end.
		static RunnerThread* sThread = new RunnerThread;
		return *sThread;
	}

	int32 Add(const Runner& runner)
	{
		std::lock_guard<std::mutex> guard(fLock);
		int32 token = fNextToken++;
		fRunners[token] = runner;
		// The thread starts with the first runner. Its loop needs fLock, so it cannot look at the
		// map before this call returns.
		if (!fStarted) {
			fStarted = true;
			std::thread(&RunnerThread::_Loop, this).detach();
		}
		fChanged.notify_one();
		return token;
	}

	void Remove(int32 token)
	{
		std::lock_guard<std::mutex> guard(fLock);
		fRunners.erase(token);
		fChanged.notify_one();
	}

	// Calls change() on the runner, if it still runs; false when it does not.
	template<typename Function>
	bool Change(int32 token, Function change)
	{
		std::lock_guard<std::mutex> guard(fLock);
		auto found = fRunners.find(token);
		// An owned runner that has sent its last message is still in the map with count 0; it
		// counts as finished and cannot be revived.
		if (found == fRunners.end() || found->second.count == 0)
			return false;
		change(found->second);
		fChanged.notify_one();
		return true;
	}

private:
	void _Loop()
	{
		pthread_setname_np(pthread_self(), "message runner");
		// Held from the scan into the wait, which releases it in one step, so a change made in
		// between cannot go unnoticed.
		std::unique_lock<std::mutex> guard(fLock);
		while (true) {
			bigtime_t now = system_time();
			bigtime_t earliest = B_INFINITE_TIMEOUT;
			for (auto& entry : fRunners) {
				Runner& runner = entry.second;
				if (runner.count == 0)
					continue;
				if (runner.next <= now) {
					_Send(entry.second, guard);
					// The list may have changed while the lock was let go: look again.
					earliest = 0;
					break;
				}
				earliest = std::min(earliest, runner.next);
			}
			if (earliest == 0)
				continue;
			if (earliest == B_INFINITE_TIMEOUT)
				fChanged.wait(guard);
			else
				fChanged.wait_for(guard, std::chrono::microseconds(earliest - now));
		}
	}

	void _Send(Runner& runner, std::unique_lock<std::mutex>& guard)
	{
		// Everything the send needs is copied while the lock is held: once it is released, another
		// thread may erase the runner.
		BMessenger target = runner.target;
		BMessenger replyTo = runner.replyTo;
		BMessage message(runner.message);
		if (runner.count > 0)
			runner.count--;
		// The next one an interval after this one was due, but never a burst to catch up.
		bigtime_t now = system_time();
		// With a due time of 1000, an interval of 100 and the clock at 1350, next becomes 1350:
		// one message follows at once, then the next is due at 1450. Skipped times do not use up
		// the count.
		runner.next = std::max(runner.next + runner.interval, now);
		if (runner.count == 0 && !runner.owned) {
			for (auto i = fRunners.begin(); i != fRunners.end(); ++i) {
				if (&i->second == &runner) {
					fRunners.erase(i);
					break;
				}
			}
		}
		guard.unlock();
		// Never waits for room: a full queue loses this message, not the others' times.
		target.SendMessage(&message, replyTo, 0);
		guard.lock();
	}

	std::mutex fLock;
	std::condition_variable fChanged;
	std::map<int32, Runner> fRunners;
	int32 fNextToken = 1;
	bool fStarted = false;
};

status_t
Check(const BMessenger& target, const BMessage* message, bigtime_t interval, int32 count)
{
	// A count is either positive or -1; 0 and -2 are both refused.
	if (!target.IsValid() || message == NULL || interval <= 0 || count == 0 || count < -1)
		return B_BAD_VALUE;
	return B_OK;
}

} // namespace


BMessageRunner::BMessageRunner(
	BMessenger target, const BMessage* message, bigtime_t interval, int32 count) :
	fToken(-1),
	fStatus(B_NO_INIT)
{
	_Start(target, message, interval, count, be_app_messenger);
}


BMessageRunner::BMessageRunner(
	BMessenger target, const BMessage& message, bigtime_t interval, int32 count) :
	fToken(-1),
	fStatus(B_NO_INIT)
{
	_Start(target, &message, interval, count, be_app_messenger);
}


BMessageRunner::BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval,
	int32 count, BMessenger replyTo) :
	fToken(-1),
	fStatus(B_NO_INIT)
{
	_Start(target, message, interval, count, replyTo);
}


BMessageRunner::BMessageRunner(BMessenger target, const BMessage& message, bigtime_t interval,
	int32 count, BMessenger replyTo) :
	fToken(-1),
	fStatus(B_NO_INIT)
{
	_Start(target, &message, interval, count, replyTo);
}


BMessageRunner::~BMessageRunner()
{
	// The token is still -1 when the arguments were refused. Remove() does not wait for a send
	// already under way, so one last message may arrive after the destructor returns.
	if (fToken >= 0)
		RunnerThread::Get().Remove(fToken);
}


void
BMessageRunner::_Start(BMessenger target, const BMessage* message, bigtime_t interval, int32 count,
	BMessenger replyTo)
{
	fStatus = Check(target, message, interval, count);
	if (fStatus != B_OK)
		return;
	fToken = RunnerThread::Get().Add(
		{target, *message, replyTo, interval, count, system_time() + interval, true});
}


status_t
BMessageRunner::InitCheck() const
{
	return fStatus;
}


status_t
BMessageRunner::SetInterval(bigtime_t interval)
{
	if (fStatus != B_OK || interval <= 0)
		return B_BAD_VALUE;
	bool running = RunnerThread::Get().Change(fToken, [interval](Runner& runner) {
		runner.interval = interval;
		// The wait starts afresh: the next message comes a full new interval from now, whatever
		// was left of the old one.
		runner.next = system_time() + interval;
	});
	return running ? B_OK : B_BAD_VALUE;
}


status_t
BMessageRunner::SetCount(int32 count)
{
	if (fStatus != B_OK || count == 0 || count < -1)
		return B_BAD_VALUE;
	// Replaces the number still to send, not the total: after 3 of 5 messages, SetCount(5) gives 5
	// more.
	bool running =
		RunnerThread::Get().Change(fToken, [count](Runner& runner) { runner.count = count; });
	return running ? B_OK : B_BAD_VALUE;
}


status_t
BMessageRunner::GetInfo(bigtime_t* interval, int32* count) const
{
	if (fStatus != B_OK)
		return B_BAD_VALUE;
	bigtime_t foundInterval = 0;
	int32 foundCount = 0;
	// Both values are copied under one lock and so belong together. Change() also wakes the
	// thread, which merely scans again.
	bool running = RunnerThread::Get().Change(fToken, [&](Runner& runner) {
		foundInterval = runner.interval;
		foundCount = runner.count;
	});
	if (!running)
		return B_BAD_VALUE;
	if (interval != NULL)
		*interval = foundInterval;
	if (count != NULL)
		*count = foundCount;
	return B_OK;
}


status_t
BMessageRunner::StartSending(
	BMessenger target, const BMessage* message, bigtime_t interval, int32 count)
{
	return StartSending(target, message, interval, count, be_app_messenger);
}


status_t
BMessageRunner::StartSending(BMessenger target, const BMessage* message, bigtime_t interval,
	int32 count, BMessenger replyTo)
{
	status_t status = Check(target, message, interval, count);
	if (status != B_OK)
		return status;
	// The token is dropped, so nothing can change or stop this runner later; with a count of -1 it
	// goes on until the program ends.
	RunnerThread::Get().Add(
		{target, *message, replyTo, interval, count, system_time() + interval, false});
	return B_OK;
}
