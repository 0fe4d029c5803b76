// Images read and written through the translators: each format to a file and back, what
// Identify() says of it, and files that are cut, broken or lie about their size.
#include <Bitmap.h>
#include <BitmapStream.h>
#include <DataIO.h>
#include <Entry.h>
#include <File.h>
#include <TranslationUtils.h>
#include <TranslatorFormats.h>
#include <TranslatorRoster.h>

#include "interface/PixelFormats.h"
#include "interface/Pixels.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// Five by three pixels: red, green, blue, white, black on top, then a half-transparent grey
// and colours of the system palette.
BBitmap*
sample()
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 4, 2), B_RGBA32);
	const uint32 pixels[15] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff, 0xff000000,
		0x80999999, 0xff336699, 0xffcc6633, 0xff99cc00, 0x00000000, 0xffff0000, 0xffff0000,
		0xff000000, 0xffffffff, 0xff0000ff};
	for (int32 i = 0; i < 15; i++) {
		uint32* row = (uint32*)((uint8*)bitmap->Bits() + (i / 5) * bitmap->BytesPerRow());
		row[i % 5] = pixels[i];
	}
	return bitmap;
}

uint32
pixel(const BBitmap& bitmap, int32 x, int32 y)
{
	uint32 p = 0;
	vkit::read_pixels(bitmap.ColorSpace(),
		(const uint8*)bitmap.Bits() + (size_t)y * bitmap.BytesPerRow(), x, 1, &p);
	return p;
}

// The image written in the format, as its bytes.
std::vector<uint8>
written(const BBitmap& image, uint32 format)
{
	BBitmapStream source(new BBitmap(image));
	BMallocIO file;
	EXPECT_EQ(BTranslatorRoster::Default()->Translate(&source, NULL, NULL, &file, format), B_OK);
	const uint8* bytes = (const uint8*)file.Buffer();
	return std::vector<uint8>(bytes, bytes + file.BufferLength());
}

BBitmap*
read_back(const std::vector<uint8>& bytes)
{
	BMemoryIO in(bytes.data(), bytes.size());
	return BTranslationUtils::GetBitmap(&in);
}

struct Format {
	uint32 type;
	const char* mime;
	bool keepsAlpha;
	int32 tolerance; // how far a component may stray
};

const Format kFormats[] = {
	{B_PNG_FORMAT, "image/png", true, 0},
	{B_JPEG_FORMAT, "image/jpeg", false, 8},
	{B_GIF_FORMAT, "image/gif", true, 0},
	{B_BMP_FORMAT, "image/bmp", true, 0},
	{B_TGA_FORMAT, "image/x-targa", true, 0},
};

bool
near(uint32 a, uint32 b, int32 tolerance)
{
	for (int shift = 0; shift < 24; shift += 8) {
		if (abs((int32)((a >> shift) & 0xff) - (int32)((b >> shift) & 0xff)) > tolerance)
			return false;
	}
	return true;
}

} // namespace

// A colour of its own everywhere: JPEG keeps flat colours, not sharp edges.
BBitmap*
flat()
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 15, 15), B_RGBA32);
	uint32* bits = (uint32*)bitmap->Bits();
	for (int32 i = 0; i < 256; i++)
		bits[i] = 0xff336699;
	return bitmap;
}

TEST(ImagesTest, EveryFormatIsWrittenAndReadBack)
{
	for (const Format& format : kFormats) {
		SCOPED_TRACE(format.mime);
		BBitmap* image = format.type == B_JPEG_FORMAT ? flat() : sample();
		std::vector<uint8> bytes = written(*image, format.type);
		ASSERT_GT(bytes.size(), 20u);
		BMemoryIO in(bytes.data(), bytes.size());
		translator_info info;
		ASSERT_EQ(BTranslatorRoster::Default()->Identify(&in, NULL, &info), B_OK);
		EXPECT_EQ(info.type, format.type);
		EXPECT_STREQ(info.MIME, format.mime);
		EXPECT_EQ(info.group, (uint32)B_TRANSLATOR_BITMAP);
		EXPECT_EQ(in.Position(), 0) << "Identify() reads without moving on";

		BBitmap* back = read_back(bytes);
		ASSERT_NE(back, nullptr);
		EXPECT_EQ(back->Bounds(), image->Bounds());
		BRect bounds = image->Bounds();
		for (int32 y = 0; y <= bounds.bottom; y++) {
			for (int32 x = 0; x <= bounds.right; x++) {
				uint32 was = pixel(*image, x, y), is = pixel(*back, x, y);
				bool transparent = vkit::pixel_alpha(was) < 128;
				if (format.type == B_GIF_FORMAT && transparent) {
					EXPECT_EQ(vkit::pixel_alpha(is), 0u) << x << "," << y;
					continue;
				}
				if (format.type == B_GIF_FORMAT && vkit::pixel_alpha(was) != 255)
					continue;
				if (!format.keepsAlpha && vkit::pixel_alpha(was) != 255)
					continue;
				EXPECT_TRUE(near(was, is, format.tolerance))
					<< x << "," << y << ": " << std::hex << was << " became " << is;
				if (format.keepsAlpha && format.type != B_GIF_FORMAT) {
					EXPECT_EQ(vkit::pixel_alpha(is), vkit::pixel_alpha(was));
				}
			}
		}
		delete back;
		delete image;
	}
}

TEST(ImagesTest, TheRosterListsItsTranslatorsAndWhatEachReadsAndWrites)
{
	BTranslatorRoster* roster = BTranslatorRoster::Default();
	translator_id* ids = NULL;
	int32 count = 0;
	ASSERT_EQ(roster->GetAllTranslators(&ids, &count), B_OK);
	EXPECT_EQ(count, 5);
	for (int32 i = 0; i < count; i++) {
		const char* name;
		const char* info;
		int32 version;
		ASSERT_EQ(roster->GetTranslatorInfo(ids[i], &name, &info, &version), B_OK);
		EXPECT_NE(strlen(name), 0u);
		const translation_format* formats;
		int32 formatCount;
		ASSERT_EQ(roster->GetInputFormats(ids[i], &formats, &formatCount), B_OK);
		EXPECT_EQ(formatCount, 2);
		EXPECT_EQ(formats[1].type, (uint32)B_TRANSLATOR_BITMAP);
		ASSERT_EQ(roster->GetOutputFormats(ids[i], &formats, &formatCount), B_OK);
		EXPECT_EQ(formats[0].type, (uint32)B_TRANSLATOR_BITMAP);
	}
	delete[] ids;
	EXPECT_EQ(roster->GetTranslatorInfo(99, NULL, NULL, NULL), B_NO_TRANSLATOR);

	// A bitmap's stream is the kit's form of an image: a big-endian header, then the pixels.
	BBitmapStream stream(sample());
	uint8 header[32];
	ASSERT_EQ(stream.ReadAt(0, header, 32), 32);
	EXPECT_EQ(memcmp(header, "bits", 4), 0);
	off_t size;
	ASSERT_EQ(stream.GetSize(&size), B_OK);
	EXPECT_EQ(size, 32 + 5 * 4 * 3);
	translator_info info;
	ASSERT_EQ(roster->Identify(&stream, NULL, &info, 0, NULL, B_JPEG_FORMAT), B_OK);
	EXPECT_EQ(info.type, (uint32)B_TRANSLATOR_BITMAP);
	BBitmap* bitmap;
	EXPECT_EQ(stream.DetachBitmap(&bitmap), B_OK);
	EXPECT_EQ(stream.DetachBitmap(&bitmap), B_ERROR);
	delete bitmap;
}

TEST(ImagesTest, FilesAreFoundByPathOrReference)
{
	std::string path = testing::TempDir() + "/vilo-image.png";
	BBitmap* image = sample();
	std::vector<uint8> bytes = written(*image, B_PNG_FORMAT);
	{
		BFile file(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		ASSERT_EQ(file.Write(bytes.data(), bytes.size()), (ssize_t)bytes.size());
	}
	BBitmap* byPath = BTranslationUtils::GetBitmap(path.c_str());
	ASSERT_NE(byPath, nullptr);
	EXPECT_EQ(pixel(*byPath, 1, 0), 0xff00ff00u);
	delete byPath;
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
	BBitmap* byRef = BTranslationUtils::GetBitmap(&ref);
	ASSERT_NE(byRef, nullptr);
	delete byRef;
	EXPECT_EQ(BTranslationUtils::GetBitmapFile("/no/such/image.png"), nullptr);
	EXPECT_EQ(BTranslationUtils::GetBitmap((BPositionIO*)NULL), nullptr);
	unlink(path.c_str());
	delete image;
}

TEST(ImagesTest, RunLengthCodedBmpAndTgaAreRead)
{
	// A 4 x 2 eight-bit BMP, coded: a run of three of colour 1 and one of colour 0 on the
	// bottom row, then one pixel as it is and a jump to the end.
	std::vector<uint8> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 4, 0, 0,
		0, 2, 0, 0, 0, 1, 0, 8, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0,
		0, 0, 0,
		// palette: black, red
		0, 0, 0, 0, 0, 0, 255, 0,
		// data
		3, 1, 1, 0, 0, 0, 0, 3, 1, 0, 1, 0, 0, 1};
	BBitmap* coded = read_back(bmp);
	ASSERT_NE(coded, nullptr);
	EXPECT_EQ(pixel(*coded, 0, 1), 0xffff0000u);
	EXPECT_EQ(pixel(*coded, 2, 1), 0xffff0000u);
	EXPECT_EQ(pixel(*coded, 3, 1), 0xff000000u);
	EXPECT_EQ(pixel(*coded, 0, 0), 0xffff0000u);
	EXPECT_EQ(pixel(*coded, 1, 0), 0xff000000u);
	delete coded;

	// A 3 x 1 run-length TGA (type 10, 24 bits, top first): a run of two blue, one green.
	std::vector<uint8> tga = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 1, 0, 24, 0x20, 0x81, 255,
		0, 0, 0x00, 0, 255, 0};
	BBitmap* run = read_back(tga);
	ASSERT_NE(run, nullptr);
	EXPECT_EQ(pixel(*run, 0, 0), 0xff0000ffu);
	EXPECT_EQ(pixel(*run, 1, 0), 0xff0000ffu);
	EXPECT_EQ(pixel(*run, 2, 0), 0xff00ff00u);
	delete run;
}

TEST(ImagesTest, CutBrokenOrHugeImagesAreRefused)
{
	BBitmap* image = sample();
	for (const Format& format : kFormats) {
		SCOPED_TRACE(format.mime);
		std::vector<uint8> bytes = written(*image, format.type);
		// Every cut of the file: no image, or (for formats that end early) no harm.
		for (size_t length = 0; length + 1 < bytes.size(); length += 3) {
			std::vector<uint8> cut(bytes.begin(), bytes.begin() + length);
			BBitmap* got = read_back(cut);
			if (format.type != B_GIF_FORMAT && format.type != B_JPEG_FORMAT) {
				EXPECT_EQ(got, nullptr) << length;
			}
			delete got;
		}
		// Bytes altered one at a time: an image or none, never a crash.
		for (size_t at = 0; at < bytes.size(); at += 5) {
			std::vector<uint8> altered = bytes;
			altered[at] ^= 0x5a;
			delete read_back(altered);
		}
	}
	delete image;

	// Sizes beyond what can be held, stated in the headers.
	image = sample();
	std::vector<uint8> bmp = written(*image, B_BMP_FORMAT);
	delete image;
	bmp[18] = bmp[19] = bmp[20] = 0xff;
	bmp[21] = 0x00;
	BMemoryIO in(bmp.data(), bmp.size());
	translator_info info;
	ASSERT_EQ(BTranslatorRoster::Default()->Identify(&in, NULL, &info), B_OK);
	BBitmapStream out;
	EXPECT_EQ(BTranslatorRoster::Default()->Translate(&in, &info, NULL, &out, B_TRANSLATOR_BITMAP),
		B_NO_MEMORY);
	// What no translator knows.
	std::vector<uint8> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
	BMemoryIO words(text.data(), text.size());
	EXPECT_EQ(BTranslatorRoster::Default()->Identify(&words, NULL, &info), B_NO_TRANSLATOR);
	EXPECT_EQ(read_back(text), nullptr);
	EXPECT_EQ(read_back(std::vector<uint8>()), nullptr);
}
