/*
 * BShape: outlines of lines and cubic Bézier curves, in one or more parts, each begun by
 * MoveTo() and ended, if closed, by Close(). A view strokes or fills a shape
 * (BView::StrokeShape, FillShape); fonts give the outlines of their glyphs as shapes.
 * BShapeIterator walks a shape's parts in order: its hooks get the points of each run of
 * lines or curves.
 */
#ifndef _BE_SHAPE_H
#define _BE_SHAPE_H

#include <BeBuild.h>
#include <Archivable.h>
#include <Rect.h>

class BMessage;
class BShape;

namespace vkit {
struct ShapeData;
}

class BShapeIterator {
public:
	BShapeIterator();
	virtual ~BShapeIterator();

	virtual status_t IterateMoveTo(BPoint* point);
	virtual status_t IterateLineTo(int32 lineCount, BPoint* linePoints);
	// Three points a curve: two that pull it, then its end.
	virtual status_t IterateBezierTo(int32 bezierCount, BPoint* bezierPoints);
	virtual status_t IterateClose();

	// Calls the hooks for each part of the shape, in order.
	status_t Iterate(BShape* shape);
};

class BShape : public BArchivable {
public:
	BShape();
	BShape(const BShape& other);
	// A shape stored by Archive() ("ops" and "pts").
	BShape(BMessage* archive);
	virtual ~BShape();

	static BArchivable* Instantiate(BMessage* archive);
	virtual status_t Archive(BMessage* archive, bool deep = true) const;

	BShape& operator=(const BShape& other);
	bool operator==(const BShape& other) const;
	bool operator!=(const BShape& other) const;

	void Clear();
	// The smallest rectangle holding every point, the pulling points of curves included.
	BRect Bounds() const;
	BPoint CurrentPosition() const;

	status_t AddShape(const BShape* other);
	status_t MoveTo(BPoint point);
	status_t LineTo(BPoint linePoint);
	status_t BezierTo(BPoint controlPoints[3]);
	status_t BezierTo(const BPoint& control1, const BPoint& control2, const BPoint& endPoint);
	// An elliptical arc to the point, as SVG draws one: radii, the ellipse's rotation in
	// degrees, and which of the four possible arcs.
	status_t ArcTo(float rx, float ry, float angle, bool largeArc, bool counterClockwise,
		const BPoint& point);
	status_t Close();

	// The kit's own: what the shape holds.
	const vkit::ShapeData* _Data() const { return fData; }

private:
	vkit::ShapeData* fData;
};

#endif /* _BE_SHAPE_H */
