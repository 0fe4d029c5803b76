/*
 * Volumes: their devices and what their file systems can do.
 */
#ifndef _FS_INFO_H
#define _FS_INFO_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <OS.h>

#include <sys/types.h>

#endif /* _FS_INFO_H */
