// PNG through libpng: any PNG read as B_RGBA32 (B_RGB32 when it has no alpha), written as
// 8-bit RGB or RGBA.
#include "translation/ImageCodec.h"

#include <Bitmap.h>
#include <DataIO.h>
#include <TranslationErrors.h>
#include <TranslatorFormats.h>

#include <png.h>
#include <setjmp.h>
#include <string.h>

#include <vector>

namespace vkit {

namespace {

// png_sig_cmp returns 0 on a match. All eight signature bytes must be present, so a shorter head
// is refused before the comparison.
bool
png_identify(const uint8* head, size_t size)
{
	return size >= 8 && png_sig_cmp(head, 0, 8) == 0;
}

// A libpng read callback has no return value; the only way to report a short read is png_error,
// which ends in stop() and does not come back here.
void
read_from(png_structp png, png_bytep data, png_size_t length)
{
	BPositionIO* in = (BPositionIO*)png_get_io_ptr(png);
	if (in->Read(data, length) != (ssize_t)length)
		png_error(png, "cut short");
}

void
write_to(png_structp png, png_bytep data, png_size_t length)
{
	BPositionIO* out = (BPositionIO*)png_get_io_ptr(png);
	if (out->Write(data, length) != (ssize_t)length)
		png_error(png, "cannot write");
}

// Given NULL instead, libpng would use its own flush, which takes the io pointer for a FILE*.
void
flush_nothing(png_structp)
{
}

void
quiet_warning(png_structp, png_const_charp)
{
}

// libpng does not expect its error handler to return. The jump goes to the setjmp in png_read or
// png_write, past which the structs are destroyed.
void
stop(png_structp png, png_const_charp)
{
	longjmp(png_jmpbuf(png), 1);
}

status_t
png_read(BPositionIO* in, BBitmap** out)
{
	*out = NULL;
	png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, NULL, stop, quiet_warning);
	if (png == NULL)
		return B_NO_MEMORY;
	png_infop info = png_create_info_struct(png);
	// The bitmap and status are set after setjmp and read after a jump, so they must be volatile.
	// The rows vector also stands before setjmp, so that its destructor runs on either path.
	BBitmap* volatile bitmap = NULL;
	volatile status_t status = B_ILLEGAL_DATA;
	std::vector<png_bytep> rows;
	if (info != NULL && setjmp(png_jmpbuf(png)) == 0) {
		png_set_read_fn(png, in, read_from);
		// Set before png_read_info, so that a header with a longer side fails inside libpng.
		png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
		png_read_info(png, info);
		png_uint_32 width = png_get_image_width(png, info);
		png_uint_32 height = png_get_image_height(png, info);
		if (!acceptable_size(width, height)) {
			status = B_NO_MEMORY;
			longjmp(png_jmpbuf(png), 1);
		}
		// Deflate packs at most about a thousand bytes into one.
		if (!could_hold(in, (int64)width * height * 4, 1024))
			longjmp(png_jmpbuf(png), 1);
		// Transparency comes from an alpha channel or from a tRNS chunk, which png_set_expand
		// turns into one. It is worked out before the transformations because it decides both the
		// filler and the bitmap's colour space.
		int type = png_get_color_type(png, info);
		bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
		// Together these bring every kind of PNG to four bytes a pixel in the order blue, green,
		// red, alpha: palettes and low bit depths are expanded, 16-bit samples cut to 8, and grey
		// spread over three channels.
		png_set_expand(png);
		png_set_strip_16(png);
		png_set_gray_to_rgb(png);
		png_set_bgr(png);
		// Without alpha the pixels would have three bytes; the filler adds an opaque fourth.
		if (!alpha)
			png_set_filler(png, 0xff, PNG_FILLER_AFTER);
		// Needed for png_read_image to run all the passes of an interlaced file, and it must come
		// before png_read_update_info.
		png_set_interlace_handling(png);
		png_read_update_info(png, info);
		// The updated info gives the size of a transformed row: a width of 100 must give 400
		// bytes. Any other size would not match the bitmap's rows, which libpng fills directly.
		if (png_get_rowbytes(png, info) != (size_t)width * 4)
			longjmp(png_jmpbuf(png), 1);
		bitmap = new BBitmap(BRect(0, 0, width - 1, height - 1), alpha ? B_RGBA32 : B_RGB32);
		if (bitmap->InitCheck() != B_OK) {
			status = B_NO_MEMORY;
			longjmp(png_jmpbuf(png), 1);
		}
		uint8* bits = (uint8*)bitmap->Bits();
		rows.resize(height);
		for (png_uint_32 y = 0; y < height; y++)
			rows[y] = bits + (size_t)y * bitmap->BytesPerRow();
		png_read_image(png, rows.data());
		// Reads the chunks after the pixels. A file that breaks off there still jumps out before
		// status becomes B_OK, and its bitmap is deleted below.
		png_read_end(png, NULL);
		status = B_OK;
	}
	png_destroy_read_struct(&png, info != NULL ? &info : NULL, NULL);
	if (status != B_OK) {
		delete bitmap;
		return status;
	}
	*out = bitmap;
	return B_OK;
}

status_t
png_write(const BBitmap* source, BPositionIO* out)
{
	BBitmap* copy = NULL;
	const BBitmap* rgba = as_rgba32(source, &copy);
	if (rgba == NULL)
		return B_NO_MEMORY;
	// Decided from the source, because the converted bitmap has a fourth byte whether or not the
	// original had transparency. B_CMAP8 counts because it has a transparent index.
	bool alpha = source->ColorSpace() == B_RGBA32 || source->ColorSpace() == B_RGBA32_BIG
		|| source->ColorSpace() == B_RGBA15 || source->ColorSpace() == B_RGBA15_BIG
		|| source->ColorSpace() == B_CMAP8;
	// If the first call fails, info stays NULL too, the block is skipped and B_ERROR is returned;
	// the destroy call accepts the NULL struct.
	png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, NULL, stop, quiet_warning);
	png_infop info = png != NULL ? png_create_info_struct(png) : NULL;
	volatile status_t status = B_ERROR;
	if (info != NULL && setjmp(png_jmpbuf(png)) == 0) {
		BRect bounds = rgba->Bounds();
		png_uint_32 width = bounds.IntegerWidth() + 1, height = bounds.IntegerHeight() + 1;
		png_set_write_fn(png, out, write_to, flush_nothing);
		png_set_IHDR(png, info, width, height, 8,
			alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
			PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
		png_write_info(png, info);
		// These describe the rows in memory, not the file, and so follow png_write_info. When
		// writing, the filler means that the fourth byte of each pixel is dropped; its value is
		// ignored.
		png_set_bgr(png);
		if (!alpha)
			png_set_filler(png, 0, PNG_FILLER_AFTER);
		const uint8* bits = (const uint8*)rgba->Bits();
		for (png_uint_32 y = 0; y < height; y++)
			png_write_row(png, (png_const_bytep)(bits + (size_t)y * rgba->BytesPerRow()));
		// Writes the end of the file, which can still fail, so status becomes B_OK only after it.
		png_write_end(png, NULL);
		status = B_OK;
	}
	png_destroy_write_struct(&png, info != NULL ? &info : NULL);
	delete copy;
	return status;
}

} // namespace

const ImageCodec kPngCodec = {B_PNG_FORMAT, "PNG image", "image/png", "PNG images",
	"Reads and writes PNG images through libpng", 0.8f, 0.8f, png_identify, png_read, png_write};

} // namespace vkit
