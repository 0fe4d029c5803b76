/* PNG files of 32-bit pixels, for screenshots and for comparing what was drawn. */

#include "interface/Png.h"

#include <png.h>

#include <errno.h>
#include <unistd.h>

#include <string>

namespace vkit {

// Converts between the kit's 32-bit pixels and PNG files through libpng's simplified image calls.
// Writing packs each pixel into three RGB bytes, encodes them to a temporary file and moves that
// into place; the Image overload checks its vector and hands over to the raw one. Reading decodes
// into a local vector and fills the caller's Image only once everything has succeeded.
status_t
write_png(const char* path, const uint32* bits, int32 width, int32 height, int32 bytesPerRow)
{
	if (path == NULL || bits == NULL || width <= 0 || height <= 0)
		return B_BAD_VALUE;
	std::vector<uint8> rgb((size_t)width * height * 3);
	for (int32 y = 0; y < height; y++) {
		// The stride is in bytes, so the step is taken on a byte pointer; rows may be padded
		// beyond width * 4.
		const uint32* row = (const uint32*)((const uint8*)bits + (size_t)y * bytesPerRow);
		uint8* out = &rgb[(size_t)y * width * 3];
		for (int32 x = 0; x < width; x++) {
			uint32 p = row[x];
			out[x * 3] = (uint8)(p >> 16);
			out[x * 3 + 1] = (uint8)(p >> 8);
			out[x * 3 + 2] = (uint8)p;
		}
	}
	png_image image;
	memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	image.width = width;
	image.height = height;
	image.format = PNG_FORMAT_RGB;
	// Written beside the target and renamed over it, so that a reader never sees half a file.
	std::string partial = std::string(path) + ".partial";
	// Cleared so that a value found after a failure is not left from an earlier call; if it is
	// still 0, B_ERROR is returned.
	errno = 0;
	if (!png_image_write_to_file(&image, partial.c_str(), 0, rgb.data(), width * 3, NULL)) {
		// Saved before the cleanup calls, which may change errno.
		int error = errno;
		png_image_free(&image);
		unlink(partial.c_str());
		return error != 0 ? _vkit_status_for_errno(error) : B_ERROR;
	}
	if (rename(partial.c_str(), path) != 0) {
		int error = errno;
		unlink(partial.c_str());
		return _vkit_status_for_errno(error);
	}
	return B_OK;
}

status_t
write_png(const char* path, const Image& image)
{
	if (image.pixels.size() < (size_t)image.width * image.height)
		return B_BAD_VALUE;
	return write_png(path, image.pixels.data(), image.width, image.height, image.width * 4);
}

status_t
read_png(const char* path, Image* result)
{
	if (path == NULL || result == NULL)
		return B_BAD_VALUE;
	png_image image;
	memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	errno = 0;
	if (!png_image_begin_read_from_file(&image, path)) {
		int error = errno;
		png_image_free(&image);
		return error != 0 ? _vkit_status_for_errno(error) : B_BAD_DATA;
	}
	// At most 2^28 pixels, 1 GiB at four bytes each: 16384 x 16384 still passes. The 64-bit
	// product cannot wrap.
	if ((uint64)image.width * image.height > ((uint64)1 << 28)) {
		png_image_free(&image);
		return B_BAD_DATA;
	}
	// BGRA bytes in memory are exactly 0xAARRGGBB on a little-endian machine.
	image.format = PNG_FORMAT_BGRA;
	std::vector<uint32> pixels((size_t)image.width * image.height);
	if (!png_image_finish_read(&image, NULL, pixels.data(), image.width * 4, NULL)) {
		png_image_free(&image);
		return B_BAD_DATA;
	}
	result->width = image.width;
	result->height = image.height;
	result->pixels.swap(pixels);
	return B_OK;
}

} // namespace vkit
