/*
 * BPath: an absolute path. A relative path is taken from the current
 * directory. Paths are always normalised by their text: doubled slashes,
 * "." and ".." are removed and no trailing slash stays; symbolic links are
 * kept as named. The path need not exist.
 */
#ifndef _PATH_H
#define _PATH_H

#include <BeBuild.h>
#include <StorageDefs.h>
#include <SupportDefs.h>
#include <Message.h>
#include <sys/types.h>

class BDirectory;
class BEntry;
struct entry_ref;

class BPath {
public:
	BPath();
	BPath(const BPath& path);
	BPath(const entry_ref* ref);
	BPath(const BEntry* entry);
	BPath(const char* dir, const char* leaf = NULL, bool normalize = false);
	BPath(const BDirectory* dir, const char* leaf, bool normalize = false);
	virtual ~BPath();

	status_t InitCheck() const;

	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path, const char* leaf = NULL, bool normalize = false);
	status_t SetTo(const BDirectory* dir, const char* leaf = NULL, bool normalize = false);
	void Unset();

	status_t Append(const char* path, bool normalize = false);

	const char* Path() const;
	const char* Leaf() const;
	status_t GetParent(BPath* path) const;
	bool IsAbsolute() const;

	bool operator==(const BPath& item) const;
	bool operator==(const char* path) const;
	bool operator!=(const BPath& item) const;
	bool operator!=(const char* path) const;
	BPath& operator=(const BPath& item);
	BPath& operator=(const char* path);

private:
	char* fName;
	status_t fStatus;
};

#endif /* _PATH_H */
