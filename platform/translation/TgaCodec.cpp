// TGA, the kit's own reader and writer: colour-mapped, true-colour and grey images, plain or
// run-length coded, of 8, 15, 16, 24 or 32 bits, from any corner. Written as plain 32-bit
// (or 24-bit) true colour with the first row at the top.
#include "translation/ImageCodec.h"

#include <Bitmap.h>
#include <DataIO.h>
#include <TranslationErrors.h>
#include <TranslatorFormats.h>

#include "interface/Pixels.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace vkit {

namespace {

// Low byte first: the bytes 128 and 2 give 128 + 2 * 256 = 640.
uint16
le16(const uint8* p)
{
	return (uint16)(p[0] | (p[1] << 8));
}

// Types 9 to 11 are the run-length forms of 1 to 3: mapped, true colour and grey. What passes here
// bounds the later code: map indexes are one byte, and pixel_of gets only depths it handles.
bool
header_fits(const uint8* h, size_t size)
{
	if (size < 18)
		return false;
	uint8 mapType = h[1], type = h[2], depth = h[16];
	bool known = type == 1 || type == 2 || type == 3 || type == 9 || type == 10 || type == 11;
	bool mapped = type == 1 || type == 9;
	if (!known || mapType > 1 || (mapped && mapType != 1))
		return false;
	if (mapped)
		return depth == 8 && (h[7] == 15 || h[7] == 16 || h[7] == 24 || h[7] == 32);
	if (type == 3 || type == 11)
		return depth == 8 || depth == 16;
	return depth == 15 || depth == 16 || depth == 24 || depth == 32;
}

// header_fits comes first because it guarantees the 18 bytes that the two side lengths are read
// from.
bool
tga_identify(const uint8* head, size_t size)
{
	// TGA has no signature: its header must say something that makes sense.
	return header_fits(head, size) && le16(head + 12) > 0 && le16(head + 14) > 0;
}

// A pixel of the given depth as the kit's, grey (one or two bytes) or colour.
uint32
pixel_of(const uint8* p, int depth, bool grey, bool keepAlpha)
{
	// A 16-bit grey pixel is a grey byte followed by an alpha byte.
	if (grey)
		return make_pixel(p[0], p[0], p[0], depth == 16 && keepAlpha ? p[1] : 255);
	switch (depth) {
		case 15:
		case 16:
		{
			uint16 v = le16(p);
			// Scales 5 bits to 8 so that both ends are kept: 0 stays 0, 31 becomes 255, and 16
			// becomes 16 * 255 / 31 = 131.
			uint8 r = (uint8)(((v >> 10) & 31) * 255 / 31);
			uint8 g = (uint8)(((v >> 5) & 31) * 255 / 31);
			uint8 b = (uint8)((v & 31) * 255 / 31);
			// The top bit is a one-bit alpha, heeded only at depth 16 and when alpha is kept;
			// otherwise the pixel is opaque.
			return make_pixel(r, g, b, depth == 16 && keepAlpha && (v & 0x8000) == 0 ? 0 : 255);
		}
		case 24:
			return make_pixel(p[2], p[1], p[0]);
		// Only depth 32 arrives here, since header_fits lets no other through.
		default:
			return make_pixel(p[2], p[1], p[0], keepAlpha ? p[3] : 255);
	}
}

status_t
tga_read(BPositionIO* in, BBitmap** out)
{
	*out = NULL;
	std::vector<uint8> file;
	if (!read_all(in, &file, 1024 * 1024 * 1024))
		return B_NO_MEMORY;
	const uint8* h = file.data();
	size_t size = file.size();
	// An empty or short file fails here on its size, before any header byte is read.
	if (!tga_identify(h, size))
		return B_ILLEGAL_DATA;
	uint8 idLength = h[0], type = h[2], depth = h[16], descriptor = h[17];
	uint16 mapFirst = le16(h + 3), mapLength = le16(h + 5);
	uint8 mapDepth = h[7];
	int32 width = le16(h + 12), height = le16(h + 14);
	if (!acceptable_size(width, height))
		return B_NO_MEMORY;
	bool mapped = type == 1 || type == 9;
	bool grey = type == 3 || type == 11;
	bool rle = type >= 9;
	int attributeBits = descriptor & 15;
	// With no attribute bits declared, the spare bits or byte of a pixel are ignored and the image
	// is opaque.
	bool keepAlpha = attributeBits > 0;
	// Offset of the next byte to use: past the header and the id text, then past the map, then
	// through the pixels.
	size_t at = 18 + (size_t)idLength;
	std::vector<uint32> palette;
	if (h[1] == 1) {
		// A map that the image does not use is skipped, whatever its depth.
		size_t entry = (mapDepth + 7) / 8;
		// The whole map must lie in the file before an entry is read. For 256 entries of 24 bits
		// that is 768 bytes; 15-bit entries round up to two bytes each.
		if (at + (size_t)mapLength * entry > size)
			return B_ILLEGAL_DATA;
		for (uint32 i = 0; mapped && i < mapLength; i++)
			palette.push_back(pixel_of(h + at + i * entry, mapDepth, false, mapDepth == 32));
		at += (size_t)mapLength * entry;
	}
	size_t bytes = (depth + 7) / 8;
	// Every pixel's bytes, or for coded data at least one packet for every 128 pixels.
	int64 pixels = (int64)width * height;
	// At 640 by 480 and 24 bits, plain data needs 307200 * 3 = 921600 bytes, while coded data
	// needs at least 2400 packets of 1 + 3 bytes, or 9600. Checked before the bitmap is allocated.
	int64 least = rle ? pixels / 128 * (int64)(1 + bytes) : pixels * (int64)bytes;
	// The id may reach past the end of the file; std::min keeps the unsigned subtraction from
	// wrapping round.
	if (least > (int64)(size - std::min(size, at)))
		return B_ILLEGAL_DATA;
	BBitmap* bitmap =
		new BBitmap(BRect(0, 0, width - 1, height - 1), keepAlpha ? B_RGBA32 : B_RGB32);
	if (bitmap->InitCheck() != B_OK) {
		delete bitmap;
		return B_NO_MEMORY;
	}
	uint8* bits = (uint8*)bitmap->Bits();
	bool fromTop = (descriptor & 0x20) != 0, fromRight = (descriptor & 0x10) != 0;
	int64 count = (int64)width * height;
	// The pixel a stored one is, decoded.
	auto decode = [&](const uint8* p, uint32* pixel) {
		if (!mapped) {
			*pixel = pixel_of(p, depth, grey, keepAlpha);
			return true;
		}
		// The map may start at an index other than 0: with mapFirst 16, a stored 20 is entry 4. An
		// index outside the map makes the whole file invalid.
		int64 index = (int64)p[0] - mapFirst;
		if (index < 0 || index >= (int64)palette.size())
			return false;
		*pixel = palette[index];
		return true;
	};
	// Turns the running pixel number into a position, so runs may cross row ends. In a 4 by 3
	// image, pixel 1 is in stored row 0, column 1; stored from the bottom it lands in y = 2, and
	// from the right in x = 2.
	auto place = [&](int64 n, uint32 pixel) {
		int64 row = n / width, column = n % width;
		int64 y = fromTop ? row : height - 1 - row;
		int64 x = fromRight ? width - 1 - column : column;
		((uint32*)(bits + (size_t)y * bitmap->BytesPerRow()))[x] = pixel;
	};
	int64 n = 0;
	bool ok = true;
	// Every way out short of count, whether by break or by a failed decode, is caught by the check
	// after the loop.
	while (ok && n < count) {
		if (!rle) {
			if (at + bytes > size)
				break;
			uint32 pixel = 0;
			ok = decode(h + at, &pixel);
			place(n++, pixel);
			at += bytes;
			continue;
		}
		if (at >= size)
			break;
		uint8 packet = h[at++];
		// The low seven bits hold the length less one. 0x83 repeats one stored pixel four times,
		// while 0x03 is followed by four separate pixels.
		int64 run = (packet & 0x7f) + 1;
		if ((packet & 0x80) != 0) {
			if (at + bytes > size)
				break;
			uint32 pixel = 0;
			ok = decode(h + at, &pixel);
			at += bytes;
			// A run longer than the image is cut at the last pixel; without the test on count,
			// place would write outside the bitmap.
			for (int64 i = 0; ok && i < run && n < count; i++)
				place(n++, pixel);
		} else {
			for (int64 i = 0; ok && i < run && n < count; i++) {
				if (at + bytes > size) {
					ok = false;
					break;
				}
				uint32 pixel = 0;
				ok = decode(h + at, &pixel);
				place(n++, pixel);
				at += bytes;
			}
		}
	}
	if (!ok || n < count) {
		delete bitmap;
		return B_ILLEGAL_DATA;
	}
	*out = bitmap;
	return B_OK;
}

status_t
tga_write(const BBitmap* source, BPositionIO* out)
{
	BBitmap* copy = NULL;
	const BBitmap* rgba = as_rgba32(source, &copy);
	if (rgba == NULL)
		return B_NO_MEMORY;
	color_space space = source->ColorSpace();
	bool alpha = space == B_RGBA32 || space == B_RGBA32_BIG || space == B_RGBA15
		|| space == B_RGBA15_BIG || space == B_CMAP8;
	BRect bounds = rgba->Bounds();
	uint32 width = bounds.IntegerWidth() + 1, height = bounds.IntegerHeight() + 1;
	status_t status = B_OK;
	// The header holds each side in 16 bits. The copy must be released on this early return as
	// well.
	if (width > 65535 || height > 65535) {
		delete copy;
		return B_BAD_VALUE;
	}
	// The zeroed fields mean no id text and no colour map, so the pixels follow the header
	// directly.
	uint8 header[18] = {};
	header[2] = 2;
	header[12] = (uint8)width;
	header[13] = (uint8)(width >> 8);
	header[14] = (uint8)height;
	header[15] = (uint8)(height >> 8);
	header[16] = alpha ? 32 : 24;
	// 0x20 marks the first row as the top one, and the low four bits give 8 bits of alpha or none.
	// tga_read tests the same bits, so transparency survives a round trip.
	header[17] = (uint8)(0x20 | (alpha ? 8 : 0));
	if (out->Write(header, 18) != 18)
		status = B_IO_ERROR;
	size_t bytes = alpha ? 4 : 3;
	std::vector<uint8> line((size_t)width * bytes);
	const uint8* bits = (const uint8*)rgba->Bits();
	// A failed header or row write leaves its status, which stops the loop; the copy is still
	// deleted.
	for (uint32 y = 0; status == B_OK && y < height; y++) {
		const uint32* row = (const uint32*)(bits + (size_t)y * rgba->BytesPerRow());
		for (uint32 x = 0; x < width; x++) {
			uint8* p = &line[x * bytes];
			p[0] = pixel_blue(row[x]);
			p[1] = pixel_green(row[x]);
			p[2] = pixel_red(row[x]);
			if (alpha)
				p[3] = pixel_alpha(row[x]);
		}
		if (out->Write(line.data(), line.size()) != (ssize_t)line.size())
			status = B_IO_ERROR;
	}
	delete copy;
	return status;
}

} // namespace

const ImageCodec kTgaCodec = {B_TGA_FORMAT, "TGA image", "image/x-targa", "TGA images",
	"Reads and writes TGA images", 0.5f, 0.6f, tga_identify, tga_read, tga_write};

} // namespace vkit
