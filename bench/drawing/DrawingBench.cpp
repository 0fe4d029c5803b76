// How fast the kit's painter redraws a toolbar and draws text, each beside its floor: the
// plainest memory work that gives the same pixels.
#include <Bitmap.h>
#include <InterfaceDefs.h>

#include "interface/Painter.h"
#include "interface/Pixels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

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
			for (size_t k = 0; k < rgb.size(); k++)
				rgb[k] = (uint8)(k * 7 + i * 31);
			BBitmap* icon = new BBitmap(BRect(0, 0, 23, 23), B_RGB32);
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
				memcpy(
					&toolbar.buffer[(size_t)(5 + y) * kWidth + 5 + i * 25], bits + y * 24, 24 * 4);
			}
		}
		benchmark::DoNotOptimize(toolbar.buffer.data());
		benchmark::ClobberMemory();
	}
}
BENCHMARK(BM_ToolbarFloor);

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

BENCHMARK_MAIN();
