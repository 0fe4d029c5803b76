/* Tests of the headless screen: stacking, input, screenshots and the hand-over of drawn parts. */

#include "server/headless/HeadlessBackend.h"
#include "server/SurfaceBuffer.h"

#include <InterfaceDefs.h>
#include <Screen.h>

#include "interface/Pixels.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>

using vkit::HeadlessBackend;
using vkit::Image;
using vkit::InputEvent;
using vkit::IntRect;
using vkit::surface_id;

namespace {

// Pixels are alpha, red, green, blue from the top byte down, opaque here, so a captured pixel can
// be compared with these values directly.
const uint32 kRed = 0xffff0000;
const uint32 kBlue = 0xff0000ff;

// Fills a surface with one colour through Present, as a window hands over its buffer.
void
paint(HeadlessBackend& backend, surface_id id, BRect frame, uint32 color)
{
	// The edges of a BRect belong to it: a frame from 10 to 59 has an IntegerWidth() of 49 but
	// covers 50 pixels.
	int32 w = frame.IntegerWidth() + 1, h = frame.IntegerHeight() + 1;
	std::vector<uint32> buffer((size_t)w * h, color);
	IntRect all(0, 0, w - 1, h - 1);
	// The row length is given in bytes, four to a pixel, and the rectangle is relative to the
	// buffer, not the screen.
	backend.Present(id, buffer.data(), w, h, w * 4, &all, 1);
}

// Looked up at each call instead of written as a number, so the tests hold whatever the desktop
// colour is set to.
uint32
desktop()
{
	return vkit::opaque_pixel(ui_color(B_DESKTOP_COLOR));
}

// Keeps a copy of each event in order of arrival. The lock covers only the adding: the test reads
// the list without it, and so counts on events having arrived by the time an Inject call returns.
struct Recorder : vkit::InputSink {
	std::mutex lock;
	std::vector<InputEvent> events;
	void InputReceived(const InputEvent& event) override
	{
		std::lock_guard<std::mutex> guard(lock);
		events.push_back(event);
	}
};

} // namespace

TEST(HeadlessBackendTest, ComposesShownSurfacesInStackingOrder)
{
	HeadlessBackend backend(200, 100);
	EXPECT_EQ(backend.ScreenFrame(), BRect(0, 0, 199, 99));
	// A and B share the columns 40 to 59 and the rows 20 to 49, so (59, 49), A's last pixel, tells
	// which of the two is on top.
	BRect frameA(10, 10, 59, 49), frameB(40, 20, 99, 69), frameC(150, 0, 160, 10);
	vkit::SurfaceSpec spec;
	spec.frame = frameA;
	surface_id a = backend.CreateSurface(spec);
	spec.frame = frameB;
	surface_id b = backend.CreateSurface(spec);
	spec.frame = frameC;
	surface_id c = backend.CreateSurface(spec); // never shown
	paint(backend, a, frameA, kRed);
	paint(backend, b, frameB, kBlue);
	paint(backend, c, frameC, kRed);
	backend.ShowSurface(a);
	backend.ShowSurface(b);

	Image screen;
	ASSERT_EQ(backend.CaptureScreen(&screen), B_OK);
	ASSERT_EQ(screen.width, 200);
	EXPECT_EQ(screen.At(10, 10), kRed);
	EXPECT_EQ(screen.At(59, 49), kBlue); // overlap: the later one is on top
	EXPECT_EQ(screen.At(99, 69), kBlue);
	// B ends at column 99, so this is the first pixel beyond it.
	EXPECT_EQ(screen.At(100, 69), desktop());
	EXPECT_EQ(screen.At(9, 10), desktop());
	EXPECT_EQ(screen.At(155, 5), desktop()); // not shown
	// The list runs from bottom to top and leaves out c, which was created and painted but not
	// shown.
	EXPECT_EQ(backend.ShownSurfaces(), (std::vector<surface_id>{a, b}));

	backend.RaiseSurface(a);
	backend.CaptureScreen(&screen);
	EXPECT_EQ(screen.At(59, 49), kRed);
	// Raising a surface gives it the focus too; hiding it below passes the focus to b, the one
	// still shown.
	EXPECT_EQ(backend.FocusedSurface(), a);

	backend.HideSurface(a);
	backend.CaptureScreen(&screen);
	EXPECT_EQ(screen.At(10, 10), desktop());
	EXPECT_EQ(screen.At(59, 49), kBlue);
	EXPECT_EQ(backend.FocusedSurface(), b);

	// Moving, resizing (keeping what was drawn), only the presented rectangles copied.
	backend.ShowSurface(a);
	backend.MoveSurface(a, BPoint(0, 0));
	// The size is given as a BRect counts it, one less than the pixels: 59 makes 60. The surface
	// was 50 by 40, so row 55, probed below, is new and has the panel colour.
	backend.ResizeSurface(a, 59, 59);
	EXPECT_EQ(backend.SurfaceFrame(a), BRect(0, 0, 59, 59));
	std::vector<uint32> green(60 * 60, 0xff00ff00);
	// The whole buffer is green, but only this square of 2 by 2 pixels is handed over: (1, 1)
	// turns green while (2, 2) stays red.
	IntRect corner(0, 0, 1, 1);
	backend.Present(a, green.data(), 60, 60, 240, &corner, 1);
	backend.CaptureScreen(&screen);
	EXPECT_EQ(screen.At(1, 1), 0xff00ff00u);
	EXPECT_EQ(screen.At(2, 2), kRed);
	EXPECT_EQ(screen.At(5, 55), vkit::opaque_pixel(ui_color(B_PANEL_BACKGROUND_COLOR)));

	backend.DestroySurface(a);
	backend.CaptureScreen(&screen);
	EXPECT_EQ(screen.At(1, 1), desktop());
	EXPECT_EQ(backend.SurfaceAt(BPoint(1, 1)), -1);
}

TEST(HeadlessBackendTest, InjectedInputReachesTheSink)
{
	HeadlessBackend backend(300, 200);
	Recorder sink;
	backend.SetInputSink(&sink);
	vkit::SurfaceSpec spec;
	spec.frame = BRect(10, 20, 109, 69);
	surface_id a = backend.CreateSurface(spec);
	spec.frame = BRect(150, 20, 249, 69);
	surface_id b = backend.CreateSurface(spec);
	backend.ShowSurface(a);
	backend.ShowSurface(b);

	backend.InjectMouseMoved(BPoint(20, 30));
	backend.InjectMouseDown(BPoint(20, 30), B_PRIMARY_MOUSE_BUTTON, B_SHIFT_KEY, 2);
	// Dragged onto the other surface: still reported to the one pressed on.
	backend.InjectMouseMoved(BPoint(160, 30));
	// The release still goes to a, at (160 - 10, 30 - 20) = (150, 10), with no button left down.
	backend.InjectMouseUp(BPoint(160, 30));
	// With the button up, the pointer belongs to the surface under it again. This one move gives
	// two events: a is told the pointer left, then b that it moved.
	backend.InjectMouseMoved(BPoint(161, 31));
	// Leaves b at (5 - 150, 5 - 20) = (-145, -15). No move follows, as no surface is there to get
	// it.
	backend.InjectMouseMoved(BPoint(5, 5)); // on the desktop
	// Keys go to the surface with the focus: b, shown last. The press on a did not change that.
	backend.InjectKeyDown("a", 0x3c, 0);
	backend.InjectKeyDown("\n", 0x47, B_COMMAND_KEY);
	backend.InjectCloseRequested(a);

	struct Expected {
		InputEvent::Kind kind;
		surface_id surface;
		BPoint where;
		uint32 buttons;
	};
	// Positions are relative to the left top of the surface named, and may lie outside it. Nine
	// injections make these ten events.
	const Expected expected[] = {
		{InputEvent::kMouseMoved, a, BPoint(10, 10), 0},
		{InputEvent::kMouseDown, a, BPoint(10, 10), B_PRIMARY_MOUSE_BUTTON},
		{InputEvent::kMouseMoved, a, BPoint(150, 10), B_PRIMARY_MOUSE_BUTTON},
		{InputEvent::kMouseUp, a, BPoint(150, 10), 0},
		{InputEvent::kMouseExited, a, BPoint(151, 11), 0},
		{InputEvent::kMouseMoved, b, BPoint(11, 11), 0},
		{InputEvent::kMouseExited, b, BPoint(-145, -15), 0},
		{InputEvent::kKeyDown, b, BPoint(), 0},
		{InputEvent::kKeyDown, b, BPoint(), 0},
		{InputEvent::kCloseRequested, a, BPoint(), 0},
	};
	// An assertion that ends the test, since the loop and the checks after it index both lists.
	ASSERT_EQ(sink.events.size(), sizeof(expected) / sizeof(expected[0]));
	for (size_t i = 0; i < sink.events.size(); i++) {
		const InputEvent& e = sink.events[i];
		SCOPED_TRACE(i);
		EXPECT_EQ(e.kind, expected[i].kind);
		EXPECT_EQ(e.surface, expected[i].surface);
		EXPECT_EQ(e.where, expected[i].where);
		EXPECT_EQ(e.buttons, expected[i].buttons);
		EXPECT_GT(e.when, 0);
	}
	EXPECT_EQ(sink.events[1].screen, BPoint(20, 30));
	EXPECT_EQ(sink.events[1].clicks, 2);
	EXPECT_EQ(sink.events[1].modifiers, (uint32)B_SHIFT_KEY);
	EXPECT_STREQ(sink.events[7].bytes, "a");
	EXPECT_EQ(sink.events[7].rawKey, 0x3c);
	EXPECT_STREQ(sink.events[8].bytes, "\n");
	EXPECT_EQ(sink.events[8].modifiers, (uint32)B_COMMAND_KEY);

	// Without a sink, input is dropped.
	backend.SetInputSink(NULL);
	backend.InjectKeyDown("b");
	EXPECT_EQ(sink.events.size(), sizeof(expected) / sizeof(expected[0]));
}

static std::string
temporary_png()
{
	// mkstemp() writes the unique name over the X's in place. The file is removed again, so that
	// one found there later can only have been written by the backend.
	std::string path = ::testing::TempDir() + "vkit-screen-XXXXXX";
	int fd = mkstemp(&path[0]);
	close(fd);
	unlink(path.c_str());
	return path;
}

TEST(HeadlessBackendTest, WritesTheScreenOnRequest)
{
	std::string path = temporary_png();
	HeadlessBackend backend(64, 48);
	vkit::SurfaceSpec spec;
	spec.frame = BRect(4, 4, 13, 13);
	surface_id id = backend.CreateSurface(spec);
	paint(backend, id, spec.frame, kRed);
	backend.ShowSurface(id);
	backend.Quitting(); // no file asked for: nothing written
	backend.SetScreenshotPath(path.c_str());
	// The file is read right after this call, so it has to be complete when Quitting() returns.
	backend.Quitting();
	Image image;
	ASSERT_EQ(vkit::read_png(path.c_str(), &image), B_OK);
	EXPECT_EQ(image.width, 64);
	EXPECT_EQ(image.height, 48);
	EXPECT_EQ(image.At(4, 4), kRed);
	EXPECT_EQ(image.At(3, 3), desktop());
	unlink(path.c_str());
}

TEST(HeadlessBackendTest, EnvironmentSizesTheScreenAndSignalAsksForAShot)
{
	std::string path = temporary_png();
	// Both variables have to be set before FromEnvironment(), which reads them.
	setenv("VILO_SCREEN", "320x200", 1);
	setenv("VILO_SCREENSHOT", path.c_str(), 1);
	HeadlessBackend* backend = HeadlessBackend::FromEnvironment();
	EXPECT_EQ(backend->ScreenFrame(), BRect(0, 0, 319, 199));

	// SIGUSR1 ends a process that has not arranged for it, so the backend must have done so by
	// now.
	raise(SIGUSR1);
	// The watcher thread writes the file; wait for it, with a limit.
	Image image;
	bigtime_t limit = system_time() + 10000000;
	// Reading fails until the file is there. It is tried every 10 ms for at most 10 seconds; after
	// that the size checks below fail.
	while (vkit::read_png(path.c_str(), &image) != B_OK && system_time() < limit)
		snooze(10000);
	EXPECT_EQ(image.width, 320);
	EXPECT_EQ(image.height, 200);
	unlink(path.c_str());

	// A size that cannot be read as numbers gives the default screen of 1024 by 768.
	setenv("VILO_SCREEN", "huge", 1);
	unsetenv("VILO_SCREENSHOT");
	HeadlessBackend* fallback = HeadlessBackend::FromEnvironment();
	EXPECT_EQ(fallback->ScreenFrame(), BRect(0, 0, 1023, 767));
	delete fallback;
	// The first backend stays: the signal watcher holds on to it.
}

TEST(HeadlessBackendTest, ChosenByTheEnvironmentAndSeenThroughBScreen)
{
	// The backend is chosen at its first use, here through BScreen, so the environment comes
	// first. A test that used the display earlier in the same process would fix the choice before
	// this one.
	setenv("VILO_BACKEND", "headless", 1);
	setenv("VILO_SCREEN", "800x600", 1);
	unsetenv("VILO_SCREENSHOT");
	BScreen screen(B_MAIN_SCREEN_ID);
	ASSERT_TRUE(screen.IsValid());
	EXPECT_EQ(screen.Frame(), BRect(0, 0, 799, 599));
	EXPECT_EQ(screen.ColorSpace(), B_RGB32);
	EXPECT_STREQ(vkit::display_backend()->Name(), "headless");
	// Once in use, the backend stays the one it is.
	HeadlessBackend other;
	// The refused backend has the default size, so the frame of 800 by 600 below shows that the
	// first is still in place.
	EXPECT_EQ(vkit::set_display_backend(&other), B_NOT_ALLOWED);
	EXPECT_EQ(vkit::display_backend()->ScreenFrame(), BRect(0, 0, 799, 599));
}

TEST(HeadlessBackendTest, SurfaceBufferHandsOverOnlyWhatWasDrawn)
{
	HeadlessBackend backend(100, 100);
	vkit::SurfaceSpec spec;
	spec.frame = BRect(0, 0, 19, 9);
	surface_id id = backend.CreateSurface(spec);
	backend.ShowSurface(id);

	vkit::SurfaceBuffer buffer;
	buffer.Resize(20, 10, make_color(0, 0, 255));
	// Writing the pixels marks nothing as drawn; MarkDirty() has to follow, or Present() leaves
	// them out.
	std::fill(buffer.Bits(), buffer.Bits() + 20 * 10, kRed);
	buffer.MarkDirty(IntRect(0, 0, 4, 4));
	// Cut to columns 3 to 19 and rows 3 to 9. A single rectangle around both marks would take in
	// (10, 0), which neither covers; that pixel keeping the panel colour below shows that they are
	// handed over separately.
	buffer.MarkDirty(IntRect(3, 3, 50, 50)); // overlapping, and cut to the buffer
	EXPECT_TRUE(buffer.IsDirty());
	buffer.Present(&backend, id);
	EXPECT_FALSE(buffer.IsDirty());

	Image image;
	backend.CaptureSurface(id, &image);
	EXPECT_EQ(image.At(0, 0), kRed);
	EXPECT_EQ(image.At(19, 9), kRed);
	EXPECT_EQ(image.At(10, 0), vkit::opaque_pixel(ui_color(B_PANEL_BACKGROUND_COLOR)));

	// Growing keeps what was drawn and fills the rest.
	buffer.Resize(30, 10, make_color(0, 0, 255));
	EXPECT_EQ(buffer.Bits()[0], kRed);
	// The last pixel of the first row, in the columns 20 to 29 that growing added.
	EXPECT_EQ(buffer.Bits()[29], kBlue);
	buffer.Resize(0, 0, make_color(0, 0, 0));
	buffer.MarkAllDirty();
	buffer.Present(&backend, id); // nothing to hand over, and no harm
}

TEST(HeadlessBackendTest, AModalSurfaceHasItsBorderAroundItsContent)
{
	vkit::HeadlessBackend backend(200, 100);
	vkit::SurfaceSpec spec;
	spec.frame = BRect(50, 20, 99, 59);
	// The border is asked for apart from the decoration, and lies outside the frame, which stays
	// that of the content.
	spec.decorated = false;
	spec.border = true;
	surface_id id = backend.CreateSurface(spec);
	paint(backend, id, spec.frame, kRed);
	backend.ShowSurface(id);
	Image screen;
	ASSERT_EQ(backend.CaptureScreen(&screen), B_OK);
	const int32 b = vkit::kModalBorderWidth;
	struct Probe {
		int32 x, y;
		uint32 color;
	};
	// Counted from the border's outer edge. Were b 5, the left border would take columns 45 to 49:
	// 45 dark, 46 lit, and 44 already desktop.
	const Probe probes[] = {
		{50, 20, kRed}, {99, 59, kRed},                     // the content, where its frame says
		{50 - b, 30, 0xff606060}, {99 + b, 30, 0xff606060}, // a dark line outside
		{50 - b + 1, 30, 0xffffffff},                       // lit on the left
		{99 + b - 1, 30, 0xff989898},                       // in shadow on the right
		{60, 20 - b + 2, 0xffd8d8d8},                       // panel between
		{50 - b - 1, 30, desktop()},                        // nothing beyond it
	};
	for (const Probe& probe : probes)
		EXPECT_EQ(screen.At(probe.x, probe.y), probe.color) << probe.x << "," << probe.y;
	// Clicks on the border reach no surface.
	EXPECT_EQ(backend.SurfaceAt(BPoint(50 - 2, 30)), -1);
	// The first column of the content, just inside the border, does reach the surface.
	EXPECT_EQ(backend.SurfaceAt(BPoint(50, 30)), id);
}
