/*
 * Queries on the attributes of a volume's files.
 */
#ifndef _FS_QUERY_H
#define _FS_QUERY_H

#include <BeBuild.h>
#include <OS.h>

#include <dirent.h>

#endif /* _FS_QUERY_H */
