/*
 * A recorded list of drawing operations that can be drawn again, as a view recorded them
 * between BeginPicture and EndPicture.
 *
 * Flattened (Flatten, Unflatten and the archive's "_data"), a picture is the kit's own format:
 * "VPIC", a version, the length of what follows, then each operation with what it needs
 * (text, font, bitmap, points, nested pictures), all numbers little-endian. Unflatten()
 * refuses anything that does not add up with B_BAD_DATA, leaving the picture empty.
 */
#ifndef _PICTURE_H
#define _PICTURE_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <Archivable.h>

class BDataIO;
class BMessage;

namespace vkit {
class PictureData;
}

class BPicture : public BArchivable {
public:
	BPicture();
	BPicture(const BPicture& other);
	BPicture(BMessage* archive);
	virtual ~BPicture();

	static BArchivable* Instantiate(BMessage* archive);
	virtual status_t Archive(BMessage* archive, bool deep = true) const;

	BPicture& operator=(const BPicture& other);

	status_t Flatten(BDataIO* stream);
	status_t Unflatten(BDataIO* stream);

	// The kit's own access to the recorded operations.
	vkit::PictureData* _Data() const { return fData; }

private:
	vkit::PictureData* fData;
};

#endif /* _PICTURE_H */
