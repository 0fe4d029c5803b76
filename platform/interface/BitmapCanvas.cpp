/* The canvas of a bitmap that accepts views: its drawing goes into the bitmap's pixels. */

#include "interface/BitmapCanvas.h"

#include "interface/PixelFormats.h"

namespace vkit {

BitmapCanvas::BitmapCanvas(
	uint8* bits, int32 width, int32 height, int32 bytesPerRow, color_space space) :
	fBits(bits),
	fWidth(width),
	fHeight(height),
	fBytesPerRow(bytesPerRow),
	fSpace(space),
	fDirect(space == B_RGB32 || space == B_RGBA32),
	fFresh(false)
{
	// Only the spaces listed here have the painter keep the alpha of what it draws.
	GetPainter().SetKeepsAlpha(
		space == B_RGBA32 || space == B_RGBA32_BIG || space == B_RGBA15 || space == B_RGBA15_BIG);
	if (fDirect) {
		SetTarget((uint32*)bits, width, height, bytesPerRow);
		return;
	}
	// The copy has no row padding, hence width * 4. It must not be resized after this, as the
	// target points into it.
	fCopy.resize((size_t)width * height);
	SetTarget(fCopy.data(), width, height, width * 4);
}

void
BitmapCanvas::Draw(BView* view, const DrawingState& state, const DrawOp& op)
{
	// Marked fresh before the pixels are read, in one step: a BitsChanged() arriving during the
	// read clears the mark again, and the next call reads anew.
	if (!fDirect && !fFresh.exchange(true)) {
		for (int32 y = 0; y < fHeight; y++) {
			read_pixels(
				fSpace, fBits + (size_t)y * fBytesPerRow, 0, fWidth, &fCopy[(size_t)y * fWidth]);
		}
	}
	PixelCanvas::Draw(view, state, op);
}

void
BitmapCanvas::Touched(const IntRect& rect)
{
	if (fDirect)
		return;
	// The bottom row is part of the rectangle.
	for (int32 y = rect.top; y <= rect.bottom; y++) {
		write_pixels(fSpace, fBits + (size_t)y * fBytesPerRow, rect.left, rect.Width(),
			&fCopy[(size_t)y * fWidth + rect.left]);
	}
}

} // namespace vkit
