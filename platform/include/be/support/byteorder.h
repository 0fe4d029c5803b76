/*
 * The older name of ByteOrder.h.
 */
#ifndef _BE_BYTEORDER_H
#define _BE_BYTEORDER_H

#include <BeBuild.h>
#include <ByteOrder.h>

#endif /* _BE_BYTEORDER_H */
