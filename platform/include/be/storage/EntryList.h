/*
 * BEntryList: what hands out entries one by one (a folder, a query):
 * B_ENTRY_NOT_FOUND after the last. GetNextDirents() fills the buffer
 * with up to count entries (at most what fits) and answers how many; 0
 * after the last.
 */
#ifndef _ENTRY_LIST_H
#define _ENTRY_LIST_H

#include <BeBuild.h>
#include <SupportDefs.h>

#include <dirent.h>
#include <limits.h>

class BEntry;
struct entry_ref;

class BEntryList {
public:
	BEntryList();
	virtual ~BEntryList();

	virtual status_t GetNextEntry(BEntry* entry, bool traverse = false) = 0;
	virtual status_t GetNextRef(entry_ref* ref) = 0;
	virtual int32 GetNextDirents(
		struct dirent* direntBuffer, size_t length, int32 count = INT_MAX) = 0;
	virtual status_t Rewind() = 0;
	virtual int32 CountEntries() = 0;
};

#endif /* _ENTRY_LIST_H */
