/*
 * The older name of ByteOrder.h.
 */
#ifndef _BE_BYTEORDER_OLD_H
#define _BE_BYTEORDER_OLD_H

#include <ByteOrder.h>

#endif /* _BE_BYTEORDER_OLD_H */
