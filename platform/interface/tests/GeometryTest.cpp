/* Tests of BRect and BRegion: inclusive edges, combining, moving, and regions by pixel. */

#include <Rect.h>

#include <gtest/gtest.h>

TEST(BRectTest, EdgesAreInclusive)
{
	BRect window(0, 0, 99, 49);
	// Width() is the distance between the edges, one less than the number of pixel columns.
	EXPECT_EQ(window.Width(), 99);
	EXPECT_EQ(window.IntegerWidth() + 1, 100);
	EXPECT_EQ(window.IntegerHeight() + 1, 50);
	EXPECT_TRUE(window.Contains(BPoint(99, 49)));
	EXPECT_FALSE(window.Contains(BPoint(100, 49)));
	EXPECT_FALSE(BRect().IsValid());
}

TEST(BRectTest, CombinesAndMoves)
{
	BRect a(0, 0, 10, 10), b(5, 5, 20, 20), c(11, 0, 12, 1);
	EXPECT_EQ(a & b, BRect(5, 5, 10, 10));
	EXPECT_EQ(a | b, BRect(0, 0, 20, 20));
	EXPECT_TRUE(a.Intersects(b));
	// c begins at 11, right after a's last column 10: neighbours share no pixel.
	EXPECT_FALSE(a.Intersects(c));
	a.OffsetTo(100, 200);
	EXPECT_EQ(a, BRect(100, 200, 110, 210));
	// Both opposite sides move in, so the width shrinks by 2 and the height by 4.
	a.InsetBy(1, 2);
	EXPECT_EQ(a, BRect(101, 202, 109, 208));
	BPoint p(-5, 500);
	p.ConstrainTo(a);
	EXPECT_EQ(p, BPoint(101, 208));
}

#include <Region.h>

static int64
pixel_area(const BRegion& region)
{
	int64 area = 0;
	for (int32 i = 0; i < region.CountRects(); i++) {
		clipping_rect r = region.RectAtInt(i);
		// Edges are inclusive, hence the + 1. The sum equals the pixel count only if the region's
		// rectangles do not overlap, which the tests below thereby check.
		area += (int64)(r.right - r.left + 1) * (r.bottom - r.top + 1);
	}
	return area;
}

TEST(BRegionTest, IncludesExcludesAndIntersectsByPixel)
{
	BRegion region(BRect(0, 0, 9, 9));
	region.Include(BRect(5, 5, 14, 14)); // overlapping: counted once
	EXPECT_EQ(pixel_area(region), 100 + 100 - 25);
	EXPECT_EQ(region.Frame(), BRect(0, 0, 14, 14));
	EXPECT_TRUE(region.Contains(BPoint(14, 14)));
	// Inside the frame, yet in neither square.
	EXPECT_FALSE(region.Contains(BPoint(14, 0)));

	region.Exclude(BRect(2, 2, 3, 3));
	EXPECT_EQ(pixel_area(region), 175 - 4);
	EXPECT_FALSE(region.Contains(2, 3));
	EXPECT_TRUE(region.Intersects(BRect(0, 0, 2, 2)));
	EXPECT_FALSE(region.Intersects(BRect(2, 2, 3, 3)));

	BRegion window(BRect(0, 0, 6, 6));
	BRegion copy(region);
	copy.IntersectWith(&window);
	// The window holds 7 * 7 pixels, and the 2 * 2 hole lies wholly within it.
	EXPECT_EQ(pixel_area(copy), 49 - 4);
	copy.Include(&copy); // itself: no change
	EXPECT_EQ(pixel_area(copy), 45);

	// Equal when the pixels are, however the rectangles fall.
	BRegion a(BRect(0, 0, 9, 4)), b(BRect(0, 0, 4, 4));
	a.Include(BRect(0, 5, 9, 9));
	b.Include(BRect(5, 0, 9, 9));
	b.Include(BRect(0, 5, 4, 9));
	EXPECT_TRUE(a == b);
	b.OffsetBy(1, 0);
	EXPECT_FALSE(a == b);
	// The argument is the region being changed, and the result must still be empty.
	a.Exclude(&a);
	EXPECT_EQ(a.CountRects(), 0);
}
