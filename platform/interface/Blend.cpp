/* Rows of pixels blended by an alpha, four at a time where the processor allows. */

#include "interface/Blend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vkit {

namespace {

#if defined(__SSE2__)
// Four pixels blended by the alphas in the 16-bit lanes of alphaLow (the first two pixels)
// and alphaHigh (the last two): each component (s * a + d * (255 - a) + 128) divided by 255
// exactly as divide_lanes_by_255() does. The result's alpha is 255 where the alpha is 255,
// and the target's otherwise.
inline __m128i
blend4(__m128i src, __m128i dst, __m128i alphaLow, __m128i alphaHigh, __m128i full)
{
	const __m128i zero = _mm_setzero_si128();
	const __m128i ones = _mm_set1_epi16(255);
	const __m128i half = _mm_set1_epi16(128);
	auto mix = [&](__m128i s, __m128i d, __m128i a) {
		__m128i t = _mm_add_epi16(
			_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(ones, a))),
			half);
		return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
	};
	__m128i low = mix(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), alphaLow);
	__m128i high = mix(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), alphaHigh);
	__m128i colours = _mm_and_si128(_mm_packus_epi16(low, high), _mm_set1_epi32(0x00ffffff));
	__m128i alphaMask = _mm_set1_epi32((int)0xff000000);
	__m128i top = _mm_or_si128(
		_mm_and_si128(full, alphaMask), _mm_andnot_si128(full, _mm_and_si128(dst, alphaMask)));
	return _mm_or_si128(colours, top);
}

// Each pixel's alpha in the four 16-bit lanes of its components.
inline void
spread_alphas(__m128i src, __m128i* low, __m128i* high)
{
	__m128i a = _mm_srli_epi32(src, 24);
	a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
	*low = _mm_unpacklo_epi32(a, a);
	*high = _mm_unpackhi_epi32(a, a);
}
#endif

} // namespace

void
blend_row(uint32* target, const uint32* source, int32 count, int32 constantAlpha, bool composite)
{
	int32 i = 0;
	if (constantAlpha >= 0) {
		uint32 alpha = (uint32)constantAlpha;
		if (alpha == 0)
			return;
		if (alpha >= 255) {
			for (; i < count; i++)
				target[i] = source[i] | 0xff000000;
			return;
		}
#if defined(__SSE2__)
		const __m128i alphas = _mm_set1_epi16((short)alpha);
		const __m128i none = _mm_setzero_si128();
		const __m128i opaque = _mm_set1_epi32((int)0xff000000);
		for (; i + 4 <= count; i += 4) {
			__m128i dst = _mm_loadu_si128((const __m128i*)(target + i));
			// Composited over opaque pixels, the result is the blend's.
			if (composite
				&& _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dst, opaque), opaque))
					!= 0xffff) {
				for (int32 k = i; k < i + 4; k++)
					target[k] = composite_pixel(target[k], source[k], alpha);
				continue;
			}
			__m128i src = _mm_loadu_si128((const __m128i*)(source + i));
			_mm_storeu_si128((__m128i*)(target + i), blend4(src, dst, alphas, alphas, none));
		}
#endif
		for (; i < count; i++)
			target[i] = alpha_pixel(target[i], source[i], alpha, composite);
		return;
	}
#if defined(__SSE2__)
	const __m128i opaque = _mm_set1_epi32((int)0xff000000);
	const __m128i zero = _mm_setzero_si128();
	for (; i + 4 <= count; i += 4) {
		__m128i src = _mm_loadu_si128((const __m128i*)(source + i));
		__m128i alphas = _mm_and_si128(src, opaque);
		__m128i full = _mm_cmpeq_epi32(alphas, opaque);
		int fullMask = _mm_movemask_epi8(full);
		if (fullMask == 0xffff) {
			_mm_storeu_si128((__m128i*)(target + i), src);
			continue;
		}
		if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xffff)
			continue;
		__m128i dst = _mm_loadu_si128((const __m128i*)(target + i));
		if (composite
			&& _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dst, opaque), opaque)) != 0xffff) {
			for (int32 k = i; k < i + 4; k++)
				target[k] = composite_pixel(target[k], source[k], pixel_alpha(source[k]));
			continue;
		}
		__m128i low, high;
		spread_alphas(src, &low, &high);
		_mm_storeu_si128((__m128i*)(target + i), blend4(src, dst, low, high, full));
	}
#endif
	for (; i < count; i++)
		target[i] = alpha_pixel(target[i], source[i], pixel_alpha(source[i]), composite);
}

} // namespace vkit
