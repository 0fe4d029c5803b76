// The kit's windows on a real X server, bare and under a window manager (openbox): frames stay
// what the program set through any number of rounds, a click activates the window clicked
// while a floating one stays above, and every window carries what taskbars read.
#include "driver/XServer.h"
#include "server/DisplayBackend.h"

#include <Application.h>
#include <View.h>
#include <Window.h>
#include <vkit/AppIdentity.h>
#include <vkit/Registry.h>

#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros would replace.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef None
#undef Bool

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace drv = vkit::driver;

namespace {

enum Manager {
	kBare,
	kOpenbox
};

// Windows come and go while the tests look at the tree (a window manager's frames, say):
// an error for one that has just gone is no failure.
int
ignore_x_errors(Display*, XErrorEvent*)
{
	return 0;
}

std::string
manager_name(const testing::TestParamInfo<Manager>& info)
{
	return info.param == kBare ? "Bare" : "Openbox";
}

// Polls until the condition holds, up to a limit; true if it came to hold.
bool
eventually(const std::function<bool()>& condition, int milliseconds = 5000)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
	while (!condition()) {
		if (std::chrono::steady_clock::now() > deadline)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(20));
	}
	return true;
}

std::string
text_of(BRect r)
{
	char text[64];
	snprintf(text, sizeof(text), "(%g, %g, %g, %g)", r.left, r.top, r.right, r.bottom);
	return text;
}

class DesktopOnX : public testing::TestWithParam<Manager> {
protected:
	void SetUp() override
	{
		bool manager = GetParam() == kOpenbox;
		if (!drv::XServer::Available(manager))
			GTEST_SKIP() << "Xvfb, xwininfo, or openbox and xprop, are not installed";
		// The server stays until the process ends (it dies with it): the kit's display keeps
		// its connection open to the end.
		static drv::XServer* sServer = new drv::XServer();
		std::string why;
		ASSERT_TRUE(sServer->Start(&why, manager)) << why;
		setenv("VILO_BACKEND", "sdl", 1);
		XSetErrorHandler(ignore_x_errors);
		fDisplay = XOpenDisplay(sServer->Display().c_str());
		ASSERT_NE(fDisplay, nullptr);
	}

	void TearDown() override
	{
		// Through messengers: an application that went has closed its windows already.
		for (const BMessenger& window : fWindows) {
			BLooper* looper = NULL;
			if (!window.LockTarget())
				continue;
			window.Target(&looper);
			looper->Quit();
		}
		vkit::WaitForIdle(10000000);
		if (fDisplay != nullptr)
			XCloseDisplay(fDisplay);
	}

	BWindow* Open(BRect frame, const char* title, window_type type = B_TITLED_WINDOW)
	{
		BWindow* window = new BWindow(frame, title, type, 0);
		window->Show();
		fWindows.push_back(BMessenger(window));
		return window;
	}

	void Settle() { ASSERT_EQ(vkit::WaitForIdle(10000000), B_OK); }

	// The X window of the kit's window with this title, wherever a window manager put it.
	Window Find(const char* title)
	{
		std::function<Window(Window)> search = [&](Window parent) -> Window {
			Window root, up, *children = NULL;
			unsigned int count = 0;
			Window found = 0;
			if (!XQueryTree(fDisplay, parent, &root, &up, &children, &count))
				return 0;
			for (unsigned int i = 0; i < count && found == 0; i++) {
				char* name = NULL;
				if (XFetchName(fDisplay, children[i], &name) && name != NULL) {
					if (strcmp(name, title) == 0)
						found = children[i];
					XFree(name);
				}
				if (found == 0)
					found = search(children[i]);
			}
			if (children != NULL)
				XFree(children);
			return found;
		};
		XSync(fDisplay, False);
		return search(DefaultRootWindow(fDisplay));
	}

	// Where the content of the window is on the screen, as the X server has it.
	BRect Content(const char* title)
	{
		Window window = Find(title);
		XWindowAttributes attributes;
		if (window == 0 || !XGetWindowAttributes(fDisplay, window, &attributes)
			|| attributes.map_state != IsViewable) {
			return BRect();
		}
		int x = 0, y = 0;
		Window child;
		XTranslateCoordinates(fDisplay, window, DefaultRootWindow(fDisplay), 0, 0, &x, &y, &child);
		return BRect(x, y, x + attributes.width - 1, y + attributes.height - 1);
	}

	// The window's property as 32-bit items (longs to Xlib); empty when it has none.
	std::vector<long> Property(Window window, const char* name)
	{
		std::vector<long> values;
		Atom type;
		int format = 0;
		unsigned long count = 0, after = 0;
		unsigned char* data = NULL;
		if (XGetWindowProperty(fDisplay, window, XInternAtom(fDisplay, name, False), 0, 1 << 20,
				False, AnyPropertyType, &type, &format, &count, &after, &data)
				== Success
			&& data != NULL && format == 32) {
			values.assign((long*)data, (long*)data + count);
		}
		if (data != NULL)
			XFree(data);
		return values;
	}

	std::string AtomName(long atom)
	{
		char* name = XGetAtomName(fDisplay, (Atom)atom);
		std::string text = name != NULL ? name : "";
		if (name != NULL)
			XFree(name);
		return text;
	}

	// The top-level window (a window manager's frame, or the window itself) that holds it.
	Window TopLevel(Window window)
	{
		Window root = DefaultRootWindow(fDisplay);
		for (;;) {
			Window rootReturn, parent, *children = NULL;
			unsigned int count = 0;
			if (!XQueryTree(fDisplay, window, &rootReturn, &parent, &children, &count))
				return 0;
			if (children != NULL)
				XFree(children);
			if (parent == root)
				return window;
			window = parent;
		}
	}

	// Whether the first window is stacked above the second on the screen.
	bool StackedAbove(const char* upper, const char* lower)
	{
		Window a = TopLevel(Find(upper)), b = TopLevel(Find(lower));
		Window rootReturn, parent, *children = NULL;
		unsigned int count = 0;
		XQueryTree(fDisplay, DefaultRootWindow(fDisplay), &rootReturn, &parent, &children, &count);
		int at = -1, bt = -1;
		for (unsigned int i = 0; i < count; i++) {
			if (children[i] == a)
				at = i;
			if (children[i] == b)
				bt = i;
		}
		if (children != NULL)
			XFree(children);
		return at >= 0 && bt >= 0 && at > bt; // bottom to top
	}

	Window Focused()
	{
		Window window = 0;
		int revert = 0;
		XSync(fDisplay, False);
		XGetInputFocus(fDisplay, &window, &revert);
		return window;
	}

	void ClickAt(int x, int y)
	{
		drv::OutputOf({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y),
			"click", "1"});
	}

	bool IsActive(BWindow* window)
	{
		bool active = false;
		if (window->Lock()) {
			active = window->IsActive();
			window->Unlock();
		}
		return active;
	}

	BRect FrameOf(BWindow* window)
	{
		BRect frame;
		if (window->Lock()) {
			frame = window->Frame();
			window->Unlock();
		}
		return frame;
	}

	// Both the X server and the window itself say the window is at this frame. Without a
	// window manager, the kit draws a modal window's border in its X window, around it.
	void ExpectAt(BWindow* window, const char* title, BRect frame)
	{
		BRect x = frame;
		if (GetParam() == kBare && (window->Look() == B_MODAL_WINDOW_LOOK))
			x.InsetBy(-vkit::kModalBorderWidth, -vkit::kModalBorderWidth);
		bool there = eventually([&]() { return Content(title) == x; });
		EXPECT_TRUE(there) << title << " is at " << text_of(Content(title)) << ", not "
						   << text_of(x) << (Find(title) == 0 ? " (no such window)" : "")
						   << (there ? "" : drv::OutputOf({"xwininfo", "-root", "-tree"}));
		Settle();
		EXPECT_EQ(text_of(FrameOf(window)), text_of(frame)) << title;
	}

	Display* fDisplay = nullptr;
	std::vector<BMessenger> fWindows;
};

} // namespace

TEST_P(DesktopOnX, FramesStayWhatTheProgramSetThroughHideShowAndMoveRounds)
{
	BRect frame(100, 120, 299, 219);
	BWindow* tool = Open(frame, "Toolbox");
	BWindow* dialog = Open(BRect(400, 300, 599, 379), "Dialog", B_MODAL_WINDOW);
	ExpectAt(tool, "Toolbox", frame);
	ExpectAt(dialog, "Dialog", BRect(400, 300, 599, 379));
	dialog->Lock();
	dialog->Hide();
	dialog->Unlock();

	for (int round = 0; round < 3; round++) {
		SCOPED_TRACE("round " + std::to_string(round));
		tool->Lock();
		tool->Hide();
		tool->Unlock();
		Settle();
		EXPECT_TRUE(eventually([&]() { return !Content("Toolbox").IsValid(); }));
		tool->Lock();
		tool->Show();
		tool->Unlock();
		ExpectAt(tool, "Toolbox", frame);
	}
	for (int round = 0; round < 3; round++) {
		SCOPED_TRACE("move " + std::to_string(round));
		frame.OffsetBy(30, 20);
		tool->Lock();
		tool->MoveTo(frame.LeftTop());
		tool->Unlock();
		ExpectAt(tool, "Toolbox", frame);
	}
	tool->Lock();
	tool->ResizeTo(249, 149);
	tool->Unlock();
	frame.right = frame.left + 249;
	frame.bottom = frame.top + 149;
	ExpectAt(tool, "Toolbox", frame);

	// A modal window shown again lands where it was too.
	dialog->Lock();
	dialog->Show();
	dialog->Unlock();
	ExpectAt(dialog, "Dialog", BRect(400, 300, 599, 379));
}

TEST_P(DesktopOnX, AClickActivatesItsWindowWhileAFloatingOneStaysAbove)
{
	if (drv::FindProgram("xdotool").empty())
		GTEST_SKIP() << "xdotool is not installed";
	BWindow* alpha = Open(BRect(100, 100, 299, 199), "Alpha");
	BWindow* beta = Open(BRect(400, 100, 599, 199), "Beta");
	BWindow* about = Open(BRect(250, 150, 449, 249), "About", B_FLOATING_WINDOW);
	ExpectAt(about, "About", BRect(250, 150, 449, 249));

	struct Click {
		BPoint where;
		BWindow* window;
		const char* title;
	};
	const Click clicks[] = {
		{BPoint(150, 130), alpha, "Alpha"},
		{BPoint(550, 130), beta, "Beta"},
		{BPoint(300, 200), about, "About"},
		{BPoint(120, 190), alpha, "Alpha"},
	};
	for (const Click& click : clicks) {
		SCOPED_TRACE(click.title);
		ClickAt(click.where.x, click.where.y);
		EXPECT_TRUE(eventually([&]() { return IsActive(click.window); }));
		for (BWindow* other : {alpha, beta, about}) {
			if (other != click.window) {
				EXPECT_FALSE(IsActive(other));
			}
		}
		// The X server agrees: the keyboard is there, and a window manager shows it active.
		Window clicked = Find(click.title);
		EXPECT_TRUE(eventually([&]() { return Focused() == clicked; }));
		if (GetParam() == kOpenbox) {
			EXPECT_TRUE(eventually([&]() {
				std::vector<long> active =
					Property(DefaultRootWindow(fDisplay), "_NET_ACTIVE_WINDOW");
				return active.size() == 1 && (Window)active[0] == clicked;
			}));
		}
		EXPECT_TRUE(eventually([&]() { return StackedAbove("About", "Alpha"); }));
		EXPECT_TRUE(StackedAbove("About", "Beta"));
	}

	if (GetParam() == kOpenbox) {
		// Its title bar, above the content, activates it too.
		ClickAt(550, 90);
		EXPECT_TRUE(eventually([&]() { return IsActive(beta); }));
		EXPECT_FALSE(IsActive(alpha));
	}
}

TEST_P(DesktopOnX, WindowsCarryTheApplicationsIconClassProcessAndKind)
{
	BApplication application("application/x-vnd.Desktop-Test");
	BWindow* plain = Open(BRect(100, 100, 299, 199), "Plain");
	BWindow* floating = Open(BRect(400, 100, 599, 199), "Floating", B_FLOATING_WINDOW);
	BWindow* modal = Open(BRect(100, 300, 299, 399), "Modal", B_MODAL_WINDOW);
	ExpectAt(plain, "Plain", BRect(100, 100, 299, 199));
	ExpectAt(floating, "Floating", BRect(400, 100, 599, 199));
	ExpectAt(modal, "Modal", BRect(100, 300, 299, 399));

	struct Case {
		const char* title;
		const char* type;
	};
	const Case cases[] = {
		{"Plain", "_NET_WM_WINDOW_TYPE_NORMAL"},
		{"Floating", "_NET_WM_WINDOW_TYPE_UTILITY"},
		{"Modal", "_NET_WM_WINDOW_TYPE_DIALOG"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.title);
		Window window = Find(c.title);
		XClassHint hint = {};
		ASSERT_TRUE(XGetClassHint(fDisplay, window, &hint));
		EXPECT_STREQ(hint.res_class, "Desktop-Test");
		EXPECT_STREQ(hint.res_name, "test_desktop_on_x");
		XFree(hint.res_name);
		XFree(hint.res_class);
		EXPECT_EQ(Property(window, "_NET_WM_PID"), std::vector<long>{getpid()});
		std::vector<long> type = Property(window, "_NET_WM_WINDOW_TYPE");
		ASSERT_EQ(type.size(), 1u);
		EXPECT_EQ(AtomName(type[0]), c.type);
		// The kit's own icon, in both sizes, until the application has one.
		std::vector<long> icon = Property(window, "_NET_WM_ICON");
		ASSERT_EQ(icon.size(), 2u + 16 * 16 + 2 + 32 * 32);
		EXPECT_EQ(icon[0], 16);
		EXPECT_EQ(icon[1], 16);
		EXPECT_EQ(icon[2 + 16 * 16], 32);
	}

	// The modal window has a border but no title bar: the kit's own where no window manager
	// runs (dark outside, lit inside), else the window manager's.
	if (GetParam() == kBare) {
		Window root = DefaultRootWindow(fDisplay);
		auto probe = [&](int x, int y) {
			XImage* image = XGetImage(fDisplay, root, x, y, 1, 1, AllPlanes, ZPixmap);
			unsigned long pixel = image != NULL ? XGetPixel(image, 0, 0) & 0xffffff : 0;
			if (image != NULL)
				XDestroyImage(image);
			return pixel;
		};
		EXPECT_TRUE(eventually([&]() { return probe(100 - 5, 350) == 0x606060; }));
		EXPECT_EQ(probe(100 - 4, 350), 0xffffffu);
		EXPECT_EQ(probe(299 + 4, 350), 0x989898u);
	}
	if (GetParam() == kOpenbox) {
		std::vector<long> extents = Property(Find("Modal"), "_NET_FRAME_EXTENTS");
		ASSERT_EQ(extents.size(), 4u);
		EXPECT_GT(extents[0], 0);
		EXPECT_EQ(extents[2], extents[0]); // left, right, top, bottom
		std::vector<long> titled = Property(Find("Plain"), "_NET_FRAME_EXTENTS");
		ASSERT_EQ(titled.size(), 4u);
		EXPECT_GT(titled[2], titled[0]);
	}

	// A titled modal window without a close box (the input box) is a dialog whose window
	// manager offers no close.
	BWindow* asking = new BWindow(BRect(400, 450, 599, 499), "Asking", B_TITLED_WINDOW_LOOK,
		B_MODAL_APP_WINDOW_FEEL, B_NOT_CLOSABLE | B_NOT_RESIZABLE);
	asking->Show();
	fWindows.push_back(BMessenger(asking));
	ExpectAt(asking, "Asking", BRect(400, 450, 599, 499));
	std::vector<long> motif = Property(Find("Asking"), "_MOTIF_WM_HINTS");
	ASSERT_EQ(motif.size(), 5u);
	EXPECT_EQ(motif[0], 1); // the functions
	EXPECT_EQ(motif[1] & 1, 1);
	EXPECT_EQ(motif[1] & 32, 32); // all but closing
	std::vector<long> kind = Property(Find("Asking"), "_NET_WM_WINDOW_TYPE");
	ASSERT_EQ(kind.size(), 1u);
	EXPECT_EQ(AtomName(kind[0]), "_NET_WM_WINDOW_TYPE_DIALOG");

	// An icon the application hands over is what its next windows carry.
	std::vector<uint32> red(32 * 32, 0xffff0000);
	vkit::SetApplicationIcon(32, red.data());
	Open(BRect(400, 300, 599, 399), "Later");
	ASSERT_TRUE(eventually([&]() { return Content("Later").IsValid(); }));
	std::vector<long> icon = Property(Find("Later"), "_NET_WM_ICON");
	ASSERT_EQ(icon.size(), 2u + 32 * 32);
	EXPECT_EQ(icon[0], 32);
	EXPECT_EQ((uint32)icon[2], 0xffff0000u);
}

namespace {

// Drags a message of 10 MB on a press, its outline the rectangle (0, 0, 49, 49).
class DragSource : public BView {
public:
	DragSource(BRect frame) :
		BView(frame, "source", B_FOLLOW_ALL, 0)
	{
	}

	void MouseDown(BPoint) override
	{
		SetMouseEventMask(B_POINTER_EVENTS);
		BMessage message('xfer');
		message.AddString("text", "across");
		std::string blob(10 << 20, 0);
		for (size_t i = 0; i < blob.size(); i++)
			blob[i] = (char)(i * 7);
		message.AddData("blob", B_RAW_TYPE, blob.data(), blob.size());
		DragMessage(&message, BRect(0, 0, 49, 49));
	}
};

} // namespace

// A message dragged from a window of the program and let go on a window of another program of
// the kit arrives there whole, 10 MB of it, with its what code, where it was let go and the
// offset within what was dragged.
TEST_P(DesktopOnX, AMessageDraggedToAnotherProgramOfTheKitArrivesThereWhole)
{
	int out[2];
	ASSERT_EQ(pipe(out), 0);
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, out[1], 1);
	posix_spawn_file_actions_addclose(&actions, out[0]);
	const char* argv[] = {VKIT_DROP_CHILD, "500", "100", "699", "299", NULL};
	pid_t child;
	ASSERT_EQ(posix_spawn(&child, VKIT_DROP_CHILD, &actions, NULL, (char**)argv, environ), 0);
	posix_spawn_file_actions_destroy(&actions);
	close(out[1]);

	BApplication application("application/x-vnd.Desktop-Test");
	BWindow* window = Open(BRect(50, 100, 249, 299), "Drag source");
	ASSERT_TRUE(window->Lock());
	window->AddChild(new DragSource(window->Bounds()));
	window->Unlock();
	bool shown = eventually(
		[&]() { return Content("Drag source").IsValid() && Content("Drop target").IsValid(); },
		20000);
	EXPECT_TRUE(shown);
	Settle();
	if (shown) {
		// A click first: without a window manager, only the window with the keyboard keeps
		// the pointer's moves beyond its edges while a button is held.
		ClickAt(70, 130);
		Settle();
		drv::OutputOf({"xdotool", "sleep", "0.3", "mousedown", "1", "sleep", "0.3", "mousemove",
			"--sync", "300", "150", "sleep", "0.3", "mousemove", "--sync", "550", "150", "sleep",
			"0.3", "mousemove", "--sync", "560", "160", "sleep", "0.5", "mouseup", "1"});
	}

	std::string said;
	pollfd wait = {out[0], POLLIN, 0};
	auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	while (said.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
		if (poll(&wait, 1, 100) <= 0)
			continue;
		char buffer[256];
		ssize_t count = read(out[0], buffer, sizeof(buffer));
		if (count <= 0)
			break;
		said.append(buffer, count);
	}
	close(out[0]);
	EXPECT_EQ(said, "dropped xfer text across blob 10485760 intact at 560,160 offset 20,30\n");
	int status = 0;
	if (waitpid(child, &status, WNOHANG) == 0) {
		bool ended = eventually([&]() { return waitpid(child, &status, WNOHANG) == child; });
		if (!ended) {
			kill(child, SIGKILL);
			waitpid(child, &status, 0);
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopOnX, testing::Values(kBare, kOpenbox), manager_name);
