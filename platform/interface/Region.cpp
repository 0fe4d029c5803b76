/* Integer rectangles and regions in pixel coordinates, for clipping and dirty areas. */

#include "interface/Region.h"

#include <math.h>

namespace vkit {

// Keeps a region as a list of inclusive integer rectangles that share no pixel, and does all
// clipping arithmetic on them. Include cuts a new rectangle by each one already held and appends
// the remains, while Exclude cuts each held rectangle by the new one; both use subtract_rect.
// Intersections of disjoint rectangles stay disjoint, so they need no further cutting. An invalid
// rectangle stands for no pixels throughout.
IntRect
IntRect::operator&(const IntRect& r) const
{
	return IntRect(
		max_c(left, r.left), max_c(top, r.top), min_c(right, r.right), min_c(bottom, r.bottom));
}

IntRect
IntRect::operator|(const IntRect& r) const
{
	// Without these checks the default rectangle (0, 0, -1, -1) would pull a union towards the
	// origin.
	if (!IsValid())
		return r;
	if (!r.IsValid())
		return *this;
	return IntRect(
		min_c(left, r.left), min_c(top, r.top), max_c(right, r.right), max_c(bottom, r.bottom));
}

IntRect
to_int_rect(const BRect& rect)
{
	return IntRect(pixel_coordinate(rect.left), pixel_coordinate(rect.top),
		pixel_coordinate(rect.right), pixel_coordinate(rect.bottom));
}

Region::Region(const IntRect& rect)
{
	Set(rect);
}

IntRect
Region::Frame() const
{
	// Starts invalid, so the first union simply takes the first rectangle; an empty region returns
	// it as it is.
	IntRect frame;
	for (const IntRect& r : fRects)
		frame = frame | r;
	return frame;
}

bool
Region::Contains(int32 x, int32 y) const
{
	for (const IntRect& r : fRects) {
		if (r.Contains(x, y))
			return true;
	}
	return false;
}

void
Region::Set(const IntRect& rect)
{
	fRects.clear();
	if (rect.IsValid())
		fRects.push_back(rect);
}

// Appends the parts of rect outside cut (at most four bands) to out.
static void
subtract_rect(const IntRect& rect, const IntRect& cut, std::vector<IntRect>& out)
{
	// The bands above and below take the full width, those beside only the common rows, so none
	// overlap. Cutting (3, 3, 5, 5) from (0, 0, 9, 9) leaves (0, 0, 9, 2), (0, 6, 9, 9), (0, 3, 2,
	// 5) and (6, 3, 9, 5).
	IntRect common = rect & cut;
	if (!common.IsValid()) {
		out.push_back(rect);
		return;
	}
	if (rect.top < common.top)
		out.push_back(IntRect(rect.left, rect.top, rect.right, common.top - 1));
	if (common.bottom < rect.bottom)
		out.push_back(IntRect(rect.left, common.bottom + 1, rect.right, rect.bottom));
	if (rect.left < common.left)
		out.push_back(IntRect(rect.left, common.top, common.left - 1, common.bottom));
	if (common.right < rect.right)
		out.push_back(IntRect(common.right + 1, common.top, rect.right, common.bottom));
}

void
Region::Include(const IntRect& rect)
{
	if (!rect.IsValid())
		return;
	// Keep the rectangles disjoint: add only what no rectangle holds yet.
	std::vector<IntRect> pieces(1, rect);
	for (const IntRect& existing : fRects) {
		std::vector<IntRect> next;
		for (const IntRect& piece : pieces)
			subtract_rect(piece, existing, next);
		pieces.swap(next);
		if (pieces.empty())
			return;
	}
	fRects.insert(fRects.end(), pieces.begin(), pieces.end());
}

void
Region::Include(const Region& region)
{
	if (&region == this)
		return;
	for (const IntRect& r : region.fRects)
		Include(r);
}

void
Region::Exclude(const IntRect& rect)
{
	if (!rect.IsValid())
		return;
	std::vector<IntRect> next;
	for (const IntRect& r : fRects)
		subtract_rect(r, rect, next);
	fRects.swap(next);
}

void
Region::Exclude(const Region& region)
{
	// The loop below would walk the very list that each Exclude replaces.
	if (&region == this) {
		MakeEmpty();
		return;
	}
	for (const IntRect& r : region.fRects)
		Exclude(r);
}

void
Region::IntersectWith(const IntRect& rect)
{
	std::vector<IntRect> next;
	for (const IntRect& r : fRects) {
		IntRect common = r & rect;
		if (common.IsValid())
			next.push_back(common);
	}
	fRects.swap(next);
}

void
Region::IntersectWith(const Region& region)
{
	std::vector<IntRect> next;
	for (const IntRect& a : fRects) {
		for (const IntRect& b : region.fRects) {
			IntRect common = a & b;
			if (common.IsValid())
				next.push_back(common);
		}
	}
	fRects.swap(next);
}

void
Region::OffsetBy(int32 dx, int32 dy)
{
	for (IntRect& r : fRects)
		r = r.OffsetByCopy(dx, dy);
}

} // namespace vkit
