/*
 * Tests of the colour spaces: what each holds, row padding, refused bitmaps, the palette and
 * transparency.
 */

#include "BitmapFixture.h"
#include "PainterFixture.h"

#include <Screen.h>
#include <View.h>

#include <math.h>

#include <vector>

namespace {

const color_space kEverySpace[] = {B_RGB32, B_RGBA32, B_RGB24, B_RGB16, B_RGB15, B_RGBA15, B_CMAP8,
	B_GRAY8, B_GRAY1, B_RGB32_BIG, B_RGBA32_BIG, B_RGB24_BIG, B_RGB16_BIG, B_RGB15_BIG,
	B_RGBA15_BIG};

// Packed red, green and blue, as SetBits() takes B_RGB32 data.
std::vector<uint8>
packed(std::initializer_list<uint32> pixels)
{
	std::vector<uint8> data;
	for (uint32 p : pixels) {
		data.push_back(vkit::pixel_red(p));
		data.push_back(vkit::pixel_green(p));
		data.push_back(vkit::pixel_blue(p));
	}
	return data;
}

} // namespace

TEST(ColorSpaceTest, EverySpaceHoldsWhatItCanOfAColour)
{
	// What each space keeps of black, white, red and (100, 150, 200).
	struct Case {
		color_space space;
		uint32 red;
		uint32 blueish;
	};
	const uint32 exact = rgb(100, 150, 200);
	const Case cases[] = {
		{B_RGB32, rgb(255, 0, 0), exact},
		{B_RGBA32, rgb(255, 0, 0), exact},
		{B_RGB24, rgb(255, 0, 0), exact},
		{B_RGB32_BIG, rgb(255, 0, 0), exact},
		{B_RGBA32_BIG, rgb(255, 0, 0), exact},
		{B_RGB24_BIG, rgb(255, 0, 0), exact},
		{B_RGB16, rgb(255, 0, 0), rgb(99, 150, 206)},
		{B_RGB16_BIG, rgb(255, 0, 0), rgb(99, 150, 206)},
		{B_RGB15, rgb(255, 0, 0), rgb(99, 148, 206)},
		{B_RGB15_BIG, rgb(255, 0, 0), rgb(99, 148, 206)},
		{B_RGBA15, rgb(255, 0, 0), rgb(99, 148, 206)},
		{B_RGBA15_BIG, rgb(255, 0, 0), rgb(99, 148, 206)},
		{B_CMAP8, rgb(255, 0, 0), rgb(102, 153, 204)},
		{B_GRAY8, rgb(77, 77, 77), rgb(141, 141, 141)},
		{B_GRAY1, rgb(0, 0, 0), rgb(255, 255, 255)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(space_name(c.space));
		// Five pixels wide, so that every space pads its rows.
		BBitmap bitmap(BRect(0, 0, 4, 1), c.space);
		ASSERT_EQ(bitmap.InitCheck(), B_OK);
		std::vector<uint8> data = packed(
			{0xff000000, 0xffffffff, 0xffff0000, 0xff6496c8, 0xff000000, 0xffffffff, 0xff6496c8});
		bitmap.SetBits(data.data(), (int32)data.size(), 0, B_RGB32);
		EXPECT_EQ(bitmap_pixel(bitmap, 0, 0), rgb(0, 0, 0));
		EXPECT_EQ(bitmap_pixel(bitmap, 1, 0), rgb(255, 255, 255));
		EXPECT_EQ(bitmap_pixel(bitmap, 2, 0), c.red);
		EXPECT_EQ(bitmap_pixel(bitmap, 3, 0), c.blueish);
		// The run goes on in the next row, after the padding.
		EXPECT_EQ(bitmap_pixel(bitmap, 0, 1), rgb(255, 255, 255));
		EXPECT_EQ(bitmap_pixel(bitmap, 1, 1), c.blueish);

		// Converted to B_RGB32 and drawn, each shows the same.
		BBitmap wide(bitmap.Bounds(), B_RGB32);
		ASSERT_EQ(wide.ImportBits(&bitmap), B_OK);
		EXPECT_EQ(bitmap_pixel(wide, 3, 0), c.blueish);
		Canvas canvas(8, 4);
		canvas.painter.DrawBitmap(&bitmap, BPoint(1, 1));
		EXPECT_EQ(canvas.At(4, 1), c.blueish);
		EXPECT_EQ(canvas.At(2, 2), c.blueish);
	}
}

TEST(ColorSpaceTest, RowsArePaddedToFourBytes)
{
	struct Case {
		color_space space;
		int32 width;
		int32 bytesPerRow;
	};
	const Case cases[] = {
		{B_CMAP8, 1, 4},
		{B_CMAP8, 5, 8},
		{B_GRAY8, 4, 4},
		{B_RGB24, 5, 16},
		{B_RGB16, 3, 8},
		{B_RGBA15, 2, 4},
		{B_RGB32, 3, 12},
		{B_GRAY1, 32, 4},
		{B_GRAY1, 33, 8},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(space_name(c.space) + " " + std::to_string(c.width));
		BBitmap bitmap(BRect(0, 0, c.width - 1, 2), c.space);
		ASSERT_EQ(bitmap.InitCheck(), B_OK);
		EXPECT_EQ(bitmap.BytesPerRow(), c.bytesPerRow);
		EXPECT_EQ(bitmap.BitsLength(), c.bytesPerRow * 3);
	}
	// A row length of the program's own is kept, if it holds the row.
	BBitmap own(BRect(0, 0, 9, 0), 0, B_RGB32, 64);
	EXPECT_EQ(own.BytesPerRow(), 64);
	BBitmap tooShort(BRect(0, 0, 9, 0), 0, B_RGB32, 39);
	EXPECT_EQ(tooShort.InitCheck(), B_BAD_VALUE);
}

TEST(ColorSpaceTest, BitmapsThatCannotBeAreRefused)
{
	struct Case {
		const char* what;
		BRect bounds;
		color_space space;
		status_t status;
	};
	const float nan = NAN;
	const float infinity = INFINITY;
	const Case cases[] = {
		{"no pixels", BRect(0, 0, -1, -1), B_RGB32, B_BAD_VALUE},
		{"undefined size", BRect(0, 0, nan, 10), B_RGB32, B_BAD_VALUE},
		{"infinite", BRect(0, 0, infinity, 10), B_RGB32, B_NO_MEMORY},
		{"more than 2 GiB", BRect(0, 0, 99999, 99999), B_RGB32, B_NO_MEMORY},
		{"one endless row", BRect(0, 0, 1e12f, 0), B_CMAP8, B_NO_MEMORY},
		{"no such space", BRect(0, 0, 9, 9), (color_space)0x0042, B_BAD_VALUE},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.what);
		BBitmap bitmap(c.bounds, c.space, true);
		EXPECT_EQ(bitmap.InitCheck(), c.status);
		EXPECT_FALSE(bitmap.IsValid());
		EXPECT_EQ(bitmap.Bits(), nullptr);
		EXPECT_EQ(bitmap.BitsLength(), 0);
		// Everything else does nothing, harmlessly.
		uint8 data[12] = {};
		bitmap.SetBits(data, sizeof(data), 0, B_RGB32);
		EXPECT_EQ(bitmap.ImportBits(data, sizeof(data), 12, 0, B_RGB32), B_BAD_VALUE);
		BView* view = new BView(BRect(0, 0, 4, 4), "view", B_FOLLOW_NONE, 0);
		bitmap.AddChild(view);
		EXPECT_EQ(bitmap.CountChildren(), 0);
		EXPECT_FALSE(bitmap.Lock());
		delete view;
		Canvas canvas(4, 4);
		canvas.painter.DrawBitmap(&bitmap, BPoint(0, 0));
		EXPECT_EQ(canvas.CountNot(kWhite), 0);
	}
}

TEST(ColorSpaceTest, TheScreenMapsColoursToTheSystemPalette)
{
	BScreen screen;
	const color_map* map = screen.ColorMap();
	ASSERT_NE(map, nullptr);
	EXPECT_EQ(map, system_colors());
	// The palette's own colours map to themselves; others to the nearest.
	for (int32 i = 0; i < 255; i += 17) {
		rgb_color color = screen.ColorForIndex((uint8)i);
		EXPECT_EQ(screen.ColorForIndex(screen.IndexForColor(color)), color) << i;
	}
	EXPECT_EQ(screen.ColorForIndex(screen.IndexForColor(250, 5, 5)), make_color(255, 0, 0));
	EXPECT_EQ(
		screen.ColorForIndex(screen.IndexForColor(213, 218, 215)), make_color(216, 216, 216));
	EXPECT_EQ(screen.IndexForColor(B_TRANSPARENT_32_BIT), B_TRANSPARENT_MAGIC_CMAP8);
	EXPECT_EQ(B_TRANSPARENT_8_BIT, B_TRANSPARENT_MAGIC_CMAP8);
	uint8 black = screen.IndexForColor(0, 0, 0);
	EXPECT_EQ(screen.ColorForIndex(screen.InvertIndex(black)), make_color(255, 255, 255));
	// The index map holds the nearest colour of every 15-bit colour.
	EXPECT_EQ(map->index_map[(31 << 10) | (31 << 5) | 31], screen.IndexForColor(255, 255, 255));
}

TEST(ColorSpaceTest, TransparentPixelsOfEachKindAreLeftOutInOver)
{
	Canvas canvas(4, 1, kBlue);
	canvas.painter.SetDrawingMode(B_OP_OVER);

	BBitmap indexed(BRect(0, 0, 1, 0), B_CMAP8);
	uint8* bits = (uint8*)indexed.Bits();
	bits[0] = B_TRANSPARENT_MAGIC_CMAP8;
	bits[1] = BScreen().IndexForColor(255, 0, 0);
	canvas.painter.DrawBitmap(&indexed, BPoint(0, 0));

	BBitmap alpha(BRect(0, 0, 1, 0), B_RGBA15);
	uint16* pixels = (uint16*)alpha.Bits();
	pixels[0] = 0x7c00;          // red without its alpha bit
	pixels[1] = 0x8000 | 0x03e0; // green
	canvas.painter.DrawBitmap(&alpha, BPoint(2, 0));

	EXPECT_TRUE(canvas.Is(0, 0, kBlue));
	EXPECT_TRUE(canvas.Is(1, 0, kRed));
	EXPECT_TRUE(canvas.Is(2, 0, kBlue));
	EXPECT_TRUE(canvas.Is(3, 0, make_color(0, 255, 0)));
}

TEST(ColorSpaceTest, ImportBitsCopiesRectanglesAndLeavesOutWhatFallsOutside)
{
	// Four by two gray pixels 0, 10, 20, ... in rows of eight bytes.
	uint8 data[16];
	for (int32 i = 0; i < 16; i++)
		data[i] = (uint8)(i * 10);
	BBitmap bitmap(BRect(0, 0, 3, 3), B_RGB32);
	EXPECT_EQ(
		bitmap.ImportBits(data, sizeof(data), 8, B_GRAY8, BPoint(1, 0), BPoint(2, 1), 2, 2), B_OK);
	EXPECT_EQ(bitmap_pixel(bitmap, 2, 1), rgb(10, 10, 10));
	EXPECT_EQ(bitmap_pixel(bitmap, 3, 1), rgb(20, 20, 20));
	EXPECT_EQ(bitmap_pixel(bitmap, 2, 2), rgb(90, 90, 90));
	EXPECT_EQ(bitmap_pixel(bitmap, 1, 1), rgb(0, 0, 0));
	// Hanging over every edge: only what lands inside is copied.
	EXPECT_EQ(bitmap.ImportBits(data, sizeof(data), 8, B_GRAY8, BPoint(1, 1), BPoint(-1, 3), 9, 9),
		B_OK);
	EXPECT_EQ(bitmap_pixel(bitmap, 0, 3), rgb(100, 100, 100));
	EXPECT_EQ(bitmap_pixel(bitmap, 3, 3), rgb(130, 130, 130));
	EXPECT_EQ(bitmap_pixel(bitmap, 1, 2), rgb(0, 0, 0));
	// Rows of the data's own length, from an offset into the bitmap.
	EXPECT_EQ(bitmap.ImportBits(data, 8, 4, 16 * 3, B_GRAY8), B_OK);
	EXPECT_EQ(bitmap_pixel(bitmap, 0, 3), rgb(0, 0, 0));
	EXPECT_EQ(bitmap_pixel(bitmap, 3, 3), rgb(30, 30, 30));
	// Between bitmaps of different spaces and sizes.
	BBitmap small(BRect(0, 0, 1, 1), B_CMAP8);
	EXPECT_EQ(small.ImportBits(&bitmap), B_OK);
	EXPECT_EQ(bitmap_pixel(small, 0, 0), rgb(0, 0, 0));
	EXPECT_EQ(small.ImportBits(NULL), B_BAD_VALUE);
	EXPECT_EQ(bitmap.ImportBits(data, sizeof(data), 0, B_GRAY8, BPoint(0, 0), BPoint(0, 0), 1, 1),
		B_BAD_VALUE);
}

TEST(ColorSpaceTest, ScaledAndTiledBitmaps)
{
	// Black and white side by side.
	BBitmap pair(BRect(0, 0, 1, 0), B_RGB32);
	uint32* bits = (uint32*)pair.Bits();
	bits[0] = 0xff000000;
	bits[1] = 0xffffffff;

	Canvas nearest(8, 1, kRed);
	nearest.painter.DrawBitmap(&pair, pair.Bounds(), BRect(0, 0, 7, 0));
	EXPECT_TRUE(nearest.Is(3, 0, kBlack));
	EXPECT_TRUE(nearest.Is(4, 0, kWhite));

	Canvas smooth(8, 1, kRed);
	smooth.painter.DrawBitmap(&pair, pair.Bounds(), BRect(0, 0, 7, 0), B_FILTER_BITMAP_BILINEAR);
	EXPECT_TRUE(smooth.Is(0, 0, kBlack));
	EXPECT_TRUE(smooth.Is(7, 0, kWhite));
	uint32 middle = smooth.At(3, 0) & 0xff;
	EXPECT_GT(middle, 60u);
	EXPECT_LT(middle, 200u);
	EXPECT_LT(smooth.At(2, 0) & 0xff, middle);

	Canvas tiled(7, 2, kRed);
	tiled.painter.DrawTiledBitmap(
		&pair, pair.Bounds(), BRect(1, 0, 2, 0), BRect(0, 0, 6, 1), B_TILE_BITMAP);
	// Tiles from the one at (1, 0), both ways, in the area only.
	EXPECT_TRUE(tiled.Is(0, 0, kWhite));
	EXPECT_TRUE(tiled.Is(1, 0, kBlack));
	EXPECT_TRUE(tiled.Is(5, 1, kBlack));
	EXPECT_TRUE(tiled.Is(6, 1, kWhite));
	Canvas across(7, 2, kRed);
	across.painter.DrawTiledBitmap(
		&pair, pair.Bounds(), BRect(1, 0, 2, 0), BRect(0, 0, 6, 1), B_TILE_BITMAP_X);
	EXPECT_TRUE(across.Is(5, 0, kBlack));
	EXPECT_TRUE(across.Is(5, 1, kRed));
}

TEST(ColorSpaceTest, RunsOfARowReadAsPixelByPixel)
{
	// Rows of random bytes, each exactly as long as its pixels (so that a read past the end
	// shows under the address sanitizer), read as one run from several starting pixels: the
	// fast loops of each space against the pixel by pixel reading of a scaled copy, and the
	// processor's byte shuffles against the plain loops they replace.
	const int32 kWidths[] = {
		1, 2, 3, 4, 5, 7, 15, 16, 17, 31, 32, 33, 47, 48, 49, 63, 64, 65, 129};
	const int32 kStarts[] = {0, 1, 3};
	uint32 seed = 12345;
	auto next = [&seed]() {
		seed = seed * 1103515245 + 12345;
		return (uint8)(seed >> 16);
	};
	for (color_space space : kEverySpace) {
		for (int32 start : kStarts) {
			for (int32 count : kWidths) {
				SCOPED_TRACE(space_name(space) + " from " + std::to_string(start) + ", "
					+ std::to_string(count) + " pixels");
				std::vector<uint8> row(vkit::row_bytes(space, start + count));
				for (uint8& byte : row)
					byte = next();
				std::vector<int32> columns(count);
				for (int32 i = 0; i < count; i++)
					columns[i] = start + i;
				std::vector<uint32> run(count), single(count);
				ASSERT_TRUE(vkit::read_pixels(space, row.data(), start, count, run.data()));
				ASSERT_TRUE(
					vkit::read_pixels_at(space, row.data(), columns.data(), count, single.data()));
				ASSERT_EQ(run, single);

				std::vector<uint32> plain(count), vector(count);
				bool hasVector = false;
				if (space == B_RGB24 || space == B_RGB24_BIG) {
					const uint8* from = row.data() + start * 3;
					vkit::read_rgb24_plain(from, count, plain.data(), space == B_RGB24_BIG);
					hasVector =
						vkit::read_rgb24_vector(from, count, vector.data(), space == B_RGB24_BIG);
				} else if (space == B_CMAP8) {
					vkit::read_cmap8_plain(row.data() + start, count, plain.data());
					hasVector = vkit::read_cmap8_vector(row.data() + start, count, vector.data());
				} else {
					continue;
				}
				EXPECT_EQ(plain, single);
				if (hasVector) {
					EXPECT_EQ(vector, single);
				}
			}
		}
	}
}
