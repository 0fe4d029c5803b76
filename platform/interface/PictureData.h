/*
 * What a BPicture holds: the drawing operations a view recorded, with the state changes
 * between them, in order. A view appends operations while it records; a painter plays them.
 */
#ifndef _VKIT_PICTURE_DATA_H
#define _VKIT_PICTURE_DATA_H

#include <Bitmap.h>
#include <Font.h>
#include <GraphicsDefs.h>
#include <Rect.h>

#include <memory>
#include <string>
#include <vector>

class BPicture;

namespace vkit {

class Painter;
class PictureData;

struct PictureOp {
	enum Kind {
		kPushState,
		kPopState,
		kSetOrigin,       // points[0]: the origin, relative to where the picture is drawn
		kSetHighColor,    // color
		kSetLowColor,     // color
		kSetDrawingMode,  // value: drawing_mode
		kSetBlendingMode, // value: source_alpha, value2: alpha_function
		kSetPenSize,      // number
		kSetPenLocation,  // points[0]
		kSetFont,         // font
		kStrokeLine,      // points[0] to points[1], pat
		kStrokeRect,      // rect, pat
		kFillRect,        // rect, pat
		kInvertRect,      // rect
		kStrokeTriangle,  // points[0..2], pat
		kFillTriangle,    // points[0..2], pat
		kStrokeEllipse,   // rect, pat
		kFillEllipse,     // rect, pat
		kDrawBitmap,      // bitmap, rect (source), rect2 (destination)
		kDrawString,      // text, points[0]: the baseline
		kDrawPicture      // picture, points[0]: where
	};

	Kind kind;
	BPoint points[3];
	BRect rect;
	BRect rect2;
	pattern pat;
	rgb_color color;
	int32 value;
	int32 value2;
	float number;
	BFont font;
	std::string text;
	std::shared_ptr<const BBitmap> bitmap;
	std::shared_ptr<const PictureData> picture;

	explicit PictureOp(Kind k);
};

class PictureData {
public:
	void Append(const PictureOp& op) { fOps.push_back(op); }
	// Keeps its own copy of the bitmap, so the caller may delete it afterwards.
	void AppendBitmap(const BBitmap* bitmap, BRect source, BRect destination);
	void Clear() { fOps.clear(); }
	const std::vector<PictureOp>& Ops() const { return fOps; }
	int32 CountOps() const { return (int32)fOps.size(); }

	// Draws the operations with the picture's (0, 0) at the point, in a state of its own.
	void Play(Painter& painter, BPoint where) const;

private:
	std::vector<PictureOp> fOps;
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
