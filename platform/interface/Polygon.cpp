/* BPolygon: a list of points, moved and mapped between rectangles. */

#include <Polygon.h>

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <new>

// Keeps its own heap copy of the points and a cached bounding rectangle. Construction from points
// and assignment both go through AddPoints(), which appends to the array, while MapTo() rewrites
// the points in place. Frame() only returns the cache, so whatever changes the points must end
// with _ComputeFrame().
BPolygon::BPolygon(const BPoint* points, int32 count) :
	fCount(0),
	fPoints(NULL)
{
	AddPoints(points, count);
}

BPolygon::BPolygon(const BPolygon& other) :
	BPolygon(other.fPoints, other.fCount)
{
}

BPolygon::BPolygon(const BPolygon* other) :
	BPolygon(other != NULL ? other->fPoints : NULL, other != NULL ? other->fCount : 0)
{
}

BPolygon::BPolygon() :
	fCount(0),
	fPoints(NULL)
{
}

BPolygon::~BPolygon()
{
	delete[] fPoints;
}

BPolygon&
BPolygon::operator=(const BPolygon& other)
{
	if (this == &other)
		return *this;
	// Emptied first, because AddPoints() appends to what is already there.
	delete[] fPoints;
	fPoints = NULL;
	fCount = 0;
	fFrame = BRect();
	AddPoints(other.fPoints, other.fCount);
	return *this;
}

BRect
BPolygon::Frame() const
{
	return fFrame;
}

void
BPolygon::AddPoints(const BPoint* points, int32 count)
{
	if (points == NULL || count <= 0)
		return;
	// Allocated before the old array is freed, so a failed allocation leaves the polygon as it
	// was.
	BPoint* grown = new (std::nothrow) BPoint[(size_t)fCount + count];
	if (grown == NULL)
		return;
	std::copy(fPoints, fPoints + fCount, grown);
	std::copy(points, points + count, grown + fCount);
	delete[] fPoints;
	fPoints = grown;
	fCount += count;
	_ComputeFrame();
}

int32
BPolygon::CountPoints() const
{
	return fCount;
}

void
BPolygon::MapTo(BRect source, BRect destination)
{
	// A source without width or height would divide by zero below; the points stay unchanged.
	if (source.Width() == 0 || source.Height() == 0)
		return;
	float sx = destination.Width() / source.Width();
	float sy = destination.Height() / source.Height();
	for (int32 i = 0; i < fCount; i++) {
		// With x from 0 to 10 mapped onto 100 to 120, sx is 2 and x = 5 becomes 110.
		fPoints[i].x = destination.left + (fPoints[i].x - source.left) * sx;
		fPoints[i].y = destination.top + (fPoints[i].y - source.top) * sy;
	}
	_ComputeFrame();
}

void
BPolygon::PrintToStream() const
{
	for (int32 i = 0; i < fCount; i++)
		printf("BPoint(x:%.0f, y:%.0f)\n", fPoints[i].x, fPoints[i].y);
}

void
BPolygon::_ComputeFrame()
{
	if (fCount == 0) {
		fFrame = BRect();
		return;
	}
	// Starts from a real point, so the frame encloses the points alone.
	fFrame = BRect(fPoints[0], fPoints[0]);
	for (int32 i = 1; i < fCount; i++) {
		fFrame.left = std::min(fFrame.left, fPoints[i].x);
		fFrame.top = std::min(fFrame.top, fPoints[i].y);
		fFrame.right = std::max(fFrame.right, fPoints[i].x);
		fFrame.bottom = std::max(fFrame.bottom, fPoints[i].y);
	}
}
