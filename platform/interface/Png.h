/*
 * PNG files of 32-bit pixels, for screenshots and for comparing what was drawn.
 */
#ifndef _VKIT_PNG_H
#define _VKIT_PNG_H

#include <SupportDefs.h>

#include <vector>

namespace vkit {

// Pixels as 0xAARRGGBB, row after row without padding.
struct Image {
	int32 width = 0;
	int32 height = 0;
	std::vector<uint32> pixels;

	uint32 At(int32 x, int32 y) const { return pixels[(size_t)y * width + x]; }
};

// Writes the pixels as an opaque RGB file (the alpha bytes are not kept).
status_t write_png(
	const char* path, const uint32* bits, int32 width, int32 height, int32 bytesPerRow);
status_t write_png(const char* path, const Image& image);
// Reads any PNG file into 32-bit pixels.
status_t read_png(const char* path, Image* image);

} // namespace vkit

#endif // _VKIT_PNG_H
