/* Shapes turned into spans of the pixels they cover, each pixel at most once. */

#include "interface/Rasterizer.h"

#include <math.h>

#include <algorithm>

namespace vkit {

namespace {

// Coordinates beyond this reach no pixel; they are held here so that sums stay finite.
const double kFar = 1.0e8;

inline double
held(float value)
{
	return value < -kFar ? -kFar : (value > kFar ? kFar : (double)value);
}

inline bool
finite_point(const BPoint& p)
{
	return !isnan(p.x) && !isnan(p.y);
}

// Cuts a line to a rectangle (Liang-Barsky); false when it misses it.
bool
clip_segment(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
	double bottom)
{
	double dx = x1 - x0, dy = y1 - y0;
	double t0 = 0, t1 = 1;
	double p[4] = {-dx, dx, -dy, dy};
	double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
	for (int i = 0; i < 4; i++) {
		if (p[i] == 0) {
			if (q[i] < 0)
				return false;
			continue;
		}
		double t = q[i] / p[i];
		if (p[i] < 0)
			t0 = t > t0 ? t : t0;
		else
			t1 = t < t1 ? t : t1;
		if (t0 > t1)
			return false;
	}
	double sx = x0, sy = y0;
	x0 = sx + t0 * dx;
	y0 = sy + t0 * dy;
	x1 = sx + t1 * dx;
	y1 = sy + t1 * dy;
	return true;
}

inline int32
round_held(double value)
{
	return (int32)floor(value + 0.5);
}

// floor() of a value held within the range of int32, without a call to the library.
inline int32
floor_held(double value)
{
	int32 whole = (int32)value;
	return whole - (value < whole ? 1 : 0);
}

} // namespace

void
SpanSet::Reset(const IntRect& limit)
{
	fLimit = limit;
	fSpans.clear();
	fMerged.clear();
}

void
SpanSet::AddSpan(int32 y, int32 left, int32 right)
{
	if (y < fLimit.top || y > fLimit.bottom)
		return;
	left = max_c(left, fLimit.left);
	right = min_c(right, fLimit.right);
	if (left <= right) {
		// Set in place: a span built aside and copied in stalls on its way through memory.
		fSpans.emplace_back();
		Span& span = fSpans.back();
		span.y = y;
		span.left = left;
		span.right = right;
	}
}

void
SpanSet::AddConvex(const BPoint* points, int32 count)
{
	if (count < 1)
		return;
	double top = kFar, bottom = -kFar;
	for (int32 i = 0; i < count; i++) {
		if (!finite_point(points[i]))
			return;
		top = std::min(top, held(points[i].y));
		bottom = std::max(bottom, held(points[i].y));
	}
	// Centres on the left or top edge are left out, those on the right or bottom edge kept,
	// so that pieces side by side share no pixel and a stroke n pixels wide covers n.
	int32 first = max_c((int32)floor(top + 1e-7) + 1, fLimit.top);
	int32 last = min_c((int32)floor(bottom + 1e-7), fLimit.bottom);
	if (first > last)
		return;
	fSides.resize(count);
	Side* sides = fSides.data();
	for (int32 i = 0; i < count; i++) {
		const BPoint& a = points[i];
		const BPoint& b = points[(i + 1) % count];
		Side& side = sides[i];
		side.ax = held(a.x);
		side.ay = held(a.y);
		side.bx = held(b.x);
		side.dx = side.bx - side.ax;
		side.dy = held(b.y) - side.ay;
		side.top = std::min(side.ay, held(b.y));
		side.bottom = std::max(side.ay, held(b.y));
	}
	for (int32 y = first; y <= last; y++) {
		double left = kFar, right = -kFar;
		for (int32 i = 0; i < count; i++) {
			const Side& e = sides[i];
			if (y < e.top || y > e.bottom)
				continue;
			if (e.dy == 0) {
				left = std::min(left, std::min(e.ax, e.bx));
				right = std::max(right, std::max(e.ax, e.bx));
				continue;
			}
			double x = e.ax + e.dx * (y - e.ay) / e.dy;
			left = std::min(left, x);
			right = std::max(right, x);
		}
		if (left <= right)
			AddSpan(y, floor_held(left + 1e-7) + 1, floor_held(right + 1e-7));
	}
}

void
SpanSet::AddDisc(BPoint centre, float radius)
{
	if (!finite_point(centre) || !(radius >= 0))
		return;
	double cx = held(centre.x), cy = held(centre.y), r = std::min((double)radius, kFar);
	int32 first = max_c((int32)ceil(cy - r), fLimit.top);
	int32 last = min_c((int32)floor(cy + r), fLimit.bottom);
	for (int32 y = first; y <= last; y++) {
		double dy = y - cy;
		double half = sqrt(std::max(0.0, r * r - dy * dy));
		AddSpan(y, -floor_held(-(cx - half - 1e-6)), floor_held(cx + half + 1e-6));
	}
}

void
SpanSet::AddThinLine(BPoint a, BPoint b)
{
	if (!finite_point(a) || !finite_point(b))
		return;
	double x0 = round_held(held(a.x)), y0 = round_held(held(a.y));
	double x1 = round_held(held(b.x)), y1 = round_held(held(b.y));
	// A long line is first cut to what can show; a short one is walked whole, so that its
	// pixels never depend on the limit.
	if (std::max(fabs(x1 - x0), fabs(y1 - y0)) > 4096) {
		if (!clip_segment(x0, y0, x1, y1, fLimit.left - 2, fLimit.top - 2, fLimit.right + 2,
				fLimit.bottom + 2)) {
			return;
		}
		x0 = round_held(x0);
		y0 = round_held(y0);
		x1 = round_held(x1);
		y1 = round_held(y1);
	}
	int32 ix0 = (int32)x0, iy0 = (int32)y0, ix1 = (int32)x1, iy1 = (int32)y1;
	if (iy0 == iy1) {
		AddSpan(iy0, min_c(ix0, ix1), max_c(ix0, ix1));
		return;
	}
	int32 dx = abs(ix1 - ix0);
	int32 dy = -abs(iy1 - iy0);
	int32 sx = ix0 < ix1 ? 1 : -1;
	int32 sy = iy0 < iy1 ? 1 : -1;
	int32 error = dx + dy;
	// Runs of pixels in one row become one span.
	int32 runStart = ix0;
	while (true) {
		if (ix0 == ix1 && iy0 == iy1) {
			AddSpan(iy0, min_c(runStart, ix0), max_c(runStart, ix0));
			break;
		}
		int32 e2 = 2 * error;
		int32 nextX = ix0, nextY = iy0;
		if (e2 >= dy) {
			error += dy;
			nextX += sx;
		}
		if (e2 <= dx) {
			error += dx;
			nextY += sy;
		}
		if (nextY != iy0) {
			AddSpan(iy0, min_c(runStart, ix0), max_c(runStart, ix0));
			runStart = nextX;
		}
		ix0 = nextX;
		iy0 = nextY;
	}
}

void
SpanSet::AddContours(const std::vector<Contour>& contours, int32 fillRule)
{
	std::vector<Edge>& edges = fEdges;
	edges.clear();
	for (const Contour& contour : contours) {
		for (const BPoint& p : contour) {
			if (!finite_point(p))
				return;
		}
	}
	for (const Contour& contour : contours) {
		int32 count = (int32)contour.size();
		for (int32 i = 0; i < count; i++) {
			const BPoint& a = contour[i];
			const BPoint& b = contour[(i + 1) % count];
			AddThinLine(a, b);
			double ay = held(a.y), by = held(b.y);
			if (ay == by)
				continue;
			Edge edge;
			edge.direction = ay < by ? 1 : -1;
			const BPoint& upper = ay < by ? a : b;
			const BPoint& lower = ay < by ? b : a;
			edge.top = held(upper.y);
			edge.bottom = held(lower.y);
			edge.x = held(upper.x);
			edge.slope = (held(lower.x) - held(upper.x)) / (edge.bottom - edge.top);
			edges.push_back(edge);
		}
	}
	if (edges.empty())
		return;
	std::sort(
		edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.top < b.top; });
	double top = edges.front().top, bottom = -kFar;
	for (const Edge& edge : edges)
		bottom = std::max(bottom, edge.bottom);
	int32 first = max_c((int32)ceil(top), fLimit.top);
	int32 last = min_c((int32)ceil(bottom) - 1, fLimit.bottom);
	std::vector<const Edge*>& active = fActive;
	std::vector<std::pair<double, int32>>& crossings = fCrossings;
	active.clear();
	crossings.resize(edges.size());
	size_t next = 0;
	for (int32 y = first; y <= last; y++) {
		// An edge counts for the rows from its top (included) to its bottom (not), so that a
		// vertex shared by two edges is crossed once.
		while (next < edges.size() && edges[next].top <= y) {
			if (edges[next].bottom > y)
				active.push_back(&edges[next]);
			next++;
		}
		// The edges kept, their crossings worked out and put in order in one pass. From row
		// to row the edges keep their order but where they cross each other, so sorting by
		// insertion does little work; the crossings are set in place, as a pair built aside
		// and copied in stalls on its way through memory.
		size_t kept = 0;
		for (size_t i = 0; i < active.size(); i++) {
			if (active[i]->bottom <= y)
				continue;
			const Edge* edge = active[i];
			double at = edge->x + (y - edge->top) * edge->slope;
			size_t j = kept++;
			for (; j > 0 && at < crossings[j - 1].first; j--) {
				crossings[j].first = crossings[j - 1].first;
				crossings[j].second = crossings[j - 1].second;
				active[j] = active[j - 1];
			}
			crossings[j].first = at;
			crossings[j].second = edge->direction;
			active[j] = edge;
		}
		active.resize(kept);
		// Crossings at the same place make no span between them and, whatever their order,
		// the same winding after them.
		int32 winding = 0;
		for (size_t i = 0; i + 1 < kept; i++) {
			winding += fillRule == B_EVEN_ODD ? 1 : crossings[i].second;
			bool inside = fillRule == B_EVEN_ODD ? (winding & 1) != 0 : winding != 0;
			if (!inside)
				continue;
			AddSpan(y, floor_held(crossings[i].first + 1e-7) + 1,
				floor_held(crossings[i + 1].first + 1e-7));
		}
	}
}

void
SpanSet::_AddSegment(BPoint a, BPoint b, float half, float before, float after)
{
	double dx = (double)b.x - a.x, dy = (double)b.y - a.y;
	double length = sqrt(dx * dx + dy * dy);
	if (length < 1e-9) {
		// A point: a square dot of the pen.
		double reach = std::max((double)half, 0.5);
		BPoint square[4] = {BPoint(a.x - reach, a.y - reach), BPoint(a.x + reach, a.y - reach),
			BPoint(a.x + reach, a.y + reach), BPoint(a.x - reach, a.y + reach)};
		AddConvex(square, 4);
		return;
	}
	double ux = dx / length, uy = dy / length;
	double nx = -uy * half, ny = ux * half;
	double ax = a.x - ux * before, ay = a.y - uy * before;
	double bx = b.x + ux * after, by = b.y + uy * after;
	BPoint quad[4] = {BPoint(ax + nx, ay + ny), BPoint(bx + nx, by + ny), BPoint(bx - nx, by - ny),
		BPoint(ax - nx, ay - ny)};
	AddConvex(quad, 4);
}

void
SpanSet::_AddJoin(BPoint before, BPoint at, BPoint after, const StrokeStyle& style)
{
	float half = style.width / 2;
	double d1x = (double)at.x - before.x, d1y = (double)at.y - before.y;
	double d2x = (double)after.x - at.x, d2y = (double)after.y - at.y;
	double l1 = sqrt(d1x * d1x + d1y * d1y), l2 = sqrt(d2x * d2x + d2y * d2y);
	if (l1 < 1e-9 || l2 < 1e-9)
		return;
	d1x /= l1;
	d1y /= l1;
	d2x /= l2;
	d2y /= l2;
	double cross = d1x * d2y - d1y * d2x;
	if (style.join == B_ROUND_JOIN) {
		AddDisc(at, half);
		return;
	}
	if (style.join == B_BUTT_JOIN || fabs(cross) < 1e-9)
		return;
	if (style.join == B_SQUARE_JOIN) {
		_AddSegment(at, BPoint(at.x + d1x * half, at.y + d1y * half), half, 0, 0.5f);
		_AddSegment(BPoint(at.x - d2x * half, at.y - d2y * half), at, half, 0.5f, 0);
		return;
	}
	// The outer side of the turn.
	double side = cross > 0 ? -1 : 1;
	double n1x = -d1y * side, n1y = d1x * side, n2x = -d2y * side, n2y = d2x * side;
	BPoint outer1(at.x + n1x * half, at.y + n1y * half);
	BPoint outer2(at.x + n2x * half, at.y + n2y * half);
	double sx = n1x + n2x, sy = n1y + n2y;
	double sum = sqrt(sx * sx + sy * sy);
	// The miter's length over the pen's width is 2 / |n1 + n2|.
	if (style.join == B_MITER_JOIN && sum > 1e-9 && 2 / sum <= style.miterLimit) {
		double reach = half * 2 / (sum * sum);
		BPoint tip(at.x + sx * reach, at.y + sy * reach);
		BPoint miter[4] = {at, outer1, tip, outer2};
		AddConvex(miter, 4);
		return;
	}
	BPoint bevel[3] = {at, outer1, outer2};
	AddConvex(bevel, 3);
}

void
SpanSet::AddStroke(const BPoint* points, int32 count, bool closed, const StrokeStyle& style)
{
	// Repeated points say nothing about direction.
	std::vector<BPoint> path;
	for (int32 i = 0; i < count; i++) {
		if (!finite_point(points[i]))
			return;
		BPoint point((float)held(points[i].x), (float)held(points[i].y));
		if (path.empty() || path.back() != point)
			path.push_back(point);
	}
	if (closed && path.size() > 1 && path.front() == path.back())
		path.pop_back();
	int32 n = (int32)path.size();
	if (n == 0)
		return;
	if (style.width <= 1.5f) {
		if (n == 1)
			AddThinLine(path[0], path[0]);
		for (int32 i = 0; i + 1 < n; i++)
			AddThinLine(path[i], path[i + 1]);
		if (closed && n > 2)
			AddThinLine(path[n - 1], path[0]);
		return;
	}
	float half = style.width / 2;
	if (n == 1) {
		if (style.cap == B_ROUND_CAP && !closed)
			AddDisc(path[0], half);
		else
			_AddSegment(path[0], path[0], half, 0, 0);
		return;
	}
	// Each segment reaches half a pixel past its points, as a one-pixel line covers both of
	// its ends; a square cap reaches half the pen's width, a round one is a disc.
	float capReach = style.cap == B_SQUARE_CAP ? std::max(half, 0.5f) : 0.5f;
	int32 segments = closed && n > 2 ? n : n - 1;
	for (int32 i = 0; i < segments; i++) {
		float before = !closed && i == 0 ? capReach : 0.5f;
		float after = !closed && i == segments - 1 ? capReach : 0.5f;
		_AddSegment(path[i], path[(i + 1) % n], half, before, after);
	}
	if (!closed && style.cap == B_ROUND_CAP) {
		AddDisc(path[0], half);
		AddDisc(path[n - 1], half);
	}
	int32 firstJoin = closed && n > 2 ? 0 : 1;
	int32 lastJoin = closed && n > 2 ? n - 1 : n - 2;
	for (int32 i = firstJoin; i <= lastJoin; i++)
		_AddJoin(path[(i + n - 1) % n], path[i], path[(i + 1) % n], style);
}

const std::vector<IntRect>&
SpanSet::Finish()
{
	fMerged.clear();
	if (fSpans.empty())
		return fMerged;
	// The spans by row (counted, then placed), each row's by column.
	int32 top = fSpans.front().y, bottom = top;
	for (const Span& span : fSpans) {
		top = min_c(top, span.y);
		bottom = max_c(bottom, span.y);
	}
	fRowEnds.assign((size_t)(bottom - top) + 2, 0);
	for (const Span& span : fSpans)
		fRowEnds[span.y - top + 1]++;
	for (size_t row = 1; row < fRowEnds.size(); row++)
		fRowEnds[row] += fRowEnds[row - 1];
	fSorted.resize(fSpans.size());
	for (const Span& span : fSpans)
		fSorted[fRowEnds[span.y - top]++] = span;
	// Placing moved each row's start to its end, where the next row begins.
	size_t begin = 0;
	for (int32 row = 0; row <= bottom - top; row++) {
		size_t end = fRowEnds[row];
		Span* first = fSorted.data() + begin;
		Span* last = fSorted.data() + end;
		if (end - begin > 16) {
			std::sort(first, last);
		} else {
			for (Span* i = first + 1; i < last; i++) {
				Span held = *i;
				Span* j = i;
				for (; j > first && held.left < (j - 1)->left; j--)
					*j = *(j - 1);
				*j = held;
			}
		}
		for (Span* span = first; span < last; span++) {
			if (span != first) {
				IntRect& previous = fMerged.back();
				if (span->left <= previous.right + 1) {
					previous.right = max_c(previous.right, span->right);
					continue;
				}
			}
			fMerged.push_back(IntRect(span->left, span->y, span->right, span->y));
		}
		begin = end;
	}
	return fMerged;
}

namespace {

void
flatten(const BPoint p[4], Contour* out, int32 depth)
{
	// Flat enough when the pulling points lie near the chord.
	double dx = (double)p[3].x - p[0].x, dy = (double)p[3].y - p[0].y;
	double d1 = fabs(((double)p[1].x - p[3].x) * dy - ((double)p[1].y - p[3].y) * dx);
	double d2 = fabs(((double)p[2].x - p[3].x) * dy - ((double)p[2].y - p[3].y) * dx);
	double chord = dx * dx + dy * dy;
	if (depth >= 16 || (d1 + d2) * (d1 + d2) <= 0.0625 * chord
		|| (chord < 1e-12
			&& fabs((double)p[1].x - p[0].x) + fabs((double)p[2].x - p[0].x)
					+ fabs((double)p[1].y - p[0].y) + fabs((double)p[2].y - p[0].y)
				< 0.25)) {
		out->push_back(p[3]);
		return;
	}
	auto half = [](const BPoint& a, const BPoint& b) {
		return BPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
	};
	BPoint ab = half(p[0], p[1]), bc = half(p[1], p[2]), cd = half(p[2], p[3]);
	BPoint abc = half(ab, bc), bcd = half(bc, cd);
	BPoint middle = half(abc, bcd);
	BPoint left[4] = {p[0], ab, abc, middle};
	BPoint right[4] = {middle, bcd, cd, p[3]};
	flatten(left, out, depth + 1);
	flatten(right, out, depth + 1);
}

} // namespace

void
flatten_bezier(const BPoint p[4], Contour* out)
{
	for (int32 i = 0; i < 4; i++) {
		if (!finite_point(p[i]) || fabs(p[i].x) > kFar || fabs(p[i].y) > kFar)
			return;
	}
	out->push_back(p[0]);
	flatten(p, out, 0);
}

void
arc_points(BRect rect, float startAngle, float arcAngle, Contour* out)
{
	if (!finite_point(rect.LeftTop()) || !finite_point(rect.RightBottom()) || isnan(startAngle)
		|| isnan(arcAngle)) {
		return;
	}
	double cx = (held(rect.left) + held(rect.right)) / 2;
	double cy = (held(rect.top) + held(rect.bottom)) / 2;
	double rx = fabs(held(rect.right) - held(rect.left)) / 2;
	double ry = fabs(held(rect.bottom) - held(rect.top)) / 2;
	double span = std::max(-360.0, std::min(360.0, (double)arcAngle));
	// Steps short enough that a chord strays less than a quarter of a pixel from the arc.
	double radius = std::max(rx, ry);
	double step = radius > 0.25 ? 2 * acos(1 - 0.25 / radius) * 180 / M_PI : 90;
	int32 count = (int32)std::min(4096.0, std::max(2.0, ceil(fabs(span) / step)));
	for (int32 i = 0; i <= count; i++) {
		double angle = (startAngle + span * i / count) * M_PI / 180;
		out->push_back(BPoint((float)(cx + rx * cos(angle)), (float)(cy - ry * sin(angle))));
	}
}

} // namespace vkit
