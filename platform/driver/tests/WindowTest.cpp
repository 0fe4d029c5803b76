// Windows and views as a user sees them: where they land, how they follow a resize, what
// they draw, and how they end.
#include "DriverFixture.h"
#include "driver/Child.h"

#include <Bitmap.h>
#include <Picture.h>
#include <Screen.h>
#include <vkit/AppFile.h>

#include <sys/stat.h>

#include <thread>

namespace {

// The grey 216, 216, 216 that a window shows where no view has painted, in the same red, green,
// blue order as rgb().
const uint32 kPanel = 0xd8d8d8;

// Packs a colour the way PixelAt() returns it, one byte each with red highest: rgb(255, 236, 98)
// is 0xffec62. The casts widen the bytes before the shift.
uint32
rgb(uint8 r, uint8 g, uint8 b)
{
	return ((uint32)r << 16) | ((uint32)g << 8) | b;
}

} // namespace

TEST(WindowTypes, GeneratedCallTakesTheWindowTypeForm)
{
	// What every generated window calls: with distinct enums it is (type, flags 0, workspace 0).
	drv::Start();
	BWindow* window =
		new BWindow(BRect(10, 10, 50, 50), "N v0.1", B_TITLED_WINDOW, B_NORMAL_WINDOW_FEEL, 0);
	EXPECT_EQ(window->Type(), B_TITLED_WINDOW);
	// The feel passed above landed in the flags parameter, where its value is 0.
	EXPECT_EQ(window->Flags(), 0u);
	EXPECT_FALSE(window->IsModal());
	BWindow* modal = new BWindow(
		BRect(10, 10, 50, 50), "M", B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL, B_NOT_RESIZABLE);
	EXPECT_TRUE(modal->IsModal());
	// This constructor takes a look and a feel, and the type is worked out from the pair.
	EXPECT_EQ(modal->Type(), B_MODAL_WINDOW);
	BWindow* floating = new BWindow(BRect(10, 10, 50, 50), "F", B_FLOATING_WINDOW, 0);
	EXPECT_TRUE(floating->IsFloating());
	EXPECT_TRUE(window->IsHidden());
	// Quit() needs the window's lock. A window that was never shown is still locked by the thread
	// that made it, so no Lock() comes first.
	window->Quit();
	modal->Quit();
	floating->Quit();
}

TEST_F(DriverTest, FrameIsInclusiveAndLandsWhereAsked)
{
	ProbeView* view;
	BWindow* window = OpenWindow(BRect(100, 200, 199, 249), "Frame", &view);
	Locked(window, [&]() { view->SetViewColor(make_color(0, 0, 255)); });
	Settle();
	std::vector<vkit::WindowInfo> windows = drv::Windows();
	ASSERT_EQ(windows.size(), 1u);
	EXPECT_EQ(windows[0].title, "Frame");
	EXPECT_EQ(windows[0].frame, BRect(100, 200, 199, 249));
	EXPECT_FALSE(windows[0].hidden);
	EXPECT_TRUE(windows[0].active);
	EXPECT_EQ(drv::FindWindow("Frame"), BMessenger(window));

	vkit::Image shot = Capture(window);
	// Both edges of a BRect belong to it: 100 to 199 is 100 pixels, and 200 to 249 is 50.
	EXPECT_EQ(shot.width, 100);
	EXPECT_EQ(shot.height, 50);
	vkit::Image screen;
	ASSERT_EQ(drv::CaptureScreen(&screen), B_OK);
	EXPECT_EQ(drv::PixelAt(screen, 100, 200), rgb(0, 0, 255));
	// The last pixel inside. The two checks after it look one pixel further right and one further
	// down, where the colour must have ended.
	EXPECT_EQ(drv::PixelAt(screen, 199, 249), rgb(0, 0, 255));
	EXPECT_NE(drv::PixelAt(screen, 200, 249), rgb(0, 0, 255));
	EXPECT_NE(drv::PixelAt(screen, 199, 250), rgb(0, 0, 255));
	EXPECT_EQ(BScreen(window).Frame(), BRect(0, 0, 1023, 767));
}

TEST_F(DriverTest, MoveAndResizeReachTheScreenAndTheHooks)
{
	// Records the hook calls without a lock of its own: the window is locked while its hooks run,
	// so the test takes that lock before it reads the lists.
	struct HookWindow : BWindow {
		HookWindow() :
			BWindow(BRect(10, 10, 109, 59), "Hooks", B_TITLED_WINDOW, 0)
		{
		}
		void FrameMoved(BPoint where) override { moved.push_back(where); }
		void FrameResized(float w, float h) override { resized.push_back(BPoint(w, h)); }
		std::vector<BPoint> moved;
		std::vector<BPoint> resized;
	};
	HookWindow* window = new HookWindow();
	window->Show();
	ASSERT_TRUE(window->Lock());
	window->MoveTo(300, 40);
	window->ResizeTo(199, 99);
	window->MoveBy(5, 5);
	window->ResizeBy(1, 1);
	// The corner is 300 + 5 and 40 + 5, the size 199 + 1 and 99 + 1, so the far edges are 305 +
	// 200 = 505 and 45 + 100 = 145. It holds at once, before any message is handled.
	EXPECT_EQ(window->Frame(), BRect(305, 45, 505, 145));
	EXPECT_EQ(window->Bounds(), BRect(0, 0, 200, 100));
	window->Unlock();
	Settle();
	EXPECT_EQ(drv::Windows()[0].frame, BRect(305, 45, 505, 145));
	EXPECT_EQ(drv::Screen()->SurfaceFrame(drv::Windows()[0].surface), BRect(305, 45, 505, 145));
	ASSERT_TRUE(window->Lock());
	// Two moves and two resizes were made, and each is reported on its own, not merged into the
	// last.
	EXPECT_EQ(window->moved.size(), 2u);
	ASSERT_EQ(window->resized.size(), 2u);
	EXPECT_EQ(window->resized.back(), BPoint(200, 100));
	window->Unlock();
	// A width of 200 in BRect terms covers 201 pixels.
	EXPECT_EQ(Capture(window).width, 201);
}

TEST_F(DriverTest, ResizingModesFollowTheParent)
{
	struct Case {
		uint32 mode;
		// The child's frame in its parent after the growth. Following right and bottom shifts it
		// by the full 40 and 20, to (90, 50); centring shifts it by half, to (70, 40); following
		// both sides keeps the corner and moves the far edges.
		BRect after;
	};
	// A 200 x 100 window grows by 40 x 20; every child starts at (50, 30, 89, 49).
	const Case kCases[] = {
		{B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(50, 30, 89, 49)},
		{B_FOLLOW_NONE, BRect(50, 30, 89, 49)},
		{B_FOLLOW_ALL_SIDES, BRect(50, 30, 129, 69)},
		{B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, BRect(90, 50, 129, 69)},
		{B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(50, 30, 129, 49)},
		{B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(70, 40, 109, 59)},
		{B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, BRect(50, 30, 89, 69)},
	};
	BWindow* window = new BWindow(BRect(0, 0, 199, 99), "Modes", B_TITLED_WINDOW, 0);
	std::vector<ProbeView*> views;
	for (const Case& c : kCases) {
		ProbeView* view =
			new ProbeView(BRect(50, 30, 89, 49), "child", c.mode, B_WILL_DRAW | B_FRAME_EVENTS);
		window->AddChild(view);
		// Kept in the order of the cases, so that one index serves both lists.
		views.push_back(view);
	}
	window->Show();
	ASSERT_TRUE(window->Lock());
	window->ResizeBy(40, 20);
	for (size_t i = 0; i < views.size(); i++)
		EXPECT_EQ(views[i]->Frame(), kCases[i].after) << "case " << i;
	window->Unlock();
	Settle();
	// Only views whose size changed hear FrameResized.
	EXPECT_EQ(views[0]->Events(), std::vector<std::string>());
	// The grown view runs from 50 to 129 and from 30 to 69, which is 79 x 39 in BRect terms.
	EXPECT_EQ(views[2]->Events(), std::vector<std::string>({"resized 79x39"}));
}

TEST_F(DriverTest, ViewsDrawLinesRectanglesTextAndBitmaps)
{
	BBitmap bitmap(BRect(0, 0, 3, 3), B_RGB32);
	// Three bytes for each of the 16 pixels, in the order red, green, blue. SetBits() takes this
	// form for B_RGB32 and converts it to the bitmap's own layout.
	std::vector<uint8> red(4 * 4 * 3);
	for (size_t i = 0; i < red.size(); i += 3) {
		red[i] = 255;
		red[i + 1] = 236;
		red[i + 2] = 98;
	}
	bitmap.SetBits(red.data(), (int32)red.size(), 0, B_RGB32);
	ProbeView* view;
	BWindow* window = new BWindow(BRect(50, 50, 249, 149), "Draw", B_TITLED_WINDOW, 0);
	view = new ProbeView(BRect(10, 10, 189, 89), "canvas");
	view->SetViewColor(make_color(255, 255, 255));
	view->paint = [&bitmap](BView* v) {
		v->SetHighColor(255, 0, 0);
		v->StrokeLine(BPoint(0, 0), BPoint(20, 0));
		v->MovePenTo(0, 5);
		v->SetHighColor(0, 128, 0);
		// With one point given, the line starts at the pen, which MovePenTo() put at (0, 5).
		v->StrokeLine(BPoint(20, 5));
		v->SetHighColor(0, 0, 255);
		v->FillRect(BRect(30, 0, 39, 9));
		v->StrokeRect(BRect(50, 0, 59, 9));
		v->DrawBitmap(&bitmap, BPoint(70, 0));
		v->SetHighColor(0, 0, 0);
		v->SetFontSize(20);
		v->DrawString("W", BPoint(100, 40));
		v->SetDrawingMode(B_OP_ALPHA);
		// The alpha of 128 counts because the drawing mode was changed just before. Black at about
		// half strength over white gives 255 - 128 = 127.
		v->SetHighColor(0, 0, 0, 128);
		v->FillRect(BRect(0, 60, 9, 69));
	};
	window->AddChild(view);
	window->Show();
	Settle();
	vkit::Image shot = Capture(window);
	// The window's own background, then the view from (10, 10).
	EXPECT_EQ(drv::PixelAt(shot, 5, 5), kPanel);
	// The view begins at (10, 10), so each point checked here is the drawn one plus 10. The line
	// from 0 to 20 includes its end: 30 is red and 31 is white again.
	EXPECT_EQ(drv::PixelAt(shot, 10, 10), rgb(255, 0, 0));
	EXPECT_EQ(drv::PixelAt(shot, 30, 10), rgb(255, 0, 0));
	EXPECT_EQ(drv::PixelAt(shot, 31, 10), rgb(255, 255, 255));
	EXPECT_EQ(drv::PixelAt(shot, 10, 15), rgb(0, 128, 0));
	EXPECT_EQ(drv::PixelAt(shot, 30, 15), rgb(0, 128, 0));
	EXPECT_EQ(drv::PixelAt(shot, 45, 15), rgb(0, 0, 255));
	EXPECT_EQ(drv::PixelAt(shot, 60, 10), rgb(0, 0, 255));
	// The inside of the stroked rectangle keeps the view colour; the filled one before it is
	// checked inside as well.
	EXPECT_EQ(drv::PixelAt(shot, 65, 15), rgb(255, 255, 255));
	EXPECT_EQ(drv::PixelAt(shot, 80, 10), rgb(255, 236, 98));
	// The bitmap starts at 70 + 10 = 80 and is four pixels wide, so 83 is its last pixel and 84 is
	// past it.
	EXPECT_EQ(drv::PixelAt(shot, 83, 13), rgb(255, 236, 98));
	EXPECT_EQ(drv::PixelAt(shot, 84, 14), rgb(255, 255, 255));
	uint32 alpha = drv::PixelAt(shot, 15, 75);
	// The blending may round either way, hence the margin of 2.
	EXPECT_NEAR((int)(alpha & 0xff), 127, 2);
	int dark = 0;
	// The baseline is at 40 + 10 = 50, so the rows reach from the font size above it to two below.
	// Fully black pixels are counted; the greys of smoothed edges are not, and the threshold stays
	// low so as not to depend on the font.
	for (int y = 30; y <= 52; y++) {
		for (int x = 110; x <= 135; x++)
			dark += drv::PixelAt(shot, x, y) == 0;
	}
	EXPECT_GT(dark, 20) << "the glyph W";
	ASSERT_TRUE(window->Lock());
	BFont font;
	view->GetFont(&font);
	// The size set inside the drawing function stays with the view afterwards.
	EXPECT_EQ(font.Size(), 20);
	EXPECT_EQ(view->StringWidth("W"), font.StringWidth("W"));
	window->Unlock();
}

TEST_F(DriverTest, ViewColourStackingAndTransparency)
{
	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "Stack", B_TITLED_WINDOW, 0);
	ProbeView* background = new ProbeView(window->Bounds(), "background");
	background->SetViewColor(make_color(0, 0, 255));
	ProbeView* first = new ProbeView(BRect(10, 10, 59, 59), "first");
	first->SetViewColor(make_color(255, 0, 0));
	ProbeView* second = new ProbeView(BRect(40, 40, 89, 89), "second");
	second->SetViewColor(make_color(0, 255, 0));
	ProbeView* glass = new ProbeView(BRect(0, 0, 9, 9), "glass");
	// A transparent view colour means no background is painted, so the parent's green has to show
	// through.
	glass->SetViewColor(B_TRANSPARENT_COLOR);
	window->AddChild(first);
	window->AddChild(second);
	// Added last but placed behind its siblings, as a background view is.
	window->AddChild(background, window->ChildAt(0));
	second->AddChild(glass);
	window->Show();
	Settle();
	EXPECT_EQ(window->ChildAt(0), background);
	vkit::Image shot = Capture(window);
	EXPECT_EQ(drv::PixelAt(shot, 5, 5), rgb(0, 0, 255));
	EXPECT_EQ(drv::PixelAt(shot, 20, 20), rgb(255, 0, 0));
	EXPECT_EQ(drv::PixelAt(shot, 50, 50), rgb(0, 255, 0)) << "the later sibling on top";
	// The glass view covers 40 to 49 of the window in both directions, since its parent starts at
	// 40.
	EXPECT_EQ(drv::PixelAt(shot, 45, 45), rgb(0, 255, 0)) << "the transparent child";
	std::string dump = drv::DumpViews(BMessenger(window));
	// Siblings are listed from back to front, children are indented under their parent, and each
	// frame is in the parent's coordinates.
	EXPECT_EQ(dump,
		"BView \"background\" (0, 0, 99, 99)\n"
		"BView \"first\" (10, 10, 59, 59)\n"
		"BView \"second\" (40, 40, 89, 89)\n"
		"  BView \"glass\" (0, 0, 9, 9)\n");
	// The later sibling also takes the click where they overlap.
	drv::Click(BPoint(50, 50));
	Settle();
	// The point is 50 - 40 = 10 inside the second view. The glass view ends at 9 there, so it does
	// not take the click.
	EXPECT_EQ(second->Events(), std::vector<std::string>({"down 10,10", "up 10,10"}));
	EXPECT_TRUE(first->Events().empty());
	// A nested view found by name, clicked in its middle.
	EXPECT_TRUE(drv::ClickView(BMessenger(window), "glass"));
	EXPECT_FALSE(drv::ClickView(BMessenger(window), "nothing"));
	Settle();
	// The middle of 0 to 9 is 4.5, which reaches the view as 4.
	EXPECT_EQ(glass->Events(), std::vector<std::string>({"down 4,4", "up 4,4"}));
}

TEST_F(DriverTest, InvalidationsOfABatchAreDrawnOnce)
{
	ProbeView* view;
	BWindow* window = OpenWindow(BRect(0, 0, 99, 99), "Batch", &view);
	Settle();
	int before = view->draws;
	// The window cannot draw while the test holds its lock, so all five rectangles are waiting
	// together when it is released.
	ASSERT_TRUE(window->Lock());
	for (int i = 0; i < 5; i++)
		view->Invalidate(BRect(i, i, i + 10, i + 10));
	window->Unlock();
	Settle();
	// Compared with the earlier count, since opening the window has already caused drawing.
	EXPECT_EQ(view->draws, before + 1);
	// Drawing outside Draw reaches the screen as well.
	ASSERT_TRUE(window->Lock());
	view->SetHighColor(255, 0, 255);
	view->FillRect(BRect(50, 50, 60, 60));
	window->Unlock();
	Settle();
	vkit::Image screen;
	ASSERT_EQ(drv::CaptureScreen(&screen), B_OK);
	// Nothing was invalidated after this drawing, so no redraw has painted the view colour over
	// it.
	EXPECT_EQ(drv::PixelAt(screen, 55, 55), rgb(255, 0, 255));
}

TEST_F(DriverTest, PicturesRecordOnAnAttachedViewAndReplay)
{
	BBitmap bitmap(BRect(0, 0, 23, 23), B_RGB32);
	std::vector<uint8> pixels(24 * 24 * 3, 0);
	// Every pixel becomes blue 200, and the first is then given a colour of its own. That marks
	// the top left corner, so a picture replayed at the wrong place is noticed.
	for (size_t i = 0; i < pixels.size(); i += 3)
		pixels[i + 2] = 200;
	pixels[0] = 255;
	pixels[1] = 236;
	pixels[2] = 98;
	bitmap.SetBits(pixels.data(), (int32)pixels.size(), 0, B_RGB32);

	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "Picture", B_TITLED_WINDOW, 0);
	BView* recorder = new BView(BRect(0, 0, 23, 23), "tmpBPictureView",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE);
	window->AddChild(recorder);
	recorder->SetLowColor(make_color(255, 255, 255, 0));
	BPicture* picture = new BPicture();
	recorder->BeginPicture(picture);
	recorder->DrawBitmap(&bitmap, BPoint(0, 0));
	recorder->SetHighColor(0, 255, 0);
	recorder->FillRect(BRect(10, 10, 13, 13));
	// The object handed to BeginPicture() comes back, now holding the recording.
	EXPECT_EQ(recorder->EndPicture(), picture);

	// Not attached: nothing is recorded.
	BView loose(BRect(0, 0, 9, 9), "loose", B_FOLLOW_NONE, 0);
	BPicture unused;
	loose.BeginPicture(&unused);
	// The null answer is how a caller learns that there is no picture.
	EXPECT_EQ(loose.EndPicture(), nullptr);

	// The recording view goes away before the picture is played, so the picture must hold all it
	// needs itself. A view has to be out of its window before it is deleted.
	recorder->RemoveSelf();
	delete recorder;
	ProbeView* player = new ProbeView(BRect(20, 20, 79, 79), "player");
	player->paint = [picture](BView* v) { v->DrawPicture(picture, BPoint(10, 10)); };
	window->AddChild(player);
	window->Show();
	Settle();
	vkit::Image shot = Capture(window);
	// The player starts at (20, 20) and plays the picture at (10, 10), so the marked corner pixel
	// lands at (30, 30).
	EXPECT_EQ(drv::PixelAt(shot, 30, 30), rgb(255, 236, 98));
	EXPECT_EQ(drv::PixelAt(shot, 31, 30), rgb(0, 0, 200));
	EXPECT_EQ(drv::PixelAt(shot, 41, 41), rgb(0, 255, 0));
	// The bitmap's last pixel is at 30 + 23 = 53; the next one shows the player's own background.
	EXPECT_EQ(drv::PixelAt(shot, 53, 53), rgb(0, 0, 200));
	EXPECT_EQ(drv::PixelAt(shot, 54, 54), rgb(255, 255, 255));
	ASSERT_TRUE(window->Lock());
	// The drawing function holds a plain pointer to the picture. It is taken away under the lock,
	// before the delete, so that no later redraw can use the freed picture.
	player->paint = nullptr;
	window->Unlock();
	delete picture;
}

TEST_F(DriverTest, HiddenWindowsShowNothingAndNest)
{
	ProbeView* below;
	BWindow* lower = OpenWindow(BRect(0, 0, 99, 99), "Lower", &below);
	ProbeView* above;
	BWindow* upper = OpenWindow(BRect(0, 0, 99, 99), "Upper", &above);
	Locked(upper, [&]() { above->SetViewColor(make_color(255, 0, 0)); });
	Locked(lower, [&]() { below->SetViewColor(make_color(0, 0, 255)); });
	Settle();
	ASSERT_TRUE(upper->Lock());
	upper->Hide();
	upper->Hide();
	upper->Show();
	// Hide() calls are counted: after two of them, one Show() is not enough.
	EXPECT_TRUE(upper->IsHidden());
	upper->Unlock();
	Settle();
	vkit::Image screen;
	ASSERT_EQ(drv::CaptureScreen(&screen), B_OK);
	EXPECT_EQ(drv::PixelAt(screen, 50, 50), rgb(0, 0, 255));
	// A hidden window stays on the desktop's list and is merely marked as hidden.
	EXPECT_TRUE(drv::Windows()[1].hidden);
	EXPECT_EQ(drv::FindWindow("Lower"), BMessenger(lower));
	// The click goes to the shown window under the hidden one.
	drv::Click(BPoint(50, 50));
	Settle();
	EXPECT_TRUE(above->Events().empty());
	EXPECT_EQ(below->Events().size(), 2u);
	// The second Show() balances the second Hide(), and the window returns to the front.
	upper->Show();
	Settle();
	ASSERT_EQ(drv::CaptureScreen(&screen), B_OK);
	EXPECT_EQ(drv::PixelAt(screen, 50, 50), rgb(255, 0, 0));
}

TEST_F(DriverTest, CloseBoxAsksQuitRequested)
{
	struct Guarded : BWindow {
		Guarded(uint32 flags = 0) :
			BWindow(BRect(0, 0, 99, 99), "Guarded", B_TITLED_WINDOW, flags)
		{
		}
		bool QuitRequested() override
		{
			asked++;
			return allow;
		}
		// Atomic because the hook runs in the window's thread while the test sets and reads these
		// from its own.
		std::atomic<int> asked{0};
		std::atomic<bool> allow{false};
	};
	Guarded* window = new Guarded();
	window->Show();
	Settle();
	// Taken while the window lives. Once a close is allowed the window deletes itself and the
	// pointer is dead, so later questions go through the messenger.
	BMessenger messenger(window);
	drv::CloseWindow(messenger);
	Settle();
	EXPECT_EQ(window->asked, 1);
	// The answer false kept the window open.
	EXPECT_EQ(drv::Windows().size(), 1u);
	window->allow = true;
	drv::CloseWindow(messenger);
	Settle();
	EXPECT_TRUE(drv::Windows().empty());
	EXPECT_FALSE(messenger.IsValid());

	// Without a close box nothing is asked.
	Guarded* fixed = new Guarded(B_NOT_CLOSABLE);
	// If the hook were asked it would agree, so the window's survival proves that the question did
	// not come.
	fixed->allow = true;
	fixed->Show();
	Settle();
	drv::CloseWindow(BMessenger(fixed));
	Settle();
	EXPECT_EQ(fixed->asked, 0);
	EXPECT_EQ(drv::Windows().size(), 1u);
}

TEST_F(DriverTest, LookAndFlagsTellTheDisplayHowTheWindowManagerTreatsTheWindow)
{
	struct Case {
		window_look look;
		uint32 flags;
		bool framed, width, height, popup;
	};
	const Case cases[] = {
		{B_TITLED_WINDOW_LOOK, 0, true, true, true, false},
		{B_TITLED_WINDOW_LOOK, B_NOT_RESIZABLE, true, false, false, false},
		{B_TITLED_WINDOW_LOOK, B_NOT_H_RESIZABLE, true, false, true, false},
		{B_TITLED_WINDOW_LOOK, B_NOT_V_RESIZABLE, true, true, false, false},
		{B_TITLED_WINDOW_LOOK, B_NOT_H_RESIZABLE | B_NOT_V_RESIZABLE, true, false, false, false},
		{B_DOCUMENT_WINDOW_LOOK, 0, true, true, true, false},
		{B_FLOATING_WINDOW_LOOK, B_AVOID_FOCUS, true, true, true, false},
		// Without a tab there is no frame, and nothing to drag.
		{B_MODAL_WINDOW_LOOK, 0, false, false, false, false},
		{B_BORDERED_WINDOW_LOOK, 0, false, false, false, false},
		{B_NO_BORDER_WINDOW_LOOK, 0, false, false, false, false},
		// Borderless and never focused: a menu.
		{B_NO_BORDER_WINDOW_LOOK, B_AVOID_FOCUS, false, false, false, true},
	};
	for (const Case& c : cases) {
		BWindow* window =
			new BWindow(BRect(0, 0, 99, 99), "Sized", c.look, B_NORMAL_WINDOW_FEEL, c.flags);
		window->Show();
		Settle();
		vkit::SurfaceSpec spec;
		// The list holds just the window of this case, because each round quits its window before
		// the next begins; the loop therefore fills spec from that one.
		for (const vkit::WindowInfo& info : drv::Windows())
			ASSERT_EQ(drv::Screen()->GetSurfaceSpec(info.surface, &spec), B_OK);
		EXPECT_EQ(spec.decorated, c.framed) << c.look << " " << c.flags;
		EXPECT_EQ(spec.resizableWidth, c.width) << c.look << " " << c.flags;
		EXPECT_EQ(spec.resizableHeight, c.height) << c.look << " " << c.flags;
		EXPECT_EQ(spec.popup, c.popup) << c.look << " " << c.flags;
		ASSERT_TRUE(window->Lock());
		// Quit() wants the lock held and deletes the window, so there is no Unlock() after it.
		window->Quit();
		Settle();
	}
}

TEST_F(DriverTest, WindowQuittingWhileAnotherPostsToIt)
{
	ProbeView* view;
	BWindow* target = OpenWindow(BRect(0, 0, 99, 99), "Target", &view);
	BMessenger messenger(target);
	Settle();
	std::atomic<bool> stop(false);
	std::atomic<int> refused(0);
	std::thread poster([&]() {
		BMessage message('ping');
		while (!stop) {
			// Other failures, such as a full queue, just lead to another try. This error means
			// that the window's port is gone.
			if (messenger.SendMessage(&message) == B_BAD_PORT_ID) {
				refused++;
				break;
			}
		}
	});
	ASSERT_TRUE(target->Lock());
	target->Quit();
	// The thread ends when its messenger is refused, so a send that hung, or kept succeeding after
	// the end of the window, would hold the test here.
	poster.join();
	EXPECT_EQ(refused, 1);
	EXPECT_TRUE(drv::Windows().empty());
	stop = true;
}

TEST(WindowExit, ExitFromAWindowDestructorEndsCleanly)
{
	// In a child process of its own: exit() runs while other windows and threads still live.
	drv::ChildEnd end = drv::RunChild(VKIT_EXIT_CHILD, {}, testing::TempDir());
	// Added to each failure below, so that the child's own messages can be read in the test's
	// output.
	const std::string& text = end.errors;
	EXPECT_EQ(end.status, 0) << text;
	// Nothing from a sanitizer but its list of the suppressions of other libraries.
	EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
	EXPECT_EQ(text.find("runtime error"), std::string::npos) << text;
}

TEST_F(DriverTest, QuittingALockedWindowWithAFullQueueDoesNotWait)
{
	// The desktop tells the window's neighbours and the window itself of the change of
	// activation; it must not wait for room in the queue of a window whose lock is held.
	BWindow* target = OpenWindow(BRect(0, 0, 99, 99), "Target");
	Settle();
	BMessenger messenger(target);
	// With the lock held here, the window's thread cannot go on handling messages, so the queue
	// fills up.
	ASSERT_TRUE(target->Lock());
	BMessage ping('ping');
	int32 sent = 0;
	// The timeout of 0 makes a full queue answer at once; with a wait, the last send would block
	// for as long as the test holds the lock.
	while (messenger.SendMessage(&ping, (BHandler*)NULL, 0) == B_OK)
		sent++;
	// At least and not exactly the capacity, because the window's thread may already have taken
	// messages out of the port.
	EXPECT_GE(sent, B_LOOPER_PORT_DEFAULT_CAPACITY);
	target->Quit();
	Settle();
	EXPECT_TRUE(drv::Windows().empty());
}

TEST_F(DriverTest, AWindowNotShownYetKeepsNothingBusy)
{
	// Built, placed and sized as every window is in its constructor, and shown later (or
	// never, as a tool window): the program still settles.
	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "Later", B_TITLED_WINDOW, 0);
	window->AddChild(new ProbeView(window->Bounds(), "view"));
	window->MoveTo(200, 300);
	window->ResizeTo(149, 49);
	// A new window is locked by the thread that made it until it is first shown. Letting go here
	// leaves it unlocked but still without a running loop.
	window->Unlock();
	Settle();
	ASSERT_EQ(drv::Windows().size(), 1u);
	EXPECT_TRUE(drv::Windows()[0].hidden);
	// The new size counts from the new corner: 200 + 149 and 300 + 49 are both 349.
	EXPECT_EQ(drv::Windows()[0].frame, BRect(200, 300, 349, 349));
	ASSERT_TRUE(window->Lock());
	// The first Show() starts the window's loop and releases the lock taken above, which is why no
	// Unlock() follows.
	window->Show();
	Settle();
	EXPECT_FALSE(drv::Windows()[0].hidden);
	EXPECT_EQ(Capture(window).width, 150);
}

TEST_F(DriverTest, AttachAndDetachHooksComeInTreeOrder)
{
	struct HookView : BView {
		HookView(const char* name, std::vector<std::string>* log) :
			BView(BRect(0, 0, 9, 9), name, B_FOLLOW_NONE, 0),
			fLog(log)
		{
		}
		void AttachedToWindow() override { _Note("attached"); }
		void AllAttached() override { _Note("all attached"); }
		void DetachedFromWindow() override { _Note("detached"); }
		void AllDetached() override { _Note("all detached"); }
		void _Note(const char* what)
		{
			// Adds " !" when the view has no window during the hook. None of the expected lines
			// carries it, so Window() must still answer while the detach hooks run.
			fLog->push_back(std::string(what) + " " + Name() + (Window() != NULL ? "" : " !"));
		}
		std::vector<std::string>* fLog;
	};
	std::vector<std::string> log;
	HookView* parent = new HookView("parent", &log);
	// The parent is in no window yet, so adding the child calls no hook; both are told when the
	// parent is added.
	parent->AddChild(new HookView("child", &log));
	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "Hooks", B_TITLED_WINDOW, 0);
	window->AddChild(parent);
	// The first hook goes down the tree, parent before child, and the second comes back up. A
	// parent can thus count on its children being ready in AllAttached().
	EXPECT_EQ(log,
		std::vector<std::string>(
			{"attached parent", "attached child", "all attached child", "all attached parent"}));
	log.clear();
	EXPECT_TRUE(window->RemoveChild(parent));
	EXPECT_EQ(log,
		std::vector<std::string>(
			{"detached parent", "detached child", "all detached child", "all detached parent"}));
	EXPECT_EQ(parent->Window(), nullptr);
	// Detaching reaches the whole subtree, not just the view that was removed.
	EXPECT_EQ(parent->ChildAt(0)->Looper(), nullptr);
	log.clear();
	// The child goes with its parent. Both were detached already, so the deletion must not call
	// the hooks a second time.
	delete parent;
	EXPECT_TRUE(log.empty());
	window->Quit();
}

TEST(DriverStart, EachTestProcessHasItsOwnApplicationDirectory)
{
	// Start() answers the directory it set up, and the checks below look for the program's path, a
	// projects directory and a documentation page in it.
	std::string directory = drv::Start(1024, 768, testing::TempDir().c_str());
	ASSERT_FALSE(directory.empty());
	EXPECT_EQ(vkit::AppFile(), directory + "/vilo-ide");
	struct stat info;
	EXPECT_EQ(stat((directory + "/projects").c_str(), &info), 0);
	EXPECT_TRUE(S_ISDIR(info.st_mode));
	EXPECT_EQ(stat((directory + "/docs/index.html").c_str(), &info), 0);
	EXPECT_EQ(BScreen().Frame(), BRect(0, 0, 1023, 767));
}

TEST_F(DriverTest, AScrolledViewShowsAndTakesClicksFromItsNewOrigin)
{
	BWindow* window = new BWindow(BRect(0, 0, 99, 99), "Scroll", B_TITLED_WINDOW, 0);
	ProbeView* list = new ProbeView(BRect(10, 10, 59, 59), "list");
	list->paint = [](BView* v) {
		v->SetHighColor(255, 0, 0);
		// In the list's own coordinates, which scrolling does not change: the band stays at 20 to
		// 29 and just appears higher up.
		v->FillRect(BRect(0, 20, 49, 29));
	};
	ProbeView* row = new ProbeView(BRect(0, 40, 49, 49), "row");
	row->SetViewColor(make_color(0, 0, 255));
	list->AddChild(row);
	window->AddChild(list);
	window->Show();
	Settle();
	Locked(window, [&]() {
		list->ScrollBy(0, 20);
		// Scrolling moves the origin of the bounds, and the size stays 49 x 49.
		EXPECT_EQ(list->Bounds(), BRect(0, 20, 49, 69));
		// The row is at 40 in the list, the list is scrolled by 20 and starts at 10 in a window at
		// the screen's corner: 40 - 20 + 10 = 30.
		EXPECT_EQ(row->ConvertToScreen(BPoint(0, 0)), BPoint(10, 30));
		EXPECT_EQ(list->ConvertFromParent(BPoint(10, 10)), BPoint(0, 20));
	});
	Settle();
	vkit::Image shot = Capture(window);
	EXPECT_EQ(drv::PixelAt(shot, 10, 10), rgb(255, 0, 0)) << "y 20 of the list at its top";
	// Row 20 of the window is 20 - 10 + 20 = 30 in the list, just past the red band.
	EXPECT_EQ(drv::PixelAt(shot, 10, 20), rgb(255, 255, 255));
	EXPECT_EQ(drv::PixelAt(shot, 10, 30), rgb(0, 0, 255)) << "the child moved up with it";
	drv::Click(BPoint(15, 35));
	Settle();
	// Across, 15 - 10 = 5. Down, 35 - 10 + 20 = 45 in the list, which is 5 below the top of the
	// row at 40.
	EXPECT_EQ(row->Events(), std::vector<std::string>({"down 5,5", "up 5,5"}));
	ASSERT_TRUE(window->Lock());
	list->paint = nullptr;
	window->Unlock();
}
