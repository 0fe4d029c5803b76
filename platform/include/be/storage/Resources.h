/*
 * BResources: typed, numbered and named data kept in a file.
 */
#ifndef _RESOURCES_H
#define _RESOURCES_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <File.h>

class BResources;

#endif /* _RESOURCES_H */
