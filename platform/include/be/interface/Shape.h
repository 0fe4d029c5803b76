/*
 * BShape and BShapeIterator: outlines of lines and curves.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _BE_SHAPE_H
#define _BE_SHAPE_H

#include <BeBuild.h>
#include <Archivable.h>

class BShape;
class BShapeIterator;

#endif /* _BE_SHAPE_H */
