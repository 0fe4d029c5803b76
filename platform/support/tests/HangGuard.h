/*
 * For tests of sequences that once hung for good: a test still running when the guard's time
 * is up ends its process with a failure that names the sequence, instead of hanging until the
 * test runner gives up on it.
 */
#ifndef HANG_GUARD_H
#define HANG_GUARD_H

#include <stdio.h>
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
			fprintf(stderr, "HANG: %s did not end within %d s\n", fWhat.c_str(), seconds);
			fflush(NULL);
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
