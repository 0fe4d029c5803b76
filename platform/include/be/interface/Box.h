/*
 * BBox: a frame around a group of views, with an optional label.
 * The class is declared here by name; the kit does not provide it yet.
 */
#ifndef _BOX_H
#define _BOX_H

#include <BeBuild.h>
#include <View.h>

class BBox;

#endif /* _BOX_H */
