/*
 * For stress tests: with VILO_WATCHDOG=SECONDS set when BApplication::Run() starts, a thread of
 * the kit looks at every looper four times a second. One that has had a message waiting, or
 * has been inside one message, for that long without taking its next one, while not waiting
 * for the user (an alert's answer, a program it started), has stopped answering: the watchdog
 * names each such looper on standard error, prints every thread's stack there (gdb, attached
 * to the program), and ends the program with status 70.
 */
#ifndef _VKIT_WATCHDOG_H
#define _VKIT_WATCHDOG_H

namespace vkit {

/* Starts the watchdog when VILO_WATCHDOG asks for it; does nothing otherwise. */
void StartWatchdog();

} // namespace vkit

#endif /* _VKIT_WATCHDOG_H */
