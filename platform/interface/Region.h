/*
 * Integer rectangles and regions in pixel coordinates, for clipping and dirty areas.
 */
#ifndef _VKIT_REGION_H
#define _VKIT_REGION_H

#include <Rect.h>

#include <math.h>

#include <vector>

namespace vkit {

// Inclusive edges, like BRect, but in whole pixels.
struct IntRect {
	int32 left;
	int32 top;
	int32 right;
	int32 bottom;

	IntRect() :
		left(0),
		top(0),
		right(-1),
		bottom(-1)
	{
	}
	IntRect(int32 l, int32 t, int32 r, int32 b) :
		left(l),
		top(t),
		right(r),
		bottom(b)
	{
	}

	bool IsValid() const { return left <= right && top <= bottom; }
	int32 Width() const { return right - left + 1; }
	int32 Height() const { return bottom - top + 1; }
	bool Contains(int32 x, int32 y) const
	{
		return x >= left && x <= right && y >= top && y <= bottom;
	}
	IntRect operator&(const IntRect& r) const;
	IntRect operator|(const IntRect& r) const;
	bool operator==(const IntRect& r) const
	{
		return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
	}
	IntRect OffsetByCopy(int32 dx, int32 dy) const
	{
		return IntRect(left + dx, top + dy, right + dx, bottom + dy);
	}
	BRect ToBRect() const { return BRect(left, top, right, bottom); }
};

// The pixel a coordinate falls on: rounded to the nearest whole number, and kept within a
// range no drawing reaches, so that huge or undefined values cannot overflow.
inline int32
pixel_coordinate(float value)
{
	const float kLimit = 1.0e8f;
	if (!(value > -kLimit)) // NaN too
		return -(int32)kLimit;
	if (value > kLimit)
		return (int32)kLimit;
	return (int32)floorf(value + 0.5f);
}

// The pixels a BRect covers: each edge rounded to the nearest pixel.
IntRect to_int_rect(const BRect& rect);

// A set of pixels held as non-overlapping rectangles.
class Region {
public:
	Region() {}
	explicit Region(const IntRect& rect);

	void MakeEmpty() { fRects.clear(); }
	bool IsEmpty() const { return fRects.empty(); }
	int32 CountRects() const { return (int32)fRects.size(); }
	const IntRect& RectAt(int32 index) const { return fRects[index]; }
	const std::vector<IntRect>& Rects() const { return fRects; }
	IntRect Frame() const;
	bool Contains(int32 x, int32 y) const;

	void Set(const IntRect& rect);
	void Include(const IntRect& rect);
	void Include(const Region& region);
	void Exclude(const IntRect& rect);
	void Exclude(const Region& region);
	void IntersectWith(const IntRect& rect);
	void IntersectWith(const Region& region);
	void OffsetBy(int32 dx, int32 dy);

private:
	std::vector<IntRect> fRects;
};

} // namespace vkit

#endif // _VKIT_REGION_H
