/*
 * BEntryList: anything that hands out entries one by one.
 */
#ifndef _ENTRY_LIST_H
#define _ENTRY_LIST_H

#include <BeBuild.h>
#include <SupportDefs.h>

#include <dirent.h>
#include <limits.h>

class BEntryList;

#endif /* _ENTRY_LIST_H */
