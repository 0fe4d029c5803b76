/*
 * 32-bit pixels as the kit keeps them: a uint32 0xAARRGGBB, which on a little-endian machine
 * is the B_RGB32 memory order blue, green, red, alpha.
 */
#ifndef _VKIT_PIXELS_H
#define _VKIT_PIXELS_H

#include <GraphicsDefs.h>

#if __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "the kit's pixel layout assumes a little-endian machine"
#endif

namespace vkit {

inline uint32
make_pixel(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255)
{
	return ((uint32)alpha << 24) | ((uint32)red << 16) | ((uint32)green << 8) | blue;
}

inline uint32
make_pixel(const rgb_color& color)
{
	return make_pixel(color.red, color.green, color.blue, color.alpha);
}

// An opaque pixel of the colour: the alpha of rgb_color means nothing outside B_OP_ALPHA.
inline uint32
opaque_pixel(const rgb_color& color)
{
	return make_pixel(color.red, color.green, color.blue, 255);
}

inline uint8
pixel_red(uint32 p)
{
	return (uint8)(p >> 16);
}
inline uint8
pixel_green(uint32 p)
{
	return (uint8)(p >> 8);
}
inline uint8
pixel_blue(uint32 p)
{
	return (uint8)p;
}
inline uint8
pixel_alpha(uint32 p)
{
	return (uint8)(p >> 24);
}

inline rgb_color
pixel_color(uint32 p)
{
	rgb_color color = {pixel_red(p), pixel_green(p), pixel_blue(p), pixel_alpha(p)};
	return color;
}

// The B_OP_OVER magic colour, compared without its alpha.
const uint32 kTransparentRGB = 0x00777477;

inline bool
is_transparent_magic(uint32 p)
{
	return (p & 0x00ffffff) == kTransparentRGB;
}

} // namespace vkit

#endif // _VKIT_PIXELS_H
