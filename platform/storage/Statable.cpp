/* BStatable: the stat of nodes and entries, read through GetStat(), changed through a path. */

#include <Statable.h>

#include <Node.h>
#include <Volume.h>

#include "NodeRefs.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>


// Answers questions about a file from a fresh GetStat() each time and keeps no result. Changes,
// and the creation time, go another way: _StatPath() supplies a path and says whether a link at
// its end is to be left unfollowed, and a system call is made on that path. Errors from GetStat()
// or _StatPath() are passed on as they are, while failed system calls are turned from errno into a
// status.
BStatable::~BStatable()
{
}


// The default for a class without a path: the setters and GetCreationTime() then return
// B_UNSUPPORTED.
status_t
BStatable::_StatPath(char*, size_t, bool*) const
{
	return B_UNSUPPORTED;
}


const char*
BStatable::_KnownPath() const
{
	return NULL;
}


// A failed stat also gives false here and in the two tests below, so false does not prove that the
// node is of another kind.
bool
BStatable::IsFile() const
{
	struct stat st;
	return GetStat(&st) == B_OK && S_ISREG(st.st_mode);
}


bool
BStatable::IsDirectory() const
{
	struct stat st;
	return GetStat(&st) == B_OK && S_ISDIR(st.st_mode);
}


bool
BStatable::IsSymLink() const
{
	struct stat st;
	return GetStat(&st) == B_OK && S_ISLNK(st.st_mode);
}


status_t
BStatable::GetNodeRef(node_ref* ref) const
{
	if (ref == NULL)
		return B_BAD_VALUE;
	struct stat st;
	status_t status = GetStat(&st);
	if (status != B_OK)
		return status;
	ref->device = st.st_dev;
	ref->node = st.st_ino;
	// Remembered, so that a node_ref handed to watch_node() can be found again.
	if (const char* path = _KnownPath())
		vkit::RememberNode(*ref, path);
	return B_OK;
}


// The expression is evaluated with the local st in scope. On failure the caller's value is left
// untouched.
#define VKIT_GET_STAT(Name, Type, expression)        \
	status_t BStatable::Get##Name(Type* value) const \
	{                                                \
		if (value == NULL)                           \
			return B_BAD_VALUE;                      \
		struct stat st;                              \
		status_t status = GetStat(&st);              \
		if (status == B_OK)                          \
			*value = (expression);                   \
		return status;                               \
	}

// Permissions loses the file type bits: a mode of 0100644 becomes 0644.
VKIT_GET_STAT(Owner, uid_t, st.st_uid)
VKIT_GET_STAT(Group, gid_t, st.st_gid)
VKIT_GET_STAT(Permissions, mode_t, st.st_mode & ~S_IFMT)
VKIT_GET_STAT(Size, off_t, st.st_size)
VKIT_GET_STAT(ModificationTime, time_t, st.st_mtime)
VKIT_GET_STAT(AccessTime, time_t, st.st_atime)


status_t
BStatable::GetCreationTime(time_t* ctime) const
{
	if (ctime == NULL)
		return B_BAD_VALUE;
	char path[B_PATH_NAME_LENGTH + 32];
	bool noFollow;
	status_t status = _StatPath(path, sizeof(path), &noFollow);
	if (status != B_OK)
		return status;
	// struct stat has no creation time on Linux, hence statx().
	struct statx st;
	if (statx(AT_FDCWD, path, noFollow ? AT_SYMLINK_NOFOLLOW : 0, STATX_BTIME, &st) != 0)
		return _vkit_status_for_errno(errno);
	// statx() succeeds even where the file system keeps no creation time; the mask tells whether
	// the field was filled in.
	if ((st.stx_mask & STATX_BTIME) == 0)
		return B_UNSUPPORTED;
	*ctime = (time_t)st.stx_btime.tv_sec;
	return B_OK;
}


status_t
BStatable::SetCreationTime(time_t)
{
	// Linux has no call that sets a creation time.
	return B_UNSUPPORTED;
}


// The system call belongs right in the argument, so that errno is still its own when read here.
static status_t
ResultOf(int result)
{
	return result == 0 ? B_OK : _vkit_status_for_errno(errno);
}


status_t
BStatable::SetOwner(uid_t owner)
{
	char path[B_PATH_NAME_LENGTH + 32];
	bool noFollow;
	status_t status = _StatPath(path, sizeof(path), &noFollow);
	if (status != B_OK)
		return status;
	// A group of -1 leaves the group as it is. lchown() changes a link itself, where chown() would
	// change its target.
	return ResultOf(noFollow ? lchown(path, owner, (gid_t)-1) : chown(path, owner, (gid_t)-1));
}


status_t
BStatable::SetGroup(gid_t group)
{
	char path[B_PATH_NAME_LENGTH + 32];
	bool noFollow;
	status_t status = _StatPath(path, sizeof(path), &noFollow);
	if (status != B_OK)
		return status;
	return ResultOf(noFollow ? lchown(path, (uid_t)-1, group) : chown(path, (uid_t)-1, group));
}


status_t
BStatable::SetPermissions(mode_t permissions)
{
	char path[B_PATH_NAME_LENGTH + 32];
	bool noFollow;
	status_t status = _StatPath(path, sizeof(path), &noFollow);
	if (status != B_OK)
		return status;
	// Linux gives links no permissions of their own.
	if (noFollow && IsSymLink())
		return B_UNSUPPORTED;
	// chmod() follows links, so the test above must come first. The mask drops file type bits, so
	// a whole st_mode may be passed, and keeps setuid, setgid and sticky.
	return ResultOf(chmod(path, permissions & 07777));
}


static status_t
SetTime(const BStatable* statable, bool modification, time_t value)
{
	char path[B_PATH_NAME_LENGTH + 32];
	bool noFollow;
	status_t status = statable->_StatPath(path, sizeof(path), &noFollow);
	if (status != B_OK)
		return status;
	struct timespec times[2];
	// Both times start out as omitted and one is then filled in, so the other keeps its value.
	// Index 0 is access and 1 modification: for a modification time of 1000, times[1] becomes 1000
	// s and 0 ns.
	times[0].tv_nsec = times[1].tv_nsec = UTIME_OMIT;
	times[modification ? 1 : 0].tv_sec = value;
	times[modification ? 1 : 0].tv_nsec = 0;
	return ResultOf(utimensat(AT_FDCWD, path, times, noFollow ? AT_SYMLINK_NOFOLLOW : 0));
}


status_t
BStatable::SetModificationTime(time_t mtime)
{
	return SetTime(this, true, mtime);
}


status_t
BStatable::SetAccessTime(time_t atime)
{
	return SetTime(this, false, atime);
}


status_t
BStatable::GetVolume(BVolume* volume) const
{
	if (volume == NULL)
		return B_BAD_VALUE;
	struct stat st;
	status_t status = GetStat(&st);
	if (status != B_OK)
		return status;
	// Fails with B_BAD_VALUE when the device is not among the listed volumes, as for a file in
	// /proc.
	return volume->SetTo(st.st_dev);
}
