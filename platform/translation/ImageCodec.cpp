/* The image formats read and written: PNG, JPEG, GIF, BMP and TGA. */

#include "translation/ImageCodec.h"

#include <TranslationErrors.h>

#include <Bitmap.h>
#include <DataIO.h>

namespace vkit {

// Keeps the table of codecs and the helpers the codecs share. Readers use acceptable_size() and
// could_hold() to judge a claimed size before allocating, and read_all() to load a stream; writers
// use as_rgba32() to get one pixel layout.
const std::vector<const ImageCodec*>&
image_codecs()
{
	// TGA last: it has no signature, and is told by its header making sense.
	static const std::vector<const ImageCodec*> sCodecs = {
		&kPngCodec, &kJpegCodec, &kGifCodec, &kBmpCodec, &kTgaCodec};
	return sCodecs;
}

bool
acceptable_size(int64 width, int64 height)
{
	// The sides are bounded first, so their product fits easily in 64 bits.
	return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide
		&& width * height <= kMaxImagePixels;
}

const BBitmap*
as_rgba32(const BBitmap* bitmap, BBitmap** copy)
{
	*copy = NULL;
	if (bitmap == NULL || bitmap->InitCheck() != B_OK)
		return NULL;
	if (bitmap->ColorSpace() == B_RGBA32 || bitmap->ColorSpace() == B_RGB32) {
		if (bitmap->ColorSpace() == B_RGBA32)
			return bitmap;
	}
	BBitmap* converted = new BBitmap(bitmap->Bounds(), B_RGBA32);
	if (converted->InitCheck() != B_OK || converted->ImportBits(bitmap) != B_OK) {
		delete converted;
		return NULL;
	}
	*copy = converted;
	return converted;
}

bool
could_hold(BPositionIO* in, int64 pixels, int64 pixelsPerByte)
{
	off_t size;
	if (in->GetSize(&size) != B_OK)
		return true;
	off_t left = size - in->Position();
	// The division rounds down, so a borderline image is let through.
	return left >= 0 && pixels / pixelsPerByte <= left;
}

bool
read_all(BPositionIO* in, std::vector<uint8>* bytes, size_t limit)
{
	bytes->clear();
	uint8 chunk[65536];
	while (true) {
		ssize_t got = in->Read(chunk, sizeof(chunk));
		if (got <= 0)
			return true;
		// Tested before the chunk is added, so the vector never holds more than limit bytes.
		if (bytes->size() + got > limit)
			return false;
		bytes->insert(bytes->end(), chunk, chunk + got);
	}
}

} // namespace vkit
