/*
 * A recorded list of drawing operations that can be drawn again, as a view recorded them
 * between BeginPicture and EndPicture.
 */
#ifndef _PICTURE_H
#define _PICTURE_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <Archivable.h>

namespace vkit {
class PictureData;
}

class BPicture {
public:
	BPicture();
	BPicture(const BPicture& other);
	virtual ~BPicture();

	BPicture& operator=(const BPicture& other);

	// The kit's own access to the recorded operations.
	vkit::PictureData* _Data() const { return fData; }

private:
	vkit::PictureData* fData;
};

#endif /* _PICTURE_H */
