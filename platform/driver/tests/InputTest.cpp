// Input as a user gives it: clicks raise and activate, a held button stays with its view,
// Tab walks the navigable views, Enter presses the default button, modal windows block.
#include "DriverFixture.h"

#include <Application.h>
#include <MessageFilter.h>
#include <OS.h>

#include <ctype.h>

#include <thread>

// Feeds mouse, key and drop input through the driver and checks which view or window it reached. A
// test opens windows, injects input, calls Settle() so that the window threads have handled it,
// and only then compares what the probe views noted, the window list or the captured output.
// Points are given in screen coordinates, while mouse events are noted in the view's own, so the
// expected numbers are the screen point less the view's origin. The window list runs from back to
// front, so back() is the frontmost window. State that belongs to a window is read or changed with
// that window locked.
typedef std::vector<std::string> Events;

TEST_F(DriverTest, ClickRaisesAndActivatesTheWindowUnderThePointer)
{
	ProbeView* a;
	BWindow* first = OpenWindow(BRect(0, 0, 99, 99), "A", &a);
	ProbeView* b;
	BWindow* second = OpenWindow(BRect(50, 50, 149, 149), "B", &b);
	Settle();
	// B was shown last, so it is at index 1, in front and active.
	EXPECT_TRUE(drv::Windows()[1].active);
	// Inside A alone, as B begins at 50,50.
	drv::Click(BPoint(20, 30));
	Settle();
	std::vector<vkit::WindowInfo> windows = drv::Windows();
	EXPECT_EQ(windows.back().messenger, BMessenger(first));
	EXPECT_TRUE(windows.back().active);
	EXPECT_FALSE(windows.front().active);
	EXPECT_EQ(a->Events(), Events({"down 20,30", "up 20,30"}));
	ASSERT_TRUE(first->Lock());
	EXPECT_TRUE(first->IsActive());
	first->Unlock();
	// Where they overlap, the raised window now takes the click.
	drv::Click(BPoint(70, 70));
	Settle();
	// Nothing reached B in the whole test: the first click was outside it, and the second fell in
	// the shared area from 50 to 99, where A is now on top.
	EXPECT_TRUE(b->Events().empty());
	(void)second;
}

TEST_F(DriverTest, PressReleasedOutsideIsToldApart)
{
	BWindow* window = new BWindow(BRect(0, 0, 199, 99), "Press", B_TITLED_WINDOW, 0);
	ProbeView* button = new ProbeView(BRect(10, 10, 59, 39), "button");
	ProbeView* plain = new ProbeView(BRect(100, 10, 149, 39), "plain");
	ProbeView* other = new ProbeView(BRect(10, 60, 190, 90), "other");
	button->capture = true;
	button->trackMoves = true;
	window->AddChild(button);
	window->AddChild(plain);
	window->AddChild(other);
	window->Show();
	Settle();
	drv::MouseDown(BPoint(20, 20));
	// Leaves the button's frame (10 to 59 across, 10 to 39 down) with the mouse button held. In
	// the view's coordinates 30,70 is 20,60, and that point lies over "other".
	drv::MouseMove(BPoint(30, 70), B_PRIMARY_MOUSE_BUTTON);
	drv::MouseUp(BPoint(30, 70));
	Settle();
	// The capturing view hears the release outside itself; the view under it hears nothing.
	EXPECT_EQ(button->Events(),
		Events({"moved 10,10 entered", "down 10,10", "moved 20,60 exited", "moved 20,60 outside",
			"up 20,60"}));
	// Press and release each report a move ahead of themselves: "entered" came with the press,
	// "exited" with the move, and the second, "outside", with the release.
	EXPECT_TRUE(other->Events().empty());
	// Without a capture, the release goes where the pointer is.
	drv::MouseDown(BPoint(110, 20));
	drv::MouseUp(BPoint(30, 70));
	Settle();
	EXPECT_EQ(plain->Events(), Events({"down 10,10"}));
	// The same screen point, 30,70, is 20,10 in this view, whose origin is 10,60. The view that
	// got the press hears no release.
	EXPECT_EQ(other->Events(), Events({"up 20,10"}));
}

TEST_F(DriverTest, PointerTransitsBetweenViews)
{
	BWindow* window = new BWindow(BRect(0, 0, 199, 99), "Moves", B_TITLED_WINDOW, 0);
	ProbeView* left = new ProbeView(BRect(0, 0, 99, 99), "left");
	ProbeView* right = new ProbeView(BRect(100, 0, 199, 99), "right");
	left->trackMoves = right->trackMoves = true;
	window->AddChild(left);
	window->AddChild(right);
	window->Show();
	Settle();
	drv::MouseMove(BPoint(10, 10));
	drv::MouseMove(BPoint(20, 10));
	drv::MouseMove(BPoint(120, 10));
	// Outside the window altogether, so no view takes over the pointer.
	drv::MouseMove(BPoint(500, 500));
	Settle();
	// A move to a neighbouring view gives the exit at the new point, 120,10, beyond the left
	// view's edge.
	EXPECT_EQ(left->Events(),
		Events({"moved 10,10 entered", "moved 20,10 inside", "moved 120,10 exited"}));
	// Leaving the window gives the exit at the last point inside, 20,10, and not at 400,500.
	EXPECT_EQ(right->Events(), Events({"moved 20,10 entered", "moved 20,10 exited"}));
}

TEST_F(DriverTest, TabWalksTheNavigableViewsAndKeysReachTheFocus)
{
	BWindow* window = new BWindow(BRect(0, 0, 199, 99), "Tabs", B_TITLED_WINDOW, 0);
	const char* names[] = {"one", "plain", "two", "hidden", "three"};
	std::vector<ProbeView*> views;
	for (int i = 0; i < 5; i++) {
		// "plain" alone lacks B_NAVIGABLE, so Tab has to pass over it. "hidden" has the flag and
		// is passed over for being hidden.
		uint32 flags = B_WILL_DRAW | (i == 1 ? 0u : (uint32)B_NAVIGABLE);
		views.push_back(
			new ProbeView(BRect(i * 30, 0, i * 30 + 20, 20), names[i], B_FOLLOW_NONE, flags));
		window->AddChild(views.back());
	}
	views[3]->Hide();
	window->Show();
	Settle();
	// Copies the name out while the driver has the window at hand, so no view pointer is used
	// afterwards. An empty string means no focus.
	auto focus = [&]() {
		std::string name;
		drv::WithWindow(BMessenger(window), [&](BWindow* w) {
			name = w->CurrentFocus() != NULL ? w->CurrentFocus()->Name() : "";
		});
		return name;
	};
	EXPECT_EQ(focus(), "");
	std::vector<std::string> seen;
	// One press more than there are stops, to see the walk wrap from "three" to "one".
	for (int i = 0; i < 4; i++) {
		drv::PressKey(B_TAB);
		Settle();
		seen.push_back(focus());
	}
	EXPECT_EQ(seen, std::vector<std::string>({"one", "two", "three", "one"}));
	// Backward from the first stop wraps as well, to the last.
	drv::PressKey(B_TAB, B_SHIFT_KEY);
	Settle();
	EXPECT_EQ(focus(), "three");
	drv::TypeText("ab");
	Settle();
	// The Tab that left it, then the text.
	EXPECT_EQ(views[4]->Events(), Events({"key \t", "key a", "key b"}));
	vkit::ViewState state;
	ASSERT_TRUE(drv::GetViewState(BMessenger(window), "three", &state));
	EXPECT_TRUE(state.focus);
	// The view at index 4 starts at 4 * 30 = 120 and is 20 wide.
	EXPECT_EQ(state.windowFrame, BRect(120, 0, 140, 20));
	ASSERT_TRUE(drv::GetViewState(BMessenger(window), "hidden", &state));
	EXPECT_TRUE(state.hidden);
}

TEST_F(DriverTest, EnterPostsToTheDefaultButton)
{
	// The button class comes with the controls; a probe view stands in for one here.
	vkit::SetDefaultButtonOps(
		{[](BButton* b) { return reinterpret_cast<BView*>(b); }, [](BButton*, bool) {}});
	ProbeView* view;
	BWindow* window = OpenWindow(BRect(0, 0, 99, 99), "Enter", &view);
	ProbeView* button = new ProbeView(BRect(0, 0, 9, 9), "default");
	ASSERT_TRUE(window->Lock());
	view->AddChild(button);
	// The first function set above turns this pointer back into the view it came from, so the
	// press message finds the probe.
	window->SetDefaultButton(reinterpret_cast<BButton*>(button));
	view->MakeFocus();
	window->Unlock();
	drv::PressKey(B_ENTER);
	Settle();
	// The focus view is shown the Enter as well; the default button gets its message in addition
	// to that.
	EXPECT_EQ(view->Events(), Events({"key \n"}));
	EXPECT_EQ(button->Events(), Events({"pressed"}));
	ASSERT_TRUE(window->Lock());
	// Taken back before the teardown destroys the view, so the window does not keep pointing at
	// it.
	window->SetDefaultButton(NULL);
	window->Unlock();
}

TEST_F(DriverTest, ModalWindowsBlockTheOthers)
{
	ProbeView* normal;
	BWindow* main = OpenWindow(BRect(0, 0, 299, 299), "Main", &normal);
	// With the focus set, a key that got past the dialog would be noted, so the empty list below
	// proves something.
	Locked(main, [&]() { normal->MakeFocus(); });
	ProbeView* dialog;
	OpenWindow(BRect(20, 20, 119, 119), "Dialog", &dialog, B_MODAL_WINDOW);
	Settle();
	// Within Main but outside Dialog, which ends at 119. The click, the key and the request to
	// close must all be refused.
	drv::Click(BPoint(200, 200));
	drv::PressKey("x");
	drv::CloseWindow(BMessenger(main));
	Settle();
	EXPECT_TRUE(normal->Events().empty());
	// Still two: the close request did not reach Main.
	EXPECT_EQ(drv::Windows().size(), 2u);
	vkit::WindowInfo top = drv::Windows().back();
	EXPECT_TRUE(top.modal);
	EXPECT_TRUE(top.active);
	EXPECT_EQ(top.title, "Dialog");

	// A second modal window (an alert beside the dialog): both take clicks, the frontmost
	// has the keyboard.
	ProbeView* alert;
	BWindow* alertWindow = OpenWindow(BRect(150, 150, 249, 249), "Alert", &alert, B_MODAL_WINDOW);
	Settle();
	Locked(alertWindow, [&]() { alert->MakeFocus(); });
	// Lies in Dialog, behind Alert in the order but not covered by it; 30,30 less its origin 20,20
	// gives 10,10.
	drv::Click(BPoint(30, 30));
	Settle();
	EXPECT_EQ(dialog->Events(), Events({"down 10,10", "up 10,10"}));
	// The click also raised Dialog over the other modal window.
	EXPECT_EQ(drv::Windows().back().title, "Dialog");
	ASSERT_TRUE(alertWindow->Lock());
	// Quit() destroys the window and gives up its lock, so the pointer must not be used or
	// unlocked after this.
	alertWindow->Quit();
	Settle();
	// With the modal windows gone, the main window takes input again.
	BWindow* dialogWindow = dialog->Window();
	ASSERT_TRUE(dialogWindow->Lock());
	dialogWindow->Quit();
	Settle();
	drv::Click(BPoint(200, 200));
	drv::PressKey("y");
	Settle();
	// The list holds only this last round, as nothing was noted during the blocking.
	EXPECT_EQ(normal->Events(), Events({"down 200,200", "up 200,200", "key y"}));
}

// Files dragged from a file manager arrive as the platform hands them over: B_SIMPLE_DATA with
// "refs", at the view they were let go on, or at its parents when it takes none.
TEST_F(DriverTest, DroppedFilesReachTheViewUnderThePointer)
{
	BWindow* window = new BWindow(BRect(100, 100, 299, 199), "Drop", B_TITLED_WINDOW, 0);
	ProbeView* back = new ProbeView(window->Bounds(), "back");
	ProbeView* left = new ProbeView(BRect(0, 0, 99, 99), "left");
	ProbeView* right = new ProbeView(BRect(100, 0, 199, 99), "right");
	// The view passes a drop on to its base class, which makes "back", its parent, the one to take
	// it.
	right->takeDrops = false;
	window->AddChild(back);
	back->AddChild(left);
	back->AddChild(right);
	window->Show();
	Settle();

	// The window starts at 100,100, so this is 20,30 inside it, over "left"; the next drop is
	// 150,50, over "right".
	drv::DropFiles(BPoint(120, 130), {"/tmp/a.txt", "/tmp/b.vprj"});
	drv::DropFiles(BPoint(250, 150), {"/tmp/c.txt"});
	Settle();
	// The text has the last part of each path, and the drop point stays in screen coordinates.
	EXPECT_EQ(left->Events(), Events({"dropped a.txt b.vprj at 120,130"}));
	EXPECT_EQ(back->Events(), Events({"dropped c.txt at 250,150"}));
	EXPECT_TRUE(right->Events().empty());

	// A window that a modal one blocks takes no drop.
	OpenWindow(BRect(600, 100, 699, 199), "Dialog", NULL, B_MODAL_WINDOW);
	Settle();
	drv::DropFiles(BPoint(120, 130), {"/tmp/d.txt"});
	Settle();
	// Still only the first drop.
	EXPECT_EQ(left->Events().size(), 1u);
}

TEST_F(DriverTest, CommandKeyIsControlShortcutsTakeItAndOutputIsCaptured)
{
	ProbeView* view;
	BWindow* window = OpenWindow(BRect(0, 0, 99, 99), "Keys", &view);
	struct Printer : BView {
		Printer() :
			BView(BRect(0, 0, 9, 9), "printer", B_FOLLOW_NONE, 0)
		{
		}
		void KeyDown(const char* bytes, int32) override
		{
			int32 modifiers = 0;
			// KeyDown() is not given the modifiers; they are in the message being handled.
			Window()->CurrentMessage()->FindInt32("modifiers", &modifiers);
			printf("key %s%s\n", (modifiers & B_COMMAND_KEY) != 0 ? "Command+" : "", bytes);
		}
	};
	Printer* printer = new Printer();
	ASSERT_TRUE(window->Lock());
	window->AddChild(printer);
	printer->MakeFocus();
	window->Unlock();
	struct Saver : BView {
		Saver() :
			BView(BRect(0, 0, 9, 9), "saver", B_FOLLOW_NONE, 0)
		{
		}
		void MessageReceived(BMessage* message) override
		{
			// The code's four bytes are printed as they lie in memory. On a little-endian machine
			// the last character comes first, so 'evas' prints "save".
			printf("message %.4s\n", (const char*)&message->what);
		}
	};
	Saver* saver = new Saver();
	Locked(window, [&]() {
		window->AddChild(saver);
		// The Command key is implied for a shortcut, so this one is Command+Shift+S, sent to the
		// saver and not to the window.
		window->AddShortcut('S', B_SHIFT_KEY, new BMessage('evas'), saver);
	});
	drv::StartCapturingOutput();
	// Ctrl is the Command key: a shortcut takes it before the focus view does.
	drv::PressKey("s", B_COMMAND_KEY);
	// With Shift it matches the shortcut and the printer never sees it. The press before lacked
	// Shift, matched nothing and went to the printer as a key.
	drv::PressKey("S", B_COMMAND_KEY | B_SHIFT_KEY);
	drv::PressKey("a");
	Settle();
	// GoogleTest reports on standard output too: read, stop, then check.
	std::string output = drv::CapturedOutput();
	drv::StopCapturingOutput();
	EXPECT_EQ(output, "key Command+s\nmessage save\nkey a\n");
	Locked(window, [&]() {
		// Found by the small letter though added with the capital: case does not count.
		EXPECT_TRUE(window->HasShortcut('s', B_SHIFT_KEY));
		// Removing the target view takes its shortcut along, as the next check shows.
		saver->RemoveSelf();
		EXPECT_FALSE(window->HasShortcut('s', B_SHIFT_KEY));
	});
	// Once removed, the view no longer belongs to the window and has to be deleted here. The
	// printer is still attached and goes with the window.
	delete saver;
}

TEST_F(DriverTest, GetMouseReportsThePointerAndButtonsInViewCoordinates)
{
	struct Asker : BView {
		Asker() :
			BView(BRect(20, 10, 69, 59), "asker", B_FOLLOW_NONE, 0)
		{
		}
		void MouseDown(BPoint) override { _Ask(); }
		void MouseUp(BPoint) override { _Ask(); }
		void _Ask()
		{
			BPoint where;
			uint32 buttons;
			// Asked while the mouse event is being handled, so the answer belongs to that event:
			// the release already reports no buttons.
			GetMouse(&where, &buttons);
			seen.push_back(std::to_string((int)where.x) + "," + std::to_string((int)where.y) + " "
				+ std::to_string(buttons));
		}
		std::vector<std::string> seen;
	};
	BWindow* window = new BWindow(BRect(100, 100, 199, 199), "Ask", B_TITLED_WINDOW, 0);
	Asker* asker = new Asker();
	window->AddChild(asker);
	window->Show();
	Settle();
	drv::MouseDown(BPoint(130, 120), B_SECONDARY_MOUSE_BUTTON);
	drv::MouseUp(BPoint(131, 121));
	Settle();
	Locked(window, [&]() {
		// The view's origin is 120,110 on the screen, so 130,120 becomes 10,10 with the secondary
		// button, 2, down; the release one pixel on gives 11,11 and 0. The list has no lock of its
		// own, hence the window's.
		EXPECT_EQ(asker->seen, std::vector<std::string>({"10,10 2", "11,11 0"}));
	});
}

TEST_F(DriverTest, CtrlWClosesAWindowWithACloseBoxAndCtrlQQuitsTheApplication)
{
	struct App : BApplication {
		App() :
			BApplication("application/x-vnd.vkit-standing-shortcuts")
		{
		}
		void ReadyToRun() override { ready = true; }
		bool QuitRequested() override
		{
			asked++;
			return BApplication::QuitRequested();
		}
		// Set in the application's loop and read by the thread that plays the user, so both
		// members are atomic.
		std::atomic<bool> ready{false};
		std::atomic<int> asked{0};
	};
	struct Claiming : BWindow {
		Claiming() :
			BWindow(BRect(300, 0, 399, 99), "Claiming", B_TITLED_WINDOW, 0)
		{
			AddShortcut('Q', B_COMMAND_KEY, new BMessage('mine'));
		}
		void MessageReceived(BMessage* message) override
		{
			if (message->what == 'mine')
				claimed++;
			else
				BWindow::MessageReceived(message);
		}
		std::atomic<int> claimed{0};
	};
	App app;
	// Run() keeps this thread busy until the application quits, so the user's part needs a thread
	// of its own. It waits for ReadyToRun() before opening anything.
	std::thread user([&]() {
		while (!app.ready)
			snooze(1000);
		// Without a close box, Ctrl+W is only a key.
		BWindow* fixed =
			new BWindow(BRect(0, 0, 99, 99), "Fixed", B_TITLED_WINDOW, B_NOT_CLOSABLE);
		ProbeView* probe = new ProbeView(fixed->Bounds(), "probe", B_FOLLOW_ALL_SIDES);
		fixed->AddChild(probe);
		probe->MakeFocus();
		fixed->Show();
		Settle();
		drv::PressKey('w', B_COMMAND_KEY);
		Settle();
		EXPECT_EQ(probe->Events(), Events({"key w"}));
		// A messenger can be asked whether its window still exists; the window pointer could not
		// be used once the window has closed.
		BMessenger closing(OpenWindow(BRect(150, 0, 249, 99), "Closing"));
		Settle();
		drv::PressKey('w', B_COMMAND_KEY);
		Settle();
		EXPECT_FALSE(closing.IsValid());
		// The window's own shortcut comes first.
		Claiming* claiming = new Claiming();
		claiming->Show();
		Settle();
		drv::PressKey('q', B_COMMAND_KEY);
		Settle();
		// The window's Ctrl+Q replaced the standing one, so the application was not asked to quit.
		EXPECT_EQ(claiming->claimed, 1);
		EXPECT_EQ(app.asked, 0);
		// Brings "Fixed" to the front. It has no Ctrl+Q of its own, so the next press goes to the
		// application and ends Run().
		drv::Click(BPoint(50, 50));
		drv::PressKey('q', B_COMMAND_KEY);
	});
	app.Run();
	user.join();
	EXPECT_EQ(app.asked, 1);
	// Quitting took the remaining windows along, the one without a close box included.
	EXPECT_TRUE(drv::Windows().empty());
}

TEST_F(DriverTest, TheKeyboardStaysWithTheActiveWindowAsOthersComeAndGo)
{
	BWindow* main = OpenWindow(BRect(0, 0, 199, 199), "Main");
	Settle();
	// Finds the window's surface through the driver's list; -1 stands for a window that is not
	// listed.
	auto surfaceOf = [](BWindow* window) {
		for (const vkit::WindowInfo& info : drv::Windows()) {
			if (info.messenger == BMessenger(window))
				return info.surface;
		}
		return (vkit::surface_id)-1;
	};
	vkit::surface_id mainSurface = surfaceOf(main);
	// Windows that avoid the focus, a palette and a borderless pop-up like a menu, leave it
	// where it is, while they come and when they go.
	BWindow* palette =
		new BWindow(BRect(300, 0, 349, 99), "Palette", B_FLOATING_WINDOW, B_AVOID_FOCUS);
	palette->Show();
	Settle();
	EXPECT_EQ(drv::Screen()->FocusedSurface(), mainSurface);
	BWindow* popup = new BWindow(BRect(10, 20, 99, 99), "Popup", B_NO_BORDER_WINDOW_LOOK,
		B_FLOATING_APP_WINDOW_FEEL, B_AVOID_FOCUS);
	popup->Show();
	Settle();
	EXPECT_EQ(drv::Screen()->FocusedSurface(), mainSurface);
	ASSERT_TRUE(popup->Lock());
	popup->Quit();
	Settle();
	// Checked again after the pop-up has gone, since a closing window could move the focus just as
	// an opening one could.
	EXPECT_EQ(drv::Screen()->FocusedSurface(), mainSurface);
	// A window that takes it gives it back to the one that becomes active when it goes.
	BWindow* dialog = OpenWindow(BRect(50, 50, 149, 149), "Dialog");
	Settle();
	// An ordinary window does take the keyboard on opening, which gives the last check something
	// to restore.
	EXPECT_EQ(drv::Screen()->FocusedSurface(), surfaceOf(dialog));
	ASSERT_TRUE(dialog->Lock());
	dialog->Quit();
	Settle();
	EXPECT_EQ(drv::Screen()->FocusedSurface(), mainSurface);
}

TEST_F(DriverTest, AViewsFiltersSeeItsKeysAndClicksFirst)
{
	BWindow* window = new BWindow(BRect(0, 0, 199, 99), "Filtered", B_TITLED_WINDOW, 0);
	ProbeView* field =
		new ProbeView(BRect(0, 0, 99, 99), "field", B_FOLLOW_NONE, B_WILL_DRAW | B_NAVIGABLE);
	ProbeView* other = new ProbeView(BRect(100, 0, 199, 99), "other");
	window->AddChild(field);
	window->AddChild(other);
	// Digits are dropped, "x" goes to the other view instead; clicks on the field are dropped.
	field->AddFilter(new BMessageFilter(
		B_KEY_DOWN, [](BMessage* message, BHandler** target, BMessageFilter* filter) {
			// A key message may carry no bytes, hence the null checks. The cast matters because
			// isdigit() is undefined for negative values, which a plain char can hold.
			const char* bytes = message->FindString("bytes");
			if (bytes != NULL && isdigit((unsigned char)bytes[0]))
				return B_SKIP_MESSAGE;
			// Changing the target redirects the message, which is still dispatched. The filter's
			// looper is the window the field is in.
			if (bytes != NULL && bytes[0] == 'x')
				*target = static_cast<BWindow*>(filter->Looper())->FindView("other");
			return B_DISPATCH_MESSAGE;
		}));
	field->AddFilter(new BMessageFilter(
		B_MOUSE_DOWN, [](BMessage*, BHandler**, BMessageFilter*) { return B_SKIP_MESSAGE; }));
	window->Show();
	Locked(window, [&] { field->MakeFocus(); });
	Settle();
	// "a" and "b" pass, "1" and "2" are dropped, and "x" goes to the other view.
	drv::TypeText("a1x2b");
	drv::Click(BPoint(10, 10));
	drv::Click(BPoint(110, 10));
	Settle();
	// Only the press is filtered, so the click's release still arrives, without a "down" before
	// it.
	EXPECT_EQ(field->Events(), Events({"key a", "key b", "up 10,10"}));
	// The filters belong to the field alone: the click at 110,10 reaches this view whole, as
	// 10,10.
	EXPECT_EQ(other->Events(), Events({"key x", "down 10,10", "up 10,10"}));
}
