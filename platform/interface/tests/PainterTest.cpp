/*
 * Tests of the painter, pixel by pixel: edges, lines, clipping, patterns, modes, states and
 * bitmaps.
 */

#include "PainterFixture.h"

#include <Bitmap.h>
#include <Picture.h>

#include "interface/PictureData.h"

#include <math.h>

using vkit::IntRect;
using vkit::Region;

TEST(PainterTest, RectanglesHaveInclusiveEdges)
{
	Canvas canvas;
	canvas.painter.SetHighColor(kRed);
	canvas.painter.FillRect(BRect(1, 1, 3, 3));
	EXPECT_TRUE(canvas.Is(1, 1, kRed));
	EXPECT_TRUE(canvas.Is(3, 3, kRed));
	EXPECT_TRUE(canvas.Is(4, 3, kWhite));
	EXPECT_TRUE(canvas.Is(0, 0, kWhite));
	EXPECT_EQ(canvas.CountNot(kWhite), 9);

	canvas.painter.SetHighColor(kBlue);
	canvas.painter.StrokeRect(BRect(10, 10, 14, 13));
	EXPECT_TRUE(canvas.Is(10, 10, kBlue));
	EXPECT_TRUE(canvas.Is(14, 13, kBlue));
	EXPECT_TRUE(canvas.Is(12, 10, kBlue));
	EXPECT_TRUE(canvas.Is(10, 12, kBlue));
	EXPECT_TRUE(canvas.Is(12, 11, kWhite));
	EXPECT_TRUE(canvas.Is(15, 13, kWhite));
	// The 9 red pixels are still there. The outline is 5 wide and 4 high: 2 * 5 + 2 * 4 less the
	// four corners counted twice is 14.
	EXPECT_EQ(canvas.CountNot(kWhite), 9 + 14);
}

TEST(PainterTest, LinesAreOnePixelAndIncludeBothEnds)
{
	Canvas canvas;
	vkit::Painter& p = canvas.painter;
	p.StrokeLine(BPoint(2, 1), BPoint(6, 1));
	// Drawn upwards, so that a line whose end lies before its start is covered too.
	p.StrokeLine(BPoint(1, 10), BPoint(1, 3));
	p.StrokeLine(BPoint(10, 10), BPoint(14, 14));
	EXPECT_TRUE(canvas.Is(2, 1, kBlack));
	EXPECT_TRUE(canvas.Is(6, 1, kBlack));
	EXPECT_TRUE(canvas.Is(7, 1, kWhite));
	EXPECT_TRUE(canvas.Is(2, 2, kWhite));
	EXPECT_TRUE(canvas.Is(1, 3, kBlack));
	EXPECT_TRUE(canvas.Is(1, 10, kBlack));
	EXPECT_TRUE(canvas.Is(12, 12, kBlack));
	EXPECT_TRUE(canvas.Is(12, 13, kWhite));
	// No anti-aliasing: every touched pixel is fully black.
	EXPECT_EQ(canvas.CountNot(kWhite), 5 + 8 + 5);
	EXPECT_EQ(p.PenLocation(), BPoint(14, 14));
}

TEST(PainterTest, ClippingOriginAndConstraintsLimitDrawing)
{
	Canvas canvas;
	vkit::Painter& p = canvas.painter;
	Region clip(IntRect(0, 0, 9, 9));
	clip.Include(IntRect(20, 20, 25, 25));
	p.SetClipping(clip);
	p.FillRect(BRect(-100, -100, 100, 100));
	// The fill is larger than the buffer, so only the two clip rectangles bound it: 10 by 10 and 6
	// by 6 pixels.
	EXPECT_EQ(canvas.CountNot(kWhite), 100 + 36);
	EXPECT_TRUE(canvas.Is(25, 25, kBlack));
	EXPECT_TRUE(canvas.Is(10, 10, kWhite));

	Canvas second;
	vkit::Painter& q = second.painter;
	// Set before PushState(), so the origin outlives PopState() and still applies to the last fill
	// below.
	q.SetOrigin(BPoint(10, 10));
	q.PushState();
	Region constraint(IntRect(0, 0, 1, 1));
	q.ConstrainClipping(&constraint);
	q.FillRect(BRect(-5, -5, 5, 5));
	// The constraint is in drawing coordinates: with the origin at (10, 10) it leaves pixels 10 to
	// 11 both ways, although the fill alone would reach from 5 to 15.
	EXPECT_EQ(second.CountNot(kWhite), 4);
	EXPECT_TRUE(second.Is(11, 11, kBlack));
	q.PopState();
	// The constraint ends with its state.
	q.SetHighColor(kRed);
	// This lands on pixel (0, 0), outside the constraint, so it shows only if PopState() has
	// lifted it.
	q.FillRect(BRect(-10, -10, -10, -10));
	EXPECT_TRUE(second.Is(0, 0, kRed));

	// Overlapping rectangles included into a region stay disjoint: inverting once.
	Canvas third;
	Region overlap(IntRect(0, 0, 5, 5));
	overlap.Include(IntRect(3, 3, 8, 8));
	third.painter.SetClipping(overlap);
	third.painter.InvertRect(BRect(0, 0, 31, 31));
	EXPECT_TRUE(third.Is(4, 4, kBlack));
	// The squares share columns and rows 3 to 5, 9 pixels. Were these inverted once for each
	// square, they would be white again and (4, 4) would fail.
	EXPECT_EQ(third.CountNot(kWhite), 36 + 36 - 9);
}

TEST(PainterTest, PatternsChooseHighAndLowByBit)
{
	Canvas canvas;
	vkit::Painter& p = canvas.painter;
	p.SetHighColor(kRed);
	p.SetLowColor(kBlue);
	p.FillRect(BRect(0, 0, 7, 1), B_MIXED_COLORS);
	EXPECT_TRUE(canvas.Is(0, 0, kRed));
	EXPECT_TRUE(canvas.Is(1, 0, kBlue));
	EXPECT_TRUE(canvas.Is(0, 1, kBlue));
	EXPECT_TRUE(canvas.Is(1, 1, kRed));

	p.SetDrawingMode(B_OP_OVER);
	// Row 4 starts with a high bit, as row 0 does. B_OP_OVER draws the high bits and leaves the
	// ground under the low ones.
	p.FillRect(BRect(0, 4, 7, 4), B_MIXED_COLORS);
	EXPECT_TRUE(canvas.Is(0, 4, kRed));
	EXPECT_TRUE(canvas.Is(1, 4, kWhite));

	// Patterns keep to the drawing coordinates: the same pattern pixel at the origin.
	p.SetDrawingMode(B_OP_COPY);
	p.SetOrigin(BPoint(11, 11));
	p.FillRect(BRect(0, 0, 1, 0), B_MIXED_COLORS);
	EXPECT_TRUE(canvas.Is(11, 11, kRed));
	EXPECT_TRUE(canvas.Is(12, 11, kBlue));

	// The low colour is still blue, and y 5 from an origin of 11 is buffer row 16.
	p.FillRect(BRect(0, 5, 3, 5), B_SOLID_LOW);
	EXPECT_TRUE(canvas.Is(11, 16, kBlue));
}

TEST(PainterTest, DrawingModesCombineWithWhatIsThere)
{
	struct Case {
		drawing_mode mode;
		rgb_color high;
		rgb_color destination;
		rgb_color expected;
	};
	const rgb_color grey = {100, 100, 100, 255};
	// Sums and differences are clamped for each channel: 200 + 100 gives 255 and 100 - 200 gives
	// 0. B_OP_BLEND averages, (200 + 100) / 2 = 150. B_OP_ALPHA weighs by alpha: (200 * 128 + 100
	// * 127) / 255 is about 150, and 100 * 127 / 255, about 49.8, is expected as 50. B_OP_SELECT
	// finds the high colour on the ground and puts the low one there.
	const Case cases[] = {
		// The alpha of a colour means nothing outside B_OP_ALPHA.
		{B_OP_COPY, {10, 20, 30, 0}, grey, {10, 20, 30, 255}},
		{B_OP_OVER, {10, 20, 30, 0}, grey, {10, 20, 30, 255}},
		{B_OP_ERASE, kRed, grey, kWhite}, // the low colour is white
		{B_OP_INVERT, kRed, grey, {155, 155, 155, 255}},
		{B_OP_ADD, {200, 10, 0, 255}, grey, {255, 110, 100, 255}},
		{B_OP_SUBTRACT, {200, 10, 0, 255}, grey, {0, 90, 100, 255}},
		{B_OP_BLEND, {200, 0, 100, 255}, grey, {150, 50, 100, 255}},
		{B_OP_MIN, kBlack, grey, kBlack},
		{B_OP_MIN, kWhite, grey, grey},
		{B_OP_MAX, kWhite, grey, kWhite},
		{B_OP_SELECT, grey, grey, kWhite},
		{B_OP_ALPHA, {200, 0, 0, 128}, grey, {150, 50, 50, 255}},
		{B_OP_ALPHA, {200, 0, 0, 0}, grey, grey},
	};
	for (const Case& c : cases) {
		// A new canvas for each case, since the result depends on the ground and must not build on
		// the case before.
		Canvas canvas(4, 4, c.destination);
		canvas.painter.SetDrawingMode(c.mode);
		canvas.painter.SetHighColor(c.high);
		canvas.painter.FillRect(BRect(0, 0, 3, 3));
		uint32 got = canvas.At(2, 2);
		// The alpha in the expected colour plays no part, because Is() compares without the top
		// byte.
		EXPECT_TRUE(canvas.Is(2, 2, c.expected))
			<< "mode " << c.mode << " gave " << std::hex << got;
	}
}

TEST(PainterTest, StatesNestAndRestore)
{
	Canvas canvas;
	vkit::Painter& p = canvas.painter;
	p.SetHighColor(kRed);
	p.SetOrigin(BPoint(5, 5));
	{
		// The guard pushes a state here and pops it at the closing brace, so what is set in this
		// block must be gone after it.
		vkit::PainterStateGuard guard(p);
		p.SetHighColor(kBlue);
		p.SetOrigin(BPoint(20, 20));
		p.SetDrawingMode(B_OP_INVERT);
		p.SetPenSize(3);
		EXPECT_EQ(p.StateDepth(), 1);
	}
	EXPECT_EQ(p.HighColor(), kRed);
	EXPECT_EQ(p.Origin(), BPoint(5, 5));
	// Mode and pen size were not set before the guard, so the painter's defaults have to come
	// back.
	EXPECT_EQ(p.DrawingMode(), B_OP_COPY);
	EXPECT_EQ(p.PenSize(), 1);
	p.PopState(); // more pops than pushes leave the base state alone
	p.FillRect(BRect(0, 0, 0, 0));
	EXPECT_TRUE(canvas.Is(5, 5, kRed));
}

TEST(PainterTest, ThickPenAndShapes)
{
	Canvas canvas;
	vkit::Painter& p = canvas.painter;
	p.SetPenSize(3);
	p.StrokeLine(BPoint(5, 5), BPoint(15, 5));
	// A pen of 3 centred on row 5 covers rows 4 to 6, so row 7 stays white.
	EXPECT_TRUE(canvas.Is(5, 4, kBlack));
	EXPECT_TRUE(canvas.Is(15, 6, kBlack));
	EXPECT_TRUE(canvas.Is(10, 7, kWhite));

	Canvas shapes;
	vkit::Painter& q = shapes.painter;
	q.FillTriangle(BPoint(0, 0), BPoint(10, 0), BPoint(0, 10));
	EXPECT_TRUE(shapes.Is(0, 0, kBlack));
	EXPECT_TRUE(shapes.Is(10, 0, kBlack));
	EXPECT_TRUE(shapes.Is(0, 10, kBlack));
	EXPECT_TRUE(shapes.Is(3, 3, kBlack));
	// The slanted edge runs where x + y is 10: (3, 3) lies inside it and (8, 8) well outside.
	EXPECT_TRUE(shapes.Is(8, 8, kWhite));

	Canvas round;
	round.painter.FillEllipse(BRect(10, 10, 20, 20));
	EXPECT_TRUE(round.Is(15, 15, kBlack));
	// The ellipse is centred on (15, 15) and touches its rectangle in the middle of each side,
	// which leaves the rectangle's corners white.
	EXPECT_TRUE(round.Is(15, 10, kBlack));
	EXPECT_TRUE(round.Is(10, 10, kWhite));
	Canvas ring;
	ring.painter.StrokeEllipse(BRect(10, 10, 20, 20));
	EXPECT_TRUE(ring.Is(15, 10, kBlack));
	EXPECT_TRUE(ring.Is(20, 15, kBlack));
	EXPECT_TRUE(ring.Is(15, 15, kWhite));
}

// Makes a square bitmap with every pixel set to the same value. It writes size * size words in one
// run, so the colour space must have 32-bit pixels and rows that follow each other without
// padding. The caller owns the result and deletes it.
static BBitmap*
make_bitmap(color_space space, int32 size, uint32 pixel)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, size - 1, size - 1), space);
	uint32* bits = (uint32*)bitmap->Bits();
	for (int32 i = 0; i < size * size; i++)
		bits[i] = pixel;
	return bitmap;
}

TEST(PainterTest, BitmapsBlitInCopyOverAndAlpha)
{
	// A 4 x 4 red bitmap whose top-left pixel is the transparent magic colour.
	std::unique_ptr<BBitmap> bitmap(make_bitmap(B_RGB32, 4, 0x00ff0000));
	((uint32*)bitmap->Bits())[0] = 0x00777477;

	Canvas copy;
	copy.painter.DrawBitmap(bitmap.get(), BPoint(2, 3));
	EXPECT_TRUE(copy.Is(3, 4, kRed));
	EXPECT_TRUE(copy.Is(5, 6, kRed));
	EXPECT_TRUE(copy.Is(6, 6, kWhite));
	// B_OP_COPY gives the magic colour no special meaning and copies it like any other; B_OP_OVER
	// below skips it.
	EXPECT_EQ(copy.At(2, 3), 0x777477u);
	// The source pixels have 0 in their top byte, so the painter has to set it itself for B_RGB32.
	EXPECT_EQ(copy.pixels[3 * 32 + 3] >> 24, 0xffu); // opaque in the buffer

	Canvas over;
	over.painter.SetDrawingMode(B_OP_OVER);
	over.painter.DrawBitmap(bitmap.get(), BPoint(2, 3));
	EXPECT_TRUE(over.Is(2, 3, kWhite));
	EXPECT_TRUE(over.Is(3, 3, kRed));

	std::unique_ptr<BBitmap> translucent(make_bitmap(B_RGBA32, 2, 0x800000ff));
	Canvas alpha(8, 8, kBlack);
	alpha.painter.SetDrawingMode(B_OP_ALPHA);
	alpha.painter.DrawBitmap(translucent.get(), BPoint(0, 0));
	// Alpha 0x80 over black: 255 * 128 / 255 is 128, or 0x80, of blue.
	EXPECT_EQ(alpha.At(1, 1), 0x000080u);
	EXPECT_EQ(alpha.At(2, 2), 0x000000u);
	// In B_OP_COPY the alpha is copied along, not applied.
	Canvas opaque(8, 8, kBlack);
	opaque.painter.DrawBitmap(translucent.get(), BPoint(0, 0));
	EXPECT_EQ(opaque.At(0, 0), 0x0000ffu);

	// Clipped, scaled, and partly off the buffer.
	Canvas scaled;
	scaled.painter.SetClipping(Region(IntRect(0, 0, 9, 31)));
	// Four source pixels stretch over eight, so each covers a 2 by 2 block: the magic pixel fills
	// columns 4 and 5 of rows 0 and 1, and red starts at column 6. The clipping ends at column 9,
	// in the middle of the bitmap.
	scaled.painter.DrawBitmap(bitmap.get(), BRect(0, 0, 3, 3), BRect(4, 0, 11, 7));
	EXPECT_EQ(scaled.At(4, 0), 0x777477u);
	EXPECT_EQ(scaled.At(5, 1), 0x777477u);
	EXPECT_TRUE(scaled.Is(6, 0, kRed));
	EXPECT_TRUE(scaled.Is(9, 7, kRed));
	EXPECT_TRUE(scaled.Is(10, 7, kWhite));
	EXPECT_TRUE(scaled.Is(4, 8, kWhite));
	Canvas edge;
	// Only the bitmap's left two columns and lower two rows fall on the buffer. Pixel (31, 1) is
	// its pixel (1, 3), in the last row.
	edge.painter.DrawBitmap(bitmap.get(), BPoint(30, -2));
	EXPECT_TRUE(edge.Is(31, 1, kRed));
	EXPECT_TRUE(edge.Is(31, 2, kWhite));
}

TEST(PainterTest, CopyPixelsHandlesOverlap)
{
	Canvas canvas;
	for (int32 x = 0; x < 8; x++)
		canvas.pixels[x] = 0xff000000 | x;
	// Pixels 0 to 7 move to 2 to 9, over part of their own source. A plain copy from left to right
	// would read pixel 2 after overwriting it and repeat 0, 1 along the row.
	canvas.painter.CopyPixels(IntRect(0, 0, 7, 0), 2, 0);
	for (int32 x = 2; x < 10; x++)
		EXPECT_EQ(canvas.At(x, 0), (uint32)(x - 2));
	// Columns 0 and 1 are outside the destination and keep their old values.
	EXPECT_EQ(canvas.At(1, 0), 1u);
}

TEST(PainterTest, PicturesReplayWhatWasRecorded)
{
	BPicture picture;
	vkit::PictureData* data = vkit::picture_data(&picture);
	vkit::DrawOp color(vkit::DrawOp::kSetHighColor);
	color.color = kBlue;
	// Operations replay in the order they were appended, so the colour has to come before the fill
	// that uses it.
	data->Append(color);
	vkit::DrawOp fill(vkit::DrawOp::kFillRect);
	fill.rect = BRect(0, 0, 1, 1);
	data->Append(fill);
	{
		BBitmap* bitmap = make_bitmap(B_RGB32, 2, 0x00ff0000);
		vkit::DrawOp draw(vkit::DrawOp::kDrawBitmap);
		draw.bitmap = bitmap;
		// rect is the part of the bitmap to take and rect2 where it goes, in the picture's own
		// coordinates: 4 to 5 becomes 14 to 15 when drawn at (10, 10).
		draw.rect = bitmap->Bounds();
		draw.rect2 = BRect(4, 4, 5, 5);
		data->Append(draw);
		delete bitmap; // the picture keeps its own copy
	}
	// Replaying from a copy shows that the recorded operations, bitmap included, come along with
	// it.
	BPicture copy(picture);

	Canvas canvas;
	canvas.painter.SetHighColor(kRed);
	canvas.painter.DrawPicture(&copy, BPoint(10, 10));
	EXPECT_TRUE(canvas.Is(10, 10, kBlue));
	EXPECT_TRUE(canvas.Is(11, 11, kBlue));
	EXPECT_TRUE(canvas.Is(14, 14, kRed));
	EXPECT_TRUE(canvas.Is(15, 15, kRed));
	// Two squares of 2 by 2, the blue fill and the red bitmap.
	EXPECT_EQ(canvas.CountNot(kWhite), 8);
	// The picture's state changes end with it.
	EXPECT_EQ(canvas.painter.HighColor(), kRed);
	EXPECT_EQ(canvas.painter.Origin(), BPoint(0, 0));
}

TEST(PainterTest, WildCoordinatesAreSafeAndCheap)
{
	Canvas canvas;
	vkit::Painter& p = canvas.painter;
	const float nan = NAN;
	p.FillRect(BRect(-1e30f, -1e30f, 1e30f, 1e30f));
	EXPECT_EQ(canvas.CountNot(kBlack), 0);

	Canvas lines;
	vkit::Painter& q = lines.painter;
	// The clock starts after the plain fill and covers every call from here to the end of the
	// test.
	bigtime_t start = system_time();
	// A diagonal far longer than the buffer still crosses it where it should.
	q.StrokeLine(BPoint(-1e9f, -1e9f), BPoint(1e9f, 1e9f));
	EXPECT_TRUE(lines.Is(0, 0, kBlack));
	EXPECT_TRUE(lines.Is(17, 17, kBlack));
	EXPECT_TRUE(lines.Is(31, 31, kBlack));
	EXPECT_EQ(lines.CountNot(kWhite), 32);
	// From here on no pixels are checked: the calls with NaN or huge coordinates only have to
	// return, and soon enough for the time limit below.
	q.StrokeLine(BPoint(nan, 0), BPoint(5, nan));
	q.FillEllipse(BRect(-1e7f, -1e7f, 1e7f, 1e7f), B_SOLID_LOW);
	q.StrokeEllipse(BRect(-1e7f, -1e7f, 1e7f, 1e7f));
	q.FillTriangle(BPoint(-1e20f, 0), BPoint(1e20f, 0), BPoint(0, nan));
	q.SetPenSize(nan);
	q.StrokeRect(BRect(nan, nan, 3, 3));
	q.DrawString("far away", BPoint(1e20f, -1e20f));
	// system_time() counts microseconds, so this allows two seconds in all. Stepping along the
	// full length of such shapes, rather than the part on the buffer, could exceed it.
	EXPECT_LT(system_time() - start, 2000000);
}

TEST(PainterTest, RoundRectanglesCutTheirCorners)
{
	Canvas filled;
	// Edges are inclusive, so the rectangle is 20 wide and 12 high, and radii of 4 leave a
	// straight stretch on each side for the probes at the middle.
	filled.painter.FillRoundRect(BRect(2, 2, 21, 13), 4, 4);
	EXPECT_TRUE(filled.Is(2, 2, kWhite)); // the corner is cut
	EXPECT_TRUE(filled.Is(21, 13, kWhite));
	EXPECT_TRUE(filled.Is(11, 2, kBlack)); // the middle of each edge is not
	EXPECT_TRUE(filled.Is(2, 8, kBlack));
	EXPECT_TRUE(filled.Is(21, 8, kBlack));
	EXPECT_TRUE(filled.Is(11, 7, kBlack));

	Canvas stroked;
	stroked.painter.StrokeRoundRect(BRect(2, 2, 21, 13), 4, 4);
	EXPECT_TRUE(stroked.Is(2, 2, kWhite));
	EXPECT_TRUE(stroked.Is(11, 2, kBlack));
	EXPECT_TRUE(stroked.Is(11, 13, kBlack));
	EXPECT_TRUE(stroked.Is(2, 8, kBlack));
	EXPECT_TRUE(stroked.Is(11, 7, kWhite));
	EXPECT_TRUE(stroked.Is(11, 3, kWhite)); // one pixel wide along the edges
	// Without radii it is a plain rectangle.
	Canvas square;
	square.painter.StrokeRoundRect(BRect(2, 2, 21, 13), 0, 0);
	EXPECT_TRUE(square.Is(2, 2, kBlack));
	// Two full rows of 20, and two sides of 10 because the rows already hold the corners.
	EXPECT_EQ(square.CountNot(kWhite), 2 * 20 + 2 * 10);
}
