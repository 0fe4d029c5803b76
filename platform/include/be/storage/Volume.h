/*
 * BVolume: a mounted file system, by its device number (fs_info.h says
 * which mounts are volumes). Its name is the file system's label where it
 * has one, else the last part of its mount point ("/" for the root).
 * Renaming a volume needs the system's administrator: SetName() answers
 * B_PERMISSION_DENIED. The icon is the one the MIME database keeps for
 * "application/x-vnd.Be-volume", when it keeps one.
 */
#ifndef _VOLUME_H
#define _VOLUME_H

#include <BeBuild.h>
#include <Mime.h>
#include <SupportDefs.h>

#include <sys/types.h>

class BDirectory;
class BBitmap;

class BVolume {
public:
	BVolume();
	BVolume(dev_t device);
	BVolume(const BVolume& volume);
	virtual ~BVolume();

	status_t InitCheck() const;
	status_t SetTo(dev_t device);
	void Unset();

	dev_t Device() const;
	status_t GetRootDirectory(BDirectory* directory) const;

	off_t Capacity() const;
	off_t FreeBytes() const;
	off_t BlockSize() const;

	status_t GetName(char* name) const;
	status_t SetName(const char* name);
	status_t GetIcon(BBitmap* icon, icon_size which) const;

	bool IsRemovable() const;
	bool IsReadOnly() const;
	bool IsPersistent() const;
	bool IsShared() const;
	bool KnowsMime() const;
	bool KnowsAttr() const;
	bool KnowsQuery() const;

	bool operator==(const BVolume& volume) const;
	bool operator!=(const BVolume& volume) const;
	BVolume& operator=(const BVolume& volume);

private:
	dev_t fDevice;
	status_t fStatus;
};

#endif /* _VOLUME_H */
