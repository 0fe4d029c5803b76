/*
 * Threads the platform's way. Ids are kernel thread ids, so every thread of the program has
 * one. The kit keeps a record (ThreadControl) of the threads it spawned and of any thread a
 * call has named: its name, priority, message box and suspension.
 *
 * Suspending and killing work on any thread, wherever it runs: a real-time signal sent to
 * the thread alone. The suspend handler waits in sigsuspend() until resume_thread() clears
 * the request and signals again; landing while the thread holds a lock of the kit (KitLock),
 * it leaves the suspension to the end of the last such lock, or to the kit's wait the thread
 * is in, which suspend_thread() wakes. The kill handler makes the thread, once the handler has
 * returned, call pthread_exit() as if from where it was interrupted: its stack unwinds
 * (destructors and the C library's clean-ups run) outside any signal handler, and it ends.
 */

#include <OS.h>

#include "system/KillableWait.h"
#include <vkit/Launcher.h>
#include <vkit/Registry.h>

#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct ThreadControl {
	thread_id id = -1;

	std::mutex lock; // guards everything below but the atomics
	std::condition_variable changed;
	vkit::ParkedWaiters waiters;
	std::string name;
	int32 priority = B_NORMAL_PRIORITY;

	// Spawned threads: started by resume_thread(), ended once the function returns.
	bool spawned = false;
	thread_func function = nullptr;
	void* data = nullptr;
	bool started = false;
	bool ended = false;
	bool waited = false;
	bool killed = false;
	status_t result = B_OK;

	// The message box of send_data() and receive_data().
	bool hasData = false;
	thread_id sender = -1;
	int32 code = 0;
	std::vector<char> box;

	std::atomic<bool> suspendRequested{false};
	// How many suspensions the thread stands still in (a handler may run inside another).
	std::atomic<int32> suspended{0};
	std::atomic<bool> receiving{false};
	std::atomic<bool> killRequested{false};
	// While it waits in the kit (KillableWait): how kill_thread() wakes it.
	std::atomic<int32> kitWaits{0};
	std::function<void()> killWake;
};

// The thread sanitizer of the test builds runs signal handlers late, on a copy of the
// thread's state, and cannot follow a thread sent out of one: there killed threads end only
// in the kit's own waits.
#if defined(__SANITIZE_THREAD__)
const bool kKillBySignal = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
const bool kKillBySignal = false;
#else
const bool kKillBySignal = true;
#endif
#else
const bool kKillBySignal = true;
#endif

typedef std::shared_ptr<ThreadControl> ControlRef;

std::mutex sControlsLock;
std::map<thread_id, ControlRef>* sControls = new std::map<thread_id, ControlRef>;
std::once_flag sHandlersInstalled;
int sDebuggerDisabled = 0;

int
SuspendSignal()
{
	return SIGRTMIN + 4;
}

int
ResumeSignal()
{
	return SIGRTMIN + 5;
}

int
KillSignal()
{
	return SIGRTMIN + 6;
}


pid_t
Tid()
{
	static thread_local pid_t tTid = (pid_t)syscall(SYS_gettid);
	return tTid;
}


// Whether a thread of this program has the id.
bool
ThreadExists(thread_id id)
{
	return id > 0 && syscall(SYS_tgkill, getpid(), id, 0) == 0;
}


bool
SignalThread(thread_id id, int signal, ThreadControl* control)
{
	siginfo_t info;
	memset(&info, 0, sizeof(info));
	info.si_signo = signal;
	info.si_code = SI_QUEUE;
	info.si_pid = getpid();
	info.si_uid = getuid();
	info.si_value.sival_ptr = control;
	return syscall(SYS_rt_tgsigqueueinfo, getpid(), id, signal, &info) == 0;
}


// Set once a killed thread is on its way out: later kill signals leave it alone.
__thread bool tDying __attribute__((tls_model("initial-exec"))) = false;

// The kit's locks the thread holds or is taking (KitLockScope), and the record of a
// suspension that landed meanwhile and waits for the last one to go.
__thread volatile int tKitLocks __attribute__((tls_model("initial-exec"))) = 0;
__thread ThreadControl* volatile tPutOffSuspension __attribute__((tls_model("initial-exec"))) =
	nullptr;

void
BlockKitSignals()
{
	sigset_t kitSignals;
	sigemptyset(&kitSignals);
	sigaddset(&kitSignals, SuspendSignal());
	sigaddset(&kitSignals, ResumeSignal());
	sigaddset(&kitSignals, KillSignal());
	pthread_sigmask(SIG_BLOCK, &kitSignals, NULL);
}

} // namespace

extern "C" {

// Where a killed thread goes once its signal handler has returned: out, by pthread_exit().
void __attribute__((noreturn, used)) _vkit_killed_thread_exit(void)
{
	tDying = true;
	BlockKitSignals();
	pthread_exit(NULL);
}

void _vkit_kill_trampoline(void);

} // extern "C"

#if defined(__x86_64__)
// Entered as though the interrupted code had called it: the interrupted instruction is its
// return address, so the stack unwinds from there. It aligns the stack for the call; the
// frame pointer tells the unwinder where the stack was.
asm(R"(
	.text
	.globl _vkit_kill_trampoline
	.hidden _vkit_kill_trampoline
	.type _vkit_kill_trampoline, @function
_vkit_kill_trampoline:
	.cfi_startproc
	pushq %rbp
	.cfi_def_cfa_offset 16
	.cfi_offset rbp, -16
	movq %rsp, %rbp
	.cfi_def_cfa_register rbp
	andq $-16, %rsp
	call _vkit_killed_thread_exit
	ud2
	.cfi_endproc
	.size _vkit_kill_trampoline, .-_vkit_kill_trampoline
)");
#endif

namespace {

// Sends the thread, once the handler that has its context returns, to pthread_exit(). Where
// the context cannot be changed, the thread leaves from the handler itself.
void
LeaveOnReturn(void* context)
{
#if defined(__x86_64__)
	greg_t* registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
	Dl_info symbol;
	// At the first instruction of a function the return address is on the stack already.
	bool atEntry = dladdr((void*)registers[REG_RIP], &symbol) != 0
		&& symbol.dli_saddr == (void*)registers[REG_RIP];
	if (!atEntry) {
		registers[REG_RSP] -= sizeof(greg_t);
		*(greg_t*)registers[REG_RSP] = registers[REG_RIP];
	}
	registers[REG_RIP] = (greg_t)&_vkit_kill_trampoline;
#else
	(void)context;
	tDying = true;
	pthread_exit(NULL);
#endif
}


// Stands still until the suspension asked for is taken back, or the thread is killed
// (kill_thread() wakes it with the resume signal). The resume signal waits while the
// request is looked at, so that it cannot slip by before sigsuspend(). Safe in a handler.
void
WaitWhileSuspended(ThreadControl* control)
{
	sigset_t resume, previous;
	sigemptyset(&resume);
	sigaddset(&resume, ResumeSignal());
	pthread_sigmask(SIG_BLOCK, &resume, &previous);
	if (control->suspendRequested.load() && !control->killRequested.load()) {
		sigset_t mask = previous;
		sigdelset(&mask, ResumeSignal());
		control->suspended.fetch_add(1);
		while (true) {
			while (control->suspendRequested.load() && !control->killRequested.load())
				sigsuspend(&mask);
			// Not suspended from here on, unless suspend_thread() asked again meanwhile: it
			// then sees the thread stand still again before it returns.
			control->suspended.fetch_sub(1);
			if (!control->suspendRequested.load() || control->killRequested.load())
				break;
			control->suspended.fetch_add(1);
		}
	}
	pthread_sigmask(SIG_SETMASK, &previous, NULL);
}


// Stands still in the handler of the suspend signal (the kill signal waits meanwhile),
// unless the thread holds a lock of the kit: then the suspension is taken once the last one
// is let go, or in the kit's wait that the thread is in.
void
SuspendHandler(int, siginfo_t* info, void* context)
{
	if (info->si_code != SI_QUEUE || info->si_pid != getpid())
		return;
	int savedErrno = errno;
	ThreadControl* control = static_cast<ThreadControl*>(info->si_value.sival_ptr);
	if (tKitLocks > 0) {
		tPutOffSuspension = control;
		errno = savedErrno;
		return;
	}
	WaitWhileSuspended(control);
	// Killed meanwhile: out on return, unless a wait of the kit ends the thread itself.
	if (control->killRequested.load() && !tDying && kKillBySignal && control->kitWaits.load() == 0)
		LeaveOnReturn(context);
	errno = savedErrno;
}


void
ResumeHandler(int, siginfo_t*, void*)
{
}


void
KillHandler(int, siginfo_t* info, void* context)
{
	if (info->si_code != SI_QUEUE || info->si_pid != getpid())
		return;
	ThreadControl* control = static_cast<ThreadControl*>(info->si_value.sival_ptr);
	if (tDying || !kKillBySignal || (control != NULL && control->kitWaits.load() > 0))
		return;
#if defined(__x86_64__)
	// Sent on its way already, by the suspend handler it has just left.
	if (static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]
		== (greg_t)&_vkit_kill_trampoline)
		return;
#endif
	LeaveOnReturn(context);
}


void
InstallHandlers()
{
	std::call_once(sHandlersInstalled, [] {
		struct sigaction action;
		memset(&action, 0, sizeof(action));
		action.sa_flags = SA_SIGINFO | SA_RESTART;
		sigemptyset(&action.sa_mask);
		// The resume signal waits while the handler checks whether it must wait, so that
		// it cannot slip by before sigsuspend(); the kill signal waits for the handler's end.
		sigaddset(&action.sa_mask, ResumeSignal());
		sigaddset(&action.sa_mask, KillSignal());
		action.sa_sigaction = SuspendHandler;
		sigaction(SuspendSignal(), &action, NULL);
		sigemptyset(&action.sa_mask);
		action.sa_sigaction = ResumeHandler;
		sigaction(ResumeSignal(), &action, NULL);
		action.sa_sigaction = KillHandler;
		sigaction(KillSignal(), &action, NULL);
	});
}


ControlRef
FindControl(thread_id id)
{
	vkit::KitLock guard(sControlsLock);
	auto found = sControls->find(id);
	return found == sControls->end() ? nullptr : found->second;
}


// The record of a live thread, made when it has none yet.
ControlRef
ControlFor(thread_id id)
{
	ControlRef control = FindControl(id);
	if (control)
		return control;
	if (!ThreadExists(id))
		return nullptr;
	vkit::KitLock guard(sControlsLock);
	ControlRef& slot = (*sControls)[id];
	if (!slot) {
		slot = std::make_shared<ThreadControl>();
		slot->id = id;
	}
	return slot;
}


// The calling thread's record, forgotten when the thread ends (a spawned thread's record
// stays until it has been waited for).
struct SelfRecord {
	ControlRef control;
	std::vector<std::pair<void (*)(void*), void*>> exitCallbacks;

	// The callbacks of on_exit_thread(), last first; each runs once.
	void RunExitCallbacks()
	{
		while (!exitCallbacks.empty()) {
			auto entry = exitCallbacks.back();
			exitCallbacks.pop_back();
			entry.first(entry.second);
		}
	}

	~SelfRecord()
	{
		RunExitCallbacks();
		if (control && !control->spawned) {
			vkit::KitLock guard(sControlsLock);
			auto found = sControls->find(control->id);
			if (found != sControls->end() && found->second == control)
				sControls->erase(found);
		}
	}
};

thread_local SelfRecord tSelf;

ThreadControl&
Self()
{
	if (!tSelf.control)
		tSelf.control = ControlFor(Tid());
	return *tSelf.control;
}


// The nice value of the system for a priority of the platform: 10 (normal) is 0, the
// lowest are 19, and the real-time ones the highest, -20.
int
NiceFor(int32 priority)
{
	if (priority <= B_IDLE_PRIORITY)
		return 19;
	if (priority >= B_REAL_TIME_DISPLAY_PRIORITY)
		return -20;
	int nice = (B_NORMAL_PRIORITY - priority) * 2;
	return std::max(-19, std::min(18, nice));
}


void
ApplyPriority(thread_id id, int32 priority)
{
	// Raising the priority needs the right to; without it the thread stays as it is.
	setpriority(PRIO_PROCESS, (id_t)id, NiceFor(priority));
}


void*
ThreadStart(void* data)
{
	ControlRef* hold = static_cast<ControlRef*>(data);
	ControlRef control = *hold;
	delete hold;
	tSelf.control = control;
	// A thread inherits the signal mask of the one that spawned it: the kit's own signals
	// must come through whatever that one blocked.
	InstallHandlers();
	sigset_t kitSignals;
	sigemptyset(&kitSignals);
	sigaddset(&kitSignals, SuspendSignal());
	sigaddset(&kitSignals, ResumeSignal());
	sigaddset(&kitSignals, KillSignal());
	pthread_sigmask(SIG_UNBLOCK, &kitSignals, NULL);

	// Marks the end however the thread ends: by returning, exit_thread() or kill_thread().
	struct Ending {
		ThreadControl& control;
		~Ending()
		{
			// Before the end is known, so that a waiter sees what the callbacks did.
			tSelf.RunExitCallbacks();
			vkit::KitLock guard(control.lock);
			control.ended = true;
			control.waiters.EndAll();
			control.changed.notify_all();
		}
	} ending{*control};

	{
		vkit::KitLock guard(control->lock);
		control->id = Tid();
		control->changed.notify_all();
		while (!control->started)
			control->changed.wait(guard);
		if (control->killed) {
			control->result = B_INTERRUPTED;
			return NULL;
		}
	}
	ApplyPriority(control->id, control->priority);
	status_t result = control->function(control->data);
	vkit::KitLock guard(control->lock);
	control->result = result;
	return NULL;
}


// Waits until the thread has ended, for at most milliseconds: a spawned one by its record,
// any other by the system's list of the program's threads. Whether it has.
bool
WaitUntilGone(thread_id id, const ControlRef& control, int milliseconds)
{
	if (control && control->spawned) {
		vkit::KitLock guard(control->lock);
		auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
		while (!control->ended) {
			if (!control->waiters.Wait(guard, control->changed, false, deadline))
				return control->ended;
		}
		return true;
	}
	vkit::BlockingCall parked;
	for (int i = 0; i < milliseconds * 10 && ThreadExists(id); i++)
		usleep(100);
	return !ThreadExists(id);
}


// How to wake the thread where it waits in the kit; empty while it waits in none.
std::function<void()>
KitWaitWake(ThreadControl& control)
{
	vkit::KitLock guard(control.lock);
	return control.kitWaits.load() > 0 ? control.killWake : nullptr;
}


void
FillThreadInfo(thread_id id, const ControlRef& control, thread_info* info)
{
	memset(info, 0, sizeof(*info));
	info->thread = id;
	info->team = getpid();
	info->sem = -1;
	info->state = B_THREAD_RUNNING;
	info->priority = B_NORMAL_PRIORITY;

	char path[64];
	snprintf(path, sizeof(path), "/proc/self/task/%d/stat", (int)id);
	char stat[512] = "";
	if (FILE* file = fopen(path, "r")) {
		size_t length = fread(stat, 1, sizeof(stat) - 1, file);
		stat[length] = '\0';
		fclose(file);
	}
	// "tid (name) state ... utime stime": the name may hold blanks and parentheses.
	char* open = strchr(stat, '(');
	char* close = strrchr(stat, ')');
	if (open != NULL && close != NULL && close > open) {
		size_t length = std::min((size_t)(close - open - 1), sizeof(info->name) - 1);
		memcpy(info->name, open + 1, length);
		info->name[length] = '\0';
		char state = close[2];
		info->state = state == 'R' ? B_THREAD_RUNNING : B_THREAD_WAITING;
		unsigned long userTicks = 0, systemTicks = 0;
		// After the state: ppid pgrp session tty_nr tpgid flags minflt cminflt majflt
		// cmajflt, then utime and stime.
		if (sscanf(close + 4, "%*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &userTicks,
				&systemTicks)
			== 2) {
			long ticks = sysconf(_SC_CLK_TCK);
			if (ticks > 0) {
				info->user_time = (bigtime_t)userTicks * 1000000 / ticks;
				info->kernel_time = (bigtime_t)systemTicks * 1000000 / ticks;
			}
		}
	}
	if (id == Tid()) {
		pthread_attr_t attributes;
		if (pthread_getattr_np(pthread_self(), &attributes) == 0) {
			void* base;
			size_t size;
			if (pthread_attr_getstack(&attributes, &base, &size) == 0) {
				info->stack_base = base;
				info->stack_end = (char*)base + size;
			}
			pthread_attr_destroy(&attributes);
		}
	}
	if (control) {
		vkit::KitLock guard(control->lock);
		if (!control->name.empty()) {
			strncpy(info->name, control->name.c_str(), sizeof(info->name) - 1);
			info->name[sizeof(info->name) - 1] = '\0';
		}
		info->priority = control->priority;
		if ((control->spawned && !control->started) || control->suspended.load() > 0)
			info->state = B_THREAD_SUSPENDED;
		else if (control->receiving.load())
			info->state = B_THREAD_RECEIVING;
	}
}

} // namespace


namespace vkit {

KitLockScope::KitLockScope()
{
	tKitLocks = tKitLocks + 1;
	std::atomic_signal_fence(std::memory_order_seq_cst);
}


KitLockScope::~KitLockScope() noexcept(false)
{
	std::atomic_signal_fence(std::memory_order_seq_cst);
	tKitLocks = tKitLocks - 1;
	std::atomic_signal_fence(std::memory_order_seq_cst);
	if (tKitLocks == 0 && tPutOffSuspension != nullptr) {
		ThreadControl* control = tPutOffSuspension;
		tPutOffSuspension = nullptr;
		WaitWhileSuspended(control);
	}
}


KillableWait::KillableWait(std::function<void()> wake) :
	fControl(&Self())
{
	ThreadControl* control = static_cast<ThreadControl*>(fControl);
	{
		vkit::KitLock guard(control->lock);
		fPrevious = control->killWake;
		control->killWake = std::move(wake);
		control->kitWaits.fetch_add(1);
	}
	Check();
}


KillableWait::~KillableWait()
{
	ThreadControl* control = static_cast<ThreadControl*>(fControl);
	vkit::KitLock guard(control->lock);
	control->killWake = std::move(fPrevious);
	control->kitWaits.fetch_sub(1);
}


void
KillableWait::Check()
{
	if (static_cast<ThreadControl*>(fControl)->killRequested.load())
		_vkit_killed_thread_exit();
}


void
KillableWait::Check(std::unique_lock<std::mutex>& lock)
{
	Check();
	ThreadControl* control = static_cast<ThreadControl*>(fControl);
	if (!control->suspendRequested.load())
		return;
	lock.unlock();
	WaitWhileSuspended(control);
	lock.lock();
	Check();
}

} // namespace vkit


status_t
snooze(bigtime_t microseconds)
{
	if (microseconds <= 0)
		return B_OK;
	auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
	ThreadControl& self = Self();
	vkit::KillableWait killable([&self] {
		vkit::KitLock guard(self.lock);
		self.changed.notify_all();
	});
	vkit::KitLock guard(self.lock);
	killable.Check(guard);
	// Other news of the thread wakes it too: it sleeps on until the time is up.
	while (self.changed.wait_until(guard, deadline) != std::cv_status::timeout)
		killable.Check(guard);
	killable.Check(guard);
	return B_OK;
}


thread_id
find_thread(const char* name)
{
	if (name == NULL)
		return Tid();
	{
		vkit::KitLock guard(sControlsLock);
		for (auto& entry : *sControls) {
			vkit::KitLock nameGuard(entry.second->lock);
			if (entry.second->name == name && !entry.second->ended)
				return entry.first;
		}
	}
	// Threads the kit never named carry their names in the system's list (loopers do).
	int32 cookie = 0;
	thread_info info;
	while (get_next_thread_info(B_CURRENT_TEAM, &cookie, &info) == B_OK) {
		if (strcmp(info.name, name) == 0)
			return info.thread;
	}
	return B_NAME_NOT_FOUND;
}


thread_id
spawn_thread(thread_func function, const char* name, int32 priority, void* data)
{
	if (function == NULL)
		return B_BAD_VALUE;
	ControlRef control = std::make_shared<ThreadControl>();
	control->spawned = true;
	control->function = function;
	control->data = data;
	control->name = name != NULL ? std::string(name).substr(0, B_OS_NAME_LENGTH - 1) : "";
	control->priority =
		std::max((int32)B_IDLE_PRIORITY, std::min(priority, (int32)B_MAX_PRIORITY));

	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
	pthread_t thread;
	ControlRef* hold = new ControlRef(control);
	int error = pthread_create(&thread, &attributes, ThreadStart, hold);
	pthread_attr_destroy(&attributes);
	if (error != 0) {
		delete hold;
		return B_NO_MORE_THREADS;
	}
	if (!control->name.empty())
		pthread_setname_np(thread, control->name.substr(0, 15).c_str());
	thread_id id;
	{
		vkit::KitLock guard(control->lock);
		control->changed.wait(guard, [&control] { return control->id >= 0; });
		id = control->id;
	}
	vkit::KitLock guard(sControlsLock);
	(*sControls)[id] = control;
	return id;
}


status_t
resume_thread(thread_id id)
{
	ControlRef control = FindControl(id);
	if (!control) {
		if (vkit::SignalProgram(id, SIGCONT) == B_OK)
			return B_OK;
		// A program that a stand-in answered, or one that has ended: it runs already.
		if (id >= 0x40000000)
			return B_OK;
		return ThreadExists(id) ? B_BAD_THREAD_STATE : B_BAD_THREAD_ID;
	}
	{
		vkit::KitLock guard(control->lock);
		if (control->ended)
			return B_BAD_THREAD_ID;
		if (control->spawned && !control->started) {
			control->started = true;
			control->changed.notify_all();
			return B_OK;
		}
	}
	if (!control->suspendRequested.exchange(false))
		return B_BAD_THREAD_STATE;
	SignalThread(id, ResumeSignal(), control.get());
	return B_OK;
}


status_t
suspend_thread(thread_id id)
{
	if (vkit::SignalProgram(id, SIGSTOP) == B_OK)
		return B_OK;
	ControlRef control = ControlFor(id);
	if (!control)
		return B_BAD_THREAD_ID;
	{
		vkit::KitLock guard(control->lock);
		if (control->ended)
			return B_BAD_THREAD_ID;
		// A thread that was never started is suspended already.
		if (control->spawned && !control->started)
			return B_OK;
	}
	if (control->suspendRequested.exchange(true))
		return B_OK;
	InstallHandlers();
	if (!SignalThread(id, SuspendSignal(), control.get())) {
		control->suspendRequested.store(false);
		return B_BAD_THREAD_ID;
	}
	if (id == Tid()) {
		// Back here only once resumed, whether the handler stood still or put it off.
		WaitWhileSuspended(control.get());
		return B_OK;
	}
	// A thread that waits in the kit holds the wait's lock on waking: it stands still in
	// its wait, which the handler leaves to it.
	if (std::function<void()> wake = KitWaitWake(*control))
		wake();
	// The thread stops before the call returns.
	for (int i = 0; i < 2000 && control->suspended.load() == 0; i++) {
		if (!ThreadExists(id))
			return B_BAD_THREAD_ID;
		usleep(500);
	}
	return B_OK;
}


status_t
kill_thread(thread_id id)
{
	if (vkit::SignalProgram(id, SIGKILL) == B_OK)
		return B_OK;
	ControlRef control = ControlFor(id);
	if (!control || control->ended)
		return B_BAD_THREAD_ID;
	if (id == getpid()) {
		// The main thread's end is the program's.
		fflush(NULL);
		_exit(128 + SIGKILL);
	}
	{
		vkit::KitLock guard(control->lock);
		control->killed = true;
		control->result = B_INTERRUPTED;
		if (control->spawned && !control->started) {
			control->started = true;
			control->changed.notify_all();
			return B_OK;
		}
	}
	if (id == Tid())
		pthread_exit(NULL);
	InstallHandlers();
	control->killRequested.store(true);
	// A suspended thread leaves from its suspension.
	if (control->suspendRequested.load())
		SignalThread(id, ResumeSignal(), control.get());
	// Woken where it waits in the kit, or signalled where it is. Again until it has gone: it
	// may have been between the two, or the signal handed to a handler too late to act.
	for (int i = 0; i < 500; i++) {
		std::function<void()> wake = KitWaitWake(*control);
		if (wake)
			wake();
		else if (!SignalThread(id, KillSignal(), control.get()))
			break;
		if (WaitUntilGone(id, control, 10))
			return B_OK;
	}
	return B_OK;
}


status_t
wait_for_thread(thread_id id, status_t* returnValue)
{
	ControlRef control = FindControl(id);
	if (!control || !control->spawned) {
		int32 exitStatus = 0;
		status_t status = vkit::WaitForProgram(id, &exitStatus);
		if (status == B_OK) {
			if (returnValue != NULL)
				*returnValue = exitStatus;
			return B_OK;
		}
		if (id == Tid() || !ThreadExists(id))
			return B_BAD_THREAD_ID;
		// A thread the kit did not start (a looper's, say): it gives no exit value.
		while (!WaitUntilGone(id, nullptr, 1000))
			;
		if (returnValue != NULL)
			*returnValue = B_OK;
		return B_OK;
	}
	if (id == Tid())
		return B_BAD_THREAD_ID;
	{
		vkit::KillableWait killable([control] {
			vkit::KitLock guard(control->lock);
			control->changed.notify_all();
		});
		vkit::KitLock guard(control->lock);
		if (control->waited)
			return B_BAD_THREAD_ID;
		control->waited = true;
		// Waiting for a thread that was never started starts it, as on the platform.
		control->started = true;
		control->changed.notify_all();
		killable.Check(guard);
		while (!control->ended) {
			control->waiters.Wait(guard, control->changed, true, {});
			killable.Check(guard);
		}
		if (returnValue != NULL)
			*returnValue = control->killed ? (status_t)B_INTERRUPTED : control->result;
	}
	// The record goes once the thread is gone from the system too (an instant after its
	// end), so that the id is no thread from then on.
	for (int i = 0; i < 1000 && ThreadExists(id); i++)
		usleep(100);
	vkit::KitLock guard(sControlsLock);
	auto found = sControls->find(id);
	if (found != sControls->end() && found->second == control)
		sControls->erase(found);
	return B_OK;
}


status_t
rename_thread(thread_id id, const char* newName)
{
	if (newName == NULL)
		return B_BAD_VALUE;
	ControlRef control = ControlFor(id);
	if (!control)
		return B_BAD_THREAD_ID;
	std::string name = std::string(newName).substr(0, B_OS_NAME_LENGTH - 1);
	{
		vkit::KitLock guard(control->lock);
		control->name = name;
	}
	// The system's list shows the first fifteen bytes.
	char path[64];
	snprintf(path, sizeof(path), "/proc/self/task/%d/comm", (int)id);
	if (FILE* file = fopen(path, "w")) {
		fputs(name.substr(0, 15).c_str(), file);
		fclose(file);
	}
	return B_OK;
}


status_t
set_thread_priority(thread_id id, int32 newPriority)
{
	ControlRef control = ControlFor(id);
	if (!control)
		return B_BAD_THREAD_ID;
	if (newPriority < B_IDLE_PRIORITY || newPriority > B_MAX_PRIORITY)
		return B_BAD_VALUE;
	int32 previous;
	{
		vkit::KitLock guard(control->lock);
		previous = control->priority;
		control->priority = newPriority;
		if (control->spawned && !control->started)
			return previous;
	}
	ApplyPriority(id, newPriority);
	return previous;
}


void
exit_thread(status_t status)
{
	ThreadControl& self = Self();
	{
		vkit::KitLock guard(self.lock);
		self.result = status;
	}
	if (Tid() == getpid()) {
		fflush(NULL);
		exit(status);
	}
	pthread_exit(NULL);
}


status_t
on_exit_thread(void (*callback)(void*), void* data)
{
	if (callback == NULL)
		return B_BAD_VALUE;
	tSelf.exitCallbacks.emplace_back(callback, data);
	return B_OK;
}


status_t
send_data(thread_id id, int32 code, const void* buffer, size_t bufferSize)
{
	if (buffer == NULL && bufferSize > 0)
		return B_BAD_VALUE;
	ControlRef control = ControlFor(id);
	if (!control)
		return B_BAD_THREAD_ID;
	vkit::KillableWait killable([control] {
		vkit::KitLock guard(control->lock);
		control->changed.notify_all();
	});
	vkit::KitLock guard(control->lock);
	killable.Check(guard);
	// One message at a time: wait until the last one has been read, looking every so often
	// whether the thread is still there to read it.
	while (control->hasData) {
		if (control->ended || !ThreadExists(id))
			return B_BAD_THREAD_ID;
		control->waiters.Wait(guard, control->changed, false,
			std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
		killable.Check(guard);
	}
	if (control->ended)
		return B_BAD_THREAD_ID;
	control->box.assign((const char*)buffer, (const char*)buffer + bufferSize);
	control->code = code;
	control->sender = Tid();
	control->hasData = true;
	control->waiters.EndAll();
	control->changed.notify_all();
	return B_OK;
}


int32
receive_data(thread_id* sender, void* buffer, size_t bufferSize)
{
	ThreadControl& self = Self();
	vkit::KillableWait killable([&self] {
		vkit::KitLock guard(self.lock);
		self.changed.notify_all();
	});
	vkit::KitLock guard(self.lock);
	killable.Check(guard);
	self.receiving.store(true);
	while (!self.hasData) {
		self.waiters.Wait(guard, self.changed, true, {});
		killable.Check(guard);
	}
	self.receiving.store(false);
	if (buffer != NULL && bufferSize > 0)
		memcpy(buffer, self.box.data(), std::min(bufferSize, self.box.size()));
	if (sender != NULL)
		*sender = self.sender;
	int32 code = self.code;
	self.hasData = false;
	self.box.clear();
	self.waiters.EndAll();
	self.changed.notify_all();
	return code;
}


bool
has_data(thread_id id)
{
	ControlRef control = FindControl(id);
	if (!control)
		return false;
	vkit::KitLock guard(control->lock);
	return control->hasData;
}


status_t
_get_thread_info(thread_id id, thread_info* info, size_t size)
{
	if (info == NULL || size != sizeof(thread_info))
		return B_BAD_VALUE;
	ControlRef control = FindControl(id);
	if (!ThreadExists(id) || (control && control->ended)) {
		// A spawned thread not started yet has no kernel thread of its own to look at.
		return B_BAD_THREAD_ID;
	}
	FillThreadInfo(id, control, info);
	return B_OK;
}


status_t
_get_next_thread_info(team_id team, int32* cookie, thread_info* info, size_t size)
{
	if (cookie == NULL || info == NULL || size != sizeof(thread_info))
		return B_BAD_VALUE;
	if (team != B_CURRENT_TEAM && team != getpid())
		return B_BAD_TEAM_ID;
	// The cookie is the last id given: the next one is the smallest larger one.
	std::vector<thread_id> ids;
	if (DIR* tasks = opendir("/proc/self/task")) {
		while (struct dirent* entry = readdir(tasks)) {
			thread_id id = atoi(entry->d_name);
			if (id > *cookie)
				ids.push_back(id);
		}
		closedir(tasks);
	}
	std::sort(ids.begin(), ids.end());
	for (thread_id id : ids) {
		if (_get_thread_info(id, info, size) == B_OK) {
			*cookie = id;
			return B_OK;
		}
	}
	return B_BAD_VALUE;
}


status_t
kill_team(team_id team)
{
	if (team == B_CURRENT_TEAM || team == getpid()) {
		fflush(NULL);
		_exit(128 + SIGKILL);
	}
	if (team <= 0)
		return B_BAD_TEAM_ID;
	if (kill((pid_t)team, SIGKILL) != 0)
		return errno == ESRCH ? (status_t)B_BAD_TEAM_ID : _vkit_status_for_errno(errno);
	return B_OK;
}


void
debugger(const char* message)
{
	fprintf(stderr, "debugger: %s\n", message != NULL ? message : "");
	fflush(stderr);
	abort();
}


int
disable_debugger(int state)
{
	int previous = sDebuggerDisabled;
	sDebuggerDisabled = state;
	return previous;
}
