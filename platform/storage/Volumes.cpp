/* Volumes, fs_info and the volume roster, from /proc/self/mountinfo. */

#include "Volumes.h"

#include <Directory.h>
#include <NodeMonitor.h>
#include <Volume.h>
#include <VolumeRoster.h>
#include <fs_info.h>

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

namespace vkit {

namespace {

// The mount table writes blanks, tabs, newlines and backslashes as octal escapes.
std::string
Unescape(const std::string& text)
{
	std::string out;
	for (size_t i = 0; i < text.size(); i++) {
		// "My\040Disk" becomes "My Disk": octal 040 is 32, a blank. The index skips the three
		// digits and the loop steps past the backslash. A backslash without a digit after it is
		// copied as it is.
		if (text[i] == '\\' && i + 3 < text.size() && isdigit((unsigned char)text[i + 1])) {
			out.push_back((char)strtol(text.substr(i + 1, 3).c_str(), NULL, 8));
			i += 3;
		} else {
			out.push_back(text[i]);
		}
	}
	return out;
}

// File systems that hold files of their own, beside those mounted from a device or a path.
bool
HoldsFiles(const std::string& type, const std::string& source)
{
	static const char* const kTypes[] = {"tmpfs", "ramfs", "nfs", "nfs4", "cifs", "smb3", "smbfs",
		"9p", "virtiofs", "overlay", "zfs", "btrfs", NULL};
	// Covers disks, whose type need not be in the list. Kernel file systems such as proc or sysfs
	// have no path as their source and fall through to false.
	if (!source.empty() && source[0] == '/')
		return true;
	if (type.compare(0, 5, "fuse.") == 0 || type == "fuseblk")
		return true;
	for (int i = 0; kTypes[i] != NULL; i++) {
		if (type == kTypes[i])
			return true;
	}
	return false;
}

} // namespace


// Reads the table afresh on each call, in its own order. A table that cannot be opened gives an
// empty list.
std::vector<VolumeInfo>
Volumes()
{
	std::vector<VolumeInfo> volumes;
	// A device can be mounted in several places, as with bind mounts; its first line in the table
	// becomes the volume.
	std::set<dev_t> seen;
	std::ifstream table("/proc/self/mountinfo");
	std::string line;
	while (std::getline(table, line)) {
		// ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS [OPTIONAL...] - TYPE SOURCE SUPER
		std::istringstream fields(line);
		std::string id, parent, numbers, root, mountPoint, options, word;
		if (!(fields >> id >> parent >> numbers >> root >> mountPoint >> options))
			continue;
		// The number of optional fields varies, so words are skipped up to the lone dash that ends
		// them.
		while (fields >> word && word != "-") {
		}
		std::string type, source;
		if (!(fields >> type >> source))
			continue;
		unsigned int major, minor;
		if (sscanf(numbers.c_str(), "%u:%u", &major, &minor) != 2)
			continue;
		dev_t device = makedev(major, minor);
		source = Unescape(source);
		// The type is tested first, so a line turned down for its type does not use up its device
		// number.
		if (!HoldsFiles(type, source) || !seen.insert(device).second)
			continue;
		// Tests for the whole first option, so "ro,relatime" matches and "rw,errors=remount-ro"
		// does not.
		bool readOnly = options == "ro" || options.compare(0, 3, "ro,") == 0;
		volumes.push_back({device, Unescape(mountPoint), type, source, readOnly});
	}
	return volumes;
}


// Looks in the current table, so a device unmounted since is no longer found. On failure the
// output is left unchanged.
status_t
FindVolume(dev_t device, VolumeInfo* volume)
{
	for (const VolumeInfo& each : Volumes()) {
		if (each.device == device) {
			*volume = each;
			return B_OK;
		}
	}
	return B_BAD_VALUE;
}

} // namespace vkit


using vkit::VolumeInfo;

namespace {

bool
IsOneOf(const std::string& type, const char* const* list)
{
	for (int i = 0; list[i] != NULL; i++) {
		if (type == list[i])
			return true;
	}
	// Types such as "fuse.sshfs" match any list that starts with "fuse".
	return type.compare(0, 5, "fuse.") == 0 && list[0] != NULL && strcmp(list[0], "fuse") == 0;
}

const char* const kAttributeTypes[] = {"ext2", "ext3", "ext4", "xfs", "btrfs", "f2fs", "jfs",
	"reiserfs", "zfs", "tmpfs", "bcachefs", NULL};
// "fuse" must stay first here, as IsOneOf() looks for it in that place alone.
const char* const kSharedTypes[] = {
	"fuse", "nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "virtiofs", NULL};
const char* const kVolatileTypes[] = {"tmpfs", "ramfs", NULL};


std::string
LabelOf(const VolumeInfo& volume)
{
	// udev names each labelled device in /dev/disk/by-label (with escapes of its own).
	if (volume.source.compare(0, 5, "/dev/") == 0) {
		// Both sides are resolved before they are compared, because the source can be a link too,
		// as under /dev/mapper.
		char device[PATH_MAX];
		if (realpath(volume.source.c_str(), device) != NULL) {
			DIR* labels = opendir("/dev/disk/by-label");
			while (labels != NULL) {
				struct dirent* item = readdir(labels);
				if (item == NULL)
					break;
				if (item->d_name[0] == '.')
					continue;
				std::string link = std::string("/dev/disk/by-label/") + item->d_name;
				char target[PATH_MAX];
				if (realpath(link.c_str(), target) != NULL && strcmp(target, device) == 0) {
					closedir(labels);
					std::string label = item->d_name;
					std::string decoded;
					for (size_t i = 0; i < label.size(); i++) {
						// Two hex digits follow the mark: "My\x20Disk" becomes "My Disk".
						if (label.compare(i, 2, "\\x") == 0 && i + 3 < label.size()) {
							decoded.push_back(
								(char)strtol(label.substr(i + 2, 2).c_str(), NULL, 16));
							i += 3;
						} else {
							decoded.push_back(label[i]);
						}
					}
					return decoded;
				}
			}
			if (labels != NULL)
				closedir(labels);
		}
	}
	// Without a label the last part of the mount point serves, so "/media/usb" gives "usb". The
	// root is handled apart, as nothing follows its slash.
	if (volume.mountPoint == "/")
		return "/";
	size_t slash = volume.mountPoint.rfind('/');
	return volume.mountPoint.substr(slash + 1);
}

bool
IsRemovableDevice(const VolumeInfo& volume)
{
	struct stat st;
	if (volume.source.compare(0, 5, "/dev/") != 0 || stat(volume.source.c_str(), &st) != 0
		|| !S_ISBLK(st.st_mode))
		return false;
	// The disk of a partition is the folder above it in /sys/dev/block.
	char link[PATH_MAX];
	// st_rdev is the device that the node stands for; st_dev would be the file system holding
	// /dev.
	snprintf(link, sizeof(link), "/sys/dev/block/%u:%u", major(st.st_rdev), minor(st.st_rdev));
	char real[PATH_MAX];
	if (realpath(link, real) == NULL)
		return false;
	// A whole disk answers in the first round. A partition such as sdb1 has no such file, so the
	// second round asks sdb, one folder up.
	for (int up = 0; up < 2; up++) {
		std::ifstream flag(std::string(real) + "/removable");
		int removable = 0;
		if (flag >> removable)
			return removable != 0;
		char* slash = strrchr(real, '/');
		if (slash == NULL)
			break;
		*slash = '\0';
	}
	return false;
}

uint32
FlagsOf(const VolumeInfo& volume)
{
	uint32 flags = 0;
	struct statvfs st;
	// Either sign is enough: the options of this mount, or the state of the file system itself. If
	// statvfs() fails, the table alone decides.
	if (volume.readOnly
		|| (statvfs(volume.mountPoint.c_str(), &st) == 0 && (st.f_flag & ST_RDONLY) != 0))
		flags |= B_FS_IS_READONLY;
	if (IsRemovableDevice(volume))
		flags |= B_FS_IS_REMOVABLE;
	// Persistent is the default, and the types that live in memory are the exceptions.
	if (!IsOneOf(volume.type, kVolatileTypes))
		flags |= B_FS_IS_PERSISTENT;
	if (IsOneOf(volume.type, kSharedTypes))
		flags |= B_FS_IS_SHARED;
	if (IsOneOf(volume.type, kAttributeTypes))
		flags |= B_FS_HAS_ATTR | B_FS_HAS_MIME;
	flags |= B_FS_SUPPORTS_NODE_MONITORING;
	return flags;
}

// Gives the C-style result, -1 with errno set; StatOf() turns errno back into a status.
int
Fail(status_t status)
{
	errno = B_TO_POSIX_ERROR(status);
	return -1;
}

} // namespace


// dev_t is unsigned on Linux: an error is the status code converted, as it would be stored.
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


// pos is an index into a list read anew on each call. Start it at 0; it moves on by one per
// device, and B_BAD_VALUE marks the end. A mount or unmount in between can shift the positions.
dev_t
next_dev(int32* pos)
{
	if (pos == NULL || *pos < 0)
		return (dev_t)B_BAD_VALUE;
	std::vector<VolumeInfo> volumes = vkit::Volumes();
	if ((size_t)*pos >= volumes.size())
		return (dev_t)B_BAD_VALUE;
	return volumes[(*pos)++].device;
}


int
fs_stat_dev(dev_t dev, fs_info* info)
{
	if (info == NULL)
		return Fail(B_BAD_VALUE);
	VolumeInfo volume;
	status_t status = vkit::FindVolume(dev, &volume);
	if (status != B_OK)
		return Fail(status);
	struct statvfs st;
	struct stat root;
	// Both calls come before info is touched, so it is unchanged on failure.
	if (statvfs(volume.mountPoint.c_str(), &st) != 0
		|| stat(volume.mountPoint.c_str(), &root) != 0)
		return Fail(_vkit_status_for_errno(errno));
	memset(info, 0, sizeof(*info));
	info->dev = dev;
	info->root = root.st_ino;
	info->flags = FlagsOf(volume);
	// statvfs() counts blocks in units of f_frsize, so that is the size to multiply by; f_bsize
	// stands in when it is 0.
	info->block_size = st.f_frsize != 0 ? st.f_frsize : st.f_bsize;
	info->io_size = st.f_bsize;
	info->total_blocks = st.f_blocks;
	// The blocks open to ordinary users, without those reserved for root.
	info->free_blocks = st.f_bavail;
	info->total_nodes = st.f_files;
	info->free_nodes = st.f_favail;
	// snprintf() cuts names that are too long and still terminates them.
	snprintf(info->device_name, sizeof(info->device_name), "%s", volume.source.c_str());
	snprintf(info->volume_name, sizeof(info->volume_name), "%s", LabelOf(volume).c_str());
	snprintf(info->fsh_name, sizeof(info->fsh_name), "%s", volume.type.c_str());
	return 0;
}


BVolume::BVolume() :
	fDevice((dev_t)-1),
	fStatus(B_NO_INIT)
{
}


BVolume::BVolume(dev_t device) :
	BVolume()
{
	SetTo(device);
}


BVolume::BVolume(const BVolume& volume) :
	fDevice(volume.fDevice),
	fStatus(volume.fStatus)
{
}


BVolume::~BVolume()
{
}


status_t
BVolume::InitCheck() const
{
	return fStatus;
}


status_t
BVolume::SetTo(dev_t device)
{
	VolumeInfo volume;
	fStatus = vkit::FindVolume(device, &volume);
	// Keeps the rule that the device is -1 unless the status is B_OK, which operator== relies on.
	fDevice = fStatus == B_OK ? device : (dev_t)-1;
	return fStatus;
}


void
BVolume::Unset()
{
	fDevice = (dev_t)-1;
	fStatus = B_NO_INIT;
}


dev_t
BVolume::Device() const
{
	return fDevice;
}


status_t
BVolume::GetRootDirectory(BDirectory* directory) const
{
	if (directory == NULL)
		return B_BAD_VALUE;
	VolumeInfo volume;
	// The mount point is not stored, so it is looked up again and a volume unmounted since gives
	// an error.
	status_t status = fStatus == B_OK ? vkit::FindVolume(fDevice, &volume) : fStatus;
	if (status != B_OK)
		return status;
	return directory->SetTo(volume.mountPoint.c_str());
}


// Checks the status first, so an unset volume reports its own error and not that of a failed
// lookup.
static status_t
StatOf(const BVolume* volume, fs_info* info)
{
	if (volume->InitCheck() != B_OK)
		return volume->InitCheck();
	return fs_stat_dev(volume->Device(), info) == 0 ? (status_t)B_OK : B_FROM_POSIX_ERROR(errno);
}


off_t
BVolume::Capacity() const
{
	fs_info info;
	status_t status = StatOf(this, &info);
	// 1000 blocks of 4096 bytes give 4096000. On failure the status itself is returned in place of
	// the size, as in the two methods below.
	return status == B_OK ? info.total_blocks * info.block_size : status;
}


off_t
BVolume::FreeBytes() const
{
	fs_info info;
	status_t status = StatOf(this, &info);
	return status == B_OK ? info.free_blocks * info.block_size : status;
}


off_t
BVolume::BlockSize() const
{
	fs_info info;
	status_t status = StatOf(this, &info);
	return status == B_OK ? info.block_size : status;
}


status_t
BVolume::GetName(char* name) const
{
	if (name == NULL)
		return B_BAD_VALUE;
	fs_info info;
	status_t status = StatOf(this, &info);
	// The buffer must have room for the whole volume_name field of fs_info, as no size is passed.
	if (status == B_OK)
		strcpy(name, info.volume_name);
	return status;
}


status_t
BVolume::SetName(const char* name)
{
	if (name == NULL)
		return B_BAD_VALUE;
	// Volumes cannot be renamed here: a valid one answers B_PERMISSION_DENIED.
	return fStatus != B_OK ? fStatus : (status_t)B_PERMISSION_DENIED;
}


status_t
BVolume::GetIcon(BBitmap* icon, icon_size which) const
{
	if (fStatus != B_OK)
		return fStatus;
	BMimeType type("application/x-vnd.Be-volume");
	return type.GetIcon(icon, which);
}


// Gathers the full fs_info for a single flag, so answers are current but not cheap. A failure
// gives false, the same as a flag that is not set.
static bool
HasFlag(const BVolume* volume, uint32 flag)
{
	fs_info info;
	return StatOf(volume, &info) == B_OK && (info.flags & flag) != 0;
}


bool
BVolume::IsRemovable() const
{
	return HasFlag(this, B_FS_IS_REMOVABLE);
}


bool
BVolume::IsReadOnly() const
{
	return HasFlag(this, B_FS_IS_READONLY);
}


bool
BVolume::IsPersistent() const
{
	return HasFlag(this, B_FS_IS_PERSISTENT);
}


bool
BVolume::IsShared() const
{
	return HasFlag(this, B_FS_IS_SHARED);
}


bool
BVolume::KnowsMime() const
{
	return HasFlag(this, B_FS_HAS_MIME);
}


bool
BVolume::KnowsAttr() const
{
	return HasFlag(this, B_FS_HAS_ATTR);
}


bool
BVolume::KnowsQuery() const
{
	// FlagsOf() does not set this flag, so the answer is false.
	return HasFlag(this, B_FS_HAS_QUERY);
}


bool
BVolume::operator==(const BVolume& volume) const
{
	// Two volumes that are not valid count as equal, whatever their errors. A valid and an invalid
	// one differ, as the latter has -1 for its device.
	return (fStatus != B_OK && volume.fStatus != B_OK) || fDevice == volume.fDevice;
}


bool
BVolume::operator!=(const BVolume& volume) const
{
	return !(*this == volume);
}


BVolume&
BVolume::operator=(const BVolume& volume)
{
	fDevice = volume.fDevice;
	fStatus = volume.fStatus;
	return *this;
}


BVolumeRoster::BVolumeRoster() :
	fPosition(0),
	fTarget(NULL)
{
}


BVolumeRoster::~BVolumeRoster()
{
	StopWatching();
}


status_t
BVolumeRoster::GetNextVolume(BVolume* volume)
{
	if (volume == NULL)
		return B_BAD_VALUE;
	std::vector<VolumeInfo> volumes = vkit::Volumes();
	if (fPosition < 0 || (size_t)fPosition >= volumes.size())
		return B_BAD_VALUE;
	// The position moves on before SetTo() runs, so a volume that vanishes in between is passed
	// over by the next call.
	return volume->SetTo(volumes[fPosition++].device);
}


void
BVolumeRoster::Rewind()
{
	fPosition = 0;
}


status_t
BVolumeRoster::GetBootVolume(BVolume* volume)
{
	if (volume == NULL)
		return B_BAD_VALUE;
	// If the path fails, the status cast to a device goes to SetTo(), which finds no such volume.
	return volume->SetTo(dev_for_path("/"));
}


status_t
BVolumeRoster::StartWatching(BMessenger messenger)
{
	// Ends an earlier watch first, since fTarget has room for one messenger.
	StopWatching();
	status_t status = watch_node(NULL, B_WATCH_MOUNT, messenger);
	// Stored after success alone, so that fTarget being set means a watch is running.
	if (status == B_OK)
		fTarget = new BMessenger(messenger);
	return status;
}


void
BVolumeRoster::StopWatching()
{
	if (fTarget == NULL)
		return;
	// The stop request needs the same messenger, so it comes before the delete. Clearing the
	// pointer makes a second call harmless.
	watch_node(NULL, B_STOP_WATCHING, *fTarget);
	delete fTarget;
	fTarget = NULL;
}


BMessenger
BVolumeRoster::Messenger() const
{
	return fTarget != NULL ? *fTarget : BMessenger();
}
