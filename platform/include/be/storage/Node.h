/* BNode: an open file-system node. */
#ifndef _NODE_H
#define _NODE_H

#include <BeBuild.h>
#include <StorageDefs.h>
#include <sys/stat.h>
#include <SupportDefs.h>

class BDirectory;
class BEntry;
struct entry_ref;

class BNode {
public:
	BNode();
	BNode(const entry_ref* ref);
	BNode(const BEntry* entry);
	BNode(const char* path);
	BNode(const BDirectory* dir, const char* path);
	virtual ~BNode();

	status_t InitCheck() const;
	virtual status_t GetStat(struct stat* st) const;

	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path);
	status_t SetTo(const BDirectory* dir, const char* path);
	void Unset();

	status_t Sync();

	/* The kit's own: the open descriptor (-1 when not open). */
	int _Descriptor() const { return fFd; }

protected:
	status_t _Open(const char* path, int flags, mode_t mode, bool rejectDirectory);
	void _Close();

	int fFd;
	status_t fStatus;

private:
	BNode(const BNode&) = delete;
	BNode& operator=(const BNode&) = delete;
};

#endif /* _NODE_H */
