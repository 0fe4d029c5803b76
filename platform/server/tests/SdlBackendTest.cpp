// The real display under Xvfb, bare and under a window manager (openbox): windows land where
// they are asked to, show what was presented, and report input.
#include "driver/XServer.h"
#include "server/sdl/SdlBackend.h"

#include <InterfaceDefs.h>

#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros would replace.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include "server/sdl/Xdnd.h"
#undef None
#undef Bool

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>


using vkit::InputEvent;
using vkit::IntRect;
using vkit::surface_id;

namespace {

int
field(const std::string& text, const char* name)
{
	size_t at = text.find(name);
	if (at == std::string::npos)
		return -99999;
	return atoi(text.c_str() + at + strlen(name));
}

// A window manager's frames come and go while a test walks the tree of windows: an error for
// one that has just gone is no failure.
int
ignore_x_errors(Display*, XErrorEvent*)
{
	return 0;
}

// The parameter: whether openbox runs on the server.
class XvfbFixture : public ::testing::TestWithParam<bool> {
protected:
	void SetUp() override
	{
		XSetErrorHandler(ignore_x_errors);
		if (!vkit::driver::XServer::Available(Managed()))
			GTEST_SKIP() << "Xvfb and xwininfo, or openbox and xprop, are not installed";
		std::string why;
		ASSERT_TRUE(fServer.Start(&why, Managed())) << why;
		fDisplay = fServer.Display();
	}

	bool Managed() const { return GetParam(); }

	vkit::driver::XServer fServer;
	std::string fDisplay;
};

// The X server without a window manager, where the keyboard is the desktop's to give.
class BareXvfbFixture : public XvfbFixture {};

struct Waiter : vkit::InputSink {
	std::mutex lock;
	std::condition_variable changed;
	std::vector<InputEvent> events;

	void InputReceived(const InputEvent& event) override
	{
		std::lock_guard<std::mutex> guard(lock);
		events.push_back(event);
		changed.notify_all();
	}

	// The first event of the kind (with those bytes), waiting for it up to a limit.
	bool Wait(InputEvent::Kind kind, InputEvent* found, const char* bytes = NULL)
	{
		std::unique_lock<std::mutex> guard(lock);
		return changed.wait_for(guard, std::chrono::seconds(10), [&]() {
			for (const InputEvent& e : events) {
				if (e.kind == kind && (bytes == NULL || strcmp(e.bytes, bytes) == 0)) {
					*found = e;
					return true;
				}
			}
			return false;
		});
	}
};

// The X window with this title, or 0: a top-level one, or one a window manager framed.
Window
window_named(Display* display, const char* title, Window parent = 0)
{
	if (parent == 0)
		parent = DefaultRootWindow(display);
	Window* children = NULL;
	unsigned int count = 0;
	Window up, unused;
	Window found = 0;
	if (XQueryTree(display, parent, &unused, &up, &children, &count)) {
		for (unsigned int i = 0; i < count && found == 0; i++) {
			char* name = NULL;
			if (XFetchName(display, children[i], &name) && name != NULL) {
				if (strcmp(name, title) == 0)
					found = children[i];
				XFree(name);
			}
			if (found == 0)
				found = window_named(display, title, children[i]);
		}
		XFree(children);
	}
	return found;
}

void
paint(vkit::DisplayBackend* backend, surface_id id, int32 w, int32 h, uint32 color)
{
	std::vector<uint32> buffer((size_t)w * h, color);
	IntRect all(0, 0, w - 1, h - 1);
	backend->Present(id, buffer.data(), w, h, w * 4, &all, 1);
}

} // namespace

TEST_P(XvfbFixture, WindowsLandWhereAskedAndShowTheirPixels)
{
	Waiter waiter; // outlives the backend, which reports to it
	status_t status;
	std::unique_ptr<vkit::DisplayBackend> backend(vkit::create_sdl_backend(&status));
	ASSERT_NE(backend, nullptr) << _vkit_status_string(status);
	EXPECT_EQ(backend->ScreenFrame(), BRect(0, 0, 1023, 767));
	backend->SetInputSink(&waiter);

	vkit::SurfaceSpec first;
	first.frame = BRect(50, 60, 249, 159);
	first.title = "First surface";
	vkit::SurfaceSpec second;
	second.frame = BRect(300, 200, 419, 289);
	second.title = "Second surface";
	second.decorated = false;
	surface_id a = backend->CreateSurface(first);
	surface_id b = backend->CreateSurface(second);
	paint(backend.get(), a, 200, 100, 0xffff0000);
	paint(backend.get(), b, 120, 90, 0xff0000ff);
	backend->ShowSurface(a);
	backend->ShowSurface(b);
	backend->Sync();

	struct Expected {
		const char* title;
		int x, y, width, height;
	};
	const Expected windows[] = {
		{"First surface", 50, 60, 200, 100},
		{"Second surface", 300, 200, 120, 90},
	};
	for (const Expected& w : windows) {
		std::string info;
		// Mapping is asynchronous: ask until the server knows the window, with a limit.
		for (int attempt = 0; attempt < 100; attempt++) {
			info = vkit::driver::OutputOf({"xwininfo", "-display", fDisplay, "-name", w.title});
			if (field(info, "Map State: ") != -99999
				&& info.find("IsViewable") != std::string::npos)
				break;
			usleep(50000);
		}
		SCOPED_TRACE(info);
		EXPECT_EQ(field(info, "Absolute upper-left X:"), w.x);
		EXPECT_EQ(field(info, "Absolute upper-left Y:"), w.y);
		EXPECT_EQ(field(info, "Width:"), w.width);
		EXPECT_EQ(field(info, "Height:"), w.height);
	}

	// What the X server shows at a point of each window.
	Display* display = XOpenDisplay(fDisplay.c_str());
	ASSERT_NE(display, nullptr);
	Window root = DefaultRootWindow(display);
	auto probe = [&](int x, int y) {
		XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
		unsigned long pixel = image != NULL ? XGetPixel(image, 0, 0) : 0;
		if (image != NULL)
			XDestroyImage(image);
		return pixel & 0xffffff;
	};
	unsigned long red = 0, blue = 0;
	for (int attempt = 0; attempt < 100 && (red != 0xff0000 || blue != 0x0000ff); attempt++) {
		backend->Sync();
		red = probe(60, 70);
		blue = probe(419, 289);
		if (red != 0xff0000 || blue != 0x0000ff)
			usleep(50000);
	}
	EXPECT_EQ(red, 0xff0000u);
	EXPECT_EQ(blue, 0x0000ffu);
	EXPECT_NE(probe(420, 290), 0x0000ffu);

	// A window manager's close request (the close box) reaches the sink; nothing closes.
	Window firstWindow = window_named(display, "First surface");
	ASSERT_NE(firstWindow, 0u);
	XEvent close;
	memset(&close, 0, sizeof(close));
	close.xclient.type = ClientMessage;
	close.xclient.window = firstWindow;
	close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
	close.xclient.format = 32;
	close.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
	close.xclient.data.l[1] = CurrentTime;
	XSendEvent(display, firstWindow, False, NoEventMask, &close);
	XFlush(display);
	InputEvent closeRequest;
	ASSERT_TRUE(waiter.Wait(InputEvent::kCloseRequested, &closeRequest));
	EXPECT_EQ(closeRequest.surface, a);
	EXPECT_EQ(probe(60, 70), 0xff0000u);
	XCloseDisplay(display);

	// A click through the X server arrives in surface coordinates.
	if (!vkit::driver::FindProgram("xdotool").empty()) {
		vkit::driver::OutputOf({"xdotool", "mousemove", "--sync", "100", "110", "click", "1"});
		InputEvent down;
		ASSERT_TRUE(waiter.Wait(InputEvent::kMouseDown, &down));
		EXPECT_EQ(down.surface, a);
		EXPECT_EQ(down.where, BPoint(50, 50));
		EXPECT_EQ(down.screen, BPoint(100, 110));
		EXPECT_EQ(down.buttons, (uint32)B_PRIMARY_MOUSE_BUTTON);
		EXPECT_EQ(down.clicks, 1);

		// Keys go to the window with the X focus (the last shown one, without a window
		// manager). Ctrl is the Command key and types nothing; plain keys come as their text.
		vkit::driver::OutputOf({"xdotool", "key", "ctrl+s"});
		InputEvent shortcut;
		ASSERT_TRUE(waiter.Wait(InputEvent::kKeyDown, &shortcut, "s"));
		EXPECT_TRUE(shortcut.surface == a || shortcut.surface == b);
		EXPECT_TRUE(shortcut.modifiers & B_COMMAND_KEY);
		vkit::driver::OutputOf({"xdotool", "key", "x", "Return", "F2"});
		InputEvent typed, enter, function;
		ASSERT_TRUE(waiter.Wait(InputEvent::kKeyDown, &typed, "x"));
		EXPECT_FALSE(typed.modifiers & B_COMMAND_KEY);
		ASSERT_TRUE(waiter.Wait(InputEvent::kKeyDown, &enter, "\n"));
		ASSERT_TRUE(waiter.Wait(InputEvent::kKeyDown, &function, "\x10"));
		EXPECT_EQ(function.rawKey, B_F2_KEY);
		// Every key has the platform's code, as a key map names it.
		EXPECT_EQ(typed.rawKey, 0x4d);
		EXPECT_EQ(enter.rawKey, 0x47);
		// Alt combinations are shortcuts too: the key, not the text SDL reports for them.
		vkit::driver::OutputOf({"xdotool", "key", "alt+q"});
		InputEvent option;
		ASSERT_TRUE(waiter.Wait(InputEvent::kKeyDown, &option, "q"));
		EXPECT_TRUE(option.modifiers & B_OPTION_KEY);
		backend->SetInputSink(NULL);
		std::lock_guard<std::mutex> guard(waiter.lock);
		int keyDowns = 0;
		for (const InputEvent& e : waiter.events)
			keyDowns += e.kind == InputEvent::kKeyDown ? 1 : 0;
		EXPECT_EQ(keyDowns, 5); // no text typed for ctrl+s or alt+q, nothing twice
	}

	// The clipboard, as text controls will use it.
	ASSERT_EQ(backend->SetClipboardText("copied \xc3\xa9"), B_OK);
	BString clip;
	ASSERT_EQ(backend->GetClipboardText(&clip), B_OK);
	EXPECT_STREQ(clip.String(), "copied \xc3\xa9");

	backend->HideSurface(b);
	backend->DestroySurface(a);
	backend->Sync();
}

namespace {

// The window's size limits as a window manager reads them: "min WxH max WxH", with "-" for a
// limit that is not set or does not hold the size given.
std::string
size_limits(Display* display, Window window)
{
	XSizeHints hints;
	long supplied = 0;
	memset(&hints, 0, sizeof(hints));
	if (!XGetWMNormalHints(display, window, &hints, &supplied))
		return "no hints";
	std::string text = "min ";
	text += (hints.flags & PMinSize) != 0
		? std::to_string(hints.min_width) + "x" + std::to_string(hints.min_height)
		: "-";
	text += " max ";
	text += (hints.flags & PMaxSize) != 0
		? std::to_string(hints.max_width) + "x" + std::to_string(hints.max_height)
		: "-";
	return text;
}

} // namespace

TEST_P(XvfbFixture, SurfacesKeepTheSizesThePersonMayNotChange)
{
	status_t status;
	std::unique_ptr<vkit::DisplayBackend> backend(vkit::create_sdl_backend(&status));
	ASSERT_NE(backend, nullptr) << _vkit_status_string(status);
	struct Case {
		const char* title;
		bool width, height;
		const char* limits;
	};
	const Case cases[] = {
		{"Resizable", true, true, "min - max -"},
		{"Not resizable", false, false, "min 200x100 max 200x100"},
		{"Fixed width", false, true, "min 200x1 max 200x16384"},
		{"Fixed height", true, false, "min 1x100 max 16384x100"},
	};
	std::vector<surface_id> surfaces;
	for (const Case& c : cases) {
		vkit::SurfaceSpec spec;
		spec.frame = BRect(10, 10 + 110 * surfaces.size(), 209, 109 + 110 * surfaces.size());
		spec.title = c.title;
		spec.resizableWidth = c.width;
		spec.resizableHeight = c.height;
		surfaces.push_back(backend->CreateSurface(spec));
		backend->ShowSurface(surfaces.back());
	}
	backend->Sync();
	Display* display = XOpenDisplay(fDisplay.c_str());
	ASSERT_NE(display, nullptr);
	for (const Case& c : cases) {
		Window window = window_named(display, c.title);
		ASSERT_NE(window, 0u) << c.title;
		EXPECT_EQ(size_limits(display, window), c.limits) << c.title;
	}

	// The program still resizes them; what stays fixed is fixed at the new size.
	backend->ResizeSurface(surfaces[1], 249, 119);
	backend->ResizeSurface(surfaces[2], 249, 119);
	backend->Sync();
	XSync(display, False);
	EXPECT_EQ(
		size_limits(display, window_named(display, "Not resizable")), "min 250x120 max 250x120");
	EXPECT_EQ(
		size_limits(display, window_named(display, "Fixed width")), "min 250x1 max 250x16384");
	backend->ResizeSurface(surfaces[3], 149, 79);
	backend->Sync();
	XSync(display, False);
	EXPECT_EQ(
		size_limits(display, window_named(display, "Fixed height")), "min 1x80 max 16384x80");
	XCloseDisplay(display);
	for (surface_id id : surfaces)
		backend->DestroySurface(id);
	backend->Sync();
}

namespace {

// The functions the Motif hints take away from a window manager ("close move"), or "all".
std::string
motif_functions(Display* display, Window window)
{
	Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
	Atom type = 0;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = NULL;
	std::string text = "all";
	if (XGetWindowProperty(
			display, window, atom, 0, 5, False, atom, &type, &format, &count, &after, &data)
			== Success
		&& data != NULL && count == 5 && (((long*)data)[0] & 1) != 0) {
		long functions = ((long*)data)[1];
		static const char* const kNames[] = {"resize", "move", "minimize", "maximize", "close"};
		text.clear();
		for (int bit = 1; bit <= 5; bit++) {
			if ((functions & (1L << bit)) != 0)
				text += std::string(text.empty() ? "" : " ") + kNames[bit - 1];
		}
	}
	if (data != NULL)
		XFree(data);
	return text;
}

// Whether the window is on the screen: mapped, and not iconified by a window manager.
bool
on_screen(Display* display, Window window)
{
	XSync(display, False);
	XWindowAttributes attributes;
	if (!XGetWindowAttributes(display, window, &attributes))
		return false;
	Atom state = XInternAtom(display, "WM_STATE", False);
	Atom type = 0;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = NULL;
	bool iconic = XGetWindowProperty(display, window, state, 0, 2, False, state, &type, &format,
					  &count, &after, &data)
			== Success
		&& data != NULL && count >= 1 && ((long*)data)[0] == IconicState;
	if (data != NULL)
		XFree(data);
	return attributes.map_state == IsViewable && !iconic;
}

// Waits up to five seconds for the condition, which the window manager meets in its time.
template<typename Condition>
bool
eventually(Condition condition)
{
	for (int attempt = 0; attempt < 100; attempt++) {
		if (condition())
			return true;
		usleep(50000);
	}
	return false;
}

} // namespace

TEST_P(XvfbFixture, ChangedSurfacesTellTheWindowManagerAndMinimize)
{
	Waiter waiter;
	status_t status;
	std::unique_ptr<vkit::DisplayBackend> backend(vkit::create_sdl_backend(&status));
	ASSERT_NE(backend, nullptr) << _vkit_status_string(status);
	backend->SetInputSink(&waiter);
	vkit::SurfaceSpec spec;
	spec.frame = BRect(40, 40, 239, 139);
	spec.title = "Changing";
	surface_id id = backend->CreateSurface(spec);
	backend->ShowSurface(id);
	backend->Sync();
	Display* display = XOpenDisplay(fDisplay.c_str());
	ASSERT_NE(display, nullptr);
	Window window = window_named(display, "Changing");
	ASSERT_NE(window, 0u);
	EXPECT_EQ(motif_functions(display, window), "all");

	spec.minWidth = 99;
	spec.maxWidth = 399;
	spec.minHeight = 49;
	spec.maxHeight = 299;
	spec.movable = false;
	spec.minimizable = false;
	spec.closable = false;
	backend->UpdateSurface(id, spec);
	backend->Sync();
	XSync(display, False);
	EXPECT_EQ(size_limits(display, window), "min 100x50 max 400x300");
	EXPECT_EQ(motif_functions(display, window), "move minimize close");

	// Minimized, the window leaves the screen (an icon where a window manager keeps them);
	// brought back, it shows again. Neither is reported: the desktop asked for it.
	backend->MinimizeSurface(id, true);
	backend->Sync();
	EXPECT_TRUE(eventually([&]() { return !on_screen(display, window); }));
	backend->MinimizeSurface(id, false);
	backend->Sync();
	EXPECT_TRUE(eventually([&]() { return on_screen(display, window); }));
	{
		std::lock_guard<std::mutex> guard(waiter.lock);
		for (const InputEvent& e : waiter.events)
			EXPECT_NE(e.kind, InputEvent::kMinimized);
	}
	// A window manager's iconify is reported.
	if (Managed() && !vkit::driver::FindProgram("xdotool").empty()) {
		vkit::driver::OutputOf(
			{"xdotool", "windowminimize", "--sync", std::to_string((unsigned long)window)});
		InputEvent minimized;
		ASSERT_TRUE(waiter.Wait(InputEvent::kMinimized, &minimized));
		EXPECT_EQ(minimized.surface, id);
		EXPECT_TRUE(minimized.active);
	}
	backend->SetInputSink(NULL);
	XCloseDisplay(display);
	backend->DestroySurface(id);
	backend->Sync();
}

TEST_P(BareXvfbFixture, FocusGivesTheKeyboardToASurfaceAndKeepsItThereWhenAnotherGoes)
{
	status_t status;
	std::unique_ptr<vkit::DisplayBackend> backend(vkit::create_sdl_backend(&status));
	ASSERT_NE(backend, nullptr) << _vkit_status_string(status);
	vkit::SurfaceSpec spec;
	spec.frame = BRect(10, 10, 109, 109);
	spec.title = "Stays";
	surface_id stays = backend->CreateSurface(spec);
	spec.frame = BRect(200, 10, 299, 109);
	spec.title = "Goes";
	surface_id goes = backend->CreateSurface(spec);
	backend->ShowSurface(stays);
	backend->ShowSurface(goes);
	backend->Sync();
	Display* display = XOpenDisplay(fDisplay.c_str());
	ASSERT_NE(display, nullptr);
	auto focused = [display]() {
		XSync(display, False);
		Window window = 0;
		int revert = 0;
		XGetInputFocus(display, &window, &revert);
		return window;
	};
	// Without a window manager the last shown window has the keyboard.
	EXPECT_EQ(focused(), window_named(display, "Goes"));
	backend->FocusSurface(stays);
	backend->Sync();
	EXPECT_EQ(focused(), window_named(display, "Stays"));
	backend->FocusSurface(goes);
	backend->Sync();
	backend->DestroySurface(goes);
	backend->FocusSurface(stays);
	backend->Sync();
	EXPECT_EQ(focused(), window_named(display, "Stays"));
	XCloseDisplay(display);
	backend->DestroySurface(stays);
	backend->Sync();
}

// The keyboard's and mouse's settings are the X server's: what the kit sets, X has.
TEST_P(BareXvfbFixture, InputSettingsAreTheServersOwn)
{
	status_t status;
	std::unique_ptr<vkit::DisplayBackend> backend(vkit::create_sdl_backend(&status));
	ASSERT_NE(backend, nullptr) << _vkit_status_string(status);
	Display* display = XOpenDisplay(fDisplay.c_str());
	ASSERT_NE(display, nullptr);

	using vkit::InputSettings;
	InputSettings set;
	set.keyRepeatDelay = 400000;
	set.keyRepeatRate = 20;
	ASSERT_EQ(backend->SetInputSetting(InputSettings::kKeyRepeatDelay, set), B_OK);
	ASSERT_EQ(backend->SetInputSetting(InputSettings::kKeyRepeatRate, set), B_OK);
	unsigned int timeout = 0, interval = 0;
	ASSERT_TRUE(XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &timeout, &interval));
	EXPECT_EQ(timeout, 400u);
	EXPECT_EQ(interval, 50u);

	// The left button made the secondary one: X's first button acts as its third.
	set.mouseMap[0] = B_SECONDARY_MOUSE_BUTTON;
	set.mouseMap[1] = B_PRIMARY_MOUSE_BUTTON;
	set.mouseMap[2] = B_TERTIARY_MOUSE_BUTTON;
	ASSERT_EQ(backend->SetInputSetting(InputSettings::kMouseMap, set), B_OK);
	unsigned char map[32];
	int count = XGetPointerMapping(display, map, (int)sizeof(map));
	ASSERT_GE(count, 3);
	EXPECT_EQ(map[0], 3);
	EXPECT_EQ(map[1], 2);
	EXPECT_EQ(map[2], 1);

	set.mouseAcceleration = 2 * 65536;
	ASSERT_EQ(backend->SetInputSetting(InputSettings::kMouseAcceleration, set), B_OK);
	InputSettings read;
	for (InputSettings::Field field :
		{InputSettings::kKeyRepeatDelay, InputSettings::kKeyRepeatRate, InputSettings::kMouseMap,
			InputSettings::kMouseAcceleration, InputSettings::kMouseType})
		ASSERT_EQ(backend->GetInputSetting(field, &read), B_OK);
	EXPECT_EQ(read.keyRepeatDelay, 400000);
	EXPECT_EQ(read.keyRepeatRate, 20);
	EXPECT_EQ(read.mouseMap[0], (uint32)B_SECONDARY_MOUSE_BUTTON);
	EXPECT_EQ(read.mouseMap[1], (uint32)B_PRIMARY_MOUSE_BUTTON);
	EXPECT_EQ(read.mouseAcceleration, 2 * 65536);
	EXPECT_EQ(read.mouseType, 3);
	// X has no speed apart from the acceleration.
	EXPECT_EQ(backend->GetInputSetting(InputSettings::kMouseSpeed, &read), B_UNSUPPORTED);
	EXPECT_EQ(backend->SetInputSetting(InputSettings::kMouseSpeed, set), B_UNSUPPORTED);
	XCloseDisplay(display);
}

namespace {

std::string
manager_name(const testing::TestParamInfo<bool>& info)
{
	return info.param ? "Openbox" : "Bare";
}

} // namespace

INSTANTIATE_TEST_SUITE_P(WindowManager, XvfbFixture, testing::Values(false, true), manager_name);
INSTANTIATE_TEST_SUITE_P(WindowManager, BareXvfbFixture, testing::Values(false), manager_name);

namespace {

// Another program's window that takes drops (XDND version 5), on a connection of its own.
struct DropTarget {
	Display* display = NULL;
	Window window = 0;
	Window source = 0; // the drag's, as its messages name it

	Atom AtomOf(const char* name) { return XInternAtom(display, name, False); }

	// The next client message of the type (or, with type NULL, the selection's arrival),
	// waiting up to a limit; false when another protocol message comes first.
	bool Next(const char* type, XEvent* found)
	{
		for (int attempt = 0; attempt < 500; attempt++) {
			while (XPending(display) > 0) {
				XNextEvent(display, found);
				if (type == NULL && found->type == SelectionNotify)
					return true;
				if (found->type != ClientMessage)
					continue;
				char* name = XGetAtomName(display, found->xclient.message_type);
				bool match = type != NULL && strcmp(name, type) == 0;
				XFree(name);
				if (match)
					source = (Window)found->xclient.data.l[0];
				return match;
			}
			usleep(10000);
		}
		return false;
	}

	void Send(const char* type, long l1, long l4 = 0)
	{
		XEvent event;
		memset(&event, 0, sizeof(event));
		event.xclient.type = ClientMessage;
		event.xclient.window = source;
		event.xclient.message_type = AtomOf(type);
		event.xclient.format = 32;
		event.xclient.data.l[0] = (long)window;
		event.xclient.data.l[1] = l1;
		event.xclient.data.l[4] = l4;
		XSendEvent(display, source, 0, NoEventMask, &event);
		XFlush(display);
	}
};

// A backend with one surface shown at the frame, its input going to the waiter.
std::unique_ptr<vkit::DisplayBackend>
backend_showing(Waiter* waiter, BRect frame, const char* title, surface_id* id)
{
	status_t status;
	std::unique_ptr<vkit::DisplayBackend> backend(vkit::create_sdl_backend(&status));
	if (backend == nullptr)
		return backend;
	backend->SetInputSink(waiter);
	vkit::SurfaceSpec spec;
	spec.frame = frame;
	spec.title = title;
	*id = backend->CreateSurface(spec);
	backend->ShowSurface(*id);
	backend->Sync();
	return backend;
}

// Another program's window at (400, 300) that takes drops (XDND version 5), through the proxy
// when there is one: mapped, and placed by a window manager if one runs. *over is a point on
// it; false if it never showed.
bool
map_drop_window(Display* display, XID proxy, Window* window, BPoint* over)
{
	Window root = DefaultRootWindow(display);
	*window = XCreateSimpleWindow(display, root, 400, 300, 200, 150, 0, 0, 0);
	Atom version = 5;
	XChangeProperty(display, *window, XInternAtom(display, "XdndAware", False), XA_ATOM, 32,
		PropModeReplace, (const unsigned char*)&version, 1);
	if (proxy != 0) {
		XChangeProperty(display, *window, XInternAtom(display, "XdndProxy", False), XA_WINDOW, 32,
			PropModeReplace, (const unsigned char*)&proxy, 1);
	}
	XMapWindow(display, *window);
	XWindowAttributes attributes;
	for (int attempt = 0; attempt < 100; attempt++) {
		XGetWindowAttributes(display, *window, &attributes);
		if (attributes.map_state == IsViewable)
			break;
		usleep(50000);
	}
	if (attributes.map_state != IsViewable)
		return false;
	usleep(200000); // a window manager places it
	int left, top;
	Window child;
	XTranslateCoordinates(display, *window, root, 0, 0, &left, &top, &child);
	*over = BPoint(left + 50, top + 40);
	return true;
}

} // namespace

// A drag of the program over another program's window that takes drops is offered to it, and
// on the release given the text or the files that it asks for; a window that refuses it, or
// that the pointer leaves, only hears that it has gone.
TEST_P(XvfbFixture, DragsReachOtherProgramsWindowsThroughXdnd)
{
	Waiter waiter;
	surface_id id;
	std::unique_ptr<vkit::DisplayBackend> backend =
		backend_showing(&waiter, BRect(10, 10, 109, 109), "Dragging", &id);
	ASSERT_NE(backend, nullptr);

	DropTarget target;
	target.display = XOpenDisplay(fDisplay.c_str());
	ASSERT_NE(target.display, nullptr);
	Display* display = target.display;
	BPoint over;
	ASSERT_TRUE(map_drop_window(display, 0, &target.window, &over));

	struct Case {
		bool hasText;
		const char* text;
		std::vector<std::string> paths;
		const char* asked;
		std::string expected;
	};
	const Case kCases[] = {
		{true, "hello, w\xc3\xb6rld", {}, "text/plain", "hello, w\xc3\xb6rld"},
		{true, "one", {}, "UTF8_STRING", "one"},
		{false, "", {"/tmp/a b.txt", "/tmp/c"}, "text/uri-list",
			"file:///tmp/a%20b.txt\r\nfile:///tmp/c\r\n"},
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.asked);
		auto offer = std::make_shared<vkit::DragOffer>();
		offer->hasText = c.hasText;
		offer->text = c.text;
		offer->paths = c.paths;
		XEvent event;
		backend->DragOutside(offer, over, false);
		ASSERT_TRUE(target.Next("XdndEnter", &event));
		EXPECT_EQ(event.xclient.data.l[1] >> 24, 5);
		EXPECT_EQ((Atom)event.xclient.data.l[2],
			target.AtomOf(c.hasText ? "text/plain;charset=utf-8" : "text/uri-list"));
		ASSERT_TRUE(target.Next("XdndPosition", &event));
		EXPECT_EQ(event.xclient.data.l[2], (long)over.x << 16 | (long)over.y);
		target.Send("XdndStatus", 1, (long)target.AtomOf("XdndActionCopy"));
		backend->DragOutside(offer, over, true);
		ASSERT_TRUE(target.Next("XdndDrop", &event));
		XConvertSelection(display, target.AtomOf("XdndSelection"), target.AtomOf(c.asked),
			target.AtomOf("VKIT_DROPPED"), target.window, CurrentTime);
		ASSERT_TRUE(target.Next(NULL, &event));
		ASSERT_NE(event.xselection.property, 0u);
		Atom type;
		int format;
		unsigned long count, after;
		unsigned char* data = NULL;
		XGetWindowProperty(display, target.window, event.xselection.property, 0, 1 << 20, True,
			AnyPropertyType, &type, &format, &count, &after, &data);
		ASSERT_NE(data, nullptr);
		EXPECT_EQ(std::string((const char*)data, count), c.expected);
		XFree(data);
		target.Send("XdndFinished", 1);
	}

	auto offer = std::make_shared<vkit::DragOffer>();
	offer->hasText = true;
	offer->text = "refused";
	XEvent event;
	backend->DragOutside(offer, over, false);
	ASSERT_TRUE(target.Next("XdndEnter", &event));
	ASSERT_TRUE(target.Next("XdndPosition", &event));
	target.Send("XdndStatus", 0);
	backend->DragOutside(offer, over, true);
	EXPECT_TRUE(target.Next("XdndLeave", &event));

	backend->DragOutside(offer, over, false);
	ASSERT_TRUE(target.Next("XdndEnter", &event));
	ASSERT_TRUE(target.Next("XdndPosition", &event));
	backend->DragOutside(nullptr, over, false);
	EXPECT_TRUE(target.Next("XdndLeave", &event));
	XCloseDisplay(display);

	// Another program of the kit takes the drop on a connection of its own: text arrives as
	// text.
	offer = std::make_shared<vkit::DragOffer>();
	offer->hasText = true;
	offer->text = "from\nanother kit program";
	// Let go at once: the drop waits for the answer to the position.
	backend->DragOutside(offer, BPoint(50, 50), false);
	backend->DragOutside(offer, BPoint(50, 50), true);
	InputEvent dropped;
	ASSERT_TRUE(waiter.Wait(InputEvent::kTextDropped, &dropped));
	EXPECT_EQ(dropped.surface, id);
	EXPECT_EQ(dropped.text, "from\nanother kit program");
}

// What another program of the kit drags arrives whole at the window it is let go on: the
// message itself before its text, files as paths, and data of 10 MB in pieces (INCR). A
// program that cannot take so much refuses it, and the one who dragged it hears so.
TEST_P(XvfbFixture, DropsBetweenProgramsOfTheKitArriveWholeOrAreRefused)
{
	Waiter waiter;
	surface_id id;
	std::unique_ptr<vkit::DisplayBackend> backend =
		backend_showing(&waiter, BRect(10, 10, 109, 109), "Taking drops", &id);
	ASSERT_NE(backend, nullptr);

	std::string large(10 << 20, 'x');
	for (size_t i = 0; i < large.size(); i += 1000)
		large[i] = '\n'; // blank lines too: nothing is lost in lines
	large[1] = '\n';
	struct Case {
		const char* name;
		std::string message; // the flattened message, or "" for none
		bool hasText;
		std::string text;
		std::vector<std::string> paths;
		InputEvent::Kind expected;
	};
	const Case kCases[] = {
		{"message before text", "flattened", true, "text", {}, InputEvent::kMessageDropped},
		{"large message", large, false, "", {}, InputEvent::kMessageDropped},
		{"large text", "", true, large, {}, InputEvent::kTextDropped},
		{"files", "", false, "", {"/tmp/a b.txt", "/tmp/c%d"}, InputEvent::kFilesDropped},
	};
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.name);
		{
			std::lock_guard<std::mutex> guard(waiter.lock);
			waiter.events.clear();
		}
		auto offer = std::make_shared<vkit::DragOffer>();
		offer->message = c.message;
		offer->hasText = c.hasText;
		offer->text = c.text;
		offer->paths = c.paths;
		backend->DragOutside(offer, BPoint(40, 30), false);
		backend->DragOutside(offer, BPoint(40, 30), true);
		InputEvent dropped;
		ASSERT_TRUE(waiter.Wait(c.expected, &dropped));
		EXPECT_EQ(dropped.surface, id);
		EXPECT_EQ(dropped.screen, BPoint(40, 30));
		if (c.expected == InputEvent::kFilesDropped)
			EXPECT_EQ(dropped.paths, c.paths);
		else
			EXPECT_TRUE(dropped.text == (c.message.empty() ? c.text : c.message));
	}

	// Another program that takes at most 1 MB.
	Display* display = XOpenDisplay(fDisplay.c_str());
	ASSERT_NE(display, nullptr);
	std::mutex lock;
	std::vector<vkit::XdndDrop> taken;
	vkit::XdndTarget other;
	other.SetLimit(1 << 20);
	ASSERT_TRUE(other.Start(fDisplay.c_str(), [&](vkit::XdndDrop& drop) {
		std::lock_guard<std::mutex> guard(lock);
		taken.push_back(drop);
	}));
	Window window;
	BPoint over;
	ASSERT_TRUE(map_drop_window(display, other.Proxy(), &window, &over));

	for (size_t size : {(size_t)2 << 20, (size_t)600 << 10}) {
		SCOPED_TRACE(size);
		{
			std::lock_guard<std::mutex> guard(waiter.lock);
			waiter.events.clear();
		}
		auto offer = std::make_shared<vkit::DragOffer>();
		offer->hasText = true;
		offer->text.assign(size, 'y');
		backend->DragOutside(offer, over, false);
		backend->DragOutside(offer, over, true);
		InputEvent refused;
		bool fits = size <= (1 << 20);
		if (!fits) {
			EXPECT_TRUE(waiter.Wait(InputEvent::kDropRefused, &refused));
			continue;
		}
		bool arrived = false;
		for (int attempt = 0; attempt < 500 && !arrived; attempt++) {
			usleep(10000);
			std::lock_guard<std::mutex> guard(lock);
			arrived = !taken.empty();
		}
		ASSERT_TRUE(arrived);
		std::lock_guard<std::mutex> guard(lock);
		ASSERT_EQ(taken.size(), 1u); // the refused one never arrived
		EXPECT_EQ(taken[0].kind, vkit::XdndDrop::kText);
		EXPECT_EQ(taken[0].window, window);
		EXPECT_TRUE(taken[0].data == offer->text);
		std::lock_guard<std::mutex> events(waiter.lock);
		for (const InputEvent& e : waiter.events)
			EXPECT_NE(e.kind, InputEvent::kDropRefused);
	}
	other.Stop();
	XCloseDisplay(display);
}
