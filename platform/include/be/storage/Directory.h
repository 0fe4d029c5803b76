/* BDirectory: a folder, its entries, and making files and folders in it. */
#ifndef _DIRECTORY_H
#define _DIRECTORY_H

#include <BeBuild.h>
#include <Entry.h>
#include <Node.h>
#include <EntryList.h>
#include <SupportDefs.h>
#include <StorageDefs.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <limits.h>

class BFile;
class BSymLink;

class BDirectory : public BNode, public BEntryList {
public:
	BDirectory();
	BDirectory(const BDirectory& dir);
	BDirectory(const entry_ref* ref);
	BDirectory(const BEntry* entry);
	BDirectory(const char* path);
	BDirectory(const BDirectory* dir, const char* path);
	virtual ~BDirectory();

	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path);
	status_t SetTo(const BDirectory* dir, const char* path);
	void Unset();

	status_t GetEntry(BEntry* entry) const;
	bool IsRootDirectory() const;

	status_t FindEntry(const char* path, BEntry* entry, bool traverse = false) const;
	bool Contains(const char* path, int32 nodeFlags = B_ANY_NODE) const;
	bool Contains(const BEntry* entry, int32 nodeFlags = B_ANY_NODE) const;

	virtual status_t GetNextEntry(BEntry* entry, bool traverse = false);
	virtual status_t GetNextRef(entry_ref* ref);
	virtual int32 GetNextDirents(
		struct dirent* direntBuffer, size_t length, int32 count = INT_MAX);
	virtual status_t Rewind();
	virtual int32 CountEntries();

	status_t GetStatFor(const char* path, struct stat* st) const;

	status_t CreateDirectory(const char* path, BDirectory* dir);
	status_t CreateFile(const char* path, BFile* file, bool failIfExists = false);
	status_t CreateSymLink(const char* path, const char* linkToPath, BSymLink* link);

	BDirectory& operator=(const BDirectory& dir);

	/* The kit's own: the folder's absolute path ("" when not initialised). */
	const char* _Path() const { return fPath != NULL ? fPath : ""; }
	/* An absolute path for a path given relative to this folder. */
	status_t _Resolve(const char* path, char** result) const;

private:
	char* fPath;
	void* fIterator;
};

/* Makes the folder and any missing parents; an existing folder is fine. */
status_t create_directory(const char* path, mode_t mode);

#endif /* _DIRECTORY_H */
