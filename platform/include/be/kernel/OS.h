/*
 * Threads, time and system limits. Thread ids are the kernel's thread ids;
 * a program started with load_image() is waited for with wait_for_thread()
 * like a thread.
 */
#ifndef _OS_H
#define _OS_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <StorageDefs.h>

#define B_OS_NAME_LENGTH 32
#define B_PAGE_SIZE 4096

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

typedef int32 (*thread_func)(void* data);
#define thread_entry thread_func

#ifdef __cplusplus
extern "C" {
#endif

/* The calling thread's id when name is NULL; otherwise a kit thread of that name, or an error. */
thread_id find_thread(const char* name);

/* Creates a thread that waits until resume_thread() starts it. */
thread_id spawn_thread(thread_func function, const char* name, int32 priority, void* data);
status_t resume_thread(thread_id thread);
/* Waits until a spawned thread or a program started by load_image() has ended. */
status_t wait_for_thread(thread_id thread, status_t* returnValue);
status_t rename_thread(thread_id thread, const char* newName);
void exit_thread(status_t status);

/* Prints the message on standard error and stops the program (abort). */
void debugger(const char* message);

#ifdef __cplusplus
}
#endif

#endif /* _OS_H */
