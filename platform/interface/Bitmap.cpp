#include <Bitmap.h>

#include "interface/Pixels.h"

#include <math.h>

#include <new>

static bool
is_32_bit(color_space space)
{
	return space == B_RGB32 || space == B_RGBA32;
}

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

BBitmap::BBitmap(const BBitmap* source, bool acceptsViews, bool needsContiguous)
{
	uint32 flags = (acceptsViews ? B_BITMAP_ACCEPTS_VIEWS : 0)
		| (needsContiguous ? B_BITMAP_IS_CONTIGUOUS : 0);
	if (source == NULL || source->InitCheck() != B_OK) {
		_Allocate(BRect(), flags, B_NO_COLOR_SPACE, B_ANY_BYTES_PER_ROW);
		return;
	}
	_Allocate(source->Bounds(), flags, source->fColorSpace, source->fBytesPerRow);
	if (fBits != NULL)
		memcpy(fBits, source->fBits, fBitsLength);
}

BBitmap::BBitmap(const BBitmap& source) :
	BBitmap(&source, (source.fFlags & B_BITMAP_ACCEPTS_VIEWS) != 0)
{
}

BBitmap::~BBitmap()
{
	delete[] fBits;
}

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

	size_t chunk, alignment, perChunk;
	if (get_pixel_size_for(colorSpace, &chunk, &alignment, &perChunk) != B_OK)
		return;
	if (!bounds.IsValid() || bounds.Width() > 32767 || bounds.Height() > 32767)
		return;
	fWidth = (int32)floorf(bounds.Width()) + 1;
	fHeight = (int32)floorf(bounds.Height()) + 1;
	int32 minimumRow = (int32)((fWidth + perChunk - 1) / perChunk * chunk);
	if (bytesPerRow == B_ANY_BYTES_PER_ROW)
		bytesPerRow = (int32)((minimumRow + alignment - 1) / alignment * alignment);
	if (bytesPerRow < minimumRow) {
		fWidth = fHeight = 0;
		return;
	}
	fBytesPerRow = bytesPerRow;
	fBitsLength = bytesPerRow * fHeight;
	fBits = new (std::nothrow) uint8[fBitsLength];
	if (fBits == NULL) {
		fInitStatus = B_NO_MEMORY;
		fBitsLength = 0;
		return;
	}
	memset(fBits, (flags & B_BITMAP_CLEAR_TO_WHITE) != 0 ? 0xff : 0, fBitsLength);
	fInitStatus = B_OK;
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

void*
BBitmap::Bits() const
{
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

// Reads one pixel of data in a space as 0xAARRGGBB; false for spaces without a rule.
static bool
read_source_pixel(const uint8* data, color_space space, uint32* pixel, int32* size)
{
	switch (space) {
		case B_RGB32:
			// The platform's rule: B_RGB32 input to SetBits is packed red, green, blue.
			*pixel = vkit::make_pixel(data[0], data[1], data[2], 255);
			*size = 3;
			return true;
		case B_RGBA32:
			*pixel = vkit::make_pixel(data[2], data[1], data[0], data[3]);
			*size = 4;
			return true;
		case B_RGB24:
			*pixel = vkit::make_pixel(data[2], data[1], data[0], 255);
			*size = 3;
			return true;
		case B_GRAY8:
			*pixel = vkit::make_pixel(data[0], data[0], data[0], 255);
			*size = 1;
			return true;
		default:
			return false;
	}
}

void
BBitmap::SetBits(const void* data, int32 length, int32 offset, color_space colorSpace)
{
	if (fInitStatus != B_OK || data == NULL || length <= 0 || offset < 0
		|| offset >= fBitsLength) {
		return;
	}
	const uint8* source = (const uint8*)data;

	if (is_32_bit(fColorSpace)) {
		uint32 first;
		int32 size;
		if (!read_source_pixel(source, colorSpace, &first, &size))
			return;
		// Pixels are filled in order, row after row, skipping any padding at row ends.
		int64 pixel = offset / 4;
		int64 pixelCount = (int64)fWidth * fHeight;
		for (int32 i = 0; i + size <= length && pixel < pixelCount; i += size, pixel++) {
			uint32 value;
			read_source_pixel(source + i, colorSpace, &value, &size);
			int32 x = (int32)(pixel % fWidth);
			int32 y = (int32)(pixel / fWidth);
			uint8* target = fBits + (size_t)y * fBytesPerRow + (size_t)x * 4;
			memcpy(target, &value, 4);
		}
		return;
	}
	if (colorSpace == fColorSpace) {
		int32 count = min_c(length, fBitsLength - offset);
		memcpy(fBits + offset, source, count);
	}
}

status_t
BBitmap::ImportBits(const BBitmap* bitmap)
{
	if (bitmap == NULL || bitmap->InitCheck() != B_OK || fInitStatus != B_OK)
		return B_BAD_VALUE;
	if (bitmap->fColorSpace == fColorSpace && bitmap->fBytesPerRow == fBytesPerRow) {
		memcpy(fBits, bitmap->fBits, min_c(fBitsLength, bitmap->fBitsLength));
		return B_OK;
	}
	if (!is_32_bit(fColorSpace))
		return B_BAD_VALUE;
	color_space space = bitmap->fColorSpace;
	if (space == B_RGB32)
		space = B_RGBA32;
	int32 width = min_c(fWidth, bitmap->fWidth);
	int32 height = min_c(fHeight, bitmap->fHeight);
	for (int32 y = 0; y < height; y++) {
		const uint8* row = bitmap->fBits + (size_t)y * bitmap->fBytesPerRow;
		uint8* target = fBits + (size_t)y * fBytesPerRow;
		int32 position = 0;
		for (int32 x = 0; x < width; x++) {
			uint32 value;
			int32 size;
			if (!read_source_pixel(row + position, space, &value, &size))
				return B_BAD_VALUE;
			if (bitmap->fColorSpace == B_RGB32)
				value |= 0xff000000;
			memcpy(target + x * 4, &value, 4);
			position += size;
		}
	}
	return B_OK;
}
