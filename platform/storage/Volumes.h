/* The volumes of this system as the kit sees them (see fs_info.h): read from the mount table. */
#ifndef _VKIT_VOLUMES_H
#define _VKIT_VOLUMES_H

#include <SupportDefs.h>

#include <string>
#include <vector>

namespace vkit {

struct VolumeInfo {
	dev_t device;
	std::string mountPoint;
	std::string type;   // the file system's ("ext4", "tmpfs", ...)
	std::string source; // what is mounted ("/dev/sda1", "server:/share", ...)
	bool readOnly;
};

std::vector<VolumeInfo> Volumes();
status_t FindVolume(dev_t device, VolumeInfo* volume);

} // namespace vkit

#endif /* _VKIT_VOLUMES_H */
