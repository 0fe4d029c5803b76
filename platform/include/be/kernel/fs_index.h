/*
 * Indexes of attributes on a volume.
 */
#ifndef _FS_INDEX_H
#define _FS_INDEX_H

#include <BeBuild.h>
#include <SupportDefs.h>

#include <dirent.h>

#endif /* _FS_INDEX_H */
