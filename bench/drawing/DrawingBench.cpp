// How fast the kit's painter draws, beside two measures in the same run: its floor (the
// plainest memory work that gives the same pixels) and cairo's image surface doing the same
// operations (shapes without anti-aliasing, as the kit draws them; text anti-aliased in both).
#include <Bitmap.h>
#include <InterfaceDefs.h>
#include <View.h>

#include "interface/Painter.h"
#include "interface/Pixels.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <math.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

// The size of the main window in pixels: its frame (5, 30, 898, 80) counts both edges, so 898 - 5
// + 1 = 894 wide and 80 - 30 + 1 = 51 high.
const int32 kWidth = 894;
const int32 kHeight = 51;
const int32 kIcons = 10;
const char* kLine = "New Project created in projects/Untitled: 3 sources, 1 makefile";

struct Toolbar {
	std::vector<uint32> buffer;
	std::vector<std::unique_ptr<BBitmap>> icons;

	Toolbar() :
		buffer((size_t)kWidth * kHeight)
	{
		std::vector<uint8> rgb(24 * 24 * 3);
		for (int32 i = 0; i < kIcons; i++) {
			// Byte k of icon i is k * 7 + i * 31, cut to eight bits, so the icons differ and are
			// the same in every run: icon 0 starts 0, 7, 14 and icon 1 starts 31, 38, 45.
			for (size_t k = 0; k < rgb.size(); k++)
				rgb[k] = (uint8)(k * 7 + i * 31);
			BBitmap* icon = new BBitmap(BRect(0, 0, 23, 23), B_RGB32);
			// SetBits() takes data marked B_RGB32 as packed 24-bit RGB, which is why 24 * 24 * 3 =
			// 1728 bytes fill a bitmap of four bytes a pixel.
			icon->SetBits(rgb.data(), (int32)rgb.size(), 0, B_RGB32);
			icons.emplace_back(icon);
		}
	}
};

// The whole toolbar as a window draws it: panel, bevel, ten picture buttons.
void
BM_ToolbarRedraw(benchmark::State& state)
{
	Toolbar toolbar;
	vkit::Painter painter;
	painter.SetTarget(toolbar.buffer.data(), kWidth, kHeight, kWidth * 4);
	const rgb_color panel = ui_color(B_PANEL_BACKGROUND_COLOR);
	for (auto _ : state) {
		// The panel covers the previous round's picture, so it must come first, and each round
		// repeats the same work.
		painter.SetHighColor(panel);
		painter.FillRect(BRect(0, 0, kWidth - 1, kHeight - 1));
		painter.SetHighColor(make_color(255, 255, 255));
		painter.StrokeLine(BPoint(0, 0), BPoint(kWidth - 1, 0));
		painter.StrokeLine(BPoint(0, 0), BPoint(0, kHeight - 1));
		painter.SetHighColor(make_color(152, 152, 152));
		painter.StrokeLine(BPoint(1, kHeight - 2), BPoint(kWidth - 2, kHeight - 2));
		painter.StrokeLine(BPoint(kWidth - 2, 1), BPoint(kWidth - 2, kHeight - 2));
		painter.SetHighColor(make_color(96, 96, 96));
		painter.StrokeLine(BPoint(0, kHeight - 1), BPoint(kWidth - 1, kHeight - 1));
		painter.StrokeLine(BPoint(kWidth - 1, 0), BPoint(kWidth - 1, kHeight - 1));
		for (int32 i = 0; i < kIcons; i++)
			painter.DrawBitmap(toolbar.icons[i].get(), BPoint(5 + i * 25, 5));
		// These two calls make the compiler treat the pixels as read, so it cannot drop the
		// drawing.
		benchmark::DoNotOptimize(toolbar.buffer.data());
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_ToolbarRedraw);

// The floor: filling the buffer and copying the icons' rows, nothing else.
void
BM_ToolbarFloor(benchmark::State& state)
{
	Toolbar toolbar;
	const uint32 panel = vkit::opaque_pixel(ui_color(B_PANEL_BACKGROUND_COLOR));
	for (auto _ : state) {
		std::fill(toolbar.buffer.begin(), toolbar.buffer.end(), panel);
		for (int32 i = 0; i < kIcons; i++) {
			const uint32* bits = (const uint32*)toolbar.icons[i]->Bits();
			for (int32 y = 0; y < 24; y++) {
				// The same places as DrawBitmap() in BM_ToolbarRedraw: icon 2's first row goes to
				// index 5 * 894 + 55 = 4525. The source steps by 24 pixels, as 32-bit rows have no
				// padding.
				memcpy(
					&toolbar.buffer[(size_t)(5 + y) * kWidth + 5 + i * 25], bits + y * 24, 24 * 4);
			}
		}
		benchmark::DoNotOptimize(toolbar.buffer.data());
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_ToolbarFloor);

// #pragma mark - the same operations, the kit's painter and cairo's image surface

const int32 kSide = 400;

// A buffer both draw into: the painter directly, cairo through an image surface on it.
struct Surface {
	std::vector<uint32> pixels;
	vkit::Painter painter;
	cairo_surface_t* surface;
	cairo_t* cairo;

	Surface() :
		pixels((size_t)kSide * kSide, 0xffffffff)
	{
		painter.SetTarget(pixels.data(), kSide, kSide, kSide * 4);
		painter.SetHighColor(make_color(20, 60, 200));
		// cairo draws straight into pixels without copying, so the vector must not be resized
		// while the surface exists.
		surface = cairo_image_surface_create_for_data(
			(unsigned char*)pixels.data(), CAIRO_FORMAT_RGB24, kSide, kSide, kSide * 4);
		cairo = cairo_create(surface);
		cairo_set_source_rgb(cairo, 20 / 255.0, 60 / 255.0, 200 / 255.0);
		cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
		cairo_set_line_width(cairo, 1);
	}
	~Surface()
	{
		// The destructor's body runs before the members go, so cairo lets go of the buffer while
		// pixels still exists.
		cairo_destroy(cairo);
		cairo_surface_destroy(surface);
	}
};

// Corners alternate between the outer and inner radius, 180 / points degrees apart. For star(12,
// 190, 90) that is 24 corners every 15 degrees, from (390, 200) to about (287, 223) and on; the
// outer radius of 190 keeps them inside the 400-pixel buffer.
std::vector<BPoint>
star(int32 points, float outer, float inner)
{
	std::vector<BPoint> list;
	for (int32 i = 0; i < points * 2; i++) {
		double angle = i * M_PI / points;
		float r = i % 2 == 0 ? outer : inner;
		list.push_back(BPoint(200 + r * cos(angle), 200 + r * sin(angle)));
	}
	return list;
}

void
cairo_path_of(cairo_t* cr, const std::vector<BPoint>& points)
{
	cairo_new_path(cr);
	// Whole numbers name pixel centres in the kit but pixel corners in cairo, so half a pixel is
	// added to x and y. The list must not be empty, as points[0] is read here.
	cairo_move_to(cr, points[0].x + 0.5, points[0].y + 0.5);
	for (size_t i = 1; i < points.size(); i++)
		cairo_line_to(cr, points[i].x + 0.5, points[i].y + 0.5);
	cairo_close_path(cr);
}

void
BM_FillPolygon_Kit(benchmark::State& state)
{
	Surface s;
	std::vector<BPoint> points = star(12, 190, 90);
	for (auto _ : state) {
		s.painter.FillPolygon(points.data(), (int32)points.size());
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_FillPolygon_Kit);

void
BM_FillPolygon_Cairo(benchmark::State& state)
{
	Surface s;
	std::vector<BPoint> points = star(12, 190, 90);
	for (auto _ : state) {
		// cairo_fill() and cairo_stroke() clear the path, so it is built anew in each round and
		// its cost is part of the figure.
		cairo_path_of(s.cairo, points);
		cairo_fill(s.cairo);
		// Completes any pending drawing to the buffer, so that it counts in this round.
		cairo_surface_flush(s.surface);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_FillPolygon_Cairo);

void
BM_StrokePolygon_Kit(benchmark::State& state)
{
	Surface s;
	s.painter.SetPenSize(state.range(0));
	std::vector<BPoint> points = star(12, 190, 90);
	for (auto _ : state) {
		s.painter.StrokePolygon(points.data(), (int32)points.size(), true);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_StrokePolygon_Kit)->Arg(1)->Arg(3);

void
BM_StrokePolygon_Cairo(benchmark::State& state)
{
	Surface s;
	cairo_set_line_width(s.cairo, state.range(0));
	cairo_set_line_join(s.cairo, CAIRO_LINE_JOIN_MITER);
	std::vector<BPoint> points = star(12, 190, 90);
	for (auto _ : state) {
		cairo_path_of(s.cairo, points);
		cairo_stroke(s.cairo);
		cairo_surface_flush(s.surface);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_StrokePolygon_Cairo)->Arg(1)->Arg(3);

// Scales a unit circle into the ellipse. The path keeps its shape after cairo_restore(), while the
// pen takes the scale in force when it strokes, so restoring first keeps the line evenly wide.
// Neither radius may be zero, as cairo cannot invert such a scale.
void
cairo_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry)
{
	cairo_new_path(cr);
	cairo_save(cr);
	cairo_translate(cr, cx, cy);
	cairo_scale(cr, rx, ry);
	cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
	cairo_restore(cr);
}

void
BM_FillEllipse_Kit(benchmark::State& state)
{
	Surface s;
	for (auto _ : state) {
		s.painter.FillEllipse(BRect(75, 110, 324, 289));
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_FillEllipse_Kit);

void
BM_FillEllipse_Cairo(benchmark::State& state)
{
	Surface s;
	for (auto _ : state) {
		// The rectangle of BM_FillEllipse_Kit covers 250 x 180 pixels, from 75 to 325 and 110 to
		// 290 in cairo's edge coordinates, so the centre is (200, 200) and the radii 125 and 90.
		cairo_ellipse(s.cairo, 200, 200, 125, 90);
		cairo_fill(s.cairo);
		cairo_surface_flush(s.surface);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_FillEllipse_Cairo);

void
BM_StrokeEllipse_Kit(benchmark::State& state)
{
	Surface s;
	for (auto _ : state) {
		s.painter.StrokeEllipse(BRect(75, 110, 324, 289));
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_StrokeEllipse_Kit);

void
BM_StrokeEllipse_Cairo(benchmark::State& state)
{
	Surface s;
	for (auto _ : state) {
		// Half a pixel less than the filled radii, so that the outer edge of a line one pixel wide
		// falls at 125 and 90.
		cairo_ellipse(s.cairo, 200, 200, 124.5, 89.5);
		cairo_stroke(s.cairo);
		cairo_surface_flush(s.surface);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_StrokeEllipse_Cairo);

// The fixed seed gives both benchmarks the same 200 ends; each pair of neighbours makes one line.
std::vector<BPoint>
random_lines()
{
	std::mt19937 random(7);
	std::uniform_real_distribution<float> where(0, kSide - 1);
	std::vector<BPoint> ends;
	for (int32 i = 0; i < 200; i++)
		ends.push_back(BPoint(where(random), where(random)));
	return ends;
}

// A hundred lines across the buffer, each drawn on its own.
void
BM_Lines_Kit(benchmark::State& state)
{
	Surface s;
	std::vector<BPoint> ends = random_lines();
	for (auto _ : state) {
		for (size_t i = 0; i < ends.size(); i += 2)
			s.painter.StrokeLine(ends[i], ends[i + 1]);
		benchmark::ClobberMemory();
	}
	// Two ends make one line, so this counts 100 lines a round and the report gives lines a
	// second.
	state.SetItemsProcessed(state.iterations() * ends.size() / 2);
}
BENCHMARK(BM_Lines_Kit);

void
BM_Lines_Cairo(benchmark::State& state)
{
	Surface s;
	std::vector<BPoint> ends = random_lines();
	for (auto _ : state) {
		for (size_t i = 0; i < ends.size(); i += 2) {
			cairo_move_to(s.cairo, ends[i].x + 0.5, ends[i].y + 0.5);
			cairo_line_to(s.cairo, ends[i + 1].x + 0.5, ends[i + 1].y + 0.5);
			cairo_stroke(s.cairo);
		}
		cairo_surface_flush(s.surface);
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * ends.size() / 2);
}
BENCHMARK(BM_Lines_Cairo);

// A 64 x 64 bitmap of each colour space drawn at 25 places; the first with its alpha
// (B_OP_ALPHA), the others copied. Cairo draws from its own image format nearest to the
// space: it has none for 24-bit, 8-bit indexed or grey pixels, so those compare the kit's
// conversion against cairo's plain copy.
const color_space kBlitSpaces[] = {B_RGBA32, B_RGB32, B_RGB16, B_RGB24, B_CMAP8, B_GRAY8};

std::unique_ptr<BBitmap>
blit_source(color_space space)
{
	std::unique_ptr<BBitmap> bitmap(new BBitmap(BRect(0, 0, 63, 63), space));
	std::vector<uint8> rgb(64 * 64 * 3);
	for (size_t i = 0; i < rgb.size(); i++)
		rgb[i] = (uint8)(i * 13);
	bitmap->SetBits(rgb.data(), (int32)rgb.size(), 0, B_RGB32);
	if (space == B_RGBA32) {
		uint32* bits = (uint32*)bitmap->Bits();
		// The top byte becomes alpha, i * 7 modulo 256, to give the blend a mix of values: pixel 1
		// has 7, pixel 36 has 252 and pixel 37 wraps to 3.
		for (int32 i = 0; i < 64 * 64; i++)
			bits[i] = (bits[i] & 0x00ffffff) | ((uint32)(i * 7 % 256) << 24);
	}
	return bitmap;
}

void
BM_Blit_Kit(benchmark::State& state)
{
	color_space space = kBlitSpaces[state.range(0)];
	Surface s;
	std::unique_ptr<BBitmap> bitmap = blit_source(space);
	if (space == B_RGBA32)
		s.painter.SetDrawingMode(B_OP_ALPHA);
	for (auto _ : state) {
		for (int32 i = 0; i < 25; i++)
			s.painter.DrawBitmap(bitmap.get(), BPoint(5 + (i % 5) * 78, 5 + (i / 5) * 78));
		benchmark::ClobberMemory();
	}
	state.SetItemsProcessed(state.iterations() * 25 * 64 * 64);
}
// The range indexes kBlitSpaces and includes both ends, so a new colour space needs a larger upper
// bound here and in BM_Blit_Cairo.
BENCHMARK(BM_Blit_Kit)->DenseRange(0, 5);

void
BM_Blit_Cairo(benchmark::State& state)
{
	color_space space = kBlitSpaces[state.range(0)];
	Surface s;
	cairo_format_t format = space == B_RGBA32 ? CAIRO_FORMAT_ARGB32
		: space == B_RGB16                    ? CAIRO_FORMAT_RGB16_565
											  : CAIRO_FORMAT_RGB24;
	// cairo accepts only strides that suit its alignment, so it is asked: 64 pixels take 128 bytes
	// in RGB16_565 and 256 in the 32-bit formats.
	int stride = cairo_format_stride_for_width(format, 64);
	std::vector<uint8> data((size_t)stride * 64, 0x7f);
	if (format == CAIRO_FORMAT_ARGB32) {
		// Premultiplied, as cairo keeps it.
		std::unique_ptr<BBitmap> bitmap = blit_source(space);
		const uint32* bits = (const uint32*)bitmap->Bits();
		for (int32 i = 0; i < 64 * 64; i++) {
			// Each colour is scaled by its alpha and rounded down: 200 at alpha 128 becomes 200 *
			// 128 / 255 = 100.
			uint32 p = bits[i], a = p >> 24;
			uint32 r = ((p >> 16) & 0xff) * a / 255, g = ((p >> 8) & 0xff) * a / 255;
			uint32 b = (p & 0xff) * a / 255;
			((uint32*)data.data())[i] = (a << 24) | (r << 16) | (g << 8) | b;
		}
	}
	cairo_surface_t* image =
		cairo_image_surface_create_for_data(data.data(), format, 64, 64, stride);
	for (auto _ : state) {
		for (int32 i = 0; i < 25; i++) {
			cairo_set_source_surface(s.cairo, image, 5 + (i % 5) * 78, 5 + (i / 5) * 78);
			cairo_paint(s.cairo);
		}
		cairo_surface_flush(s.surface);
		benchmark::ClobberMemory();
	}
	cairo_surface_destroy(image);
	state.SetItemsProcessed(state.iterations() * 25 * 64 * 64);
}
BENCHMARK(BM_Blit_Cairo)->DenseRange(0, 5);

// A 64 x 64 bitmap scaled to 150 x 150, nearest and smoothed.
void
BM_ScaledBlit_Kit(benchmark::State& state)
{
	Surface s;
	std::unique_ptr<BBitmap> bitmap = blit_source(B_RGB32);
	uint32 options = state.range(0) != 0 ? B_FILTER_BITMAP_BILINEAR : 0;
	for (auto _ : state) {
		s.painter.DrawBitmap(bitmap.get(), bitmap->Bounds(), BRect(10, 10, 159, 159), options);
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_ScaledBlit_Kit)->Arg(0)->Arg(1);

void
BM_ScaledBlit_Cairo(benchmark::State& state)
{
	Surface s;
	std::unique_ptr<BBitmap> bitmap = blit_source(B_RGB32);
	cairo_surface_t* image = cairo_image_surface_create_for_data(
		(unsigned char*)bitmap->Bits(), CAIRO_FORMAT_RGB24, 64, 64, bitmap->BytesPerRow());
	for (auto _ : state) {
		cairo_save(s.cairo);
		cairo_translate(s.cairo, 10, 10);
		cairo_scale(s.cairo, 150 / 64.0, 150 / 64.0);
		// The source is placed in the coordinates in force now, so translate and scale come first;
		// the 64 x 64 rectangle then covers 150 x 150 pixels from (10, 10).
		cairo_set_source_surface(s.cairo, image, 0, 0);
		// The filter belongs to the source pattern, which the line above makes anew, so it is set
		// again each round.
		cairo_pattern_set_filter(cairo_get_source(s.cairo),
			state.range(0) != 0 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
		cairo_rectangle(s.cairo, 0, 0, 64, 64);
		cairo_fill(s.cairo);
		// Drops the translation and scale, which would otherwise pile up from round to round.
		cairo_restore(s.cairo);
		cairo_surface_flush(s.surface);
		benchmark::ClobberMemory();
	}
	cairo_surface_destroy(image);
}
BENCHMARK(BM_ScaledBlit_Cairo)->Arg(0)->Arg(1);

// The same line of text in the same font and size, in cairo.
void
BM_DrawString_Cairo(benchmark::State& state)
{
	std::vector<uint32> buffer(400 * 20, 0xffffffff);
	cairo_surface_t* surface = cairo_image_surface_create_for_data(
		(unsigned char*)buffer.data(), CAIRO_FORMAT_RGB24, 400, 20, 400 * 4);
	cairo_t* cr = cairo_create(surface);
	cairo_select_font_face(cr, "Nimbus Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
	cairo_set_font_size(cr, 10);
	cairo_set_source_rgb(cr, 0, 0, 0);
	int32 length = (int32)strlen(kLine);
	for (auto _ : state) {
		// cairo_show_text() leaves the current point at the end of the text, so each round goes
		// back to the same start.
		cairo_move_to(cr, 2, 14);
		cairo_show_text(cr, kLine);
		cairo_surface_flush(surface);
		benchmark::DoNotOptimize(buffer.data());
	}
	cairo_destroy(cr);
	cairo_surface_destroy(surface);
	state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_DrawString_Cairo);

// Text with a warm glyph cache, in characters a second.
void
BM_DrawString(benchmark::State& state)
{
	std::vector<uint32> buffer(400 * 20, 0xffffffff);
	vkit::Painter painter;
	painter.SetTarget(buffer.data(), 400, 20, 400 * 4);
	int32 length = (int32)strlen(kLine);
	for (auto _ : state) {
		painter.DrawString(kLine, length, BPoint(2, 14));
		benchmark::DoNotOptimize(buffer.data());
	}
	state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_DrawString);

// The floor of text: laying the line out (what measuring costs), without drawing it.
void
BM_StringWidth(benchmark::State& state)
{
	int32 length = (int32)strlen(kLine);
	for (auto _ : state)
		benchmark::DoNotOptimize(be_plain_font->StringWidth(kLine, length));
	state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(BM_StringWidth);

} // namespace

// Supplies main(), which by default runs every benchmark registered above; --benchmark_filter=Blit
// picks the blits alone.
BENCHMARK_MAIN();
