/*
 * Colours, patterns, drawing modes and colour spaces.
 */
#ifndef _GRAPHICS_DEFS_H
#define _GRAPHICS_DEFS_H

#include <BeBuild.h>
#include <SupportDefs.h>

// Eight rows of eight pixels; a set bit draws the high colour, a clear one the low colour.
// The leftmost pixel of a row is the row's most significant bit.
typedef struct pattern {
	uint8 data[8];
} pattern;

#ifdef __cplusplus
inline bool
operator==(const pattern& a, const pattern& b)
{
	return memcmp(a.data, b.data, sizeof(a.data)) == 0;
}

inline bool
operator!=(const pattern& a, const pattern& b)
{
	return !(a == b);
}
#endif

extern const pattern B_SOLID_HIGH;
extern const pattern B_MIXED_COLORS;
extern const pattern B_SOLID_LOW;

// Red, green, blue and alpha. Only B_OP_ALPHA looks at the alpha.
typedef struct rgb_color {
	uint8 red;
	uint8 green;
	uint8 blue;
	uint8 alpha;

#ifdef __cplusplus
	rgb_color& set_to(uint8 r, uint8 g, uint8 b, uint8 a = 255)
	{
		red = r;
		green = g;
		blue = b;
		alpha = a;
		return *this;
	}

	bool operator==(const rgb_color& other) const
	{
		return red == other.red && green == other.green && blue == other.blue
			&& alpha == other.alpha;
	}

	bool operator!=(const rgb_color& other) const
	{
		return !(*this == other);
	}
#endif
} rgb_color;

#ifdef __cplusplus
inline rgb_color
make_color(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
	rgb_color color = {red, green, blue, alpha};
	return color;
}

// The two colours mixed, amount (0 to 255) of the way from color1 to color2, alpha too.
rgb_color mix_color(rgb_color color1, rgb_color color2, uint8 amount);
// color2 over color1 as far as its alpha and amount go; the alpha stays color1's.
rgb_color blend_color(rgb_color color1, rgb_color color2, uint8 amount);
#endif

// A bitmap pixel of this colour is left out when drawn in B_OP_OVER.
extern const rgb_color B_TRANSPARENT_COLOR;
extern const rgb_color B_TRANSPARENT_32_BIT;
extern const uint8 B_TRANSPARENT_8_BIT;
#define B_TRANSPARENT_MAGIC_CMAP8 0xff
#define B_TRANSPARENT_MAGIC_RGBA32 0x77747477

typedef struct color_map {
	int32 id;
	rgb_color color_list[256];
	uint8 inversion_map[256];
	uint8 index_map[32768];
} color_map;

typedef enum {
	B_OP_COPY,
	B_OP_OVER,
	B_OP_ERASE,
	B_OP_INVERT,
	B_OP_ADD,
	B_OP_SUBTRACT,
	B_OP_BLEND,
	B_OP_MIN,
	B_OP_MAX,
	B_OP_SELECT,
	B_OP_ALPHA
} drawing_mode;

typedef enum {
	B_PIXEL_ALPHA = 0,
	B_CONSTANT_ALPHA
} source_alpha;

typedef enum {
	B_ALPHA_OVERLAY = 0,
	B_ALPHA_COMPOSITE
} alpha_function;

// Memory layouts of bitmap pixels. The plain names are the little-endian ones: a B_RGB32
// pixel is the four bytes blue, green, red and an unused (or alpha, for B_RGBA32) byte.
typedef enum {
	B_NO_COLOR_SPACE = 0x0000,
	B_RGB24 = 0x0003,
	B_RGB32 = 0x0008,
	B_RGBA32 = 0x2008,
	B_RGB16 = 0x0005,
	B_RGB15 = 0x0010,
	B_RGBA15 = 0x2010,
	B_CMAP8 = 0x0004,
	B_GRAY8 = 0x0002,
	B_GRAY1 = 0x0001,

	B_RGB24_BIG = 0x1003,
	B_RGB32_BIG = 0x1008,
	B_RGBA32_BIG = 0x3008,
	B_RGB16_BIG = 0x1005,
	B_RGB15_BIG = 0x1010,
	B_RGBA15_BIG = 0x3010,

	B_RGB32_LITTLE = B_RGB32,
	B_RGBA32_LITTLE = B_RGBA32,
	B_RGB24_LITTLE = B_RGB24,
	B_RGB16_LITTLE = B_RGB16,
	B_RGB15_LITTLE = B_RGB15,
	B_RGBA15_LITTLE = B_RGBA15,

	// The first releases' names.
	B_MONOCHROME_1_BIT = B_GRAY1,
	B_GRAYSCALE_8_BIT = B_GRAY8,
	B_COLOR_8_BIT = B_CMAP8,
	B_RGB_32_BIT = B_RGB32,
	B_RGB_16_BIT = B_RGB15,
	B_BIG_RGB_32_BIT = B_RGB32_BIG,
	B_BIG_RGB_16_BIT = B_RGB15_BIG
} color_space;

#define B_ANY_BYTES_PER_ROW (-1)

// The size of a chunk of pixels in a colour space, the alignment of a row and how many pixels
// a chunk holds. B_BAD_VALUE for a space the kit does not know.
status_t get_pixel_size_for(
	color_space space, size_t* pixelChunk, size_t* rowAlignment, size_t* pixelsPerChunk);

#endif /* _GRAPHICS_DEFS_H */
