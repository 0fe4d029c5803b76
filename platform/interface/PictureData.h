/*
 * What a BPicture holds: the drawing operations a view recorded, with the state changes
 * between them, in order. Each operation keeps its own copy of what it borrowed when it was
 * drawn (text, bitmap, font, nested picture), so the caller may let go of those afterwards.
 */
#ifndef _VKIT_PICTURE_DATA_H
#define _VKIT_PICTURE_DATA_H

#include <Bitmap.h>
#include <Font.h>

#include "interface/DrawOp.h"

#include <memory>
#include <string>
#include <vector>

class BDataIO;
class BPicture;

namespace vkit {

class Painter;

class PictureData {
public:
	// Keeps a copy of the operation and of everything it borrows.
	void Append(const DrawOp& op);
	void Clear() { fOps.clear(); }
	int32 CountOps() const { return (int32)fOps.size(); }
	// The operation at the index, its borrowed arguments pointing into the picture.
	DrawOp OpAt(int32 index) const;

	// Draws the operations with the picture's (0, 0) at the point, in a state of its own.
	void Play(Painter& painter, BPoint where) const;

	// The flattened form (Picture.h), and back: B_BAD_DATA for anything that does not add
	// up (the picture is then left empty), B_NO_MEMORY when it cannot be held.
	status_t Flatten(BDataIO* stream) const;
	status_t Unflatten(BDataIO* stream);

private:
	struct Recorded {
		DrawOp op;
		std::string text;
		std::shared_ptr<const BFont> font;
		std::shared_ptr<const BBitmap> bitmap;
		std::shared_ptr<const PictureData> picture;
		std::vector<BPoint> points;
		std::vector<ColoredLine> lines;
		std::shared_ptr<const ShapeData> shape;
		std::vector<BRect> rects;
		escapement_delta delta;
	};

	std::vector<Recorded> fOps;
};

inline PictureData* picture_data(const BPicture* picture);

} // namespace vkit

#include <Picture.h>

inline vkit::PictureData*
vkit::picture_data(const BPicture* picture)
{
	return picture != NULL ? picture->_Data() : NULL;
}

#endif // _VKIT_PICTURE_DATA_H
