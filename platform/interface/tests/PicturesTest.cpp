// Pictures: what a view records, played back.
#include "ViewFixture.h"

#include "interface/PictureData.h"

#include <Archivable.h>
#include <Bitmap.h>
#include <DataIO.h>
#include <Message.h>
#include <Picture.h>
#include <Polygon.h>
#include <Region.h>
#include <Shape.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records drawing calls into BPicture objects and checks that playing them back gives the same
// pixels as drawing directly. A table of named functions supplies the calls; the main test runs
// each entry once on a plain view and once between BeginPicture() and EndPicture(), then compares
// the two bitmaps pixel by pixel. The same table feeds the tests that flatten, archive, cut and
// alter recorded pictures. A drawing leaves its state changes on the view it was given, so
// comparisons use new views or set the state back first. Smaller tests cover nesting, the state a
// picture plays with, and archived bitmaps.
struct Drawing {
	const char* name;
	std::function<void(BView*)> draw;
};

BBitmap*
small_bitmap(color_space space)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 3, 3), space);
	uint8 data[48];
	// The cast keeps the low eight bits, so neighbouring bytes differ: 0, 37, 74, and at i = 7 the
	// 259 wraps to 3.
	for (int32 i = 0; i < 48; i++)
		data[i] = (uint8)(i * 37);
	bitmap->SetBits(data, sizeof(data), 0, B_RGB32);
	return bitmap;
}

// Every drawing call, each with some state of its own.
std::vector<Drawing>
every_drawing_call()
{
	return {
		{"StrokeLine",
			[](BView* v) {
				v->SetPenSize(3);
				v->SetLineMode(B_ROUND_CAP, B_BEVEL_JOIN);
				v->StrokeLine(BPoint(2, 2), BPoint(20, 9));
				v->SetHighColor(255, 0, 0);
				// With one point given, the line starts at the pen, which the line before left at
				// (20, 9). Playback must therefore follow the pen position as well as the calls.
				v->StrokeLine(BPoint(2, 20));
			}},
		{"Rects and regions",
			[](BView* v) {
				v->SetHighColor(0, 0, 255);
				v->SetLowColor(255, 255, 0);
				v->FillRect(BRect(1, 1, 10, 10), B_MIXED_COLORS);
				v->StrokeRect(BRect(12, 1, 20, 10));
				// The result depends on what lies beneath: this overlaps the patterned fill, the
				// stroked outline and blank background, so playing the calls in another order
				// would show.
				v->InvertRect(BRect(5, 5, 15, 15));
				BRegion region(BRect(0, 18, 5, 23));
				region.Include(BRect(10, 20, 15, 23));
				v->FillRegion(&region);
			}},
		{"Triangles and round rects",
			[](BView* v) {
				v->FillTriangle(BPoint(1, 1), BPoint(12, 3), BPoint(4, 14));
				v->SetDrawingMode(B_OP_ADD);
				v->SetHighColor(0, 100, 0);
				v->StrokeTriangle(BPoint(10, 10), BPoint(22, 12), BPoint(14, 22));
				v->FillRoundRect(BRect(2, 16, 12, 23), 3, 3);
				v->StrokeRoundRect(BRect(14, 1, 23, 9), 4, 2);
			}},
		{"Ellipses and arcs",
			[](BView* v) {
				v->FillEllipse(BRect(1, 1, 12, 9));
				v->StrokeEllipse(BPoint(16, 16), 6, 4);
				v->SetHighColor(200, 0, 200);
				v->FillArc(BRect(2, 12, 14, 23), 30, 200);
				// The negative span runs clockwise, from the top at 90 degrees round to -30.
				v->StrokeArc(BPoint(18, 6), 5, 5, 90, -120);
			}},
		{"Polygons, curves and shapes",
			[](BView* v) {
				const BPoint star[5] = {
					BPoint(12, 1), BPoint(18, 22), BPoint(2, 8), BPoint(22, 8), BPoint(6, 22)};
				// The star crosses itself, so this rule leaves its middle empty where B_NONZERO
				// would fill it. The rule stays set for the later fills too.
				v->SetFillRule(B_EVEN_ODD);
				v->FillPolygon(star, 5);
				v->SetHighColor(0, 160, 0);
				BPolygon polygon(star, 5);
				// With false, the side from the last point (6, 22) back to (12, 1) is not drawn.
				v->StrokePolygon(&polygon, false);
				BPoint curve[4] = {BPoint(0, 23), BPoint(5, 0), BPoint(18, 0), BPoint(23, 23)};
				v->SetPenSize(2);
				v->StrokeBezier(curve);
				BShape shape;
				shape.MoveTo(BPoint(8, 8));
				shape.LineTo(BPoint(16, 8));
				shape.BezierTo(BPoint(20, 12), BPoint(16, 16), BPoint(8, 16));
				shape.Close();
				v->SetHighColor(0, 0, 200);
				v->FillShape(&shape);
				v->StrokeShape(&shape);
				v->FillBezier(curve);
			}},
		{"Line arrays and states",
			[](BView* v) {
				v->PushState();
				v->SetPenSize(4);
				v->BeginLineArray(2);
				v->AddLine(BPoint(1, 3), BPoint(22, 3), make_color(255, 0, 0));
				v->AddLine(BPoint(1, 9), BPoint(22, 19), make_color(0, 0, 255));
				v->EndLineArray();
				// Brings the pen size back from 4 to what it was before PushState(), so a lost pop
				// would show as a thicker last line.
				v->PopState();
				v->StrokeLine(BPoint(1, 22), BPoint(22, 22));
			}},
		{"Bitmaps",
			[](BView* v) {
				BBitmap* bitmap = small_bitmap(B_RGB32);
				v->DrawBitmap(bitmap, BPoint(1, 1));
				// Stretches the 4 by 4 bitmap evenly to 12 by 12; the filtered call below goes to
				// 9 by 9, which is no whole multiple.
				v->DrawBitmap(bitmap, bitmap->Bounds(), BRect(6, 1, 17, 12));
				v->DrawBitmap(
					bitmap, bitmap->Bounds(), BRect(1, 14, 9, 22), B_FILTER_BITMAP_BILINEAR);
				v->DrawTiledBitmap(bitmap, BRect(12, 14, 23, 23), BPoint(1, 2));
				v->SetDrawingMode(B_OP_ALPHA);
				// Under B_CONSTANT_ALPHA the alpha of the high colour, 100 of 255, applies to the
				// whole bitmap, so the colour has to be recorded although only a bitmap is drawn.
				v->SetHighColor(0, 0, 0, 100);
				v->SetBlendingMode(B_CONSTANT_ALPHA, B_ALPHA_OVERLAY);
				v->DrawBitmap(bitmap, BPoint(18, 1));
				delete bitmap; // the picture keeps its own copy
			}},
		{"Coordinates and clipping",
			[](BView* v) {
				v->SetOrigin(3, 2);
				v->FillRect(BRect(0, 0, 3, 3));
				v->PushState();
				v->SetOrigin(6, 6);
				v->SetScale(1.5f);
				BRegion region(BRect(0, 0, 6, 6));
				region.Include(BRect(8, 0, 9, 9));
				v->ConstrainClippingRegion(&region);
				v->SetHighColor(255, 0, 0);
				// Larger than the view on purpose: the clipping region alone decides the shape
				// that appears.
				v->FillRect(BRect(-10, -10, 30, 30));
				// Ends the inner origin, scale and clipping together. The line below is back at
				// origin (3, 2), so its start (0, 18) lands on (3, 20).
				v->PopState();
				v->SetHighColor(0, 0, 255);
				v->StrokeLine(BPoint(0, 18), BPoint(18, 18));
			}},
		{"Text",
			[](BView* v) {
				v->SetFontSize(14);
				v->DrawString("Ab", BPoint(1, 12));
				v->SetHighColor(255, 0, 0);
				// Without a point the text goes on from where "Ab" left the pen, so playback also
				// depends on the text's advance.
				v->DrawString("cd", 2);
				BFont bold(be_bold_font);
				v->SetFont(&bold);
				v->DrawString("Xy", BPoint(2, 22));
			}},
	};
}

// Goes row by row and stops at the first difference, whose "x,y" goes into where; on a match where
// is left alone. The loops use the bounds of a, so b must be at least as large. Bounds are
// inclusive: a 24 pixel wide bitmap has right = 23.
bool
same_pixels(const BitmapView& a, const BitmapView& b, std::string* where)
{
	BRect bounds = a.Bitmap()->Bounds();
	for (int32 y = 0; y <= bounds.bottom; y++) {
		for (int32 x = 0; x <= bounds.right; x++) {
			if (a.At(x, y) != b.At(x, y)) {
				*where = std::to_string(x) + "," + std::to_string(y);
				return false;
			}
		}
	}
	return true;
}

} // namespace

TEST(PicturesTest, EveryDrawingCallPlaysBackAsItWasDrawn)
{
	for (const Drawing& drawing : every_drawing_call()) {
		SCOPED_TRACE(drawing.name);
		BitmapView direct(24, 24);
		drawing.draw(direct.View());

		BitmapView played(24, 24);
		BPicture picture;
		played->BeginPicture(&picture);
		drawing.draw(played.View());
		EXPECT_EQ(played->EndPicture(), &picture);
		EXPECT_EQ(played.CountNot(kWhitePixel), 0) << "recording draws nothing";
		// The player starts as the recorder did.
		played->SetHighColor(0, 0, 0);
		played->SetLowColor(255, 255, 255);
		played->SetPenSize(1);
		played->SetDrawingMode(B_OP_COPY);
		played->MovePenTo(0, 0);
		played->SetOrigin(0, 0);
		played->SetFontSize(be_plain_font->Size());
		played->DrawPicture(&picture, BPoint(0, 0));
		std::string where;
		EXPECT_TRUE(same_pixels(direct, played, &where)) << "first difference at " << where;

		// Two blank bitmaps would also compare equal, so a drawing that leaves no mark must fail
		// here.
		EXPECT_GT(direct.CountNot(kWhitePixel), 0);
	}
}

TEST(PicturesTest, APicturePlaysWithTheStateOfTheViewThatDrawsIt)
{
	BitmapView recorder(10, 10);
	BPicture picture;
	recorder->SetHighColor(0, 255, 0); // before recording: not part of the picture
	recorder->BeginPicture(&picture);
	// No colour has been recorded yet, so this square takes the high colour of whichever view
	// plays the picture; the next one brings its own blue.
	recorder->FillRect(BRect(0, 0, 1, 1));
	recorder->SetHighColor(0, 0, 255);
	recorder->FillRect(BRect(2, 0, 3, 1));
	recorder->EndPicture();

	BitmapView player(10, 10);
	player->SetHighColor(255, 0, 0);
	// The offset moves everything recorded: the first square lands on 4 to 5, and the second,
	// recorded at x = 2, begins at x = 6.
	player->DrawPicture(&picture, BPoint(4, 4));
	EXPECT_EQ(player.At(4, 4), rgb(255, 0, 0));
	EXPECT_EQ(player.At(6, 4), rgb(0, 0, 255));
	// The picture's own changes end with it; the pen is where DrawPicture() left it.
	EXPECT_EQ(player->HighColor(), make_color(255, 0, 0));
	// Without a point, DrawPicture() plays at the pen, so the first square's corner lands on (0,
	// 8).
	player->MovePenTo(0, 8);
	player->DrawPicture(&picture);
	EXPECT_EQ(player.At(0, 8), rgb(255, 0, 0));
}

TEST(PicturesTest, PicturesNestAndTheOuterHoldsTheInner)
{
	BitmapView view(10, 4);
	BPicture outer;
	BPicture inner;
	view->BeginPicture(&outer);
	view->FillRect(BRect(0, 0, 1, 1));
	view->BeginPicture(&inner);
	view->SetHighColor(255, 0, 0);
	view->FillRect(BRect(4, 0, 5, 1));
	// Recordings end in reverse order, the inner one first. The third call finds none open and
	// returns a null pointer.
	EXPECT_EQ(view->EndPicture(), &inner);
	EXPECT_EQ(view->EndPicture(), &outer);
	EXPECT_EQ(view->EndPicture(), nullptr);

	BitmapView alone(10, 4);
	alone->DrawPicture(&inner, BPoint(0, 2));
	EXPECT_EQ(alone.At(4, 2), rgb(255, 0, 0));
	// The outer square would land here if the inner picture had also taken in what was recorded
	// before it began.
	EXPECT_EQ(alone.At(0, 2), kWhitePixel);
	BitmapView both(10, 4);
	both->DrawPicture(&outer, BPoint(0, 0));
	EXPECT_EQ(both.At(0, 0), kBlackPixel);
	EXPECT_EQ(both.At(4, 0), rgb(255, 0, 0));
	// Nested pictures go inside one another too, however deep.
	BPicture outermost;
	view->BeginPicture(&outermost);
	view->DrawPicture(&outer, BPoint(0, 2));
	view->DrawPicture(&outer, BPoint(6, 2));
	view->EndPicture();
	BitmapView deep(12, 4);
	deep->DrawPicture(&outermost);
	// The second copy is shifted by (6, 2), so the inner square at x = 4 reaches x = 10. That lies
	// outside the 10 pixel wide recording view, so recording must not clip to it.
	EXPECT_EQ(deep.At(10, 2), rgb(255, 0, 0));
}

namespace {

// Copies the bytes out, because the BMallocIO frees its buffer when this returns.
std::vector<uint8>
flattened(BPicture& picture)
{
	BMallocIO flat;
	EXPECT_EQ(picture.Flatten(&flat), B_OK);
	const uint8* bytes = (const uint8*)flat.Buffer();
	return std::vector<uint8>(bytes, bytes + flat.BufferLength());
}

} // namespace

TEST(PicturesTest, FlattenedOrArchivedPicturesPlayTheSame)
{
	for (const Drawing& drawing : every_drawing_call()) {
		SCOPED_TRACE(drawing.name);
		BitmapView direct(24, 24);
		drawing.draw(direct.View());
		BitmapView recorder(24, 24);
		BPicture picture;
		recorder->BeginPicture(&picture);
		drawing.draw(recorder.View());
		recorder->EndPicture();

		std::vector<uint8> bytes = flattened(picture);
		// BMemoryIO reads straight from the vector, which must stay alive and unchanged while it
		// is in use.
		BMemoryIO in(bytes.data(), bytes.size());
		BPicture unflattened;
		ASSERT_EQ(unflattened.Unflatten(&in), B_OK);
		// Flattening the copy again must give identical bytes, which catches losses that do not
		// show in the pixels.
		EXPECT_EQ(flattened(unflattened), bytes);

		BMessage archive;
		ASSERT_EQ(picture.Archive(&archive), B_OK);
		// The class is looked up by the name in the archive. The new object belongs to the caller,
		// hence the delete at the end of the round.
		BPicture* instantiated = dynamic_cast<BPicture*>(instantiate_object(&archive));
		ASSERT_NE(instantiated, nullptr);
		for (BPicture* copy : {&unflattened, instantiated}) {
			BitmapView played(24, 24);
			played->DrawPicture(copy, BPoint(0, 0));
			std::string where;
			EXPECT_TRUE(same_pixels(direct, played, &where)) << "first difference at " << where;
		}
		delete instantiated;
	}
}

TEST(PicturesTest, CutOrAlteredDataIsRefusedOrHarmless)
{
	BitmapView recorder(24, 24);
	BPicture picture;
	recorder->BeginPicture(&picture);
	for (const Drawing& drawing : every_drawing_call()) {
		// Keeps one drawing's state, such as its origin or drawing mode, from carrying into the
		// next, as all of them share this one picture.
		recorder->PushState();
		drawing.draw(recorder.View());
		recorder->PopState();
	}
	recorder->EndPicture();
	std::vector<uint8> bytes = flattened(picture);
	ASSERT_GT(bytes.size(), 100u);

	// Every cut: refused, and the picture is left empty.
	for (size_t length = 0; length < bytes.size(); length += 7) {
		BMemoryIO in(bytes.data(), length);
		BPicture cut;
		ASSERT_EQ(cut.Unflatten(&in), B_BAD_DATA) << length;
		EXPECT_EQ(vkit::picture_data(&cut)->CountOps(), 0);
	}
	// Altered bytes: refused, or a picture that plays without harm.
	int32 refused = 0;
	for (size_t at = 0; at < bytes.size(); at += 13) {
		std::vector<uint8> altered = bytes;
		// XOR with a nonzero value always changes the byte, so no round tests the intact data.
		altered[at] ^= 0xa5;
		BMemoryIO in(altered.data(), altered.size());
		BPicture changed;
		if (changed.Unflatten(&in) != B_OK) {
			refused++;
			continue;
		}
		BitmapView played(24, 24);
		// The pixels are not compared, since an altered colour or coordinate can still be valid
		// data. The check is that playing returns at all.
		played->DrawPicture(&changed);
	}
	EXPECT_GT(refused, 0);
	// A length beyond the data, a nesting without end.
	std::vector<uint8> lying = bytes;
	// Read as a little-endian 32-bit number, the four bytes make 0x3fffffff, over a thousand
	// million yet still positive, so a test for negative lengths alone would not catch it.
	lying[8] = lying[9] = lying[10] = 0xff;
	lying[11] = 0x3f;
	BMemoryIO in(lying.data(), lying.size());
	BPicture liar;
	EXPECT_EQ(liar.Unflatten(&in), B_BAD_DATA);
	BPicture deep;
	for (int32 i = 0; i < 80; i++) {
		BPicture outer;
		recorder->BeginPicture(&outer);
		recorder->DrawPicture(&deep);
		recorder->EndPicture();
		// Each round wraps the picture so far in a new one, so 80 rounds give 80 levels. Recording
		// and flattening accept that depth; reading it back must not.
		deep = outer;
	}
	std::vector<uint8> nested = flattened(deep);
	BMemoryIO nestedIn(nested.data(), nested.size());
	BPicture tooDeep;
	EXPECT_EQ(tooDeep.Unflatten(&nestedIn), B_BAD_DATA);
}

TEST(PicturesTest, BitmapsArchiveTheirPixels)
{
	BBitmap bitmap(BRect(0, 0, 2, 1), B_CMAP8);
	// Rows are padded to four bytes: three pixels and a zero, twice, make the eight bytes.
	uint8 pixels[8] = {1, 2, 3, 0, 4, 5, 6, 0};
	bitmap.SetBits(pixels, 8, 0, B_CMAP8);
	BMessage archive;
	ASSERT_EQ(bitmap.Archive(&archive), B_OK);
	BBitmap* again = dynamic_cast<BBitmap*>(instantiate_object(&archive));
	ASSERT_NE(again, nullptr);
	EXPECT_EQ(again->Bounds(), bitmap.Bounds());
	EXPECT_EQ(again->ColorSpace(), B_CMAP8);
	EXPECT_EQ(memcmp(again->Bits(), bitmap.Bits(), 8), 0);
	delete again;
	// Pixels of the wrong length make no bitmap.
	archive.RemoveName("_data");
	// Five bytes where the 3 by 2 bitmap needs eight.
	archive.AddData("_data", B_RAW_TYPE, pixels, 5);
	BBitmap broken(&archive);
	EXPECT_EQ(broken.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(broken.Bits(), nullptr);
	EXPECT_EQ(instantiate_object(&archive), nullptr);
	// Nor does an archive of the class without a frame.
	BMessage empty;
	// The class name is enough for instantiate_object() to find the class, so the refusal has to
	// come from BBitmap itself.
	empty.AddString("class", "BBitmap");
	EXPECT_EQ(instantiate_object(&empty), nullptr);
}
