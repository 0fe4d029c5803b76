/*
 * Queries on the attributes of a volume's files. Linux file systems keep no
 * index to answer them: fs_open_query() and fs_open_live_query() answer
 * NULL with errno B_UNSUPPORTED.
 */
#ifndef _FS_QUERY_H
#define _FS_QUERY_H

#include <BeBuild.h>
#include <OS.h>

#include <dirent.h>

#define B_LIVE_QUERY 0x00000001
#define B_QUERY_NON_INDEXED 0x00000002

#ifdef __cplusplus
extern "C" {
#endif

DIR* fs_open_query(dev_t device, const char* query, uint32 flags);
DIR* fs_open_live_query(dev_t device, const char* query, uint32 flags, port_id port, int32 token);
int fs_close_query(DIR* dir);
struct dirent* fs_read_query(DIR* dir);
status_t get_path_for_dirent(struct dirent* dent, char* buffer, size_t length);

#ifdef __cplusplus
}
#endif

#endif /* _FS_QUERY_H */
