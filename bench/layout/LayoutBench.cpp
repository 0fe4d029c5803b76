// A window of 200 controls in a grid built with the layout builder, laid out again after each
// resize, against a second window of the same controls whose frames the program sets by hand
// to the very frames the layout gave (the floor), in the same run on the headless display:
//
// - layout: the window resized and laid out, with its lock held, against the resize and the
//   200 frames set by hand;
// - drag: a resize of the window's border injected as the display reports it, until the
//   window has laid out (or set its frames), drawn and handed its buffer to the display.
//
//   bench_layout [rounds]
#include <Button.h>
#include <CheckBox.h>
#include <LayoutBuilder.h>
#include <StringView.h>
#include <TextControl.h>
#include <Window.h>

#include <vkit/Registry.h>

#include "../Figures.h"
#include "driver/Driver.h"
#include "server/headless/HeadlessBackend.h"

#include <stdio.h>
#include <stdlib.h>

#include <atomic>
#include <functional>
#include <vector>

namespace drv = vkit::driver;

namespace {

const int kRows = 20;
const int kColumns = 10;

std::atomic<int32> sPresented(0);

class CountingScreen : public vkit::HeadlessBackend {
public:
	CountingScreen() :
		HeadlessBackend(2048, 1536)
	{
	}

	void Present(vkit::surface_id id, const uint32* bits, int32 width, int32 height,
		int32 bytesPerRow, const vkit::IntRect* rects, int32 count) override
	{
		HeadlessBackend::Present(id, bits, width, height, bytesPerRow, rects, count);
		sPresented.fetch_add(1, std::memory_order_release);
	}
};

// The control of a cell: labels, fields, check boxes and buttons by column.
BView*
make_control(int row, int column, BRect frame, bool withFrame)
{
	char name[32];
	snprintf(name, sizeof(name), "c%d_%d", row, column);
	switch (column % 4) {
		case 0:
			return withFrame ? new BStringView(frame, name, "Label", B_FOLLOW_NONE)
							 : new BStringView(name, "Label");
		case 1:
			return withFrame ? new BTextControl(frame, name, "Name:", "text", NULL, B_FOLLOW_NONE)
							 : new BTextControl(name, "Name:", "text", NULL);
		case 2:
			return withFrame ? new BCheckBox(frame, name, "Option", NULL, B_FOLLOW_NONE)
							 : new BCheckBox(name, "Option", NULL);
		default:
			return withFrame ? new BButton(frame, name, "Button", NULL, B_FOLLOW_NONE)
							 : new BButton(name, "Button", NULL);
	}
}

// The window whose frames are set by hand: at each of the two sizes, the frames recorded from
// the laid-out window.
class HandWindow : public BWindow {
public:
	HandWindow() :
		BWindow(BRect(1000, 50, 1100, 150), "By hand", B_TITLED_WINDOW, 0)
	{
		BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		panel->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
		AddChild(panel);
		for (int row = 0; row < kRows; row++) {
			for (int column = 0; column < kColumns; column++) {
				BView* view = make_control(row, column, BRect(0, 0, 10, 10), true);
				panel->AddChild(view);
				fViews.push_back(view);
			}
		}
	}

	void SetFrames(const std::vector<BRect>& frames)
	{
		for (size_t i = 0; i < fViews.size(); i++) {
			fViews[i]->MoveTo(frames[i].LeftTop());
			fViews[i]->ResizeTo(frames[i].Width(), frames[i].Height());
		}
	}

	void FrameResized(float width, float) override
	{
		SetFrames(width == fWidths[0] ? fFrames[0] : fFrames[1]);
	}

	std::vector<BView*> fViews;
	std::vector<BRect> fFrames[2];
	float fWidths[2] = {0, 0};
};

void
wait_for(const std::atomic<int32>& counter, int32 count)
{
	bigtime_t deadline = system_time() + 5000000;
	while (counter.load(std::memory_order_acquire) < count) {
		if (system_time() > deadline) {
			fprintf(stderr, "bench_layout: a round did not end within 5 s\n");
			exit(1);
		}
	}
}

// The median of the rounds, each timed with the window locked.
double
time_locked(BWindow* window, int rounds, const std::function<void(int)>& act)
{
	std::vector<double> times;
	for (int i = 0; i < rounds; i++) {
		if (!window->Lock())
			exit(1);
		bigtime_t start = system_time();
		act(i);
		times.push_back(milliseconds(start));
		window->Unlock();
	}
	return median(times);
}

// The median of resizes injected until the window has handed a new buffer to the display.
double
time_drags(CountingScreen* screen, BWindow* window, int rounds, const float (*sizes)[2])
{
	std::vector<double> times;
	BMessenger messenger(window);
	vkit::surface_id surface = -1;
	for (const vkit::WindowInfo& info : drv::Windows()) {
		if (info.messenger == messenger)
			surface = info.surface;
	}
	for (int i = 0; i < rounds; i++) {
		const float* size = sizes[(i + 1) % 2];
		int32 before = sPresented.load(std::memory_order_acquire);
		bigtime_t start = system_time();
		screen->InjectResized(surface, size[0], size[1]);
		wait_for(sPresented, before + 1);
		times.push_back(milliseconds(start));
		vkit::WaitForIdle(10000000);
	}
	return median(times);
}

} // namespace

int
main(int argc, char** argv)
{
	int rounds = argc > 1 ? atoi(argv[1]) : 200;
	if (rounds < 1)
		rounds = 1;
	CountingScreen* screen = new CountingScreen();
	if (vkit::set_display_backend(screen) != B_OK)
		return 1;

	BWindow* laidOut = new BWindow(BRect(50, 50, 150, 150), "Laid out", B_TITLED_WINDOW, 0);
	BGridLayout* grid = BLayoutBuilder::Grid<>(laidOut).SetInsets(B_USE_WINDOW_SPACING).Layout();
	std::vector<BView*> views;
	for (int row = 0; row < kRows; row++) {
		for (int column = 0; column < kColumns; column++) {
			BView* view = make_control(row, column, BRect(), false);
			grid->AddView(view, column, row);
			views.push_back(view);
		}
	}
	HandWindow* byHand = new HandWindow();

	// The two sizes the windows go between: the one the layout prefers, and larger.
	float sizes[2][2];
	laidOut->Lock();
	laidOut->ResizeToPreferred();
	sizes[0][0] = laidOut->Bounds().Width();
	sizes[0][1] = laidOut->Bounds().Height();
	sizes[1][0] = sizes[0][0] + 300;
	sizes[1][1] = sizes[0][1] + 200;
	for (int s = 0; s < 2; s++) {
		laidOut->ResizeTo(sizes[s][0], sizes[s][1]);
		laidOut->Layout(false);
		for (BView* view : views)
			byHand->fFrames[s].push_back(view->Frame());
		byHand->fWidths[s] = sizes[s][0];
	}
	laidOut->ResizeTo(sizes[0][0], sizes[0][1]);
	laidOut->Unlock();
	byHand->Lock();
	byHand->ResizeTo(sizes[0][0], sizes[0][1]);
	byHand->SetFrames(byHand->fFrames[0]);
	byHand->Unlock();
	laidOut->Show();
	byHand->Show();
	vkit::WaitForIdle(10000000);

	double layout = time_locked(laidOut, rounds, [&](int i) {
		const float* size = sizes[(i + 1) % 2];
		laidOut->ResizeTo(size[0], size[1]);
		laidOut->Layout(false);
	});
	double hand = time_locked(byHand, rounds, [&](int i) {
		int s = (i + 1) % 2;
		byHand->ResizeTo(sizes[s][0], sizes[s][1]);
		byHand->SetFrames(byHand->fFrames[s]);
	});
	// Back where the drags begin.
	for (BWindow* window : {laidOut, (BWindow*)byHand}) {
		window->Lock();
		window->ResizeTo(sizes[0][0], sizes[0][1]);
		window->Unlock();
	}
	vkit::WaitForIdle(10000000);
	double layoutDrag = time_drags(screen, laidOut, rounds, sizes);
	double handDrag = time_drags(screen, byHand, rounds, sizes);

	// The frames after the last drag agree with those set by hand.
	int mismatches = 0;
	laidOut->Lock();
	int s = laidOut->Bounds().Width() == sizes[0][0] ? 0 : 1;
	for (size_t i = 0; i < views.size(); i++)
		mismatches += views[i]->Frame() != byHand->fFrames[s][i];
	laidOut->Unlock();

	printf("%d views, %.0f x %.0f <-> %.0f x %.0f, medians of %d rounds\n", kRows * kColumns,
		sizes[0][0] + 1, sizes[0][1] + 1, sizes[1][0] + 1, sizes[1][1] + 1, rounds);
	printf("resize and layout:           %.3f ms\n", layout);
	printf("resize and frames by hand:   %.3f ms (floor)\n", hand);
	printf("ratio:                       %.2f\n", hand > 0 ? layout / hand : 0);
	printf("drag, laid out, drawn, shown: %.3f ms\n", layoutDrag);
	printf("drag, by hand, drawn, shown:  %.3f ms (floor)\n", handDrag);
	printf("frames differing from the layout's after the drags: %d\n", mismatches);
	laidOut->Lock();
	laidOut->Quit();
	byHand->Lock();
	byHand->Quit();
	return mismatches == 0 ? 0 : 1;
}
