// JPEG through libjpeg-turbo: baseline, progressive, grey and CMYK images read as B_RGB32,
// written at the quality of the "quality" field of the settings (90 unless set).
#include "translation/ImageCodec.h"

#include <Bitmap.h>
#include <DataIO.h>
#include <TranslationErrors.h>
#include <TranslatorFormats.h>

#include <setjmp.h>
#include <stdio.h>
#include <string.h>

#include <jpeglib.h>
#include <jerror.h>

#include <vector>

namespace vkit {

namespace {

// The libjpeg callbacks receive only the codec struct, so whatever they must reach travels with
// the error manager. Reader and writer each keep one on the stack and point info.err at its
// manager.
struct Failure {
	// It must stay the first member: the callbacks cast info->err, a pointer to this field,
	// straight back to a Failure pointer.
	jpeg_error_mgr manager;
	jmp_buf jump;
	bool cut = false;
};

// libjpeg requires that error_exit does not return. The jump lands in the setjmp of jpeg_read or
// jpeg_write, which then falls through to the shared cleanup with its status still set to a
// failure.
void
fail(j_common_ptr info)
{
	longjmp(((Failure*)info->err)->jump, 1);
}

// libjpeg passes level -1 for warnings and 0 or more for trace messages. Other warnings are
// dropped and decoding goes on; the early end only sets a flag, which jpeg_read checks after the
// last row.
void
say_nothing(j_common_ptr info, int level)
{
	// A file that ends too soon reads as grey to the end: not an image to show.
	if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
		((Failure*)info->err)->cut = true;
}

void
quiet(j_common_ptr)
{
}

// The start-of-image marker FF D8 must be followed by the FF that opens the next marker. The size
// test comes first, so a shorter head is never indexed.
bool
jpeg_identify(const uint8* head, size_t size)
{
	return size >= 3 && head[0] == 0xff && head[1] == 0xd8 && head[2] == 0xff;
}

status_t
jpeg_read(BPositionIO* in, BBitmap** out)
{
	*out = NULL;
	// The whole file first: libjpeg then never waits for data, and a cut file simply ends.
	std::vector<uint8> data;
	if (!read_all(in, &data, 512 * 1024 * 1024))
		return B_NO_MEMORY;
	if (data.size() < 4)
		return B_ILLEGAL_DATA;
	jpeg_decompress_struct info;
	Failure failure;
	// jpeg_std_error fills in every handler, so the three replacements have to come after it.
	info.err = jpeg_std_error(&failure.manager);
	failure.manager.error_exit = fail;
	failure.manager.emit_message = say_nothing;
	failure.manager.output_message = quiet;
	// Both this and status change after setjmp and are read after a possible longjmp. Without
	// volatile their values would then be indeterminate.
	BBitmap* volatile bitmap = NULL;
	volatile status_t status = B_ILLEGAL_DATA;
	// Declared before setjmp, so that no jump skips its destructor.
	std::vector<uint8> cmyk;
	jpeg_create_decompress(&info);
	if (setjmp(failure.jump) == 0) {
		jpeg_mem_src(&info, data.data(), data.size());
		if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
			longjmp(failure.jump, 1);
		// The header alone gives the sides, so an unacceptable size is refused before the decoder
		// starts and before the bitmap is allocated.
		if (!acceptable_size(info.image_width, info.image_height)) {
			status = B_NO_MEMORY;
			longjmp(failure.jump, 1);
		}
		// A block of one colour takes a few bits; a thousand pixels a byte is beyond any.
		if ((int64)info.image_width * info.image_height / 1024 > (int64)data.size())
			longjmp(failure.jump, 1);
		// libjpeg turns YCCK into CMYK but not CMYK into RGB, so four-ink images are decoded as
		// CMYK and converted below. JCS_EXT_BGRX already has the byte order of B_RGB32 and can go
		// straight into the bitmap.
		bool fourInks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
		info.out_color_space = fourInks ? JCS_CMYK : JCS_EXT_BGRX;
		jpeg_start_decompress(&info);
		// BRect edges are inclusive: 640 pixels run from 0 to 639.
		bitmap = new BBitmap(BRect(0, 0, info.output_width - 1, info.output_height - 1), B_RGB32);
		if (bitmap->InitCheck() != B_OK) {
			status = B_NO_MEMORY;
			longjmp(failure.jump, 1);
		}
		uint8* bits = (uint8*)bitmap->Bits();
		cmyk.resize((size_t)info.output_width * 4);
		while (info.output_scanline < info.output_height) {
			// output_scanline is the next row due, and jpeg_read_scanlines advances it. Rows are
			// stepped by BytesPerRow because a bitmap row may be padded beyond width * 4.
			uint8* row = bits + (size_t)info.output_scanline * bitmap->BytesPerRow();
			JSAMPROW target = fourInks ? cmyk.data() : row;
			if (jpeg_read_scanlines(&info, &target, 1) != 1)
				longjmp(failure.jump, 1);
			if (fourInks) {
				// Adobe's files store the inks inverted, as most readers take them.
				for (JDIMENSION x = 0; x < info.output_width; x++) {
					const uint8* ink = &cmyk[x * 4];
					// With inverted inks 255 means no ink, so scaling by k darkens: an ink of 200
					// with k of 128 gives 200 * 128 / 255 = 100. Cyan, magenta and yellow become
					// red, green and blue, stored in the order blue, green, red.
					uint32 k = ink[3];
					row[x * 4 + 0] = (uint8)(ink[2] * k / 255);
					row[x * 4 + 1] = (uint8)(ink[1] * k / 255);
					row[x * 4 + 2] = (uint8)(ink[0] * k / 255);
					row[x * 4 + 3] = 255;
				}
			} else {
				// The decoder leaves the fourth byte undefined, so it is made opaque here.
				for (JDIMENSION x = 0; x < info.output_width; x++)
					row[x * 4 + 3] = 255;
			}
		}
		jpeg_finish_decompress(&info);
		status = failure.cut ? (status_t)B_ILLEGAL_DATA : (status_t)B_OK;
	}
	// Success and every jump meet here. The decoder is released first, then the bitmap if the
	// status is a failure; it may still be NULL, which delete accepts.
	jpeg_destroy_decompress(&info);
	if (status != B_OK) {
		delete bitmap;
		return status;
	}
	*out = bitmap;
	return B_OK;
}

status_t
jpeg_write(const BBitmap* source, BPositionIO* out)
{
	BBitmap* copy = NULL;
	const BBitmap* rgba = as_rgba32(source, &copy);
	if (rgba == NULL)
		return B_NO_MEMORY;
	jpeg_compress_struct info;
	Failure failure;
	info.err = jpeg_std_error(&failure.manager);
	failure.manager.error_exit = fail;
	failure.manager.emit_message = say_nothing;
	failure.manager.output_message = quiet;
	// Starting from NULL and 0 makes jpeg_mem_dest allocate and grow the buffer itself, with
	// malloc; hence free() below and not delete.
	unsigned char* buffer = NULL;
	unsigned long size = 0;
	volatile status_t status = B_ERROR;
	jpeg_create_compress(&info);
	if (setjmp(failure.jump) == 0) {
		jpeg_mem_dest(&info, &buffer, &size);
		BRect bounds = rgba->Bounds();
		info.image_width = bounds.IntegerWidth() + 1;
		info.image_height = bounds.IntegerHeight() + 1;
		info.input_components = 4;
		info.in_color_space = JCS_EXT_BGRX;
		// The defaults depend on in_color_space, so that is set before, and they reset the
		// quantisation tables, so the quality is set after.
		jpeg_set_defaults(&info);
		jpeg_set_quality(&info, 90, TRUE);
		jpeg_start_compress(&info, TRUE);
		const uint8* bits = (const uint8*)rgba->Bits();
		while (info.next_scanline < info.image_height) {
			JSAMPROW row = (JSAMPROW)(bits + (size_t)info.next_scanline * rgba->BytesPerRow());
			jpeg_write_scanlines(&info, &row, 1);
		}
		jpeg_finish_compress(&info);
		// The buffer and its size are complete only after jpeg_finish_compress. The image goes out
		// in a single write, and a short one counts as an error.
		status = out->Write(buffer, size) == (ssize_t)size ? B_OK : B_IO_ERROR;
	}
	jpeg_destroy_compress(&info);
	free(buffer);
	delete copy;
	return status;
}

} // namespace

// The functions above are local to this file, so other code reaches them through the pointers in
// this table.
const ImageCodec kJpegCodec = {B_JPEG_FORMAT, "JPEG image", "image/jpeg", "JPEG images",
	"Reads and writes JPEG images through libjpeg-turbo", 0.6f, 0.8f, jpeg_identify, jpeg_read,
	jpeg_write};

} // namespace vkit
