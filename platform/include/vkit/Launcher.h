/*
 * Starting programs from argument vectors, never through a command
 * interpreter, and the stand-ins for the platform's own programs. The
 * public face is load_image() / wait_for_thread() (image.h, OS.h) and
 * BRoster::Launch(); this is the kit's own layer under them.
 */
#ifndef _VKIT_LAUNCHER_H
#define _VKIT_LAUNCHER_H

#include <OS.h>

#include <string>
#include <vector>

namespace vkit {

/*
 * Starts argv[0] (a path, or a name looked up on PATH) with the arguments
 * as given. environment NULL means this process's. pathPrefix, when given,
 * goes first on the child's PATH. The id can be waited for with
 * WaitForProgram() or wait_for_thread(); a program nobody waits for is
 * reaped all the same. When it cannot be started: the error, and one line
 * naming the program on standard error.
 */
status_t StartProgram(const std::vector<std::string>& argv, thread_id* id,
	const char* const* environment = NULL, const char* pathPrefix = NULL);
/* Waits for a started program (the calling looper counts as parked); B_BAD_THREAD_ID if unknown. */
status_t WaitForProgram(thread_id id, int32* exitStatus);
/* Sends a signal to a started program, if it has not ended yet (kill_thread(), suspend_thread()
 * and resume_thread() on its id); B_BAD_THREAD_ID when the id is no program the kit started. */
status_t SignalProgram(thread_id id, int signal);

/* Starts a program the platform's way, with its stand-ins: what load_image() does. */
status_t LaunchSystemProgram(
	const std::vector<std::string>& argv, thread_id* id, const char* const* environment = NULL);
/* Opens a web address or a file with the desktop's opener. */
status_t OpenURL(const char* url, thread_id* id = NULL);

/* Whether a display is there to show a program's window (DISPLAY or WAYLAND_DISPLAY,
 * unless VILO_BACKEND is "headless"). */
bool HasDisplay();

/*
 * The folder of the kit's own command-line tools (its make, say), put first
 * on PATH for the Terminal's script: SetToolDirectory()'s value, else
 * $VILO_KIT_BIN, else "kit/bin" beside the running program's file.
 */
void SetToolDirectory(const char* path);
std::string ToolDirectory();

} // namespace vkit

#endif /* _VKIT_LAUNCHER_H */
