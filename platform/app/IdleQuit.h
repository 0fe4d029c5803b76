/*
 * Settings for tests that run a program from outside, read from the
 * environment when BApplication::Run() starts:
 *
 *   VILO_QUIT_WHEN_IDLE   non-empty and not "0": once the program is idle
 *                         (every window has drawn, every queue is empty),
 *                         B_QUIT_REQUESTED is posted to the application, as
 *                         a user's Quit would, once.
 *   VILO_WINDOW_REPORT    a file: at that same moment the shown windows are
 *                         written to it, one line for each window (its title
 *                         and frame) followed by its views, indented by
 *                         depth, in their order among their siblings:
 *
 *                           window "Title" (left, top, right, bottom)
 *                           	BMenuBar "menu_bar" (0, 0, 523, 19)
 *
 *                         The file is written only with VILO_QUIT_WHEN_IDLE.
 */
#ifndef _VKIT_IDLE_QUIT_H
#define _VKIT_IDLE_QUIT_H

#include <string>

namespace vkit {

/* Starts the watcher when VILO_QUIT_WHEN_IDLE asks for it; does nothing otherwise. */
void StartQuitWhenIdle();

/* The report of the shown windows, as VILO_WINDOW_REPORT gets it. */
std::string ShownWindowsReport();

} // namespace vkit

#endif /* _VKIT_IDLE_QUIT_H */
