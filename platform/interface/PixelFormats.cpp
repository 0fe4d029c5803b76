/* Pixels of every colour space, read as and written from the kit's own 32-bit pixels. */

#include "interface/PixelFormats.h"

#include "interface/Pixels.h"

#include <string.h>

#include <mutex>

namespace vkit {

namespace {

inline uint16
load16(const uint8* p, bool big)
{
	return big ? (uint16)((p[0] << 8) | p[1]) : (uint16)(p[0] | (p[1] << 8));
}

inline void
store16(uint8* p, uint16 v, bool big)
{
	if (big) {
		p[0] = (uint8)(v >> 8);
		p[1] = (uint8)v;
	} else {
		p[0] = (uint8)v;
		p[1] = (uint8)(v >> 8);
	}
}

inline uint8
expand5(uint32 v)
{
	return (uint8)((v << 3) | (v >> 2));
}

inline uint8
expand6(uint32 v)
{
	return (uint8)((v << 2) | (v >> 4));
}

inline uint8
gray_of(uint32 p)
{
	return (uint8)((pixel_red(p) * 77 + pixel_green(p) * 150 + pixel_blue(p) * 29 + 128) >> 8);
}

// The system colour map: a 6 x 6 x 6 cube of the levels 0, 51, ... 255 (indices 0 to 215,
// red slowest), greys of the levels 8 to 248 in steps of 8 (216 to 246), eight colours of
// the interface and darker primaries (247 to 254), and the transparent colour (255).
struct SystemColorMap {
	color_map map;
	// The colours as the kit's pixels.
	uint32 pixels[256];

	SystemColorMap()
	{
		memset(&map, 0, sizeof(map));
		int32 index = 0;
		for (int32 r = 0; r < 6; r++) {
			for (int32 g = 0; g < 6; g++) {
				for (int32 b = 0; b < 6; b++)
					map.color_list[index++] = make_color(r * 51, g * 51, b * 51);
			}
		}
		for (int32 k = 1; k <= 31; k++)
			map.color_list[index++] = make_color(k * 8, k * 8, k * 8);
		const rgb_color extras[8] = {{0, 0, 229, 255}, {128, 0, 0, 255}, {0, 128, 0, 255},
			{0, 0, 128, 255}, {128, 128, 0, 255}, {0, 128, 128, 255}, {128, 0, 128, 255},
			{255, 255, 224, 255}};
		for (const rgb_color& extra : extras)
			map.color_list[index++] = extra;
		map.color_list[B_TRANSPARENT_MAGIC_CMAP8] = B_TRANSPARENT_32_BIT;
		for (int32 i = 0; i < 256; i++)
			pixels[i] = make_pixel(map.color_list[i]);

		for (uint32 key = 0; key < 32768; key++) {
			int32 r = expand5(key >> 10), g = expand5((key >> 5) & 31), b = expand5(key & 31);
			map.index_map[key] = _Nearest(r, g, b);
		}
		for (int32 i = 0; i < 256; i++) {
			const rgb_color& c = map.color_list[i];
			map.inversion_map[i] = i == B_TRANSPARENT_MAGIC_CMAP8
				? (uint8)i
				: _Nearest(255 - c.red, 255 - c.green, 255 - c.blue);
		}
	}

	// The nearest colour of the map: in the cube it is the nearest level of each component,
	// then the greys and the other colours may be nearer still.
	uint8 _Nearest(int32 r, int32 g, int32 b) const
	{
		int32 ri = (r + 25) / 51, gi = (g + 25) / 51, bi = (b + 25) / 51;
		int32 best = ri * 36 + gi * 6 + bi;
		int32 bestDistance = _Distance(best, r, g, b);
		for (int32 i = 216; i < B_TRANSPARENT_MAGIC_CMAP8; i++) {
			int32 distance = _Distance(i, r, g, b);
			if (distance < bestDistance) {
				best = i;
				bestDistance = distance;
			}
		}
		return (uint8)best;
	}

	int32 _Distance(int32 index, int32 r, int32 g, int32 b) const
	{
		const rgb_color& c = map.color_list[index];
		int32 dr = c.red - r, dg = c.green - g, db = c.blue - b;
		return dr * dr + dg * dg + db * db;
	}
};

const SystemColorMap&
system_map()
{
	static const SystemColorMap* sMap = new SystemColorMap();
	return *sMap;
}

// Reads the pixels of a row at the columns the functor gives (column(i) for the i-th).
template<typename Column>
bool
read_row(color_space space, const uint8* row, Column column, int32 count, uint32* out)
{
	switch (space) {
		case B_RGB32:
			for (int32 i = 0; i < count; i++)
				out[i] = ((const uint32*)row)[column(i)] | 0xff000000;
			return true;
		case B_RGBA32:
			for (int32 i = 0; i < count; i++)
				out[i] = ((const uint32*)row)[column(i)];
			return true;
		case B_RGB32_BIG:
		case B_RGBA32_BIG:
		{
			uint32 opaque = space == B_RGB32_BIG ? 0xff000000 : 0;
			for (int32 i = 0; i < count; i++)
				out[i] = __builtin_bswap32(((const uint32*)row)[column(i)]) | opaque;
			return true;
		}
		case B_RGB24:
			for (int32 i = 0; i < count; i++) {
				const uint8* s = row + column(i) * 3;
				out[i] = make_pixel(s[2], s[1], s[0]);
			}
			return true;
		case B_RGB24_BIG:
			for (int32 i = 0; i < count; i++) {
				const uint8* s = row + column(i) * 3;
				out[i] = make_pixel(s[0], s[1], s[2]);
			}
			return true;
		case B_RGB16:
		case B_RGB16_BIG:
		{
			bool big = space == B_RGB16_BIG;
			for (int32 i = 0; i < count; i++) {
				uint16 v = load16(row + column(i) * 2, big);
				out[i] = make_pixel(expand5(v >> 11), expand6((v >> 5) & 63), expand5(v & 31));
			}
			return true;
		}
		case B_RGB15:
		case B_RGB15_BIG:
		case B_RGBA15:
		case B_RGBA15_BIG:
		{
			bool big = space == B_RGB15_BIG || space == B_RGBA15_BIG;
			bool alpha = space == B_RGBA15 || space == B_RGBA15_BIG;
			for (int32 i = 0; i < count; i++) {
				uint16 v = load16(row + column(i) * 2, big);
				uint8 a = !alpha || (v & 0x8000) != 0 ? 255 : 0;
				out[i] = make_pixel(
					expand5((v >> 10) & 31), expand5((v >> 5) & 31), expand5(v & 31), a);
			}
			return true;
		}
		case B_CMAP8:
		{
			const uint32* colors = system_map().pixels;
			for (int32 i = 0; i < count; i++)
				out[i] = colors[row[column(i)]];
			return true;
		}
		case B_GRAY8:
			for (int32 i = 0; i < count; i++) {
				uint8 g = row[column(i)];
				out[i] = make_pixel(g, g, g);
			}
			return true;
		case B_GRAY1:
			for (int32 i = 0; i < count; i++) {
				int32 x = column(i);
				bool black = (row[x >> 3] & (0x80 >> (x & 7))) != 0;
				out[i] = black ? 0xff000000 : 0xffffffff;
			}
			return true;
		default:
			return false;
	}
}

} // namespace

bool
is_known_space(color_space space)
{
	return row_bytes(space, 1) > 0;
}

bool
space_from_value(uint32 value, color_space* space)
{
	static const color_space kKnown[] = {B_RGB32, B_RGBA32, B_RGB24, B_RGB16, B_RGB15, B_RGBA15,
		B_CMAP8, B_GRAY8, B_GRAY1, B_RGB32_BIG, B_RGBA32_BIG, B_RGB24_BIG, B_RGB16_BIG,
		B_RGB15_BIG, B_RGBA15_BIG};
	for (color_space known : kKnown) {
		if ((uint32)known == value) {
			*space = known;
			return true;
		}
	}
	return false;
}

int32
row_bytes(color_space space, int32 width)
{
	size_t chunk, alignment, perChunk;
	if (get_pixel_size_for(space, &chunk, &alignment, &perChunk) != B_OK || width < 0)
		return 0;
	return (int32)((width + perChunk - 1) / perChunk * chunk);
}

bool
read_pixels(color_space space, const void* row, int32 x, int32 count, uint32* out)
{
	if (space == B_RGBA32) {
		memcpy(out, (const uint32*)row + x, count * sizeof(uint32));
		return true;
	}
	if (space == B_RGB24 && count > 0) {
		// Four bytes at a time, the fourth the next pixel's, which every pixel but the
		// last has.
		const uint8* s = (const uint8*)row + x * 3;
		for (int32 i = 0; i < count - 1; i++) {
			uint32 v;
			memcpy(&v, s + i * 3, sizeof(v));
			out[i] = v | 0xff000000;
		}
		s += (count - 1) * 3;
		out[count - 1] = make_pixel(s[2], s[1], s[0]);
		return true;
	}
	return read_row(
		space, (const uint8*)row, [x](int32 i) { return x + i; }, count, out);
}

bool
read_pixels_at(color_space space, const void* row, const int32* columns, int32 count, uint32* out)
{
	return read_row(
		space, (const uint8*)row, [columns](int32 i) { return columns[i]; }, count, out);
}

bool
write_pixels(color_space space, void* target, int32 x, int32 count, const uint32* in)
{
	uint8* row = (uint8*)target;
	switch (space) {
		case B_RGB32:
		case B_RGBA32:
			memcpy((uint32*)row + x, in, count * sizeof(uint32));
			return true;
		case B_RGB32_BIG:
		case B_RGBA32_BIG:
			for (int32 i = 0; i < count; i++)
				((uint32*)row)[x + i] = __builtin_bswap32(in[i]);
			return true;
		case B_RGB24:
			for (int32 i = 0; i < count; i++) {
				uint8* d = row + (x + i) * 3;
				d[0] = pixel_blue(in[i]);
				d[1] = pixel_green(in[i]);
				d[2] = pixel_red(in[i]);
			}
			return true;
		case B_RGB24_BIG:
			for (int32 i = 0; i < count; i++) {
				uint8* d = row + (x + i) * 3;
				d[0] = pixel_red(in[i]);
				d[1] = pixel_green(in[i]);
				d[2] = pixel_blue(in[i]);
			}
			return true;
		case B_RGB16:
		case B_RGB16_BIG:
		{
			bool big = space == B_RGB16_BIG;
			for (int32 i = 0; i < count; i++) {
				uint32 p = in[i];
				uint16 v = (uint16)(((pixel_red(p) >> 3) << 11) | ((pixel_green(p) >> 2) << 5)
					| (pixel_blue(p) >> 3));
				store16(row + (x + i) * 2, v, big);
			}
			return true;
		}
		case B_RGB15:
		case B_RGB15_BIG:
		case B_RGBA15:
		case B_RGBA15_BIG:
		{
			bool big = space == B_RGB15_BIG || space == B_RGBA15_BIG;
			bool alpha = space == B_RGBA15 || space == B_RGBA15_BIG;
			for (int32 i = 0; i < count; i++) {
				uint32 p = in[i];
				uint16 v = (uint16)(((pixel_red(p) >> 3) << 10) | ((pixel_green(p) >> 3) << 5)
					| (pixel_blue(p) >> 3));
				if (!alpha || pixel_alpha(p) >= 128)
					v |= 0x8000;
				store16(row + (x + i) * 2, v, big);
			}
			return true;
		}
		case B_CMAP8:
			for (int32 i = 0; i < count; i++)
				row[x + i] = index_for_pixel(in[i]);
			return true;
		case B_GRAY8:
			for (int32 i = 0; i < count; i++)
				row[x + i] = gray_of(in[i]);
			return true;
		case B_GRAY1:
			for (int32 i = 0; i < count; i++) {
				int32 column = x + i;
				uint8 bit = (uint8)(0x80 >> (column & 7));
				if (gray_of(in[i]) < 128)
					row[column >> 3] |= bit;
				else
					row[column >> 3] &= (uint8)~bit;
			}
			return true;
		default:
			return false;
	}
}

const color_map*
system_color_map()
{
	return &system_map().map;
}

uint8
index_for_pixel(uint32 pixel)
{
	if (is_transparent_magic(pixel))
		return B_TRANSPARENT_MAGIC_CMAP8;
	// The nearest colour of all, not of the index map's 15 bits, so that every colour of
	// the map comes back as itself; recent answers are kept, per thread.
	struct Entry {
		uint32 rgb;
		uint8 index;
	};
	static thread_local Entry sCache[1024] = {};
	static thread_local bool sCacheReady = false;
	if (!sCacheReady) {
		for (Entry& entry : sCache)
			entry.rgb = 0xffffffff;
		sCacheReady = true;
	}
	uint32 rgbValue = pixel & 0x00ffffff;
	Entry& entry = sCache[(rgbValue * 2654435761u) >> 22];
	if (entry.rgb != rgbValue) {
		entry.rgb = rgbValue;
		entry.index =
			system_map()._Nearest(pixel_red(pixel), pixel_green(pixel), pixel_blue(pixel));
	}
	return entry.index;
}

} // namespace vkit
