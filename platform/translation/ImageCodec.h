/*
 * The image file formats the kit's translators read and write, each to and from a bitmap:
 * PNG (libpng), JPEG (libjpeg-turbo), GIF (giflib), and BMP and TGA, which no library of the
 * system reads, by the kit's own code. Readers make B_RGBA32 bitmaps (B_RGB32 for formats
 * without alpha); writers take a bitmap of any colour space.
 *
 * A reader never reads past its data nor trusts a size it was given: data that is not the
 * format, is cut or is broken answers B_ILLEGAL_DATA, an image beyond kMaxImagePixels
 * B_NO_MEMORY.
 */
#ifndef _VKIT_IMAGE_CODEC_H
#define _VKIT_IMAGE_CODEC_H

#include <SupportDefs.h>

#include <vector>

class BBitmap;
class BPositionIO;

namespace vkit {

const int64 kMaxImagePixels = 64 * 1024 * 1024;
const int32 kMaxImageSide = 65535;

struct ImageCodec {
	uint32 type;            // B_PNG_FORMAT, ...
	const char* formatName; // "PNG image"
	const char* mime;       // "image/png"
	const char* translatorName;
	const char* translatorInfo;
	float quality;    // how well the format holds an image
	float capability; // how well the kit reads it
	// Whether the first bytes are of the format (a dozen are given, fewer for short data).
	bool (*identify)(const uint8* head, size_t size);
	status_t (*read)(BPositionIO* in, BBitmap** out);
	status_t (*write)(const BBitmap* bitmap, BPositionIO* out);
};

// The codecs, in the order Identify() tries them.
const std::vector<const ImageCodec*>& image_codecs();

// Whether an image of the size may be made at all.
bool acceptable_size(int64 width, int64 height);
// Whether the data left in the stream can hold that many pixels at the format's best
// compression (pixels a byte at most), so that a short file's header cannot make a reader
// set aside room for an image it cannot fill. True when the stream does not know its size.
bool could_hold(BPositionIO* in, int64 pixels, int64 pixelsPerByte);

// The bitmap's pixels as B_RGBA32 rows (a copy, or the bitmap itself when it is one).
const BBitmap* as_rgba32(const BBitmap* bitmap, BBitmap** copy);

// Every byte of a stream, from where it is, up to a limit; false when there are more.
bool read_all(BPositionIO* in, std::vector<uint8>* bytes, size_t limit);

extern const ImageCodec kPngCodec;
extern const ImageCodec kJpegCodec;
extern const ImageCodec kGifCodec;
extern const ImageCodec kBmpCodec;
extern const ImageCodec kTgaCodec;

} // namespace vkit

#endif // _VKIT_IMAGE_CODEC_H
