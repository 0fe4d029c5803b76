/*
 * Blending of the kit's 32-bit pixels by an alpha (B_OP_ALPHA): one pixel at a time, as the
 * shapes and text are drawn, and whole rows of a bitmap at once.
 */
#ifndef _VKIT_BLEND_H
#define _VKIT_BLEND_H

#include "interface/Pixels.h"

namespace vkit {

// Two 16-bit lanes (bits 0-15 and 16-31), each at most 255 * 255, divided by 255 and
// rounded to the nearest, exactly as (t + 127) / 255 per lane.
inline uint32
divide_lanes_by_255(uint32 t)
{
	t += 0x00800080;
	return ((t + ((t >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
}

inline uint32
blend_pixel(uint32 dst, uint32 src, uint32 alpha)
{
	if (alpha >= 255)
		return src | 0xff000000;
	if (alpha == 0)
		return dst;
	uint32 inverse = 255 - alpha;
	// Red and blue side by side, then green.
	uint32 rb = divide_lanes_by_255((src & 0x00ff00ff) * alpha + (dst & 0x00ff00ff) * inverse);
	uint32 g = divide_lanes_by_255(((src >> 8) & 0xff) * alpha + ((dst >> 8) & 0xff) * inverse);
	return (dst & 0xff000000) | rb | (g << 8);
}

// Porter and Duff's "over": the source laid over what is there, both with their alphas; the
// result's alpha is what they cover together (B_ALPHA_COMPOSITE).
inline uint32
composite_pixel(uint32 dst, uint32 src, uint32 alpha)
{
	if (alpha >= 255)
		return src | 0xff000000;
	if (alpha == 0)
		return dst;
	uint32 dstAlpha = pixel_alpha(dst);
	// Over an opaque pixel the result is opaque and the colours blend.
	if (dstAlpha == 255)
		return blend_pixel(dst, src, alpha);
	uint32 under = dstAlpha * (255 - alpha) / 255;
	uint32 out = alpha + under;
	if (out == 0)
		return dst & 0x00ffffff;
	auto channel = [&](uint32 s, uint32 d) { return (s * alpha + d * under + out / 2) / out; };
	return make_pixel(channel(pixel_red(src), pixel_red(dst)),
		channel(pixel_green(src), pixel_green(dst)), channel(pixel_blue(src), pixel_blue(dst)),
		out);
}

inline uint32
alpha_pixel(uint32 dst, uint32 src, uint32 alpha, bool composite)
{
	return composite ? composite_pixel(dst, src, alpha) : blend_pixel(dst, src, alpha);
}

// Lays a row of source pixels over the target by each source pixel's alpha (constantAlpha
// below 0) or by the constant alpha (0 to 255): composite as composite_pixel() does, blended
// as blend_pixel() does otherwise, with the same results pixel for pixel. Runs of fully
// transparent or fully opaque source pixels are skipped or copied.
void blend_row(
	uint32* target, const uint32* source, int32 count, int32 constantAlpha, bool composite);

} // namespace vkit

#endif // _VKIT_BLEND_H
