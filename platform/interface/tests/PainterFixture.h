// A small white buffer with a painter on it, and pixel probes.
#ifndef PAINTER_FIXTURE_H
#define PAINTER_FIXTURE_H

#include "interface/Painter.h"
#include "interface/Pixels.h"

#include <gtest/gtest.h>

#include <vector>

// Ties a pixel buffer, 32 by 32 and white by default, to a painter that draws straight into it: a
// test draws through the painter, then probes the pixels. The painter is given the address of the
// vector's storage, so the vector must not be resized afterwards. The probes mask off the alpha
// byte and compare colour only.
struct Canvas {
	int32 width;
	int32 height;
	std::vector<uint32> pixels;
	vkit::Painter painter;

	Canvas(int32 w = 32, int32 h = 32, rgb_color background = make_color(255, 255, 255)) :
		width(w),
		height(h),
		pixels((size_t)w * h, vkit::opaque_pixel(background))
	{
		// The stride is in bytes, four to a pixel without padding, which matches the y * width + x
		// in At().
		painter.SetTarget(pixels.data(), w, h, w * 4);
	}

	uint32 At(int32 x, int32 y) const { return pixels[(size_t)y * width + x] & 0x00ffffff; }
	bool Is(int32 x, int32 y, rgb_color c) const
	{
		return At(x, y) == (vkit::opaque_pixel(c) & 0x00ffffff);
	}
	// How many pixels differ from the colour.
	int32 CountNot(rgb_color c) const
	{
		int32 count = 0;
		for (int32 y = 0; y < height; y++) {
			for (int32 x = 0; x < width; x++)
				count += Is(x, y, c) ? 0 : 1;
		}
		return count;
	}
};

const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kRed = {255, 0, 0, 255};
const rgb_color kBlue = {0, 0, 255, 255};

#endif
