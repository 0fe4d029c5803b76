/*
 * Attributes of file-system nodes: names, types and values.
 */
#ifndef _FS_ATTR_H
#define _FS_ATTR_H

#include <BeBuild.h>
#include <SupportDefs.h>

#include <dirent.h>

#endif /* _FS_ATTR_H */
