/*
 * BBlockCache: a pool of equal-sized blocks of memory.
 */
#ifndef _BLOCK_CACHE_H
#define _BLOCK_CACHE_H

#include <BeBuild.h>
#include <Locker.h>

class BBlockCache;

#endif /* _BLOCK_CACHE_H */
