/*
 * A set of pixels made of rectangles, for clipping and update areas.
 */
#ifndef _REGION_H
#define _REGION_H

#include <BeBuild.h>
#include <Rect.h>

namespace vkit {
// Represents a pixel area through one pointer to a kit type that is only named here, so users of
// the header don't depend on how rectangles are stored. Callers shape the area with Set, Include,
// Exclude and IntersectWith, then walk it by index with CountRects() and RectAt().
class Region;
}

// Whole-pixel rectangle with inclusive edges.
typedef struct clipping_rect {
	int32 left;
	int32 top;
	int32 right;
	int32 bottom;
} clipping_rect;

class BRegion {
public:
	BRegion();
	BRegion(const BRegion& other);
	BRegion(BRect rect);
	virtual ~BRegion();

	BRegion& operator=(const BRegion& other);
	bool operator==(const BRegion& other) const;

	void Set(BRect rect);
	void Set(clipping_rect rect);

	BRect Frame() const;
	clipping_rect FrameInt() const;
	BRect RectAt(int32 index) const;
	clipping_rect RectAtInt(int32 index) const;
	int32 CountRects() const;

	bool Intersects(BRect rect) const;
	bool Contains(BPoint point) const;
	bool Contains(int32 x, int32 y) const;

	void PrintToStream() const;

	void OffsetBy(int32 x, int32 y);
	void OffsetBy(const BPoint& point);
	void MakeEmpty();

	void Include(BRect rect);
	void Include(clipping_rect rect);
	void Include(const BRegion* region);
	void Exclude(BRect rect);
	void Exclude(clipping_rect rect);
	void Exclude(const BRegion* region);
	void IntersectWith(const BRegion* region);

	// The kit's own access to the rectangles.
	const vkit::Region& _Region() const { return *fRegion; }
	// Gives out the region's own object, not a copy, so changes made through the reference alter
	// this region; fRegion must not be null here.
	vkit::Region& _Region() { return *fRegion; }

private:
	vkit::Region* fRegion;
};

#endif /* _REGION_H */
