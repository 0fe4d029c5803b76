// Fonts: the installed families, measuring characters, their outlines, and text drawn turned,
// slanted and spaced out.
#include "ViewFixture.h"

#include <Font.h>
#include <Shape.h>

#include <math.h>

#include <string>
#include <vector>

namespace {

// The columns and rows the ink of a bitmap view spans.
BRect
ink_of(const BitmapView& view)
{
	// A default BRect is invalid, which marks that no ink has been found yet. A view without ink
	// returns it unchanged.
	BRect ink;
	BRect bounds = view.Bitmap()->Bounds();
	for (int32 y = 0; y <= bounds.bottom; y++) {
		for (int32 x = 0; x <= bounds.right; x++) {
			if (view.At(x, y) == kWhitePixel)
				continue;
			BRect pixel(x, y, x, y);
			// The first pixel must replace the invalid rectangle rather than join it, or the
			// corner values of the empty one could stretch the result. Ink at (3, 4) and (7, 2)
			// gives (3, 2, 7, 4).
			ink = ink.IsValid() ? ink | pixel : pixel;
		}
	}
	return ink;
}

} // namespace

TEST(FontsTest, TheInstalledFamiliesAndTheirStylesAreListed)
{
	int32 families = count_font_families();
	ASSERT_GT(families, 0);
	bool sans = false, mono = false;
	for (int32 i = 0; i < families; i++) {
		font_family name;
		uint32 flags = 0;
		ASSERT_EQ(get_font_family(i, &name, &flags), B_OK);
		// Families are looked up by name because their order in the list is not relied on.
		if (strcmp(name, "Nimbus Sans") == 0) {
			sans = true;
			EXPECT_EQ(flags & B_IS_FIXED, 0u);
		}
		if (strcmp(name, "Nimbus Mono PS") == 0) {
			mono = true;
			EXPECT_NE(flags & B_IS_FIXED, 0u);
		}
	}
	EXPECT_TRUE(sans);
	EXPECT_TRUE(mono);
	font_family name;
	// Valid indices run from 0 to families - 1, so the count itself is the first one past the end.
	EXPECT_EQ(get_font_family(families, &name), B_BAD_VALUE);
	EXPECT_EQ(get_font_family(-1, &name), B_BAD_VALUE);

	font_family nimbus = "Nimbus Sans";
	int32 styles = count_font_styles(nimbus);
	EXPECT_GE(styles, 4);
	bool bold = false;
	for (int32 i = 0; i < styles; i++) {
		font_style style;
		uint16 face = 0;
		ASSERT_EQ(get_font_style(nimbus, i, &style, &face), B_OK);
		if (strcmp(style, "Bold") == 0) {
			bold = true;
			// Compared as a whole value, so a further face bit beside bold would fail too.
			EXPECT_EQ(face, B_BOLD_FACE);
		}
	}
	EXPECT_TRUE(bold);
	font_family missing = "No Such Family";
	// An unknown family is reported as -1, which keeps it apart from a count of styles.
	EXPECT_EQ(count_font_styles(missing), -1);
	font_style style;
	EXPECT_EQ(get_font_style(missing, 0, &style), B_BAD_VALUE);
	EXPECT_FALSE(update_font_families(true));
}

TEST(FontsTest, FamiliesAndStylesAreChosenByNameFaceOrCode)
{
	BFont font;
	// Names match without regard to case, and reading them back gives the installed spelling.
	EXPECT_EQ(font.SetFamilyAndStyle("nimbus sans", "bold"), B_OK);
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "Nimbus Sans");
	EXPECT_STREQ(style, "Bold");
	EXPECT_EQ(font.Face(), B_BOLD_FACE);
	EXPECT_FALSE(font.IsFixed());

	EXPECT_EQ(font.SetFamilyAndFace("Nimbus Mono PS", B_BOLD_FACE | B_ITALIC_FACE), B_OK);
	font.GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "Nimbus Mono PS");
	EXPECT_STREQ(style, "Bold Italic");
	EXPECT_TRUE(font.IsFixed());

	// The code stands for family and style together, so a fresh font can take on both from one
	// number.
	uint32 code = font.FamilyAndStyle();
	BFont again;
	again.SetFamilyAndStyle(code);
	again.GetFamilyAndStyle(&family, &style);
	EXPECT_STREQ(family, "Nimbus Mono PS");
	EXPECT_STREQ(style, "Bold Italic");

	// A family that is not installed is said so, and is drawn in the kit's nearest.
	BFont absent;
	EXPECT_EQ(absent.SetFamilyAndStyle("Swiss 911 Extra", "Bold"), B_NAME_NOT_FOUND);
	// Copying the plain font gives both fonts the same size, without which the equal widths below
	// would not show that the same face is used.
	BFont bold(be_plain_font);
	bold.SetFamilyAndStyle("Nimbus Sans", "Bold");
	EXPECT_FLOAT_EQ(absent.StringWidth("Some words"), bold.StringWidth("Some words"));
}

TEST(FontsTest, EscapementsAreAdvancesInEmsWithTheDeltaAdded)
{
	BFont font(be_plain_font);
	font.SetSize(20);
	const char* text = "Wa b";
	float escapements[4];
	font.GetEscapements(text, 4, escapements);
	// Escapements are fractions of the font size, so multiplying by the size of 20 turns them back
	// into pixels.
	EXPECT_NEAR(escapements[0] * 20, font.StringWidth("W"), 0.01f);
	EXPECT_NEAR(escapements[2] * 20, font.StringWidth(" "), 0.01f);
	// The first number is added to visible characters and the second to spaces, both in pixels. At
	// size 20 they add 2 / 20 = 0.1 and 6 / 20 = 0.3 to the escapements.
	escapement_delta delta = {2, 6};
	float spaced[4];
	font.GetEscapements(text, 4, &delta, spaced);
	EXPECT_NEAR((spaced[0] - escapements[0]) * 20, 2, 0.01f);
	EXPECT_NEAR((spaced[2] - escapements[2]) * 20, 6, 0.01f);
	// Turned a quarter, they point up the screen.
	font.SetRotation(90);
	BPoint turned[4];
	font.GetEscapements(text, 4, NULL, turned);
	EXPECT_NEAR(turned[0].x, 0, 1e-4);
	// Screen y grows downwards, so an advance up the screen is negative.
	EXPECT_NEAR(turned[0].y, -escapements[0], 1e-4);

	// A character of more than one byte counts once.
	float one[2];
	font.SetRotation(0);
	// The first two bytes form one UTF-8 character, so two characters are asked for and the second
	// entry belongs to the x.
	font.GetEscapements("\xc3\xa9x", 2, one);
	EXPECT_NEAR(one[1] * 20, font.StringWidth("x"), 0.01f);

	edge_info edges[2];
	font.GetEdges("Wi", 2, edges);
	// Edges are also in ems. The W nearly touches its origin and may fall on either side of it, so
	// its distance is checked without the sign, while the i starts clear to the right.
	EXPECT_LT(fabsf(edges[0].left), 0.2f);
	EXPECT_GT(edges[1].left, 0);
}

TEST(FontsTest, GlyphOutlinesAndBoxesMatchWhatIsDrawn)
{
	BFont font(be_plain_font);
	font.SetSize(40);
	BShape o;
	BShape blank;
	// The caller owns the shapes and passes pointers to them. The space has nothing to outline, so
	// its shape and its box both stay invalid.
	BShape* shapes[2] = {&o, &blank};
	font.GetGlyphShapes("O ", 2, shapes);
	BRect boxes[2];
	font.GetBoundingBoxesAsGlyphs("O ", 2, B_PRINTING_METRIC, boxes);
	EXPECT_FALSE(blank.Bounds().IsValid());
	EXPECT_FALSE(boxes[1].IsValid());
	// The outline's points lie on the glyph's box (the curves' pulling points may not).
	BRect outline = o.Bounds();
	EXPECT_NEAR(outline.top, boxes[0].top, 1.5f);
	EXPECT_NEAR(outline.bottom, boxes[0].bottom, 1.5f);
	EXPECT_LT(boxes[0].top, 0) << "above the baseline";

	// Filled where the text would be drawn, the outline covers about what the text covers.
	BitmapView filled(60, 60);
	// A glyph's outline is relative to its baseline origin, so this places it at the same point
	// that DrawString gets below.
	filled->SetOrigin(10, 50);
	filled->FillShape(&o);
	BitmapView drawn(60, 60);
	drawn->SetFont(&font);
	drawn->DrawString("O", BPoint(10, 50));
	BRect a = ink_of(filled), b = ink_of(drawn);
	EXPECT_NEAR(a.left, b.left, 2);
	EXPECT_NEAR(a.top, b.top, 2);
	EXPECT_NEAR(a.right, b.right, 2);
	EXPECT_NEAR(a.bottom, b.bottom, 2);
	EXPECT_EQ(filled.At(30, 35), kWhitePixel) << "the hole of the O";

	BRect inString[3];
	font.GetBoundingBoxesAsString("OOO", 3, B_SCREEN_METRIC, NULL, inString);
	float advance = font.StringWidth("O");
	// Boxes in a string include the advance of the characters before them. Screen metrics round
	// the edges to whole pixels, which can shift the difference by up to one.
	EXPECT_NEAR(inString[1].left - inString[0].left, advance, 1.01f);
	EXPECT_EQ(inString[0].left, floorf(inString[0].left));
	const char* strings[2] = {"OOO", "O"};
	BRect whole[2];
	font.GetBoundingBoxesForStrings(strings, 2, B_SCREEN_METRIC, NULL, whole);
	// A string's box is the union of its characters' boxes, so the two calls have to round alike.
	EXPECT_EQ(whole[0], inString[0] | inString[1] | inString[2]);
	EXPECT_EQ(whole[1], inString[0]);

	bool has[2];
	// The four bytes after the A make a single UTF-8 character, one the font has no glyph for.
	font.GetHasGlyphs("A\xf4\x8f\xbf\xbd", 2, has);
	EXPECT_TRUE(has[0]);
	EXPECT_FALSE(has[1]);
}

TEST(FontsTest, TextTurnsLeansAndSpreadsAsTheFontAndTheDeltaSay)
{
	BFont font(be_plain_font);
	font.SetSize(20);
	BitmapView upright(60, 60);
	upright->SetFont(&font);
	upright->DrawString("IIII", BPoint(5, 40));
	BRect flat = ink_of(upright);
	EXPECT_GT(flat.Width(), flat.Height());

	// A quarter turn: the line goes up from the point.
	font.SetRotation(90);
	BitmapView turned(60, 60);
	turned->SetFont(&font);
	turned->DrawString("IIII", BPoint(40, 55));
	BRect up = ink_of(turned);
	EXPECT_GT(up.Height(), up.Width());
	// The text starts at y 55 and rises, with one pixel allowed below for soft edges.
	EXPECT_LE(up.bottom, 56);
	EXPECT_NEAR(turned->PenLocation().x, 40, 0.01f);
	EXPECT_NEAR(turned->PenLocation().y, 55 - font.StringWidth("IIII"), 0.01f);

	// Leaning: the same strokes cover more columns.
	BFont plain(be_plain_font);
	plain.SetSize(30);
	BitmapView straight(40, 40);
	straight->SetFont(&plain);
	straight->DrawString("I", BPoint(10, 32));
	// A shear of 90 is upright, so 60 leans the strokes by 30 degrees and moves their tops
	// sideways by about 0.58 of their height, well over the 5 columns asked for.
	plain.SetShear(60);
	BitmapView leaning(40, 40);
	leaning->SetFont(&plain);
	leaning->DrawString("I", BPoint(10, 32));
	EXPECT_GT(ink_of(leaning).Width(), ink_of(straight).Width() + 5);

	// The delta spreads the characters and moves the pen as far.
	BitmapView spaced(100, 30);
	escapement_delta delta = {4, 10};
	spaced->DrawString("a b", BPoint(2, 20), &delta);
	float width = be_plain_font->StringWidth("a b");
	// Two letters add 4 each and the space adds 10, so the pen moves 18 pixels beyond the plain
	// width.
	EXPECT_NEAR(spaced->PenLocation().x, 2 + width + 4 * 2 + 10, 0.01f);
	// The extra 4 after the b moves the pen but leaves no ink, so the ink gains 4 + 10 = 14.
	EXPECT_NEAR(ink_of(spaced).right - 2, width + 4 + 10, 3);
}
