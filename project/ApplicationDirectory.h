/*
 * The application directory: the folder that holds the running program's
 * file, found from the application object's own file (a link is not
 * followed), as an absolute path without a trailing slash.
 */
#ifndef VILO_APPLICATION_DIRECTORY_H
#define VILO_APPLICATION_DIRECTORY_H

#include <String.h>
#include <SupportDefs.h>

// B_NO_INIT before the application object exists; otherwise what the
// platform answered when it could not give the file or its folder.
status_t FindApplicationDirectory(BString* directory);

#endif // VILO_APPLICATION_DIRECTORY_H
