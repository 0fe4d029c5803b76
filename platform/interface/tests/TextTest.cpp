/* Tests of text: the built-in fonts and their metrics, drawing, threads and truncation. */

#include "PainterFixture.h"

#include <Font.h>
#include <String.h>

#include "interface/FontEngine.h"

#include <thread>

TEST(TextTest, BuiltinFontsAreThePlatformsWithDejaVuForTheRest)
{
	struct Case {
		const BFont* font;
		const char* family;
		const char* style;
		float size;
		const char* file;
	};
	const Case cases[] = {
		{be_plain_font, "Nimbus Sans", "Regular", 10, "NimbusSans-Regular"},
		{be_bold_font, "Nimbus Sans", "Bold", 12, "NimbusSans-Bold"},
		{be_fixed_font, "Nimbus Mono PS", "Regular", 12, "NimbusMonoPS-Regular"},
	};
	for (const Case& c : cases) {
		font_family family;
		font_style style;
		c.font->GetFamilyAndStyle(&family, &style);
		EXPECT_STREQ(family, c.family);
		EXPECT_STREQ(style, c.style);
		EXPECT_EQ(c.font->Size(), c.size);
		std::string file = vkit::FontEngine::Default().FileFor(*c.font);
		EXPECT_NE(file.find(c.file), std::string::npos) << file;
	}
	// A family the machine lacks falls back to the kit's own, keeping the style.
	BFont unknown;
	unknown.SetFamilyAndStyle("Swiss 911 Extra", "Bold");
	EXPECT_EQ(unknown.Face(), B_BOLD_FACE);
	std::string file = vkit::FontEngine::Default().FileFor(unknown);
	EXPECT_NE(file.find("NimbusSans-Bold"), std::string::npos) << file;

	// What Nimbus Sans lacks (Hebrew, a snowman, the replacement character) comes from DejaVu,
	// at DejaVu's own widths, instead of an empty box.
	BFont dejaVu(be_plain_font);
	dejaVu.SetFamilyAndStyle("DejaVu Sans", "Book");
	for (const char* text : {"\xd7\x90", "\xe2\x98\x83", "\xef\xbf\xbd"}) {
		EXPECT_GT(be_plain_font->StringWidth(text), 0) << text;
		EXPECT_FLOAT_EQ(be_plain_font->StringWidth(text), dejaVu.StringWidth(text)) << text;
	}
}

TEST(TextTest, ThePlainFontHasHelveticasMetrics)
{
	// The frames of the platform's windows were made for these numbers: an 11-pixel label
	// holds a line with its descenders, and the About window's bold title fits its 300 pixels.
	font_height plain;
	be_plain_font->GetHeight(&plain);
	EXPECT_EQ(ceilf(plain.ascent), 8);
	EXPECT_EQ(ceilf(plain.descent), 3);
	BFont title(be_bold_font);
	title.SetSize(18);
	EXPECT_NEAR(title.StringWidth("VILO Application Workbench (VILO)"), 305, 6);
}

TEST(TextTest, HeightsAndWidthsAreSane)
{
	font_height plain;
	be_plain_font->GetHeight(&plain);
	EXPECT_GT(plain.ascent, 6.5f);
	EXPECT_LT(plain.ascent, 8.5f);
	EXPECT_GT(plain.descent, 1.5f);
	EXPECT_LT(plain.descent, 3.5f);
	EXPECT_GE(plain.leading, 0.0f);
	font_height bold;
	be_bold_font->GetHeight(&bold);
	EXPECT_GT(bold.ascent, plain.ascent);

	const BFont& font = *be_plain_font;
	EXPECT_EQ(font.StringWidth(""), 0);
	EXPECT_LT(font.StringWidth("a"), font.StringWidth("ab"));
	EXPECT_LT(font.StringWidth("ab"), font.StringWidth("abc"));
	EXPECT_EQ(font.StringWidth("abcdef", 3), font.StringWidth("abc"));
	EXPECT_GT(font.StringWidth("New Project"), 40);
	EXPECT_LT(font.StringWidth("New Project"), 80);
	BFont larger(be_plain_font);
	larger.SetSize(20);
	EXPECT_GT(larger.StringWidth("Okay"), 1.8f * font.StringWidth("Okay"));
	// A monospaced font gives every character the same advance.
	EXPECT_FLOAT_EQ(be_fixed_font->StringWidth("iii"), be_fixed_font->StringWidth("MMM"));
}

TEST(TextTest, TextDrawsInsideItsBox)
{
	Canvas canvas(120, 30);
	vkit::Painter& p = canvas.painter;
	const char* text = "Hello, Vilo";
	BPoint baseline(5, 20);
	float width = p.DrawString(text, baseline);
	EXPECT_FLOAT_EQ(width, be_plain_font->StringWidth(text));
	EXPECT_EQ(p.PenLocation(), BPoint(5 + width, 20));

	font_height height;
	be_plain_font->GetHeight(&height);
	int32 inside = 0, dark = 0, outside = 0;
	for (int32 y = 0; y < canvas.height; y++) {
		for (int32 x = 0; x < canvas.width; x++) {
			if (canvas.Is(x, y, kWhite))
				continue;
			bool inBox = x >= 4 && x <= 5 + width + 1 && y >= 20 - height.ascent - 1
				&& y <= 20 + height.descent + 1;
			(inBox ? inside : outside)++;
			if (canvas.At(x, y) < 0x404040)
				dark++;
		}
	}
	EXPECT_GT(inside, 60);
	EXPECT_GT(dark, 20);
	EXPECT_EQ(outside, 0);
	// Anti-aliased: some pixels are neither black nor white.
	EXPECT_LT(dark, inside);

	// Clipped away, text draws nothing.
	Canvas clipped(120, 30);
	clipped.painter.SetClipping(vkit::Region(vkit::IntRect(0, 0, 119, 5)));
	clipped.painter.DrawString(text, baseline);
	EXPECT_EQ(clipped.CountNot(kWhite), 0);
}

TEST(TextTest, ThreadsDrawTextAtOnce)
{
	Canvas reference(200, 20);
	reference.painter.DrawString("The quick brown fox 0123", BPoint(2, 14));
	std::vector<std::thread> threads;
	std::vector<std::unique_ptr<Canvas>> canvases;
	for (int i = 0; i < 4; i++)
		canvases.emplace_back(new Canvas(200, 20));
	for (int i = 0; i < 4; i++) {
		threads.emplace_back([&canvases, i]() {
			BFont font(be_plain_font);
			for (int round = 0; round < 20; round++) {
				// Other sizes and faces on the way, so the cache changes under the others.
				font.SetSize(9 + (round + i) % 5);
				font.StringWidth("size change");
			}
			canvases[i]->painter.DrawString("The quick brown fox 0123", BPoint(2, 14));
		});
	}
	for (std::thread& t : threads)
		t.join();
	for (auto& canvas : canvases)
		EXPECT_EQ(canvas->pixels, reference.pixels);
}

TEST(TextTest, TruncateStringFitsAndMarksTheCut)
{
	const BFont& font = *be_plain_font;
	BString text("A rather long project name");
	BString end(text), middle(text), fits("Short");
	font.TruncateString(&end, B_TRUNCATE_END, 60);
	font.TruncateString(&middle, B_TRUNCATE_MIDDLE, 60);
	font.TruncateString(&fits, B_TRUNCATE_END, 60);
	EXPECT_LE(font.StringWidth(end.String()), 60);
	EXPECT_TRUE(end.StartsWith("A rather"));
	EXPECT_TRUE(end.EndsWith("\xe2\x80\xa6"));
	EXPECT_TRUE(middle.EndsWith("name"));
	EXPECT_NE(middle.FindFirst("\xe2\x80\xa6"), -1);
	EXPECT_STREQ(fits.String(), "Short");
}

TEST(TextTest, Utf8DecodingSurvivesBadBytes)
{
	struct Case {
		const char* bytes;
		uint32 first;
		int32 next;
	};
	const Case cases[] = {
		{"A", 'A', 1},
		{"\xc3\xa9", 0xe9, 2},
		{"\xe2\x80\xa6", 0x2026, 3},
		{"\xf0\x9f\x98\x80", 0x1f600, 4},
		{"\xc3", 0xfffd, 1},         // cut short
		{"\xe2\x28\xa1", 0xfffd, 1}, // bad continuation
		{"\xc0\xaf", 0xfffd, 2},     // overlong
		{"\xff", 0xfffd, 1},
	};
	for (const Case& c : cases) {
		int32 index = 0;
		EXPECT_EQ(vkit::decode_utf8(c.bytes, (int32)strlen(c.bytes), &index), c.first) << c.bytes;
		EXPECT_EQ(index, c.next);
	}
	// Measuring and drawing broken text is safe.
	Canvas canvas(60, 20);
	canvas.painter.DrawString("\xe2\x28\xa1\xc3", BPoint(2, 14));
	EXPECT_GT(be_plain_font->StringWidth("\xff\xfe"), 0);
}
