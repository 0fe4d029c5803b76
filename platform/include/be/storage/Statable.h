/*
 * BStatable: what can be asked of (and changed in) the stat of a node or
 * an entry: its kind, owner, group, permissions, size, times and volume.
 * Entries are not followed: an entry that is a link answers for the link.
 *
 * Linux keeps no settable creation time: GetCreationTime() gives the birth
 * time where the file system records one (B_UNSUPPORTED elsewhere), and
 * SetCreationTime() answers B_UNSUPPORTED.
 */
#ifndef _STATABLE_H
#define _STATABLE_H

#include <BeBuild.h>
#include <SupportDefs.h>

#include <sys/stat.h>
#include <sys/types.h>

class BVolume;
struct node_ref;

class BStatable {
public:
	virtual ~BStatable();

	virtual status_t GetStat(struct stat* st) const = 0;

	bool IsFile() const;
	bool IsDirectory() const;
	bool IsSymLink() const;

	status_t GetNodeRef(node_ref* ref) const;

	status_t GetOwner(uid_t* owner) const;
	status_t SetOwner(uid_t owner);
	status_t GetGroup(gid_t* group) const;
	status_t SetGroup(gid_t group);
	status_t GetPermissions(mode_t* permissions) const;
	status_t SetPermissions(mode_t permissions);
	status_t GetSize(off_t* size) const;
	status_t GetModificationTime(time_t* mtime) const;
	status_t SetModificationTime(time_t mtime);
	status_t GetCreationTime(time_t* ctime) const;
	status_t SetCreationTime(time_t ctime);
	status_t GetAccessTime(time_t* atime) const;
	status_t SetAccessTime(time_t atime);
	status_t GetVolume(BVolume* volume) const;

	/* The kit's own: the path through which the stat is changed, and whether a link there is
	 * the object itself (an entry) rather than followed. */
	virtual status_t _StatPath(char* path, size_t size, bool* noFollow) const;
	/* The path the object was set to, or NULL. */
	virtual const char* _KnownPath() const;
};

#endif /* _STATABLE_H */
