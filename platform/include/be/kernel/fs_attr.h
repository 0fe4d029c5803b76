/*
 * Attributes of file-system nodes: named, typed values kept beside a file's
 * data. On this system they are the node's extended attributes of the
 * "user." name space: the attribute NAME is "user.NAME", its value the type
 * code (4 bytes, little-endian) followed by the data. A file system that
 * keeps none (or a node that cannot have them, a link say) answers
 * B_UNSUPPORTED; Linux limits a value to what one block of the file
 * system holds (about 4 KiB on ext4).
 *
 * As on the platform the calls answer -1 and set errno to the error code
 * (B_ENTRY_NOT_FOUND for a missing attribute, ...). fs_read_attr() ignores
 * the type; fs_write_attr() at position 0 replaces the whole value, and
 * further on keeps what is before it. The attribute folders list the
 * attributes' names; their DIR is the kit's own, for these calls only.
 */
#ifndef _FS_ATTR_H
#define _FS_ATTR_H

#include <BeBuild.h>
#include <SupportDefs.h>

#include <dirent.h>

typedef struct attr_info {
	uint32 type;
	off_t size;
} attr_info;

#ifdef __cplusplus
extern "C" {
#endif

ssize_t fs_read_attr(
	int fd, const char* attribute, uint32 type, off_t pos, void* buffer, size_t readBytes);
ssize_t fs_write_attr(
	int fd, const char* attribute, uint32 type, off_t pos, const void* buffer, size_t writeBytes);
int fs_remove_attr(int fd, const char* attribute);
int fs_stat_attr(int fd, const char* attribute, struct attr_info* attrInfo);

// Attributes cannot be opened as files here: these answer -1 with errno ENOTSUP.
int fs_open_attr(const char* path, const char* attribute, uint32 type, int openMode);
int fs_fopen_attr(int fd, const char* attribute, uint32 type, int openMode);
int fs_close_attr(int fd);

DIR* fs_open_attr_dir(const char* path);
DIR* fs_lopen_attr_dir(const char* path);
DIR* fs_fopen_attr_dir(int fd);
int fs_close_attr_dir(DIR* dir);
struct dirent* fs_read_attr_dir(DIR* dir);
void fs_rewind_attr_dir(DIR* dir);

#ifdef __cplusplus
}
#endif

#endif /* _FS_ATTR_H */
