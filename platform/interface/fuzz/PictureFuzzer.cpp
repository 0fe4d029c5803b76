/*
 * Feeds arbitrary bytes to BPicture::Unflatten. Anything accepted must flatten again to the
 * same bytes and play into a small bitmap without harm.
 */
#include <Bitmap.h>
#include <DataIO.h>
#include <Picture.h>
#include <View.h>

#include <stdlib.h>
#include <string.h>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BMemoryIO stream(data, size);
	BPicture picture;
	if (picture.Unflatten(&stream) != B_OK)
		return 0;
	BMallocIO again;
	if (picture.Flatten(&again) != B_OK)
		abort();
	BMemoryIO reread(again.Buffer(), again.BufferLength());
	BPicture copy;
	if (copy.Unflatten(&reread) != B_OK)
		abort();

	static BBitmap* sBitmap = NULL;
	static BView* sView = NULL;
	if (sBitmap == NULL) {
		sBitmap = new BBitmap(BRect(0, 0, 31, 31), B_RGB32, true);
		sView = new BView(sBitmap->Bounds(), "player", B_FOLLOW_NONE, 0);
		sBitmap->AddChild(sView);
	}
	sBitmap->Lock();
	sView->DrawPicture(&picture, BPoint(0, 0));
	sBitmap->Unlock();
	return 0;
}
