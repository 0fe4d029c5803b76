/*
 * Attributes of file-system nodes: named, typed values beside a file's data. On this system
 * they are the file system's extended attributes in the "user." namespace: attribute NAME is
 * "user.NAME", holding the bytes as they are, and its type code is kept beside it in
 * "user.be:type:NAME" (four bytes, the code's characters in order); an attribute written by
 * other programs, without one, reads as B_RAW_TYPE. A file system without extended attributes
 * gives ENOTSUP. Attributes cannot be opened as files (fs_open_attr() gives ENOTSUP).
 *
 * Like the C library's calls these return -1 and set errno on failure; ENOENT for an
 * attribute that does not exist.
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

int fs_open_attr(const char* path, const char* attribute, uint32 type, int openMode);
int fs_fopen_attr(int fd, const char* attribute, uint32 type, int openMode);
int fs_close_attr(int fd);

// The names of a node's attributes, one dirent each.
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
