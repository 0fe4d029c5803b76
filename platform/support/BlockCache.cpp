/* BBlockCache: a stack of kept blocks behind a lock. */

#include <BlockCache.h>

#include <Autolock.h>

#include <new>
#include <stdlib.h>


// Keeps up to fCapacity blocks of one size ready for reuse and sends other requests to the heap.
// Get() pops the block saved last and Save() pushes one back, both under fLock, while the heap
// calls run after the lock is released. fType picks malloc or operator new for the cache's whole
// life, so _Free() matches _Allocate().
BBlockCache::BBlockCache(uint32 blockCount, size_t blockSize, uint32 allocationType) :
	fLock("block cache"),
	fBlocks(NULL),
	fCount(0),
	fCapacity(0),
	fBlockSize(blockSize),
	fType(allocationType == B_MALLOC_CACHE ? B_MALLOC_CACHE : B_OBJECT_CACHE)
{
	fBlocks = (void**)malloc((size_t)blockCount * sizeof(void*));
	// fCapacity is still 0 here, so Save() frees what it is given and Get() allocates.
	if (fBlocks == NULL)
		return;
	fCapacity = blockCount;
	while (fCount < fCapacity) {
		void* block = _Allocate(fBlockSize);
		if (block == NULL)
			break;
		fBlocks[fCount++] = block;
	}
}


BBlockCache::~BBlockCache()
{
	while (fCount > 0)
		_Free(fBlocks[--fCount]);
	free(fBlocks);
}


void*
BBlockCache::_Allocate(size_t size)
{
	if (fType == B_MALLOC_CACHE)
		return malloc(size);
	return ::operator new(size, std::nothrow);
}


void
BBlockCache::_Free(void* pointer)
{
	if (fType == B_MALLOC_CACHE)
		free(pointer);
	else
		::operator delete(pointer);
}


void*
BBlockCache::Get(size_t blockSize)
{
	if (blockSize == fBlockSize) {
		BAutolock lock(fLock);
		if (fCount > 0)
			return fBlocks[--fCount];
	}
	return _Allocate(blockSize);
}


void
BBlockCache::Save(void* pointer, size_t blockSize)
{
	if (pointer == NULL)
		return;
	if (blockSize == fBlockSize) {
		BAutolock lock(fLock);
		if (fCount < fCapacity) {
			fBlocks[fCount++] = pointer;
			return;
		}
	}
	_Free(pointer);
}
