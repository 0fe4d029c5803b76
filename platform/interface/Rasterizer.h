/*
 * Turns shapes into the pixels they cover, as spans of rows, each pixel at most once however
 * the pieces of a shape overlap; the painter then paints the spans. A pixel belongs to a
 * shape when its centre (whole coordinates, as the platform has them) lies inside or on the
 * shape's edge. Nothing is anti-aliased.
 *
 * Coordinates are buffer coordinates; NaN makes a shape cover nothing, and what lies outside
 * the limit (the clipping's frame) costs nothing however large the shape.
 */
#ifndef _VKIT_RASTERIZER_H
#define _VKIT_RASTERIZER_H

#include <InterfaceDefs.h>
#include <Point.h>

#include "interface/Region.h"

#include <utility>
#include <vector>

namespace vkit {

// A shape's outline: one or more closed contours.
typedef std::vector<BPoint> Contour;

// How a stroke looks at its ends and where its segments meet.
struct StrokeStyle {
	float width = 1;
	cap_mode cap = B_BUTT_CAP;
	join_mode join = B_MITER_JOIN;
	float miterLimit = B_DEFAULT_MITER_LIMIT;
};

class SpanSet {
public:
	// Forgets every span; only pixels within the limit will be kept.
	void Reset(const IntRect& limit);
	bool IsEmpty() const { return fSpans.empty(); }

	void AddSpan(int32 y, int32 left, int32 right);
	// A convex polygon, its edges included.
	void AddConvex(const BPoint* points, int32 count);
	// A disc: the pixels at most the radius from the centre.
	void AddDisc(BPoint centre, float radius);
	// Any set of contours, self-intersecting or not, by the fill rule (B_EVEN_ODD or
	// B_NONZERO), with the pixels of its one-pixel outline.
	void AddContours(const std::vector<Contour>& contours, int32 fillRule);
	// A one-pixel line between the pixels the points fall on.
	void AddThinLine(BPoint a, BPoint b);
	// A line of the style's width along the points: its caps at both ends, or none when
	// closed (the last point joins the first).
	void AddStroke(const BPoint* points, int32 count, bool closed, const StrokeStyle& style);

	// The spans, in order of rows and columns, overlapping ones merged.
	const std::vector<IntRect>& Finish();

	struct Span {
		int32 y;
		int32 left;
		int32 right;
		bool operator<(const Span& other) const
		{
			return y != other.y ? y < other.y : left < other.left;
		}
	};
	// The spans as they were added, in no order and overlapping, for a painter that may
	// paint a pixel twice.
	const std::vector<Span>& Unmerged() const { return fSpans; }

private:
	// An edge of a contour, from its upper end.
	struct Edge {
		double top;    // ymin
		double bottom; // ymax
		double x;      // at top
		double slope;  // dx per dy
		int32 direction;
	};
	// An edge of a convex polygon from its first end, its ends held to finite coordinates.
	struct Side {
		double ax, ay, bx, dx, dy;
		double top, bottom;
	};

	// A segment of the pen's width, reaching the given lengths past its ends.
	void _AddSegment(BPoint a, BPoint b, float half, float before, float after);
	void _AddJoin(BPoint before, BPoint at, BPoint after, const StrokeStyle& style);

	IntRect fLimit;
	std::vector<Span> fSpans;
	std::vector<IntRect> fMerged;
	// Kept from call to call, for their room: Finish's spans by row and where each row ends,
	// AddConvex's edges.
	std::vector<Span> fSorted;
	std::vector<size_t> fRowEnds;
	std::vector<Side> fSides;
	// AddContours' edges, those crossing the row and where they cross it.
	std::vector<Edge> fEdges;
	std::vector<const Edge*> fActive;
	std::vector<std::pair<double, int32>> fCrossings;
};

// The points of a cubic Bézier curve from p[0] to p[3], p[1] and p[2] pulling it, close
// enough that no point of the curve lies a quarter of a pixel from the lines between them.
void flatten_bezier(const BPoint p[4], Contour* out);

// Points of the arc of the ellipse within the rectangle, from the start angle through the
// span (degrees, counter-clockwise from the right, the y axis pointing down).
void arc_points(BRect rect, float startAngle, float arcAngle, Contour* out);

} // namespace vkit

#endif // _VKIT_RASTERIZER_H
