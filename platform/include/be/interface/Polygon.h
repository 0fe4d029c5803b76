/*
 * BPolygon: a list of points that a view strokes or fills.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _POLYGON_H
#define _POLYGON_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <Rect.h>

class BPolygon;

#endif /* _POLYGON_H */
