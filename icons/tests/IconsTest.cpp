// The icon arrays: their sizes, and the faces that each pair of pictures shows.
#include "Icons.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The name goes into failure messages and also picks out the one pair whose inner pixels are not
// compared.
struct Pair {
	const char* name;
	const unsigned char* normal;
	const unsigned char* pressed;
};

// PAIR(blank) becomes {"blank", blank, blankinverse}, so a pressed picture must carry its normal
// one's name plus "inverse" or the table won't compile.
#define PAIR(n)           \
	{                     \
#n, n, n##inverse \
	}
const Pair kPairs[] = {
	PAIR(vilonew),
	PAIR(viloload),
	PAIR(vilosave),
	PAIR(vilosaveas),
	PAIR(viloprint),
	PAIR(vilomake),
	PAIR(vilojam),
	PAIR(vilocompile),
	PAIR(vilooptions),
	PAIR(vilohelp),
	PAIR(projectplusicon),
	PAIR(projectremoveicon),
	PAIR(stringviewicon),
	PAIR(vilotextcontrol),
	PAIR(menuplusicon),
	PAIR(menuremoveicon),
	PAIR(blank),
	PAIR(vilobutton),
};
#undef PAIR

struct Rgb {
	int r, g, b;
};

// Pixels are three bytes each, row after row without padding: at width 24, pixel (2, 1) starts at
// byte (24 + 2) * 3 = 78. Nothing checks x and y against the array.
Rgb
PixelAt(const unsigned char* array, int width, int x, int y)
{
	const unsigned char* p = array + (y * width + x) * 3;
	return {p[0], p[1], p[2]};
}

bool
IsLight(Rgb c)
{
	// Either of two greys passes, but the three channels must be equal.
	return (c.r == 216 || c.r == 221) && c.g == c.r && c.b == c.r;
}

bool
IsBlack(Rgb c)
{
	return c.r == 0 && c.g == 0 && c.b == 0;
}

// The raised frame: light top row and left column, black bottom row and
// right column but for their first pixel. Pressed: the same, swapped.
void
ExpectFrame(const char* name, const unsigned char* array, bool pressed)
{
	auto topLeft = pressed ? IsBlack : IsLight;
	auto bottomRight = pressed ? IsLight : IsBlack;
	for (int i = 0; i < 24; i++) {
		EXPECT_TRUE(topLeft(PixelAt(array, 24, i, 0))) << name << " top row at " << i;
		EXPECT_TRUE(topLeft(PixelAt(array, 24, 0, i))) << name << " left column at " << i;
		// Pixel 0 of the bottom row belongs to the left column, and pixel 0 of the right column to
		// the top row, so both follow the top left rule.
		auto bottomRule = i == 0 ? topLeft : bottomRight;
		EXPECT_TRUE(bottomRule(PixelAt(array, 24, i, 23))) << name << " bottom row at " << i;
		EXPECT_TRUE(bottomRule(PixelAt(array, 24, 23, i))) << name << " right column at " << i;
	}
}

} // namespace

TEST(IconsTest, ArraysHaveTheirSizes)
{
	EXPECT_EQ(sizeof(vilonew), 24u * 24 * 3);
	EXPECT_EQ(sizeof(viloimageicon), 32u * 32 * 3);
	EXPECT_EQ(sizeof(tipicon), 32u * 32 * 3);
}

TEST(IconsTest, PairsAreRaisedAndSunkenFacesOfOneGlyph)
{
	for (const Pair& pair : kPairs) {
		ExpectFrame(pair.name, pair.normal, false);
		ExpectFrame((std::string(pair.name) + "inverse").c_str(), pair.pressed, true);
		if (std::string(pair.name) == "vilohelp")
			continue; // its glyph is shaded differently when pressed
		// Only x and y from 1 to 22 are compared, since the frame around them swaps its colours.
		for (int y = 1; y < 23; y++) {
			for (int x = 1; x < 23; x++) {
				Rgb a = PixelAt(pair.normal, 24, x, y), b = PixelAt(pair.pressed, 24, x, y);
				// ASSERT ends the test at the first differing pixel instead of reporting up to 484
				// of them per pair.
				ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b)
					<< pair.name << " differs inside the frame at " << x << "," << y;
			}
		}
	}
}

TEST(IconsTest, LargePicturesStandOnGreyWithoutFrame)
{
	for (const unsigned char* array : {viloimageicon, tipicon}) {
		// The lower right corner is not among those checked.
		for (auto corner : {std::pair{0, 0}, {31, 0}, {0, 31}}) {
			Rgb c = PixelAt(array, 32, corner.first, corner.second);
			EXPECT_EQ(c.r, 119);
			EXPECT_EQ(c.g, 116);
			EXPECT_EQ(c.b, 119);
		}
	}
}
