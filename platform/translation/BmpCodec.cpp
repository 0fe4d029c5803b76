// BMP, the kit's own reader and writer: Windows and OS/2 headers; 1, 4 and 8 bits through a
// palette, 16, 24 and 32 bits with or without masks, run-length coded 4 and 8 bits; rows from
// the bottom or, for a negative height, from the top. Written as 24 bits, or 32 bits with an
// alpha mask for images with alpha.
#include "translation/ImageCodec.h"

#include <Bitmap.h>
#include <DataIO.h>
#include <TranslationErrors.h>
#include <TranslatorFormats.h>

#include "interface/Pixels.h"

#include <string.h>

#include <vector>

namespace vkit {

namespace {

// Turns BMP data into bitmaps and bitmaps into BMP data. bmp_read() loads the whole stream into
// memory, settles size, depth, compression, masks and palette, and checks the length of the pixel
// data before it allocates the bitmap. Then either the plain path unpacks rows of a fixed stride,
// or the run-length path replays its codes over an image filled beforehand. bmp_write() converts
// to B_RGBA32 first, then writes a header and the rows from the bottom up. kBmpCodec offers these
// functions to the rest of the kit.
uint32
le32(const uint8* p)
{
	return (uint32)p[0] | ((uint32)p[1] << 8) | ((uint32)p[2] << 16) | ((uint32)p[3] << 24);
}

uint16
le16(const uint8* p)
{
	return (uint16)(p[0] | (p[1] << 8));
}

bool
bmp_identify(const uint8* head, size_t size)
{
	if (size < 18 || head[0] != 'B' || head[1] != 'M')
		return false;
	// The header size field takes bytes 14 to 17, hence the 18 bytes asked for above. bmp_read()
	// relies on this list too, so a size missing here cannot be read.
	uint32 header = le32(head + 14);
	return header == 12 || header == 40 || header == 52 || header == 56 || header == 64
		|| header == 108 || header == 124;
}

// A component of a pixel under its mask, widened to eight bits.
struct Mask {
	uint32 mask = 0;
	int shift = 0;
	int bits = 0;

	// Finds the lowest set bit and the run of ones above it: 0x03e0 gives shift 5 and bits 5. A
	// zero mask must return early, as the first loop would find no set bit to stop at.
	explicit Mask(uint32 m = 0) :
		mask(m)
	{
		if (m == 0)
			return;
		while (((m >> shift) & 1) == 0)
			shift++;
		while (shift + bits < 32 && ((m >> (shift + bits)) & 1) != 0)
			bits++;
	}
	uint8 Of(uint32 value) const
	{
		if (bits == 0)
			return 0;
		uint32 v = (value & mask) >> shift;
		// Wider components keep their top eight bits; ten bits lose the lowest two.
		if (bits >= 8)
			return (uint8)(v >> (bits - 8));
		// Widened by repeating the high bits.
		uint32 wide = v << (8 - bits);
		// Five bits 10000 start as 0x80, and 0x80 >> 5 adds 4, giving 0x84. With 11111 the result
		// is 0xff, so full intensity stays full.
		for (int have = bits; have < 8; have += bits)
			wide |= v << (8 - bits) >> have;
		return (uint8)wide;
	}
};

status_t
bmp_read(BPositionIO* in, BBitmap** out)
{
	*out = NULL;
	std::vector<uint8> file;
	if (!read_all(in, &file, 1024 * 1024 * 1024))
		return B_NO_MEMORY;
	const uint8* d = file.data();
	size_t size = file.size();
	if (size < 26 || !bmp_identify(d, size))
		return B_ILLEGAL_DATA;
	uint32 dataOffset = le32(d + 10);
	uint32 headerSize = le32(d + 14);
	// Covers the header fields read below: colorsUsed ends at byte 50 of the 54 a 40-byte header
	// guarantees, and the alpha mask ends at 70, just where a 56-byte header does.
	if (14 + (size_t)headerSize > size)
		return B_ILLEGAL_DATA;
	int64 width, height;
	uint32 planes, bpp, compression = 0, colorsUsed = 0;
	uint32 masks[4] = {0, 0, 0, 0};
	size_t paletteEntry = 4;
	if (headerSize == 12) {
		width = le16(d + 18);
		height = (int16)le16(d + 20);
		planes = le16(d + 22);
		bpp = le16(d + 24);
		paletteEntry = 3;
	} else {
		width = (int32)le32(d + 18);
		height = (int32)le32(d + 22);
		planes = le16(d + 26);
		bpp = le16(d + 28);
		compression = le32(d + 30);
		colorsUsed = le32(d + 46);
		if (headerSize >= 52) {
			masks[0] = le32(d + 54);
			masks[1] = le32(d + 58);
			masks[2] = le32(d + 62);
		}
		if (headerSize >= 56)
			masks[3] = le32(d + 66);
	}
	bool topDown = height < 0;
	// The height is held in 64 bits, so even the lowest 32-bit value can be negated.
	if (topDown)
		height = -height;
	if (planes != 1 || width <= 0 || height <= 0)
		return B_ILLEGAL_DATA;
	if (!acceptable_size(width, height))
		return B_NO_MEMORY;
	enum {
		kRGB = 0,
		kRLE8 = 1,
		kRLE4 = 2,
		kBitfields = 3,
		kAlphaBitfields = 6
	};
	bool rle = compression == kRLE8 || compression == kRLE4;
	if ((compression == kRLE8 && bpp != 8) || (compression == kRLE4 && bpp != 4)
		|| ((compression == kBitfields || compression == kAlphaBitfields) && bpp != 16
			&& bpp != 32)
		|| (compression != kRGB && !rle && compression != kBitfields
			&& compression != kAlphaBitfields)) {
		return B_ILLEGAL_DATA;
	}
	if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
		return B_ILLEGAL_DATA;
	// Masks after a plain 40-byte header.
	if ((compression == kBitfields || compression == kAlphaBitfields) && headerSize == 40) {
		if (14 + 40 + 12 > size)
			return B_ILLEGAL_DATA;
		masks[0] = le32(d + 54);
		masks[1] = le32(d + 58);
		masks[2] = le32(d + 62);
		// Only the alpha variant has a fourth mask after a 40-byte header; with kBitfields it
		// stays zero and the image is opaque.
		if (compression == kAlphaBitfields && 14 + 40 + 16 <= size)
			masks[3] = le32(d + 66);
	}
	// Uncompressed pixels use fixed layouts, 5-5-5 or 8-8-8, whatever colour masks the header
	// held. masks[3] stays as read.
	if (compression != kBitfields && compression != kAlphaBitfields) {
		if (bpp == 16) {
			masks[0] = 0x7c00;
			masks[1] = 0x03e0;
			masks[2] = 0x001f;
		} else if (bpp == 32) {
			masks[0] = 0x00ff0000;
			masks[1] = 0x0000ff00;
			masks[2] = 0x000000ff;
		}
	}
	// The palette follows the header (and any masks after a 40-byte one).
	std::vector<uint32> palette;
	if (bpp <= 8) {
		// Zero colours used means the full palette for the depth, such as 16 entries at 4 bits.
		size_t count = colorsUsed != 0 ? colorsUsed : (size_t)1 << bpp;
		if (count > 256)
			return B_ILLEGAL_DATA;
		size_t at = 14 + headerSize;
		if (at + count * paletteEntry > size)
			return B_ILLEGAL_DATA;
		for (size_t i = 0; i < count; i++) {
			const uint8* e = d + at + i * paletteEntry;
			palette.push_back(make_pixel(e[2], e[1], e[0]));
		}
		// Filled up to 256 entries so that any index of up to eight bits can be looked up without
		// a check; the missing ones are black.
		palette.resize(256, make_pixel(0, 0, 0));
	}
	if (dataOffset >= size)
		return B_ILLEGAL_DATA;
	// The pixels must be there before room is made for them: all of them plain, and at
	// least two bytes for every 255 of them coded.
	size_t plainStride = ((size_t)width * bpp + 31) / 32 * 4;
	if ((!rle && plainStride * (size_t)height > size - dataOffset)
		|| (rle && (size_t)(width * height / 255 * 2) > size - dataOffset)) {
		return B_ILLEGAL_DATA;
	}
	bool alpha = masks[3] != 0;
	BBitmap* bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1), alpha ? B_RGBA32 : B_RGB32);
	if (bitmap->InitCheck() != B_OK) {
		delete bitmap;
		return B_NO_MEMORY;
	}
	uint8* bits = (uint8*)bitmap->Bits();
	// Maps a stored row to its place in the bitmap: of 10 rows, stored row 0 is row 9, or row 0
	// when topDown is set.
	auto target_row = [&](int64 row) {
		int64 y = topDown ? row : height - 1 - row;
		return (uint32*)(bits + (size_t)y * bitmap->BytesPerRow());
	};
	const uint8* data = d + dataOffset;
	size_t available = size - dataOffset;
	if (!rle) {
		size_t stride = ((size_t)width * bpp + 31) / 32 * 4;
		if (stride * (size_t)height > available) {
			delete bitmap;
			return B_ILLEGAL_DATA;
		}
		Mask r(masks[0]), g(masks[1]), b(masks[2]), a(masks[3]);
		for (int64 row = 0; row < height; row++) {
			const uint8* s = data + (size_t)row * stride;
			uint32* t = target_row(row);
			for (int64 x = 0; x < width; x++) {
				uint32 v;
				// Cases that set the pixel themselves continue with the next x; those that only
				// load v break, and go through the masks below.
				switch (bpp) {
					case 1:
						// The leftmost pixel is in the highest bit, so x = 0 shifts by 7 and x = 7
						// by 0.
						t[x] = palette[(s[x >> 3] >> (7 - (x & 7))) & 1];
						continue;
					case 4:
						t[x] = palette[(s[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 15];
						continue;
					case 8:
						t[x] = palette[s[x]];
						continue;
					case 24:
						t[x] = make_pixel(s[x * 3 + 2], s[x * 3 + 1], s[x * 3]);
						continue;
					case 16:
						v = le16(s + x * 2);
						break;
					default:
						v = le32(s + x * 4);
						break;
				}
				t[x] = make_pixel(r.Of(v), g.Of(v), b.Of(v), alpha ? a.Of(v) : 255);
			}
		}
		*out = bitmap;
		return B_OK;
	}
	// Run-length coded: pixels left out stay the first colour of the palette.
	for (int64 row = 0; row < height; row++) {
		uint32* t = target_row(row);
		for (int64 x = 0; x < width; x++)
			t[x] = palette[0];
	}
	size_t at = 0;
	int64 x = 0, row = 0;
	bool ended = false;
	// Pixels outside the image are dropped but still advance x, so an overlong run cannot write
	// beyond its row.
	auto put = [&](uint32 index) {
		if (row < height && x < width)
			target_row(row)[x] = palette[index & 0xff];
		x++;
	};
	while (!ended && at + 2 <= available) {
		uint8 count = data[at], value = data[at + 1];
		at += 2;
		if (count > 0) {
			for (int i = 0; i < count; i++) {
				if (bpp == 8)
					put(value);
				else
					put((i & 1) == 0 ? value >> 4 : value & 15);
			}
			continue;
		}
		switch (value) {
			case 0: // end of the row
				x = 0;
				row++;
				break;
			case 1: // end of the image
				ended = true;
				break;
			case 2: // a jump
				if (at + 2 > available) {
					delete bitmap;
					return B_ILLEGAL_DATA;
				}
				// The jump is relative, and its rows count in stored order, which is upwards in a
				// bottom-up image.
				x += data[at];
				row += data[at + 1];
				at += 2;
				break;
			default:
			{
				// That many pixels as they are, padded to a 16-bit boundary.
				size_t bytes = bpp == 8 ? value : (value + 1) / 2;
				if (at + bytes > available) {
					delete bitmap;
					return B_ILLEGAL_DATA;
				}
				for (int i = 0; i < value; i++) {
					uint8 byte = data[at + (bpp == 8 ? i : i / 2)];
					put(bpp == 8 ? byte : ((i & 1) == 0 ? byte >> 4 : byte & 15));
				}
				// Skips the padding as well: 5 pixels of 4 bits take 3 bytes, and the position
				// moves by 4.
				at += (bytes + 1) & ~(size_t)1;
				break;
			}
		}
		// A row equal to height is let through, so that an end-of-image code after the last end of
		// row is still read.
		if (row > height)
			break;
	}
	// Data that stops without an end code is accepted only if the last row had been closed.
	if (!ended && row < height) {
		delete bitmap;
		return B_ILLEGAL_DATA;
	}
	*out = bitmap;
	return B_OK;
}

void
put32(std::vector<uint8>& v, uint32 value)
{
	for (int i = 0; i < 4; i++)
		v.push_back((uint8)(value >> (i * 8)));
}

void
put16(std::vector<uint8>& v, uint16 value)
{
	v.push_back((uint8)value);
	v.push_back((uint8)(value >> 8));
}

status_t
bmp_write(const BBitmap* source, BPositionIO* out)
{
	BBitmap* copy = NULL;
	const BBitmap* rgba = as_rgba32(source, &copy);
	if (rgba == NULL)
		return B_NO_MEMORY;
	// The source's own colour space decides, since the converted pixels always have an alpha
	// channel. B_CMAP8 counts because it has a transparent index.
	color_space space = source->ColorSpace();
	bool alpha = space == B_RGBA32 || space == B_RGBA32_BIG || space == B_RGBA15
		|| space == B_RGBA15_BIG || space == B_CMAP8;
	BRect bounds = rgba->Bounds();
	uint32 width = bounds.IntegerWidth() + 1, height = bounds.IntegerHeight() + 1;
	uint32 bpp = alpha ? 32 : 24;
	uint32 stride = (width * bpp + 31) / 32 * 4;
	uint32 headerSize = alpha ? 108 : 40;
	uint32 offset = 14 + headerSize;
	std::vector<uint8> head;
	head.push_back('B');
	head.push_back('M');
	// The header goes out before any row, so the file size is worked out ahead from stride and
	// height.
	put32(head, offset + stride * height);
	put32(head, 0);
	put32(head, offset);
	put32(head, headerSize);
	put32(head, width);
	put32(head, height);
	put16(head, 1);
	put16(head, (uint16)bpp);
	put32(head, alpha ? 3 : 0);
	put32(head, stride * height);
	put32(head, 2835); // 72 dots an inch
	put32(head, 2835);
	put32(head, 0);
	put32(head, 0);
	if (alpha) {
		// These masks describe the B_RGBA32 pixel as it lies in memory, which lets the row loop
		// copy pixels unchanged.
		put32(head, 0x00ff0000);
		put32(head, 0x0000ff00);
		put32(head, 0x000000ff);
		put32(head, 0xff000000);
		put32(head, 0x73524742); // "sRGB"
		// Zeroes the remaining fields and brings the header to exactly the length that offset
		// promises.
		head.resize(14 + headerSize, 0);
	}
	status_t status =
		out->Write(head.data(), head.size()) == (ssize_t)head.size() ? B_OK : B_IO_ERROR;
	// Starts zeroed, and the loop writes only the pixels, so the padding at the end of each row
	// stays zero.
	std::vector<uint8> line(stride, 0);
	const uint8* bits = (const uint8*)rgba->Bits();
	// From the last row up, to match the positive height in the header.
	for (int64 y = height - 1; status == B_OK && y >= 0; y--) {
		const uint32* row = (const uint32*)(bits + (size_t)y * rgba->BytesPerRow());
		for (uint32 x = 0; x < width; x++) {
			uint32 p = row[x];
			if (alpha) {
				memcpy(&line[x * 4], &p, 4);
			} else {
				line[x * 3] = pixel_blue(p);
				line[x * 3 + 1] = pixel_green(p);
				line[x * 3 + 2] = pixel_red(p);
			}
		}
		if (out->Write(line.data(), stride) != (ssize_t)stride)
			status = B_IO_ERROR;
	}
	// NULL when the source was used directly; the source itself is never deleted here.
	delete copy;
	return status;
}

} // namespace

const ImageCodec kBmpCodec = {B_BMP_FORMAT, "BMP image", "image/bmp", "BMP images",
	"Reads and writes BMP images", 0.4f, 0.6f, bmp_identify, bmp_read, bmp_write};

} // namespace vkit
