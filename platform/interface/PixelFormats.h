/*
 * Pixels of every colour space a bitmap may have, read as and written from the kit's own
 * 0xAARRGGBB pixels (Pixels.h). Spaces without alpha read as opaque; B_CMAP8 goes through the
 * system colour map, whose index B_TRANSPARENT_MAGIC_CMAP8 reads as B_TRANSPARENT_32_BIT;
 * B_GRAY1 is one bit a pixel, the leftmost pixel in the high bit, 1 for black.
 *
 * Writing keeps what a space can hold: grey spaces take the brightness, B_CMAP8 the nearest
 * colour of the map (the transparent colour becomes B_TRANSPARENT_MAGIC_CMAP8), B_RGBA15 an
 * alpha of at least half as set.
 */
#ifndef _VKIT_PIXEL_FORMATS_H
#define _VKIT_PIXEL_FORMATS_H

#include <GraphicsDefs.h>

namespace vkit {

// Whether the kit reads and writes the space.
bool is_known_space(color_space space);
// The same for a number from outside (a file, a message), which may be no space at all.
bool space_from_value(uint32 value, color_space* space);

// The bytes a row of width pixels takes at least (without padding); 0 for unknown spaces.
int32 row_bytes(color_space space, int32 width);

// Reads count pixels of a row, starting at pixel x. False for unknown spaces.
bool read_pixels(color_space space, const void* row, int32 x, int32 count, uint32* out);
// Reads the pixels of a row at the given columns, as a scaled copy does.
bool read_pixels_at(
	color_space space, const void* row, const int32* columns, int32 count, uint32* out);
// Reads count B_RGB24 (or, big, B_RGB24_BIG) pixels by the plain loop, and by the processor's
// byte shuffles where it has them (the same pixels; false, and nothing read, where it has not).
// Neither reads past the row's last pixel.
void read_rgb24_plain(const uint8* row, int32 count, uint32* out, bool big);
bool read_rgb24_vector(const uint8* row, int32 count, uint32* out, bool big);
// The same for B_CMAP8 through the system colour map.
void read_cmap8_plain(const uint8* row, int32 count, uint32* out);
bool read_cmap8_vector(const uint8* row, int32 count, uint32* out);
// Writes count pixels into a row, starting at pixel x. False for unknown spaces.
bool write_pixels(color_space space, void* row, int32 x, int32 count, const uint32* in);

// The system colour map, and the index of its colour nearest to a pixel's.
const color_map* system_color_map();
uint8 index_for_pixel(uint32 pixel);

} // namespace vkit

#endif // _VKIT_PIXEL_FORMATS_H
