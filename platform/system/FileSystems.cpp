/*
 * The file-system calls of the kernel kit: attributes on the file system's extended
 * attributes, volumes from the system's list of mounts, and queries and indexes, which no
 * file system here keeps.
 */

#include <fs_attr.h>
#include <fs_index.h>
#include <fs_info.h>
#include <fs_query.h>

#include <StorageDefs.h>
#include <TypeConstants.h>

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Carries out attribute and volume calls with Linux means. An attribute is kept as two extended
// attributes, its bytes under "user." and its four-byte type under "user.be:type:"; writing and
// removing handle both, and listing hides the second. Attribute calls report failure through errno
// with -1 or NULL. Volumes come from the mount list, which is read afresh for each call that needs
// it. Queries, indexes and attributes opened as files fail with fixed errors.
const char kPrefix[] = "user.";
const char kTypePrefix[] = "user.be:type:";

std::string
DataName(const char* attribute)
{
	return std::string(kPrefix) + attribute;
}


std::string
TypeName(const char* attribute)
{
	return std::string(kTypePrefix) + attribute;
}


// errno as the calls give it: ENOENT for an attribute that is not there.
int
Fail(int error)
{
	errno = error == ENODATA ? ENOENT : error;
	return -1;
}


bool
ReadValue(int fd, const std::string& name, std::vector<char>* value)
{
	// Asks for the length, then reads. The value can change in between: a longer one gives ERANGE
	// and another round, a shorter one is cut to the bytes read. On failure errno is left for the
	// caller.
	while (true) {
		ssize_t size = fgetxattr(fd, name.c_str(), NULL, 0);
		if (size < 0)
			return false;
		value->resize((size_t)size);
		ssize_t read = fgetxattr(fd, name.c_str(), value->data(), value->size());
		if (read >= 0) {
			value->resize((size_t)read);
			return true;
		}
		if (errno != ERANGE)
			return false; // ERANGE: it grew in between
	}
}


// A missing type, or one that is not 4 bytes long, counts as B_RAW_TYPE, so attributes written by
// other programs still have a type.
uint32
TypeOf(int fd, const char* attribute)
{
	unsigned char code[4];
	if (fgetxattr(fd, TypeName(attribute).c_str(), code, sizeof(code)) != sizeof(code))
		return B_RAW_TYPE;
	// Highest byte first, as fs_write_attr() stores it, so the host's byte order plays no part:
	// bytes 12 34 56 78 in hex read as 0x12345678.
	return (uint32)code[0] << 24 | (uint32)code[1] << 16 | (uint32)code[2] << 8 | code[3];
}


bool
ValidAttribute(const char* attribute)
{
	return attribute != NULL && attribute[0] != '\0' && strlen(attribute) < B_ATTR_NAME_LENGTH;
}


// What an attribute directory hands out: the names, and the entry of the last one read.
struct AttributeDirectory {
	std::vector<std::string> names;
	size_t next = 0;
	// Handed out by pointer and overwritten by the next read.
	struct dirent entry;
};


// Takes a snapshot of the names, so the descriptor is not needed afterwards. The result is a DIR*
// in name alone: it works with the attribute directory calls here, and readdir() or closedir()
// must not get it.
DIR*
OpenAttributes(int fd)
{
	std::vector<char> list;
	while (true) {
		ssize_t size = flistxattr(fd, NULL, 0);
		if (size < 0)
			return NULL;
		list.resize((size_t)size);
		ssize_t read = flistxattr(fd, list.data(), list.size());
		if (read >= 0) {
			list.resize((size_t)read);
			break;
		}
		if (errno != ERANGE)
			return NULL;
	}
	AttributeDirectory* dir = new AttributeDirectory;
	size_t prefixLength = strlen(kPrefix);
	size_t typePrefixLength = strlen(kTypePrefix);
	// Names follow one another, each ended by a zero byte: "user.a" takes 7 bytes, so the next
	// name starts at offset 7.
	for (size_t i = 0; i < list.size(); i += strlen(list.data() + i) + 1) {
		const char* name = list.data() + i;
		// Other namespaces are passed over, and so are the type entries, which need their own test
		// because they start with "user." too.
		if (strncmp(name, kPrefix, prefixLength) != 0
			|| strncmp(name, kTypePrefix, typePrefixLength) == 0)
			continue;
		dir->names.push_back(name + prefixLength);
	}
	return reinterpret_cast<DIR*>(dir);
}


// The mounted file systems, from the system's list; the pseudo ones of the kernel are left
// out.
struct Mount {
	std::string device;
	std::string point;
	std::string type;
	dev_t dev;
};


std::string
Unescape(const char* text)
{
	// The list writes blanks and the like as octal escapes (\040).
	std::string result;
	for (const char* c = text; *c != '\0'; c++) {
		// The tests run left to right and fail at the ending zero, so a backslash near the end
		// does not lead past it. \040 gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
		if (c[0] == '\\' && c[1] >= '0' && c[1] <= '7' && c[2] >= '0' && c[3] >= '0') {
			result += (char)((c[1] - '0') * 64 + (c[2] - '0') * 8 + (c[3] - '0'));
			c += 3;
		} else {
			result += *c;
		}
	}
	return result;
}


std::vector<Mount>
Mounts()
{
	static const std::set<std::string> kPseudo = {"proc", "sysfs", "cgroup", "cgroup2", "devpts",
		"mqueue", "debugfs", "tracefs", "securityfs", "pstore", "bpf", "configfs", "fusectl",
		"hugetlbfs", "autofs", "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs", "selinuxfs",
		"devtmpfs"};
	std::vector<Mount> mounts;
	// A file system mounted in several places has one device number there, so the first place
	// listed stands for it.
	std::set<dev_t> seen;
	FILE* file = fopen("/proc/self/mounts", "r");
	if (file == NULL)
		return mounts;
	char device[PATH_MAX], point[PATH_MAX], type[64];
	char line[3 * PATH_MAX];
	while (fgets(line, sizeof(line), file) != NULL) {
		// The widths leave room for the ending zero, such as 63 characters in the 64 bytes of
		// type.
		if (sscanf(line, "%4095s %4095s %63s", device, point, type) != 3)
			continue;
		if (kPseudo.count(type) != 0)
			continue;
		Mount mount{Unescape(device), Unescape(point), type, 0};
		struct stat st;
		if (stat(mount.point.c_str(), &st) != 0 || !seen.insert(st.st_dev).second)
			continue;
		mount.dev = st.st_dev;
		mounts.push_back(mount);
	}
	fclose(file);
	return mounts;
}


// Judged by the type's name from a fixed list. The volume itself is not asked, so an unlisted type
// counts as having none.
bool
HasAttributes(const std::string& type)
{
	static const std::set<std::string> kWithAttributes = {
		"ext2", "ext3", "ext4", "xfs", "btrfs", "f2fs", "jfs", "reiserfs", "zfs", "tmpfs"};
	return kWithAttributes.count(type) != 0;
}

} // namespace


ssize_t
fs_read_attr(int fd, const char* attribute, uint32, off_t pos, void* buffer, size_t readBytes)
{
	if (!ValidAttribute(attribute) || pos < 0 || (buffer == NULL && readBytes > 0))
		return Fail(EINVAL);
	std::vector<char> value;
	if (!ReadValue(fd, DataName(attribute), &value))
		return Fail(errno);
	// A position at or past the end reads 0 bytes. With 10 bytes stored, asking for 4 at position
	// 8 gives 2.
	if ((size_t)pos >= value.size())
		return 0;
	size_t count = std::min(readBytes, value.size() - (size_t)pos);
	memcpy(buffer, value.data() + pos, count);
	return (ssize_t)count;
}


ssize_t
fs_write_attr(
	int fd, const char* attribute, uint32 type, off_t pos, const void* buffer, size_t writeBytes)
{
	if (!ValidAttribute(attribute) || pos < 0 || (buffer == NULL && writeBytes > 0))
		return Fail(EINVAL);
	// Extended attributes are stored whole, so a write further in reads the old value, changes it
	// in memory and stores it again. Writing 2 bytes at position 5 of a 3-byte value gives 7
	// bytes, with zeros at 3 and 4.
	std::vector<char> value;
	// Written from the start, the new bytes are the whole value, as on the platform; further
	// in, they go into what is there, with zeros before them where it was shorter.
	if (pos > 0 && !ReadValue(fd, DataName(attribute), &value) && errno != ENODATA)
		return Fail(errno);
	if (pos == 0)
		value.clear();
	if (value.size() < (size_t)pos + writeBytes)
		value.resize((size_t)pos + writeBytes, 0);
	if (writeBytes > 0)
		memcpy(value.data() + pos, buffer, writeBytes);
	if (fsetxattr(fd, DataName(attribute).c_str(), value.data(), value.size(), 0) != 0)
		return Fail(errno);
	unsigned char code[4] = {(unsigned char)(type >> 24), (unsigned char)(type >> 16),
		(unsigned char)(type >> 8), (unsigned char)type};
	if (fsetxattr(fd, TypeName(attribute).c_str(), code, sizeof(code), 0) != 0)
		return Fail(errno);
	return (ssize_t)writeBytes;
}


int
fs_remove_attr(int fd, const char* attribute)
{
	if (!ValidAttribute(attribute))
		return Fail(EINVAL);
	if (fremovexattr(fd, DataName(attribute).c_str()) != 0)
		return Fail(errno);
	// The result is ignored, since an attribute may have no type entry.
	fremovexattr(fd, TypeName(attribute).c_str());
	return 0;
}


int
fs_stat_attr(int fd, const char* attribute, struct attr_info* attrInfo)
{
	if (!ValidAttribute(attribute) || attrInfo == NULL)
		return Fail(EINVAL);
	// A size of 0 asks for the length without copying the value.
	ssize_t size = fgetxattr(fd, DataName(attribute).c_str(), NULL, 0);
	if (size < 0)
		return Fail(errno);
	attrInfo->size = size;
	attrInfo->type = TypeOf(fd, attribute);
	return 0;
}


// No attribute can be opened as a file here, so both open calls fail and fs_close_attr() has no
// descriptor to accept.
int
fs_open_attr(const char*, const char*, uint32, int)
{
	return Fail(ENOTSUP);
}


int
fs_fopen_attr(int, const char*, uint32, int)
{
	return Fail(ENOTSUP);
}


int
fs_close_attr(int)
{
	return Fail(EBADF);
}


DIR*
fs_open_attr_dir(const char* path)
{
	if (path == NULL) {
		errno = EINVAL;
		return NULL;
	}
	int fd = open(path, O_RDONLY | O_CLOEXEC);
	if (fd < 0)
		return NULL;
	DIR* dir = OpenAttributes(fd);
	// close() may change errno, so the error from OpenAttributes() is kept across it.
	int error = errno;
	close(fd);
	errno = error;
	return dir;
}


DIR*
fs_lopen_attr_dir(const char* path)
{
	// A link's own attributes: the "user." ones exist only on files and folders here.
	struct stat st;
	// lstat() looks at the link itself, which gets an empty directory. A null path falls through
	// to fs_open_attr_dir(), which refuses it.
	if (path != NULL && lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
		return reinterpret_cast<DIR*>(new AttributeDirectory);
	}
	return fs_open_attr_dir(path);
}


// The descriptor is not closed here and stays with the caller.
DIR*
fs_fopen_attr_dir(int fd)
{
	return OpenAttributes(fd);
}


int
fs_close_attr_dir(DIR* dir)
{
	if (dir == NULL)
		return Fail(EINVAL);
	delete reinterpret_cast<AttributeDirectory*>(dir);
	return 0;
}


struct dirent*
fs_read_attr_dir(DIR* dir)
{
	if (dir == NULL) {
		errno = EINVAL;
		return NULL;
	}
	AttributeDirectory* attributes = reinterpret_cast<AttributeDirectory*>(dir);
	// The end gives NULL and leaves errno alone, unlike the null argument above.
	if (attributes->next >= attributes->names.size())
		return NULL;
	const std::string& name = attributes->names[attributes->next++];
	memset(&attributes->entry, 0, sizeof(attributes->entry));
	snprintf(attributes->entry.d_name, sizeof(attributes->entry.d_name), "%s", name.c_str());
	attributes->entry.d_reclen = sizeof(attributes->entry);
	return &attributes->entry;
}


// Goes through the same snapshot again; attributes added since the directory was opened do not
// appear.
void
fs_rewind_attr_dir(DIR* dir)
{
	if (dir != NULL)
		reinterpret_cast<AttributeDirectory*>(dir)->next = 0;
}


// Errors come back as a status cast to dev_t, so the result must be checked before it is used as a
// device.
dev_t
dev_for_path(const char* path)
{
	if (path == NULL)
		return (dev_t)B_BAD_VALUE;
	struct stat st;
	if (stat(path, &st) != 0)
		return (dev_t)_vkit_status_for_errno(errno);
	return st.st_dev;
}


dev_t
next_dev(int32* pos)
{
	if (pos == NULL || *pos < 0)
		return (dev_t)B_BAD_VALUE;
	// The position is an index into this list and moves on after a success: with two volumes, 0
	// and 1 give a device and 2 gives B_BAD_VALUE.
	std::vector<Mount> mounts = Mounts();
	if ((size_t)*pos >= mounts.size())
		return (dev_t)B_BAD_VALUE;
	return mounts[(*pos)++].dev;
}


int
fs_stat_dev(dev_t dev, fs_info* info)
{
	if (info == NULL)
		return Fail(EINVAL);
	for (const Mount& mount : Mounts()) {
		if (mount.dev != dev)
			continue;
		struct statvfs figures;
		struct stat st;
		if (statvfs(mount.point.c_str(), &figures) != 0 || stat(mount.point.c_str(), &st) != 0)
			return Fail(errno);
		memset(info, 0, sizeof(*info));
		info->dev = dev;
		info->root = st.st_ino;
		// The block counts below are in units of f_frsize, not f_bsize. The free count uses
		// f_bavail, which leaves out blocks reserved for privileged users.
		info->block_size = figures.f_frsize;
		info->io_size = st.st_blksize;
		info->total_blocks = figures.f_blocks;
		info->free_blocks = figures.f_bavail;
		info->total_nodes = figures.f_files;
		info->free_nodes = figures.f_ffree;
		if (figures.f_flag & ST_RDONLY)
			info->flags |= B_FS_IS_READONLY;
		if (mount.device.compare(0, 5, "/dev/") == 0)
			info->flags |= B_FS_IS_PERSISTENT;
		// Four letters are compared for the fuse types, so fuseblk matches as well.
		if (mount.type == "nfs" || mount.type == "nfs4" || mount.type == "cifs"
			|| mount.type == "smb3" || mount.type.compare(0, 4, "fuse") == 0)
			info->flags |= B_FS_IS_SHARED;
		if (HasAttributes(mount.type))
			info->flags |= B_FS_HAS_ATTR | B_FS_HAS_MIME;
		info->flags |= B_FS_SUPPORTS_NODE_MONITORING;
		snprintf(info->device_name, sizeof(info->device_name), "%s", mount.device.c_str());
		const char* slash = strrchr(mount.point.c_str(), '/');
		// /mnt/data gives data; the root has nothing after its slash and gives Root.
		const char* name = slash != NULL && slash[1] != '\0' ? slash + 1 : "Root";
		snprintf(info->volume_name, sizeof(info->volume_name), "%s", name);
		snprintf(info->fsh_name, sizeof(info->fsh_name), "%s", mount.type.c_str());
		return 0;
	}
	// Also reached for a device that Mounts() leaves out, such as a pseudo file system.
	return Fail(ENODEV);
}


// Opening a query fails, live or not, so no handle exists for the close and read calls, which
// refuse whatever they get.
DIR*
fs_open_query(dev_t, const char*, uint32)
{
	errno = ENOTSUP;
	return NULL;
}


DIR*
fs_open_live_query(dev_t, const char*, uint32, port_id, int32)
{
	errno = ENOTSUP;
	return NULL;
}


int
fs_close_query(DIR*)
{
	return Fail(EINVAL);
}


struct dirent*
fs_read_query(DIR*)
{
	errno = EINVAL;
	return NULL;
}


status_t
get_path_for_dirent(struct dirent*, char*, size_t)
{
	return B_UNSUPPORTED;
}


// Index directories follow the same pattern: none opens, so closing and reading report EINVAL and
// rewinding does nothing.
DIR*
fs_open_index_dir(dev_t)
{
	errno = ENOTSUP;
	return NULL;
}


int
fs_close_index_dir(DIR*)
{
	return Fail(EINVAL);
}


struct dirent*
fs_read_index_dir(DIR*)
{
	errno = EINVAL;
	return NULL;
}


void
fs_rewind_index_dir(DIR*)
{
}


// Creating, removing and examining an index report ENOTSUP whatever the arguments.
int
fs_create_index(dev_t, const char*, uint32, uint32)
{
	return Fail(ENOTSUP);
}


int
fs_remove_index(dev_t, const char*)
{
	return Fail(ENOTSUP);
}


int
fs_stat_index(dev_t, const char*, struct index_info*)
{
	return Fail(ENOTSUP);
}
