/* The pixels of one window, the parts drawn since the last hand-over, and the hand-over itself. */

#include "server/SurfaceBuffer.h"

#include "interface/Pixels.h"

namespace vkit {

SurfaceBuffer::SurfaceBuffer() :
	fWidth(0),
	fHeight(0)
{
}

void
SurfaceBuffer::Resize(int32 width, int32 height, rgb_color fill)
{
	width = max_c(width, 0);
	height = max_c(height, 0);
	std::vector<uint32> pixels((size_t)width * height, opaque_pixel(fill));
	int32 keepWidth = min_c(width, fWidth);
	for (int32 y = 0; y < min_c(height, fHeight); y++) {
		memcpy(
			&pixels[(size_t)y * width], &fPixels[(size_t)y * fWidth], keepWidth * sizeof(uint32));
	}
	fPixels.swap(pixels);
	fWidth = width;
	fHeight = height;
	fDirty.IntersectWith(IntRect(0, 0, fWidth - 1, fHeight - 1));
}

void
SurfaceBuffer::MarkDirty(const IntRect& rect)
{
	fDirty.Include(rect & IntRect(0, 0, fWidth - 1, fHeight - 1));
}

void
SurfaceBuffer::MarkAllDirty()
{
	fDirty.Set(IntRect(0, 0, fWidth - 1, fHeight - 1));
}

void
SurfaceBuffer::Present(DisplayBackend* backend, surface_id id)
{
	if (backend == NULL || fDirty.IsEmpty() || fPixels.empty()) {
		fDirty.MakeEmpty();
		return;
	}
	// Many small pieces cost more to hand over one by one than their frame does at once.
	const std::vector<IntRect>& rects = fDirty.Rects();
	if (rects.size() > 32) {
		IntRect frame = fDirty.Frame();
		backend->Present(id, fPixels.data(), fWidth, fHeight, fWidth * 4, &frame, 1);
	} else {
		backend->Present(
			id, fPixels.data(), fWidth, fHeight, fWidth * 4, rects.data(), (int32)rects.size());
	}
	fDirty.MakeEmpty();
}

} // namespace vkit
