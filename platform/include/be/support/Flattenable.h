/*
 * BFlattenable: objects that can be written to and read from a flat buffer.
 */
#ifndef _FLATTENABLE_H
#define _FLATTENABLE_H

#include <BeBuild.h>
#include <SupportDefs.h>

class BFlattenable;

#endif /* _FLATTENABLE_H */
