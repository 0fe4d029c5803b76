/*
 * The canvas of a bitmap that accepts views: its views draw into the bitmap's pixels at
 * once. A B_RGB32 or B_RGBA32 bitmap is drawn into directly; for the other spaces the canvas
 * keeps a 32-bit copy, read from the bitmap before the first drawing call after the pixels
 * changed other than through it (BitsChanged()), and writes what each call drew back into
 * the bitmap's own space as the call returns. Used with the bitmap locked.
 */
#ifndef _VKIT_BITMAP_CANVAS_H
#define _VKIT_BITMAP_CANVAS_H

#include <GraphicsDefs.h>

#include "interface/Canvas.h"

#include <atomic>
#include <vector>

namespace vkit {

class BitmapCanvas : public PixelCanvas {
public:
	BitmapCanvas(uint8* bits, int32 width, int32 height, int32 bytesPerRow, color_space space);

	// The bitmap's pixels may have changed other than through the canvas.
	void BitsChanged() { fFresh = false; }

	virtual void Draw(BView* view, const DrawingState& state, const DrawOp& op);

protected:
	virtual void Touched(const IntRect& rect);

private:
	uint8* fBits;
	int32 fWidth;
	int32 fHeight;
	int32 fBytesPerRow;
	color_space fSpace;
	bool fDirect;
	std::vector<uint32> fCopy;
	std::atomic<bool> fFresh;
};

} // namespace vkit

#endif // _VKIT_BITMAP_CANVAS_H
