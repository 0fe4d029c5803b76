/* Quit signals: taken from a signalfd by a thread of the kit, with a pipe for the stragglers. */

#include "QuitSignals.h"

#include <AppDefs.h>
#include <Messenger.h>

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace vkit {

namespace {

const int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

#if defined(__SANITIZE_THREAD__)
const bool kBlockQuitSignals = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
const bool kBlockQuitSignals = true;
#else
const bool kBlockQuitSignals = false;
#endif
#else
const bool kBlockQuitSignals = false;
#endif

// The signals the kit takes: set once before sTaking, read only after it.
sigset_t sTaken;
std::atomic<bool> sTaking{false};

int sSignals = -1;
int sPipe[2] = {-1, -1};
std::atomic<int> sSeen{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free count");

std::mutex sTargetLock;
BMessenger* sTarget = NULL; // never destroyed: a quit may still be on its way at the end

void
end_now(int signal)
{
	// The default action, so that the process ends as killed by the signal.
	struct sigaction action;
	memset(&action, 0, sizeof(action));
	action.sa_handler = SIG_DFL;
	sigaction(signal, &action, NULL);
	// Blocked here: let it through. In the handler it comes once the handler returns.
	sigset_t set;
	sigemptyset(&set);
	sigaddset(&set, signal);
	pthread_sigmask(SIG_UNBLOCK, &set, NULL);
	raise(signal);
}

// For a thread that lets the signals through (every thread, but under the thread sanitizer).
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
ask_to_quit()
{
	fflush(stdout);
	BMessenger target;
	{
		std::lock_guard<std::mutex> guard(sTargetLock);
		target = *sTarget;
	}
	target.SendMessage(B_QUIT_REQUESTED);
}

// The program set a handler of its own after the kit took the signal: it runs it here, as
// though the signal had come to this thread (or its default action, or nothing if ignored).
void
pass_on(int signal, const struct sigaction& action)
{
	if (action.sa_handler == SIG_IGN)
		return;
	sigset_t set;
	sigemptyset(&set);
	sigaddset(&set, signal);
	pthread_sigmask(SIG_UNBLOCK, &set, NULL);
	pthread_kill(pthread_self(), signal);
	pthread_sigmask(SIG_BLOCK, &set, NULL);
}

void
watch()
{
	// The first two signals are acted on by threads of their own, so that one stuck in a
	// flush of a full pipe leaves this one to end the program at the third.
	int taken = 0;
	auto take = [&taken](int signal) {
		taken++;
		if (taken == 1)
			std::thread(ask_to_quit).detach();
		else if (taken == 2) {
			std::thread([signal] {
				fflush(NULL);
				end_now(signal);
			}).detach();
		} else
			end_now(signal);
	};
	struct pollfd ready[2] = {{sSignals, POLLIN, 0}, {sPipe[0], POLLIN, 0}};
	while (true) {
		if (poll(ready, 2, -1) < 0) {
			if (errno == EINTR)
				continue;
			return;
		}
		if ((ready[0].revents | ready[1].revents) & (POLLERR | POLLHUP | POLLNVAL))
			return;
		struct signalfd_siginfo info;
		if ((ready[0].revents & POLLIN) != 0
			&& read(sSignals, &info, sizeof(info)) == sizeof(info)) {
			int signal = (int)info.ssi_signo;
			struct sigaction current;
			sigaction(signal, NULL, &current);
			if (current.sa_handler != handle_signal)
				pass_on(signal, current);
			else {
				sSeen.fetch_add(1);
				take(signal);
			}
		}
		unsigned char byte;
		if ((ready[1].revents & POLLIN) != 0 && read(sPipe[0], &byte, 1) == 1)
			take(byte);
	}
}

// A child made by fork() has no watcher, and its parent's would read what the handler wrote:
// it starts with the signals as they were before the kit took them.
void
let_through_in_child()
{
	struct sigaction action;
	memset(&action, 0, sizeof(action));
	action.sa_handler = SIG_DFL;
	for (int signal : kQuitSignals) {
		if (sigismember(&sTaken, signal))
			sigaction(signal, &action, NULL);
	}
	pthread_sigmask(SIG_UNBLOCK, &sTaken, NULL);
}

void
install()
{
	sigset_t blocked;
	pthread_sigmask(SIG_SETMASK, NULL, &blocked);
	sigemptyset(&sTaken);
	for (int signal : kQuitSignals) {
		struct sigaction current;
		if (sigaction(signal, NULL, &current) == 0 && current.sa_handler == SIG_DFL
			&& !sigismember(&blocked, signal))
			sigaddset(&sTaken, signal);
	}
	if (sigisemptyset(&sTaken))
		return;
	// Read without waiting: where the signals are let through, a thread's handler may take the
	// one that poll() saw come.
	sSignals = signalfd(-1, &sTaken, SFD_CLOEXEC | SFD_NONBLOCK);
	if (sSignals < 0 || pipe2(sPipe, O_CLOEXEC) != 0)
		return;
	pthread_atfork(NULL, NULL, let_through_in_child);
	// The handler first: until the signals are blocked, one that comes waits in the pipe.
	for (int signal : kQuitSignals) {
		if (!sigismember(&sTaken, signal))
			continue;
		struct sigaction action;
		memset(&action, 0, sizeof(action));
		action.sa_handler = handle_signal;
		action.sa_flags = SA_RESTART;
		sigemptyset(&action.sa_mask);
		sigaction(signal, &action, NULL);
	}
	// Under the thread sanitizer the signals are blocked before the watcher starts, so that it
	// and every thread started from here on inherit the mask and nothing waits for a handler.
	// Elsewhere they stay let through: children that the program starts itself (system(),
	// popen(), posix_spawn()) inherit the mask, and must be reachable by these signals.
	if (kBlockQuitSignals)
		pthread_sigmask(SIG_BLOCK, &sTaken, NULL);
	sTaking.store(true);
	std::thread(watch).detach();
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


void
LetQuitSignalsThrough(posix_spawnattr_t* attributes)
{
	sigset_t mask;
	pthread_sigmask(SIG_SETMASK, NULL, &mask);
	if (sTaking.load()) {
		for (int signal : kQuitSignals) {
			if (sigismember(&sTaken, signal))
				sigdelset(&mask, signal);
		}
	}
	posix_spawnattr_setsigmask(attributes, &mask);
	short flags = 0;
	posix_spawnattr_getflags(attributes, &flags);
	posix_spawnattr_setflags(attributes, flags | POSIX_SPAWN_SETSIGMASK);
}

} // namespace vkit
