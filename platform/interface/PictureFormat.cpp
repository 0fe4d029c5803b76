// The flattened form of a picture: written as the operations are, read back checking every
// count against the bytes that are left, so that no input can make the reader go past its
// data, allocate what the data cannot hold, or recurse without end.
#include "interface/PictureData.h"

#include <DataIO.h>

#include "interface/PixelFormats.h"
#include "interface/ShapeData.h"

#include <string.h>

namespace vkit {

namespace {

// Turns a picture into bytes and back. Flatten() builds the whole body in a Writer, then sends a
// 12 byte head of magic, version and body size, followed by the body. Unflatten() checks the head,
// collects the body and decodes it through a Reader. write_body() and read_body() call themselves
// for nested pictures, which sit inline in the same run of bytes. No field is labelled, so both
// sides must handle the same fields in the same order and width, and a change to one needs its
// match in the other.
const char kMagic[4] = {'V', 'P', 'I', 'C'};
const uint32 kVersion = 1;
// Deeper nesting than a program would ever record.
const int32 kMaxDepth = 64;
// What one flattened picture may hold at most.
const uint32 kMaxBytes = 1u << 30;

// One bit for each optional part that may follow an operation's fixed fields. The nine bits add up
// to 0x1ff, the mask read_body() tests against, so a new bit has to widen that mask too.
enum {
	kHasText = 1 << 0,
	kHasFont = 1 << 1,
	kHasBitmap = 1 << 2,
	kHasPicture = 1 << 3,
	kHasPoints = 1 << 4,
	kHasLines = 1 << 5,
	kHasShape = 1 << 6,
	kHasRects = 1 << 7,
	kHasDelta = 1 << 8
};

class Writer {
public:
	void Bytes(const void* data, size_t size)
	{
		const uint8* bytes = (const uint8*)data;
		fData.insert(fData.end(), bytes, bytes + size);
	}
	// The lowest byte goes first whatever the host's byte order: 0x01020304 is written as 04 03 02
	// 01.
	void U32(uint32 value)
	{
		uint8 bytes[4] = {
			(uint8)value, (uint8)(value >> 8), (uint8)(value >> 16), (uint8)(value >> 24)};
		Bytes(bytes, 4);
	}
	void I32(int32 value) { U32((uint32)value); }
	void F32(float value)
	{
		uint32 bits;
		memcpy(&bits, &value, 4);
		U32(bits);
	}
	void Point(const BPoint& p)
	{
		F32(p.x);
		F32(p.y);
	}
	void Rect(const BRect& r)
	{
		F32(r.left);
		F32(r.top);
		F32(r.right);
		F32(r.bottom);
	}
	std::vector<uint8>& Data() { return fData; }

private:
	std::vector<uint8> fData;
};

// Walks a block it does not own, which must outlive it. Bytes() consumes nothing when too little
// is left, but a Point or Rect that fails may already have used up its first members, so callers
// give up after a failure instead of trying again.
class Reader {
public:
	Reader(const uint8* data, size_t size) :
		fData(data),
		fLeft(size)
	{
	}
	bool Bytes(void* out, size_t size)
	{
		if (size > fLeft)
			return false;
		memcpy(out, fData, size);
		fData += size;
		fLeft -= size;
		return true;
	}
	bool U32(uint32* value)
	{
		uint8 b[4];
		if (!Bytes(b, 4))
			return false;
		*value = (uint32)b[0] | ((uint32)b[1] << 8) | ((uint32)b[2] << 16) | ((uint32)b[3] << 24);
		return true;
	}
	bool I32(int32* value) { return U32((uint32*)value); }
	bool F32(float* value)
	{
		uint32 bits;
		if (!U32(&bits))
			return false;
		memcpy(value, &bits, 4);
		return true;
	}
	bool Point(BPoint* p) { return F32(&p->x) && F32(&p->y); }
	bool Rect(BRect* r)
	{
		return F32(&r->left) && F32(&r->top) && F32(&r->right) && F32(&r->bottom);
	}
	// A count of items each taking at least itemSize bytes: no more than can be there.
	bool Count(uint32* count, size_t itemSize)
	{
		// Dividing what is left avoids the overflow that multiplying the count could cause. With
		// 250 bytes left and items of 100, a count of 2 passes and 3 fails.
		return U32(count) && (itemSize == 0 || *count <= fLeft / itemSize);
	}
	size_t Left() const { return fLeft; }

private:
	const uint8* fData;
	size_t fLeft;
};

void
write_font(Writer& w, const BFont& font)
{
	// Zeroed because both arrays are written at full length, including the bytes behind a short
	// name.
	font_family family = {};
	font_style style = {};
	font.GetFamilyAndStyle(&family, &style);
	w.Bytes(family, sizeof(family));
	w.Bytes(style, sizeof(style));
	w.F32(font.Size());
	w.F32(font.Shear());
	w.F32(font.Rotation());
	w.U32(font.Flags());
	w.U32(font.Face());
	w.U32(font.Spacing());
	w.U32(font.Encoding());
}

bool
read_font(Reader& r, BFont* font)
{
	font_family family;
	font_style style;
	float size, shear, rotation;
	uint32 flags, face, spacing, encoding;
	if (!r.Bytes(family, sizeof(family)) || !r.Bytes(style, sizeof(style)) || !r.F32(&size)
		|| !r.F32(&shear) || !r.F32(&rotation) || !r.U32(&flags) || !r.U32(&face)
		|| !r.U32(&spacing) || !r.U32(&encoding)) {
		return false;
	}
	// The names come from the input and may lack their terminators.
	family[sizeof(family) - 1] = '\0';
	style[sizeof(style) - 1] = '\0';
	font->SetFamilyAndStyle(family, style);
	// Comes after the family and style, which bring a face of their own, and acts only when the
	// recorded face differs from that.
	if ((uint16)face != font->Face())
		font->SetFace((uint16)face);
	font->SetSize(size);
	font->SetShear(shear);
	font->SetRotation(rotation);
	font->SetFlags(flags);
	font->SetSpacing((uint8)spacing);
	font->SetEncoding((uint8)encoding);
	return true;
}

void
write_bitmap(Writer& w, const BBitmap& bitmap)
{
	BRect bounds = bitmap.Bounds();
	// BRect edges are inclusive, so a width of 9 means 10 pixels; read_bitmap() takes the 1 off
	// again.
	w.I32(bounds.IntegerWidth() + 1);
	w.I32(bounds.IntegerHeight() + 1);
	w.U32(bitmap.ColorSpace());
	w.I32(bitmap.BytesPerRow());
	w.U32((uint32)bitmap.BitsLength());
	w.Bytes(((const BBitmap&)bitmap).Bits(), bitmap.BitsLength());
}

std::shared_ptr<const BBitmap>
read_bitmap(Reader& r)
{
	int32 width, height, bytesPerRow;
	uint32 space, length;
	if (!r.I32(&width) || !r.I32(&height) || !r.U32(&space) || !r.I32(&bytesPerRow)
		|| !r.U32(&length) || length > r.Left()) {
		return NULL;
	}
	color_space known;
	// The rows must fill the length exactly and each must hold the width's pixels. The product is
	// taken in 64 bits, as 65536 rows of 65536 bytes would wrap to 0 in 32. space_from_value() has
	// to run before row_bytes(), since it supplies known.
	if (width <= 0 || height <= 0 || bytesPerRow <= 0 || !space_from_value(space, &known)
		|| (int64)bytesPerRow * height != (int64)length || bytesPerRow < row_bytes(known, width)) {
		return NULL;
	}
	std::shared_ptr<BBitmap> bitmap =
		std::make_shared<BBitmap>(BRect(0, 0, width - 1, height - 1), 0, known, bytesPerRow);
	// The bitmap's own size must agree too, because length bytes are copied straight into its
	// memory.
	if (bitmap->InitCheck() != B_OK || bitmap->BitsLength() != (int32)length)
		return NULL;
	if (!r.Bytes(bitmap->Bits(), length))
		return NULL;
	return bitmap;
}

void
write_shape(Writer& w, const ShapeData& shape)
{
	w.U32((uint32)shape.ops.size());
	for (uint32 op : shape.ops)
		w.U32(op);
	w.U32((uint32)shape.points.size());
	for (const BPoint& p : shape.points)
		w.Point(p);
}

bool
read_shape(Reader& r, ShapeData* shape)
{
	uint32 count;
	// Each count is checked before its list is resized, at 4 bytes an operation here and 8 bytes a
	// point below.
	if (!r.Count(&count, 4))
		return false;
	shape->ops.resize(count);
	for (uint32& op : shape->ops) {
		if (!r.U32(&op))
			return false;
	}
	if (!r.Count(&count, 8))
		return false;
	shape->points.resize(count);
	for (BPoint& p : shape->points) {
		if (!r.Point(&p))
			return false;
	}
	return shape->IsValid();
}

} // namespace

// The body of a picture: the number of operations, then each operation.
static void write_body(Writer& w, const PictureData& picture);
static status_t read_body(Reader& r, PictureData* picture, int32 depth);

status_t
PictureData::Flatten(BDataIO* stream) const
{
	if (stream == NULL)
		return B_BAD_VALUE;
	Writer body;
	write_body(body, *this);
	// Tested before the size is narrowed to 32 bits for the head, and before anything reaches the
	// stream.
	if (body.Data().size() > kMaxBytes)
		return B_NO_MEMORY;
	Writer head;
	head.Bytes(kMagic, 4);
	head.U32(kVersion);
	head.U32((uint32)body.Data().size());
	ssize_t written = stream->Write(head.Data().data(), head.Data().size());
	// A short write is an error and is not continued, so the stream may be left with part of a
	// picture.
	if (written != (ssize_t)head.Data().size())
		return written < 0 ? (status_t)written : B_IO_ERROR;
	written = stream->Write(body.Data().data(), body.Data().size());
	if (written != (ssize_t)body.Data().size())
		return written < 0 ? (status_t)written : B_IO_ERROR;
	return B_OK;
}

status_t
PictureData::Unflatten(BDataIO* stream)
{
	// Emptied first, so the early returns below leave an empty picture and not the old content.
	Clear();
	if (stream == NULL)
		return B_BAD_VALUE;
	uint8 head[12];
	if (stream->Read(head, sizeof(head)) != (ssize_t)sizeof(head) || memcmp(head, kMagic, 4) != 0)
		return B_BAD_DATA;
	Reader headReader(head + 4, 8);
	uint32 version, size;
	headReader.U32(&version);
	headReader.U32(&size);
	if (version != kVersion || size > kMaxBytes)
		return B_BAD_DATA;
	// Read as it comes, so that a length the stream does not hold allocates nothing big.
	std::vector<uint8> body;
	// A size of 100000 is asked for as 65536 and then 34464 bytes. Nothing beyond size is read,
	// which leaves the stream right behind the picture.
	while (body.size() < size) {
		size_t chunk = std::min((size_t)size - body.size(), (size_t)65536);
		size_t at = body.size();
		body.resize(at + chunk);
		ssize_t got = stream->Read(body.data() + at, chunk);
		if (got <= 0)
			return B_BAD_DATA;
		// Trimmed to what came; the next round asks for the rest.
		body.resize(at + got);
	}
	Reader reader(body.data(), body.size());
	status_t status = read_body(reader, this, 0);
	if (status == B_OK && reader.Left() != 0)
		status = B_BAD_DATA;
	// read_body() appends as it goes, so a failure can leave the operations before it in the list.
	if (status != B_OK)
		Clear();
	return status;
}

static void
write_body(Writer& w, const PictureData& picture)
{
	w.U32((uint32)picture.CountOps());
	for (int32 i = 0; i < picture.CountOps(); i++) {
		DrawOp op = picture.OpAt(i);
		w.U32(op.kind);
		for (const BPoint& p : op.points)
			w.Point(p);
		w.Rect(op.rect);
		w.Rect(op.rect2);
		w.Rect(op.rect3);
		w.F32(op.radii[0]);
		w.F32(op.radii[1]);
		w.Bytes(op.pat.data, 8);
		w.Bytes(&op.color, 4);
		w.I32(op.value);
		w.I32(op.value2);
		w.F32(op.number);
		w.I32(op.count);
		w.U32(op.closed ? 1 : 0);
		// The parts below are written in the order of these bits, each exactly when its bit is
		// set.
		uint32 flags = (op.text != NULL ? kHasText : 0) | (op.font != NULL ? kHasFont : 0)
			| (op.bitmap != NULL ? kHasBitmap : 0) | (op.picture != NULL ? kHasPicture : 0)
			| (op.pointList != NULL ? kHasPoints : 0) | (op.lines != NULL ? kHasLines : 0)
			| (op.shape != NULL ? kHasShape : 0) | (op.rects != NULL ? kHasRects : 0)
			| (op.delta != NULL ? kHasDelta : 0);
		w.U32(flags);
		if (op.text != NULL) {
			w.U32((uint32)op.length);
			w.Bytes(op.text, op.length);
		}
		if (op.font != NULL)
			write_font(w, *op.font);
		if (op.bitmap != NULL)
			write_bitmap(w, *op.bitmap);
		// No length precedes the nested body; its own operation count tells the reader where it
		// ends.
		if (op.picture != NULL)
			write_body(w, *op.picture);
		// Points, lines and rectangles carry no count of their own: all three lists rely on
		// op.count.
		if (op.pointList != NULL) {
			for (int32 k = 0; k < op.count; k++)
				w.Point(op.pointList[k]);
		}
		if (op.lines != NULL) {
			for (int32 k = 0; k < op.count; k++) {
				w.Point(op.lines[k].start);
				w.Point(op.lines[k].end);
				w.Bytes(&op.lines[k].color, 4);
			}
		}
		if (op.shape != NULL)
			write_shape(w, *op.shape);
		if (op.rects != NULL) {
			for (int32 k = 0; k < op.count; k++)
				w.Rect(op.rects[k]);
		}
		if (op.delta != NULL) {
			w.F32(op.delta->nonspace);
			w.F32(op.delta->space);
		}
	}
}

static status_t
read_body(Reader& r, PictureData* picture, int32 depth)
{
	// The outermost picture has depth 0, so 64 levels may nest inside it and the next is refused.
	// This bounds the recursion.
	if (depth > kMaxDepth)
		return B_BAD_DATA;
	// Each operation takes more than a hundred bytes: a count beyond that is a lie.
	uint32 count;
	// The fixed fields other than op.points come to 96 bytes, and op.points adds 8 for each of its
	// points.
	if (!r.Count(&count, 100))
		return B_BAD_DATA;
	for (uint32 i = 0; i < count; i++) {
		uint32 kind;
		if (!r.U32(&kind) || kind >= DrawOp::kKindCount)
			return B_BAD_DATA;
		DrawOp op((DrawOp::Kind)kind);
		bool ok = true;
		for (BPoint& p : op.points)
			ok = ok && r.Point(&p);
		uint32 closed = 0, flags = 0;
		ok = ok && r.Rect(&op.rect) && r.Rect(&op.rect2) && r.Rect(&op.rect3)
			&& r.F32(&op.radii[0]) && r.F32(&op.radii[1]) && r.Bytes(op.pat.data, 8)
			&& r.Bytes(&op.color, 4) && r.I32(&op.value) && r.I32(&op.value2) && r.F32(&op.number)
			&& r.I32(&op.count) && r.U32(&closed) && r.U32(&flags);
		// An unknown flag is refused and not skipped, since the size of its part is unknown and
		// everything after it would be misread.
		if (!ok || op.count < 0 || closed > 1 || (flags & ~(uint32)0x1ff) != 0)
			return B_BAD_DATA;
		// Values that become the platform's enumerations must be among theirs.
		if ((kind == DrawOp::kSetDrawingMode && (uint32)op.value > B_OP_ALPHA)
			|| (kind == DrawOp::kSetBlendingMode
				&& ((uint32)op.value > B_CONSTANT_ALPHA || (uint32)op.value2 > B_ALPHA_COMPOSITE))
			|| (kind == DrawOp::kSetLineMode
				&& ((uint32)op.value > B_SQUARE_JOIN || (uint32)op.value2 > B_SQUARE_JOIN))) {
			// The casts to uint32 catch negative values as well: -1 becomes 4294967295, which is
			// above each limit.
			return B_BAD_DATA;
		}
		op.closed = closed != 0;

		// op will point into these locals, so they must stay alive and keep their size until
		// Append() has copied them at the end of the round.
		std::string text;
		BFont font;
		std::shared_ptr<const BBitmap> bitmap;
		PictureData nested;
		std::vector<BPoint> points;
		std::vector<ColoredLine> lines;
		ShapeData shape;
		std::vector<BRect> rects;
		escapement_delta delta = {0, 0};
		if ((flags & kHasText) != 0) {
			uint32 length;
			if (!r.Count(&length, 1))
				return B_BAD_DATA;
			text.resize(length);
			if (!r.Bytes(&text[0], length))
				return B_BAD_DATA;
			op.text = text.data();
			op.length = (int32)length;
		}
		if ((flags & kHasFont) != 0) {
			if (!read_font(r, &font))
				return B_BAD_DATA;
			op.font = &font;
		}
		if ((flags & kHasBitmap) != 0) {
			bitmap = read_bitmap(r);
			if (bitmap == NULL)
				return B_BAD_DATA;
			op.bitmap = bitmap.get();
		}
		if ((flags & kHasPicture) != 0) {
			// The nested picture uses the same reader, so its counts are measured against what is
			// left of the whole body. A failure at any level ends the entire read.
			status_t status = read_body(r, &nested, depth + 1);
			if (status != B_OK)
				return status;
			op.picture = &nested;
		}
		// The point, line and rectangle lists hold count items.
		size_t itemSize = (flags & kHasPoints) != 0 ? 8 : (flags & kHasLines) != 0 ? 20 : 16;
		// A line is two points and a color, 8 + 8 + 4 = 20 bytes. With lines alone and 199 bytes
		// left, a count of 10 fails here before anything is resized.
		if ((flags & (kHasPoints | kHasLines | kHasRects)) != 0
			&& (size_t)op.count > r.Left() / itemSize) {
			return B_BAD_DATA;
		}
		if ((flags & kHasPoints) != 0) {
			points.resize(op.count);
			for (BPoint& p : points) {
				if (!r.Point(&p))
					return B_BAD_DATA;
			}
			op.pointList = points.data();
		}
		if ((flags & kHasLines) != 0) {
			lines.resize(op.count);
			for (ColoredLine& line : lines) {
				if (!r.Point(&line.start) || !r.Point(&line.end) || !r.Bytes(&line.color, 4))
					return B_BAD_DATA;
			}
			op.lines = lines.data();
		}
		if ((flags & kHasShape) != 0) {
			if (!read_shape(r, &shape))
				return B_BAD_DATA;
			op.shape = &shape;
		}
		if ((flags & kHasRects) != 0) {
			rects.resize(op.count);
			for (BRect& rect : rects) {
				if (!r.Rect(&rect))
					return B_BAD_DATA;
			}
			op.rects = rects.data();
		}
		if ((flags & kHasDelta) != 0) {
			if (!r.F32(&delta.nonspace) || !r.F32(&delta.space))
				return B_BAD_DATA;
			op.delta = &delta;
		}
		// What the kinds draw from must be there, with as many items as they say.
		bool needsPoints = kind == DrawOp::kStrokePolygon || kind == DrawOp::kFillPolygon
			|| kind == DrawOp::kStrokeBezier || kind == DrawOp::kFillBezier;
		// A Bezier needs exactly four points, while clipping with a count of 0 may come without
		// rectangles.
		if ((needsPoints && op.pointList == NULL)
			|| ((kind == DrawOp::kStrokeBezier || kind == DrawOp::kFillBezier) && op.count != 4)
			|| (kind == DrawOp::kLineArray && op.lines == NULL)
			|| (kind == DrawOp::kConstrainClipping && op.count > 0 && op.rects == NULL)
			|| ((kind == DrawOp::kStrokeShape || kind == DrawOp::kFillShape) && op.shape == NULL)
			|| (kind == DrawOp::kDrawString && op.text == NULL)
			|| ((kind == DrawOp::kDrawBitmap || kind == DrawOp::kDrawTiledBitmap)
				&& op.bitmap == NULL)) {
			return B_BAD_DATA;
		}
		picture->Append(op);
	}
	return B_OK;
}

} // namespace vkit
