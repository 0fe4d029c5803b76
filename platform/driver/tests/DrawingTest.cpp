// Drawing in shown windows: view bitmaps, copies of what a view shows, and bitmaps drawn
// off the screen then shown.
#include "DriverFixture.h"

#include <Bitmap.h>

namespace {

uint32
rgb(uint8 r, uint8 g, uint8 b)
{
	return ((uint32)r << 16) | ((uint32)g << 8) | b;
}

// A 2 x 2 bitmap: red, green on top, blue, white below.
BBitmap*
checker()
{
	BBitmap* bitmap = new BBitmap(BRect(0, 0, 1, 1), B_RGB32);
	uint32* bits = (uint32*)bitmap->Bits();
	bits[0] = 0xffff0000;
	bits[1] = 0xff00ff00;
	bits[2] = 0xff0000ff;
	bits[3] = 0xffffffff;
	return bitmap;
}

} // namespace

TEST_F(DriverTest, AViewBitmapLiesUnderWhatTheViewDrawsAndFollowsItsEdges)
{
	BWindow* window = new BWindow(BRect(0, 0, 39, 19), "Tiles", B_TITLED_WINDOW, 0);
	ProbeView* tiled = new ProbeView(BRect(0, 0, 19, 19), "tiled");
	ProbeView* corner = new ProbeView(BRect(20, 0, 39, 19), "corner", B_FOLLOW_ALL_SIDES);
	BBitmap* bitmap = checker();
	tiled->SetViewBitmap(bitmap);
	tiled->paint = [](BView* v) {
		v->SetHighColor(0, 0, 0);
		v->FillRect(BRect(10, 10, 10, 10));
	};
	// One copy, scaled to 4 x 4 and kept to the right and bottom edges.
	corner->SetViewColor(255, 255, 0);
	corner->SetViewBitmap(
		bitmap, bitmap->Bounds(), BRect(16, 16, 19, 19), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, 0);
	delete bitmap; // the views keep their own
	window->AddChild(tiled);
	window->AddChild(corner);
	window->Show();
	Settle();
	vkit::Image shot = Capture(window);
	EXPECT_EQ(drv::PixelAt(shot, 0, 0), rgb(255, 0, 0));
	EXPECT_EQ(drv::PixelAt(shot, 3, 0), rgb(0, 255, 0));
	EXPECT_EQ(drv::PixelAt(shot, 4, 3), rgb(0, 0, 255));
	EXPECT_EQ(drv::PixelAt(shot, 19, 19), rgb(255, 255, 255));
	EXPECT_EQ(drv::PixelAt(shot, 10, 10), rgb(0, 0, 0));
	EXPECT_EQ(drv::PixelAt(shot, 35, 15), rgb(255, 255, 0));
	EXPECT_EQ(drv::PixelAt(shot, 36, 16), rgb(255, 0, 0));
	EXPECT_EQ(drv::PixelAt(shot, 39, 19), rgb(255, 255, 255));

	// Grown, the corner's copy moves with its corner; cleared, the tiles go.
	Locked(window, [&] {
		window->ResizeTo(59, 29);
		tiled->ClearViewBitmap();
	});
	Settle();
	shot = Capture(window);
	EXPECT_EQ(drv::PixelAt(shot, 59, 29), rgb(255, 255, 255));
	EXPECT_EQ(drv::PixelAt(shot, 56, 26), rgb(255, 0, 0));
	EXPECT_EQ(drv::PixelAt(shot, 39, 19), rgb(255, 255, 0));
	EXPECT_EQ(drv::PixelAt(shot, 0, 0), rgb(255, 255, 255));
}

TEST_F(DriverTest, CopyBitsMovesWhatTheViewShows)
{
	ProbeView* view;
	BWindow* window = OpenWindow(BRect(0, 0, 39, 19), "Copy", &view);
	Settle();
	Locked(window, [&] {
		view->SetHighColor(255, 0, 0);
		view->FillRect(BRect(0, 0, 1, 1));
		view->CopyBits(BRect(0, 0, 1, 1), BRect(10, 0, 11, 1));
		view->CopyBits(BRect(0, 0, 1, 1), BRect(20, 0, 23, 3));
		// From outside the view nothing comes; the rest lands as asked.
		view->CopyBits(BRect(-2, 0, 1, 1), BRect(30, 10, 33, 11));
	});
	Settle();
	vkit::Image shot = Capture(window);
	EXPECT_EQ(drv::PixelAt(shot, 11, 1), rgb(255, 0, 0));
	EXPECT_EQ(drv::PixelAt(shot, 12, 1), rgb(255, 255, 255));
	EXPECT_EQ(drv::PixelAt(shot, 23, 3), rgb(255, 0, 0));
	EXPECT_EQ(drv::PixelAt(shot, 24, 3), rgb(255, 255, 255));
	EXPECT_EQ(drv::PixelAt(shot, 32, 10), rgb(255, 0, 0));
	EXPECT_NE(drv::PixelAt(shot, 30, 10), rgb(255, 0, 0));
}

TEST_F(DriverTest, ABallDrawnOffTheScreenIsShownInAWindow)
{
	// An 8-bit bitmap drawn through its view, then drawn by a window's view.
	BBitmap* ball = new BBitmap(BRect(0, 0, 15, 15), B_CMAP8, true);
	BView* offscreen = new BView(ball->Bounds(), "offscreen", B_FOLLOW_NONE, 0);
	ball->AddChild(offscreen);
	ASSERT_TRUE(ball->Lock());
	offscreen->SetHighColor(B_TRANSPARENT_32_BIT);
	offscreen->FillRect(ball->Bounds());
	offscreen->SetHighColor(255, 0, 0);
	offscreen->FillEllipse(ball->Bounds());
	offscreen->Sync();
	ball->Unlock();

	ProbeView* view;
	BWindow* window = new BWindow(BRect(0, 0, 39, 39), "Ball", B_TITLED_WINDOW, 0);
	view = new ProbeView(window->Bounds(), "court");
	view->SetViewColor(0, 0, 255);
	view->paint = [ball](BView* v) {
		v->SetDrawingMode(B_OP_OVER);
		v->DrawBitmap(ball, BPoint(10, 10));
	};
	window->AddChild(view);
	window->Show();
	Settle();
	vkit::Image shot = Capture(window);
	EXPECT_EQ(drv::PixelAt(shot, 18, 18), rgb(255, 0, 0));
	EXPECT_EQ(drv::PixelAt(shot, 10, 10), rgb(0, 0, 255)) << "the transparent corner";
	Locked(window, [&] { view->paint = nullptr; });
	delete ball;
}

TEST_F(DriverTest, FlushShowsWhatWasDrawnBeforeTheBatchEnds)
{
	ProbeView* view;
	BWindow* window = OpenWindow(BRect(0, 0, 19, 19), "Flush", &view);
	Settle();
	Locked(window, [&] {
		view->SetHighColor(255, 0, 0);
		view->FillRect(BRect(0, 0, 4, 4));
		// Still holding the window: the display has not seen it yet.
		EXPECT_EQ(drv::PixelAt(Capture(window), 2, 2), rgb(255, 255, 255));
		view->Flush();
		EXPECT_EQ(drv::PixelAt(Capture(window), 2, 2), rgb(255, 0, 0));
		view->FillRect(BRect(10, 10, 14, 14));
		view->Sync();
		EXPECT_EQ(drv::PixelAt(Capture(window), 12, 12), rgb(255, 0, 0));
	});
}

namespace {

// Counts its pulses and notes the thread they came on.
class PulsingView : public BView {
public:
	PulsingView(BRect frame, uint32 flags) :
		BView(frame, "pulsing", B_FOLLOW_NONE, flags)
	{
	}
	void Pulse() override
	{
		if (Window() != NULL && find_thread(NULL) == Window()->Thread())
			onWindowThread++;
		pulses++;
	}
	std::atomic<int32> pulses{0};
	std::atomic<int32> onWindowThread{0};
};

} // namespace

TEST_F(DriverTest, ViewsThatNeedPulsesGetThemAtTheWindowsRate)
{
	BWindow* window = new BWindow(BRect(0, 0, 49, 49), "Pulse", B_TITLED_WINDOW, 0);
	EXPECT_EQ(window->PulseRate(), 500000);
	PulsingView* pulsing = new PulsingView(BRect(0, 0, 9, 9), B_PULSE_NEEDED);
	PulsingView* still = new PulsingView(BRect(10, 0, 19, 9), 0);
	window->AddChild(pulsing);
	window->AddChild(still);
	window->SetPulseRate(20000);
	EXPECT_EQ(window->PulseRate(), 20000);
	bigtime_t start = system_time();
	window->Show();
	while (pulsing->pulses < 5 && system_time() - start < 10000000)
		snooze(5000);
	bigtime_t took = system_time() - start;
	ASSERT_GE(pulsing->pulses, 5);
	EXPECT_GE(took, 4 * 20000) << "not faster than the rate";
	EXPECT_EQ(pulsing->onWindowThread, pulsing->pulses.load());
	EXPECT_EQ(still->pulses, 0);

	// A view that asks later gets them too; a rate of 0 stops them.
	Locked(window, [&] { still->SetFlags(B_PULSE_NEEDED); });
	while (still->pulses < 2 && system_time() - start < 10000000)
		snooze(5000);
	EXPECT_GE(still->pulses, 2);
	Locked(window, [&] { window->SetPulseRate(0); });
	int32 before = pulsing->pulses;
	snooze(100000);
	EXPECT_LE(pulsing->pulses, before + 1);
}
