/*
 * The system's figures (processors, memory, the kernel), time, alarms, teams and scheduling,
 * read from the system's own sources: sysconf(), /proc, uname().
 */

#include <OS.h>
#include <debugger.h>
#include <image.h>
#include <scheduler.h>

#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/time.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

// A number from a line "Name:   value" of a /proc file, or -1.
int64
ProcValue(const char* path, const char* name)
{
	FILE* file = fopen(path, "r");
	if (file == NULL)
		return -1;
	char line[256];
	int64 value = -1;
	size_t length = strlen(name);
	while (fgets(line, sizeof(line), file) != NULL) {
		// The colon must follow at once, so a longer name that merely starts the same way does not
		// match.
		if (strncmp(line, name, length) == 0 && line[length] == ':') {
			// Reading stops after the first number: "Cached:  1234 kB" gives 1234, and a line with
			// several numbers gives the first.
			value = strtoll(line + length + 1, NULL, 10);
			break;
		}
	}
	fclose(file);
	return value;
}


int32
CountEntries(const char* path, bool numericOnly)
{
	int32 count = 0;
	// A directory that cannot be opened counts as empty.
	if (DIR* dir = opendir(path)) {
		while (struct dirent* entry = readdir(dir)) {
			if (entry->d_name[0] == '.')
				continue;
			// Only the first character is tested, which is enough to tell process and thread ids
			// from the named entries of /proc.
			if (numericOnly && (entry->d_name[0] < '0' || entry->d_name[0] > '9'))
				continue;
			count++;
		}
		closedir(dir);
	}
	return count;
}


// Busy time of each processor, from /proc/stat ("cpuN user nice system idle ...").
void
FillCpuTimes(cpu_info* infos, uint32 first, uint32 count)
{
	FILE* file = fopen("/proc/stat", "r");
	if (file == NULL)
		return;
	long ticks = sysconf(_SC_CLK_TCK);
	char line[512];
	while (fgets(line, sizeof(line), file) != NULL) {
		unsigned int cpu;
		unsigned long long user, nice, system, idle, iowait, irq, softirq;
		if (sscanf(line, "cpu%u %llu %llu %llu %llu %llu %llu %llu", &cpu, &user, &nice, &system,
				&idle, &iowait, &irq, &softirq)
			!= 8)
			continue;
		// The array starts at the first processor asked for: with first 2 and count 2, the line of
		// cpu3 fills infos[1].
		if (cpu < first || cpu >= first + count || ticks <= 0)
			continue;
		// Idle time and time spent waiting for input or output do not count as busy.
		unsigned long long busy = user + nice + system + irq + softirq;
		// Multiplied before it is divided, to keep fractions of a second: 250 ticks at 100 a
		// second are 2500000 microseconds.
		infos[cpu - first].active_time = (bigtime_t)(busy * 1000000ULL / (unsigned long)ticks);
	}
	fclose(file);
	for (uint32 i = 0; i < count; i++) {
		char path[96];
		snprintf(path, sizeof(path), "/sys/devices/system/cpu/cpu%u/cpufreq/scaling_cur_freq",
			first + i);
		// Not every system offers this file; without it the frequency stays at the zero the
		// callers cleared the array to. The value is in kHz, hence the factor of 1000.
		if (FILE* freq = fopen(path, "r")) {
			unsigned long long khz = 0;
			if (fscanf(freq, "%llu", &khz) == 1)
				infos[i].current_frequency = khz * 1000;
			fclose(freq);
		}
		infos[i].enabled = true;
	}
}


int64
CpuClockSpeed()
{
	FILE* file = fopen("/proc/cpuinfo", "r");
	if (file == NULL)
		return 0;
	char line[256];
	double mhz = 0;
	while (fgets(line, sizeof(line), file) != NULL) {
		// The first processor's line stands for all of them: "cpu MHz : 2400.000" gives
		// 2400000000. Where the file has no such line, the result is 0.
		if (strncmp(line, "cpu MHz", 7) == 0) {
			const char* colon = strchr(line, ':');
			if (colon != NULL)
				mhz = atof(colon + 1);
			break;
		}
	}
	fclose(file);
	return (int64)(mhz * 1000000);
}


bigtime_t
Microseconds(const struct timeval& time)
{
	// Widened before the multiplication, so that the product is worked out in 64 bits.
	return (bigtime_t)time.tv_sec * 1000000 + time.tv_usec;
}


void
FillTeamInfo(pid_t pid, team_info* info)
{
	memset(info, 0, sizeof(*info));
	info->team = pid;
	char path[64];
	snprintf(path, sizeof(path), "/proc/%d/task", (int)pid);
	info->thread_count = CountEntries(path, true);
	info->debugger_nub_thread = -1;
	info->debugger_nub_port = -1;
	// Images and areas are counted for the calling program alone; for other teams both counts stay
	// 0.
	if (pid == getpid()) {
		int32 cookie = 0;
		image_info image;
		while (get_next_image_info(B_CURRENT_TEAM, &cookie, &image) == B_OK)
			info->image_count++;
		ssize_t areaCookie = 0;
		area_info area;
		while (get_next_area_info(B_CURRENT_TEAM, &areaCookie, &area) == B_OK)
			info->area_count++;
	}
	// The command line: its arguments joined by blanks, as far as they fit.
	snprintf(path, sizeof(path), "/proc/%d/cmdline", (int)pid);
	if (FILE* file = fopen(path, "r")) {
		char text[4096];
		size_t length = fread(text, 1, sizeof(text) - 1, file);
		fclose(file);
		// Ends the last argument even when the command line was cut at the buffer's size, so that
		// strlen() below stays inside it.
		text[length] = '\0';
		std::string args;
		// Each argument ends with a zero byte. For "ls" and "-l" the text is 6 bytes long: i goes
		// 0, 3, 6, argc becomes 2 and args "ls -l".
		for (size_t i = 0; i < length; i += strlen(text + i) + 1) {
			if (!args.empty())
				args += ' ';
			args += text + i;
			info->argc++;
		}
		strncpy(info->args, args.c_str(), sizeof(info->args) - 1);
	}
	snprintf(path, sizeof(path), "/proc/%d/status", (int)pid);
	// The line lists several ids, of which the first, the real one, is taken. 64 bits keep every
	// valid id apart from the -1 for a missing line.
	int64 uid = ProcValue(path, "Uid");
	int64 gid = ProcValue(path, "Gid");
	info->uid = uid >= 0 ? (uid_t)uid : 0;
	info->gid = gid >= 0 ? (gid_t)gid : 0;
}

} // namespace


status_t
_get_system_info(system_info* info, size_t size)
{
	if (info == NULL || size != sizeof(system_info))
		return B_BAD_VALUE;
	memset(info, 0, sizeof(*info));

	struct sysinfo figures;
	if (sysinfo(&figures) == 0) {
		bigtime_t now = real_time_clock_usecs();
		// Worked out from the wall clock, so the boot time given shifts when that clock is set.
		info->boot_time = now - (bigtime_t)figures.uptime * 1000000;
		// sysinfo() gives memory sizes in multiples of this unit, not always in bytes.
		uint64 unit = figures.mem_unit > 0 ? figures.mem_unit : 1;
		info->max_pages = (uint64)figures.totalram * unit / B_PAGE_SIZE;
		info->free_memory = (uint64)figures.freeram * unit;
		info->used_pages = info->max_pages - info->free_memory / B_PAGE_SIZE;
		info->max_swap_pages = (uint64)figures.totalswap * unit / B_PAGE_SIZE;
		info->free_swap_pages = (uint64)figures.freeswap * unit / B_PAGE_SIZE;
		info->used_teams = figures.procs;
	}
	int64 cached = ProcValue("/proc/meminfo", "Cached");
	// /proc/meminfo counts in kB, so the figure goes to bytes first and then to pages.
	if (cached > 0)
		info->cached_pages = (uint64)cached * 1024 / B_PAGE_SIZE;
	// Memory that is neither cached nor free. Counted in pages, 1000 in all with 200 cached and
	// 300 free leave 500. With 900 free the minimum limits the subtraction to 800, giving 0 where
	// an unsigned difference would wrap.
	info->needed_memory = (info->max_pages - info->cached_pages) * B_PAGE_SIZE
		- std::min(info->free_memory, (info->max_pages - info->cached_pages) * B_PAGE_SIZE);

	long cpus = sysconf(_SC_NPROCESSORS_ONLN);
	// Brings a failed sysconf() (-1) up to 1, and keeps the number of entries filled below within
	// B_MAX_CPU_COUNT.
	info->cpu_count = (uint32)std::max(1L, std::min(cpus, (long)B_MAX_CPU_COUNT));
	FillCpuTimes(info->cpu_infos, 0, info->cpu_count);
#if defined(__x86_64__)
	info->cpu_type = B_CPU_x86_64;
	info->platform_type = B_64_BIT_PC_PLATFORM;
#elif defined(__i386__)
	info->cpu_type = B_CPU_x86;
	info->platform_type = B_AT_CLONE_PLATFORM;
#elif defined(__aarch64__)
	// No platform type is set from this branch on; it keeps the zero of the memset above.
	info->cpu_type = B_CPU_ARM_64;
#elif defined(__arm__)
	info->cpu_type = B_CPU_ARM;
#elif defined(__riscv)
	info->cpu_type = B_CPU_RISC_V;
#endif
	info->cpu_clock_speed = CpuClockSpeed();

	struct rlimit limit;
	// Without a limit, or when it cannot be read, a fixed figure is given; a limit too large for
	// 32 bits is cut to the largest that fits.
	info->max_threads = getrlimit(RLIMIT_NPROC, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
		? (uint32)std::min<rlim_t>(limit.rlim_cur, UINT32_MAX)
		: 32768;
	// The threads of this program only, unlike used_teams, which comes from the whole system's
	// figures.
	info->used_threads = (uint32)CountEntries("/proc/self/task", true);
	info->max_teams = info->max_threads;
	info->max_sems = 65536;
	info->max_ports = 4096;
	// Each step of the count takes and releases the semaphore lock anew, so semaphores made or
	// deleted meanwhile may or may not be counted.
	int32 cookie = 0;
	sem_info sem;
	while (get_next_sem_info(B_CURRENT_TEAM, &cookie, &sem) == B_OK)
		info->used_sems++;
	// Starts over: the cookie still holds the last semaphore's id, and ports up to that number
	// would be passed over.
	cookie = 0;
	port_info port;
	while (get_next_port_info(B_CURRENT_TEAM, &cookie, &port) == B_OK)
		info->used_ports++;
	info->page_faults = (uint32)std::max<int64>(0, ProcValue("/proc/vmstat", "pgfault"));

	struct utsname names;
	if (uname(&names) == 0) {
		snprintf(info->kernel_name, sizeof(info->kernel_name), "%s", names.sysname);
		// Names longer than the fields are cut.
		snprintf(info->kernel_build_date, sizeof(info->kernel_build_date), "%.31s", names.version);
		snprintf(info->kernel_build_time, sizeof(info->kernel_build_time), "%.31s", names.release);
		// Zero beforehand, because a release such as "6.1-rc2" fills only the first two.
		int major = 0, minor = 0, patch = 0;
		sscanf(names.release, "%d.%d.%d", &major, &minor, &patch);
		// Ordered so that versions compare as plain numbers: 6.1.5 becomes 0x600010005. The major
		// number must be widened first, as shifting a 32-bit int by 32 is undefined.
		info->kernel_version = (int64)major << 32 | (int64)minor << 16 | patch;
	}
	info->abi = 0;
	return B_OK;
}


status_t
get_cpu_info(uint32 firstCPU, uint32 cpuCount, cpu_info* info)
{
	long cpus = sysconf(_SC_NPROCESSORS_ONLN);
	if (info == NULL || cpuCount == 0 || firstCPU >= (uint32)std::max(1L, cpus))
		return B_BAD_VALUE;
	// Cut to the processors there are: with 8 of them, first 6 and count 4, two entries are filled
	// and the rest of the caller's array is left untouched.
	cpuCount = std::min(cpuCount, (uint32)cpus - firstCPU);
	memset(info, 0, sizeof(cpu_info) * cpuCount);
	FillCpuTimes(info, firstCPU, cpuCount);
	return B_OK;
}


int32
is_computer_on(void)
{
	return 1;
}


double
is_computer_on_fire(void)
{
	return 0.0;
}


uint32
real_time_clock(void)
{
	return (uint32)time(NULL);
}


void
set_real_time_clock(uint32 secsSinceJan1st1970)
{
	// Only a program with the right to set the system's clock changes it.
	struct timespec now = {(time_t)secsSinceJan1st1970, 0};
	clock_settime(CLOCK_REALTIME, &now);
}


bigtime_t
real_time_clock_usecs(void)
{
	struct timespec now;
	clock_gettime(CLOCK_REALTIME, &now);
	return (bigtime_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}


nanotime_t
system_time_nsecs(void)
{
	struct timespec now;
	// This clock does not jump when the wall clock is set, so differences between two readings
	// stay meaningful.
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (nanotime_t)now.tv_sec * 1000000000 + now.tv_nsec;
}


status_t
snooze_until(bigtime_t time, int timeBase)
{
	if (timeBase != B_SYSTEM_TIMEBASE)
		return B_BAD_VALUE;
	struct timespec until;
	// Split into seconds and nanoseconds: 2500000 becomes 2 s and 500000000 ns.
	until.tv_sec = time / 1000000;
	until.tv_nsec = (time % 1000000) * 1000;
	int error;
	// The wake-up time is absolute, so after a signal the same call can simply be repeated without
	// working out what is left. The error is the return value here, not errno.
	while ((error = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL)) == EINTR)
		;
	return error == 0 ? B_OK : _vkit_status_for_errno(error);
}


status_t
snooze_etc(bigtime_t amount, int timeBase, uint32 flags)
{
	if (timeBase != B_SYSTEM_TIMEBASE)
		return B_BAD_VALUE;
	// With the flag the amount is a moment on the clock; without it, a length of time, and
	// snooze() returns at once for zero or less.
	if (flags & B_ABSOLUTE_TIMEOUT)
		return snooze_until(amount, timeBase);
	return snooze(amount);
}


bigtime_t
set_alarm(bigtime_t when, uint32 mode)
{
	struct itimerval timer;
	memset(&timer, 0, sizeof(timer));
	// From B_INFINITE_TIMEOUT on the timer stays all zero, which turns off any alarm that is set.
	if (when < B_INFINITE_TIMEOUT) {
		bigtime_t delay = when;
		if (mode == B_ONE_SHOT_ABSOLUTE_ALARM)
			delay = when - system_time();
		// A delay of zero would turn the alarm off instead of ringing it, so a moment already past
		// rings after one microsecond.
		if (delay < 1)
			delay = 1;
		timer.it_value.tv_sec = delay / 1000000;
		timer.it_value.tv_usec = delay % 1000000;
		// Without an interval the timer rings once and is then off.
		if (mode == B_PERIODIC_ALARM)
			timer.it_interval = timer.it_value;
	}
	struct itimerval previous;
	if (setitimer(ITIMER_REAL, &timer, &previous) != 0)
		return B_BAD_VALUE;
	// What was left of the alarm just replaced, or 0 if none was set: the process has a single
	// timer of this kind.
	return Microseconds(previous.it_value);
}


status_t
_get_team_info(team_id id, team_info* info, size_t size)
{
	if (info == NULL || size != sizeof(team_info))
		return B_BAD_VALUE;
	pid_t pid = id == B_CURRENT_TEAM ? getpid() : (pid_t)id;
	// Signal 0 only asks whether the process exists. A refusal for lack of rights means that it
	// does, so only ESRCH counts as missing. Zero and negative ids must not reach kill(), which
	// would take them for process groups.
	if (pid <= 0 || kill(pid, 0) != 0) {
		if (pid <= 0 || errno == ESRCH)
			return B_BAD_TEAM_ID;
	}
	FillTeamInfo(pid, info);
	return B_OK;
}


status_t
_get_next_team_info(int32* cookie, team_info* info, size_t size)
{
	if (cookie == NULL || info == NULL || size != sizeof(team_info))
		return B_BAD_VALUE;
	pid_t next = 0;
	if (DIR* dir = opendir("/proc")) {
		// The entries come in no promised order, so the whole directory is searched for the
		// smallest id above the cookie: from 40, 7 and 12 with cookie 7, it picks 12. Names that
		// are not numbers give 0 and never exceed a cookie of 0 or more.
		while (struct dirent* entry = readdir(dir)) {
			pid_t pid = (pid_t)atoi(entry->d_name);
			if (pid > *cookie && (next == 0 || pid < next))
				next = pid;
		}
		closedir(dir);
	}
	if (next == 0)
		return B_BAD_VALUE;
	*cookie = next;
	FillTeamInfo(next, info);
	return B_OK;
}


status_t
_get_team_usage_info(team_id team, int32 who, team_usage_info* info, size_t size)
{
	if (info == NULL || size != sizeof(team_usage_info))
		return B_BAD_VALUE;
	if (team != B_CURRENT_TEAM && team != getpid())
		return B_BAD_TEAM_ID;
	struct rusage usage;
	// Any value but B_TEAM_USAGE_CHILDREN gives the program's own times. The children's times
	// cover only those that have ended and been waited for.
	if (getrusage(who == B_TEAM_USAGE_CHILDREN ? RUSAGE_CHILDREN : RUSAGE_SELF, &usage) != 0)
		return B_BAD_VALUE;
	info->user_time = Microseconds(usage.ru_utime);
	info->kernel_time = Microseconds(usage.ru_stime);
	return B_OK;
}


int32
suggest_thread_priority(uint32 taskFlags, int32 periodHz, bigtime_t jitter, bigtime_t length)
{
	(void)jitter;
	(void)length;
	// Tested from the most urgent kind of work down, so mixed flags get the highest match: audio
	// playback with offline processing gives B_REAL_TIME_DISPLAY_PRIORITY. The period matters only
	// when none of the flags tested is set.
	if (taskFlags & (B_LIVE_AUDIO_MANIPULATION | B_AUDIO_RECORDING | B_MIDI_PROCESSING))
		return B_URGENT_PRIORITY;
	if (taskFlags & (B_AUDIO_PLAYBACK | B_LIVE_VIDEO_MANIPULATION | B_VIDEO_RECORDING))
		return B_REAL_TIME_DISPLAY_PRIORITY;
	if (taskFlags & (B_VIDEO_PLAYBACK | B_LIVE_3D_RENDERING))
		return B_URGENT_DISPLAY_PRIORITY;
	if (taskFlags & (B_USER_INPUT_HANDLING | B_STATUS_RENDERING))
		return B_DISPLAY_PRIORITY;
	if (taskFlags & (B_OFFLINE_PROCESSING | B_NUMBER_CRUNCHING))
		return B_LOW_PRIORITY;
	// Periodic work of the default kind: the more often, the more urgent.
	if (periodHz >= 100)
		return B_DISPLAY_PRIORITY;
	return B_NORMAL_PRIORITY;
}


bigtime_t
estimate_max_scheduling_latency(thread_id)
{
	// The same for every thread: the scheduler's own figure where the system gives it, else its usual period.
	int64 latency = -1;
	if (FILE* file = fopen("/proc/sys/kernel/sched_latency_ns", "r")) {
		long long nanoseconds;
		// Turned into microseconds: 24000000 becomes 24000. A figure below 1000 turns into 0 and
		// falls back to the default below.
		if (fscanf(file, "%lld", &nanoseconds) == 1)
			latency = nanoseconds / 1000;
		fclose(file);
	}
	return latency > 0 ? latency : 6000;
}


port_id
install_default_debugger(port_id)
{
	// Debugger ports, breakpoints and watchpoints are refused whatever the arguments; of the
	// debugger calls here, only wait_for_debugger() acts.
	return B_UNSUPPORTED;
}


port_id
install_team_debugger(team_id, port_id)
{
	return B_UNSUPPORTED;
}


status_t
remove_team_debugger(team_id)
{
	return B_UNSUPPORTED;
}


status_t
debug_thread(thread_id)
{
	return B_UNSUPPORTED;
}


void
wait_for_debugger(void)
{
	fprintf(
		stderr, "wait_for_debugger: process %d waits for a debugger to attach\n", (int)getpid());
	fflush(stderr);
	// TracerPid is 0 while nothing is attached, and ProcValue() gives -1 if it cannot be read;
	// both keep the loop going, with a look every tenth of a second.
	while (ProcValue("/proc/self/status", "TracerPid") <= 0)
		snooze(100000);
}


status_t
set_debugger_breakpoint(void*)
{
	return B_UNSUPPORTED;
}


status_t
clear_debugger_breakpoint(void*)
{
	return B_UNSUPPORTED;
}


status_t
set_debugger_watchpoint(void*, uint32, int32)
{
	return B_UNSUPPORTED;
}


status_t
clear_debugger_watchpoint(void*)
{
	return B_UNSUPPORTED;
}
