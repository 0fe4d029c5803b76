/*
 * BSymLink: a symbolic link (the link itself: BNode does not follow it).
 * ReadLink() copies what the link says, NUL-terminated and cut to the
 * buffer, and answers its length; B_BAD_VALUE when the node is no link.
 * MakeLinkedPath() answers the path the link leads to from the folder it
 * is in (given, as the link does not know it), and its length.
 */
#ifndef _SYM_LINK_H
#define _SYM_LINK_H

#include <BeBuild.h>
#include <Node.h>

#include <sys/types.h>

class BDirectory;
class BPath;

class BSymLink : public BNode {
public:
	BSymLink();
	BSymLink(const BSymLink& link);
	BSymLink(const entry_ref* ref);
	BSymLink(const BEntry* entry);
	BSymLink(const char* path);
	BSymLink(const BDirectory* dir, const char* path);
	virtual ~BSymLink();

	ssize_t ReadLink(char* buffer, size_t size);
	ssize_t MakeLinkedPath(const char* dirPath, BPath* path);
	ssize_t MakeLinkedPath(const BDirectory* dir, BPath* path);
	bool IsAbsolute();

	BSymLink& operator=(const BSymLink& link);
};

#endif /* _SYM_LINK_H */
