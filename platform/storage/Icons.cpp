/* Icon pixels between bitmaps and the bytes kept in attributes and the MIME database. */

#include "Icons.h"

#include <Bitmap.h>

#include <string.h>

namespace vkit {

namespace {

// Copies icon pixels between a BBitmap and a string of which x which bytes, one byte per pixel
// with no row padding. Both directions start with FitsIcon(), which accepts only a usable bitmap
// of exactly the icon's size. A bitmap in another colour space goes through a temporary B_CMAP8
// bitmap and ImportBits().
bool
FitsIcon(const BBitmap* icon, icon_size which)
{
	if (icon == NULL || icon->InitCheck() != B_OK
		|| (which != B_LARGE_ICON && which != B_MINI_ICON))
		return false;
	BRect bounds = icon->Bounds();
	// BRect edges are inclusive: a bitmap 32 pixels wide has a Width() of 31.
	return (int32)bounds.Width() + 1 == (int32)which && (int32)bounds.Height() + 1 == (int32)which;
}

} // namespace


status_t
IconBits(const BBitmap* icon, icon_size which, std::string* bits)
{
	if (!FitsIcon(icon, which))
		return B_BAD_VALUE;
	int32 size = (int32)which;
	const BBitmap* source = icon;
	BBitmap converted(icon->Bounds(), B_CMAP8);
	if (icon->ColorSpace() != B_CMAP8) {
		if (converted.InitCheck() != B_OK || converted.ImportBits(icon) != B_OK)
			return B_BAD_VALUE;
		source = &converted;
	}
	bits->resize((size_t)size * size);
	// Rows are copied singly because BytesPerRow() may exceed size.
	for (int32 y = 0; y < size; y++)
		memcpy(&(*bits)[y * size], (const uint8*)source->Bits() + y * source->BytesPerRow(), size);
	return B_OK;
}


status_t
SetIconFromBits(const std::string& bits, icon_size which, BBitmap* icon)
{
	if (!FitsIcon(icon, which))
		return B_BAD_VALUE;
	int32 size = (int32)which;
	// Without this check the row copies below could read past the end of bits.
	if (bits.size() != (size_t)size * size)
		return B_BAD_DATA;
	if (icon->ColorSpace() == B_CMAP8) {
		for (int32 y = 0; y < size; y++)
			memcpy((uint8*)icon->Bits() + y * icon->BytesPerRow(), &bits[y * size], size);
		return B_OK;
	}
	BBitmap source(icon->Bounds(), B_CMAP8);
	if (source.InitCheck() != B_OK)
		return B_BAD_VALUE;
	for (int32 y = 0; y < size; y++)
		memcpy((uint8*)source.Bits() + y * source.BytesPerRow(), &bits[y * size], size);
	return icon->ImportBits(&source);
}

} // namespace vkit
