/* BBitmapStream: a bitmap as the Translation Kit's stream of bits. */

#include <BitmapStream.h>

#include <Bitmap.h>

#include "interface/PixelFormats.h"

#include <string.h>

#include <algorithm>

namespace {

// Presents a bitmap as one run of bytes: a header of eight big-endian 32-bit fields, then the raw
// pixel rows. Given a bitmap, the constructor builds the header and the stream can be read at
// once. Given none, WriteAt() collects the header, and its last missing byte creates the bitmap
// that later writes fill. ReadAt() and WriteAt() work at explicit positions and leave fPosition
// alone. The bitmap belongs to the stream until DetachBitmap() hands it over.
void
put_be32(uint8* p, uint32 value)
{
	p[0] = (uint8)(value >> 24);
	p[1] = (uint8)(value >> 16);
	p[2] = (uint8)(value >> 8);
	p[3] = (uint8)value;
}

uint32
be32(const uint8* p)
{
	return ((uint32)p[0] << 24) | ((uint32)p[1] << 16) | ((uint32)p[2] << 8) | p[3];
}

// The float's bit pattern is copied, not its value converted: 1.0f is stored as the bytes 3f 80 00
// 00.
void
put_be_float(uint8* p, float value)
{
	uint32 bits;
	memcpy(&bits, &value, 4);
	put_be32(p, bits);
}

float
be_float(const uint8* p)
{
	uint32 bits = be32(p);
	float value;
	memcpy(&value, &bits, 4);
	return value;
}

} // namespace

// A bitmap that fails InitCheck() is treated like NULL: the stream starts empty and waits for a
// header.
BBitmapStream::BBitmapStream(BBitmap* bitmap) :
	fBitmap(bitmap != NULL && bitmap->InitCheck() == B_OK ? bitmap : NULL),
	fDetached(false),
	fHeaderWritten(0),
	fPosition(0),
	fSize(0)
{
	memset(fHeader, 0, sizeof(fHeader));
	if (fBitmap != NULL) {
		_MakeHeader();
		fHeaderWritten = sizeof(fHeader);
		fSize = sizeof(fHeader) + fBitmap->BitsLength();
	}
}

BBitmapStream::~BBitmapStream()
{
	if (!fDetached)
		delete fBitmap;
}

void
BBitmapStream::_MakeHeader()
{
	BRect bounds = fBitmap->Bounds();
	put_be32(fHeader, B_TRANSLATOR_BITMAP);
	put_be_float(fHeader + 4, bounds.left);
	put_be_float(fHeader + 8, bounds.top);
	put_be_float(fHeader + 12, bounds.right);
	put_be_float(fHeader + 16, bounds.bottom);
	put_be32(fHeader + 20, (uint32)fBitmap->BytesPerRow());
	put_be32(fHeader + 24, (uint32)fBitmap->ColorSpace());
	put_be32(fHeader + 28, (uint32)fBitmap->BitsLength());
}

status_t
BBitmapStream::_TakeHeader()
{
	// A header of the kit's form of an image makes the bitmap the pixels go into.
	if (be32(fHeader) != B_TRANSLATOR_BITMAP)
		return B_BAD_VALUE;
	BRect bounds(be_float(fHeader + 4), be_float(fHeader + 8), be_float(fHeader + 12),
		be_float(fHeader + 16));
	int32 rowBytes = (int32)be32(fHeader + 20);
	color_space space;
	uint32 dataSize = be32(fHeader + 28);
	if (!vkit::space_from_value(be32(fHeader + 24), &space) || !bounds.IsValid() || rowBytes <= 0)
		return B_BAD_VALUE;
	// Only the size of the bounds is kept, not their place: 10,10,19,19 becomes 0,0,9,9.
	BBitmap* bitmap = new BBitmap(bounds.OffsetToCopy(0, 0), 0, space, rowBytes);
	// The announced data size must equal what the new bitmap really holds, or offsets into the
	// pixels would not match the sender's.
	if (bitmap->InitCheck() != B_OK || (uint32)bitmap->BitsLength() != dataSize) {
		status_t status = bitmap->InitCheck() == B_OK ? B_BAD_VALUE : bitmap->InitCheck();
		delete bitmap;
		return status;
	}
	fBitmap = bitmap;
	return B_OK;
}

ssize_t
BBitmapStream::ReadAt(off_t position, void* buffer, size_t size)
{
	if (fBitmap == NULL || buffer == NULL || position < 0)
		return fBitmap == NULL ? B_NO_INIT : B_BAD_VALUE;
	if (position >= fSize || size == 0)
		return 0;
	size_t length = (size_t)std::min((off_t)size, fSize - position);
	uint8* out = (uint8*)buffer;
	size_t done = 0;
	// A read may straddle the header and the pixels: with a 32-byte header, 10 bytes from position
	// 28 are 4 of the header and the first 6 of the pixels.
	if (position < (off_t)sizeof(fHeader)) {
		size_t fromHeader = std::min(length, sizeof(fHeader) - (size_t)position);
		memcpy(out, fHeader + position, fromHeader);
		done = fromHeader;
	}
	if (done < length) {
		off_t at = position + done - sizeof(fHeader);
		memcpy(out + done, (const uint8*)fBitmap->Bits() + at, length - done);
		done = length;
	}
	return (ssize_t)done;
}

ssize_t
BBitmapStream::WriteAt(off_t position, const void* buffer, size_t size)
{
	if (buffer == NULL || position < 0)
		return B_BAD_VALUE;
	const uint8* in = (const uint8*)buffer;
	size_t done = 0;
	// The header first, byte by byte if need be; it then makes the bitmap.
	while (done < size && position + (off_t)done < (off_t)sizeof(fHeader)) {
		// Once there is a bitmap its header is fixed, also when the bitmap came through the
		// constructor.
		if (fBitmap != NULL)
			return B_NOT_ALLOWED;
		size_t at = (size_t)position + done;
		// The header may not have gaps; bytes already received may be written again until it is
		// complete.
		if (at > fHeaderWritten)
			return B_BAD_VALUE;
		fHeader[at] = in[done++];
		fHeaderWritten = std::max(fHeaderWritten, at + 1);
		if (fHeaderWritten == sizeof(fHeader)) {
			status_t status = _TakeHeader();
			if (status != B_OK)
				return status;
		}
	}
	if (done < size) {
		if (fBitmap == NULL)
			return B_NO_INIT;
		off_t at = position + done - sizeof(fHeader);
		// Checked before the copy, so the pixel part of a write is stored whole or not at all.
		if (at + (off_t)(size - done) > fBitmap->BitsLength())
			return B_BAD_VALUE;
		memcpy((uint8*)fBitmap->Bits() + at, in + done, size - done);
		done = size;
	}
	fSize = std::max(fSize, position + (off_t)done);
	return (ssize_t)done;
}

off_t
BBitmapStream::Seek(off_t position, uint32 seekMode)
{
	off_t target = position;
	if (seekMode == SEEK_CUR)
		target += fPosition;
	else if (seekMode == SEEK_END)
		target += fSize;
	// The end itself is a valid position. A refused seek leaves fPosition as it was.
	if (target < 0 || target > fSize)
		return B_BAD_VALUE;
	fPosition = target;
	return fPosition;
}

off_t
BBitmapStream::Position() const
{
	return fPosition;
}

off_t
BBitmapStream::Size() const
{
	return fSize;
}

status_t
BBitmapStream::SetSize(off_t size)
{
	if (size < 0)
		return B_BAD_VALUE;
	// Without a bitmap there is no upper bound yet. Only the reported size changes here; no pixel
	// memory is resized.
	if (fBitmap != NULL && size > (off_t)sizeof(fHeader) + fBitmap->BitsLength())
		return B_BAD_VALUE;
	fSize = size;
	if (fPosition > fSize)
		fPosition = fSize;
	return B_OK;
}

status_t
BBitmapStream::GetSize(off_t* size) const
{
	if (size == NULL)
		return B_BAD_VALUE;
	*size = fSize;
	return B_OK;
}

status_t
BBitmapStream::DetachBitmap(BBitmap** outBitmap)
{
	if (outBitmap == NULL)
		return B_BAD_VALUE;
	if (fBitmap == NULL || fDetached)
		return B_ERROR;
	*outBitmap = fBitmap;
	// The stream keeps its pointer, so the caller must keep the bitmap alive while the stream is
	// still read or written; the destructor now leaves it alone.
	fDetached = true;
	return B_OK;
}
