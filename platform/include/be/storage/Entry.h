/*
 * entry_ref and BEntry: a place in the file system, which need not exist.
 *
 * On this system an entry_ref names its entry by the absolute path of the
 * directory that holds it and the entry's own name: `device` and
 * `directory` are filled from the directory where it exists (-1 otherwise)
 * and are informational; the path is what counts. The path is taken as
 * given (made absolute, "." and ".." and doubled slashes removed), never
 * through symbolic links, so a ref shows a file as the user named it.
 */
#ifndef _ENTRY_H
#define _ENTRY_H

#include <BeBuild.h>
#include <StorageDefs.h>
#include <sys/types.h>
#include <OS.h>
#include <Node.h>
#include <Statable.h>
#include <sys/stat.h>

class BDirectory;
class BPath;

struct entry_ref {
	entry_ref();
	entry_ref(dev_t dev, ino_t dir, const char* name);
	entry_ref(const entry_ref& ref);
	~entry_ref();

	status_t set_name(const char* name);

	bool operator==(const entry_ref& ref) const;
	bool operator!=(const entry_ref& ref) const;
	entry_ref& operator=(const entry_ref& ref);

	dev_t device;
	ino_t directory;
	char* name;

	/* The kit's own: the absolute path of the entry's directory (NULL when unset). */
	const char* _DirectoryPath() const { return fDirectoryPath; }
	status_t _SetDirectoryPath(const char* path);
	/* Sets the ref to an absolute path (normalised as described above). */
	status_t _SetToPath(const char* path);
	/* The entry's whole path; false when the ref is not set. */
	bool _GetPath(char* buffer, size_t size) const;

private:
	char* fDirectoryPath;
};

class BEntry : public BStatable {
public:
	BEntry();
	BEntry(const BDirectory* dir, const char* path, bool traverse = false);
	BEntry(const entry_ref* ref, bool traverse = false);
	BEntry(const char* path, bool traverse = false);
	BEntry(const BEntry& entry);
	virtual ~BEntry();

	status_t InitCheck() const;
	bool Exists() const;

	virtual status_t GetStat(struct stat* st) const;

	status_t SetTo(const BDirectory* dir, const char* path, bool traverse = false);
	status_t SetTo(const entry_ref* ref, bool traverse = false);
	status_t SetTo(const char* path, bool traverse = false);
	void Unset();

	status_t GetRef(entry_ref* ref) const;
	status_t GetPath(BPath* path) const;
	status_t GetParent(BEntry* entry) const;
	status_t GetParent(BDirectory* dir) const;
	status_t GetName(char* buffer) const;

	status_t Rename(const char* path, bool clobber = false);
	status_t Remove();

	bool operator==(const BEntry& item) const;
	bool operator!=(const BEntry& item) const;
	BEntry& operator=(const BEntry& item);

	/* The kit's own: the entry's absolute path ("" when not initialised). */
	const char* _Path() const { return fPath != NULL ? fPath : ""; }
	virtual status_t _StatPath(char* path, size_t size, bool* noFollow) const;
	virtual const char* _KnownPath() const;

private:
	status_t _SetPath(const char* absolute, bool traverse);

	char* fPath;
	status_t fStatus;
};

status_t get_ref_for_path(const char* path, entry_ref* ref);
bool operator<(const entry_ref& a, const entry_ref& b);

#endif /* _ENTRY_H */
