/*
 * Indexes of attributes on a volume. Linux file systems keep none: the
 * index folder of every volume is empty, and making or removing an index
 * answers -1 with errno B_UNSUPPORTED.
 */
#ifndef _FS_INDEX_H
#define _FS_INDEX_H

#include <BeBuild.h>
#include <SupportDefs.h>

#include <dirent.h>

typedef struct index_info {
	uint32 type;
	off_t size;
	time_t modification_time;
	time_t creation_time;
	uid_t uid;
	gid_t gid;
} index_info;

#ifdef __cplusplus
extern "C" {
#endif

DIR* fs_open_index_dir(dev_t device);
int fs_close_index_dir(DIR* indexDirectory);
struct dirent* fs_read_index_dir(DIR* indexDirectory);
void fs_rewind_index_dir(DIR* indexDirectory);
int fs_create_index(dev_t device, const char* name, uint32 type, uint32 flags);
int fs_remove_index(dev_t device, const char* name);
int fs_stat_index(dev_t device, const char* name, struct index_info* indexInfo);

#ifdef __cplusplus
}
#endif

#endif /* _FS_INDEX_H */
