/*
 * The pixels a filled polygon covers, held against a plain definition worked out pixel by
 * pixel: the one-pixel line of every side, and every pixel whose centre lies inside by the fill
 * rule, a side counting for the rows from its upper end to just above its lower one.
 */

#include "interface/Rasterizer.h"

#include <gtest/gtest.h>

#include <math.h>

#include <random>
#include <vector>

using vkit::Contour;
using vkit::IntRect;
using vkit::SpanSet;

namespace {

// Which pixels of a limit are covered, one flag a pixel.
struct Grid {
	IntRect limit;
	std::vector<char> covered;

	explicit Grid(const IntRect& limit) :
		limit(limit),
		covered((size_t)(limit.Width() + 1) * (limit.Height() + 1), 0)
	{
	}
	void Set(int32 x, int32 y)
	{
		if (x >= limit.left && x <= limit.right && y >= limit.top && y <= limit.bottom)
			covered[(size_t)(y - limit.top) * (limit.Width() + 1) + x - limit.left] = 1;
	}
	// The first pixel where the two differ, as text, or "" when none does.
	std::string Differs(const Grid& other) const
	{
		for (size_t i = 0; i < covered.size(); i++) {
			if (covered[i] != other.covered[i]) {
				int32 width = limit.Width() + 1;
				return std::to_string(limit.left + (int32)(i % width)) + ","
					+ std::to_string(limit.top + (int32)(i / width))
					+ (covered[i] ? " covered" : " left out");
			}
		}
		return "";
	}
};

void
plot_line(Grid& grid, BPoint a, BPoint b)
{
	int32 x0 = (int32)floor(a.x + 0.5), y0 = (int32)floor(a.y + 0.5);
	int32 x1 = (int32)floor(b.x + 0.5), y1 = (int32)floor(b.y + 0.5);
	int32 dx = abs(x1 - x0), dy = -abs(y1 - y0);
	int32 sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
	int32 error = dx + dy;
	while (true) {
		grid.Set(x0, y0);
		if (x0 == x1 && y0 == y1)
			break;
		int32 e2 = 2 * error;
		if (e2 >= dy) {
			error += dy;
			x0 += sx;
		}
		if (e2 <= dx) {
			error += dx;
			y0 += sy;
		}
	}
}

Grid
expected_fill(const std::vector<Contour>& contours, int32 fillRule, const IntRect& limit)
{
	Grid grid(limit);
	for (const Contour& contour : contours) {
		for (size_t i = 0; i < contour.size(); i++)
			plot_line(grid, contour[i], contour[(i + 1) % contour.size()]);
	}
	for (int32 y = limit.top; y <= limit.bottom; y++) {
		for (int32 x = limit.left; x <= limit.right; x++) {
			int32 winding = 0;
			for (const Contour& contour : contours) {
				for (size_t i = 0; i < contour.size(); i++) {
					BPoint a = contour[i], b = contour[(i + 1) % contour.size()];
					if (a.y == b.y)
						continue;
					BPoint upper = a.y < b.y ? a : b, lower = a.y < b.y ? b : a;
					if (y < (double)upper.y || y >= (double)lower.y)
						continue;
					double slope = ((double)lower.x - upper.x) / ((double)lower.y - upper.y);
					double crossing = upper.x + (y - (double)upper.y) * slope;
					// The pixels right of a crossing begin at the next whole column.
					if (floor(crossing + 1e-7) < x)
						winding += fillRule == B_EVEN_ODD ? 1 : (a.y < b.y ? 1 : -1);
				}
			}
			if (fillRule == B_EVEN_ODD ? (winding & 1) != 0 : winding != 0)
				grid.Set(x, y);
		}
	}
	return grid;
}

// The pixels of the spans, merged and as they were added.
std::pair<Grid, Grid>
filled(const std::vector<Contour>& contours, int32 fillRule, const IntRect& limit)
{
	SpanSet spans;
	spans.Reset(limit);
	spans.AddContours(contours, fillRule);
	Grid unmerged(limit);
	for (const SpanSet::Span& span : spans.Unmerged()) {
		for (int32 x = span.left; x <= span.right; x++)
			unmerged.Set(x, span.y);
	}
	Grid merged(limit);
	int32 lastY = INT32_MIN, lastRight = INT32_MIN;
	for (const IntRect& span : spans.Finish()) {
		// Merged spans are in order and neither touch nor overlap.
		EXPECT_TRUE(span.top > lastY || span.left > lastRight + 1);
		lastY = span.top;
		lastRight = span.right;
		for (int32 x = span.left; x <= span.right; x++)
			merged.Set(x, span.top);
	}
	return {merged, unmerged};
}

} // namespace

TEST(RasterizerTest, FilledPolygonsCoverTheirOutlineAndTheCentresInside)
{
	std::mt19937 random(14);
	struct Kind {
		const char* name;
		float step; // coordinates on a grid of this step, or anywhere when 0
	} kinds[] = {{"anywhere", 0}, {"whole", 1}, {"halves", 0.5f}, {"quarters", 0.25f}};
	const IntRect limits[] = {IntRect(0, 0, 39, 39), IntRect(7, 5, 26, 31)};
	for (const Kind& kind : kinds) {
		for (int32 round = 0; round < 60; round++) {
			// One to three contours of 1 to 12 points around and beyond the limit, crossing
			// themselves and each other, with level sides and repeated points.
			std::vector<Contour> contours(1 + round % 3);
			std::uniform_real_distribution<float> place(-6, 46);
			for (Contour& contour : contours) {
				int32 count = 1 + (int32)(random() % 12);
				for (int32 i = 0; i < count; i++) {
					BPoint point(place(random), place(random));
					if (kind.step > 0) {
						point.x = roundf(point.x / kind.step) * kind.step;
						point.y = roundf(point.y / kind.step) * kind.step;
					}
					if (i > 0 && random() % 5 == 0)
						point.y = contour.back().y;
					if (i > 0 && random() % 9 == 0)
						point = contour.back();
					contour.push_back(point);
				}
			}
			for (int32 fillRule : {B_NONZERO, B_EVEN_ODD}) {
				for (const IntRect& limit : limits) {
					Grid expected = expected_fill(contours, fillRule, limit);
					std::pair<Grid, Grid> got = filled(contours, fillRule, limit);
					ASSERT_EQ(got.first.Differs(expected), "")
						<< kind.name << " round " << round << " rule " << fillRule;
					ASSERT_EQ(got.second.Differs(expected), "")
						<< kind.name << " round " << round << " rule " << fillRule;
				}
			}
		}
	}

	// A star of many points, as the drawing benchmark fills it.
	Contour star;
	for (int32 i = 0; i < 48; i++) {
		double angle = i * M_PI / 24;
		float r = i % 2 == 0 ? 190 : 90;
		star.push_back(BPoint(200 + r * cos(angle), 200 + r * sin(angle)));
	}
	const IntRect whole(0, 0, 399, 399);
	std::pair<Grid, Grid> got = filled({star}, B_NONZERO, whole);
	EXPECT_EQ(got.first.Differs(expected_fill({star}, B_NONZERO, whole)), "");
}
