/*
 * BResourceStrings: strings kept among a file's resources.
 */
#ifndef _RESOURCE_STRINGS_H
#define _RESOURCE_STRINGS_H

#include <Entry.h>
#include <Locker.h>

class BResourceStrings;

#endif /* _RESOURCE_STRINGS_H */
