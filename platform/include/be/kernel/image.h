/*
 * Starting programs. load_image() runs a program from an argument vector,
 * never through a command interpreter: every argument reaches the program
 * unchanged. argv[0] names the program: a path, or a name looked up on PATH.
 * The platform's own programs (the Tracker, the Terminal) are mapped to
 * their stand-ins on this system.
 *
 * The program starts at once; resume_thread() on its id does nothing more.
 * wait_for_thread() waits for it to end and gives its exit status. A program
 * that cannot be started gives a negative status (B_ENTRY_NOT_FOUND,
 * B_PERMISSION_DENIED, ...) and one line naming it on standard error.
 */
#ifndef _IMAGE_H
#define _IMAGE_H

#include <BeBuild.h>
#include <OS.h>
#include <sys/param.h>

#ifdef __cplusplus
extern "C" {
#endif

extern char** environ;

thread_id load_image(int32 argc, const char** argv, const char** environ);

#ifdef __cplusplus
}
#endif

#endif /* _IMAGE_H */
