// GIF through giflib: the first image of a file read onto its screen as B_RGBA32, the
// transparent colour left transparent; written in the system palette, alpha below half as the
// transparent index.
#include "translation/ImageCodec.h"

#include <Bitmap.h>
#include <DataIO.h>
#include <TranslationErrors.h>
#include <TranslatorFormats.h>

#include "interface/PixelFormats.h"
#include "interface/Pixels.h"

#include <gif_lib.h>
#include <string.h>

#include <vector>

namespace vkit {

namespace {

// Reads and writes GIF images by giving giflib callbacks that move bytes through a BPositionIO.
// gif_read() walks the records in order, keeps the transparent index from the control extensions
// it meets, and decodes the first image into a bitmap as large as the whole screen. gif_write()
// matches the pixels to the 256 colours of the system palette and writes screen, control
// extension, image descriptor and lines, in that order. Each giflib handle opened here is closed
// on every way out.
bool
gif_identify(const uint8* head, size_t size)
{
	return size >= 6 && memcmp(head, "GIF8", 4) == 0 && (head[4] == '7' || head[4] == '9')
		&& head[5] == 'a';
}

int
read_from(GifFileType* gif, GifByteType* data, int length)
{
	BPositionIO* in = (BPositionIO*)gif->UserData;
	ssize_t got = in->Read(data, length);
	// A read error is reported as zero bytes, since giflib only compares the count with what it
	// asked for.
	return got > 0 ? (int)got : 0;
}

int
write_to(GifFileType* gif, const GifByteType* data, int length)
{
	BPositionIO* out = (BPositionIO*)gif->UserData;
	// A partial write counts as nothing written, so giflib sees it as a failure.
	return out->Write(data, length) == length ? length : 0;
}

// The row of the image that the n-th row stored holds.
int32
stored_row(int32 row, int32 height, bool interlaced)
{
	if (!interlaced)
		return row;
	// Four passes: every 8th row from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
	int32 pass1 = (height + 7) / 8, pass2 = (height + 3) / 8, pass3 = (height + 1) / 4;
	// With 10 rows the passes hold 2 (0, 8), 1 (4) and 2 (2, 6) rows, and the rest are odd. Stored
	// row 3 is thus the first of the third pass: (3 - 2 - 1) * 4 + 2 = 2.
	if (row < pass1)
		return row * 8;
	if (row < pass1 + pass2)
		return (row - pass1) * 8 + 4;
	if (row < pass1 + pass2 + pass3)
		return (row - pass1 - pass2) * 4 + 2;
	return (row - pass1 - pass2 - pass3) * 2 + 1;
}

status_t
gif_read(BPositionIO* in, BBitmap** out)
{
	*out = NULL;
	int error = 0;
	GifFileType* gif = DGifOpen(in, read_from, &error);
	if (gif == NULL)
		return B_ILLEGAL_DATA;
	if (gif->SWidth <= 0 || gif->SHeight <= 0 || !acceptable_size(gif->SWidth, gif->SHeight)) {
		status_t refused = gif->SWidth <= 0 || gif->SHeight <= 0 ? (status_t)B_ILLEGAL_DATA
																 : (status_t)B_NO_MEMORY;
		DGifCloseFile(gif, &error);
		return refused;
	}
	// Record by record up to the first image, each size checked before anything is made.
	status_t status = B_ILLEGAL_DATA;
	BBitmap* bitmap = NULL;
	GraphicsControlBlock control;
	// Stands for images without a control extension: no index then counts as transparent.
	control.TransparentColor = NO_TRANSPARENT_COLOR;
	GifRecordType type;
	bool done = false;
	while (!done && DGifGetRecordType(gif, &type) == GIF_OK) {
		if (type == EXTENSION_RECORD_TYPE) {
			int code;
			GifByteType* extension = NULL;
			if (DGifGetExtension(gif, &code, &extension) != GIF_OK)
				break;
			// The first byte of an extension block is its length; the control fields after it take
			// four bytes.
			if (code == GRAPHICS_EXT_FUNC_CODE && extension != NULL && extension[0] >= 4)
				DGifExtensionToGCB(extension[0], extension + 1, &control);
			bool ok = true;
			// The remaining blocks must be drained, or the next record type would be read from the
			// middle of this extension.
			while (ok && extension != NULL)
				ok = DGifGetExtensionNext(gif, &extension) == GIF_OK;
			if (!ok)
				break;
			continue;
		}
		if (type != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK)
			break;
		// Set before the checks, so the loop ends with this image whether or not it can be used.
		done = true;
		const GifImageDesc& desc = gif->Image;
		const ColorMapObject* map = desc.ColorMap != NULL ? desc.ColorMap : gif->SColorMap;
		// The image must lie wholly on the screen, which is why the rows below are written without
		// clipping. The sums are made in 64 bits so that they cannot overflow.
		if (map == NULL || desc.Left < 0 || desc.Top < 0 || desc.Width <= 0 || desc.Height <= 0
			|| (int64)desc.Left + desc.Width > gif->SWidth
			|| (int64)desc.Top + desc.Height > gif->SHeight) {
			break;
		}
		// For 1000000 pixels at least 1000000 / 65536 = 15 bytes must be left in the stream.
		if (!could_hold(in, (int64)desc.Width * desc.Height, 65536))
			break;
		bitmap = new BBitmap(BRect(0, 0, gif->SWidth - 1, gif->SHeight - 1), B_RGBA32);
		if (bitmap->InitCheck() != B_OK) {
			status = B_NO_MEMORY;
			break;
		}
		// The screen is transparent where the image does not reach.
		uint8* bits = (uint8*)bitmap->Bits();
		std::vector<GifPixelType> line(desc.Width);
		bool ok = true;
		for (int32 row = 0; ok && row < desc.Height; row++) {
			ok = DGifGetLine(gif, line.data(), desc.Width) == GIF_OK;
			int32 y = stored_row(row, desc.Height, desc.Interlace);
			uint32* target =
				(uint32*)(bits + (size_t)(desc.Top + y) * bitmap->BytesPerRow()) + desc.Left;
			for (int32 x = 0; ok && x < desc.Width; x++) {
				int index = line[x];
				// An index beyond the colour map is made transparent too, as there is no colour to
				// look up.
				if (index == control.TransparentColor || index >= map->ColorCount) {
					target[x] = 0;
					continue;
				}
				const GifColorType& c = map->Colors[index];
				target[x] = make_pixel(c.Red, c.Green, c.Blue);
			}
		}
		if (ok)
			status = B_OK;
	}
	DGifCloseFile(gif, &error);
	if (status != B_OK) {
		// A line that failed to decode leaves status an error, so a half-filled bitmap is dropped
		// here.
		delete bitmap;
		return status;
	}
	*out = bitmap;
	return B_OK;
}

status_t
gif_write(const BBitmap* source, BPositionIO* out)
{
	BBitmap* copy = NULL;
	const BBitmap* rgba = as_rgba32(source, &copy);
	if (rgba == NULL)
		return B_NO_MEMORY;
	BRect bounds = rgba->Bounds();
	int width = bounds.IntegerWidth() + 1, height = bounds.IntegerHeight() + 1;
	const color_map* system = system_color_map();
	GifColorType colors[256];
	for (int i = 0; i < 256; i++) {
		colors[i].Red = system->color_list[i].red;
		colors[i].Green = system->color_list[i].green;
		colors[i].Blue = system->color_list[i].blue;
	}
	ColorMapObject* map = GifMakeMapObject(256, colors);
	int error = 0;
	GifFileType* gif = EGifOpen(out, write_to, &error);
	status_t status = B_ERROR;
	if (gif != NULL && map != NULL) {
		// Selects GIF89a, the version that has the control extension written below.
		EGifSetGifVersion(gif, true);
		GraphicsControlBlock control = {0, false, 0, B_TRANSPARENT_MAGIC_CMAP8};
		GifByteType extension[4];
		size_t extensionSize = EGifGCBToExtension(&control, extension);
		std::vector<GifPixelType> line(width);
		bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK
			&& EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, (int)extensionSize, extension)
				== GIF_OK
			&& EGifPutImageDesc(gif, 0, 0, width, height, false, NULL) == GIF_OK;
		const uint8* bits = (const uint8*)rgba->Bits();
		for (int y = 0; ok && y < height; y++) {
			const uint32* row = (const uint32*)(bits + (size_t)y * rgba->BytesPerRow());
			for (int x = 0; x < width; x++) {
				// Alpha 127 becomes transparent and 128 opaque. The alpha bits are then set in
				// full, so the palette lookup gets an opaque colour.
				line[x] = pixel_alpha(row[x]) < 128 ? B_TRANSPARENT_MAGIC_CMAP8
													: index_for_pixel(row[x] | 0xff000000);
			}
			ok = EGifPutLine(gif, line.data(), width) == GIF_OK;
		}
		status = ok ? B_OK : B_IO_ERROR;
	}
	// Closing writes the end of the file, so its failure fails the whole write, but an earlier
	// error is kept.
	if (gif != NULL && EGifCloseFile(gif, &error) != GIF_OK && status == B_OK)
		status = B_IO_ERROR;
	GifFreeMapObject(map);
	delete copy;
	return status;
}

} // namespace

const ImageCodec kGifCodec = {B_GIF_FORMAT, "GIF image", "image/gif", "GIF images",
	"Reads and writes GIF images through giflib", 0.4f, 0.7f, gif_identify, gif_read, gif_write};

} // namespace vkit
