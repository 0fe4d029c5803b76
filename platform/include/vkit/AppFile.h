/*
 * Which file the kit reports as the running program's own (the application
 * directory is its folder): the path set here, else $VILO_APP_FILE, else the
 * path the program was started by, else the executable itself. Tests give
 * each process its own application directory this way; child processes
 * inherit it through the variable.
 *
 * The started path is argv[0] as the program was started: a name looked up
 * on PATH, or a path taken from the current folder at start-up, with the
 * last link not followed. A program started through a link in another
 * folder therefore runs with that folder as its application directory. A
 * started path that does not lead to the running executable (a name made
 * up by the starter) is not used.
 */
#ifndef _VKIT_APP_FILE_H
#define _VKIT_APP_FILE_H

#include <string>

namespace vkit {

void SetAppFile(const char* path);
std::string AppFile();

/* The absolute path by which argv0 was started with this PATH (NULL: the
 * system's default), leading to executable; empty when it does not. */
std::string StartedFile(const char* argv0, const char* path, const char* executable);

/* The command line that BApplication::Run() hands to the program (taken from main's). */
void SetArguments(int argc, const char* const* argv);

} // namespace vkit

#endif /* _VKIT_APP_FILE_H */
