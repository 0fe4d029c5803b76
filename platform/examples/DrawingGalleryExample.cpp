// The kit's drawing in one window: shapes, lines with their caps and joins, patterns, the
// drawing modes, bitmaps of several colour spaces (scaled, smoothed, tiled, and one drawn
// through a view off the screen), pictures, text and a view that pulses.
//
//   drawing_gallery_example [--seconds N]
//
// On the headless screen it quits once everything has drawn; VILO_SCREENSHOT then shows it.
#include <Application.h>
#include <Bitmap.h>
#include <Font.h>
#include <Picture.h>
#include <Polygon.h>
#include <Screen.h>
#include <Shape.h>
#include <View.h>
#include <Window.h>

#include "ExampleRun.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <functional>
#include <vector>

namespace {

// Each cell is 150 pixels square with its caption in the bottom 16 rows, so a paint function has
// rows 0 to 133 to itself.
const float kCell = 150;
const float kLabel = 16;

// One cell of the gallery: a caption and what it shows.
class Cell : public BView {
public:
	// The caption is kept as a bare pointer, so it must outlive the cell; the window passes string
	// literals.
	Cell(BRect frame, const char* caption, std::function<void(BView*)> paint) :
		BView(frame, caption, B_FOLLOW_NONE, B_WILL_DRAW),
		fCaption(caption),
		fPaint(paint)
	{
		SetViewColor(255, 255, 255);
	}

	void Draw(BRect) override
	{
		// Keeps the pen, font, fill rule and drawing mode set by the paint function from leaking
		// into the caption or the next Draw.
		PushState();
		fPaint(this);
		PopState();
		SetDrawingMode(B_OP_COPY);
		SetHighColor(216, 216, 216);
		// Comes after the painting, so it covers whatever strays into the caption strip.
		FillRect(BRect(0, kCell - kLabel, kCell - 1, kCell - 1));
		SetHighColor(0, 0, 0);
		SetFont(be_plain_font);
		DrawString(fCaption, BPoint(4, kCell - 5));
	}

private:
	const char* fCaption;
	std::function<void(BView*)> fPaint;
};

BPoint
star_point(int32 i, BPoint centre, float radius)
{
	// Each step turns 144 degrees, skipping a corner of the pentagon, so five points joined in
	// order make a star that crosses itself. Point 0 is at the top; the sine is subtracted because
	// y grows downwards. Centre (38, 45) with radius 33 puts it at (38, 12).
	double angle = M_PI / 2 + i * 4 * M_PI / 5;
	return BPoint(centre.x + radius * cos(angle), centre.y - radius * sin(angle));
}

void
paint_polygons(BView* v)
{
	BPoint star[5];
	for (int32 i = 0; i < 5; i++)
		star[i] = star_point(i, BPoint(38, 45), 33);
	v->SetHighColor(40, 90, 200);
	v->FillPolygon(star, 5);
	// The outline winds twice around the middle of the star; two is even, so this rule leaves the
	// inner pentagon unfilled in the second star.
	v->SetFillRule(B_EVEN_ODD);
	for (int32 i = 0; i < 5; i++)
		star[i] = star_point(i, BPoint(110, 45), 33);
	v->FillPolygon(star, 5);
	v->SetHighColor(0, 0, 0);
	v->StrokePolygon(star, 5);
	BPoint triangle[3] = {BPoint(10, 90), BPoint(70, 128), BPoint(15, 128)};
	v->SetHighColor(220, 60, 40);
	v->FillPolygon(triangle, 3, BRect(10, 85, 60, 128));
	v->SetHighColor(0, 150, 80);
	v->FillRoundRect(BRect(80, 88, 140, 128), 10, 10);
	v->SetHighColor(0, 0, 0);
	v->StrokeRoundRect(BRect(80, 88, 140, 128), 10, 10);
}

void
paint_curves(BView* v)
{
	v->SetHighColor(250, 190, 40);
	v->FillEllipse(BPoint(40, 40), 30, 22);
	v->SetHighColor(0, 0, 0);
	v->StrokeEllipse(BPoint(40, 40), 30, 22);
	v->SetHighColor(200, 40, 120);
	// The angles are a start and a span in degrees, counterclockwise from the right: 30 to 330
	// leaves a 60 degree wedge open on the right.
	v->FillArc(BRect(80, 10, 140, 70), 30, 300);
	v->SetPenSize(3);
	v->SetHighColor(60, 60, 200);
	v->StrokeArc(BRect(10, 75, 70, 130), 0, 270);
	// The start, two control points that pull the curve without lying on it, and the end.
	BPoint curve[4] = {BPoint(80, 128), BPoint(85, 60), BPoint(135, 140), BPoint(140, 80)};
	v->SetHighColor(0, 130, 0);
	v->StrokeBezier(curve);
	BShape shape;
	shape.MoveTo(BPoint(95, 100));
	shape.ArcTo(12, 12, 0, true, false, BPoint(125, 100));
	shape.Close();
	v->SetPenSize(1);
	v->SetHighColor(240, 120, 0);
	v->FillShape(&shape);
}

void
paint_lines(BView* v)
{
	const cap_mode caps[3] = {B_BUTT_CAP, B_SQUARE_CAP, B_ROUND_CAP};
	const join_mode joins[3] = {B_MITER_JOIN, B_BEVEL_JOIN, B_ROUND_JOIN};
	// Wide enough for the ends and corners to be told apart: square and round caps reach 4.5
	// pixels beyond the line's end points.
	v->SetPenSize(9);
	for (int32 i = 0; i < 3; i++) {
		v->SetLineMode(caps[i], B_MITER_JOIN);
		v->SetHighColor(50, 50, 50);
		v->StrokeLine(BPoint(15, 15 + i * 20), BPoint(60, 15 + i * 20));
		// The line mode sets cap and join together, so it is set twice in a pass: the straight
		// line varies only the cap, the zigzag only the join.
		v->SetLineMode(B_BUTT_CAP, joins[i]);
		BPoint zigzag[3] = {
			BPoint(80 + i * 22, 70), BPoint(90 + i * 22, 15), BPoint(100 + i * 22, 70)};
		v->SetHighColor(30, 100, 200);
		// False leaves the third side undrawn, so the top corner is the one join on show.
		v->StrokePolygon(zigzag, 3, false);
	}
	v->SetPenSize(1);
	// The count announced here has to cover the AddLine calls that follow, so change it together
	// with the loop bound.
	v->BeginLineArray(12);
	for (int32 i = 0; i < 12; i++) {
		// The lines start 4 pixels apart and end 3 apart, so they close up towards the right. At i
		// = 11 the colour is (220, 100, 20), still within a byte.
		v->AddLine(BPoint(10, 85 + i * 4), BPoint(140, 85 + i * 3),
			make_color(i * 20, 100, 240 - i * 20));
	}
	v->EndLineArray();
}

void
paint_patterns(BView* v)
{
	const pattern patterns[4] = {B_SOLID_HIGH, B_MIXED_COLORS,
		{{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},
		{{0xff, 0x81, 0x81, 0x99, 0x99, 0x81, 0x81, 0xff}}};
	// Set bits of a pattern take the high colour and clear bits the low one, so both are needed
	// here.
	v->SetHighColor(120, 30, 160);
	v->SetLowColor(240, 220, 120);
	for (int32 i = 0; i < 4; i++)
		v->FillRect(BRect(8 + i * 35, 10, 37 + i * 35, 60), patterns[i]);
	v->FillEllipse(BRect(10, 70, 140, 128), patterns[3]);
}

void
paint_modes(BView* v)
{
	const drawing_mode modes[10] = {B_OP_COPY, B_OP_OVER, B_OP_ERASE, B_OP_INVERT, B_OP_ADD,
		B_OP_SUBTRACT, B_OP_BLEND, B_OP_MIN, B_OP_MAX, B_OP_ALPHA};
	// A ground of stripes, then a disc drawn over it in each mode.
	for (int32 i = 0; i < 10; i++) {
		// Five columns by two rows, using whole-number division: i = 7 is column 2, row 1, at x 62
		// and y 70.
		float x = 6 + (i % 5) * 28, y = 8 + (i / 5) * 62;
		// The previous pass leaves its own mode and colours behind, so the striped ground must
		// return to B_OP_COPY first.
		v->SetDrawingMode(B_OP_COPY);
		v->SetHighColor(40, 160, 220);
		v->SetLowColor(250, 250, 250);
		v->FillRect(BRect(x, y, x + 25, y + 50),
			pattern{{0xf0, 0xf0, 0xf0, 0xf0, 0x0f, 0x0f, 0x0f, 0x0f}});
		v->SetDrawingMode(modes[i]);
		v->SetHighColor(230, 80, 20, 140);
		// B_OP_ERASE paints with the low colour, so this decides what its disc looks like.
		v->SetLowColor(255, 255, 255);
		v->FillEllipse(BRect(x + 2, y + 12, x + 23, y + 38));
	}
}

// Feeds the same red, green, blue data to each colour space and leaves the conversion to SetBits,
// so the results differ only by what the format can hold. The caller owns the bitmap.
BBitmap*
gradient(color_space space)
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 15, 15), space);
	std::vector<uint8> data;
	for (int32 y = 0; y < 16; y++) {
		for (int32 x = 0; x < 16; x++) {
			data.push_back((uint8)(x * 16));
			data.push_back((uint8)(y * 16));
			// At x = y = 15 this is 255 - 120 - 120 = 15, so it never drops below zero.
			data.push_back((uint8)(255 - x * 8 - y * 8));
		}
	}
	bitmap->SetBits(data.data(), (int32)data.size(), 0, B_RGB32);
	return bitmap;
}

// A Mandelbrot set drawn into an 8-bit bitmap through a view off the screen.
BBitmap*
fractal()
{
	// The last argument lets the bitmap hold views; the view added to it is deleted with it.
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 63, 47), B_CMAP8, true);
	BView* view = new BView(bitmap->Bounds(), "fractal", B_FOLLOW_NONE, 0);
	bitmap->AddChild(view);
	// Drawing through an attached view needs its window locked, and for a view in a bitmap that is
	// the bitmap's lock.
	bitmap->Lock();
	BScreen screen;
	for (int32 y = 0; y < 48; y++) {
		for (int32 x = 0; x < 64; x++) {
			double cr = -2.1 + x * 2.8 / 64, ci = -1.05 + y * 2.1 / 48;
			double zr = 0, zi = 0;
			int32 n = 0;
			while (n < 40 && zr * zr + zi * zi < 4) {
				// The new real part waits in t because the next line still needs the old one.
				double t = zr * zr - zi * zi + cr;
				zi = 2 * zr * zi + ci;
				zr = t;
				n++;
			}
			// Points that last all 40 rounds get index 0. The others leave with n from 1 to 39,
			// giving 34 to 186, which fits the 8-bit index.
			view->SetHighColor(screen.ColorForIndex((uint8)(n == 40 ? 0 : 30 + n * 4)));
			view->FillRect(BRect(x, y, x, y));
		}
	}
	// Waits until the drawing has been carried out, so the pixels are complete before anyone uses
	// the bitmap.
	view->Sync();
	bitmap->Unlock();
	return bitmap;
}

// Needs at least two bitmaps, since the first is scaled and the second tiled.
void
paint_bitmaps(BView* v, const std::vector<BBitmap*>& bitmaps, BBitmap* set)
{
	for (size_t i = 0; i < bitmaps.size(); i++)
		v->DrawBitmap(bitmaps[i], BPoint(6 + i * 20, 6));
	BBitmap* first = bitmaps[0];
	// Enlarges 16 pixels to 40, plain here and smoothed in the next call, to compare the two.
	v->DrawBitmap(first, first->Bounds(), BRect(6, 28, 45, 67));
	v->DrawBitmap(first, first->Bounds(), BRect(52, 28, 91, 67), B_FILTER_BITMAP_BILINEAR);
	v->DrawTiledBitmap(bitmaps[1], BRect(98, 28, 143, 67));
	v->DrawBitmap(set, set->Bounds(), BRect(6, 72, 101, 131));
}

BPicture*
record_badge(BView* v)
{
	BPicture* badge = new BPicture();
	// From here to EndPicture the calls are recorded instead of shown. EndPicture hands back the
	// same picture, which the caller must delete.
	v->BeginPicture(badge);
	v->SetHighColor(30, 30, 30);
	v->FillEllipse(BRect(0, 0, 29, 29));
	v->SetHighColor(255, 200, 0);
	BPoint star[5];
	for (int32 i = 0; i < 5; i++)
		star[i] = star_point(i, BPoint(15, 16), 12);
	v->FillPolygon(star, 5);
	return v->EndPicture();
}

// Records a picture that draws another picture. The badge is kept until both rows are drawn, and
// only then are the two deleted.
void
paint_pictures(BView* v)
{
	BPicture* badge = record_badge(v);
	BPicture* row = new BPicture();
	v->BeginPicture(row);
	for (int32 i = 0; i < 4; i++)
		v->DrawPicture(badge, BPoint(i * 34, 0));
	v->EndPicture();
	v->DrawPicture(row, BPoint(6, 10));
	v->DrawPicture(row, BPoint(6, 48));
	v->SetHighColor(200, 0, 0);
	v->SetDrawingMode(B_OP_ALPHA);
	v->SetHighColor(0, 90, 200, 110);
	v->FillRoundRect(BRect(20, 30, 130, 120), 16, 16);
	delete row;
	delete badge;
}

void
paint_text(BView* v)
{
	BFont font(be_plain_font);
	font.SetSize(18);
	v->SetFont(&font);
	v->SetHighColor(0, 0, 0);
	v->DrawString("Drawing", BPoint(8, 26));
	// The assignment replaces the whole font, size included, so the size has to be set again.
	font = *be_bold_font;
	font.SetSize(16);
	v->SetFont(&font);
	v->SetHighColor(180, 30, 30);
	v->DrawString("in bold", BPoint(8, 50));
	font = *be_fixed_font;
	v->SetFont(&font);
	v->SetHighColor(30, 30, 160);
	v->DrawString("fixed 0123", BPoint(8, 72));
	v->SetFont(be_plain_font);
	// The first value widens each visible character and the second each space: 13 letters and 2
	// spaces add 13 * 2 + 2 * 6 = 38 pixels.
	escapement_delta delta = {2, 6};
	v->SetHighColor(0, 110, 0);
	v->DrawString("spaced out text", BPoint(8, 94), &delta);
	// Inverting the white ground gives black, on which the next string is drawn normally in the
	// green still set.
	v->SetDrawingMode(B_OP_INVERT);
	v->FillRect(BRect(4, 100, 90, 130));
	v->SetDrawingMode(B_OP_COPY);
	v->DrawString("inverted", BPoint(12, 120));
}

class GalleryWindow : public BWindow {
public:
	// The far edges are inclusive: 4 cells of 150, 3 gaps of 4 and a margin of 4 on each side make
	// 620 pixels, so right minus left is 619.
	GalleryWindow() :
		BWindow(BRect(40, 40, 40 + 4 * kCell + 3 * 4 + 7, 40 + 2 * kCell + 4 + 7), "Drawing",
			B_TITLED_WINDOW, B_NOT_RESIZABLE | B_QUIT_ON_WINDOW_CLOSE)
	{
		// The order matters to paint_bitmaps, which scales the first and tiles the second.
		const color_space spaces[7] = {
			B_RGB32, B_RGB16, B_RGB15, B_CMAP8, B_GRAY8, B_GRAY1, B_RGB24_BIG};
		for (color_space space : spaces)
			fBitmaps.push_back(gradient(space));
		fFractal = fractal();
		struct Entry {
			const char* caption;
			std::function<void(BView*)> paint;
		};
		// The lambda captures copies of the pointers, not of the bitmaps; the window stays their
		// owner.
		std::vector<BBitmap*> bitmaps = fBitmaps;
		BBitmap* set = fFractal;
		const Entry entries[8] = {
			{"Polygons and round rects", paint_polygons},
			{"Ellipses, arcs, curves", paint_curves},
			{"Caps, joins, line arrays", paint_lines},
			{"Patterns", paint_patterns},
			{"Drawing modes", paint_modes},
			{"Colour spaces", [bitmaps, set](BView* v) { paint_bitmaps(v, bitmaps, set); }},
			{"Pictures, nested", paint_pictures},
			{"Text", paint_text},
		};
		for (int32 i = 0; i < 8; i++) {
			float x = 4 + (i % 4) * (kCell + 4), y = 4 + (i / 4) * (kCell + 4);
			AddChild(new Cell(
				BRect(x, y, x + kCell - 1, y + kCell - 1), entries[i].caption, entries[i].paint));
		}
	}

	// The cells still hold these pointers until BWindow's destructor deletes them, but they use
	// them only in Draw.
	~GalleryWindow() override
	{
		for (BBitmap* bitmap : fBitmaps)
			delete bitmap;
		delete fFractal;
	}

private:
	std::vector<BBitmap*> fBitmaps;
	BBitmap* fFractal;
};

} // namespace

int
main(int argc, char** argv)
{
	BApplication app("application/x-vnd.vkit-drawing-gallery-example");
	// A BWindow deletes itself when it quits, so nothing here deletes it.
	BWindow* window = new GalleryWindow();
	window->Show();

	return run_example(app, argc, argv, false);
}
