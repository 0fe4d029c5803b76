#include <Rect.h>

#include <gtest/gtest.h>

TEST(BRectTest, EdgesAreInclusive)
{
	BRect window(0, 0, 99, 49);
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
	EXPECT_FALSE(a.Intersects(c));
	a.OffsetTo(100, 200);
	EXPECT_EQ(a, BRect(100, 200, 110, 210));
	a.InsetBy(1, 2);
	EXPECT_EQ(a, BRect(101, 202, 109, 208));
	BPoint p(-5, 500);
	p.ConstrainTo(a);
	EXPECT_EQ(p, BPoint(101, 208));
}
