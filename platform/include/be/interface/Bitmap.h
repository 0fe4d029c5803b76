/*
 * An image in memory in one of the colour spaces (GraphicsDefs.h). A B_RGB32 pixel is four
 * bytes in memory: blue, green, red and an unused byte.
 */
#ifndef _BITMAP_H
#define _BITMAP_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <Archivable.h>

enum {
	B_BITMAP_ACCEPTS_VIEWS = 0x00000001,
	B_BITMAP_IS_AREA = 0x00000002,
	B_BITMAP_IS_LOCKED = 0x00000004 | B_BITMAP_IS_AREA,
	B_BITMAP_IS_CONTIGUOUS = 0x00000008 | B_BITMAP_IS_LOCKED,
	B_BITMAP_IS_OFFSCREEN = 0x00000010,
	B_BITMAP_WILL_OVERLAY = 0x00000020 | B_BITMAP_IS_OFFSCREEN,
	B_BITMAP_RESERVE_OVERLAY = 0x00000040,
	B_BITMAP_CLEAR_TO_WHITE = 0x00000080,
	B_BITMAP_NO_SERVER_LINK = 0x00000100
};

class BView;
class BWindow;

class BBitmap : public BArchivable {
public:
	BBitmap(BRect bounds, uint32 flags, color_space colorSpace,
		int32 bytesPerRow = B_ANY_BYTES_PER_ROW, screen_id screenID = B_MAIN_SCREEN_ID);
	BBitmap(BRect bounds, color_space colorSpace, bool acceptsViews = false,
		bool needsContiguous = false);
	BBitmap(const BBitmap* source, bool acceptsViews = false, bool needsContiguous = false);
	BBitmap(const BBitmap& source);
	// A bitmap stored by Archive(): "_frame", "_cspace", "_bmflags", "_rowbytes" and the
	// pixels in "_data"; an archive that does not add up gives a bitmap whose InitCheck()
	// says B_BAD_VALUE.
	BBitmap(BMessage* archive);
	virtual ~BBitmap();

	static BArchivable* Instantiate(BMessage* archive);
	virtual status_t Archive(BMessage* archive, bool deep = true) const;

	// B_OK, B_BAD_VALUE for bounds, a space or a row length that cannot be, B_NO_MEMORY for
	// pixels that do not fit in memory (or in the 2 GiB that BitsLength() can count).
	status_t InitCheck() const;
	bool IsValid() const;

	// Rows start on 4-byte boundaries: BytesPerRow() is the row's bytes rounded up to 4.
	void* Bits() const;
	int32 BitsLength() const;
	int32 BytesPerRow() const;
	color_space ColorSpace() const;
	// Always has its left top corner at (0, 0).
	BRect Bounds() const;
	uint32 Flags() const;

	// Copies length bytes of data in the space colorSpace into the bitmap, starting offset
	// bytes into its pixels. Data in the bitmap's own space is copied as it is; other data
	// is read as a run of pixels without row padding and converted, filling the bitmap's
	// rows in turn. As on the platform, B_RGB32 data is packed red, green and blue, three
	// bytes a pixel, whatever the bitmap's space.
	void SetBits(const void* data, int32 length, int32 offset, color_space colorSpace);
	// Data of rows bpr bytes long (B_ANY_BYTES_PER_ROW: the bitmap's padding), converted,
	// starting offset bytes into the bitmap's pixels.
	status_t ImportBits(
		const void* data, int32 length, int32 bpr, int32 offset, color_space colorSpace);
	// A width x height rectangle of such data, from its point from to the bitmap's point to;
	// what falls outside either is left out.
	status_t ImportBits(const void* data, int32 length, int32 bpr, color_space colorSpace,
		BPoint from, BPoint to, int32 width, int32 height);
	// Another bitmap's pixels, converted; the sizes need not match.
	status_t ImportBits(const BBitmap* bitmap);
	status_t ImportBits(const BBitmap* bitmap, BPoint from, BPoint to, int32 width, int32 height);

	// Views that draw into the bitmap, for a bitmap made to accept them: they live in a
	// window of the bitmap's own that is never shown, locked with Lock(). Drawing into the
	// bitmap needs its lock, from any thread; the pixels have what was drawn as each call
	// returns. The bitmap deletes its views.
	void AddChild(BView* view);
	bool RemoveChild(BView* view);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* viewName) const;
	BView* FindView(BPoint point) const;
	bool Lock();
	void Unlock();
	bool IsLocked() const;

	BBitmap& operator=(const BBitmap& source);

private:
	void _Allocate(BRect bounds, uint32 flags, color_space colorSpace, int32 bytesPerRow);
	void _Free();
	// Tells the views' canvas that the pixels changed other than through them.
	void _BitsChanged() const;
	void _CopyFrom(const BBitmap& source);

	uint8* fBits;
	int32 fBitsLength;
	int32 fBytesPerRow;
	int32 fWidth;
	int32 fHeight;
	color_space fColorSpace;
	uint32 fFlags;
	status_t fInitStatus;
	BWindow* fWindow; // holds the views, for a bitmap that accepts them
};

#endif /* _BITMAP_H */
