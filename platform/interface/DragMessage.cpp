/*
 * BView::DragMessage: the desktop carries a copy of the message with the pointer until the
 * button is let go; the pointer shows what is dragged, an outline of the rectangle or the
 * image, with the pointer where it was within it.
 */
#include <View.h>

#include <Bitmap.h>
#include <Message.h>
#include <Messenger.h>
#include <Window.h>
#include <vkit/Pointer.h>

#include "server/Desktop.h"

#include <string.h>

namespace {

// The display's pointers are not made larger than this; a larger image shows the part around
// the pointer.
const int32 kMaxImage = 256;

// Where the pointer is in the view: where the press (or move) being handled was.
BPoint
pointer_in(BView* view)
{
	BPoint where;
	BMessage* current = view->Window()->CurrentMessage();
	if (current == NULL || current->FindPoint("be:view_where", &where) != B_OK) {
		uint32 buttons;
		view->GetMouse(&where, &buttons, false);
	}
	return where;
}

// The part of a side of length size that is shown around hot, and hot within it.
void
clip_side(int32 size, int32* hot, int32* first, int32* length)
{
	*length = min_c(size, kMaxImage);
	*first = max_c(0, min_c(*hot - *length / 2, size - *length));
	*hot -= *first;
}

void
start_drag(
	BView* view, BMessage* message, vkit::PointerShape& image, BPoint offset, BHandler* replyTo)
{
	if (message == NULL || view->Window() == NULL)
		return;
	BMessenger reply(replyTo != NULL ? replyTo : view);
	uint32 serial = 0;
	if (vkit::Desktop::Get()->StartDrag(*message, reply, offset, &serial) != B_OK)
		return;
	image.kind = 0;
	vkit::DragImage(serial, &image);
}

} // namespace


void
BView::DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo)
{
	if (message == NULL || Window() == NULL)
		return;
	BPoint offset = pointer_in(this) - dragRect.LeftTop();
	// An outline of the rectangle, grey on black so that it shows on any colour.
	vkit::PointerShape outline;
	int32 width = max_c(1, (int32)dragRect.Width() + 1);
	int32 height = max_c(1, (int32)dragRect.Height() + 1);
	int32 firstX, firstY;
	outline.hotX = (int32)offset.x;
	outline.hotY = (int32)offset.y;
	clip_side(width, &outline.hotX, &firstX, &outline.width);
	clip_side(height, &outline.hotY, &firstY, &outline.height);
	outline.pixels.assign((size_t)outline.width * outline.height, 0);
	for (int32 y = 0; y < outline.height; y++) {
		for (int32 x = 0; x < outline.width; x++) {
			int32 fromLeft = x + firstX, fromTop = y + firstY;
			int32 edge =
				min_c(min_c(fromLeft, width - 1 - fromLeft), min_c(fromTop, height - 1 - fromTop));
			if (edge == 0)
				outline.pixels[(size_t)y * outline.width + x] = 0xFF808080;
			else if (edge == 1)
				outline.pixels[(size_t)y * outline.width + x] = 0x80000000;
		}
	}
	start_drag(this, message, outline, offset, replyTo);
}


void
BView::DragMessage(BMessage* message, BBitmap* image, BPoint offset, BHandler* replyTo)
{
	DragMessage(message, image, B_OP_COPY, offset, replyTo);
}


void
BView::DragMessage(
	BMessage* message, BBitmap* image, drawing_mode dragMode, BPoint offset, BHandler* replyTo)
{
	// The kit owns the image from here on, whatever happens.
	vkit::PointerShape shape;
	if (image != NULL && image->InitCheck() == B_OK) {
		BRect bounds = image->Bounds();
		BBitmap pixels(bounds, B_RGBA32);
		if (pixels.InitCheck() == B_OK && pixels.ImportBits(image) == B_OK) {
			int32 firstX, firstY;
			shape.hotX = (int32)offset.x;
			shape.hotY = (int32)offset.y;
			clip_side((int32)bounds.Width() + 1, &shape.hotX, &firstX, &shape.width);
			clip_side((int32)bounds.Height() + 1, &shape.hotY, &firstY, &shape.height);
			shape.pixels.resize((size_t)shape.width * shape.height);
			for (int32 y = 0; y < shape.height; y++) {
				const uint8* row = (const uint8*)pixels.Bits()
					+ (size_t)(y + firstY) * pixels.BytesPerRow() + (size_t)firstX * 4;
				memcpy(&shape.pixels[(size_t)y * shape.width], row, (size_t)shape.width * 4);
			}
			// Only the alpha mode keeps the image's alpha; the others show it opaque, but
			// for the transparent colour where the mode leaves what is behind.
			const rgb_color& clear = B_TRANSPARENT_32_BIT;
			uint32 transparent = (uint32)clear.red << 16 | (uint32)clear.green << 8 | clear.blue;
			for (uint32& pixel : shape.pixels) {
				if (dragMode == B_OP_ALPHA)
					continue;
				if (dragMode != B_OP_COPY && (pixel & 0xFFFFFF) == transparent)
					pixel = 0;
				else
					pixel |= 0xFF000000;
			}
		}
	}
	delete image;
	if (shape.pixels.empty()) {
		// No image to show: the pointer alone, a little outline under it.
		DragMessage(message, BRect(0, 0, 7, 7).OffsetToCopy(pointer_in(this)), replyTo);
		return;
	}
	start_drag(this, message, shape, offset, replyTo);
}
