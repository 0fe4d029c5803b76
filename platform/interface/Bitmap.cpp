/* BBitmap: pixels of every colour space, with views of its own when it accepts them. */

#include <Bitmap.h>

#include <Message.h>
#include <View.h>
#include <Window.h>
#include <vkit/Instantiation.h>

#include "interface/BitmapCanvas.h"
#include "interface/PixelFormats.h"
#include "interface/Pixels.h"
#include "interface/WindowPrivate.h"

#include <limits.h>
#include <math.h>
#include <stdlib.h>

#include <vector>

using vkit::read_pixels;
using vkit::write_pixels;

namespace {

// The bytes one pixel of a space takes in a run of pixels (B_GRAY1: a bit, counted as 0).
int32
pixel_bytes(color_space space)
{
	// Code that divides by this has to deal with B_GRAY1 first.
	return space == B_GRAY1 ? 0 : vkit::row_bytes(space, 1);
}

// Reads pixels from a run of data in a space, as SetBits() takes it.
class PixelStream {
public:
	// Keeps the pointer without copying the data, which must outlive the stream.
	PixelStream(const uint8* data, int32 length, color_space space) :
		fData(data),
		fLength(length),
		fSpace(space),
		fPosition(0)
	{
		// The platform's rule: B_RGB32 data given to SetBits() is packed red, green, blue.
		if (space == B_RGB32)
			fSpace = B_RGB24_BIG;
	}

	// Up to count pixels; how many there were.
	int32 Read(uint32* out, int32 count)
	{
		// Counting in bits lets one calculation serve B_GRAY1 and the byte-sized spaces. Ten bytes
		// of B_RGB24_BIG are 80 bits, so 80 / 24 gives 3 pixels; the position then stands at 72,
		// the 8 bits left make no pixel, and the next call returns 0.
		int32 bits = fSpace == B_GRAY1 ? 1 : pixel_bytes(fSpace) * 8;
		int64 left = ((int64)fLength * 8 - fPosition) / bits;
		if (left < count)
			count = (int32)left;
		if (count <= 0)
			return 0;
		// From the byte the run has reached, at its bit (B_GRAY1) or its start.
		read_pixels(fSpace, fData + fPosition / 8, (int32)(fPosition % 8), count, out);
		fPosition += (int64)count * bits;
		return count;
	}

private:
	const uint8* fData;
	int32 fLength;
	color_space fSpace;
	int64 fPosition; // in bits
};

} // namespace

BBitmap::BBitmap(BRect bounds, uint32 flags, color_space colorSpace, int32 bytesPerRow, screen_id)
{
	_Allocate(bounds, flags, colorSpace, bytesPerRow);
}

BBitmap::BBitmap(BRect bounds, color_space colorSpace, bool acceptsViews, bool needsContiguous)
{
	uint32 flags = (acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0)
		| (needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0);
	_Allocate(bounds, flags, colorSpace, B_ANY_BYTES_PER_ROW);
}

// Copies the pixels but not the views: a copy that accepts views starts with an empty window of
// its own. The flags come from the two arguments, not from the source.
BBitmap::BBitmap(const BBitmap* source, bool acceptsViews, bool needsContiguous)
{
	uint32 flags = (acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0)
		| (needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0);
	// The default rectangle has no pixels, so _Allocate() refuses it and the copy ends with
	// B_BAD_VALUE and no pixels.
	if (source == NULL || source->InitCheck() != B_OK) {
		_Allocate(BRect(), flags, B_NO_COLOR_SPACE, B_ANY_BYTES_PER_ROW);
		return;
	}
	// With the source's bounds, space and row length the buffer has the same size and layout, so
	// one memcpy() of fBitsLength bytes carries everything over.
	_Allocate(source->Bounds(), flags, source->fColorSpace, source->fBytesPerRow);
	if (fBits != NULL)
		memcpy(fBits, source->fBits, fBitsLength);
}

BBitmap::BBitmap(const BBitmap& source) :
	BBitmap(&source, (source.fFlags & B_BITMAP_ACCEPTS_VIEWS) != 0)
{
}

// Found by instantiate_object() also in a program that does not export its symbols.
static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BBitmap", BBitmap::Instantiate), true);

BBitmap::BBitmap(BMessage* archive) :
	BArchivable(archive)
{
	BRect frame;
	int32 space = 0, flags = 0, rowBytes = B_ANY_BYTES_PER_ROW;
	const void* data = NULL;
	ssize_t size = 0;
	// Frame and colour space are required. The flags and the row length are read further down
	// without testing whether they were found.
	if (archive == NULL || archive->FindRect("_frame", &frame) != B_OK
		|| archive->FindInt32("_cspace", &space) != B_OK) {
		_Allocate(BRect(), 0, B_NO_COLOR_SPACE, B_ANY_BYTES_PER_ROW);
		return;
	}
	archive->FindInt32("_bmflags", &flags);
	archive->FindInt32("_rowbytes", &rowBytes);
	// Stays B_NO_COLOR_SPACE, which makes no bitmap, unless the archived number is turned into a
	// space.
	color_space known = B_NO_COLOR_SPACE;
	vkit::space_from_value((uint32)space, &known);
	_Allocate(frame, (uint32)flags, known, rowBytes);
	if (fInitStatus != B_OK)
		return;
	// fBitsLength was worked out from the archived frame, space and row length, so pixels saved
	// with another layout do not match it and are turned down.
	if (archive->FindData("_data", B_RAW_TYPE, &data, &size) == B_OK && size == fBitsLength) {
		memcpy(fBits, data, size);
		_BitsChanged();
		return;
	}
	// Pixels missing or of the wrong length: no bitmap of half a picture.
	_Free();
	// _Allocate() clears the pointers without releasing what they point to, so _Free() has to come
	// first.
	_Allocate(BRect(), 0, B_NO_COLOR_SPACE, B_ANY_BYTES_PER_ROW);
}

// The caller owns the bitmap returned.
BArchivable*
BBitmap::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BBitmap"))
		return NULL;
	// An archive that makes no bitmap (no frame, no known space, pixels that do not fit)
	// makes nothing.
	BBitmap* bitmap = new BBitmap(archive);
	if (bitmap->InitCheck() != B_OK) {
		delete bitmap;
		return NULL;
	}
	return bitmap;
}

status_t
BBitmap::Archive(BMessage* archive, bool deep) const
{
	status_t status = BArchivable::Archive(archive, deep);
	if (status != B_OK)
		return status;
	if (fInitStatus != B_OK)
		return fInitStatus;
	archive->AddRect("_frame", Bounds());
	archive->AddInt32("_cspace", fColorSpace);
	// The archived pixels replace whatever a new bitmap starts with, so filling it with white on
	// the way back would be wasted.
	archive->AddInt32("_bmflags", (int32)(fFlags & ~B_BITMAP_CLEAR_TO_WHITE));
	archive->AddInt32("_rowbytes", fBytesPerRow);
	return archive->AddData("_data", B_RAW_TYPE, fBits, fBitsLength);
}

BBitmap::~BBitmap()
{
	_Free();
}

// Drops this bitmap's pixels together with its window and views, then builds anew with the
// source's flags. Pointers obtained from Bits() before are no longer valid, and the source's views
// are not copied. A source that failed leaves this one failed too.
BBitmap&
BBitmap::operator=(const BBitmap& source)
{
	if (this == &source)
		return *this;
	_Free();
	_Allocate(source.fInitStatus == B_OK ? source.Bounds() : BRect(), source.fFlags,
		source.fColorSpace, source.fBytesPerRow);
	if (fBits != NULL && source.fBits != NULL)
		memcpy(fBits, source.fBits, fBitsLength);
	return *this;
}

void
BBitmap::_Free()
{
	// The window goes before the pixels, because its canvas draws through a pointer into them.
	if (fWindow != NULL) {
		// The views go with the window.
		fWindow->Lock();
		// Quit() wants the window locked and takes the lock away with the window, so no Unlock()
		// follows.
		fWindow->Quit();
		fWindow = NULL;
	}
	free(fBits);
	fBits = NULL;
}

// Sets every field from scratch and releases nothing; an object already in use must go through
// _Free() first. The status stays B_BAD_VALUE until a check sets another or the pixels are ready,
// so an early return leaves a bitmap that InitCheck() reports as failed.
void
BBitmap::_Allocate(BRect bounds, uint32 flags, color_space colorSpace, int32 bytesPerRow)
{
	fBits = NULL;
	fBitsLength = 0;
	fBytesPerRow = 0;
	fWidth = 0;
	fHeight = 0;
	fColorSpace = colorSpace;
	fFlags = flags;
	fInitStatus = B_BAD_VALUE;
	fWindow = NULL;

	// Whole pixels only, from a left top at (0, 0); NaN fails every comparison.
	float width = floorf(bounds.Width() + 0.5f) + 1;
	// Only the size of the bounds counts: (10, 10, 41, 25) gives 32 by 16 pixels, and Bounds()
	// then says (0, 0, 31, 15). A width of 15.4 gives floor(15.9) + 1 = 16 pixels.
	float height = floorf(bounds.Height() + 0.5f) + 1;
	if (!vkit::is_known_space(colorSpace) || !(width >= 1 && height >= 1))
		return;
	const float kLargest = (float)(INT32_MAX / 8);
	// Tested while still floats, since a value too large for int32 must not be cast to one.
	if (!(width <= kLargest && height <= kLargest)) {
		fInitStatus = B_NO_MEMORY;
		return;
	}
	int32 minimumRow = vkit::row_bytes(colorSpace, (int32)width);
	// Rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes need 15 and get 16. A row
	// length given by the caller is kept as it is, provided a row of pixels fits.
	if (bytesPerRow == B_ANY_BYTES_PER_ROW)
		bytesPerRow = (minimumRow + 3) / 4 * 4;
	if (bytesPerRow < minimumRow)
		return;
	// Multiplied in 64 bits: 40000 by 40000 pixels of 4 bytes come to 6.4 billion bytes, which
	// int32 cannot hold, and end as B_NO_MEMORY.
	int64 length = (int64)bytesPerRow * (int64)height;
	if (length > INT32_MAX) {
		fInitStatus = B_NO_MEMORY;
		return;
	}
	// Zeroed pages cost nothing until they are written.
	fBits = (uint8*)calloc((size_t)length, 1);
	if (fBits == NULL) {
		fInitStatus = B_NO_MEMORY;
		return;
	}
	fWidth = (int32)width;
	fHeight = (int32)height;
	fBytesPerRow = bytesPerRow;
	fBitsLength = (int32)length;
	if ((flags & B_BITMAP_CLEAR_TO_WHITE) != 0) {
		// Written as pixels rather than with memset(), so that each space gets its own form of
		// white; the padding stays zero.
		std::vector<uint32> white(fWidth, 0xffffffff);
		for (int32 y = 0; y < fHeight; y++)
			write_pixels(fColorSpace, fBits + (size_t)y * fBytesPerRow, 0, fWidth, white.data());
	}
	// Set before the window is made, because Bounds() gives an empty rectangle until the status is
	// B_OK.
	fInitStatus = B_OK;
	if ((flags & B_BITMAP_ACCEPTS_VIEWS) != 0)
		fWindow = vkit::CreateBitmapWindow(this);
}

status_t
BBitmap::InitCheck() const
{
	return fInitStatus;
}

bool
BBitmap::IsValid() const
{
	return fInitStatus == B_OK;
}

// The pixels count as changed when the pointer is handed out, not when it is written through;
// Lock() marks them again for writes made later.
void*
BBitmap::Bits() const
{
	// Whoever has the pointer may write through it.
	_BitsChanged();
	return fBits;
}

int32
BBitmap::BitsLength() const
{
	return fBitsLength;
}

int32
BBitmap::BytesPerRow() const
{
	return fBytesPerRow;
}

color_space
BBitmap::ColorSpace() const
{
	return fColorSpace;
}

BRect
BBitmap::Bounds() const
{
	if (fInitStatus != B_OK)
		return BRect();
	return BRect(0, 0, fWidth - 1, fHeight - 1);
}

uint32
BBitmap::Flags() const
{
	return fFlags;
}

// Const because Bits() is. Only a bitmap that accepts views has a canvas to tell, and the cast
// relies on its window holding a BitmapCanvas.
void
BBitmap::_BitsChanged() const
{
	if (fWindow != NULL)
		static_cast<vkit::BitmapCanvas*>(fWindow->_Private()->canvas.get())->BitsChanged();
}

void
BBitmap::SetBits(const void* data, int32 length, int32 offset, color_space colorSpace)
{
	if (fInitStatus != B_OK || data == NULL || length <= 0 || offset < 0 || offset >= fBitsLength
		|| !vkit::is_known_space(colorSpace)) {
		return;
	}
	_BitsChanged();
	// Data in the bitmap's own space is copied byte for byte, padding included, so it must have
	// the bitmap's row length; what passes the end is cut off. B_RGB32 cannot go this way, as its
	// data comes packed in 3 bytes a pixel.
	if (colorSpace == fColorSpace && colorSpace != B_RGB32) {
		memcpy(fBits + offset, data, min_c(length, fBitsLength - offset));
		return;
	}
	// Pixels fill the rows in order from the one the offset falls on, skipping the padding.
	int32 y = offset / fBytesPerRow;
	// With 64 bytes a row and 4 a pixel, offset 72 is row 1, pixel (72 % 64) / 4 = 2. An offset
	// inside a pixel goes back to that pixel's start.
	int32 x = fColorSpace == B_GRAY1 ? (offset % fBytesPerRow) * 8
									 : (offset % fBytesPerRow) / pixel_bytes(fColorSpace);
	PixelStream stream((const uint8*)data, length, colorSpace);
	std::vector<uint32> row(fWidth);
	// Only the first row starts at x, the others at 0. An offset in the padding gives an x past
	// the width, and nothing is written.
	for (; y < fHeight && x < fWidth; y++, x = 0) {
		int32 count = stream.Read(row.data(), fWidth - x);
		if (count == 0)
			break;
		write_pixels(fColorSpace, fBits + (size_t)y * fBytesPerRow, x, count, row.data());
	}
}

status_t
BBitmap::ImportBits(
	const void* data, int32 length, int32 bpr, int32 offset, color_space colorSpace)
{
	if (fInitStatus != B_OK || data == NULL || length <= 0 || offset < 0 || offset >= fBitsLength
		|| !vkit::is_known_space(colorSpace)) {
		return B_BAD_VALUE;
	}
	if (bpr == B_ANY_BYTES_PER_ROW)
		bpr = (vkit::row_bytes(colorSpace, fWidth) + 3) / 4 * 4;
	// Also keeps the row length above zero, so that each source row starts further on and the loop
	// below reaches the end of the data.
	if (bpr < vkit::row_bytes(colorSpace, 1))
		return B_BAD_VALUE;
	_BitsChanged();
	int32 startY = offset / fBytesPerRow;
	int32 x = fColorSpace == B_GRAY1 ? (offset % fBytesPerRow) * 8
									 : (offset % fBytesPerRow) / pixel_bytes(fColorSpace);
	// The source's rows hold the bitmap's width, each bpr bytes after the last.
	int32 sourceRow = vkit::row_bytes(colorSpace, fWidth);
	std::vector<uint32> row(fWidth);
	// k counts the source's rows from 0, while y starts at the row the offset falls on.
	for (int32 y = startY, k = 0; y < fHeight; y++, k++) {
		int64 start = (int64)k * bpr;
		if (start >= length)
			break;
		// The last source row may be cut short; its whole pixels are still used. Ten bytes left at
		// 4 a pixel give 2.
		int32 available = (int32)min_c((int64)sourceRow, length - start);
		int32 count = fWidth;
		if (colorSpace == B_GRAY1)
			count = min_c(count, available * 8);
		else
			count = min_c(count, available / vkit::row_bytes(colorSpace, 1));
		// Starting at x shortens the first row only. The rest of that source row is dropped, not
		// carried to the next row as SetBits() would.
		count = min_c(count, fWidth - x);
		if (count <= 0)
			break;
		read_pixels(colorSpace, (const uint8*)data + start, 0, count, row.data());
		write_pixels(fColorSpace, fBits + (size_t)y * fBytesPerRow, x, count, row.data());
		x = 0;
	}
	return B_OK;
}

status_t
BBitmap::ImportBits(const void* data, int32 length, int32 bpr, color_space colorSpace, BPoint from,
	BPoint to, int32 width, int32 height)
{
	if (fInitStatus != B_OK || data == NULL || length <= 0 || bpr <= 0 || width < 0 || height < 0
		|| !vkit::is_known_space(colorSpace)) {
		return B_BAD_VALUE;
	}
	int32 fromX = vkit::pixel_coordinate(from.x), fromY = vkit::pixel_coordinate(from.y);
	int32 toX = vkit::pixel_coordinate(to.x), toY = vkit::pixel_coordinate(to.y);
	// What lies outside the source or the bitmap is left out.
	if (fromX < 0) {
		// Moves both corners by what is cut off: from x -3 with width 10 leaves width 7, read from
		// 0 and written 3 further right. The steps for the target do the same the other way round,
		// and as they only raise the source corner they cannot make it negative again.
		width += fromX;
		toX -= fromX;
		fromX = 0;
	}
	if (fromY < 0) {
		height += fromY;
		toY -= fromY;
		fromY = 0;
	}
	if (toX < 0) {
		width += toX;
		fromX -= toX;
		toX = 0;
	}
	if (toY < 0) {
		height += toY;
		fromY -= toY;
		toY = 0;
	}
	// May end at zero or below when the target lies outside the bitmap; then no row is copied and
	// the result is still B_OK.
	width = min_c(width, fWidth - toX);
	height = min_c(height, fHeight - toY);
	_BitsChanged();
	std::vector<uint32> row(max_c(width, 0));
	for (int32 k = 0; k < height && width > 0; k++) {
		int64 start = (int64)(fromY + k) * bpr;
		if (start >= length)
			break;
		int64 bytes = length - start;
		int32 count = width;
		// Counted from the start of the source row: 8 pixels of 4 bytes from x 4 need 48 bytes.
		// Unlike in the call above, a row that is not wholly there ends the copy instead of being
		// used in part.
		int64 need = vkit::row_bytes(colorSpace, fromX + count);
		if (need > bytes || need > bpr)
			break;
		read_pixels(colorSpace, (const uint8*)data + start, fromX, count, row.data());
		write_pixels(
			fColorSpace, fBits + (size_t)(toY + k) * fBytesPerRow, toX, count, row.data());
	}
	return B_OK;
}

status_t
BBitmap::ImportBits(const BBitmap* bitmap)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK || fInitStatus != B_OK)
		return B_BAD_VALUE;
	// With the same space and row length the rows line up, so the bytes can be copied at once, as
	// far as the shorter bitmap goes.
	if (bitmap->fColorSpace == fColorSpace && bitmap->fBytesPerRow == fBytesPerRow) {
		_BitsChanged();
		memcpy(fBits, bitmap->fBits, min_c(fBitsLength, bitmap->fBitsLength));
		return B_OK;
	}
	return ImportBits(bitmap, BPoint(0, 0), BPoint(0, 0), bitmap->fWidth, bitmap->fHeight);
}

status_t
BBitmap::ImportBits(const BBitmap* bitmap, BPoint from, BPoint to, int32 width, int32 height)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK || fInitStatus != B_OK)
		return B_BAD_VALUE;
	int32 fromX = vkit::pixel_coordinate(from.x), fromY = vkit::pixel_coordinate(from.y);
	// The call for raw data knows only the row length, not how many pixels of a row are real, so
	// the width is limited here to keep padding from being read as pixels.
	if (fromX >= 0)
		width = min_c(width, bitmap->fWidth - fromX);
	if (fromY >= 0)
		height = min_c(height, bitmap->fHeight - fromY);
	return ImportBits(bitmap->fBits, bitmap->fBitsLength, bitmap->fBytesPerRow,
		bitmap->fColorSpace, from, to, width, height);
}

// #pragma mark - views

void
BBitmap::AddChild(BView* view)
{
	// Only a bitmap made to accept views has a window to hold them. Otherwise the view is not
	// taken and stays the caller's.
	if (fWindow == NULL || view == NULL)
		return;
	fWindow->AddChild(view);
}

bool
BBitmap::RemoveChild(BView* view)
{
	return fWindow != NULL && fWindow->RemoveChild(view);
}

int32
BBitmap::CountChildren() const
{
	return fWindow != NULL ? fWindow->CountChildren() : 0;
}

BView*
BBitmap::ChildAt(int32 index) const
{
	return fWindow != NULL ? fWindow->ChildAt(index) : NULL;
}

BView*
BBitmap::FindView(const char* viewName) const
{
	return fWindow != NULL ? fWindow->FindView(viewName) : NULL;
}

BView*
BBitmap::FindView(BPoint point) const
{
	return fWindow != NULL ? fWindow->FindView(point) : NULL;
}

// False for a bitmap without views, although its pixels can be used; only a call that succeeded
// needs its Unlock().
bool
BBitmap::Lock()
{
	if (fWindow == NULL)
		return false;
	// The program may have written the pixels since the views last drew.
	_BitsChanged();
	return fWindow->Lock();
}

void
BBitmap::Unlock()
{
	if (fWindow != NULL)
		fWindow->Unlock();
}

bool
BBitmap::IsLocked() const
{
	return fWindow != NULL && fWindow->IsLocked();
}
