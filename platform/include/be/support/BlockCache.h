/*
 * BBlockCache: a pool of blocks of one size, kept for reuse. Get() hands out a kept block
 * (or a new one) and Save() takes it back; blocks of another size are simply allocated and
 * freed. Blocks come from operator new (B_OBJECT_CACHE) or malloc() (B_MALLOC_CACHE), and
 * whoever frees one without Save() must use the matching call. Safe from any thread.
 */
#ifndef _BLOCK_CACHE_H
#define _BLOCK_CACHE_H

#include <BeBuild.h>
#include <Locker.h>

enum {
	B_OBJECT_CACHE = 0,
	B_MALLOC_CACHE = 1
};

class BBlockCache {
public:
	// Keeps up to blockCount blocks, all made at once.
	BBlockCache(uint32 blockCount, size_t blockSize, uint32 allocationType);
	virtual ~BBlockCache();

	void* Get(size_t blockSize);
	void Save(void* pointer, size_t blockSize);

private:
	BBlockCache(const BBlockCache&) = delete;
	BBlockCache& operator=(const BBlockCache&) = delete;

	void* _Allocate(size_t size);
	void _Free(void* pointer);

	BLocker fLock;
	void** fBlocks;
	uint32 fCount;
	uint32 fCapacity;
	size_t fBlockSize;
	uint32 fType;
};

#endif /* _BLOCK_CACHE_H */
