/*
 * Draws the workbench's icon images and writes them as TGA files.
 *
 * The TGA files in icons/ are the sources of the icon arrays; the build turns
 * each into a C array with tgaconv. Run this program only to change a
 * picture:  drawicons OUTPUT_FOLDER
 *
 * Every 24 x 24 picture comes as a pair that differs only in its outermost
 * frame: raised (light top and left, black bottom and right) for the normal
 * face, sunken for the pressed one. The 32 x 32 pictures have no frame and a
 * grey ground.
 */

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Color {
	uint8_t r, g, b;
};

const Color kWhite = {255, 255, 255};
const Color kBlack = {0, 0, 0};
const Color kFrameLight = {216, 216, 216};
// Some pictures also paint with this colour to erase what they drew before, so those need it as
// their ground.
const Color kGround = {240, 240, 240};
const Color kEmblemGround = {119, 116, 119};
const Color kYellow = {255, 203, 0};
const Color kYellowLight = {255, 236, 98};
const Color kYellowDark = {196, 140, 0};
const Color kGrey = {168, 168, 168};
const Color kGreyLight = {208, 208, 208};
const Color kGreyDark = {96, 96, 96};
const Color kBlue = {40, 90, 220};
const Color kBlueLight = {110, 190, 255};
const Color kBlueDark = {20, 50, 140};
const Color kRed = {220, 30, 30};
const Color kRedDark = {140, 10, 10};

// A picture held as rows from the top down. The drawing methods all end in Set(), which clips, so
// a shape may reach past the edge. Later calls paint over earlier ones; there is no blending.
class Image {
public:
	Image(int width, int height, Color ground) :
		fWidth(width),
		fHeight(height),
		fPixels(width * height, ground)
	{
	}

	int Width() const { return fWidth; }
	int Height() const { return fHeight; }

	void Set(int x, int y, Color c)
	{
		// Pixels outside are dropped silently. Inside, the index counts whole rows first: (3, 2)
		// in a picture 24 wide is 2 * 24 + 3 = 51.
		if (x >= 0 && y >= 0 && x < fWidth && y < fHeight)
			fPixels[y * fWidth + x] = c;
	}

	// Unlike Set() this does not check the range; the caller must stay inside the picture.
	Color Get(int x, int y) const { return fPixels[y * fWidth + x]; }

	// Inclusive corners, as the kit's rectangles.
	void Fill(int left, int top, int right, int bottom, Color c)
	{
		// Both corners count, so 3, 5, 9, 7 paints 7 x 3 pixels. If right is less than left or
		// bottom less than top, nothing is painted.
		for (int y = top; y <= bottom; y++) {
			for (int x = left; x <= right; x++)
				Set(x, y, c);
		}
	}

	void Box(int left, int top, int right, int bottom, Color c)
	{
		Line(left, top, right, top, c);
		Line(left, bottom, right, bottom, c);
		Line(left, top, left, bottom, c);
		Line(right, top, right, bottom, c);
	}

	// A raised box: light top and left edges, dark bottom and right.
	void Bevel(int left, int top, int right, int bottom, Color face, Color light, Color dark)
	{
		Fill(left, top, right, bottom, face);
		Line(left, top, right, top, light);
		Line(left, top, left, bottom, light);
		// The dark edges come last and therefore own the bottom left and top right corners.
		Line(left, bottom, right, bottom, dark);
		Line(right, top, right, bottom, dark);
	}

	void Line(int x0, int y0, int x1, int y1, Color c)
	{
		// Bresenham's algorithm: dx is kept positive and dy negative, and error decides after each
		// pixel whether to step in x, in y or in both. From (0, 0) to (3, 1) it sets (0, 0), (1,
		// 0), (2, 1) and (3, 1).
		int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
		int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
		int error = dx + dy;
		while (true) {
			Set(x0, y0, c);
			// Tested after the pixel is set, so both end points are painted and a line of length
			// zero still gives one dot.
			if (x0 == x1 && y0 == y1)
				break;
			int e2 = 2 * error;
			if (e2 >= dy) {
				error += dy;
				x0 += sx;
			}
			if (e2 <= dx) {
				error += dx;
				y0 += sy;
			}
		}
	}

	void ThickLine(int x0, int y0, int x1, int y1, int width, Color c)
	{
		// The copies are shifted right and down only, so the points name the pen's top left
		// corner: x 13 from y 7 to 14 with width 2 covers columns 13 to 14 and rows 7 to 15.
		for (int oy = 0; oy < width; oy++) {
			for (int ox = 0; ox < width; ox++)
				Line(x0 + ox, y0 + oy, x1 + ox, y1 + oy, c);
		}
	}

	// Fills the polygon by the even-odd rule, sampling pixel centres.
	void Polygon(const std::vector<std::pair<float, float>>& points, Color c)
	{
		for (int y = 0; y < fHeight; y++) {
			float sy = y + 0.5f;
			std::vector<float> crossings;
			for (size_t i = 0; i < points.size(); i++) {
				auto a = points[i];
				// The modulo joins the last point to the first, so callers need not repeat the
				// starting point.
				auto b = points[(i + 1) % points.size()];
				// Counting an end point on the sampling line as above it makes a shared vertex
				// count once per real crossing. It also skips horizontal edges, for which the
				// division below would be by zero.
				if ((a.second <= sy) != (b.second <= sy)) {
					float t = (sy - a.second) / (b.second - a.second);
					crossings.push_back(a.first + t * (b.first - a.first));
				}
			}
			std::sort(crossings.begin(), crossings.end());
			// Sorted crossings are taken in pairs: inside between the first and second, outside up
			// to the third. The open folder's flap crosses row 11 at 5.8125 and 21.8125, which
			// paints columns 6 to 21.
			for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
				for (int x = 0; x < fWidth; x++) {
					float sx = x + 0.5f;
					if (sx >= crossings[i] && sx < crossings[i + 1])
						Set(x, y, c);
				}
			}
		}
	}

	void Disc(float cx, float cy, float radius, Color c)
	{
		for (int y = 0; y < fHeight; y++) {
			for (int x = 0; x < fWidth; x++) {
				// The centre is given in edge coordinates, where column 9 has its middle at 9.5. A
				// disc at 9.5 with radius 3.5 thus spans columns 6 to 12.
				float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
				if (dx * dx + dy * dy <= radius * radius)
					Set(x, y, c);
			}
		}
	}

	void Ring(float cx, float cy, float outer, float inner, Color c)
	{
		for (int y = 0; y < fHeight; y++) {
			for (int x = 0; x < fWidth; x++) {
				float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
				float d = dx * dx + dy * dy;
				if (d <= outer * outer && d >= inner * inner)
					Set(x, y, c);
			}
		}
	}

	// Writes an uncompressed true-colour TGA, 24 bits, bottom row first.
	bool WriteTGA(const std::string& path) const
	{
		FILE* file = fopen(path.c_str(), "wb");
		if (file == NULL)
			return false;
		// Fields left at zero mean no image ID, no colour map and an origin at the bottom left,
		// which is why the rows are written from the last to the first.
		uint8_t header[18] = {};
		header[2] = 2;
		// Sizes are stored in two bytes, low byte first.
		header[12] = fWidth & 0xFF;
		header[13] = fWidth >> 8;
		header[14] = fHeight & 0xFF;
		header[15] = fHeight >> 8;
		header[16] = 24;
		fwrite(header, 1, sizeof(header), file);
		for (int y = fHeight - 1; y >= 0; y--) {
			for (int x = 0; x < fWidth; x++) {
				Color c = Get(x, y);
				// TGA stores blue first, the reverse of the order in Color.
				uint8_t bgr[3] = {c.b, c.g, c.r};
				fwrite(bgr, 1, 3, file);
			}
		}
		// Buffered bytes may reach the disk only now, so the result of closing counts towards
		// success.
		return fclose(file) == 0;
	}

private:
	int fWidth;
	int fHeight;
	std::vector<Color> fPixels;
};


// The outermost frame of a 24 x 24 button face.
void
DrawFrame(Image& image, bool pressed)
{
	// The width serves for both directions, so the image must be square.
	int last = image.Width() - 1;
	Color topLeft = pressed ? kBlack : kFrameLight;
	Color bottomRight = pressed ? kFrameLight : kBlack;
	image.Line(0, 0, last, 0, topLeft);
	image.Line(0, 0, 0, last, topLeft);
	// Starting at 1 leaves the bottom left and top right corners in the colour of the top and left
	// edges.
	image.Line(1, last, last, last, bottomRight);
	image.Line(last, 1, last, last, bottomRight);
}


void
DrawFolder(Image& image, bool open)
{
	// The tab, then the body.
	image.Fill(3, 5, 9, 7, kYellowDark);
	image.Fill(4, 6, 8, 7, kYellow);
	image.Bevel(3, 7, 20, 18, kYellow, kYellowLight, kYellowDark);
	image.Box(3, 7, 20, 18, kYellowDark);
	if (open) {
		// The front flap, tilted forward.
		image.Polygon({{6, 11}, {22, 11}, {19, 19}, {3, 19}}, kYellowLight);
		image.Line(6, 11, 21, 11, kYellowDark);
		image.Line(21, 11, 19, 18, kYellowDark);
		image.Line(3, 18, 19, 18, kYellowDark);
		image.Line(6, 11, 3, 18, kYellowDark);
	}
}


void
DrawFloppy(Image& image, int left, int top, int size, Color body, Color dark)
{
	// The corners are inclusive, hence the minus one: left 4 and size 16 end at column 19.
	int right = left + size - 1, bottom = top + size - 1;
	image.Fill(left, top, right, bottom, body);
	image.Box(left, top, right, bottom, dark);
	// The shutter at the top and the label at the bottom.
	int shutterLeft = left + size / 4, shutterRight = right - size / 4;
	// The parts scale with the size by integer division. For size 16 at (4, 4) the shutter covers
	// columns 8 to 15 and rows 5 to 9.
	image.Fill(shutterLeft, top + 1, shutterRight, top + size / 3, kGreyLight);
	image.Fill(shutterRight - 2, top + 2, shutterRight - 1, top + size / 3 - 1, kGreyDark);
	image.Fill(left + 2, bottom - size / 3 + 1, right - 2, bottom - 1, kWhite);
	image.Line(left + 3, bottom - size / 4, right - 3, bottom - size / 4, kGreyLight);
	// One pixel in the ground colour cuts off the top right corner.
	image.Set(right, top, kGround);
}


void
DrawPlus(Image& image, int cx, int cy, int arm)
{
	// Both dark bars go down before the yellow ones, otherwise the second dark bar would cut
	// through the yellow core. With arm 5 around 8 the dark bar runs from 3 to 13 and the yellow
	// from 4 to 12.
	image.Fill(cx - arm, cy - 1, cx + arm, cy + 1, kYellowDark);
	image.Fill(cx - 1, cy - arm, cx + 1, cy + arm, kYellowDark);
	image.Fill(cx - arm + 1, cy, cx + arm - 1, cy, kYellow);
	image.Fill(cx, cy - arm + 1, cx, cy + arm - 1, kYellow);
}


void
DrawCross(Image& image)
{
	// With a pen of 3 the strokes reach from 5 to 18, leaving five free pixels on each side of a
	// 24-pixel face.
	image.ThickLine(5, 5, 16, 16, 3, kRed);
	image.ThickLine(16, 5, 5, 16, 3, kRed);
	image.Line(5, 8, 13, 16, kRedDark);
	image.Line(16, 8, 8, 16, kRedDark);
}


void
DrawBoxWithMark(Image& image, const std::vector<std::pair<int, int>>& mark)
{
	image.Bevel(4, 4, 19, 19, kGrey, kGreyLight, kGreyDark);
	image.Box(3, 3, 20, 20, kGreyDark);
	// The points form one connected stroke. Writing i + 1 < size() keeps an empty list from
	// wrapping below zero, so only the box is drawn.
	for (size_t i = 0; i + 1 < mark.size(); i++) {
		image.ThickLine(
			mark[i].first, mark[i].second, mark[i + 1].first, mark[i + 1].second, 2, kBlack);
	}
}


// A 3 x 5 pixel font, enough for the text-control picture.
void
DrawLetters(Image& image, int x, int y, const char* text, Color c)
{
	// Each glyph is one string of 24 characters, 4 columns by 6 rows; the adjacent literals are
	// merged by the compiler and the commas separate the glyphs.
	static const char* kGlyphs[] = {
		// a
		"...."
		".##."
		"...#"
		".###"
		"#..#"
		".###",
		// b
		"#..."
		"#..."
		"###."
		"#..#"
		"#..#"
		"###.",
	};
	// Advancing by 5 leaves one empty column between letters. Whatever is not an 'a' is drawn as
	// the second glyph.
	for (const char* p = text; *p != '\0'; p++, x += 5) {
		const char* glyph = kGlyphs[*p == 'a' ? 0 : 1];
		for (int row = 0; row < 6; row++) {
			for (int col = 0; col < 4; col++) {
				if (glyph[row * 4 + col] == '#')
					image.Set(x + col, y + row, c);
			}
		}
	}
}


void
DrawQuestionMark(Image& image, bool pressed)
{
	// The pressed face swaps the two yellows, so here the pair differs inside the frame too.
	Color face = pressed ? kYellowDark : kYellow;
	Color shade = pressed ? kYellow : kYellowDark;
	image.Ring(12, 9, 6, 3, face);
	// Only the upper arc and the right side of the ring stay.
	image.Fill(1, 9, 11, 15, kGround);
	// The stem overlaps the area just erased from the ring, so it has to be drawn afterwards.
	image.Fill(9, 13, 14, 16, face);
	image.Fill(10, 18, 13, 21, face);
	image.Line(9, 16, 14, 16, shade);
	image.Line(10, 21, 13, 21, shade);
	image.Line(17, 7, 17, 11, shade);
}


// The name becomes the base name of the output files. The draw function runs once for each face on
// a fresh image and may ignore the pressed flag.
struct Icon {
	const char* name;
	std::function<void(Image&, bool pressed)> draw;
	Color ground;
};


const std::vector<Icon>&
ButtonIcons()
{
	static const std::vector<Icon> icons = {
		{"vilonew", [](Image& i, bool) { DrawFolder(i, false); }, kGround},
		{"viloload", [](Image& i, bool) { DrawFolder(i, true); }, kGround},
		{"vilosave", [](Image& i, bool) { DrawFloppy(i, 4, 4, 16, kYellow, kYellowDark); },
			kGround},
		{"vilosaveas",
			[](Image& i, bool) {
				DrawFloppy(i, 3, 3, 13, kBlue, kBlueDark);
				// Drawn second, so the red disk covers the lower right part of the blue one.
				DrawFloppy(i, 8, 8, 13, kRed, kRedDark);
			},
			kGround},
		{"viloprint",
			[](Image& i, bool) {
				i.Fill(7, 3, 16, 10, kWhite);
				i.Box(7, 3, 16, 10, kGreyDark);
				i.Line(9, 5, 14, 5, kGrey);
				i.Line(9, 7, 14, 7, kGrey);
				i.Bevel(3, 10, 20, 17, kGrey, kGreyLight, kGreyDark);
				i.Box(3, 10, 20, 17, kBlack);
				// The sheet comes after the printer's body and starts at row 15, so it seems to
				// come out in front.
				i.Fill(6, 15, 17, 20, kWhite);
				i.Box(6, 15, 17, 20, kGreyDark);
				i.Set(17, 12, {60, 200, 60});
			},
			kGround},
		{"vilomake",
			[](Image& i, bool) {
				DrawBoxWithMark(i, {});
				// The strokes branch, so they cannot be passed as a single mark; the box gets an
				// empty one and each segment is drawn by itself.
				for (auto seg : std::vector<std::vector<std::pair<int, int>>>{{{7, 16}, {7, 9}},
						 {{7, 9}, {10, 8}}, {{10, 8}, {11, 10}}, {{11, 10}, {11, 16}},
						 {{11, 9}, {14, 8}}, {{14, 8}, {15, 10}}, {{15, 10}, {15, 16}}}) {
					i.ThickLine(
						seg[0].first, seg[0].second, seg[1].first, seg[1].second, 2, kBlack);
				}
			},
			kGround},
		{"vilojam",
			[](Image& i, bool) {
				DrawBoxWithMark(i, {{9, 7}, {15, 7}});
				i.ThickLine(13, 7, 13, 14, 2, kBlack);
				i.ThickLine(13, 14, 11, 16, 2, kBlack);
				i.ThickLine(11, 16, 8, 15, 2, kBlack);
				i.ThickLine(8, 15, 7, 13, 2, kBlack);
			},
			kGround},
		{"vilocompile",
			[](Image& i, bool) {
				i.Polygon({{3, 12}, {6, 9}, {10, 13}, {18, 4}, {21, 7}, {10, 19}}, kBlueLight);
				i.Line(10, 19, 21, 7, kBlueDark);
				i.Line(3, 12, 10, 19, kBlueDark);
			},
			kGround},
		{"vilooptions",
			[](Image& i, bool) {
				i.Fill(3, 4, 20, 19, kGreyLight);
				i.Box(3, 4, 20, 19, kGreyDark);
				i.Fill(4, 5, 19, 7, kYellow);
				i.Line(4, 8, 19, 8, kGreyDark);
				i.Fill(6, 11, 17, 13, kWhite);
				i.Box(6, 11, 17, 13, kGreyDark);
				i.Fill(6, 15, 17, 17, kWhite);
				i.Box(6, 15, 17, 17, kGreyDark);
			},
			kGround},
		{"vilohelp", [](Image& i, bool pressed) { DrawQuestionMark(i, pressed); }, kGround},
		{"projectplusicon",
			[](Image& i, bool) {
				DrawPlus(i, 8, 8, 5);
				DrawPlus(i, 15, 15, 5);
			},
			kGround},
		{"projectremoveicon", [](Image& i, bool) { DrawCross(i); }, kGround},
		{"stringviewicon",
			[](Image& i, bool) {
				i.Fill(5, 5, 18, 18, kWhite);
				i.Box(5, 5, 18, 18, kGrey);
			},
			kGround},
		{"vilotextcontrol",
			[](Image& i, bool) {
				i.Fill(2, 7, 21, 16, kWhite);
				i.Line(2, 7, 21, 7, kGreyDark);
				i.Line(2, 7, 2, 16, kGreyDark);
				i.Line(2, 16, 21, 16, kGreyLight);
				i.Line(21, 7, 21, 16, kGreyLight);
				DrawLetters(i, 5, 9, "ab", kBlack);
				i.Line(16, 9, 16, 14, kBlue);
			},
			kGround},
		{"menuplusicon",
			[](Image& i, bool) {
				DrawPlus(i, 8, 8, 5);
				DrawPlus(i, 15, 15, 5);
			},
			kGround},
		{"menuremoveicon", [](Image& i, bool) { DrawCross(i); }, kGround},
		{"blank", [](Image& i, bool) { i.Box(3, 3, 20, 20, kGrey); }, kGround},
		{"vilobutton",
			[](Image& i, bool) {
				i.Bevel(3, 7, 20, 16, kGreyLight, kWhite, kGreyDark);
				i.Box(2, 6, 21, 17, kBlack);
			},
			kGround},
	};
	return icons;
}


Image
DrawEmblem()
{
	Image image(32, 32, kEmblemGround);
	// A document window: a yellow tab for its title, a white page below.
	image.Fill(5, 4, 19, 8, kYellow);
	image.Line(5, 4, 19, 4, kYellowLight);
	image.Line(5, 4, 5, 8, kYellowLight);
	image.Line(19, 4, 19, 8, kYellowDark);
	image.Fill(7, 6, 9, 7, kYellowDark);
	image.Fill(5, 9, 27, 27, kYellowLight);
	image.Box(5, 9, 27, 27, kYellowDark);
	image.Fill(8, 12, 24, 24, kWhite);
	image.Line(8, 12, 24, 12, kGreyDark);
	image.Line(8, 12, 8, 24, kGreyDark);
	// The remainder varies the line lengths: rows 15, 18 and 21 end at columns 11, 19 and 14. It
	// is at most 12, so a line ends by column 22, inside the page.
	for (int y = 15; y <= 22; y += 3)
		image.Line(10, y, 10 + (y * 7) % 13, y, kBlue);
	// The shadow lies one pixel outside the box, which ends at 27.
	image.Line(6, 28, 28, 28, kBlack);
	image.Line(28, 10, 28, 28, kBlack);
	return image;
}


Image
DrawTipFigure()
{
	Image image(32, 32, kEmblemGround);
	const Color skin = {250, 205, 160};
	const Color shirt = {60, 140, 60};
	// The figure: head, body, legs, an arm reaching to the thermometer.
	image.Disc(9.5f, 7.5f, 3.5f, skin);
	image.Fill(7, 11, 12, 21, shirt);
	image.Fill(7, 22, 8, 29, kBlueDark);
	image.Fill(11, 22, 12, 29, kBlueDark);
	image.ThickLine(12, 13, 19, 15, 2, skin);
	image.Set(8, 7, kBlack);
	image.Set(11, 7, kBlack);
	// The thermometer, almost as tall as the picture.
	image.Fill(20, 2, 25, 24, kWhite);
	image.Box(20, 2, 25, 24, kGreyDark);
	// The column runs one row past the tube's bottom edge at 24, so it joins the bulb drawn next.
	image.Fill(22, 10, 23, 25, kRed);
	image.Disc(22.9f, 27.0f, 3.6f, kRed);
	image.Ring(22.9f, 27.0f, 3.8f, 3.0f, kRedDark);
	for (int y = 4; y <= 20; y += 4)
		image.Line(21, y, 22, y, kGreyDark);
	return image;
}

} // namespace


int
main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
		return 1;
	}
	// The folder must already exist, since opening a file for writing does not create it.
	std::string folder = argv[1];
	int failures = 0;
	// A failed file is reported and counted but does not stop the rest; the count decides the exit
	// status.
	auto write = [&](const Image& image, const std::string& name) {
		if (!image.WriteTGA(folder + "/" + name + ".tga")) {
			fprintf(stderr, "drawicons: cannot write %s/%s.tga\n", folder.c_str(), name.c_str());
			failures++;
		}
	};
	for (const Icon& icon : ButtonIcons()) {
		for (bool pressed : {false, true}) {
			Image image(24, 24, icon.ground);
			icon.draw(image, pressed);
			// The frame comes last, so it covers whatever a picture painted on the outermost
			// pixels.
			DrawFrame(image, pressed);
			write(image, std::string(icon.name) + (pressed ? "inverse" : ""));
		}
	}
	write(DrawEmblem(), "viloimageicon");
	write(DrawTipFigure(), "tipicon");
	return failures == 0 ? 0 : 1;
}
