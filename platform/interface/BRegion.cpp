/* BRegion: a set of rectangles in a view's coordinates, on top of the kit's integer regions. */

#include <Region.h>

#include "interface/Region.h"

using vkit::IntRect;
using vkit::to_int_rect;

static IntRect
from_clipping(clipping_rect r)
{
	return IntRect(r.left, r.top, r.right, r.bottom);
}

static clipping_rect
to_clipping(const IntRect& r)
{
	clipping_rect c = {r.left, r.top, r.right, r.bottom};
	return c;
}

// The constructors make a kit region of their own and the destructor deletes it, so the methods
// below use fRegion without testing it.
BRegion::BRegion() :
	fRegion(new vkit::Region())
{
}

BRegion::BRegion(const BRegion& other) :
	fRegion(new vkit::Region(*other.fRegion))
{
}

BRegion::BRegion(BRect rect) :
	fRegion(new vkit::Region(to_int_rect(rect)))
{
}

BRegion::~BRegion()
{
	delete fRegion;
}

// Copies the contents into the region this object already has, so that no two BRegions come to
// share one.
BRegion&
BRegion::operator=(const BRegion& other)
{
	if (this != &other)
		*fRegion = *other.fRegion;
	return *this;
}

bool
BRegion::operator==(const BRegion& other) const
{
	// Same pixels, whatever the rectangles.
	vkit::Region a(*fRegion), b(*other.fRegion);
	// One difference alone only shows that a region lies within the other, so both are taken, on
	// copies. The rectangle with columns 0 to 9 equals the pair 0 to 4 and 5 to 9: both
	// differences come out empty.
	a.Exclude(*other.fRegion);
	b.Exclude(*fRegion);
	return a.IsEmpty() && b.IsEmpty();
}

void
BRegion::Set(BRect rect)
{
	fRegion->Set(to_int_rect(rect));
}

void
BRegion::Set(clipping_rect rect)
{
	fRegion->Set(from_clipping(rect));
}

BRect
BRegion::Frame() const
{
	return fRegion->Frame().ToBRect();
}

clipping_rect
BRegion::FrameInt() const
{
	return to_clipping(fRegion->Frame());
}

BRect
BRegion::RectAt(int32 index) const
{
	// An index out of range gives the default rectangle, which is not valid, rather than an error.
	if (index < 0 || index >= fRegion->CountRects())
		return BRect();
	return fRegion->RectAt(index).ToBRect();
}

clipping_rect
BRegion::RectAtInt(int32 index) const
{
	if (index < 0 || index >= fRegion->CountRects())
		return to_clipping(IntRect());
	return to_clipping(fRegion->RectAt(index));
}

int32
BRegion::CountRects() const
{
	return fRegion->CountRects();
}

bool
BRegion::Intersects(BRect rect) const
{
	IntRect r = to_int_rect(rect);
	// An empty region has no rectangles to try and so meets nothing.
	for (const IntRect& own : fRegion->Rects()) {
		if ((own & r).IsValid())
			return true;
	}
	return false;
}

bool
BRegion::Contains(BPoint point) const
{
	return fRegion->Contains(vkit::pixel_coordinate(point.x), vkit::pixel_coordinate(point.y));
}

bool
BRegion::Contains(int32 x, int32 y) const
{
	return fRegion->Contains(x, y);
}

void
BRegion::PrintToStream() const
{
	BRect frame = Frame();
	printf("BRegion(frame: l:%.0f t:%.0f r:%.0f b:%.0f, %d rects)\n", frame.left, frame.top,
		frame.right, frame.bottom, (int)CountRects());
}

void
BRegion::OffsetBy(int32 x, int32 y)
{
	fRegion->OffsetBy(x, y);
}

void
BRegion::OffsetBy(const BPoint& point)
{
	fRegion->OffsetBy(vkit::pixel_coordinate(point.x), vkit::pixel_coordinate(point.y));
}

void
BRegion::MakeEmpty()
{
	fRegion->MakeEmpty();
}

void
BRegion::Include(BRect rect)
{
	fRegion->Include(to_int_rect(rect));
}

void
BRegion::Include(clipping_rect rect)
{
	fRegion->Include(from_clipping(rect));
}

void
BRegion::Include(const BRegion* region)
{
	if (region != NULL)
		fRegion->Include(*region->fRegion);
}

void
BRegion::Exclude(BRect rect)
{
	fRegion->Exclude(to_int_rect(rect));
}

void
BRegion::Exclude(clipping_rect rect)
{
	fRegion->Exclude(from_clipping(rect));
}

void
BRegion::Exclude(const BRegion* region)
{
	// A region taken from itself leaves nothing; that case is handled apart so that the region is
	// not changed while it is being read. NULL changes nothing.
	if (region != NULL && region != this)
		fRegion->Exclude(*region->fRegion);
	else if (region == this)
		fRegion->MakeEmpty();
}

void
BRegion::IntersectWith(const BRegion* region)
{
	// NULL counts as an empty region here and empties this one, where Include() and Exclude()
	// ignore it. Intersected with itself, a region stays as it is.
	if (region == NULL)
		fRegion->MakeEmpty();
	else if (region != this)
		fRegion->IntersectWith(*region->fRegion);
}
