// The real display under Xvfb, without a window manager: windows land where they are asked
// to, show what was presented, and report input.
#include "server/sdl/SdlBackend.h"

#include <InterfaceDefs.h>

#include <gtest/gtest.h>

// After GoogleTest, whose names Xlib's macros would replace.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

extern char** environ;

using vkit::InputEvent;
using vkit::IntRect;
using vkit::surface_id;

namespace {

std::string
find_program(const char* name)
{
	const char* path = getenv("PATH");
	std::string folders = path != NULL ? path : "/usr/bin:/bin";
	size_t start = 0;
	while (start <= folders.size()) {
		size_t end = folders.find(':', start);
		if (end == std::string::npos)
			end = folders.size();
		std::string candidate = folders.substr(start, end - start) + "/" + name;
		if (access(candidate.c_str(), X_OK) == 0)
			return candidate;
		start = end + 1;
	}
	return std::string();
}

// Runs a program with arguments and returns what it printed.
std::string
run(const std::vector<std::string>& args)
{
	int out[2];
	if (pipe(out) != 0)
		return std::string();
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, out[1], 1);
	posix_spawn_file_actions_addclose(&actions, out[0]);
	std::vector<char*> argv;
	for (const std::string& arg : args)
		argv.push_back(const_cast<char*>(arg.c_str()));
	argv.push_back(nullptr);
	pid_t pid;
	std::string program = find_program(args[0].c_str());
	int spawned = posix_spawn(&pid, program.c_str(), &actions, NULL, argv.data(), environ);
	posix_spawn_file_actions_destroy(&actions);
	close(out[1]);
	std::string text;
	char buffer[4096];
	ssize_t count;
	while (spawned == 0 && (count = read(out[0], buffer, sizeof(buffer))) > 0)
		text.append(buffer, count);
	close(out[0]);
	if (spawned == 0)
		waitpid(pid, NULL, 0);
	return text;
}

int
field(const std::string& text, const char* name)
{
	size_t at = text.find(name);
	if (at == std::string::npos)
		return -99999;
	return atoi(text.c_str() + at + strlen(name));
}

class XvfbFixture : public ::testing::Test {
protected:
	void SetUp() override
	{
		std::string xvfb = find_program("Xvfb");
		if (xvfb.empty() || find_program("xwininfo").empty())
			GTEST_SKIP() << "Xvfb or xwininfo is not installed";
		int fds[2];
		ASSERT_EQ(pipe(fds), 0);
		fServer = fork();
		ASSERT_GE(fServer, 0);
		if (fServer == 0) {
			// The server ends with the test, and keeps out of its output.
			prctl(PR_SET_PDEATHSIG, SIGTERM);
			int null = open("/dev/null", O_RDWR);
			dup2(null, 1);
			dup2(null, 2);
			close(fds[0]);
			if (fds[1] != 3) {
				dup2(fds[1], 3);
				close(fds[1]);
			}
			execl(xvfb.c_str(), "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24",
				"-nolisten", "tcp", (char*)NULL);
			_exit(127);
		}
		close(fds[1]);
		// Xvfb writes the number of the free display it took once it is ready.
		std::string number;
		struct pollfd ready = {fds[0], POLLIN, 0};
		char c;
		while (poll(&ready, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
			number += c;
		close(fds[0]);
		ASSERT_FALSE(number.empty()) << "Xvfb did not start";
		fDisplay = ":" + number;
		setenv("DISPLAY", fDisplay.c_str(), 1);
		// This X server, even on a desktop that runs Wayland.
		unsetenv("WAYLAND_DISPLAY");
		setenv("SDL_VIDEODRIVER", "x11", 1);
	}

	void TearDown() override
	{
		if (fServer > 0) {
			kill(fServer, SIGTERM);
			waitpid(fServer, NULL, 0);
		}
	}

	pid_t fServer = -1;
	std::string fDisplay;
};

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

void
paint(vkit::DisplayBackend* backend, surface_id id, int32 w, int32 h, uint32 color)
{
	std::vector<uint32> buffer((size_t)w * h, color);
	IntRect all(0, 0, w - 1, h - 1);
	backend->Present(id, buffer.data(), w, h, w * 4, &all, 1);
}

} // namespace

TEST_F(XvfbFixture, WindowsLandWhereAskedAndShowTheirPixels)
{
	Waiter waiter;	// outlives the backend, which reports to it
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
			info = run({"xwininfo", "-display", fDisplay, "-name", w.title});
			if (field(info, "Map State: ") != -99999 && info.find("IsViewable") != std::string::npos)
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
	Window* children = NULL;
	unsigned int count = 0;
	Window parent, unused;
	Window firstWindow = 0;
	if (XQueryTree(display, root, &unused, &parent, &children, &count)) {
		for (unsigned int i = 0; i < count; i++) {
			char* name = NULL;
			if (XFetchName(display, children[i], &name) && name != NULL) {
				if (strcmp(name, "First surface") == 0)
					firstWindow = children[i];
				XFree(name);
			}
		}
		XFree(children);
	}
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
	if (!find_program("xdotool").empty()) {
		run({"xdotool", "mousemove", "--sync", "100", "110", "click", "1"});
		InputEvent down;
		ASSERT_TRUE(waiter.Wait(InputEvent::kMouseDown, &down));
		EXPECT_EQ(down.surface, a);
		EXPECT_EQ(down.where, BPoint(50, 50));
		EXPECT_EQ(down.screen, BPoint(100, 110));
		EXPECT_EQ(down.buttons, (uint32)B_PRIMARY_MOUSE_BUTTON);
		EXPECT_EQ(down.clicks, 1);

		// Keys go to the window with the X focus (the last shown one, without a window
		// manager). Ctrl is the Command key and types nothing; plain keys come as their text.
		run({"xdotool", "key", "ctrl+s"});
		InputEvent shortcut;
		ASSERT_TRUE(waiter.Wait(InputEvent::kKeyDown, &shortcut, "s"));
		EXPECT_TRUE(shortcut.surface == a || shortcut.surface == b);
		EXPECT_TRUE(shortcut.modifiers & B_COMMAND_KEY);
		run({"xdotool", "key", "x", "Return", "F2"});
		InputEvent typed, enter, function;
		ASSERT_TRUE(waiter.Wait(InputEvent::kKeyDown, &typed, "x"));
		EXPECT_FALSE(typed.modifiers & B_COMMAND_KEY);
		ASSERT_TRUE(waiter.Wait(InputEvent::kKeyDown, &enter, "\n"));
		ASSERT_TRUE(waiter.Wait(InputEvent::kKeyDown, &function, "\x10"));
		EXPECT_EQ(function.rawKey, B_F2_KEY);
		// Alt combinations are shortcuts too: the key, not the text SDL reports for them.
		run({"xdotool", "key", "alt+q"});
		InputEvent option;
		ASSERT_TRUE(waiter.Wait(InputEvent::kKeyDown, &option, "q"));
		EXPECT_TRUE(option.modifiers & B_OPTION_KEY);
		backend->SetInputSink(NULL);
		std::lock_guard<std::mutex> guard(waiter.lock);
		int keyDowns = 0;
		for (const InputEvent& e : waiter.events)
			keyDowns += e.kind == InputEvent::kKeyDown ? 1 : 0;
		EXPECT_EQ(keyDowns, 5);	// no text typed for ctrl+s or alt+q, nothing twice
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
