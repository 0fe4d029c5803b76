/*
 * BNode: an open file-system node (a file, a folder or a link), with its
 * attributes (see fs_attr.h for how they are kept). A path that names a
 * link opens the link itself. A node opens also when it cannot be read (its
 * attributes and stat then still answer) and never waits: a FIFO opens at
 * once.
 *
 * node_ref: a node by its device and inode numbers.
 */
#ifndef _NODE_H
#define _NODE_H

#include <BeBuild.h>
#include <StorageDefs.h>
#include <SupportDefs.h>
#include <Statable.h>
#include <fs_attr.h>

#include <sys/stat.h>

class BDirectory;
class BEntry;
class BString;
struct entry_ref;

struct node_ref {
	node_ref();
	node_ref(dev_t device, ino_t node);
	node_ref(const node_ref& other);

	bool operator==(const node_ref& other) const;
	bool operator!=(const node_ref& other) const;
	bool operator<(const node_ref& other) const;
	node_ref& operator=(const node_ref& other);

	dev_t device;
	ino_t node;
};

class BNode : public BStatable {
public:
	BNode();
	BNode(const entry_ref* ref);
	BNode(const BEntry* entry);
	BNode(const char* path);
	BNode(const BDirectory* dir, const char* path);
	BNode(const BNode& node);
	virtual ~BNode();

	status_t InitCheck() const;
	virtual status_t GetStat(struct stat* st) const;

	status_t SetTo(const entry_ref* ref);
	status_t SetTo(const BEntry* entry);
	status_t SetTo(const char* path);
	status_t SetTo(const BDirectory* dir, const char* path);
	void Unset();

	status_t Lock();
	status_t Unlock();
	status_t Sync();

	ssize_t WriteAttr(
		const char* name, type_code type, off_t offset, const void* buffer, size_t length);
	ssize_t ReadAttr(
		const char* name, type_code type, off_t offset, void* buffer, size_t length) const;
	status_t RemoveAttr(const char* name);
	status_t RenameAttr(const char* oldName, const char* newName);
	status_t GetAttrInfo(const char* name, struct attr_info* info) const;
	status_t GetNextAttrName(char* buffer);
	status_t RewindAttrs();
	status_t WriteAttrString(const char* name, const BString* data);
	status_t ReadAttrString(const char* name, BString* result) const;

	BNode& operator=(const BNode& node);
	bool operator==(const BNode& node) const;
	bool operator!=(const BNode& node) const;

	int Dup();

	/* The kit's own: the open descriptor (-1 when not open). */
	int _Descriptor() const { return fFd; }
	virtual status_t _StatPath(char* path, size_t size, bool* noFollow) const;
	virtual const char* _KnownPath() const;

protected:
	status_t _Open(const char* path, int flags, mode_t mode, bool rejectDirectory);
	void _Close();

	int fFd;
	status_t fStatus;

private:
	char* fNodePath;
	void* fAttrNames;
	bool fLocked;
};

#endif /* _NODE_H */
