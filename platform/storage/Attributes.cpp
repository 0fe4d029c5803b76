/* Attributes as "user." extended attributes: a 4-byte type code, then the data. */

#include "Attributes.h"

#include <StorageDefs.h>
#include <TypeConstants.h>
#include <fs_attr.h>

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <new>

namespace vkit {

namespace {

// Keeps typed attributes of an open node in Linux extended attributes, and offers them both as
// functions returning a status and as C calls that set errno. FullName adds the prefix, Call
// reaches the node by descriptor or by path, and StatusFor and Fail translate errors in the two
// directions. Values are read and written whole, so writing at a position means reading, changing
// in memory and writing back. A directory handle walks a list of names taken when it was opened or
// last rewound.
const char kPrefix[] = "user.";
const size_t kPrefixLength = sizeof(kPrefix) - 1;
const size_t kMaxValue = kMaxAttributeSize;

status_t
StatusFor(int error)
{
	switch (error) {
		case EPERM:
			// What Linux answers for a link, or a special file, which keep no user attributes.
			return B_UNSUPPORTED;
		// A missing attribute needs a status of its own: fs_write_attr takes it as an empty value
		// and goes on.
		case ENODATA:
			return B_ENTRY_NOT_FOUND;
		case ENOTSUP:
			return B_UNSUPPORTED;
		case E2BIG:
		case ERANGE:
		case ENOSPC:
		case EDQUOT:
			return B_DEVICE_FULL;
		default:
			return _vkit_status_for_errno(error);
	}
}

status_t
FullName(const char* name, std::string* full)
{
	if (name == NULL || name[0] == '\0')
		return B_BAD_VALUE;
	size_t length = strlen(name);
	// The prefix counts against the kernel's limit: with XATTR_NAME_MAX at 255, its 5 bytes leave
	// 250 for the name.
	if (length > B_ATTR_NAME_LENGTH || length + kPrefixLength > XATTR_NAME_MAX)
		return B_NAME_TOO_LONG;
	*full = std::string(kPrefix) + name;
	return B_OK;
}

// A descriptor opened as a path takes no attribute calls of its own: its /proc name does.
std::string
ProcName(int fd)
{
	char path[64];
	snprintf(path, sizeof(path), "/proc/self/fd/%d", fd);
	return path;
}

// Linux answers EBADF for a descriptor opened with O_PATH, and only then is the path tried. After
// a failure errno is that of the last call made, which callers pass to StatusFor.
template<typename ByFd, typename ByPath>
ssize_t
Call(int fd, ByFd byFd, ByPath byPath)
{
	ssize_t result = byFd(fd);
	if (result < 0 && errno == EBADF) {
		std::string path = ProcName(fd);
		result = byPath(path.c_str());
	}
	return result;
}

} // namespace


status_t
ReadAttribute(int fd, const char* name, type_code* type, std::string* data)
{
	std::string full;
	status_t status = FullName(name, &full);
	if (status != B_OK)
		return status;
	if (fd < 0)
		return B_FILE_ERROR;
	std::string value(256, '\0');
	while (true) {
		ssize_t length = Call(
			fd,
			[&](int descriptor) {
				return fgetxattr(descriptor, full.c_str(), &value[0], value.size());
			},
			[&](const char* path) {
				return getxattr(path, full.c_str(), &value[0], value.size());
			});
		if (length >= 0) {
			value.resize(length);
			break;
		}
		// ERANGE means the buffer was too small. It grows from 256 bytes by fours, through 1024,
		// 4096 and 16384, to 65536, where the search ends with B_DEVICE_FULL. The type's four
		// bytes count in these sizes.
		if (errno != ERANGE || value.size() >= kMaxValue)
			return StatusFor(errno);
		value.resize(value.size() * 4);
	}
	// A value too short to hold a type was not written by the kit: it reads as raw data.
	if (value.size() < 4) {
		*type = B_RAW_TYPE;
		*data = value;
		return B_OK;
	}
	// The lowest byte comes first, whatever the machine's byte order, and WriteAttribute must keep
	// to the same order: 'APPF', 0x41505046, is stored as 46 50 50 41.
	const unsigned char* bytes = (const unsigned char*)value.data();
	*type = (type_code)bytes[0] | ((type_code)bytes[1] << 8) | ((type_code)bytes[2] << 16)
		| ((type_code)bytes[3] << 24);
	*data = value.substr(4);
	return B_OK;
}


status_t
WriteAttribute(int fd, const char* name, type_code type, const std::string& data)
{
	std::string full;
	status_t status = FullName(name, &full);
	if (status != B_OK)
		return status;
	if (fd < 0)
		return B_FILE_ERROR;
	std::string value;
	for (int i = 0; i < 4; i++)
		value.push_back((char)((type >> (8 * i)) & 0xff));
	value += data;
	ssize_t result = Call(
		fd,
		[&](int descriptor) {
			return (ssize_t)fsetxattr(descriptor, full.c_str(), value.data(), value.size(), 0);
		},
		[&](const char* path) {
			return (ssize_t)setxattr(path, full.c_str(), value.data(), value.size(), 0);
		});
	return result == 0 ? B_OK : StatusFor(errno);
}


status_t
RemoveAttribute(int fd, const char* name)
{
	std::string full;
	status_t status = FullName(name, &full);
	if (status != B_OK)
		return status;
	if (fd < 0)
		return B_FILE_ERROR;
	ssize_t result = Call(
		fd, [&](int descriptor) { return (ssize_t)fremovexattr(descriptor, full.c_str()); },
		[&](const char* path) { return (ssize_t)removexattr(path, full.c_str()); });
	return result == 0 ? B_OK : StatusFor(errno);
}


status_t
ListAttributes(int fd, std::vector<std::string>* names)
{
	if (fd < 0)
		return B_FILE_ERROR;
	std::string list(1024, '\0');
	ssize_t length;
	while (true) {
		length = Call(
			fd, [&](int descriptor) { return flistxattr(descriptor, &list[0], list.size()); },
			[&](const char* path) { return listxattr(path, &list[0], list.size()); });
		if (length >= 0)
			break;
		if (errno != ERANGE || list.size() >= 16 * kMaxValue)
			return StatusFor(errno);
		list.resize(list.size() * 4);
	}
	// The caller's list is replaced only once the names have been fetched, so a failure leaves it
	// unchanged.
	names->clear();
	for (size_t start = 0; start < (size_t)length;) {
		size_t end = list.find('\0', start);
		if (end == std::string::npos || end > (size_t)length)
			end = length;
		std::string name = list.substr(start, end - start);
		// Attributes outside the "user." namespace are passed over, as is a bare prefix with no
		// name behind it: "user.BEOS:TYPE" is listed as "BEOS:TYPE".
		if (name.compare(0, kPrefixLength, kPrefix) == 0 && name.size() > kPrefixLength)
			names->push_back(name.substr(kPrefixLength));
		start = end + 1;
	}
	return B_OK;
}

} // namespace vkit


// The C interface: -1 and errno set to the C library's value for the status on failure.

namespace {

// This is what the DIR pointers of the attribute calls really point to, so they must go to the fs_
// functions here and not to readdir or closedir. The magic number lets AttrDirOf check a handle
// before its other fields are used.
struct AttrDir {
	uint32 magic;
	int fd;
	bool ownsFd;
	std::vector<std::string> names;
	size_t next;
	struct dirent entry;
};

const uint32 kAttrDirMagic = 'AtDr';

int
Fail(status_t status)
{
	errno = B_TO_POSIX_ERROR(status);
	return -1;
}

} // namespace


ssize_t
fs_read_attr(int fd, const char* attribute, uint32, off_t pos, void* buffer, size_t readBytes)
{
	if (pos < 0 || (buffer == NULL && readBytes > 0))
		return Fail(B_BAD_VALUE);
	type_code type;
	std::string data;
	status_t status = vkit::ReadAttribute(fd, attribute, &type, &data);
	if (status != B_OK)
		return Fail(status);
	if ((uint64)pos >= data.size())
		return 0;
	// Only what is left behind the position is copied: with 10 bytes of data, position 8 and room
	// for 16, the count is 2.
	size_t count = std::min(readBytes, data.size() - (size_t)pos);
	memcpy(buffer, data.data() + pos, count);
	return (ssize_t)count;
}


ssize_t
fs_write_attr(
	int fd, const char* attribute, uint32 type, off_t pos, const void* buffer, size_t writeBytes)
{
	if (pos < 0 || (buffer == NULL && writeBytes > 0))
		return Fail(B_BAD_VALUE);
	// No file system of Linux keeps a value this large in one attribute.
	if ((uint64)pos + writeBytes > vkit::kMaxAttributeSize)
		return Fail(B_DEVICE_FULL);
	std::string data;
	if (pos > 0) {
		// Written further on: what is before the position stays, zeros fill a gap.
		type_code oldType;
		status_t status = vkit::ReadAttribute(fd, attribute, &oldType, &data);
		if (status != B_OK && status != B_ENTRY_NOT_FOUND)
			return Fail(status);
		// With "abcd" stored, two bytes written at 6 first stretch the data to 6 with two zeros
		// and then make it 8. Written at 1 they replace "bc", and the "d" behind them stays.
		data.resize(std::max(data.size(), (size_t)pos), '\0');
		data.replace((size_t)pos, writeBytes, (const char*)buffer, writeBytes);
	} else {
		// A write at position 0 replaces the whole value, so a shorter one leaves nothing of the
		// old.
		data.assign((const char*)buffer, writeBytes);
	}
	status_t status = vkit::WriteAttribute(fd, attribute, type, data);
	if (status != B_OK)
		return Fail(status);
	return (ssize_t)writeBytes;
}


int
fs_remove_attr(int fd, const char* attribute)
{
	status_t status = vkit::RemoveAttribute(fd, attribute);
	return status == B_OK ? 0 : Fail(status);
}


int
fs_stat_attr(int fd, const char* attribute, struct attr_info* attrInfo)
{
	if (attrInfo == NULL)
		return Fail(B_BAD_VALUE);
	type_code type;
	std::string data;
	status_t status = vkit::ReadAttribute(fd, attribute, &type, &data);
	if (status != B_OK)
		return Fail(status);
	attrInfo->type = type;
	// The size is that of the data alone, without the four bytes of the type.
	attrInfo->size = (off_t)data.size();
	return 0;
}


int
fs_open_attr(const char*, const char*, uint32, int)
{
	return Fail(B_UNSUPPORTED);
}


int
fs_fopen_attr(int, const char*, uint32, int)
{
	return Fail(B_UNSUPPORTED);
}


int
fs_close_attr(int)
{
	return Fail(B_UNSUPPORTED);
}

// With ownsFd set the descriptor is taken over even on failure, so the caller must not close it.
// Here errno is set after close, which could otherwise overwrite it.
static DIR*
OpenAttrDir(int fd, bool ownsFd)
{
	AttrDir* dir = new (std::nothrow) AttrDir;
	if (dir == NULL) {
		if (ownsFd)
			close(fd);
		errno = B_TO_POSIX_ERROR(B_NO_MEMORY);
		return NULL;
	}
	dir->magic = kAttrDirMagic;
	dir->fd = fd;
	dir->ownsFd = ownsFd;
	dir->next = 0;
	status_t status = vkit::ListAttributes(fd, &dir->names);
	if (status != B_OK) {
		if (ownsFd)
			close(fd);
		delete dir;
		errno = B_TO_POSIX_ERROR(status);
		return NULL;
	}
	return reinterpret_cast<DIR*>(dir);
}


static DIR*
OpenAttrDirOf(const char* path, bool follow)
{
	if (path == NULL) {
		errno = B_TO_POSIX_ERROR(B_BAD_VALUE);
		return NULL;
	}
	// O_PATH needs no permission to read the node, and with O_NOFOLLOW it opens a link itself. The
	// attributes are then reached through the path branch of Call.
	int fd = open(path, O_PATH | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
	if (fd < 0) {
		return NULL;
	}
	return OpenAttrDir(fd, true);
}


DIR*
fs_open_attr_dir(const char* path)
{
	return OpenAttrDirOf(path, true);
}


DIR*
fs_lopen_attr_dir(const char* path)
{
	return OpenAttrDirOf(path, false);
}


// The descriptor remains the caller's and must stay open while the handle is in use, as rewinding
// lists the attributes through it again.
DIR*
fs_fopen_attr_dir(int fd)
{
	if (fd < 0) {
		errno = B_TO_POSIX_ERROR(B_FILE_ERROR);
		return NULL;
	}
	return OpenAttrDir(fd, false);
}


static AttrDir*
AttrDirOf(DIR* dir)
{
	AttrDir* attrDir = reinterpret_cast<AttrDir*>(dir);
	return attrDir != NULL && attrDir->magic == kAttrDirMagic ? attrDir : NULL;
}


int
fs_close_attr_dir(DIR* dir)
{
	AttrDir* attrDir = AttrDirOf(dir);
	if (attrDir == NULL)
		return Fail(B_BAD_VALUE);
	if (attrDir->ownsFd)
		close(attrDir->fd);
	attrDir->magic = 0;
	delete attrDir;
	return 0;
}


struct dirent*
fs_read_attr_dir(DIR* dir)
{
	AttrDir* attrDir = AttrDirOf(dir);
	if (attrDir == NULL) {
		errno = B_TO_POSIX_ERROR(B_BAD_VALUE);
		return NULL;
	}
	// The end of the list gives NULL with errno untouched, while a bad handle sets it. A caller
	// that must tell them apart clears errno first.
	if (attrDir->next >= attrDir->names.size())
		return NULL;
	const std::string& name = attrDir->names[attrDir->next++];
	memset(&attrDir->entry, 0, sizeof(attrDir->entry));
	snprintf(attrDir->entry.d_name, sizeof(attrDir->entry.d_name), "%s", name.c_str());
	attrDir->entry.d_reclen = sizeof(attrDir->entry);
	// The entry lies in the handle and is overwritten by the next read, so a name needed for
	// longer has to be copied.
	return &attrDir->entry;
}


void
fs_rewind_attr_dir(DIR* dir)
{
	AttrDir* attrDir = AttrDirOf(dir);
	if (attrDir == NULL)
		return;
	attrDir->next = 0;
	// Names are fetched anew, so attributes added or removed since opening show up. If that fails,
	// the old list is walked again from its start.
	vkit::ListAttributes(attrDir->fd, &attrDir->names);
}
