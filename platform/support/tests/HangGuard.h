/*
 * For tests of sequences that once hung for good: a test still running when the guard's time
 * is up ends its process with a failure that names the sequence, instead of hanging until the
 * test runner gives up on it.
 */
#ifndef HANG_GUARD_H
#define HANG_GUARD_H

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class HangGuard {
public:
	explicit HangGuard(const char* what, int seconds = 20) :
		fWhat(what)
	{
		fThread = std::thread([this, seconds] {
			std::unique_lock<std::mutex> guard(fLock);
			if (fDone.wait_for(guard, std::chrono::seconds(seconds), [this] { return fOver; }))
				return;
			// Written past stdio, whose locks a hung thread may hold.
			std::string text =
				"HANG: " + fWhat + " did not end within " + std::to_string(seconds) + " s\n";
			if (write(2, text.data(), text.size()) < 0)
				_exit(2);
			_exit(1);
		});
	}

	~HangGuard()
	{
		{
			std::lock_guard<std::mutex> guard(fLock);
			fOver = true;
		}
		fDone.notify_all();
		fThread.join();
	}

private:
	std::string fWhat;
	std::mutex fLock;
	std::condition_variable fDone;
	bool fOver = false;
	std::thread fThread;
};

#endif /* HANG_GUARD_H */
