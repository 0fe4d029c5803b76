// The application's resources, compiled into the program, and its icons drawn from them.
#include "Resources.h"

#include <Roster.h>
#include <vkit/AppIdentity.h>

#include <vector>

#include "VILO.h"

namespace {

// Builds a 256-colour palette at compile time and turns letter drawings into palette-indexed icons
// with it. MakePalette fills the table, NearestIndex searches it to give each ink letter an index,
// and DrawIcon replaces letters with those indices, so the constants depend on one another in that
// order. The finished bytes are reached through kApplicationResources, and InstallApplicationIcons
// converts them back to 32-bit pixels through the same palette. The data is constant, so the
// functions at the end share no changing state.
struct Palette {
	rgb_color colors[256];
};

constexpr Palette
MakePalette()
{
	Palette palette = {};
	int index = 0;
	for (int r = 0; r < 6; r++) {
		for (int g = 0; g < 6; g++) {
			for (int b = 0; b < 6; b++)
				palette.colors[index++] = {uint8(r * 51), uint8(g * 51), uint8(b * 51), 255};
		}
	}
	for (int i = 0; i < 32; i++) {
		// Adding 15 before dividing by 31 rounds to the nearest value: step 16 gives 4095 / 31 =
		// 132, and step 31 gives exactly 255.
		uint8 value = uint8((i * 255 + 15) / 31);
		palette.colors[index++] = {value, value, value, 255};
	}
	const rgb_color interfaceColors[] = {
		{216, 216, 216, 255}, // panel
		{152, 152, 152, 255}, // bevel shadow
		{96, 96, 96, 255},    // bevel dark
		{255, 203, 0, 255},   // window tab
		{255, 236, 98, 255},  // tab light
		{196, 140, 0, 255},   // tab dark
		{0, 0, 229, 255},     // keyboard navigation
	};
	// The cube takes 0 to 215 and the greys 216 to 247, so these seven land on 248 to 254. One
	// more colour here would run into the transparent slot at 255.
	for (const rgb_color& color : interfaceColors)
		palette.colors[index++] = color;
	palette.colors[B_TRANSPARENT_MAGIC_CMAP8] = {0x77, 0x74, 0x77, 0};
	return palette;
}

constexpr Palette kPalette = MakePalette();

constexpr uint8
NearestIndex(int red, int green, int blue)
{
	int best = 0;
	// Larger than the greatest possible distance, 3 * 255 * 255, so the first entry is always
	// accepted.
	int bestDistance = 3 * 256 * 256;
	// Stopping before index 255 keeps an opaque colour from ever matching the transparent entry.
	for (int i = 0; i < B_TRANSPARENT_MAGIC_CMAP8; i++) {
		int dr = kPalette.colors[i].red - red;
		int dg = kPalette.colors[i].green - green;
		int db = kPalette.colors[i].blue - blue;
		int distance = dr * dr + dg * dg + db * db;
		// On a tie the lower index wins: white is in both the cube and the grey ramp, and the
		// answer is 215, not 247.
		if (distance < bestDistance) {
			best = i;
			bestDistance = distance;
		}
	}
	return uint8(best);
}

// The icons are drawn as rows of letters, one letter per pixel; '.' is transparent.
struct Ink {
	char letter;
	uint8 red, green, blue;
};

constexpr Ink kInks[] = {
	{'Y', 255, 203, 0},   // the yellow tab
	{'L', 255, 236, 98},  // its light edge, and the window's frame
	{'D', 196, 140, 0},   // its dark edge
	{'W', 255, 255, 255}, // the page
	{'G', 96, 96, 96},    // the page's shaded edge
	{'B', 40, 90, 220},   // lines of text
	{'K', 0, 0, 0},       // the shadow
};

// The palette index of each ink, looked up once.
struct InkIndices {
	uint8 index[sizeof(kInks) / sizeof(kInks[0])];
};

constexpr InkIndices
FindInkIndices()
{
	InkIndices indices = {};
	// Most inks match an entry exactly, such as 'Y' at 251; 'B' has no exact match and falls to
	// the cube colour 51, 102, 204 at index 52.
	for (size_t i = 0; i < sizeof(kInks) / sizeof(kInks[0]); i++)
		indices.index[i] = NearestIndex(kInks[i].red, kInks[i].green, kInks[i].blue);
	return indices;
}

constexpr InkIndices kInkIndices = FindInkIndices();

// The struct wraps the array because a function cannot return a bare array.
template<int Size>
struct IconBits {
	uint8 bits[Size * Size];
};

// A compile-time error when a row has the wrong length or an unknown letter.
template<int Size>
constexpr IconBits<Size>
DrawIcon(const char* const (&rows)[Size])
{
	IconBits<Size> icon = {};
	for (int y = 0; y < Size; y++) {
		// Runs one step past the last pixel to check that the terminator is there.
		for (int x = 0; x <= Size; x++) {
			char letter = rows[y][x];
			if (x == Size) {
				if (letter != '\0')
					throw "an icon row is too long";
				break;
			}
			uint8 index = B_TRANSPARENT_MAGIC_CMAP8;
			if (letter != '.') {
				size_t ink = 0;
				// A row that is too short brings its '\0' here; no ink has that letter, so the
				// search runs out and the throw stops constant evaluation before anything past the
				// string is read.
				while (ink < sizeof(kInks) / sizeof(kInks[0]) && kInks[ink].letter != letter)
					ink++;
				if (ink == sizeof(kInks) / sizeof(kInks[0]))
					throw "an icon row is too short or has an unknown letter";
				index = kInkIndices.index[ink];
			}
			icon.bits[y * Size + x] = index;
		}
	}
	return icon;
}

// The workbench's emblem, a yellow document window, without its grey ground.
constexpr const char* kLargeIconRows[kLargeIconSize] = {
	"................................",
	"................................",
	"..LLLLLLLLLLLLLLD...............",
	"..LYYYYYYYYYYYYYDK..............",
	"..LYDDDYYYYYYYYYDK..............",
	"..LYDDDYYYYYYYYYDK..............",
	"..LYYYYYYYYYYYYYDK..............",
	"..LYYYYYYYYYYYYYDK..............",
	"..DDDDDDDDDDDDDDDDDDDDDDDDDDD...",
	"..DLLLLLLLLLLLLLLLLLLLLLLLLLDK..",
	"..DLLLLLLLLLLLLLLLLLLLLLLLLLDK..",
	"..DLLGGGGGGGGGGGGGGGGGGGGGLLDK..",
	"..DLLGWWWWWWWWWWWWWWWWWWWWLLDK..",
	"..DLLGWWWWWWWWWWWWWWWWWWWWLLDK..",
	"..DLLGWWBBBBBBBBBBBBBBWWWWLLDK..",
	"..DLLGWWWWWWWWWWWWWWWWWWWWLLDK..",
	"..DLLGWWWWWWWWWWWWWWWWWWWWLLDK..",
	"..DLLGWWBBBBBBBBBBWWWWWWWWLLDK..",
	"..DLLGWWWWWWWWWWWWWWWWWWWWLLDK..",
	"..DLLGWWWWWWWWWWWWWWWWWWWWLLDK..",
	"..DLLGWWBBBBBBBBBBBBBBBWWWLLDK..",
	"..DLLGWWWWWWWWWWWWWWWWWWWWLLDK..",
	"..DLLGWWWWWWWWWWWWWWWWWWWWLLDK..",
	"..DLLGWWBBBBBBBWWWWWWWWWWWLLDK..",
	"..DLLGWWWWWWWWWWWWWWWWWWWWLLDK..",
	"..DLLGWWWWWWWWWWWWWWWWWWWWLLDK..",
	"..DLLLLLLLLLLLLLLLLLLLLLLLLLDK..",
	"..DLLLLLLLLLLLLLLLLLLLLLLLLLDK..",
	"..DDDDDDDDDDDDDDDDDDDDDDDDDDDK..",
	"...KKKKKKKKKKKKKKKKKKKKKKKKKKK..",
	"................................",
	"................................",
};

constexpr const char* kMiniIconRows[kMiniIconSize] = {
	"................",
	".LLLLLLLD.......",
	".LYDDYYYDK......",
	".LYYYYYYDK......",
	".DDDDDDDDDDDDD..",
	".DLLLLLLLLLLLDK.",
	".DLGGGGGGGGGLDK.",
	".DLGWWWWWWWWLDK.",
	".DLGWBBBBBWWLDK.",
	".DLGWWWWWWWWLDK.",
	".DLGWBBBBBBWLDK.",
	".DLGWWWWWWWWLDK.",
	".DLLLLLLLLLLLDK.",
	".DDDDDDDDDDDDDK.",
	"..KKKKKKKKKKKKK.",
	"................",
};

// Being constexpr forces DrawIcon to run in the compiler, which is what turns its throws into
// build errors.
constexpr IconBits<kLargeIconSize> kLargeIcon = DrawIcon(kLargeIconRows);
constexpr IconBits<kMiniIconSize> kMiniIcon = DrawIcon(kMiniIconRows);

} // namespace


// The values are matched to the struct's fields by position, so both must change together. The
// icon pointers refer to the constant arrays above, which last as long as the program.
const ApplicationResources kApplicationResources = {
	APP_SIGNATURE,
	"application/x-vnd.Be-elfexecutable",
	B_SINGLE_LAUNCH,
	{0, 3, 5, kVersionAlpha, 0, "VILO", "VILO Application Workbench"},
	{0, 0, 0, 0, 0, "", ""},
	NULL,
	0,
	kLargeIcon.bits,
	kMiniIcon.bits,
};


const rgb_color*
SystemPalette()
{
	return kPalette.colors;
}


// Searches 255 entries on each call.
uint8
IndexForColor(uint8 red, uint8 green, uint8 blue)
{
	return NearestIndex(red, green, blue);
}


void
InstallApplicationIcons()
{
	struct Icon {
		const uint8* bits;
		int32 size;
	};
	const Icon icons[] = {{kApplicationResources.largeIcon, kLargeIconSize},
		{kApplicationResources.miniIcon, kMiniIconSize}};
	for (const Icon& icon : icons) {
		std::vector<uint32> pixels((size_t)icon.size * icon.size);
		for (size_t i = 0; i < pixels.size(); i++) {
			rgb_color color = kPalette.colors[icon.bits[i]];
			// Pixels are packed as alpha, red, green, blue from the top byte down: the tab yellow
			// 255, 203, 0 becomes 0xffffcb00. The transparent index is tested first because its
			// palette entry still holds a grey, which would otherwise be drawn opaque.
			pixels[i] = icon.bits[i] == B_TRANSPARENT_MAGIC_CMAP8
				? 0
				: 0xff000000u | (uint32)color.red << 16 | (uint32)color.green << 8 | color.blue;
		}
		vkit::SetApplicationIcon(icon.size, pixels.data());
	}
}
