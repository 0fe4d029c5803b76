/*
 * SIGTERM, SIGINT and SIGHUP as the user's Quit: the first one posts B_QUIT_REQUESTED to the
 * application, a second one ends the process, killed by that signal, a third one at once.
 * Standard output is flushed in the first two cases. A signal the program handles, ignores or
 * blocks itself when the application is made is left to it.
 *
 * A handler that only counts the signal and writes it to a pipe takes them, and a thread of the
 * kit reads the pipe and acts. Under the thread sanitizer, which holds a handler back until the
 * thread it interrupted next calls into the C library, they are blocked in the thread that
 * makes the application instead, and so in every thread started from it afterwards, and the
 * kit's thread takes them from a signalfd. Child programs start with the signals let through
 * (after fork(), and where the kit starts them).
 */
#ifndef _VKIT_QUIT_SIGNALS_H
#define _VKIT_QUIT_SIGNALS_H

#include <spawn.h>

class BMessenger;

namespace vkit {

/* Sends the quit request of a first signal to this application from now on (taking the
 * signals the first time); an invalid messenger sends it nowhere. */
void QuitOnSignals(const BMessenger& application);

/* Makes a program started with these attributes begin with the calling thread's signal mask,
 * less the signals the kit holds back here. */
void LetQuitSignalsThrough(posix_spawnattr_t* attributes);

} // namespace vkit

#endif /* _VKIT_QUIT_SIGNALS_H */
