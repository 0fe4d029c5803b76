/* BNode: an open node, its attributes and its lock; node_ref. */

#include <Node.h>

#include <Directory.h>
#include <Entry.h>
#include <String.h>
#include <TypeConstants.h>

#include "Attributes.h"
#include "PathUtil.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Holds a node open through one file descriptor and runs stat, lock, sync and attribute calls on
// it. The SetTo overloads reduce their argument to a path, and the path version opens it through
// _Open, which first releases whatever was held. The constructors delegate to BNode() before
// calling SetTo, so that release finds initialized fields. fStatus decides whether the descriptor
// may be used: while it is not B_OK, operations return it instead of touching fFd. Attribute names
// are listed once into an AttrNames, reached through the untyped fAttrNames, and handed out one
// per call until a rewind or close.
struct AttrNames {
	std::vector<std::string> names;
	size_t next = 0;
	bool listed = false;
};

// The pointer must be the AttrNames allocated by BNode(); the cast checks nothing.
AttrNames&
Names(void* names)
{
	return *static_cast<AttrNames*>(names);
}

} // namespace


node_ref::node_ref() :
	device((dev_t)-1),
	node((ino_t)-1)
{
}


node_ref::node_ref(dev_t newDevice, ino_t newNode) :
	device(newDevice),
	node(newNode)
{
}


node_ref::node_ref(const node_ref& other) :
	device(other.device),
	node(other.node)
{
}


bool
node_ref::operator==(const node_ref& other) const
{
	return device == other.device && node == other.node;
}


bool
node_ref::operator!=(const node_ref& other) const
{
	return !(*this == other);
}


// Orders by device first and by node only within one device, so (1, 9) comes before (2, 3). Two
// references are equivalent here exactly when operator== holds, which lets node_ref serve as a
// std::map key.
bool
node_ref::operator<(const node_ref& other) const
{
	return device != other.device ? device < other.device : node < other.node;
}


node_ref&
node_ref::operator=(const node_ref& other)
{
	device = other.device;
	node = other.node;
	return *this;
}


BNode::BNode() :
	fFd(-1),
	fStatus(B_NO_INIT),
	fNodePath(NULL),
	fAttrNames(new AttrNames),
	fLocked(false)
{
}


BNode::BNode(const entry_ref* ref) :
	BNode()
{
	SetTo(ref);
}


BNode::BNode(const BEntry* entry) :
	BNode()
{
	SetTo(entry);
}


BNode::BNode(const char* path) :
	BNode()
{
	SetTo(path);
}


BNode::BNode(const BDirectory* dir, const char* path) :
	BNode()
{
	SetTo(dir, path);
}


BNode::BNode(const BNode& node) :
	BNode()
{
	*this = node;
}


// _Close clears the name list through fAttrNames, so the list must be deleted after it, not
// before.
BNode::~BNode()
{
	_Close();
	delete &Names(fAttrNames);
}


status_t
BNode::InitCheck() const
{
	return fStatus;
}


status_t
BNode::GetStat(struct stat* st) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (st == NULL)
		return B_BAD_VALUE;
	return fstat(fFd, st) == 0 ? B_OK : _vkit_status_for_errno(errno);
}


status_t
BNode::SetTo(const entry_ref* ref)
{
	if (ref == NULL) {
		_Close();
		return fStatus = B_BAD_VALUE;
	}
	BEntry entry(ref);
	return SetTo(&entry);
}


status_t
BNode::SetTo(const BEntry* entry)
{
	if (entry == NULL || entry->InitCheck() != B_OK) {
		_Close();
		return fStatus = entry == NULL ? B_BAD_VALUE : entry->InitCheck();
	}
	return SetTo(entry->_Path());
}


// Opens the path without following a final symlink. A link gets an O_PATH descriptor, which can be
// examined with fstat but not read, since a plain open would land on its target. O_NOCTTY keeps a
// terminal opened here from becoming the controlling terminal.
status_t
BNode::SetTo(const char* path)
{
	if (path == NULL || path[0] == '\0') {
		_Close();
		return fStatus = B_BAD_VALUE;
	}
	// A link is the node itself, not what it points to; nothing waits for a FIFO's writer.
	struct stat st;
	if (lstat(path, &st) == 0 && S_ISLNK(st.st_mode))
		return _Open(path, O_PATH | O_NOFOLLOW, 0, false);
	status_t status = _Open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, 0, false);
	// An unreadable node can still be identified and examined through O_PATH, which needs no read
	// permission on the node itself. The first failure leaves B_PERMISSION_DENIED in fStatus, and
	// this second _Open replaces it.
	if (status == B_PERMISSION_DENIED)
		status = _Open(path, O_PATH, 0, false);
	return status;
}


status_t
BNode::SetTo(const BDirectory* dir, const char* path)
{
	// The resolved path is a heap string that this method must free. A failure to resolve is
	// reported as B_BAD_VALUE, whatever _Resolve returned.
	char* absolute = NULL;
	if (dir == NULL || dir->_Resolve(path, &absolute) != B_OK) {
		_Close();
		return fStatus = B_BAD_VALUE;
	}
	status_t status = SetTo(absolute);
	free(absolute);
	return status;
}


void
BNode::Unset()
{
	_Close();
}


// Takes an exclusive advisory flock without waiting; a lock held through another open gives
// B_BUSY. The fLocked test is needed because flock succeeds again on a descriptor that already
// holds the lock, so a second Lock() would otherwise appear to work.
status_t
BNode::Lock()
{
	if (fStatus != B_OK)
		return fStatus;
	if (fLocked)
		return B_BUSY;
	if (flock(fFd, LOCK_EX | LOCK_NB) != 0)
		return errno == EWOULDBLOCK ? (status_t)B_BUSY : _vkit_status_for_errno(errno);
	fLocked = true;
	return B_OK;
}


status_t
BNode::Unlock()
{
	if (fStatus != B_OK)
		return fStatus;
	if (!fLocked)
		return B_BAD_VALUE;
	flock(fFd, LOCK_UN);
	fLocked = false;
	return B_OK;
}


status_t
BNode::Sync()
{
	if (fStatus != B_OK)
		return fStatus;
	return fsync(fFd) == 0 ? B_OK : _vkit_status_for_errno(errno);
}


ssize_t
BNode::WriteAttr(const char* name, type_code type, off_t offset, const void* buffer, size_t length)
{
	if (fStatus != B_OK)
		return fStatus;
	ssize_t written = fs_write_attr(fFd, name, type, offset, buffer, length);
	return written < 0 ? (ssize_t)B_FROM_POSIX_ERROR(errno) : written;
}


ssize_t
BNode::ReadAttr(const char* name, type_code type, off_t offset, void* buffer, size_t length) const
{
	if (fStatus != B_OK)
		return fStatus;
	ssize_t read = fs_read_attr(fFd, name, type, offset, buffer, length);
	return read < 0 ? (ssize_t)B_FROM_POSIX_ERROR(errno) : read;
}


status_t
BNode::RemoveAttr(const char* name)
{
	if (fStatus != B_OK)
		return fStatus;
	return vkit::RemoveAttribute(fFd, name);
}


// Copies the value and its type under the new name, then removes the old one. In this order a
// failed write leaves the old attribute in place, and a failed removal leaves both. The read comes
// before the name comparison, so renaming a missing attribute to itself still fails.
status_t
BNode::RenameAttr(const char* oldName, const char* newName)
{
	if (fStatus != B_OK)
		return fStatus;
	if (oldName == NULL || newName == NULL)
		return B_BAD_VALUE;
	type_code type;
	std::string data;
	status_t status = vkit::ReadAttribute(fFd, oldName, &type, &data);
	if (status != B_OK)
		return status;
	if (strcmp(oldName, newName) == 0)
		return B_OK;
	status = vkit::WriteAttribute(fFd, newName, type, data);
	if (status != B_OK)
		return status;
	return vkit::RemoveAttribute(fFd, oldName);
}


status_t
BNode::GetAttrInfo(const char* name, struct attr_info* info) const
{
	if (fStatus != B_OK)
		return fStatus;
	return fs_stat_attr(fFd, name, info) == 0 ? (status_t)B_OK : B_FROM_POSIX_ERROR(errno);
}


// The buffer must hold B_ATTR_NAME_LENGTH bytes; a longer name is cut to fit. The first call takes
// the list, and later calls walk it without seeing attributes added since. A failed listing leaves
// listed false, so the next call tries again.
status_t
BNode::GetNextAttrName(char* buffer)
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	AttrNames& names = Names(fAttrNames);
	if (!names.listed) {
		status_t status = vkit::ListAttributes(fFd, &names.names);
		if (status != B_OK)
			return status;
		names.listed = true;
		names.next = 0;
	}
	if (names.next >= names.names.size())
		return B_ENTRY_NOT_FOUND;
	snprintf(buffer, B_ATTR_NAME_LENGTH, "%s", names.names[names.next++].c_str());
	return B_OK;
}


status_t
BNode::RewindAttrs()
{
	if (fStatus != B_OK)
		return fStatus;
	Names(fAttrNames).listed = false;
	return B_OK;
}


status_t
BNode::WriteAttrString(const char* name, const BString* data)
{
	if (data == NULL)
		return B_BAD_VALUE;
	// The terminating NUL is stored too: "abc" writes 4 bytes.
	ssize_t written = WriteAttr(name, B_STRING_TYPE, 0, data->String(), data->Length() + 1);
	return written < 0 ? (status_t)written : (status_t)B_OK;
}


status_t
BNode::ReadAttrString(const char* name, BString* result) const
{
	if (result == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	type_code type;
	std::string data;
	status_t status = vkit::ReadAttribute(fFd, name, &type, &data);
	if (status != B_OK)
		return status;
	// The terminating NUL (and anything after it) is not part of the string.
	result->SetTo(data.c_str());
	return B_OK;
}


// Duplicates the other node's descriptor, so both refer to the same open file but are closed
// separately. The lock flag and the position in the attribute names are not carried over. An
// uninitialized source passes on its status.
BNode&
BNode::operator=(const BNode& node)
{
	if (this == &node)
		return *this;
	_Close();
	if (node.fStatus != B_OK) {
		fStatus = node.fStatus;
		return *this;
	}
	fFd = fcntl(node.fFd, F_DUPFD_CLOEXEC, 0);
	if (fFd < 0) {
		fStatus = _vkit_status_for_errno(errno);
		return *this;
	}
	fNodePath = node.fNodePath != NULL ? strdup(node.fNodePath) : NULL;
	fStatus = B_OK;
	return *this;
}


// Two nodes that are both uninitialized count as equal, and one that is initialized never equals
// one that is not. Otherwise device and inode decide, so two hard links to one file compare equal.
bool
BNode::operator==(const BNode& node) const
{
	if (fStatus != B_OK || node.fStatus != B_OK)
		return fStatus != B_OK && node.fStatus != B_OK;
	struct stat mine, theirs;
	return GetStat(&mine) == B_OK && node.GetStat(&theirs) == B_OK && mine.st_dev == theirs.st_dev
		&& mine.st_ino == theirs.st_ino;
}


bool
BNode::operator!=(const BNode& node) const
{
	return !(*this == node);
}


// The caller owns the returned descriptor and must close it. Failure returns a status code in
// place of a descriptor.
int
BNode::Dup()
{
	if (fStatus != B_OK)
		return fStatus;
	int fd = fcntl(fFd, F_DUPFD_CLOEXEC, 0);
	return fd >= 0 ? fd : _vkit_status_for_errno(errno);
}


// noFollow is false because the /proc name is itself a link, and has to be followed to reach the
// node.
status_t
BNode::_StatPath(char* path, size_t size, bool* noFollow) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (path == NULL || noFollow == NULL)
		return B_BAD_VALUE;
	// Through the descriptor, so a node renamed since it was opened is still the one changed.
	snprintf(path, size, "/proc/self/fd/%d", fFd);
	*noFollow = false;
	return B_OK;
}


// The path as it was when the node was opened; a later rename does not update it. The string
// belongs to the node and is freed by _Close.
const char*
BNode::_KnownPath() const
{
	return fStatus == B_OK ? fNodePath : NULL;
}


// Stores the descriptor and path only once everything has succeeded, so after a failure the node
// stays closed with the reason in fStatus. The path must not be this node's own fNodePath, which
// _Close frees before the open.
status_t
BNode::_Open(const char* path, int flags, mode_t mode, bool rejectDirectory)
{
	_Close();
	if (path == NULL || path[0] == '\0')
		return fStatus = B_BAD_VALUE;
	int fd;
	do {
		fd = open(path, flags | O_CLOEXEC, mode);
	} while (fd < 0 && errno == EINTR);
	if (fd < 0)
		return fStatus = _vkit_status_for_errno(errno);
	if (rejectDirectory) {
		struct stat st;
		if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
			close(fd);
			return fStatus = B_IS_A_DIRECTORY;
		}
	}
	fFd = fd;
	fNodePath = vkit::CopyString(vkit::NormalizePath(path));
	return fStatus = B_OK;
}


// Also runs on a node that was never opened: fFd is then -1 and fNodePath NULL, which free
// accepts. Closing gives up this descriptor's hold on a flock, so fLocked is reset with it.
void
BNode::_Close()
{
	if (fFd >= 0)
		close(fFd);
	fFd = -1;
	fStatus = B_NO_INIT;
	free(fNodePath);
	fNodePath = NULL;
	fLocked = false;
	AttrNames& names = Names(fAttrNames);
	names.listed = false;
	names.names.clear();
}
