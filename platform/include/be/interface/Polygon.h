/*
 * BPolygon: a list of points that a view strokes or fills (BView::StrokePolygon,
 * FillPolygon). Its frame is the smallest rectangle holding every point.
 */
#ifndef _POLYGON_H
#define _POLYGON_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <Rect.h>

class BPolygon {
public:
	BPolygon(const BPoint* points, int32 count);
	BPolygon(const BPolygon& other);
	BPolygon(const BPolygon* other);
	BPolygon();
	virtual ~BPolygon();

	BPolygon& operator=(const BPolygon& other);

	BRect Frame() const;
	void AddPoints(const BPoint* points, int32 count);
	int32 CountPoints() const;
	// Moves and scales the points as the source rectangle would become the destination.
	void MapTo(BRect source, BRect destination);
	void PrintToStream() const;

	// The kit's own: the points themselves.
	const BPoint* _Points() const { return fPoints; }

private:
	void _ComputeFrame();

	BRect fFrame;
	int32 fCount;
	BPoint* fPoints;
};

#endif /* _POLYGON_H */
