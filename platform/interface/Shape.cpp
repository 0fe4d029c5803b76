/* BShape: lines, Béziers and arcs in open and closed pieces, and BShapeIterator. */

#include <Shape.h>

#include <Message.h>
#include <vkit/Instantiation.h>

#include "interface/ShapeData.h"

#include <math.h>

using vkit::ShapeData;

namespace vkit {

// Walks the operations with next as the index of the first unused point. The two vectors stay
// equally long, one flag for each outline. An outline is begun by a move, or by the first line or
// curve when none is open.
void
ShapeData::Contours(std::vector<Contour>* contours, std::vector<bool>* closed) const
{
	contours->clear();
	closed->clear();
	BPoint current(0, 0);
	BPoint start(0, 0);
	bool open = false;
	size_t next = 0;
	auto begin = [&](BPoint at) {
		contours->push_back(Contour(1, at));
		closed->push_back(false);
		start = at;
		open = true;
	};
	for (uint32 op : ops) {
		uint32 count = op & kCountMask;
		// Operations that claim more points than there are end the walk; the outlines made so far
		// stay.
		if (next + count > points.size())
			return;
		const BPoint* p = points.data() + next;
		next += count;
		switch (op & kKindMask) {
			case kMoveTo:
				if (count > 0) {
					begin(p[count - 1]);
					current = p[count - 1];
				}
				break;
			case kLineTo:
				// After a close, drawing goes on from the closed outline's first point. Move to
				// (10,10), line to (20,10), close, line to (10,20) gives a second outline from
				// (10,10) to (10,20).
				if (!open)
					begin(current);
				for (uint32 i = 0; i < count; i++)
					contours->back().push_back(p[i]);
				if (count > 0)
					current = p[count - 1];
				break;
			case kBezierTo:
				if (!open)
					begin(current);
				// Takes whole groups of three points only; each curve starts where the last one
				// ended.
				for (uint32 i = 0; i + 3 <= count; i += 3) {
					BPoint curve[4] = {current, p[i], p[i + 1], p[i + 2]};
					Contour flat;
					flatten_bezier(curve, &flat);
					// The first flattened point is skipped, since the outline already ends at the
					// curve's start.
					if (flat.size() > 1)
						contours->back().insert(
							contours->back().end(), flat.begin() + 1, flat.end());
					current = p[i + 2];
				}
				break;
			case kClose:
				if (open) {
					// The first point is not repeated at the end; the flag alone tells that the
					// outline is closed.
					closed->back() = true;
					open = false;
					current = start;
				}
				break;
		}
	}
}

// Each operation must be exactly one kind, curves take points in threes, a close takes none, and
// the counts must add up to the points held. A move of 1 and a line of 2 need exactly 3 points.
bool
ShapeData::IsValid() const
{
	size_t total = 0;
	for (uint32 op : ops) {
		uint32 kind = op & kKindMask;
		uint32 count = op & kCountMask;
		if (kind != kMoveTo && kind != kLineTo && kind != kBezierTo && kind != kClose)
			return false;
		if ((kind == kBezierTo && count % 3 != 0) || (kind == kClose && count != 0))
			return false;
		total += count;
	}
	return total == points.size();
}

} // namespace vkit

// #pragma mark - BShapeIterator

BShapeIterator::BShapeIterator()
{
}

BShapeIterator::~BShapeIterator()
{
}

// The default hooks do nothing and return B_OK, which lets Iterate() go on; any other status stops
// it and is returned to its caller.
status_t
BShapeIterator::IterateMoveTo(BPoint*)
{
	return B_OK;
}

status_t
BShapeIterator::IterateLineTo(int32, BPoint*)
{
	return B_OK;
}

status_t
BShapeIterator::IterateBezierTo(int32, BPoint*)
{
	return B_OK;
}

status_t
BShapeIterator::IterateClose()
{
	return B_OK;
}

// Calls one hook for each operation, so a run of lines arrives in one call. The operations are
// read from the shape itself, so a hook must not change the shape it is called for.
status_t
BShapeIterator::Iterate(BShape* shape)
{
	if (shape == NULL)
		return B_BAD_VALUE;
	const ShapeData* data = shape->_Data();
	// A copy of the points: the hooks may change what they are given.
	std::vector<BPoint> points = data->points;
	size_t next = 0;
	for (uint32 op : data->ops) {
		uint32 count = op & ShapeData::kCountMask;
		// The hooks for the operations before this one have already run.
		if (next + count > points.size())
			return B_BAD_DATA;
		BPoint* p = points.data() + next;
		next += count;
		status_t status = B_OK;
		switch (op & ShapeData::kKindMask) {
			case ShapeData::kMoveTo:
				if (count > 0)
					status = IterateMoveTo(p + count - 1);
				break;
			case ShapeData::kLineTo:
				status = IterateLineTo((int32)count, p);
				break;
			case ShapeData::kBezierTo:
				// The hook is told the number of curves, not points: 6 points are 2 curves.
				status = IterateBezierTo((int32)count / 3, p);
				break;
			case ShapeData::kClose:
				status = IterateClose();
				break;
		}
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

// #pragma mark - BShape

BShape::BShape() :
	fData(new ShapeData())
{
}

// Each shape owns its ShapeData, which the destructor deletes, so a copy needs data of its own.
BShape::BShape(const BShape& other) :
	BArchivable(),
	fData(new ShapeData(*other.fData))
{
}

BShape::BShape(BMessage* archive) :
	BArchivable(archive),
	fData(new ShapeData())
{
	if (archive == NULL)
		return;
	int32 op;
	for (int32 i = 0; archive->FindInt32("ops", i, &op) == B_OK; i++)
		fData->ops.push_back((uint32)op);
	BPoint point;
	for (int32 i = 0; archive->FindPoint("pts", i, &point) == B_OK; i++)
		fData->points.push_back(point);
	// An archive whose parts do not match gives an empty shape. CurrentPosition() relies on this,
	// as it reads points without checking their number.
	if (!fData->IsValid())
		Clear();
}

BShape::~BShape()
{
	delete fData;
}

// Found by instantiate_object() also in a program that does not export its symbols.
static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BShape", BShape::Instantiate), true);

BArchivable*
BShape::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BShape"))
		return NULL;
	return new BShape(archive);
}

// Writes the operations and points as two lists, in order, for the archive constructor to read
// back. The first failure is returned and leaves the archive partly filled.
status_t
BShape::Archive(BMessage* archive, bool deep) const
{
	status_t archived = BArchivable::Archive(archive, deep);
	if (archived != B_OK)
		return archived;
	for (uint32 op : fData->ops) {
		// A move sets the top bit and so becomes negative here; the cast back to uint32 on reading
		// restores it.
		status_t status = archive->AddInt32("ops", (int32)op);
		if (status != B_OK)
			return status;
	}
	for (const BPoint& point : fData->points) {
		status_t status = archive->AddPoint("pts", point);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}

BShape&
BShape::operator=(const BShape& other)
{
	if (this != &other)
		*fData = *other.fData;
	return *this;
}

// Compares how the shapes are stored, not how they look: two lines as one run differ from the same
// two lines as separate operations, which AddShape() can leave.
bool
BShape::operator==(const BShape& other) const
{
	return fData->ops == other.fData->ops && fData->points == other.fData->points;
}

bool
BShape::operator!=(const BShape& other) const
{
	return !(*this == other);
}

void
BShape::Clear()
{
	fData->ops.clear();
	fData->points.clear();
}

// Control points count too, so the result can be larger than the drawn curve. From (0,0) by (0,40)
// and (30,40) to (30,0) the curve reaches down to 30, but the bottom is 40. Without points the
// rectangle is invalid.
BRect
BShape::Bounds() const
{
	if (fData->points.empty())
		return BRect();
	BRect bounds(fData->points[0], fData->points[0]);
	for (const BPoint& p : fData->points) {
		bounds.left = fminf(bounds.left, p.x);
		bounds.top = fminf(bounds.top, p.y);
		bounds.right = fmaxf(bounds.right, p.x);
		bounds.bottom = fmaxf(bounds.bottom, p.y);
	}
	return bounds;
}

BPoint
BShape::CurrentPosition() const
{
	// After a close, the part's first point.
	BPoint current(0, 0);
	BPoint start(0, 0);
	size_t next = 0;
	for (uint32 op : fData->ops) {
		uint32 count = op & ShapeData::kCountMask;
		const BPoint* p = fData->points.data() + next;
		next += count;
		switch (op & ShapeData::kKindMask) {
			case ShapeData::kMoveTo:
				if (count > 0)
					start = current = p[count - 1];
				break;
			case ShapeData::kClose:
				current = start;
				break;
			// Lines and curves alike end at their last point.
			default:
				if (count > 0)
					current = p[count - 1];
				break;
		}
	}
	return current;
}

status_t
BShape::AddShape(const BShape* other)
{
	if (other == NULL)
		return B_BAD_VALUE;
	// Copied first: the other shape may be this one.
	ShapeData copy = *other->fData;
	// Runs are not joined across the seam. If the other shape does not begin with a move, it goes
	// on from where this one ended.
	fData->ops.insert(fData->ops.end(), copy.ops.begin(), copy.ops.end());
	fData->points.insert(fData->points.end(), copy.points.begin(), copy.points.end());
	return B_OK;
}

namespace {

// Adds count points to the shape as an operation of the kind, joining a run of the same.
void
add_op(ShapeData* data, uint32 kind, const BPoint* points, uint32 count)
{
	std::vector<uint32>& ops = data->ops;
	if (!ops.empty() && (ops.back() & ShapeData::kKindMask) == kind && kind != ShapeData::kClose
		&& kind != ShapeData::kMoveTo) {
		// The count sits in the low bits, so adding to the operation lengthens its run: 0x40000001
		// and one more line make 0x40000002.
		ops.back() += count;
	} else if (!ops.empty() && kind == ShapeData::kMoveTo
		&& (ops.back() & ShapeData::kKindMask) == ShapeData::kMoveTo) {
		// A move after a move: only the last counts.
		data->points.back() = points[0];
		// The old move's point has been replaced, so neither an operation nor a point is added.
		return;
	} else {
		ops.push_back(kind | count);
	}
	data->points.insert(data->points.end(), points, points + count);
}

} // namespace

status_t
BShape::MoveTo(BPoint point)
{
	add_op(fData, ShapeData::kMoveTo, &point, 1);
	return B_OK;
}

status_t
BShape::LineTo(BPoint linePoint)
{
	add_op(fData, ShapeData::kLineTo, &linePoint, 1);
	return B_OK;
}

// Takes two control points and the end point; the curve starts at the current position.
status_t
BShape::BezierTo(BPoint controlPoints[3])
{
	if (controlPoints == NULL)
		return B_BAD_VALUE;
	add_op(fData, ShapeData::kBezierTo, controlPoints, 3);
	return B_OK;
}

status_t
BShape::BezierTo(const BPoint& control1, const BPoint& control2, const BPoint& endPoint)
{
	BPoint points[3] = {control1, control2, endPoint};
	return BezierTo(points);
}

status_t
BShape::ArcTo(
	float rx, float ry, float angle, bool largeArc, bool counterClockwise, const BPoint& point)
{
	// The endpoint form of an elliptical arc, turned into its centre form and drawn as
	// curves of at most a quarter turn each.
	BPoint from = CurrentPosition();
	// With both ends the same the ellipse is not determined, so nothing is added.
	if (from == point)
		return B_OK;
	double phi = angle * M_PI / 180;
	double cosPhi = cos(phi), sinPhi = sin(phi);
	rx = fabsf(rx);
	ry = fabsf(ry);
	// A flat or undefined ellipse becomes a straight line.
	if (rx == 0 || ry == 0 || isnan(rx) || isnan(ry))
		return LineTo(point);
	// Half the way between the ends, then turned into the ellipse's own axes.
	double dx = (from.x - point.x) / 2.0, dy = (from.y - point.y) / 2.0;
	double x1 = cosPhi * dx + sinPhi * dy;
	double y1 = -sinPhi * dx + cosPhi * dy;
	double lambda = (x1 * x1) / ((double)rx * rx) + (y1 * y1) / ((double)ry * ry);
	double prx = rx, pry = ry;
	// Radii too small to span the ends are scaled up until they just do. From (0,0) to (10,0) with
	// radii of 2, lambda is 25 / 4 = 6.25, and the factor 2.5 makes them 5.
	if (lambda > 1) {
		prx *= sqrt(lambda);
		pry *= sqrt(lambda);
	}
	double numerator = prx * prx * pry * pry - prx * prx * y1 * y1 - pry * pry * x1 * x1;
	double denominator = prx * prx * y1 * y1 + pry * pry * x1 * x1;
	// Rounding can bring the numerator just below 0 when the radii were scaled; fmax() keeps the
	// root defined.
	double factor = denominator > 0 ? sqrt(fmax(0.0, numerator / denominator)) : 0;
	// With y pointing down, "counter-clockwise" as seen on the screen is SVG's sweep 0.
	bool sweep = !counterClockwise;
	// Two ellipses pass through both ends; the sign picks the centre that suits the two flags.
	if (largeArc == sweep)
		factor = -factor;
	double cx1 = factor * prx * y1 / pry;
	double cy1 = -factor * pry * x1 / prx;
	double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x + point.x) / 2.0;
	double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y + point.y) / 2.0;
	auto angle_of = [](double ux, double uy, double vx, double vy) {
		double a = atan2(ux * vy - uy * vx, ux * vx + uy * vy);
		return a;
	};
	double theta = angle_of(1, 0, (x1 - cx1) / prx, (y1 - cy1) / pry);
	double delta =
		angle_of((x1 - cx1) / prx, (y1 - cy1) / pry, (-x1 - cx1) / prx, (-y1 - cy1) / pry);
	// atan2() gives the shorter way round. If that goes against the wanted direction, a full turn
	// is added or taken off: -90 degrees becomes 270.
	if (!sweep && delta > 0)
		delta -= 2 * M_PI;
	else if (sweep && delta < 0)
		delta += 2 * M_PI;
	// 270 degrees make 3 pieces. The small subtraction keeps a quarter turn that rounding made
	// slightly too large from being split in two.
	int32 pieces = (int32)ceil(fabs(delta) / (M_PI / 2) - 1e-9);
	if (pieces < 1)
		pieces = 1;
	double step = delta / pieces;
	// The length of the control arms on a unit circle, about 0.5523 for a quarter turn. It is
	// negative for a negative step, which turns the arms the right way.
	double k = 4.0 / 3.0 * tan(step / 4);
	auto place = [&](double ex, double ey) {
		return BPoint((float)(cosPhi * prx * ex - sinPhi * pry * ey + cx),
			(float)(sinPhi * prx * ex + cosPhi * pry * ey + cy));
	};
	for (int32 i = 0; i < pieces; i++) {
		double a0 = theta + step * i, a1 = a0 + step;
		double c0 = cos(a0), s0 = sin(a0), c1 = cos(a1), s1 = sin(a1);
		// The control points lie on the tangents at both ends. The last piece ends at the given
		// point itself, so rounding does not shift where the next operation starts.
		BPoint curve[3] = {place(c0 - k * s0, s0 + k * c0), place(c1 + k * s1, s1 - k * c1),
			i == pieces - 1 ? point : place(c1, s1)};
		BezierTo(curve);
	}
	return B_OK;
}

// Does nothing on an empty shape or right after another close, so closes never follow one another
// here.
status_t
BShape::Close()
{
	if (fData->ops.empty() || (fData->ops.back() & ShapeData::kKindMask) == ShapeData::kClose)
		return B_OK;
	fData->ops.push_back(ShapeData::kClose);
	return B_OK;
}
