/*
 * Which file the kit reports as the running program's own (the application
 * directory is its folder): the path set here, else $VILO_APP_FILE, else
 * the executable itself. Tests give each process its own application
 * directory this way; child processes inherit it through the variable.
 */
#ifndef _VKIT_APP_FILE_H
#define _VKIT_APP_FILE_H

#include <string>

namespace vkit {

void SetAppFile(const char* path);
std::string AppFile();

/* The command line that BApplication::Run() hands to the program (taken from main's). */
void SetArguments(int argc, const char* const* argv);

} // namespace vkit

#endif /* _VKIT_APP_FILE_H */
