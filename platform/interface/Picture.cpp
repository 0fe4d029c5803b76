/* BPicture: recorded drawing, played back into any view, flattened and archived. */

#include <Picture.h>

#include <DataIO.h>
#include <Message.h>
#include <vkit/Instantiation.h>

#include "interface/Painter.h"
#include "interface/PictureData.h"
#include "interface/ShapeData.h"

// Found by instantiate_object() also in a program that does not export its symbols.
static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BPicture", BPicture::Instantiate), true);

// Each constructor here allocates an fData of its own. Assignment and Unflatten() then change its
// contents in place, so the pointer stays the same until the destructor deletes it.
BPicture::BPicture() :
	fData(new vkit::PictureData())
{
}

// The copy gets its own operation list, but recorded fonts, bitmaps, shapes and nested pictures
// stay shared between both through pointers to const data. Unflattening or assigning to one
// picture leaves the other as it was.
BPicture::BPicture(const BPicture& other) :
	BArchivable(),
	fData(new vkit::PictureData(*other.fData))
{
}

BPicture::BPicture(BMessage* archive) :
	BArchivable(archive),
	fData(new vkit::PictureData())
{
	const void* data;
	ssize_t size;
	// What is decoded is copied by Append(), so the picture keeps no pointer into the archive.
	// Without the field, or with data that Unflatten() refuses, the picture ends up empty and the
	// constructor reports nothing.
	if (archive != NULL && archive->FindData("_data", B_RAW_TYPE, &data, &size) == B_OK) {
		BMemoryIO stream(data, size);
		fData->Unflatten(&stream);
	}
}

BArchivable*
BPicture::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BPicture"))
		return NULL;
	return new BPicture(archive);
}

status_t
BPicture::Archive(BMessage* archive, bool deep) const
{
	status_t status = BArchivable::Archive(archive, deep);
	if (status != B_OK)
		return status;
	// Flattened into memory first, because AddData() wants one block and its length.
	BMallocIO flat;
	status = fData->Flatten(&flat);
	if (status != B_OK)
		return status;
	return archive->AddData("_data", B_RAW_TYPE, flat.Buffer(), flat.BufferLength());
}

status_t
BPicture::Flatten(BDataIO* stream)
{
	return fData->Flatten(stream);
}

status_t
BPicture::Unflatten(BDataIO* stream)
{
	return fData->Unflatten(stream);
}

BPicture::~BPicture()
{
	delete fData;
}

BPicture&
BPicture::operator=(const BPicture& other)
{
	if (this != &other)
		*fData = *other.fData;
	return *this;
}

namespace vkit {

// Stores the plain fields as they are and clones each borrowed argument that is set. The pointers
// inside recorded.op keep the caller's addresses, which may go stale; from then on they only tell
// whether an argument was set, and OpAt() puts in fresh ones.
void
PictureData::Append(const DrawOp& op)
{
	Recorded recorded{op, std::string(), NULL, NULL, NULL, {}, {}, NULL, {}, {0, 0}};
	if (op.delta != NULL)
		recorded.delta = *op.delta;
	if (op.text != NULL)
		recorded.text.assign(op.text, op.length);
	if (op.font != NULL)
		recorded.font = std::make_shared<const BFont>(*op.font);
	if (op.bitmap != NULL) {
		// An operation with an unusable bitmap is dropped whole. Nothing has been pushed yet, so
		// the list stays as it was.
		if (op.bitmap->InitCheck() != B_OK)
			return;
		recorded.bitmap = std::make_shared<const BBitmap>(*op.bitmap);
	}
	if (op.picture != NULL)
		recorded.picture = std::make_shared<const PictureData>(*op.picture);
	if (op.pointList != NULL)
		recorded.points.assign(op.pointList, op.pointList + op.count);
	if (op.lines != NULL)
		recorded.lines.assign(op.lines, op.lines + op.count);
	if (op.shape != NULL)
		recorded.shape = std::make_shared<const ShapeData>(*op.shape);
	if (op.rects != NULL)
		recorded.rects.assign(op.rects, op.rects + op.count);
	fOps.push_back(std::move(recorded));
}

DrawOp
PictureData::OpAt(int32 index) const
{
	const Recorded& recorded = fOps[index];
	DrawOp op = recorded.op;
	// Borrowed again, from the picture's own copies.
	op.text = op.text != NULL ? recorded.text.data() : NULL;
	// Taken from the stored string, so an operation without text reports length 0 whatever it was
	// recorded with.
	op.length = (int32)recorded.text.size();
	op.font = recorded.font.get();
	op.bitmap = recorded.bitmap.get();
	op.picture = recorded.picture.get();
	op.pointList = op.pointList != NULL ? recorded.points.data() : NULL;
	op.lines = op.lines != NULL ? recorded.lines.data() : NULL;
	op.shape = recorded.shape.get();
	op.rects = op.rects != NULL ? recorded.rects.data() : NULL;
	op.delta = op.delta != NULL ? &recorded.delta : NULL;
	return op;
}

void
PictureData::Play(Painter& painter, BPoint where) const
{
	PainterStateGuard guard(painter);
	// Origins and scales nest as a view's do: each state's own on top of those below.
	struct Frame {
		BPoint baseOrigin;
		float baseScale;
		BPoint origin;
		float scale;
	};
	float scale = painter.Scale();
	// The point is in scaled coordinates: with origin 10, scale 2 and where.x 5, the base is 10 +
	// 5 * 2 = 20.
	BPoint base(painter.Origin().x + where.x * scale, painter.Origin().y + where.y * scale);
	std::vector<Frame> frames(1, Frame{base, scale, BPoint(0, 0), 1});
	painter.SetOrigin(base);
	auto apply = [&painter](const Frame& frame) {
		painter.SetOrigin(BPoint(frame.baseOrigin.x + frame.origin.x * frame.baseScale,
			frame.baseOrigin.y + frame.origin.y * frame.baseScale));
		painter.SetScale(frame.baseScale * frame.scale);
	};
	int32 depth = painter.StateDepth();
	for (int32 i = 0; i < CountOps(); i++) {
		DrawOp op = OpAt(i);
		switch (op.kind) {
			case DrawOp::kPushState:
			{
				painter.PushState();
				const Frame& top = frames.back();
				BPoint origin(top.baseOrigin.x + top.origin.x * top.baseScale,
					top.baseOrigin.y + top.origin.y * top.baseScale);
				// The new state starts from the place and scale in force. Base 20, origin 3, base
				// scale 2 and own scale 2 give a new base of 26 at scale 4.
				frames.push_back(Frame{origin, top.baseScale * top.scale, BPoint(0, 0), 1});
				break;
			}
			case DrawOp::kPopState:
				// Never below the state the picture started in.
				if (painter.StateDepth() > depth && frames.size() > 1) {
					painter.PopState();
					frames.pop_back();
				}
				break;
			case DrawOp::kSetOrigin:
				frames.back().origin = op.points[0];
				apply(frames.back());
				break;
			// A state's own scale replaces its earlier one: 2 and then 3 leaves 3 times the base
			// scale. Zero and negative scales are ignored.
			case DrawOp::kSetScale:
				if (op.number > 0) {
					frames.back().scale = op.number;
					apply(frames.back());
				}
				break;
			default:
				vkit::Play(op, painter);
				break;
		}
	}
	// Undoes the pushes that the recording did not pop itself.
	while (painter.StateDepth() > depth)
		painter.PopState();
}

} // namespace vkit
