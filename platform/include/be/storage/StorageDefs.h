/* Limits and open modes of the storage kit. */
#ifndef _STORAGE_DEFS_H
#define _STORAGE_DEFS_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/param.h>

#define B_DEV_NAME_LENGTH 128
#define B_FILE_NAME_LENGTH 256
#define B_PATH_NAME_LENGTH 1024
/* 256 - 1 = 255, one less than the file name limit. */
#define B_ATTR_NAME_LENGTH (B_FILE_NAME_LENGTH - 1)
#define B_MIME_TYPE_MAX_LENGTH 256
#define B_MAX_SYMLINKS 16

/* The access modes are values, not bits: O_RDONLY is 0 on Linux, so compare under O_ACCMODE. */
#define B_READ_ONLY O_RDONLY
#define B_WRITE_ONLY O_WRONLY
#define B_READ_WRITE O_RDWR
/* Defined by POSIX only together with B_CREATE_FILE. */
#define B_FAIL_IF_EXISTS O_EXCL
#define B_CREATE_FILE O_CREAT
#define B_ERASE_FILE O_TRUNC
#define B_OPEN_AT_END O_APPEND

#define B_FILE_NODE 0x01
#define B_SYMLINK_NODE 0x02
#define B_DIRECTORY_NODE 0x04
/* 0x01 | 0x02 | 0x04; a new kind's bit must join it. */
#define B_ANY_NODE 0x07

#endif /* _STORAGE_DEFS_H */
