/*
 * BVolumeRoster: the volumes mounted, one by one, the boot volume (the one
 * that holds "/"), and messages about volumes mounted and unmounted:
 * B_NODE_MONITOR with the opcode B_DEVICE_MOUNTED ("new device", "device",
 * "directory") or B_DEVICE_UNMOUNTED ("device").
 */
#ifndef _VOLUME_ROSTER_H
#define _VOLUME_ROSTER_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <Volume.h>
#include <Application.h>

class BVolumeRoster {
public:
	BVolumeRoster();
	virtual ~BVolumeRoster();

	status_t GetNextVolume(BVolume* volume);
	void Rewind();
	status_t GetBootVolume(BVolume* volume);

	status_t StartWatching(BMessenger messenger = be_app_messenger);
	void StopWatching();
	BMessenger Messenger() const;

private:
	BVolumeRoster(const BVolumeRoster&) = delete;
	BVolumeRoster& operator=(const BVolumeRoster&) = delete;

	int32 fPosition;
	BMessenger* fTarget;
};

#endif /* _VOLUME_ROSTER_H */
