/*
 * An image in memory in one of the colour spaces. A B_RGB32 pixel is four bytes in memory:
 * blue, green, red and an unused byte.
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

class BBitmap {
public:
	BBitmap(BRect bounds, uint32 flags, color_space colorSpace,
		int32 bytesPerRow = B_ANY_BYTES_PER_ROW, screen_id screenID = B_MAIN_SCREEN_ID);
	BBitmap(BRect bounds, color_space colorSpace, bool acceptsViews = false,
		bool needsContiguous = false);
	BBitmap(const BBitmap* source, bool acceptsViews = false, bool needsContiguous = false);
	BBitmap(const BBitmap& source);
	virtual ~BBitmap();

	status_t InitCheck() const;
	bool IsValid() const;

	void* Bits() const;
	int32 BitsLength() const;
	int32 BytesPerRow() const;
	color_space ColorSpace() const;
	// Always has its left top corner at (0, 0).
	BRect Bounds() const;
	uint32 Flags() const;

	// Copies length bytes of data in the space colorSpace into the bitmap, starting offset
	// bytes into its pixels. As on the platform, B_RGB32 data is packed red, green, blue
	// (three bytes a pixel) and becomes opaque pixels; B_RGB24 data is blue, green, red;
	// B_GRAY8 is one byte a pixel; data in the bitmap's own space is copied as it is.
	void SetBits(const void* data, int32 length, int32 offset, color_space colorSpace);
	// Copies another bitmap's pixels, converting them to this bitmap's space.
	status_t ImportBits(const BBitmap* bitmap);

	BBitmap& operator=(const BBitmap&) = delete;

private:
	void _Allocate(BRect bounds, uint32 flags, color_space colorSpace, int32 bytesPerRow);

	uint8* fBits;
	int32 fBitsLength;
	int32 fBytesPerRow;
	int32 fWidth;
	int32 fHeight;
	color_space fColorSpace;
	uint32 fFlags;
	status_t fInitStatus;
};

#endif /* _BITMAP_H */
