// Drawing modes, patterns, pen sizes, caps and joins, as a view draws them into a bitmap.
#include "ViewFixture.h"

#include <Screen.h>

#include "interface/Blend.h"

#include <string>
#include <vector>

namespace {

const rgb_color kHigh = {200, 50, 0, 255};
const rgb_color kLow = {10, 20, 30, 255};
const uint32 kGround = rgb(100, 100, 100);

} // namespace

TEST(ModesTest, EachModeCombinesThePatternsColoursWithWhatIsThere)
{
	// B_MIXED_COLORS: (0, 0) is a high bit, (1, 0) a low one.
	struct Case {
		drawing_mode mode;
		uint32 atHigh;
		uint32 atLow;
	};
	const Case cases[] = {
		{B_OP_COPY, rgb(200, 50, 0), rgb(10, 20, 30)},
		{B_OP_OVER, rgb(200, 50, 0), kGround},
		{B_OP_ERASE, rgb(10, 20, 30), kGround},
		{B_OP_INVERT, rgb(155, 155, 155), kGround},
		{B_OP_ADD, rgb(255, 150, 100), rgb(110, 120, 130)},
		{B_OP_SUBTRACT, rgb(0, 50, 100), rgb(90, 80, 70)},
		{B_OP_BLEND, rgb(150, 75, 50), rgb(55, 60, 65)},
		{B_OP_MIN, rgb(200, 50, 0), rgb(10, 20, 30)},
		{B_OP_MAX, kGround, kGround},
		{B_OP_SELECT, kGround, kGround},
		{B_OP_ALPHA, rgb(200, 50, 0), kGround},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.mode);
		BitmapView view(4, 2);
		view->SetHighColor(100, 100, 100);
		view->FillRect(BRect(0, 0, 3, 1));
		view->SetDrawingMode(c.mode);
		view->SetHighColor(kHigh);
		view->SetLowColor(kLow);
		view->FillRect(BRect(0, 0, 3, 1), B_MIXED_COLORS);
		EXPECT_EQ(view.At(0, 0), c.atHigh);
		EXPECT_EQ(view.At(1, 0), c.atLow);
		// The next row starts with a low bit.
		EXPECT_EQ(view.At(0, 1), c.atLow);
	}
}

TEST(ModesTest, SelectSwapsTheTwoColoursAndAlphaBlendsByTheHighColoursAlpha)
{
	BitmapView view(3, 1);
	view->SetHighColor(kHigh);
	view->FillRect(BRect(0, 0, 0, 0));
	view->SetHighColor(kLow);
	view->FillRect(BRect(1, 0, 1, 0));
	view->SetDrawingMode(B_OP_SELECT);
	view->SetHighColor(kHigh);
	view->SetLowColor(kLow);
	view->FillRect(BRect(0, 0, 2, 0));
	EXPECT_EQ(view.At(0, 0), rgb(10, 20, 30));
	EXPECT_EQ(view.At(1, 0), rgb(200, 50, 0));
	EXPECT_EQ(view.At(2, 0), kWhitePixel);

	BitmapView alpha(2, 1);
	alpha->SetDrawingMode(B_OP_ALPHA);
	alpha->SetHighColor(0, 0, 0, 64);
	alpha->FillRect(BRect(0, 0, 0, 0));
	alpha->SetHighColor(0, 0, 0, 255);
	alpha->FillRect(BRect(1, 0, 1, 0));
	EXPECT_EQ(alpha.At(0, 0), rgb(191, 191, 191));
	EXPECT_EQ(alpha.At(1, 0), kBlackPixel);
	// Every other mode draws the colour as it is, whatever its alpha.
	alpha->SetDrawingMode(B_OP_COPY);
	alpha->SetHighColor(0, 0, 255, 0);
	alpha->FillRect(BRect(0, 0, 0, 0));
	EXPECT_EQ(alpha.At(0, 0), rgb(0, 0, 255));
}

TEST(ModesTest, AlphaOverATransparentBitmapCompositesOrOverlays)
{
	// A B_RGBA32 bitmap cleared to transparent with B_OP_COPY keeps the alpha.
	BitmapView layer(2, 1, B_RGBA32);
	layer->SetHighColor(B_TRANSPARENT_COLOR);
	layer->FillRect(BRect(0, 0, 1, 0));
	EXPECT_EQ(bitmap_pixel(*layer.Bitmap(), 0, 0, true) >> 24, 0u);
	layer->SetDrawingMode(B_OP_ALPHA);
	layer->SetHighColor(255, 0, 0, 128);
	layer->SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_COMPOSITE);
	layer->FillRect(BRect(0, 0, 0, 0));
	layer->SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_OVERLAY);
	layer->FillRect(BRect(1, 0, 1, 0));
	source_alpha source;
	alpha_function function;
	layer->GetBlendingMode(&source, &function);
	EXPECT_EQ(source, B_CONSTANT_ALPHA);
	EXPECT_EQ(function, B_ALPHA_OVERLAY);
	uint32 composite = bitmap_pixel(*layer.Bitmap(), 0, 0, true);
	uint32 overlay = bitmap_pixel(*layer.Bitmap(), 1, 0, true);
	// Composite: red at half cover. Overlay: the colour mixed in, the alpha left as it was.
	EXPECT_EQ(composite, 0x80ff0000u);
	EXPECT_EQ(overlay >> 24, 0u);

	// Drawn with its own alpha onto white, the layer shows pink where it is half red and
	// nothing where it is transparent.
	BitmapView screen(2, 1);
	screen->SetDrawingMode(B_OP_ALPHA);
	screen->SetBlendingMode(B_PIXEL_ALPHA, B_ALPHA_OVERLAY);
	screen->DrawBitmap(layer.Bitmap(), BPoint(0, 0));
	EXPECT_EQ(screen.At(0, 0), rgb(255, 127, 127));
	EXPECT_EQ(screen.At(1, 0), kWhitePixel);
	// With the high colour's alpha instead, for every pixel.
	screen->SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_OVERLAY);
	screen->SetHighColor(0, 0, 0, 255);
	screen->DrawBitmap(layer.Bitmap(), BPoint(0, 0));
	EXPECT_EQ(screen.At(0, 0), rgb(255, 0, 0));
}

TEST(ModesTest, AlphaRowsBlendAsPixelByPixel)
{
	// Runs of transparent and opaque source pixels (which the row skips or copies), every
	// alpha, and a few left over, laid over opaque and over translucent targets: a row at
	// once gives what each pixel alone gives, from an aligned and an unaligned start.
	uint32 seed = 99;
	auto next = [&seed]() {
		seed = seed * 1103515245 + 12345;
		return (seed >> 8) & 0x00ffffff;
	};
	std::vector<uint32> source;
	for (int32 i = 0; i < 8; i++)
		source.push_back(next());
	for (int32 i = 0; i < 8; i++)
		source.push_back(next() | 0xff000000);
	for (uint32 a = 0; a < 256; a++)
		source.push_back(next() | a << 24);
	for (int32 i = 0; i < 3; i++)
		source.push_back(next() | 0x80000000);
	const int32 count = (int32)source.size();
	const int32 kAlphas[] = {-1, 0, 1, 128, 254, 255};
	for (bool translucent : {false, true}) {
		std::vector<uint32> ground(count + 1);
		for (uint32& p : ground)
			p = next() | (translucent ? (next() & 0xff) << 24 : 0xff000000);
		for (int32 constantAlpha : kAlphas) {
			for (bool composite : {false, true}) {
				for (int32 start : {0, 1}) {
					SCOPED_TRACE(std::string(translucent ? "translucent" : "opaque")
						+ " target, alpha " + std::to_string(constantAlpha)
						+ (composite ? ", composite" : ", overlay") + ", from "
						+ std::to_string(start));
					std::vector<uint32> row = ground;
					vkit::blend_row(
						row.data() + start, source.data(), count, constantAlpha, composite);
					for (int32 i = 0; i < count; i++) {
						uint32 a = constantAlpha >= 0 ? constantAlpha : source[i] >> 24;
						ASSERT_EQ(row[start + i],
							vkit::alpha_pixel(ground[start + i], source[i], a, composite))
							<< "pixel " << i;
					}
				}
			}
		}
	}
}

TEST(ModesTest, PatternsAreEightByEightAndAlignWithTheView)
{
	const pattern stripes = {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}};
	BitmapView view(20, 2);
	BView* child = new BView(BRect(3, 0, 19, 1), "child", B_FOLLOW_NONE, 0);
	view->AddChild(child);
	child->SetHighColor(0, 0, 0);
	child->SetLowColor(255, 255, 255);
	child->FillRect(child->Bounds(), stripes);
	EXPECT_EQ(view.Row(0, kBlackPixel), "...#.......#.......#");
	child->SetLowColor(0, 0, 255);
	child->FillRect(child->Bounds(), B_SOLID_LOW);
	EXPECT_EQ(view.At(3, 1), rgb(0, 0, 255));
}

TEST(ModesTest, ThickLinesEndAsTheirCapsSay)
{
	struct Case {
		cap_mode cap;
		const char* row10; // x 0 to 20
		const char* row8;
	};
	const Case cases[] = {
		{B_BUTT_CAP, ".....###########.....", ".....###########....."},
		{B_SQUARE_CAP, "...###############...", "...###############..."},
		{B_ROUND_CAP, "...###############...", "....#############...."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.cap);
		BitmapView view(21, 21);
		view->SetPenSize(5);
		view->SetLineMode(c.cap, B_MITER_JOIN);
		EXPECT_EQ(view->LineCapMode(), c.cap);
		view->StrokeLine(BPoint(5, 10), BPoint(15, 10));
		EXPECT_EQ(view.Row(10, kBlackPixel), c.row10);
		EXPECT_EQ(view.Row(8, kBlackPixel), c.row8);
		EXPECT_EQ(view.Row(7, kBlackPixel), ".....................");
		EXPECT_EQ(view.Row(12, kBlackPixel), view.Row(8, kBlackPixel));
	}
	// An even width covers as many rows as it says.
	BitmapView even(8, 8);
	even->SetPenSize(2);
	even->StrokeLine(BPoint(1, 3), BPoint(6, 3));
	EXPECT_EQ(even.CountNot(kWhitePixel), 12);
}

TEST(ModesTest, SegmentsMeetAsTheJoinSaysAndSharpMitersAreCut)
{
	const BPoint corner[3] = {BPoint(5, 5), BPoint(20, 5), BPoint(20, 20)};
	struct Case {
		join_mode join;
		bool outerCorner; // (22, 3)
		bool nearCorner;  // (21, 3)
	};
	const Case cases[] = {
		{B_MITER_JOIN, true, true},
		{B_BEVEL_JOIN, false, false},
		{B_ROUND_JOIN, false, true},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.join);
		BitmapView view(26, 26);
		view->SetPenSize(5);
		view->SetLineMode(B_BUTT_CAP, c.join);
		view->StrokePolygon(corner, 3, false);
		EXPECT_EQ(view.At(22, 3) == kBlackPixel, c.outerCorner);
		EXPECT_EQ(view.At(21, 3) == kBlackPixel, c.nearCorner);
		EXPECT_EQ(view.At(12, 5), kBlackPixel);
		EXPECT_EQ(view.At(20, 12), kBlackPixel);
		// Open: no segment from the last point back to the first.
		EXPECT_EQ(view.At(12, 12), kWhitePixel);
	}
	// A right angle's miter is 1.41 pens long: cut by a limit below that.
	const BPoint peak[3] = {BPoint(0, 20), BPoint(15, 5), BPoint(30, 20)};
	BitmapView sharp(32, 24);
	sharp->SetPenSize(5);
	sharp->StrokePolygon(peak, 3, false);
	EXPECT_EQ(sharp.At(15, 2), kBlackPixel);
	BitmapView cut(32, 24);
	cut->SetPenSize(5);
	cut->SetLineMode(B_BUTT_CAP, B_MITER_JOIN, 1.2f);
	EXPECT_FLOAT_EQ(cut->LineMiterLimit(), 1.2f);
	cut->StrokePolygon(peak, 3, false);
	EXPECT_EQ(cut.At(15, 2), kWhitePixel);
	EXPECT_EQ(cut.At(15, 4), kBlackPixel);
}

TEST(ModesTest, LineArraysDrawEachLineInItsColour)
{
	BitmapView view(10, 4);
	view->BeginLineArray(3);
	view->AddLine(BPoint(0, 0), BPoint(9, 0), make_color(255, 0, 0));
	view->AddLine(BPoint(0, 1), BPoint(9, 1), make_color(0, 255, 0));
	view->AddLine(BPoint(0, 2), BPoint(9, 2), make_color(0, 0, 255));
	view->AddLine(BPoint(0, 3), BPoint(9, 3), make_color(0, 0, 0)); // one more than said
	EXPECT_EQ(view.CountNot(kWhitePixel), 0) << "nothing before EndLineArray()";
	view->EndLineArray();
	EXPECT_EQ(view.At(5, 0), rgb(255, 0, 0));
	EXPECT_EQ(view.At(5, 1), rgb(0, 255, 0));
	EXPECT_EQ(view.At(5, 2), rgb(0, 0, 255));
	EXPECT_EQ(view.At(5, 3), kWhitePixel);
	EXPECT_EQ(view->HighColor(), make_color(0, 0, 0));
	// Lines outside an array are ignored.
	view->AddLine(BPoint(0, 3), BPoint(9, 3), make_color(0, 0, 0));
	view->EndLineArray();
	EXPECT_EQ(view.At(5, 3), kWhitePixel);
}
