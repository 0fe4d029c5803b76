/*
 * The headless screen: windows kept in memory, input from the test driver, screenshots on request.
 */

#include "server/headless/HeadlessBackend.h"

#include <InterfaceDefs.h>

#include "interface/Pixels.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace vkit {

namespace {

// SIGUSR1 asks for a screenshot: the handler only raises a flag and wakes the watcher thread
// through a pipe; the watcher writes the file.
int sSignalPipe[2] = {-1, -1};
// This is the type that a signal handler may write and the interrupted program may read.
volatile sig_atomic_t sScreenshotRequested = 0;
// Set once and not cleared, so the backend that starts the watcher has to live as long as signals
// may arrive.
HeadlessBackend* sWatched = NULL;

// Runs in the middle of whatever the program was doing, so it makes only the one call, write(),
// that is allowed in a signal handler.
void
screenshot_signal(int)
{
	// write() may change errno, which the interrupted code may be about to read.
	int savedErrno = errno;
	sScreenshotRequested = 1;
	char byte = 1;
	if (write(sSignalPipe[1], &byte, 1) < 0) {
		// Nothing to do in a signal handler; the flag stays set for the next wake-up.
	}
	errno = savedErrno;
}

// Blocks on the pipe until the handler writes a byte, then takes the screenshot on this ordinary
// thread, where locks, memory and files may be used.
void
screenshot_watcher()
{
	char byte;
	while (true) {
		ssize_t count = read(sSignalPipe[0], &byte, 1);
		// A signal that interrupts the read is no reason to stop; end of file or any other error
		// ends the thread.
		if (count < 0 && errno == EINTR)
			continue;
		if (count <= 0)
			return;
		if (sScreenshotRequested) {
			// Cleared before the file is written, so a signal arriving meanwhile asks for another
			// screenshot. Several signals in quick succession may leave several bytes, but the
			// bytes after the first find the flag down and do nothing.
			sScreenshotRequested = 0;
			sWatched->Quitting();
		}
	}
}

// Sets the size and replaces all pixels. Negative sizes become 0, which leaves the image without
// pixels.
void
fill_pixels(Image& image, int32 width, int32 height, uint32 color)
{
	image.width = max_c(width, 0);
	image.height = max_c(height, 0);
	image.pixels.assign((size_t)image.width * image.height, color);
}

// A BRect's extent is one less than the pixels it covers, so an extent of 99 makes 100 pixels. A
// negative extent such as -5 makes none.
int32
pixel_count(float extent)
{
	// Bounded, so that a wild frame cannot ask for more memory than a screen's worth.
	return max_c(min_c(pixel_coordinate(extent) + 1, 16384), 0);
}

} // namespace

// Sizes that are not positive fall back to 1024x768. Surface ids count up from 1, and -1 stands
// for no surface in the focus, pointer and grab fields.
HeadlessBackend::HeadlessBackend(int32 width, int32 height) :
	fWidth(width > 0 ? width : 1024),
	fHeight(height > 0 ? height : 768),
	fNextId(1),
	fFocus(-1),
	fPointerSurface(-1),
	fGrabSurface(-1),
	fButtons(0),
	fSink(NULL)
{
}

HeadlessBackend::~HeadlessBackend()
{
}

// Reads the screen size and the screenshot path from the environment. The watcher is started only
// if a path is given, so without one SIGUSR1 keeps its usual action.
HeadlessBackend*
HeadlessBackend::FromEnvironment()
{
	int32 width = 1024, height = 768;
	const char* size = getenv("VILO_SCREEN");
	if (size != NULL) {
		int w = 0, h = 0;
		// Both numbers must be there and lie within 1 to 16384, the bound pixel_count() sets for
		// windows too; otherwise neither is used.
		if (sscanf(size, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384) {
			width = w;
			height = h;
		} else {
			fprintf(stderr, "VILO_SCREEN=%s is not WIDTHxHEIGHT; using 1024x768\n", size);
		}
	}
	HeadlessBackend* backend = new HeadlessBackend(width, height);
	const char* path = getenv("VILO_SCREENSHOT");
	if (path != NULL && path[0] != '\0') {
		backend->SetScreenshotPath(path);
		backend->_StartScreenshotWatcher();
	}
	return backend;
}

// The order matters: the pipe and sWatched must be ready before the thread starts, and the handler
// goes in last, so no signal finds them unset.
void
HeadlessBackend::_StartScreenshotWatcher()
{
	// Only one backend in a program can be watched; for a second one this does nothing. O_CLOEXEC
	// keeps the pipe from programs that this one starts.
	if (sWatched != NULL || pipe2(sSignalPipe, O_CLOEXEC) != 0)
		return;
	sWatched = this;
	std::thread(screenshot_watcher).detach();
	struct sigaction action;
	memset(&action, 0, sizeof(action));
	action.sa_handler = screenshot_signal;
	sigemptyset(&action.sa_mask);
	// System calls that the signal interrupts elsewhere in the program are resumed where possible
	// instead of failing with EINTR.
	action.sa_flags = SA_RESTART;
	sigaction(SIGUSR1, &action, NULL);
}

// The edges are inclusive: a screen 1024 wide runs from 0 to 1023.
BRect
HeadlessBackend::ScreenFrame()
{
	std::lock_guard<std::mutex> guard(fLock);
	return BRect(0, 0, fWidth - 1, fHeight - 1);
}

// Input is delivered with fSinkLock held, so once this returns no call to the former sink is still
// running. For the same reason a sink must not call it from InputReceived(). Where both locks are
// needed, fSinkLock is taken first.
void
HeadlessBackend::SetInputSink(InputSink* sink)
{
	std::lock_guard<std::mutex> sinkGuard(fSinkLock);
	std::lock_guard<std::mutex> guard(fLock);
	fSink = sink;
}

// Called with fLock held. The pointer is good only until the surface is destroyed, so it must not
// be kept once the lock is released.
HeadlessBackend::Surface*
HeadlessBackend::_Find(surface_id id)
{
	auto found = fSurfaces.find(id);
	return found != fSurfaces.end() ? &found->second : NULL;
}

// The id goes into fSurfaces and fStack together, and DestroySurface() takes it out of both. The
// loops over fStack rely on that when they look up fSurfaces[id], which would add an entry for an
// unknown id.
surface_id
HeadlessBackend::CreateSurface(const SurfaceSpec& spec)
{
	std::lock_guard<std::mutex> guard(fLock);
	surface_id id = fNextId++;
	Surface& surface = fSurfaces[id];
	surface.spec = spec;
	fill_pixels(surface.pixels, pixel_count(spec.frame.Width()), pixel_count(spec.frame.Height()),
		opaque_pixel(ui_color(B_PANEL_BACKGROUND_COLOR)));
	// The back of fStack is the top of the screen.
	fStack.push_back(id);
	return id;
}

void
HeadlessBackend::DestroySurface(surface_id id)
{
	std::lock_guard<std::mutex> guard(fLock);
	fSurfaces.erase(id);
	// Ids are not used again, so the focus, pointer and grab must let go of this one, or input
	// would go on being sent to a window that is gone.
	fStack.erase(std::remove(fStack.begin(), fStack.end(), id), fStack.end());
	if (fFocus == id)
		fFocus = -1;
	if (fPointerSurface == id)
		fPointerSurface = -1;
	if (fGrabSurface == id)
		fGrabSurface = -1;
}

// Showing puts the window on top and gives it the focus. A window already shown keeps its place;
// RaiseSurface() is what moves it.
void
HeadlessBackend::ShowSurface(surface_id id)
{
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	if (surface == NULL || surface->shown)
		return;
	surface->shown = true;
	fStack.erase(std::remove(fStack.begin(), fStack.end(), id), fStack.end());
	fStack.push_back(id);
	fFocus = id;
}

void
HeadlessBackend::HideSurface(surface_id id)
{
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	if (surface == NULL)
		return;
	surface->shown = false;
	// The focus passes to the topmost window still shown, or to none. This window's flag is
	// already down, so the search passes over it.
	if (fFocus == id) {
		fFocus = -1;
		for (auto it = fStack.rbegin(); it != fStack.rend(); ++it) {
			if (fSurfaces[*it].shown) {
				fFocus = *it;
				break;
			}
		}
	}
}

// Only the position changes; size and pixels stay.
void
HeadlessBackend::MoveSurface(surface_id id, BPoint leftTop)
{
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	if (surface != NULL)
		surface->spec.frame.OffsetTo(leftTop);
}

// Width and height are extents as BRect counts them, one less than the pixels. The upper left
// corner stays in place.
void
HeadlessBackend::ResizeSurface(surface_id id, float width, float height)
{
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	if (surface == NULL)
		return;
	BRect& frame = surface->spec.frame;
	frame.right = frame.left + width;
	frame.bottom = frame.top + height;
	// Keep what was drawn; new parts show the panel colour until drawn.
	Image resized;
	fill_pixels(resized, pixel_count(width), pixel_count(height),
		opaque_pixel(ui_color(B_PANEL_BACKGROUND_COLOR)));
	const Image& old = surface->pixels;
	// Only the part that both sizes share is copied, row by row, because the rows of the two
	// images differ in length. From 100x50 to 80x60, that is 80 pixels of 50 rows.
	int32 w = min_c(old.width, resized.width);
	for (int32 y = 0; y < min_c(old.height, resized.height); y++) {
		memcpy(&resized.pixels[(size_t)y * resized.width], &old.pixels[(size_t)y * old.width],
			w * sizeof(uint32));
	}
	// Done last, since old refers to this same image and the copying above needs its former size.
	surface->pixels.width = resized.width;
	surface->pixels.height = resized.height;
	surface->pixels.pixels.swap(resized.pixels);
}

void
HeadlessBackend::SetSurfaceTitle(surface_id id, const char* title)
{
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	if (surface != NULL)
		surface->spec.title = title != NULL ? title : "";
}

// Takes over everything in the spec but the frame and the title, which have calls of their own;
// the values in the caller's spec are ignored for these two.
void
HeadlessBackend::UpdateSurface(surface_id id, const SurfaceSpec& spec)
{
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	if (surface == NULL)
		return;
	BRect frame = surface->spec.frame;
	BString title = surface->spec.title;
	surface->spec = spec;
	surface->spec.frame = frame;
	surface->spec.title = title;
}

// A hidden window moves to the top of the order too, but only a shown one gets the focus.
void
HeadlessBackend::RaiseSurface(surface_id id)
{
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	if (surface == NULL)
		return;
	fStack.erase(std::remove(fStack.begin(), fStack.end(), id), fStack.end());
	fStack.push_back(id);
	if (surface->shown)
		fFocus = id;
}

// Gives the focus without changing the stacking order; a hidden or unknown window is ignored.
void
HeadlessBackend::FocusSurface(surface_id id)
{
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	if (surface != NULL && surface->shown)
		fFocus = id;
}

// Copies the given rectangles from the window's buffer into the surface kept here. Coordinates are
// the same in both, and the buffer is not used after the call returns.
void
HeadlessBackend::Present(surface_id id, const uint32* bits, int32 width, int32 height,
	int32 bytesPerRow, const IntRect* rects, int32 count)
{
	if (bits == NULL)
		return;
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	if (surface == NULL)
		return;
	Image& pixels = surface->pixels;
	// The buffer and the surface may differ in size for a moment during a resize, so only pixels
	// that exist in both are copied. If either is empty the limit is invalid and every rectangle
	// is skipped.
	IntRect limit(0, 0, min_c(width, pixels.width) - 1, min_c(height, pixels.height) - 1);
	for (int32 i = 0; i < count; i++) {
		IntRect r = rects[i] & limit;
		if (!r.IsValid())
			continue;
		for (int32 y = r.top; y <= r.bottom; y++) {
			// bytesPerRow counts bytes, so the row is found from a byte pointer.
			const uint32* row = (const uint32*)((const uint8*)bits + (size_t)y * bytesPerRow);
			uint32* target = &pixels.pixels[(size_t)y * pixels.width + r.left];
			for (int32 x = 0; x < r.Width(); x++)
				target[x] = row[r.left + x] | 0xff000000;
		}
	}
}

// Hands over all settings whichever field is asked for; the caller picks its own.
status_t
HeadlessBackend::GetInputSetting(InputSettings::Field, InputSettings* settings)
{
	std::lock_guard<std::mutex> guard(fLock);
	*settings = fInputSettings;
	return B_OK;
}

// Only the named field may be copied: callers such as write_setting() fill in that one and leave
// the others at their defaults, which would overwrite what was set before.
status_t
HeadlessBackend::SetInputSetting(InputSettings::Field field, const InputSettings& settings)
{
	std::lock_guard<std::mutex> guard(fLock);
	switch (field) {
		case InputSettings::kKeyRepeatDelay:
			fInputSettings.keyRepeatDelay = settings.keyRepeatDelay;
			break;
		case InputSettings::kKeyRepeatRate:
			fInputSettings.keyRepeatRate = settings.keyRepeatRate;
			break;
		case InputSettings::kClickSpeed:
			fInputSettings.clickSpeed = settings.clickSpeed;
			break;
		case InputSettings::kMouseSpeed:
			fInputSettings.mouseSpeed = settings.mouseSpeed;
			break;
		case InputSettings::kMouseAcceleration:
			fInputSettings.mouseAcceleration = settings.mouseAcceleration;
			break;
		case InputSettings::kMouseType:
			fInputSettings.mouseType = settings.mouseType;
			break;
		case InputSettings::kMouseMap:
			memcpy(fInputSettings.mouseMap, settings.mouseMap, sizeof(settings.mouseMap));
			break;
	}
	return B_OK;
}

// The clipboard and the primary selection are two separate strings in this object; nothing is
// exchanged with other programs.
status_t
HeadlessBackend::GetClipboardText(BString* text)
{
	if (text == NULL)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(fLock);
	*text = fClipboard;
	return B_OK;
}

// NULL empties the clipboard.
status_t
HeadlessBackend::SetClipboardText(const char* text)
{
	std::lock_guard<std::mutex> guard(fLock);
	fClipboard = text != NULL ? text : "";
	return B_OK;
}

status_t
HeadlessBackend::GetPrimaryText(BString* text)
{
	if (text == NULL)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(fLock);
	*text = fPrimary;
	return B_OK;
}

status_t
HeadlessBackend::SetPrimaryText(const char* text)
{
	std::lock_guard<std::mutex> guard(fLock);
	fPrimary = text != NULL ? text : "";
	return B_OK;
}

void
HeadlessBackend::SetCursor(const PointerShape& shape)
{
	std::lock_guard<std::mutex> guard(fLock);
	fCursor = shape;
}

// Nothing lies outside this screen to receive a drag, so the call is only recorded. The latest
// call replaces the one before, while the count goes on, so a test can tell whether there was
// another. The offer stays alive as long as the record holds it.
void
HeadlessBackend::DragOutside(
	const std::shared_ptr<const DragOffer>& offer, BPoint screen, bool released)
{
	std::lock_guard<std::mutex> guard(fLock);
	fDragOutside.offer = offer;
	fDragOutside.screen = screen;
	fDragOutside.released = released;
	fDragOutside.calls++;
}

HeadlessBackend::DragOutsideCall
HeadlessBackend::LastDragOutside()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fDragOutside;
}

void
HeadlessBackend::ShowCursor(bool shown)
{
	std::lock_guard<std::mutex> guard(fLock);
	fCursorShown = shown;
}

// Gives back the shape last set; the cursor is not drawn into screenshots.
PointerShape
HeadlessBackend::Cursor()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fCursor;
}

bool
HeadlessBackend::CursorShown()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fCursorShown;
}

// Called with fLock held. Paints the desktop colour and then the shown windows from bottom to top,
// so that higher ones cover lower ones.
void
HeadlessBackend::_Composite(Image* image)
{
	fill_pixels(*image, fWidth, fHeight, opaque_pixel(ui_color(B_DESKTOP_COLOR)));
	IntRect screen(0, 0, fWidth - 1, fHeight - 1);
	for (surface_id id : fStack) {
		const Surface& surface = fSurfaces[id];
		if (!surface.shown)
			continue;
		int32 left = pixel_coordinate(surface.spec.frame.left);
		int32 top = pixel_coordinate(surface.spec.frame.top);
		const Image& pixels = surface.pixels;
		if (surface.spec.border) {
			// No window manager draws it here: the border goes around the content.
			const int32 b = kModalBorderWidth;
			int32 width = pixels.width + 2 * b, height = pixels.height + 2 * b;
			// Clipped to the screen before the loops, so that a window partly outside cannot write
			// beyond the image.
			IntRect outer = IntRect(left - b, top - b, left + pixels.width - 1 + b,
								top + pixels.height - 1 + b)
				& screen;
			for (int32 y = outer.top; y <= outer.bottom; y++) {
				for (int32 x = outer.left; x <= outer.right; x++) {
					// Position within the bordered window: the outermost pixel at left - b has bx
					// 0. The content's own pixels are skipped, as they are copied below.
					int32 bx = x - left + b, by = y - top + b;
					if (bx >= b && bx < width - b && by >= b && by < height - b)
						continue;
					image->pixels[(size_t)y * fWidth + x] =
						modal_border_pixel(bx, by, width, height);
				}
			}
		}
		IntRect area =
			IntRect(left, top, left + pixels.width - 1, top + pixels.height - 1) & screen;
		// For a window that starts at -20, area.left is 0 and copying begins at column 20 of its
		// pixels.
		for (int32 y = area.top; y <= area.bottom; y++) {
			memcpy(&image->pixels[(size_t)y * fWidth + area.left],
				&pixels.pixels[(size_t)(y - top) * pixels.width + (area.left - left)],
				area.Width() * sizeof(uint32));
		}
	}
}

status_t
HeadlessBackend::CaptureScreen(Image* image)
{
	if (image == NULL)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(fLock);
	_Composite(image);
	return B_OK;
}

// Gives the content alone, without border, even if the window is hidden or covered by others.
status_t
HeadlessBackend::CaptureSurface(surface_id id, Image* image)
{
	if (image == NULL)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	if (surface == NULL)
		return B_BAD_VALUE;
	*image = surface->pixels;
	return B_OK;
}

status_t
HeadlessBackend::GetSurfaceSpec(surface_id id, SurfaceSpec* spec)
{
	if (spec == NULL)
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	if (surface == NULL)
		return B_BAD_VALUE;
	*spec = surface->spec;
	return B_OK;
}

// Listed from bottom to top.
std::vector<surface_id>
HeadlessBackend::ShownSurfaces()
{
	std::lock_guard<std::mutex> guard(fLock);
	std::vector<surface_id> shown;
	for (surface_id id : fStack) {
		if (fSurfaces[id].shown)
			shown.push_back(id);
	}
	return shown;
}

// Called with fLock held. Searches from the top down, so the window seen at that point wins. A
// frame from 10 to 109 takes x from 9.5 up to but not including 109.5, its 100 pixels. A border
// does not count as part of the window.
surface_id
HeadlessBackend::_SurfaceAt(BPoint screen)
{
	for (auto it = fStack.rbegin(); it != fStack.rend(); ++it) {
		const Surface& surface = fSurfaces[*it];
		BRect frame = surface.spec.frame;
		// Whole pixels: the surface covers its frame's pixels, edges included.
		if (surface.shown && screen.x >= frame.left - 0.5f && screen.x < frame.right + 0.5f
			&& screen.y >= frame.top - 0.5f && screen.y < frame.bottom + 0.5f) {
			return *it;
		}
	}
	return -1;
}

surface_id
HeadlessBackend::SurfaceAt(BPoint screen)
{
	std::lock_guard<std::mutex> guard(fLock);
	return _SurfaceAt(screen);
}

surface_id
HeadlessBackend::FocusedSurface()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fFocus;
}

BRect
HeadlessBackend::SurfaceFrame(surface_id id)
{
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	return surface != NULL ? surface->spec.frame : BRect();
}

BString
HeadlessBackend::SurfaceTitle(surface_id id)
{
	std::lock_guard<std::mutex> guard(fLock);
	Surface* surface = _Find(id);
	return surface != NULL ? surface->spec.title : BString();
}

// Takes fLock through CaptureScreen() and so must be called without it; the file is written after
// the lock is released.
status_t
HeadlessBackend::WriteScreenshot(const char* path)
{
	Image image;
	CaptureScreen(&image);
	return write_png(path, image);
}

void
HeadlessBackend::SetScreenshotPath(const char* path)
{
	std::lock_guard<std::mutex> guard(fLock);
	fScreenshotPath = path != NULL ? path : "";
}

// Writes the screenshot if a path is set. The watcher thread calls it as well, so it may run while
// the program goes on.
void
HeadlessBackend::Quitting()
{
	BString path;
	{
		// The path is copied in a block of its own because WriteScreenshot() takes the same lock,
		// which cannot be taken twice.
		std::lock_guard<std::mutex> guard(fLock);
		path = fScreenshotPath;
	}
	if (path.IsEmpty())
		return;
	status_t status = WriteScreenshot(path.String());
	if (status != B_OK) {
		fprintf(stderr, "could not write the screenshot %s: %s\n", path.String(),
			_vkit_status_string(status));
	}
}

// Fills in the surface under the point and the position relative to its upper left corner. Returns
// false where there is only desktop, and the callers then drop the event. Takes fLock itself.
bool
HeadlessBackend::_PlaceAt(InputEvent* event, BPoint screen)
{
	std::lock_guard<std::mutex> guard(fLock);
	event->surface = _SurfaceAt(screen);
	if (event->surface < 0)
		return false;
	event->where = screen - fSurfaces[event->surface].spec.frame.LeftTop();
	event->screen = screen;
	return true;
}

// An event that already carries a time keeps it; otherwise it gets the present one.
void
HeadlessBackend::_Deliver(InputEvent event)
{
	// Called with fSinkLock held and fLock free, so the sink may call the backend.
	if (event.when == 0)
		event.when = system_time();
	InputSink* sink;
	{
		std::lock_guard<std::mutex> guard(fLock);
		sink = fSink;
	}
	if (sink != NULL)
		sink->InputReceived(event);
}

// Works out the events under fLock and delivers them after releasing it, so the sink may call
// back. fSinkLock is held throughout, which keeps events injected by two threads from mixing.
void
HeadlessBackend::_MouseEvent(
	InputEvent::Kind kind, BPoint screen, uint32 buttons, uint32 modifiers, int32 clicks)
{
	std::lock_guard<std::mutex> sinkGuard(fSinkLock);
	std::vector<InputEvent> events;
	{
		std::lock_guard<std::mutex> guard(fLock);
		surface_id under = _SurfaceAt(screen);
		// From the first button down until the release, the window that was pressed gets all mouse
		// events, even when the pointer has left it. With its left edge at 100 and the pointer at
		// 90, where.x is -10.
		surface_id target = fGrabSurface >= 0 ? fGrabSurface : under;
		if (kind == InputEvent::kMouseDown) {
			if (fGrabSurface < 0)
				fGrabSurface = under;
			target = fGrabSurface;
			// Buttons add up: a second one pressed during a drag is reported together with the
			// first.
			fButtons |= buttons;
		}
		// A release lets go of all buttons at once. A move reports the buttons held since the
		// press, and the caller's value only if none is held.
		if (kind == InputEvent::kMouseUp) {
			buttons = 0;
			fButtons = 0;
		} else if (kind != InputEvent::kMouseDown) {
			buttons = fButtons != 0 ? fButtons : buttons;
		} else {
			buttons = fButtons;
		}
		// The window the pointer was over hears of its leaving before another gets the event.
		// During a grab nothing is left.
		if (fPointerSurface >= 0 && fPointerSurface != target && fGrabSurface < 0) {
			InputEvent exited;
			exited.kind = InputEvent::kMouseExited;
			exited.surface = fPointerSurface;
			exited.screen = screen;
			Surface* old = _Find(fPointerSurface);
			if (old != NULL)
				exited.where = screen - old->spec.frame.LeftTop();
			exited.modifiers = modifiers;
			events.push_back(exited);
		}
		if (target >= 0) {
			InputEvent event;
			event.kind = kind;
			event.surface = target;
			event.screen = screen;
			event.where = screen - fSurfaces[target].spec.frame.LeftTop();
			event.buttons = buttons;
			event.modifiers = modifiers;
			event.clicks = clicks;
			events.push_back(event);
		}
		if (kind == InputEvent::kMouseUp) {
			// Cleared only now, so that the release itself still went to the grabbing window. That
			// window stays fPointerSurface, so if the pointer is elsewhere, the next move tells it
			// that the pointer has left.
			fGrabSurface = -1;
			fPointerSurface = target;
		} else {
			fPointerSurface = target;
		}
	}
	for (const InputEvent& event : events)
		_Deliver(event);
}

void
HeadlessBackend::InjectMouseMoved(BPoint screen, uint32 buttons, uint32 modifiers)
{
	_MouseEvent(InputEvent::kMouseMoved, screen, buttons, modifiers, 0);
}

void
HeadlessBackend::InjectMouseDown(BPoint screen, uint32 buttons, uint32 modifiers, int32 clicks)
{
	_MouseEvent(InputEvent::kMouseDown, screen, buttons, modifiers, clicks);
}

void
HeadlessBackend::InjectMouseUp(BPoint screen, uint32 modifiers)
{
	_MouseEvent(InputEvent::kMouseUp, screen, 0, modifiers, 0);
}

// The wheel goes to the window under the pointer, even while another has grabbed the mouse.
void
HeadlessBackend::InjectMouseWheel(BPoint screen, float dx, float dy, uint32 modifiers)
{
	std::lock_guard<std::mutex> sinkGuard(fSinkLock);
	InputEvent event;
	event.kind = InputEvent::kMouseWheel;
	if (!_PlaceAt(&event, screen))
		return;
	event.wheelX = dx;
	event.wheelY = dy;
	event.modifiers = modifiers;
	_Deliver(event);
}

void
HeadlessBackend::InjectFilesDropped(BPoint screen, const std::vector<std::string>& paths)
{
	std::lock_guard<std::mutex> sinkGuard(fSinkLock);
	InputEvent event;
	event.kind = InputEvent::kFilesDropped;
	if (!_PlaceAt(&event, screen))
		return;
	event.paths = paths;
	_Deliver(event);
}

void
HeadlessBackend::InjectTextDropped(BPoint screen, const std::string& text)
{
	_InjectDropped(InputEvent::kTextDropped, screen, text);
}

void
HeadlessBackend::InjectMessageDropped(BPoint screen, const std::string& flattened)
{
	_InjectDropped(InputEvent::kMessageDropped, screen, flattened);
}

void
HeadlessBackend::_InjectDropped(InputEvent::Kind kind, BPoint screen, const std::string& text)
{
	std::lock_guard<std::mutex> sinkGuard(fSinkLock);
	InputEvent event;
	event.kind = kind;
	if (!_PlaceAt(&event, screen))
		return;
	event.text = text;
	_Deliver(event);
}

// NULL leaves the event's bytes as they were. strncpy() does not terminate a text that fills the
// space, so the last byte is set by hand and longer texts are cut.
static void
key_event(
	InputEvent& event, InputEvent::Kind kind, const char* bytes, int32 rawKey, uint32 modifiers)
{
	event.kind = kind;
	if (bytes != NULL) {
		strncpy(event.bytes, bytes, sizeof(event.bytes) - 1);
		event.bytes[sizeof(event.bytes) - 1] = '\0';
	}
	event.rawKey = rawKey;
	event.modifiers = modifiers;
}

// Keys go to the window with the focus, wherever the pointer is; without a focus they are dropped.
void
HeadlessBackend::InjectKeyDown(const char* bytes, int32 rawKey, uint32 modifiers)
{
	std::lock_guard<std::mutex> sinkGuard(fSinkLock);
	InputEvent event;
	key_event(event, InputEvent::kKeyDown, bytes, rawKey, modifiers);
	{
		std::lock_guard<std::mutex> guard(fLock);
		event.surface = fFocus;
	}
	if (event.surface >= 0)
		_Deliver(event);
}

void
HeadlessBackend::InjectKeyUp(const char* bytes, int32 rawKey, uint32 modifiers)
{
	std::lock_guard<std::mutex> sinkGuard(fSinkLock);
	InputEvent event;
	key_event(event, InputEvent::kKeyUp, bytes, rawKey, modifiers);
	{
		std::lock_guard<std::mutex> guard(fLock);
		event.surface = fFocus;
	}
	if (event.surface >= 0)
		_Deliver(event);
}

// Only passes the request on; the surface stays until DestroySurface() is called.
void
HeadlessBackend::InjectCloseRequested(surface_id id)
{
	InputEvent event;
	event.kind = InputEvent::kCloseRequested;
	event.surface = id;
	InjectEvent(event);
}

// Acts as a person dragging the window's edge would: a direction the window does not allow keeps
// its size, and the event is sent all the same.
void
HeadlessBackend::InjectResized(surface_id id, float width, float height)
{
	InputEvent event;
	event.kind = InputEvent::kResized;
	event.surface = id;
	{
		// The lock must be free again before ResizeSurface(), which takes it too.
		std::lock_guard<std::mutex> guard(fLock);
		Surface* surface = _Find(id);
		if (surface == NULL)
			return;
		BRect frame = surface->spec.frame;
		if (!surface->spec.resizableWidth)
			width = frame.Width();
		if (!surface->spec.resizableHeight)
			height = frame.Height();
		event.frame = BRect(frame.left, frame.top, frame.left + width, frame.top + height);
	}
	// Resized before the event is sent, so a sink that asks for the frame already gets the new
	// one.
	ResizeSurface(id, event.frame.Width(), event.frame.Height());
	InjectEvent(event);
}

// Delivers the event as given, without looking for a window or touching the grab, focus or button
// state. It must not be called from within the sink, which runs with fSinkLock held.
void
HeadlessBackend::InjectEvent(const InputEvent& event)
{
	std::lock_guard<std::mutex> sinkGuard(fSinkLock);
	_Deliver(event);
}

} // namespace vkit
