// A view drawing into a small white bitmap, as a program draws off the screen, and probes of
// its pixels.
#ifndef VIEW_FIXTURE_H
#define VIEW_FIXTURE_H

#include "BitmapFixture.h"

#include <View.h>
#include <Window.h>

#include <memory>

class BitmapView {
public:
	BitmapView(int32 width = 32, int32 height = 32, color_space space = B_RGB32) :
		fBitmap(new BBitmap(BRect(0, 0, width - 1, height - 1), space, true)),
		fView(new BView(fBitmap->Bounds(), "view", B_FOLLOW_NONE, 0))
	{
		fBitmap->AddChild(fView);
		fBitmap->Lock();
		fView->SetHighColor(255, 255, 255);
		fView->FillRect(fBitmap->Bounds());
		fView->SetHighColor(0, 0, 0);
	}
	~BitmapView() { fBitmap->Unlock(); }

	BView* operator->() const { return fView; }
	BView* View() const { return fView; }
	BBitmap* Bitmap() const { return fBitmap.get(); }

	uint32 At(int32 x, int32 y) const { return bitmap_pixel(*fBitmap, x, y); }
	// How many pixels differ from the colour.
	int32 CountNot(uint32 color) const
	{
		int32 count = 0;
		BRect bounds = fBitmap->Bounds();
		for (int32 y = 0; y <= bounds.bottom; y++) {
			for (int32 x = 0; x <= bounds.right; x++)
				count += At(x, y) != color;
		}
		return count;
	}
	// The pixels of a row as text: '#' for the colour, '.' for anything else.
	std::string Row(int32 y, uint32 color, int32 from = 0, int32 to = -1) const
	{
		if (to < 0)
			to = fBitmap->Bounds().IntegerWidth();
		std::string text;
		for (int32 x = from; x <= to; x++)
			text += At(x, y) == color ? '#' : '.';
		return text;
	}

private:
	std::unique_ptr<BBitmap> fBitmap;
	BView* fView;
};

const uint32 kWhitePixel = 0xffffff;
const uint32 kBlackPixel = 0x000000;

#endif
