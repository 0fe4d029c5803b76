// The calls that programs make on their windows: size limits, zooming, minimizing, centring,
// looks, feels and flags, stacking, workspaces and updates, as a user sees their effect.
#include "DriverFixture.h"

#include <AppDefs.h>
#include <Deskbar.h>
#include <Menu.h>
#include <ScrollBar.h>

#include <math.h>

namespace {

// A window that notes the hooks the desktop calls.
class HookWindow : public BWindow {
public:
	HookWindow(
		BRect frame, const char* title, window_type type = B_TITLED_WINDOW, uint32 flags = 0) :
		BWindow(frame, title, type, flags)
	{
		// The probe covers the whole window and follows all four sides, so a click anywhere inside
		// still lands on a view after the window changes size.
		AddChild(new ProbeView(Bounds(), title, B_FOLLOW_ALL_SIDES));
	}

	// The note is taken before the base class acts, and the base call is what really minimizes or
	// restores. Calls from the program and events from the display both come through here, which
	// is why the notes can show either.
	void Minimize(bool minimize) override
	{
		Note(minimize ? "minimize" : "restore");
		BWindow::Minimize(minimize);
	}

	void WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces) override
	{
		// Both arguments are bit masks, written in decimal: every bit set reads 4294967295, and
		// the first workspace alone reads 1.
		Note("workspaces " + std::to_string(oldWorkspaces) + " to "
			+ std::to_string(newWorkspaces));
	}

	void Note(const std::string& what)
	{
		// The hooks can run in the window's own thread while the test reads from another, so both
		// sides go through this lock.
		std::lock_guard<std::mutex> guard(fLock);
		fNotes.push_back(what);
	}

	// Returns a copy, so the caller can compare it after the lock is gone and while further notes
	// arrive.
	std::vector<std::string> Notes()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fNotes;
	}

private:
	std::mutex fLock;
	std::vector<std::string> fNotes;
};

// Finds the desktop's record of a window by its pointer. The result is a copy made at the time of
// the call, so ask again after each change; a window that is not listed gives a default
// WindowInfo.
vkit::WindowInfo
InfoOf(BWindow* window)
{
	for (const vkit::WindowInfo& info : drv::Windows()) {
		if (info.window == window)
			return info;
	}
	return vkit::WindowInfo();
}

// Reads what the display was told about the window, as opposed to what the BWindow says of itself.
// The status of the lookup is dropped, so the window must be on the desktop's list for the answer
// to mean anything.
vkit::SurfaceSpec
SpecOf(BWindow* window)
{
	vkit::SurfaceSpec spec;
	drv::Screen()->GetSurfaceSpec(InfoOf(window).surface, &spec);
	return spec;
}

// The titles of the windows on the screen, bottom to top.
std::vector<std::string>
ShownTitles()
{
	std::vector<std::string> titles;
	// The order of ShownSurfaces() is kept, so front() of the result is the rearmost window and
	// back() the topmost.
	for (vkit::surface_id id : drv::Screen()->ShownSurfaces())
		titles.push_back(drv::Screen()->SurfaceTitle(id).String());
	return titles;
}

// Returns the empty string when no window is active.
std::string
ActiveTitle()
{
	for (const vkit::WindowInfo& info : drv::Windows()) {
		if (info.active)
			return info.title.String();
	}
	return "";
}

// Plays an event as the window manager would send it. For kMinimized, active tells the direction:
// true iconifies, false restores. The frame matters to kResized. Callers use Settle() before they
// look at the effect.
void
InjectFromDisplay(
	BWindow* window, vkit::InputEvent::Kind kind, bool active = false, BRect frame = BRect())
{
	vkit::InputEvent event;
	event.kind = kind;
	event.surface = InfoOf(window).surface;
	event.active = active;
	event.frame = frame;
	drv::Screen()->InjectEvent(event);
}

} // namespace

TEST_F(DriverTest, SizeLimitsHoldForTheProgramAndThePerson)
{
	HookWindow* window = new HookWindow(BRect(100, 100, 299, 199), "Limits");
	window->Show();
	Locked(window, [&]() {
		window->SetSizeLimits(150, 400, 80, 300);
		float minW, maxW, minH, maxH;
		window->GetSizeLimits(&minW, &maxW, &minH, &maxH);
		// The rectangle is just a way to compare four numbers at once: left and top hold the
		// minimums, right and bottom the maximums.
		EXPECT_EQ(BRect(minW, minH, maxW, maxH), BRect(150, 80, 400, 300));
		window->ResizeTo(1000, 10);
		// The width 1000 is cut to 400 and the height 10 raised to 80, while the left top corner
		// stays: 100 + 400 = 500 and 100 + 80 = 180.
		EXPECT_EQ(window->Frame(), BRect(100, 100, 500, 180));
		window->ResizeTo(-5, NAN);
		// Both the negative width and the height that is no number end at the minimum. NAN
		// compares false with everything, so a clamp made of plain comparisons could let it
		// through.
		EXPECT_EQ(window->Bounds(), BRect(0, 0, 150, 80));
		// Limits that make no sense are mended: no number is zero, a maximum below its
		// minimum is the minimum; the window is resized into them at once.
		window->SetSizeLimits(NAN, 10, 200, -1);
		window->GetSizeLimits(&minW, &maxW, &minH, &maxH);
		EXPECT_EQ(BRect(minW, minH, maxW, maxH), BRect(0, 200, 10, 200));
		// The window was 150 x 80: the new maximum width brings it down to 10 and the new minimum
		// height up to 200.
		EXPECT_EQ(window->Bounds(), BRect(0, 0, 10, 200));
		// Each result is optional, so passing no pointers at all must be harmless.
		window->GetSizeLimits(NULL, NULL, NULL, NULL);
		window->SetSizeLimits(100, 300, 50, 250);
	});
	Settle();
	vkit::SurfaceSpec spec = SpecOf(window);
	EXPECT_EQ(BRect(spec.minWidth, spec.minHeight, spec.maxWidth, spec.maxHeight),
		BRect(100, 50, 300, 250));
	EXPECT_TRUE(spec.resizableWidth && spec.resizableHeight);

	// A window manager that lets the person go beyond them is answered with the limit.
	InjectFromDisplay(window, vkit::InputEvent::kResized, false, BRect(100, 100, 999, 120));
	Settle();
	// The frame asked for is 899 wide and 20 high. The limits 300 and 50 replace these, giving 100
	// + 300 = 400 and 100 + 50 = 150.
	Locked(window, [&]() { EXPECT_EQ(window->Frame(), BRect(100, 100, 400, 150)); });
	// The display's own frame has to be corrected too, or the surface and the window would
	// disagree about the size.
	EXPECT_EQ(drv::Screen()->SurfaceFrame(InfoOf(window).surface), BRect(100, 100, 400, 150));

	// Limits that leave one width keep the width from the person.
	Locked(window, [&]() { window->SetSizeLimits(120, 120, 50, 250); });
	Settle();
	// With minimum and maximum both 120 there is no width to choose, while the height still ranges
	// from 50 to 250.
	EXPECT_FALSE(SpecOf(window).resizableWidth);
	EXPECT_TRUE(SpecOf(window).resizableHeight);
}

TEST_F(DriverTest, ZoomFillsWhatTheLimitsAllowAndGoesBack)
{
	HookWindow* window = new HookWindow(BRect(900, 700, 999, 749), "Zoom");
	window->Show();
	Locked(window, [&]() {
		window->Zoom();
		// The whole 1024 x 768 screen.
		EXPECT_EQ(window->Frame(), BRect(0, 0, 1023, 767));
		window->Zoom();
		// The second call returns to the frame held before the first, position included.
		EXPECT_EQ(window->Frame(), BRect(900, 700, 999, 749));
		// The smaller of the zoom limits and the size limits, kept on the screen.
		window->SetZoomLimits(500, 600);
		// The window's 99 x 49 lies within these limits, so setting them does not resize it and
		// the frame to go back to stays the same.
		window->SetSizeLimits(0, 800, 0, 300);
		window->Zoom();
		// The width is min(500, 800) = 500 and the height min(600, 300) = 300. From (900, 700)
		// that would run off the screen, so the corner moves to 1023 - 500 = 523 and 767 - 300 =
		// 467.
		EXPECT_EQ(window->Frame(), BRect(523, 467, 1023, 767));
		window->Zoom();
		EXPECT_EQ(window->Frame(), BRect(900, 700, 999, 749));
	});
	// The window manager's maximize button zooms the same way.
	InjectFromDisplay(window, vkit::InputEvent::kZoomRequested);
	Settle();
	Locked(window, [&]() { EXPECT_EQ(window->Frame(), BRect(523, 467, 1023, 767)); });
}

TEST_F(DriverTest, MinimizedWindowsLeaveTheScreenUntilBroughtBack)
{
	HookWindow* back = new HookWindow(BRect(0, 0, 99, 99), "Back");
	back->Show();
	HookWindow* window = new HookWindow(BRect(50, 50, 149, 149), "Front");
	window->Show();
	Settle();
	EXPECT_EQ(ActiveTitle(), "Front");

	Locked(window, [&]() { window->Minimize(true); });
	Settle();
	EXPECT_EQ(ShownTitles(), std::vector<std::string>({"Back"}));
	// Activation passes to the window behind, so the keyboard is not left with a window nobody can
	// see.
	EXPECT_EQ(ActiveTitle(), "Back");
	Locked(window, [&]() {
		EXPECT_TRUE(window->IsMinimized());
		// Minimized and hidden are separate states: the window is off the screen, yet IsHidden()
		// stays false.
		EXPECT_FALSE(window->IsHidden());
	});
	EXPECT_TRUE(InfoOf(window).minimized);
	// Where it was, the window behind shows and takes the clicks.
	EXPECT_EQ(drv::Screen()->SurfaceAt(BPoint(60, 60)), InfoOf(back).surface);

	// Activate() brings it back, in front and active.
	Locked(window, [&]() { window->Activate(); });
	Settle();
	EXPECT_EQ(ShownTitles(), std::vector<std::string>({"Back", "Front"}));
	EXPECT_EQ(ActiveTitle(), "Front");

	// A window manager's iconify and restore reach the hook.
	InjectFromDisplay(window, vkit::InputEvent::kMinimized, true);
	Settle();
	Locked(window, [&]() { EXPECT_TRUE(window->IsMinimized()); });
	InjectFromDisplay(window, vkit::InputEvent::kMinimized, false);
	Settle();
	Locked(window, [&]() { EXPECT_FALSE(window->IsMinimized()); });
	// The first "restore" comes from Activate(), so that call also goes through the hook. The
	// notes are compared here because the Minimize() further down would add to them.
	EXPECT_EQ(
		window->Notes(), std::vector<std::string>({"minimize", "restore", "minimize", "restore"}));

	// Hidden while minimized, it comes back with Show().
	Locked(window, [&]() {
		window->Minimize(true);
		window->Hide();
		window->Show();
		// Checked under the same lock, so Show() has to clear the minimized state itself and not
		// leave it to a later message.
		EXPECT_FALSE(window->IsMinimized());
	});
	Settle();
	EXPECT_EQ(ShownTitles(), std::vector<std::string>({"Back", "Front"}));
	// Modal windows keep to the screen.
	BWindow* modal = new BWindow(BRect(10, 10, 59, 59), "Modal", B_MODAL_WINDOW, 0);
	modal->Show();
	Locked(modal, [&]() {
		modal->Minimize(true);
		EXPECT_FALSE(modal->IsMinimized());
	});
}

TEST_F(DriverTest, CenterOnScreenAndCenterIn)
{
	HookWindow* window = new HookWindow(BRect(0, 0, 199, 99), "Centre");
	Locked(window, [&]() {
		window->CenterOnScreen();
		// The frame is 199 x 99 in BRect terms, so the corner is (1023 - 199) / 2 = 412 and (767 -
		// 99) / 2 = 334.
		EXPECT_EQ(window->Frame(), BRect(412, 334, 611, 433));
		window->CenterIn(BRect(100, 100, 300, 200));
		// The spare room is one unit each way, so the exact corner would be 100.5, 100.5. It lands
		// on the whole pixel above, 101, and the far edges meet those of the rectangle.
		EXPECT_EQ(window->Frame(), BRect(101, 101, 300, 200));
	});
	window->Show();
	Settle();
	// Centring was done before the first Show(), and the window must open at that place.
	EXPECT_EQ(InfoOf(window).frame, BRect(101, 101, 300, 200));
}

TEST_F(DriverTest, LooksFeelsAndFlagsChangeWhatTheWindowIs)
{
	HookWindow* window = new HookWindow(BRect(10, 10, 109, 109), "Changing");
	window->Show();
	Settle();
	struct Case {
		const char* what;
		// The change to make. The loop calls it with the window locked and then compares the
		// remaining fields with what the display and the desktop report.
		std::function<status_t()> call;
		bool decorated, closable, movable, modal, floating;
	};
	// The rows build on each other, so their order matters. The flags set in the third row still
	// hold in the floating, modal and document rows, which is why these expect neither closable
	// nor movable until the last row clears them.
	const Case kCases[] = {
		{"bordered look", [&]() { return window->SetLook(B_BORDERED_WINDOW_LOOK); }, false, true,
			true, false, false},
		{"titled again", [&]() { return window->SetLook(B_TITLED_WINDOW_LOOK); }, true, true, true,
			false, false},
		{"not closable, not movable",
			[&]() { return window->SetFlags(B_NOT_CLOSABLE | B_NOT_MOVABLE); }, true, false, false,
			false, false},
		{"floating", [&]() { return window->SetFeel(B_FLOATING_APP_WINDOW_FEEL); }, true, false,
			false, false, true},
		{"modal type", [&]() { return window->SetType(B_MODAL_WINDOW); }, false, false, false,
			true, false},
		{"document type", [&]() { return window->SetType(B_DOCUMENT_WINDOW); }, true, false, false,
			false, false},
		{"flags cleared", [&]() { return window->SetFlags(0); }, true, true, true, false, false},
	};
	for (const Case& c : kCases) {
		Locked(window, [&]() { EXPECT_EQ(c.call(), B_OK) << c.what; });
		Settle();
		vkit::SurfaceSpec spec = SpecOf(window);
		EXPECT_EQ(spec.decorated, c.decorated) << c.what;
		EXPECT_EQ(spec.closable, c.closable) << c.what;
		EXPECT_EQ(spec.movable, c.movable) << c.what;
		EXPECT_EQ(InfoOf(window).modal, c.modal) << c.what;
		EXPECT_EQ(InfoOf(window).floating, c.floating) << c.what;
	}
	Locked(window, [&]() {
		// Clearing the flags in the last row leaves the type from the row before in place.
		EXPECT_EQ(window->Type(), B_DOCUMENT_WINDOW);
		// Values the platform does not have change nothing.
		EXPECT_EQ(window->SetLook((window_look)42), B_BAD_VALUE);
		EXPECT_EQ(window->SetFeel((window_feel)-3), B_BAD_VALUE);
		EXPECT_EQ(window->SetType((window_type)99), B_BAD_VALUE);
		// Look and feel are still those of the document type, so the refused calls above did not
		// change them halfway.
		EXPECT_EQ(window->Look(), B_DOCUMENT_WINDOW_LOOK);
		EXPECT_EQ(window->Feel(), B_NORMAL_WINDOW_FEEL);
	});

	// A window that turns modal blocks the others' input; normal again, it lets it go.
	ProbeView* other;
	BWindow* second = OpenWindow(BRect(300, 10, 399, 109), "Other", &other);
	Settle();
	Locked(window, [&]() { window->SetFeel(B_MODAL_APP_WINDOW_FEEL); });
	Settle();
	// Turning modal also has to make the window the active one, although "Other" was opened after
	// it.
	EXPECT_EQ(ActiveTitle(), "Changing");
	drv::Click(BPoint(350, 50));
	Settle();
	EXPECT_TRUE(other->Events().empty());
	Locked(window, [&]() { window->SetFeel(B_NORMAL_WINDOW_FEEL); });
	drv::Click(BPoint(350, 50));
	Settle();
	// The view sees 350 - 300 = 50 and 50 - 10 = 40. One pair of events is expected after two
	// clicks: the one made during the block is dropped, not kept for later.
	EXPECT_EQ(other->Events(), std::vector<std::string>({"down 50,40", "up 50,40"}));
	(void)second;
}

TEST_F(DriverTest, FlagsTheDesktopActsOn)
{
	// B_AVOID_FOCUS: shown and clicked, it never takes the keyboard.
	BWindow* mainWindow = OpenWindow(BRect(0, 0, 199, 199), "Main");
	HookWindow* palette =
		new HookWindow(BRect(300, 0, 399, 99), "Palette", B_TITLED_WINDOW, B_AVOID_FOCUS);
	palette->Show();
	Settle();
	// The point is inside the palette, so this is a real click on it and not one beside it.
	drv::Click(BPoint(350, 50));
	Settle();
	EXPECT_EQ(ActiveTitle(), "Main");

	// B_AVOID_FRONT: it stays behind the others, clicked or shown.
	HookWindow* behind =
		new HookWindow(BRect(150, 150, 249, 249), "Behind", B_TITLED_WINDOW, B_AVOID_FRONT);
	behind->Show();
	Settle();
	EXPECT_EQ(ShownTitles().front(), "Behind");
	// Both coordinates are past 199, the last pixel of "Main", so the point hits the part of
	// "Behind" that shows.
	drv::Click(BPoint(220, 220));
	Settle();
	EXPECT_EQ(ShownTitles().front(), "Behind");
	// Staying at the back does not keep it from the keyboard: the click makes it active without
	// raising it.
	EXPECT_EQ(ActiveTitle(), "Behind");
	// Both windows contain this point, and the one in front has to own it.
	EXPECT_EQ(drv::Screen()->SurfaceAt(BPoint(160, 160)), InfoOf(mainWindow).surface);

	// B_CLOSE_ON_ESCAPE: Escape closes it; B_NOT_CLOSABLE keeps out the close box.
	HookWindow* escape =
		new HookWindow(BRect(500, 0, 599, 99), "Escape", B_TITLED_WINDOW, B_CLOSE_ON_ESCAPE);
	HookWindow* stays =
		new HookWindow(BRect(700, 0, 799, 99), "Stays", B_TITLED_WINDOW, B_NOT_CLOSABLE);
	stays->Show();
	// Shown last, so that it has the keyboard when Escape is pressed.
	escape->Show();
	Settle();
	drv::PressKey(B_ESCAPE);
	drv::CloseWindow(BMessenger(stays));
	Settle();
	EXPECT_FALSE(drv::FindWindow("Escape").IsValid());
	EXPECT_TRUE(drv::FindWindow("Stays").IsValid());
}

TEST_F(DriverTest, ModalSubsetBlocksOnlyItsSubset)
{
	ProbeView* inView;
	ProbeView* outView;
	BWindow* inside = OpenWindow(BRect(0, 0, 99, 99), "Inside", &inView);
	OpenWindow(BRect(200, 0, 299, 99), "Outside", &outView);
	BWindow* sheet = new BWindow(
		BRect(400, 0, 499, 99), "Sheet", B_MODAL_WINDOW_LOOK, B_MODAL_SUBSET_WINDOW_FEEL, 0);
	// The subset is filled before the sheet is shown, so the block is right from its first moment
	// on the screen. The sheet itself and NULL are refused as members.
	Locked(sheet, [&]() {
		EXPECT_EQ(sheet->AddToSubset(inside), B_OK);
		EXPECT_EQ(sheet->AddToSubset(sheet), B_BAD_VALUE);
		EXPECT_EQ(sheet->AddToSubset(NULL), B_BAD_VALUE);
	});
	sheet->Show();
	Settle();
	drv::Click(BPoint(50, 50));
	drv::Click(BPoint(250, 50));
	Settle();
	EXPECT_TRUE(inView->Events().empty());
	// A click makes two events, down and up. The window outside the subset gets both while the one
	// inside gets none.
	EXPECT_EQ(outView->Events().size(), 2u);
	Locked(sheet, [&]() {
		EXPECT_EQ(sheet->RemoveFromSubset(inside), B_OK);
		// The first call already took the window out, so there is nothing left to remove.
		EXPECT_EQ(sheet->RemoveFromSubset(inside), B_ERROR);
	});
	drv::Click(BPoint(50, 50));
	Settle();
	// The sheet is still open; leaving the subset is enough to let the input through again.
	EXPECT_EQ(inView->Events().size(), 2u);
	// A window of the normal feel has no subset.
	Locked(inside, [&]() { EXPECT_EQ(inside->AddToSubset(sheet), B_BAD_VALUE); });
}

TEST_F(DriverTest, SendBehindRestacksWithinTheLayers)
{
	BWindow* a = OpenWindow(BRect(0, 0, 99, 99), "A");
	BWindow* b = OpenWindow(BRect(10, 10, 109, 109), "B");
	BWindow* c = OpenWindow(BRect(20, 20, 119, 119), "C");
	BWindow* floating = OpenWindow(BRect(30, 30, 129, 129), "F", NULL, B_FLOATING_WINDOW);
	Settle();
	EXPECT_EQ(ShownTitles(), std::vector<std::string>({"A", "B", "C", "F"}));
	Locked(c, [&]() { EXPECT_EQ(c->SendBehind(a), B_OK); });
	// There is no Settle() between the call and this check: the display has the new order when
	// SendBehind() returns.
	EXPECT_EQ(ShownTitles(), std::vector<std::string>({"C", "A", "B", "F"}));
	Locked(a, [&]() { EXPECT_EQ(a->SendBehind(b), B_OK); });
	// A already lies directly behind B, so the order stays as it is and the call still succeeds.
	EXPECT_EQ(ShownTitles(), std::vector<std::string>({"C", "A", "B", "F"}));
	// Behind nothing: to the back. A normal window never goes above a floating one, nor a
	// floating one below the normal ones.
	Locked(b, [&]() { EXPECT_EQ(b->SendBehind(NULL), B_OK); });
	EXPECT_EQ(ShownTitles(), std::vector<std::string>({"B", "C", "A", "F"}));
	Locked(floating, [&]() { EXPECT_EQ(floating->SendBehind(b), B_OK); });
	// The call answers B_OK, yet F stays on top, because the layer of its feel outranks the place
	// asked for.
	EXPECT_EQ(ShownTitles(), std::vector<std::string>({"B", "C", "A", "F"}));
	Locked(a, [&]() { EXPECT_EQ(a->SendBehind(a), B_BAD_VALUE); });
	// The screen shows the new order: C's corner is under A now.
	vkit::Image screen;
	ASSERT_EQ(drv::CaptureScreen(&screen), B_OK);
	EXPECT_EQ(drv::Screen()->SurfaceAt(BPoint(35, 35)), InfoOf(floating).surface);
	// F begins at 30, so the point (25, 25) is covered by A, B and C alone, and A is now the
	// highest of these.
	EXPECT_EQ(drv::Screen()->SurfaceAt(BPoint(25, 25)), InfoOf(a).surface);
}

TEST_F(DriverTest, AWindowOnAnotherWorkspaceIsOffTheScreenButNotHidden)
{
	EXPECT_EQ(count_workspaces(), 1);
	EXPECT_EQ(current_workspace(), 0);
	HookWindow* window = new HookWindow(BRect(0, 0, 99, 99), "Elsewhere");
	window->Show();
	Settle();
	Locked(window, [&]() {
		EXPECT_EQ(window->Workspaces(), 1u);
		// The argument is a mask, not an index: 2 is the bit of the second workspace, while the
		// one in view is workspace 0 with mask 1.
		window->SetWorkspaces(2);
		EXPECT_EQ(window->Workspaces(), 2u);
		EXPECT_FALSE(window->IsHidden());
	});
	Settle();
	EXPECT_TRUE(ShownTitles().empty());
	Locked(window, [&]() { window->SetWorkspaces(B_ALL_WORKSPACES); });
	Settle();
	EXPECT_EQ(ShownTitles(), std::vector<std::string>({"Elsewhere"}));
	Locked(window, [&]() { window->SetWorkspaces(B_CURRENT_WORKSPACE); });
	Settle();
	// The last note ends in 1: B_CURRENT_WORKSPACE is turned into the mask of the current
	// workspace before the hook hears of it.
	EXPECT_EQ(window->Notes(),
		std::vector<std::string>(
			{"workspaces 1 to 2", "workspaces 2 to 4294967295", "workspaces 4294967295 to 1"}));
}

TEST_F(DriverTest, DisabledUpdatesReachTheScreenAllAtOnce)
{
	ProbeView* view;
	BWindow* window = OpenWindow(BRect(0, 0, 99, 99), "Updates", &view);
	Settle();
	// Takes a new capture at each call. The window sits at (0, 0), so screen and window
	// coordinates are the same.
	auto pixel = [&]() {
		vkit::Image screen;
		EXPECT_EQ(drv::CaptureScreen(&screen), B_OK);
		return drv::PixelAt(screen, 50, 50);
	};
	uint32 before = pixel();
	Locked(window, [&]() {
		window->DisableUpdates();
		// Disabled twice, so it takes two EnableUpdates() calls to let the drawing out; the check
		// after the first one still expects the old colour.
		window->DisableUpdates();
		view->SetViewColor(make_color(0, 0, 255));
		view->Invalidate();
	});
	Settle();
	EXPECT_EQ(pixel(), before);
	Locked(window, [&]() { window->EnableUpdates(); });
	Settle();
	EXPECT_EQ(pixel(), before);
	Locked(window, [&]() {
		window->EnableUpdates();
		window->EnableUpdates(); // one too many changes nothing
	});
	// Read without Settle(): the drawing held back must be on the screen once the last needed
	// EnableUpdates() is done.
	EXPECT_EQ(pixel(), 0x0000ffu);

	Locked(window, [&]() {
		window->BeginViewTransaction();
		EXPECT_TRUE(window->InViewTransaction());
		view->SetViewColor(make_color(255, 0, 0));
		view->Invalidate();
		// Asks for the pending drawing at once, but the open transaction still keeps the result
		// off the screen.
		window->UpdateIfNeeded();
	});
	EXPECT_EQ(pixel(), 0x0000ffu);
	Locked(window, [&]() { window->EndViewTransaction(); });
	EXPECT_EQ(pixel(), 0xff0000u);
}

TEST(Deskbar, AnswersThatNoneRunsAndItHoldsNoItems)
{
	BDeskbar deskbar;
	EXPECT_FALSE(deskbar.IsRunning());
	EXPECT_FALSE(deskbar.Frame().IsValid());
	EXPECT_EQ(deskbar.CountItems(), 0u);
	EXPECT_FALSE(deskbar.HasItem("clock"));
	// Starts with a value that must not survive, to prove that the failing call clears the result.
	// The id below starts at 7 for the same reason.
	const char* name = "stale";
	EXPECT_EQ(deskbar.GetItemInfo(3, &name), B_NAME_NOT_FOUND);
	EXPECT_EQ(name, nullptr);
	int32 id = 7;
	EXPECT_EQ(deskbar.GetItemInfo("clock", &id), B_NAME_NOT_FOUND);
	EXPECT_EQ(id, -1);
	EXPECT_EQ(deskbar.GetItemInfo("clock", NULL), B_BAD_VALUE);
	BView view(BRect(0, 0, 15, 15), "item", B_FOLLOW_NONE, 0);
	EXPECT_EQ(deskbar.AddItem(&view, &id), B_UNSUPPORTED);
	EXPECT_EQ(deskbar.AddItem((BView*)NULL), B_BAD_VALUE);
	EXPECT_EQ(deskbar.RemoveItem("clock"), B_NAME_NOT_FOUND);
	EXPECT_EQ(deskbar.SetLocation(B_DESKBAR_BOTTOM), B_UNSUPPORTED);
	// Starts out valid, so the check after the call shows that the failure wrote an invalid
	// rectangle into it.
	BRect frame(1, 2, 3, 4);
	EXPECT_EQ(get_deskbar_frame(&frame), B_ERROR);
	EXPECT_FALSE(frame.IsValid());
}

// The look's settings answer the kit's look and take only that; a program's own colour is
// what ui_color() answers from then on.
TEST(LookSettings, AnswerTheKitsLookAndTakeOnlyIt)
{
	menu_info menu;
	ASSERT_EQ(get_menu_info(&menu), B_OK);
	EXPECT_EQ(menu.font_size, be_plain_font->Size());
	EXPECT_EQ(menu.background_color, ui_color(B_MENU_BACKGROUND_COLOR));
	// Writing back the values just read is accepted; the same call with one number changed is not.
	EXPECT_EQ(set_menu_info(&menu), B_OK);
	menu.font_size += 2;
	EXPECT_EQ(set_menu_info(&menu), B_UNSUPPORTED);
	EXPECT_EQ(get_menu_info(NULL), B_BAD_VALUE);

	scroll_bar_info bars;
	ASSERT_EQ(get_scroll_bar_info(&bars), B_OK);
	EXPECT_TRUE(bars.proportional);
	EXPECT_EQ(set_scroll_bar_info(&bars), B_OK);
	// Flipping the value, whichever it is, makes sure the settings differ from the kit's.
	bars.double_arrows = !bars.double_arrows;
	EXPECT_EQ(set_scroll_bar_info(&bars), B_UNSUPPORTED);
	EXPECT_EQ(set_scroll_bar_info(NULL), B_BAD_VALUE);

	// The colours belong to the whole process, so the old one is kept and put back for the tests
	// that run later.
	rgb_color before = ui_color(B_FAILURE_COLOR);
	set_ui_color(B_FAILURE_COLOR, make_color(10, 20, 30, 40));
	EXPECT_EQ(ui_color(B_FAILURE_COLOR), make_color(10, 20, 30, 40));
	set_ui_color(B_FAILURE_COLOR, before);
	EXPECT_EQ(ui_color(B_FAILURE_COLOR), before);
	EXPECT_EQ(ui_color(B_PANEL_BACKGROUND_COLOR), make_color(216, 216, 216));
}
