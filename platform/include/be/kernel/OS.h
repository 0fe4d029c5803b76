/*
 * The kernel kit: threads, semaphores, ports, areas, teams, time and the system's figures.
 *
 * Threads: ids are the kernel's thread ids, so every thread of the program has one, be it
 * spawned here, a looper's or the main thread. spawn_thread() makes a thread that waits until
 * resume_thread() starts it. suspend_thread() stops a running thread wherever it is until
 * resume_thread() (suspensions do not nest); kill_thread() ends it at once, running the
 * destructors of what it has on its stack, and wait_for_thread() then gives B_INTERRUPTED as
 * its exit value. Killing the main thread ends the program. A thread suspended or killed while
 * it holds a lock keeps it, as on the platform. A program started with load_image() is waited
 * for and killed like a thread.
 *
 * Semaphores, ports and areas belong to this program: other programs do not see them.
 * delete_sem() and delete_port() wake their waiters with B_BAD_SEM_ID and B_BAD_PORT_ID.
 * Priorities above B_NORMAL_PRIORITY need the right to raise them on this system; without it
 * the thread keeps running at the normal priority, though it reports the one asked for.
 */
#ifndef _OS_H
#define _OS_H

#include <BeBuild.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

#define B_OS_NAME_LENGTH 32
#define B_PAGE_SIZE 4096

// Flags of the timed calls (acquire_sem_etc(), read_port_etc(), snooze_etc(), ...).
enum {
	B_CAN_INTERRUPT = 0x01,
	B_CHECK_PERMISSION = 0x04,
	B_KILL_CAN_INTERRUPT = 0x20,
	B_DO_NOT_RESCHEDULE = 0x02,
	B_RELEASE_ALL = 0x08,
	B_RELEASE_IF_WAITING_ONLY = 0x10,
	B_TIMEOUT = 0x08,
	B_RELATIVE_TIMEOUT = 0x08,
	B_ABSOLUTE_TIMEOUT = 0x10
};

#define B_CURRENT_TEAM 0
#define B_SYSTEM_TEAM 1
#define B_SYSTEM_TIMEBASE 0

// Areas.
typedef struct area_info {
	area_id area;
	char name[B_OS_NAME_LENGTH];
	size_t size;
	uint32 lock;
	uint32 protection;
	team_id team;
	uint32 ram_size;
	uint32 copy_count;
	uint32 in_count;
	uint32 out_count;
	void* address;
} area_info;

enum {
	B_ANY_ADDRESS = 0,
	B_EXACT_ADDRESS = 1,
	B_BASE_ADDRESS = 2,
	B_CLONE_ADDRESS = 3,
	B_ANY_KERNEL_ADDRESS = 4,
	B_RANDOMIZED_ANY_ADDRESS = 6,
	B_RANDOMIZED_BASE_ADDRESS = 7
};

enum {
	B_NO_LOCK = 0,
	B_LAZY_LOCK = 1,
	B_FULL_LOCK = 2,
	B_CONTIGUOUS = 3,
	B_LOMEM = 4,
	B_32_BIT_FULL_LOCK = 5,
	B_32_BIT_CONTIGUOUS = 6
};

#define B_READ_AREA 0x01
#define B_WRITE_AREA 0x02
#define B_EXECUTE_AREA 0x04
#define B_STACK_AREA 0x08
#define B_CLONEABLE_AREA 0x100

// Ports.
typedef struct port_info {
	port_id port;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	int32 capacity;
	int32 queue_count;
	int32 total_count;
} port_info;

#define B_MAX_PORT_COUNT 4096

// Semaphores.
typedef struct sem_info {
	sem_id sem;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	int32 count;
	thread_id latest_holder;
} sem_info;

// Teams.
typedef struct team_info {
	team_id team;
	int32 thread_count;
	int32 image_count;
	int32 area_count;
	thread_id debugger_nub_thread;
	port_id debugger_nub_port;
	int32 argc;
	char args[64];
	uid_t uid;
	gid_t gid;
} team_info;

typedef struct team_usage_info {
	bigtime_t user_time;
	bigtime_t kernel_time;
} team_usage_info;

enum {
	B_TEAM_USAGE_SELF = 0,
	B_TEAM_USAGE_CHILDREN = -1
};

// Threads.
typedef enum {
	B_THREAD_RUNNING = 1,
	B_THREAD_READY,
	B_THREAD_RECEIVING,
	B_THREAD_ASLEEP,
	B_THREAD_SUSPENDED,
	B_THREAD_WAITING
} thread_state;

typedef struct thread_info {
	thread_id thread;
	team_id team;
	char name[B_OS_NAME_LENGTH];
	thread_state state;
	int32 priority;
	sem_id sem;
	bigtime_t user_time;
	bigtime_t kernel_time;
	void* stack_base;
	void* stack_end;
} thread_info;

enum {
	B_IDLE_PRIORITY = 0,
	B_LOWEST_ACTIVE_PRIORITY = 1,
	B_LOW_PRIORITY = 5,
	B_NORMAL_PRIORITY = 10,
	B_DISPLAY_PRIORITY = 15,
	B_URGENT_DISPLAY_PRIORITY = 20,
	B_REAL_TIME_DISPLAY_PRIORITY = 100,
	B_URGENT_PRIORITY = 110,
	B_REAL_TIME_PRIORITY = 120
};

#define B_FIRST_REAL_TIME_PRIORITY B_REAL_TIME_DISPLAY_PRIORITY
#define B_MIN_PRIORITY B_IDLE_PRIORITY
#define B_MAX_PRIORITY B_REAL_TIME_PRIORITY

typedef int32 (*thread_func)(void* data);
#define thread_entry thread_func

// The system.
#define B_MAX_CPU_COUNT 64

typedef enum cpu_types {
	B_CPU_UNKNOWN = 0,
	B_CPU_x86 = 0x1000,
	B_CPU_x86_64 = 0x2000,
	B_CPU_ARM = 0x3000,
	B_CPU_ARM_64 = 0x4000,
	B_CPU_PPC = 0x5000,
	B_CPU_RISC_V = 0x6000
} cpu_type;

typedef struct cpu_info {
	bigtime_t active_time;
	uint64 current_frequency;
	bool enabled;
} cpu_info;

typedef enum platform_types {
	B_AT_CLONE_PLATFORM = 2,
	B_64_BIT_PC_PLATFORM = 10,
	B_UNKNOWN_PLATFORM = 0
} platform_type;

typedef struct system_info {
	bigtime_t boot_time;
	uint32 cpu_count;
	enum cpu_types cpu_type;
	int32 cpu_revision;
	cpu_info cpu_infos[B_MAX_CPU_COUNT];
	int64 cpu_clock_speed;
	int64 bus_clock_speed;
	enum platform_types platform_type;
	uint64 max_pages;
	uint64 used_pages;
	uint64 cached_pages;
	uint64 block_cache_pages;
	uint64 ignored_pages;
	uint64 needed_memory;
	uint64 free_memory;
	uint64 max_swap_pages;
	uint64 free_swap_pages;
	uint32 page_faults;
	uint32 max_sems;
	uint32 used_sems;
	uint32 max_ports;
	uint32 used_ports;
	uint32 max_threads;
	uint32 used_threads;
	uint32 max_teams;
	uint32 used_teams;
	char kernel_name[B_FILE_NAME_LENGTH];
	char kernel_build_date[B_OS_NAME_LENGTH];
	char kernel_build_time[B_OS_NAME_LENGTH];
	int64 kernel_version;
	uint32 abi;
} system_info;

#ifdef __cplusplus
extern "C" {
#endif

// Threads.
thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data);
status_t kill_thread(thread_id thread);
status_t resume_thread(thread_id thread);
status_t suspend_thread(thread_id thread);
status_t rename_thread(thread_id thread, const char* newName);
// The previous priority, or B_BAD_THREAD_ID.
status_t set_thread_priority(thread_id thread, int32 newPriority);
void exit_thread(status_t status);
// Waits until a thread (or a program started by load_image()) has ended. A thread that was
// never resumed is started first.
status_t wait_for_thread(thread_id thread, status_t* returnValue);
status_t on_exit_thread(void (*callback)(void*), void* data);
// The calling thread's id when name is NULL; otherwise the thread of that name, or
// B_NAME_NOT_FOUND.
thread_id find_thread(const char* name);

// One message a thread: send_data() waits while the thread has one it has not read, and
// receive_data() waits for one.
status_t send_data(thread_id thread, int32 code, const void* buffer, size_t bufferSize);
int32 receive_data(thread_id* sender, void* buffer, size_t bufferSize);
bool has_data(thread_id thread);

status_t _get_thread_info(thread_id id, thread_info* info, size_t size);
status_t _get_next_thread_info(team_id team, int32* cookie, thread_info* info, size_t size);
#define get_thread_info(id, info) _get_thread_info((id), (info), sizeof(*(info)))
#define get_next_thread_info(team, cookie, info) \
	_get_next_thread_info((team), (cookie), (info), sizeof(*(info)))

// Semaphores.
sem_id create_sem(int32 count, const char* name);
status_t delete_sem(sem_id id);
status_t acquire_sem(sem_id id);
status_t acquire_sem_etc(sem_id id, int32 count, uint32 flags, bigtime_t timeout);
status_t release_sem(sem_id id);
status_t release_sem_etc(sem_id id, int32 count, uint32 flags);
// The count; negative, it is the number of units the waiting threads want.
status_t get_sem_count(sem_id id, int32* threadCount);
status_t set_sem_owner(sem_id id, team_id team);
status_t switch_sem(sem_id semToBeReleased, sem_id id);
status_t switch_sem_etc(
	sem_id semToBeReleased, sem_id id, int32 count, uint32 flags, bigtime_t timeout);

status_t _get_sem_info(sem_id id, sem_info* info, size_t size);
status_t _get_next_sem_info(team_id team, int32* cookie, sem_info* info, size_t size);
#define get_sem_info(sem, info) _get_sem_info((sem), (info), sizeof(*(info)))
#define get_next_sem_info(team, cookie, info) \
	_get_next_sem_info((team), (cookie), (info), sizeof(*(info)))

// Ports: queues of messages of a code and bytes, holding up to their capacity.
port_id create_port(int32 capacity, const char* name);
port_id find_port(const char* name);
ssize_t read_port(port_id port, int32* code, void* buffer, size_t bufferSize);
ssize_t read_port_etc(
	port_id port, int32* code, void* buffer, size_t bufferSize, uint32 flags, bigtime_t timeout);
status_t write_port(port_id port, int32 code, const void* buffer, size_t bufferSize);
status_t write_port_etc(port_id port, int32 code, const void* buffer, size_t bufferSize,
	uint32 flags, bigtime_t timeout);
// No more writes; what is queued can still be read.
status_t close_port(port_id port);
status_t delete_port(port_id port);
// The size of the next message, waiting for one.
ssize_t port_buffer_size(port_id port);
ssize_t port_buffer_size_etc(port_id port, uint32 flags, bigtime_t timeout);
ssize_t port_count(port_id port);
status_t set_port_owner(port_id port, team_id team);

status_t _get_port_info(port_id port, port_info* info, size_t size);
status_t _get_next_port_info(team_id team, int32* cookie, port_info* info, size_t size);
#define get_port_info(port, info) _get_port_info((port), (info), sizeof(*(info)))
#define get_next_port_info(team, cookie, info) \
	_get_next_port_info((team), (cookie), (info), sizeof(*(info)))

// Areas: pages of memory by name. A clone shows the same memory at another address.
area_id create_area(const char* name, void** startAddress, uint32 addressSpec, size_t size,
	uint32 lock, uint32 protection);
area_id clone_area(
	const char* name, void** destAddress, uint32 addressSpec, uint32 protection, area_id source);
area_id find_area(const char* name);
area_id area_for(void* address);
status_t delete_area(area_id id);
status_t resize_area(area_id id, size_t newSize);
status_t set_area_protection(area_id id, uint32 newProtection);

status_t _get_area_info(area_id id, area_info* info, size_t size);
status_t _get_next_area_info(team_id team, ssize_t* cookie, area_info* info, size_t size);
#define get_area_info(id, info) _get_area_info((id), (info), sizeof(*(info)))
#define get_next_area_info(team, cookie, info) \
	_get_next_area_info((team), (cookie), (info), sizeof(*(info)))

// Teams: this program and the others of the system (their process ids).
status_t kill_team(team_id team);
status_t _get_team_info(team_id id, team_info* info, size_t size);
status_t _get_next_team_info(int32* cookie, team_info* info, size_t size);
status_t _get_team_usage_info(team_id team, int32 who, team_usage_info* info, size_t size);
#define get_team_info(id, info) _get_team_info((id), (info), sizeof(*(info)))
#define get_next_team_info(cookie, info) _get_next_team_info((cookie), (info), sizeof(*(info)))
#define get_team_usage_info(team, who, info) \
	_get_team_usage_info((team), (who), (info), sizeof(*(info)))

// Time. system_time() counts microseconds since the computer started; real_time_clock()
// seconds since 1970.
uint32 real_time_clock(void);
void set_real_time_clock(uint32 secsSinceJan1st1970);
bigtime_t real_time_clock_usecs(void);
nanotime_t system_time_nsecs(void);
status_t snooze_until(bigtime_t time, int timeBase);
status_t snooze_etc(bigtime_t amount, int timeBase, uint32 flags);
// SIGALRM for the program at a time (B_ONE_SHOT_ABSOLUTE_ALARM), after a time
// (B_ONE_SHOT_RELATIVE_ALARM) or every period (B_PERIODIC_ALARM); B_INFINITE_TIMEOUT takes
// the alarm back. Gives the time that was left before the previous alarm.
bigtime_t set_alarm(bigtime_t when, uint32 mode);

enum {
	B_ONE_SHOT_ABSOLUTE_ALARM = 1,
	B_ONE_SHOT_RELATIVE_ALARM,
	B_PERIODIC_ALARM
};

// The system.
status_t _get_system_info(system_info* info, size_t size);
#define get_system_info(info) _get_system_info((info), sizeof(*(info)))
status_t get_cpu_info(uint32 firstCPU, uint32 cpuCount, cpu_info* info);
int32 is_computer_on(void);
double is_computer_on_fire(void);

// Prints the message on standard error and stops the program (abort()).
void debugger(const char* message);
// Whether a crash goes to the debugger; the previous setting. This system has no debugger to
// go to, so the setting is only kept.
int disable_debugger(int state);

#ifdef __cplusplus
}
#endif

#endif /* _OS_H */
