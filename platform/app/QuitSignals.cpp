/* Quit signals: a handler that only counts and writes to a pipe, and a thread that acts. */

#include "QuitSignals.h"

#include <AppDefs.h>
#include <Messenger.h>

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace vkit {

namespace {

const int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

int sPipe[2] = {-1, -1};
std::atomic<int> sSeen{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free count");

std::mutex sTargetLock;
BMessenger* sTarget = NULL; // never destroyed: the thread may still read it at the end

void
end_now(int signal)
{
	// The default action, so that the process ends as killed by the signal.
	struct sigaction action;
	memset(&action, 0, sizeof(action));
	action.sa_handler = SIG_DFL;
	sigaction(signal, &action, NULL);
	// The watcher blocks the signal: let it through here. In the handler it comes once the
	// handler returns.
	sigset_t set;
	sigemptyset(&set);
	sigaddset(&set, signal);
	pthread_sigmask(SIG_UNBLOCK, &set, NULL);
	raise(signal);
}

void
handle_signal(int signal)
{
	int saved = errno;
	int seen = sSeen.fetch_add(1) + 1;
	if (seen >= 3) {
		end_now(signal);
		return;
	}
	unsigned char byte = (unsigned char)signal;
	if (write(sPipe[1], &byte, 1) != 1 && seen >= 2)
		end_now(signal);
	errno = saved;
}

void
watch()
{
	// The signals go to other threads: a signal that comes to a thread blocked in read() waits
	// under the thread sanitizer until the read returns, which here it would not.
	sigset_t quitSignals;
	sigemptyset(&quitSignals);
	for (int signal : kQuitSignals)
		sigaddset(&quitSignals, signal);
	pthread_sigmask(SIG_BLOCK, &quitSignals, NULL);
	while (true) {
		unsigned char byte;
		ssize_t got = read(sPipe[0], &byte, 1);
		if (got < 0 && errno == EINTR)
			continue;
		if (got != 1)
			return;
		fflush(stdout);
		if (sSeen.load() >= 2) {
			fflush(NULL);
			end_now(byte);
			return;
		}
		BMessenger target;
		{
			std::lock_guard<std::mutex> guard(sTargetLock);
			target = *sTarget;
		}
		target.SendMessage(B_QUIT_REQUESTED);
	}
}

void
install()
{
	if (pipe2(sPipe, O_CLOEXEC) != 0)
		return;
	std::thread(watch).detach();
	for (int signal : kQuitSignals) {
		struct sigaction current;
		if (sigaction(signal, NULL, &current) != 0 || current.sa_handler != SIG_DFL)
			continue;
		struct sigaction action;
		memset(&action, 0, sizeof(action));
		action.sa_handler = handle_signal;
		action.sa_flags = SA_RESTART;
		sigemptyset(&action.sa_mask);
		sigaction(signal, &action, NULL);
	}
}

} // namespace


void
QuitOnSignals(const BMessenger& application)
{
	static std::once_flag sInstalled;
	{
		std::lock_guard<std::mutex> guard(sTargetLock);
		if (sTarget == NULL)
			sTarget = new BMessenger;
		*sTarget = application;
	}
	std::call_once(sInstalled, install);
}

} // namespace vkit
