/* Pixels of every colour space, read as and written from the kit's own 32-bit pixels. */

#include "interface/PixelFormats.h"

#include "interface/Pixels.h"

#include <string.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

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

// A 16-bit pixel spread to 32 bits, each component scaled to 0-255.
inline uint32
expand565(uint32 v)
{
	uint32 r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
	return 0xff000000 | (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8)
		| ((b << 3) | (b >> 2));
}

// The alpha bit (bit 15) becomes 255 or 0 when alphaBit is 0x8000; with 0 every pixel is
// opaque.
inline uint32
expand555(uint32 v, uint32 alphaBit)
{
	uint32 r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
	uint32 a = (v | (0x8000 ^ alphaBit)) & 0x8000;
	return (((uint32)0 - (a >> 15)) << 24) | (((r << 3) | (r >> 2)) << 16)
		| (((g << 3) | (g >> 2)) << 8) | ((b << 3) | (b >> 2));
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
	// The colours as the kit's pixels, and each of their bytes (blue, green, red, alpha)
	// apart.
	uint32 pixels[256];
	uint8 planes[4][256];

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
		for (int32 i = 0; i < 256; i++) {
			pixels[i] = make_pixel(map.color_list[i]);
			for (int32 c = 0; c < 4; c++)
				planes[c][i] = (uint8)(pixels[i] >> (8 * c));
		}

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
			for (int32 i = 0; i < count; i++)
				out[i] = expand565(load16(row + column(i) * 2, big));
			return true;
		}
		case B_RGB15:
		case B_RGB15_BIG:
		case B_RGBA15:
		case B_RGBA15_BIG:
		{
			bool big = space == B_RGB15_BIG || space == B_RGBA15_BIG;
			bool alpha = space == B_RGBA15 || space == B_RGBA15_BIG;
			uint32 alphaBit = alpha ? 0x8000 : 0;
			for (int32 i = 0; i < count; i++)
				out[i] = expand555(load16(row + column(i) * 2, big), alphaBit);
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

namespace {

// Contiguous runs of each space, as loops the compiler vectorises: each pixel's bits are
// loaded whole and taken apart with shifts, without branches.

inline uint16
load16_at(const uint8* s, int32 i)
{
	uint16 v;
	memcpy(&v, s + i * 2, sizeof(v));
	return v;
}

void
read_rgb16_run(const uint8* s, int32 count, uint32* out, bool big)
{
	if (big) {
		for (int32 i = 0; i < count; i++)
			out[i] = expand565(__builtin_bswap16(load16_at(s, i)));
	} else {
		for (int32 i = 0; i < count; i++)
			out[i] = expand565(load16_at(s, i));
	}
}

void
read_rgb15_run(const uint8* s, int32 count, uint32* out, bool big, bool alpha)
{
	uint32 alphaBit = alpha ? 0x8000 : 0;
	if (big) {
		for (int32 i = 0; i < count; i++)
			out[i] = expand555(__builtin_bswap16(load16_at(s, i)), alphaBit);
	} else {
		for (int32 i = 0; i < count; i++)
			out[i] = expand555(load16_at(s, i), alphaBit);
	}
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen pixels (48 bytes) at a time, each group of four spread to 32 bits by one byte
// shuffle; what is left over goes through the plain loop.
__attribute__((target("ssse3"))) int32
read_rgb24_ssse3(const uint8* s, int32 count, uint32* out, bool big)
{
	const __m128i order = big
		? _mm_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1)
		: _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
	const __m128i opaque = _mm_set1_epi32((int)0xff000000);
	int32 i = 0;
	for (; i + 16 <= count; i += 16, s += 48, out += 16) {
		__m128i a = _mm_loadu_si128((const __m128i*)s);
		__m128i b = _mm_loadu_si128((const __m128i*)(s + 16));
		__m128i c = _mm_loadu_si128((const __m128i*)(s + 32));
		__m128i p0 = _mm_shuffle_epi8(a, order);
		__m128i p1 = _mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), order);
		__m128i p2 = _mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), order);
		__m128i p3 = _mm_shuffle_epi8(_mm_srli_si128(c, 4), order);
		_mm_storeu_si128((__m128i*)out, _mm_or_si128(p0, opaque));
		_mm_storeu_si128((__m128i*)(out + 4), _mm_or_si128(p1, opaque));
		_mm_storeu_si128((__m128i*)(out + 8), _mm_or_si128(p2, opaque));
		_mm_storeu_si128((__m128i*)(out + 12), _mm_or_si128(p3, opaque));
	}
	return i;
}

// Each feature is asked for once; __builtin_cpu_init() first, since a static initialiser
// elsewhere may get here before the run time has looked at the processor.
bool
has_ssse3()
{
	static const bool sHas = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
	return sHas;
}

// Sixty-four indices at a time, looked up in byte tables of each component (blue, green, red,
// alpha) by byte permutes of 128 entries, and the components then woven into pixels. The
// indices are first put in the order that the weaving undoes, so the pixels come out in
// order; the last run of fewer than 64 is loaded and stored under a mask.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void
read_cmap8_vbmi(const uint8 (*planes)[256], const uint8* s, int32 count, uint32* out)
{
	alignas(64) uint8 order[64];
	for (int32 lane = 0; lane < 4; lane++) {
		for (int32 k = 0; k < 4; k++) {
			for (int32 j = 0; j < 4; j++)
				order[16 * lane + 4 * k + j] = (uint8)(16 * k + 4 * lane + j);
		}
	}
	const __m512i weave = _mm512_load_si512(order);
	__m512i low[4], high[4];
	for (int32 c = 0; c < 4; c++) {
		low[c] = _mm512_loadu_si512(planes[c]);
		high[c] = _mm512_loadu_si512(planes[c] + 64);
	}
	__m512i low2[4], high2[4];
	for (int32 c = 0; c < 4; c++) {
		low2[c] = _mm512_loadu_si512(planes[c] + 128);
		high2[c] = _mm512_loadu_si512(planes[c] + 192);
	}
	for (int32 i = 0; i < count; i += 64) {
		int32 left = count - i;
		__mmask64 mask = left >= 64 ? ~(__mmask64)0 : (((__mmask64)1 << left) - 1);
		__m512i indices = _mm512_maskz_permutexvar_epi8(
			~(__mmask64)0, weave, _mm512_maskz_loadu_epi8(mask, s + i));
		__mmask64 upper = _mm512_movepi8_mask(indices);
		__m512i c[4];
		for (int32 k = 0; k < 4; k++) {
			__m512i first = _mm512_permutex2var_epi8(low[k], indices, high[k]);
			__m512i second = _mm512_permutex2var_epi8(low2[k], indices, high2[k]);
			c[k] = _mm512_mask_blend_epi8(upper, first, second);
		}
		__m512i bgLow = _mm512_unpacklo_epi8(c[0], c[1]);
		__m512i bgHigh = _mm512_unpackhi_epi8(c[0], c[1]);
		__m512i raLow = _mm512_unpacklo_epi8(c[2], c[3]);
		__m512i raHigh = _mm512_unpackhi_epi8(c[2], c[3]);
		__m512i p[4] = {_mm512_unpacklo_epi16(bgLow, raLow), _mm512_unpackhi_epi16(bgLow, raLow),
			_mm512_unpacklo_epi16(bgHigh, raHigh), _mm512_unpackhi_epi16(bgHigh, raHigh)};
		for (int32 k = 0; k < 4; k++)
			_mm512_mask_storeu_epi32(out + i + 16 * k, (__mmask16)(mask >> (16 * k)), p[k]);
	}
}

bool
has_vbmi()
{
	static const bool sHas = (__builtin_cpu_init(),
		__builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw")
			&& __builtin_cpu_supports("avx512f"));
	return sHas;
}
#endif

} // namespace

void
read_cmap8_plain(const uint8* row, int32 count, uint32* out)
{
	const uint32* colors = system_map().pixels;
	for (int32 i = 0; i < count; i++)
		out[i] = colors[row[i]];
}

bool
read_cmap8_vector(const uint8* row, int32 count, uint32* out)
{
#if defined(__x86_64__) || defined(__i386__)
	if (has_vbmi()) {
		read_cmap8_vbmi(system_map().planes, row, count, out);
		return true;
	}
#endif
	(void)row;
	(void)count;
	(void)out;
	return false;
}

void
read_rgb24_plain(const uint8* s, int32 count, uint32* out, bool big)
{
	if (count <= 0)
		return;
	// Four bytes at a time, the fourth the next pixel's, which every pixel but the last has.
	if (big) {
		for (int32 i = 0; i < count - 1; i++) {
			uint32 v;
			memcpy(&v, s + i * 3, sizeof(v));
			out[i] = (__builtin_bswap32(v) >> 8) | 0xff000000;
		}
	} else {
		for (int32 i = 0; i < count - 1; i++) {
			uint32 v;
			memcpy(&v, s + i * 3, sizeof(v));
			out[i] = v | 0xff000000;
		}
	}
	const uint8* last = s + (count - 1) * 3;
	out[count - 1] =
		big ? make_pixel(last[0], last[1], last[2]) : make_pixel(last[2], last[1], last[0]);
}

bool
read_rgb24_vector(const uint8* s, int32 count, uint32* out, bool big)
{
#if defined(__x86_64__) || defined(__i386__)
	if (has_ssse3()) {
		int32 done = read_rgb24_ssse3(s, count, out, big);
		read_rgb24_plain(s + done * 3, count - done, out + done, big);
		return true;
	}
#endif
	(void)s;
	(void)count;
	(void)out;
	(void)big;
	return false;
}

bool
read_pixels(color_space space, const void* row, int32 x, int32 count, uint32* out)
{
	const uint8* s = (const uint8*)row;
	switch (space) {
		case B_RGBA32:
			memcpy(out, (const uint32*)row + x, count * sizeof(uint32));
			return true;
		case B_RGB32:
		{
			const uint32* p = (const uint32*)row + x;
			for (int32 i = 0; i < count; i++)
				out[i] = p[i] | 0xff000000;
			return true;
		}
		case B_RGB24:
		case B_RGB24_BIG:
		{
			bool big = space == B_RGB24_BIG;
			if (!read_rgb24_vector(s + x * 3, count, out, big))
				read_rgb24_plain(s + x * 3, count, out, big);
			return true;
		}
		case B_RGB16:
		case B_RGB16_BIG:
			read_rgb16_run(s + x * 2, count, out, space == B_RGB16_BIG);
			return true;
		case B_RGB15:
		case B_RGB15_BIG:
		case B_RGBA15:
		case B_RGBA15_BIG:
			read_rgb15_run(s + x * 2, count, out, space == B_RGB15_BIG || space == B_RGBA15_BIG,
				space == B_RGBA15 || space == B_RGBA15_BIG);
			return true;
		case B_CMAP8:
		{
			// The colour map's 256 pixels, made once.
			if (!read_cmap8_vector(s + x, count, out))
				read_cmap8_plain(s + x, count, out);
			return true;
		}
		case B_GRAY8:
			s += x;
			for (int32 i = 0; i < count; i++)
				out[i] = 0xff000000 | s[i] * 0x00010101u;
			return true;
		default:
			return read_row(
				space, s, [x](int32 i) { return x + i; }, count, out);
	}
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
