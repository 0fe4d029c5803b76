// Probes of bitmap pixels in any colour space.
#ifndef BITMAP_FIXTURE_H
#define BITMAP_FIXTURE_H

#include <Bitmap.h>

#include "interface/PixelFormats.h"
#include "interface/Pixels.h"

#include <gtest/gtest.h>

#include <string>

// The pixel at (x, y) as the kit reads it, without its alpha unless asked.
inline uint32
bitmap_pixel(const BBitmap& bitmap, int32 x, int32 y, bool withAlpha = false)
{
	uint32 pixel = 0;
	// Widened before multiplying, so that the offset of a late row in a large bitmap does not
	// overflow int32.
	const uint8* row = (const uint8*)bitmap.Bits() + (size_t)y * bitmap.BytesPerRow();
	vkit::read_pixels(bitmap.ColorSpace(), row, x, 1, &pixel);
	// The alpha is the top byte. It is dropped by default because spaces differ in what they keep
	// of it.
	return withAlpha ? pixel : pixel & 0x00ffffff;
}

inline uint32
rgb(uint8 r, uint8 g, uint8 b)
{
	// Masked like the default result of bitmap_pixel(), so that the two compare directly.
	return vkit::make_pixel(r, g, b) & 0x00ffffff;
}

inline std::string
space_name(color_space space)
{
	switch (space) {
		case B_RGB32:
			return "B_RGB32";
		case B_RGBA32:
			return "B_RGBA32";
		case B_RGB24:
			return "B_RGB24";
		case B_RGB16:
			return "B_RGB16";
		case B_RGB15:
			return "B_RGB15";
		case B_RGBA15:
			return "B_RGBA15";
		case B_CMAP8:
			return "B_CMAP8";
		case B_GRAY8:
			return "B_GRAY8";
		case B_GRAY1:
			return "B_GRAY1";
		case B_RGB32_BIG:
			return "B_RGB32_BIG";
		case B_RGBA32_BIG:
			return "B_RGBA32_BIG";
		case B_RGB24_BIG:
			return "B_RGB24_BIG";
		case B_RGB16_BIG:
			return "B_RGB16_BIG";
		case B_RGB15_BIG:
			return "B_RGB15_BIG";
		case B_RGBA15_BIG:
			return "B_RGBA15_BIG";
		default:
			// Gives the value in decimal, so a failure still tells which space it was: 0x42
			// becomes "space 66".
			return "space " + std::to_string((int)space);
	}
}

#endif
