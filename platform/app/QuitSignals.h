/*
 * SIGTERM, SIGINT and SIGHUP as the user's Quit: the first one posts B_QUIT_REQUESTED to the
 * application, a second one ends the process at once, killed by that signal. Standard output
 * is flushed in both cases. A signal the program handles or ignores itself is left to it.
 *
 * The handler only counts the signal and writes it to a pipe; a thread of the kit reads the
 * pipe and does the rest, since flushing and posting are not safe inside a signal handler. A
 * third signal, or a second one while that thread cannot run, ends the process from the
 * handler itself.
 */
#ifndef _VKIT_QUIT_SIGNALS_H
#define _VKIT_QUIT_SIGNALS_H

class BMessenger;

namespace vkit {

/* Sends the quit request of a first signal to this application from now on (installing the
 * handlers the first time); an invalid messenger sends it nowhere. */
void QuitOnSignals(const BMessenger& application);

} // namespace vkit

#endif /* _VKIT_QUIT_SIGNALS_H */
