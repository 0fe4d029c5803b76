/*
 * What a BShape holds: its operations in order, each with how many points it takes, and the
 * points. A run of lines (or of curves) is one operation, as the iterator hands them out.
 */
#ifndef _VKIT_SHAPE_DATA_H
#define _VKIT_SHAPE_DATA_H

#include <Point.h>

#include "interface/Rasterizer.h"

#include <vector>

namespace vkit {

struct ShapeData {
	enum {
		kMoveTo = 0x80000000,
		kLineTo = 0x40000000,
		kBezierTo = 0x20000000,
		kClose = 0x10000000,
		kKindMask = 0xf0000000,
		kCountMask = 0x0fffffff
	};

	std::vector<uint32> ops;
	std::vector<BPoint> points;

	// The outlines, curves made lines, with whether each was closed.
	void Contours(std::vector<Contour>* contours, std::vector<bool>* closed) const;
	// False for operations that do not match the points (from an archive, say).
	bool IsValid() const;
};

} // namespace vkit

#endif // _VKIT_SHAPE_DATA_H
