/*
 * The pixels of one window: a 32-bit buffer the window's views draw into, the parts drawn
 * since the last hand-over, and the hand-over itself. Used on the window's thread only.
 */
#ifndef _VKIT_SURFACE_BUFFER_H
#define _VKIT_SURFACE_BUFFER_H

#include "interface/Region.h"
#include "server/DisplayBackend.h"

#include <vector>

namespace vkit {

class SurfaceBuffer {
public:
	SurfaceBuffer();

	// Pixels as BRect::Width() and Height() count them plus one. What fits is kept, new
	// parts are the fill colour.
	void Resize(int32 width, int32 height, rgb_color fill);
	int32 Width() const { return fWidth; }
	int32 Height() const { return fHeight; }
	uint32* Bits() { return fPixels.data(); }
	const uint32* Bits() const { return fPixels.data(); }
	int32 BytesPerRow() const { return fWidth * 4; }

	// Marks pixels as drawn; Present hands them over.
	void MarkDirty(const IntRect& rect);
	void MarkAllDirty();
	bool IsDirty() const { return !fDirty.IsEmpty(); }
	const Region& Dirty() const { return fDirty; }
	// Copies the dirty parts to the surface and forgets them.
	void Present(DisplayBackend* backend, surface_id id);

private:
	int32 fWidth;
	int32 fHeight;
	std::vector<uint32> fPixels;
	Region fDirty;
};

} // namespace vkit

#endif // _VKIT_SURFACE_BUFFER_H
