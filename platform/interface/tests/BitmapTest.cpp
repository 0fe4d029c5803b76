/* Tests of BBitmap: its shape, its bits, PNG files and the system colours. */

#include "PainterFixture.h"

#include <Bitmap.h>
#include <InterfaceDefs.h>

#include "interface/Png.h"

#include <unistd.h>

TEST(BitmapTest, ShapeFollowsBoundsAndSpace)
{
	struct Case {
		BRect bounds;
		color_space space;
		int32 bytesPerRow;
		int32 length;
	};
	// BRect edges are inclusive, so (0, 0, 4, 1) is five pixels by two. In B_RGB24 its rows need
	// 15 bytes, padded to 16, which makes 32 in all; five gray pixels are padded to 8.
	const Case cases[] = {
		{BRect(0, 0, 23, 23), B_RGB32, 96, 96 * 24},
		{BRect(0, 0, 31, 31), B_RGBA32, 128, 128 * 32},
		{BRect(0, 0, 4, 1), B_RGB24, 16, 32},
		{BRect(10, 10, 14, 12), B_GRAY8, 8, 24},
	};
	for (const Case& c : cases) {
		BBitmap bitmap(c.bounds, c.space);
		ASSERT_EQ(bitmap.InitCheck(), B_OK);
		EXPECT_EQ(bitmap.BytesPerRow(), c.bytesPerRow);
		EXPECT_EQ(bitmap.BitsLength(), c.length);
		// The bitmap keeps only the size of the bounds and starts at (0, 0): (10, 10, 14, 12)
		// comes back as (0, 0, 4, 2).
		EXPECT_EQ(bitmap.Bounds(), BRect(0, 0, c.bounds.Width(), c.bounds.Height()));
		EXPECT_EQ(bitmap.ColorSpace(), c.space);
	}
	BBitmap invalid(BRect(0, 0, -1, -1), B_RGB32);
	EXPECT_NE(invalid.InitCheck(), B_OK);
	EXPECT_FALSE(invalid.IsValid());
	EXPECT_EQ(invalid.Bits(), nullptr);
	BBitmap unknown(BRect(0, 0, 3, 3), (color_space)0x4242);
	EXPECT_EQ(unknown.InitCheck(), B_BAD_VALUE);
}

TEST(BitmapTest, SetBitsTakesPackedRedGreenBlue)
{
	// An icon array: 24 x 24 pixels of red, green, blue; the first pixel 255, 236, 98.
	std::vector<uint8> icon(1728, 0);
	icon[0] = 255;
	icon[1] = 236;
	icon[2] = 98;
	icon[1725] = 1;
	icon[1726] = 2;
	icon[1727] = 3;
	BBitmap bitmap(BRect(0, 0, 23, 23), B_RGB32);
	// For SetBits(), B_RGB32 data is three bytes a pixel without padding: 1728 bytes fill all 576
	// pixels, which take 2304 bytes in the bitmap.
	bitmap.SetBits(icon.data(), (int32)icon.size(), 0, B_RGB32);
	const uint8* bits = (const uint8*)bitmap.Bits();
	// In memory: blue, green, red, alpha.
	EXPECT_EQ(bits[0], 98);
	EXPECT_EQ(bits[1], 236);
	EXPECT_EQ(bits[2], 255);
	EXPECT_EQ(bits[3], 255);
	const uint8* last = bits + bitmap.BitsLength() - 4;
	EXPECT_EQ(last[0], 3);
	EXPECT_EQ(last[2], 1);
	EXPECT_EQ(last[3], 255);

	// Drawn, it shows the colour it was given.
	Canvas canvas;
	canvas.painter.DrawBitmap(&bitmap, BPoint(0, 0));
	EXPECT_TRUE(canvas.Is(0, 0, make_color(255, 236, 98)));

	// Too much data, or an offset, stays inside the bitmap.
	std::vector<uint8> more(4000, 7);
	// Offset 96 is the start of the second row. The data holds 1333 whole pixels but only 552
	// remain from there, so the rest must be dropped. The first row keeps its colours.
	bitmap.SetBits(more.data(), (int32)more.size(), 96, B_RGB32);
	EXPECT_EQ(bits[2], 255);
	EXPECT_EQ(bits[96], 7);
	// An offset at the end or before the start writes nothing.
	bitmap.SetBits(more.data(), 10, bitmap.BitsLength(), B_RGB32);
	bitmap.SetBits(more.data(), 10, -4, B_RGB32);
	EXPECT_EQ(bits[0], 98);
}

TEST(BitmapTest, PngRoundTripAndErrors)
{
	vkit::Image image;
	image.width = 5;
	image.height = 3;
	// The largest colour, 14 * 0x0a1b2c = 0x8d7c68, fits in 24 bits, so every pixel stays opaque.
	for (int32 i = 0; i < 15; i++)
		image.pixels.push_back(0xff000000 | (uint32)(i * 0x0a1b2c));
	std::string name = ::testing::TempDir() + "vkit-png-XXXXXX";
	// mkstemp() fills in the name in place and creates the file; the descriptor is closed because
	// write_png() takes a path.
	int fd = mkstemp(&name[0]);
	ASSERT_GE(fd, 0);
	close(fd);
	const char* path = name.c_str();
	ASSERT_EQ(vkit::write_png(path, image), B_OK);
	vkit::Image back;
	ASSERT_EQ(vkit::read_png(path, &back), B_OK);
	EXPECT_EQ(back.width, 5);
	EXPECT_EQ(back.height, 3);
	EXPECT_EQ(back.pixels, image.pixels);

	// A file that is there but holds no PNG must fail too; once it is unlinked, the error must say
	// that it is missing.
	FILE* file = fopen(path, "w");
	fputs("not a picture", file);
	fclose(file);
	EXPECT_NE(vkit::read_png(path, &back), B_OK);
	unlink(path);
	EXPECT_EQ(vkit::read_png(path, &back), B_ENTRY_NOT_FOUND);
	EXPECT_NE(vkit::write_png("/nonexistent-folder/x.png", image), B_OK);
}

TEST(BitmapTest, SystemColours)
{
	EXPECT_EQ(ui_color(B_PANEL_BACKGROUND_COLOR), make_color(216, 216, 216));
	EXPECT_EQ(ui_color(B_KEYBOARD_NAVIGATION_COLOR), make_color(0, 0, 229));
	rgb_color darker = tint_color(ui_color(B_PANEL_BACKGROUND_COLOR), B_DARKEN_2_TINT);
	EXPECT_LT(darker.red, 216);
	EXPECT_EQ(tint_color(make_color(100, 100, 100), B_DARKEN_MAX_TINT), make_color(0, 0, 0));
	EXPECT_EQ(
		tint_color(make_color(100, 100, 100), B_LIGHTEN_MAX_TINT), make_color(255, 255, 255));
	// Mixed by amount (alpha too); blended by the second colour's alpha, keeping the first's.
	rgb_color black = make_color(0, 0, 0, 255), white = make_color(255, 255, 255, 0);
	EXPECT_EQ(mix_color(black, white, 0), black);
	EXPECT_EQ(mix_color(black, white, 255), white);
	// At 128 of 255 the colour is 255 * 128 / 255 = 128, while the alpha falls from 255 towards 0
	// and reaches 127.
	EXPECT_EQ(mix_color(black, white, 128), make_color(128, 128, 128, 127));
	// This white has alpha 0, so even the full amount leaves black as it was.
	EXPECT_EQ(blend_color(black, white, 255), black);
	EXPECT_EQ(
		blend_color(black, make_color(255, 255, 255, 255), 128), make_color(128, 128, 128, 255));
}
