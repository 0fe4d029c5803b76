/*
 * Windows of the kit on the headless screen:
 *
 *   first frame  from constructing a window of twelve views (text, lines, a bitmap) to the
 *                moment its first complete frame reaches the display (median of many);
 *   redraw       a full redraw of an 894 x 51 window holding ten 24 x 24 bitmaps, as the
 *                workbench's toolbar is, drawn and handed to the display;
 *   memory       resident memory per shown window of twelve views, 300 x 200 pixels.
 *
 * Usage: window_bench [windows]   (default 200)
 */
#include <Bitmap.h>
#include <View.h>
#include <Window.h>

#include "server/Desktop.h"
#include "server/headless/HeadlessBackend.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

typedef std::chrono::steady_clock Clock;

// The headless screen, telling when a surface has had pixels.
class TimedScreen : public vkit::HeadlessBackend {
public:
	void Present(vkit::surface_id id, const uint32* bits, int32 width, int32 height,
		int32 bytesPerRow, const vkit::IntRect* rects, int32 count) override
	{
		HeadlessBackend::Present(id, bits, width, height, bytesPerRow, rects, count);
		// The base class has taken the frame before it is noted here, so a waiter never wakes
		// ahead of the handover. The lock is needed because Present() and WaitFor() may run on
		// different threads.
		std::lock_guard<std::mutex> guard(fLock);
		fPresented.push_back(id);
		fChanged.notify_all();
	}

	// Blocks until the surface has been presented at least once since the last WaitFor(). A frame
	// that arrived before the call counts too, as the predicate is tested before sleeping. There
	// is no timeout.
	void WaitFor(vkit::surface_id id)
	{
		std::unique_lock<std::mutex> guard(fLock);
		fChanged.wait(guard, [&]() {
			return std::find(fPresented.begin(), fPresented.end(), id) != fPresented.end();
		});
		// Drops the notes of all surfaces, not just this one, so show and wait for windows one at
		// a time.
		fPresented.clear();
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	std::vector<vkit::surface_id> fPresented;
};

BBitmap*
make_icon()
{
	std::vector<uint8> rgb(24 * 24 * 3);
	for (size_t i = 0; i < rgb.size(); i++)
		rgb[i] = (uint8)(i * 7);
	BBitmap* icon = new BBitmap(BRect(0, 0, 23, 23), B_RGB32);
	// The source is packed as three bytes a pixel, 24 x 24 x 3 = 1728 bytes, although the bitmap
	// itself is B_RGB32.
	icon->SetBits(rgb.data(), (int32)rgb.size(), 0, B_RGB32);
	return icon;
}

class LabelView : public BView {
public:
	LabelView(BRect frame, const BBitmap* icon) :
		BView(frame, "label", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
		fIcon(icon)
	{
		SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	}

	void Draw(BRect) override
	{
		BRect r = Bounds();
		SetHighColor(255, 255, 255);
		StrokeLine(r.LeftTop(), r.RightTop());
		StrokeLine(r.LeftTop(), r.LeftBottom());
		SetHighColor(96, 96, 96);
		StrokeLine(r.LeftBottom(), r.RightBottom());
		StrokeLine(r.RightTop(), r.RightBottom());
		if (fIcon != NULL) {
			DrawBitmap(fIcon, BPoint(0, 0));
		} else {
			SetHighColor(0, 0, 0);
			DrawString("Label text", BPoint(4, 12));
		}
	}

private:
	// Borrowed and shared by many views; NULL makes the view draw text instead.
	const BBitmap* fIcon;
};

// Gives -1 when the desktop does not list the window. Callers ask before Show(), so a window must
// be listed once constructed.
vkit::surface_id
surface_of(BWindow* window)
{
	for (const vkit::WindowInfo& info : vkit::Desktop::Get()->Windows()) {
		if (info.window == window)
			return info.surface;
	}
	return -1;
}

long
resident_kib()
{
	FILE* file = fopen("/proc/self/statm", "r");
	long pages = 0, resident = 0;
	if (file != NULL) {
		if (fscanf(file, "%ld %ld", &pages, &resident) != 2)
			resident = 0;
		fclose(file);
	}
	// The second field of statm counts resident pages: with 4096-byte pages, 500 of them give 500
	// * 4 = 2000 KiB. A failed read gives 0.
	return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

BWindow*
twelve_views(const BBitmap* icon, BRect frame)
{
	BWindow* window = new BWindow(frame, "Twelve", B_TITLED_WINDOW, 0);
	for (int i = 0; i < 12; i++) {
		// Four columns and three rows: i = 11 is column 3, row 2, so its frame is (220, 90, 280,
		// 120), inside the 300 x 200 window.
		BRect r(10 + (i % 4) * 70, 10 + (i / 4) * 40, 70 + (i % 4) * 70, 40 + (i / 4) * 40);
		window->AddChild(new LabelView(r, i == 11 ? icon : NULL));
	}
	return window;
}

} // namespace

int
main(int argc, char** argv)
{
	int count = argc > 1 ? atoi(argv[1]) : 200;
	TimedScreen* screen = new TimedScreen();
	// Must precede the first window, so that every surface goes to the timed screen.
	vkit::set_display_backend(screen);
	BBitmap* icon = make_icon();

	// First frame.
	std::vector<double> firsts;
	for (int i = 0; i < count; i++) {
		Clock::time_point start = Clock::now();
		BWindow* window = twelve_views(icon, BRect(100, 100, 399, 299));
		vkit::surface_id id = surface_of(window);
		window->Show();
		screen->WaitFor(id);
		firsts.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
		// Quit() expects a locked window and destroys it, so no Unlock() follows.
		window->Lock();
		window->Quit();
	}
	std::sort(firsts.begin(), firsts.end());
	printf("first frame, twelve views: median %.0f us, best %.0f us (%d windows)\n",
		firsts[firsts.size() / 2], firsts.front(), count);

	// Full redraw of the toolbar.
	BWindow* toolbar = new BWindow(BRect(5, 30, 898, 80), "Toolbar", B_TITLED_WINDOW, 0);
	BView* panel = new LabelView(toolbar->Bounds(), NULL);
	toolbar->AddChild(panel);
	for (int i = 0; i < 10; i++)
		panel->AddChild(new LabelView(BRect(8 + i * 30, 8, 31 + i * 30, 31), icon));
	toolbar->Show();
	screen->WaitFor(surface_of(toolbar));
	// Held through all runs, so the window's own thread does not handle the updates in between.
	toolbar->Lock();
	const int kRedraws = 2000;
	double best = 1e9;
	for (int run = 0; run < 5; run++) {
		Clock::time_point start = Clock::now();
		for (int i = 0; i < kRedraws; i++) {
			// Marks the whole panel dirty; without this UpdateIfNeeded() would have nothing to
			// draw.
			panel->Invalidate();
			toolbar->UpdateIfNeeded();
		}
		double each =
			std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kRedraws;
		// The fastest run is the one least disturbed by other work on the machine.
		best = std::min(best, each);
	}
	toolbar->Quit();
	printf("full redraw, 894 x 51 with ten 24 x 24 bitmaps: %.3f ms (best of five)\n", best);

	// Memory per window.
	const int kWindows = 50;
	long before = resident_kib();
	std::vector<BWindow*> windows;
	for (int i = 0; i < kWindows; i++) {
		BWindow* window = twelve_views(icon, BRect(10 + i, 10 + i, 309 + i, 209 + i));
		vkit::surface_id id = surface_of(window);
		window->Show();
		// Waiting for the frame makes the second reading include what drawing allocates.
		screen->WaitFor(id);
		windows.push_back(window);
	}
	long after = resident_kib();
	// Growth shared over the windows, all still open: 20000 KiB more would print 400 KiB.
	printf("memory per shown window (300 x 200, twelve views): %.0f KiB\n",
		(double)(after - before) / kWindows);
	for (BWindow* window : windows) {
		window->Lock();
		window->Quit();
	}
	// Only after the windows whose views point to it have been told to quit.
	delete icon;
	return 0;
}
