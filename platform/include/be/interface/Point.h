/*
 * A point in a view's or the screen's coordinate system.
 */
#ifndef _POINT_H
#define _POINT_H

#include <BeBuild.h>
#include <SupportDefs.h>

// Keeps a pair of float coordinates that callers may read and write directly, with operators that
// either return a new point or change this one; clamping takes a BRect, which a name alone
// suffices to declare.
class BRect;

class BPoint {
public:
	float x;
	float y;

	BPoint() :
		x(0),
		y(0)
	{
	}
	BPoint(float px, float py) :
		x(px),
		y(py)
	{
	}

	void Set(float px, float py)
	{
		x = px;
		y = py;
	}
	void ConstrainTo(BRect rect); // defined in <Rect.h>
	void PrintToStream() const { printf("BPoint(x:%.0f, y:%.0f)\n", x, y); }

	BPoint operator-() const { return BPoint(-x, -y); }
	BPoint operator+(const BPoint& p) const { return BPoint(x + p.x, y + p.y); }
	BPoint operator-(const BPoint& p) const { return BPoint(x - p.x, y - p.y); }
	BPoint& operator+=(const BPoint& p)
	{
		x += p.x;
		y += p.y;
		return *this;
	}
	BPoint& operator-=(const BPoint& p)
	{
		x -= p.x;
		y -= p.y;
		return *this;
	}
	// Compares exactly, without tolerance, so a rounding difference makes two points unequal.
	bool operator==(const BPoint& p) const { return x == p.x && y == p.y; }
	bool operator!=(const BPoint& p) const { return !(*this == p); }
};

const BPoint B_ORIGIN(0, 0);

#endif /* _POINT_H */
