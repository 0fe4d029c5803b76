/*
 * A rectangle with inclusive edges: BRect(0, 0, 99, 49) covers 100 x 50
 * pixels, and Width() is right - left.
 */
#ifndef _RECT_H
#define _RECT_H

#include <BeBuild.h>
#include <Point.h>
#include <SupportDefs.h>
#include <math.h>

// Stores four edges as plain floats and does all its geometry on them directly. Nothing keeps the
// edges in order: a rectangle whose right is below its left, or bottom above its top, counts as
// empty, and IsValid() is how callers find out. Methods ending in Self change the rectangle and
// return it for chaining, while those ending in Copy leave it alone and apply the same change to a
// copy.
class BRect {
public:
	float left;
	float top;
	float right;
	float bottom;

	// Starts out invalid, since right and bottom lie below left and top; an all-zero rectangle
	// would cover one pixel.
	BRect() :
		left(0),
		top(0),
		right(-1),
		bottom(-1)
	{
	}
	BRect(float l, float t, float r, float b) :
		left(l),
		top(t),
		right(r),
		bottom(b)
	{
	}
	BRect(BPoint leftTop, BPoint rightBottom) :
		left(leftTop.x),
		top(leftTop.y),
		right(rightBottom.x),
		bottom(rightBottom.y)
	{
	}
	BRect(BPoint leftTop, float width, float height) :
		left(leftTop.x),
		top(leftTop.y),
		right(leftTop.x + width),
		bottom(leftTop.y + height)
	{
	}

	void Set(float l, float t, float r, float b)
	{
		left = l;
		top = t;
		right = r;
		bottom = b;
	}

	BPoint LeftTop() const { return BPoint(left, top); }
	BPoint RightBottom() const { return BPoint(right, bottom); }
	BPoint LeftBottom() const { return BPoint(left, bottom); }
	BPoint RightTop() const { return BPoint(right, top); }
	void SetLeftTop(BPoint p)
	{
		left = p.x;
		top = p.y;
	}
	void SetRightBottom(BPoint p)
	{
		right = p.x;
		bottom = p.y;
	}
	void SetLeftBottom(BPoint p)
	{
		left = p.x;
		bottom = p.y;
	}
	void SetRightTop(BPoint p)
	{
		right = p.x;
		top = p.y;
	}

	float Width() const { return right - left; }
	float Height() const { return bottom - top; }
	// Rounds the distance between the edges up, so 10.2 gives 11; it is not a pixel count, as
	// edges 0 and 99 give 99.
	int32 IntegerWidth() const { return (int32)__builtin_ceilf(right - left); }
	int32 IntegerHeight() const { return (int32)__builtin_ceilf(bottom - top); }
	bool IsValid() const { return left <= right && top <= bottom; }

	// Moves both opposite edges, so the width shrinks by twice dx: 0 to 99 inset by 10 becomes 10
	// to 89. Negative values grow the rectangle, and too large an inset leaves it invalid.
	void InsetBy(float dx, float dy)
	{
		left += dx;
		top += dy;
		right -= dx;
		bottom -= dy;
	}
	void InsetBy(BPoint d) { InsetBy(d.x, d.y); }
	BRect& InsetBySelf(float dx, float dy)
	{
		InsetBy(dx, dy);
		return *this;
	}
	BRect InsetByCopy(float dx, float dy) const
	{
		BRect r(*this);
		r.InsetBy(dx, dy);
		return r;
	}

	void OffsetBy(float dx, float dy)
	{
		left += dx;
		top += dy;
		right += dx;
		bottom += dy;
	}
	void OffsetBy(BPoint d) { OffsetBy(d.x, d.y); }
	BRect& OffsetBySelf(float dx, float dy)
	{
		OffsetBy(dx, dy);
		return *this;
	}
	BRect OffsetByCopy(float dx, float dy) const
	{
		BRect r(*this);
		r.OffsetBy(dx, dy);
		return r;
	}
	BRect OffsetByCopy(BPoint d) const { return OffsetByCopy(d.x, d.y); }
	void OffsetTo(float x, float y) { OffsetBy(x - left, y - top); }
	void OffsetTo(BPoint p) { OffsetTo(p.x, p.y); }
	BRect& OffsetToSelf(float x, float y)
	{
		OffsetTo(x, y);
		return *this;
	}
	BRect OffsetToCopy(float x, float y) const
	{
		BRect r(*this);
		r.OffsetTo(x, y);
		return r;
	}
	BRect OffsetToCopy(BPoint p) const { return OffsetToCopy(p.x, p.y); }

	// Inclusive edges make rectangles that merely share an edge intersect, such as 0 to 9 and 9 to
	// 20; an invalid one intersects nothing.
	bool Intersects(BRect r) const
	{
		return IsValid() && r.IsValid() && left <= r.right && r.left <= right && top <= r.bottom
			&& r.top <= bottom;
	}
	bool Contains(BPoint p) const
	{
		return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
	}
	bool Contains(BRect r) const
	{
		return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
	}

	// Intersection.
	BRect operator&(BRect r) const
	{
		// Rectangles that don't meet give an invalid result: 0 to 9 with 20 to 29 yields left 20,
		// right 9, so test IsValid() before using it.
		return BRect(max_c(left, r.left), max_c(top, r.top), min_c(right, r.right),
			min_c(bottom, r.bottom));
	}
	// Smallest rectangle holding both.
	BRect operator|(BRect r) const
	{
		return BRect(min_c(left, r.left), min_c(top, r.top), max_c(right, r.right),
			max_c(bottom, r.bottom));
	}
	bool operator==(BRect r) const
	{
		return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
	}
	bool operator!=(BRect r) const { return !(*this == r); }

	void PrintToStream() const
	{
		printf("BRect(l:%.1f, t:%.1f, r:%.1f, b:%.1f)\n", left, top, right, bottom);
	}
};

inline void
BPoint::ConstrainTo(BRect rect)
{
	// The lower bound is applied last, so left and top win if the rectangle is invalid. With edges
	// 0 and 99, 120 becomes 99 and -5 becomes 0.
	x = max_c(min_c(x, rect.right), rect.left);
	y = max_c(min_c(y, rect.bottom), rect.top);
}

#endif /* _RECT_H */
