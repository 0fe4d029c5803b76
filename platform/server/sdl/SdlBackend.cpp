/* The SDL backend: windows on a Linux desktop, their input and their pixels shown. */

#include "server/sdl/SdlBackend.h"
#include "server/sdl/XInputSettings.h"

#include <InterfaceDefs.h>

#include "interface/FontEngine.h"
#include "interface/Pixels.h"
#include "server/sdl/Xdnd.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <thread>

namespace vkit {

namespace {

// Pixels along an extent as BRect counts it; at least one, as SDL wants.
int32
pixel_count(float extent)
{
	return max_c(min_c(pixel_coordinate(extent) + 1, 16384), 1);
}

int32
whole(float value)
{
	return pixel_coordinate(value);
}

uint32
kit_modifiers(SDL_Keymod mod)
{
	uint32 m = 0;
	if (mod & KMOD_LSHIFT)
		m |= B_SHIFT_KEY | B_LEFT_SHIFT_KEY;
	if (mod & KMOD_RSHIFT)
		m |= B_SHIFT_KEY | B_RIGHT_SHIFT_KEY;
	if (mod & KMOD_LCTRL)
		m |= B_COMMAND_KEY | B_LEFT_COMMAND_KEY;
	if (mod & KMOD_RCTRL)
		m |= B_COMMAND_KEY | B_RIGHT_COMMAND_KEY;
	if (mod & KMOD_LALT)
		m |= B_OPTION_KEY | B_LEFT_OPTION_KEY;
	if (mod & KMOD_RALT)
		m |= B_OPTION_KEY | B_RIGHT_OPTION_KEY;
	if (mod & KMOD_LGUI)
		m |= B_CONTROL_KEY | B_LEFT_CONTROL_KEY;
	if (mod & KMOD_RGUI)
		m |= B_CONTROL_KEY | B_RIGHT_CONTROL_KEY;
	if (mod & KMOD_CAPS)
		m |= B_CAPS_LOCK;
	if (mod & KMOD_NUM)
		m |= B_NUM_LOCK;
	if (mod & KMOD_SCROLL)
		m |= B_SCROLL_LOCK;
	return m;
}

bool
shortcut_modifiers_held(SDL_Keymod mod)
{
	return (mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0;
}

// The platform's key code of a key: where it sits on a US keyboard (0 for keys it has not).
int32
kit_key_code(SDL_Scancode scancode)
{
	static const uint8 kLetters[26] = {0x3c, 0x50, 0x4e, 0x3e, 0x29, 0x3f, 0x40, 0x41, 0x2e, 0x42,
		0x43, 0x44, 0x52, 0x51, 0x2f, 0x30, 0x27, 0x2a, 0x3d, 0x2b, 0x2d, 0x4f, 0x28, 0x4d, 0x2c,
		0x4c};
	if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
		return kLetters[scancode - SDL_SCANCODE_A];
	if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
		return 0x12 + (scancode - SDL_SCANCODE_1);
	if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
		return B_F1_KEY + (scancode - SDL_SCANCODE_F1);
	static const struct {
		SDL_Scancode scancode;
		uint8 code;
	} kKeys[] = {
		{SDL_SCANCODE_ESCAPE, 0x01},
		{SDL_SCANCODE_PRINTSCREEN, B_PRINT_KEY},
		{SDL_SCANCODE_SCROLLLOCK, B_SCROLL_KEY},
		{SDL_SCANCODE_PAUSE, B_PAUSE_KEY},
		{SDL_SCANCODE_GRAVE, 0x11},
		{SDL_SCANCODE_MINUS, 0x1c},
		{SDL_SCANCODE_EQUALS, 0x1d},
		{SDL_SCANCODE_BACKSPACE, 0x1e},
		{SDL_SCANCODE_INSERT, 0x1f},
		{SDL_SCANCODE_HOME, 0x20},
		{SDL_SCANCODE_PAGEUP, 0x21},
		{SDL_SCANCODE_NUMLOCKCLEAR, 0x22},
		{SDL_SCANCODE_KP_DIVIDE, 0x23},
		{SDL_SCANCODE_KP_MULTIPLY, 0x24},
		{SDL_SCANCODE_KP_MINUS, 0x25},
		{SDL_SCANCODE_TAB, 0x26},
		{SDL_SCANCODE_LEFTBRACKET, 0x31},
		{SDL_SCANCODE_RIGHTBRACKET, 0x32},
		{SDL_SCANCODE_BACKSLASH, 0x33},
		{SDL_SCANCODE_NONUSHASH, 0x33},
		{SDL_SCANCODE_DELETE, 0x34},
		{SDL_SCANCODE_END, 0x35},
		{SDL_SCANCODE_PAGEDOWN, 0x36},
		{SDL_SCANCODE_KP_7, 0x37},
		{SDL_SCANCODE_KP_8, 0x38},
		{SDL_SCANCODE_KP_9, 0x39},
		{SDL_SCANCODE_KP_PLUS, 0x3a},
		{SDL_SCANCODE_CAPSLOCK, 0x3b},
		{SDL_SCANCODE_SEMICOLON, 0x45},
		{SDL_SCANCODE_APOSTROPHE, 0x46},
		{SDL_SCANCODE_RETURN, 0x47},
		{SDL_SCANCODE_KP_4, 0x48},
		{SDL_SCANCODE_KP_5, 0x49},
		{SDL_SCANCODE_KP_6, 0x4a},
		{SDL_SCANCODE_LSHIFT, 0x4b},
		{SDL_SCANCODE_COMMA, 0x53},
		{SDL_SCANCODE_PERIOD, 0x54},
		{SDL_SCANCODE_SLASH, 0x55},
		{SDL_SCANCODE_RSHIFT, 0x56},
		{SDL_SCANCODE_UP, 0x57},
		{SDL_SCANCODE_KP_1, 0x58},
		{SDL_SCANCODE_KP_2, 0x59},
		{SDL_SCANCODE_KP_3, 0x5a},
		{SDL_SCANCODE_KP_ENTER, 0x5b},
		{SDL_SCANCODE_LCTRL, 0x5c},
		{SDL_SCANCODE_LALT, 0x5d},
		{SDL_SCANCODE_SPACE, 0x5e},
		{SDL_SCANCODE_RALT, 0x5f},
		{SDL_SCANCODE_RCTRL, 0x60},
		{SDL_SCANCODE_LEFT, 0x61},
		{SDL_SCANCODE_DOWN, 0x62},
		{SDL_SCANCODE_RIGHT, 0x63},
		{SDL_SCANCODE_KP_0, 0x64},
		{SDL_SCANCODE_KP_PERIOD, 0x65},
		{SDL_SCANCODE_LGUI, 0x66},
		{SDL_SCANCODE_RGUI, 0x67},
		{SDL_SCANCODE_APPLICATION, 0x68},
		{SDL_SCANCODE_NONUSBACKSLASH, 0x69},
		{SDL_SCANCODE_KP_EQUALS, 0x6a},
	};
	for (const auto& key : kKeys) {
		if (key.scancode == scancode)
			return key.code;
	}
	return 0;
}

// The kit's byte for a key that types no text; 0 for keys that do (or nothing at all).
char
special_key_byte(SDL_Keycode key)
{
	switch (key) {
		case SDLK_BACKSPACE:
			return B_BACKSPACE;
		case SDLK_RETURN:
		case SDLK_KP_ENTER:
			return B_ENTER;
		case SDLK_TAB:
			return B_TAB;
		case SDLK_ESCAPE:
			return B_ESCAPE;
		case SDLK_LEFT:
			return B_LEFT_ARROW;
		case SDLK_RIGHT:
			return B_RIGHT_ARROW;
		case SDLK_UP:
			return B_UP_ARROW;
		case SDLK_DOWN:
			return B_DOWN_ARROW;
		case SDLK_INSERT:
			return B_INSERT;
		case SDLK_DELETE:
			return B_DELETE;
		case SDLK_HOME:
			return B_HOME;
		case SDLK_END:
			return B_END;
		case SDLK_PAGEUP:
			return B_PAGE_UP;
		case SDLK_PAGEDOWN:
			return B_PAGE_DOWN;
		default:
			break;
	}
	if ((key >= SDLK_F1 && key <= SDLK_F12) || key == SDLK_PRINTSCREEN || key == SDLK_SCROLLLOCK
		|| key == SDLK_PAUSE)
		return B_FUNCTION_KEY;
	return 0;
}

uint32
button_bit(uint8 button)
{
	switch (button) {
		case SDL_BUTTON_LEFT:
			return B_PRIMARY_MOUSE_BUTTON;
		case SDL_BUTTON_RIGHT:
			return B_SECONDARY_MOUSE_BUTTON;
		case SDL_BUTTON_MIDDLE:
			return B_TERTIARY_MOUSE_BUTTON;
		default:
			return 0;
	}
}

uint32
button_bits(uint32 state)
{
	uint32 bits = 0;
	if (state & SDL_BUTTON_LMASK)
		bits |= B_PRIMARY_MOUSE_BUTTON;
	if (state & SDL_BUTTON_RMASK)
		bits |= B_SECONDARY_MOUSE_BUTTON;
	if (state & SDL_BUTTON_MMASK)
		bits |= B_TERTIARY_MOUSE_BUTTON;
	return bits;
}

} // namespace

class SdlBackend : public DisplayBackend {
public:
	SdlBackend();
	virtual ~SdlBackend();
	status_t Start();
	void EndBeforeExit();

	virtual const char* Name() const { return "sdl"; }
	virtual BRect ScreenFrame();
	virtual void SetInputSink(InputSink* sink);

	virtual surface_id CreateSurface(const SurfaceSpec& spec);
	virtual void DestroySurface(surface_id id);
	virtual void ShowSurface(surface_id id);
	virtual void HideSurface(surface_id id);
	virtual void MoveSurface(surface_id id, BPoint leftTop);
	virtual void ResizeSurface(surface_id id, float width, float height);
	virtual void SetSurfaceTitle(surface_id id, const char* title);
	virtual void UpdateSurface(surface_id id, const SurfaceSpec& spec);
	virtual void MinimizeSurface(surface_id id, bool minimize);
	virtual void RaiseSurface(surface_id id);
	virtual void FocusSurface(surface_id id);
	virtual void Present(surface_id id, const uint32* bits, int32 width, int32 height,
		int32 bytesPerRow, const IntRect* rects, int32 count);
	virtual void Sync();

	virtual status_t GetClipboardText(BString* text);
	virtual status_t SetClipboardText(const char* text);
	virtual status_t GetPrimaryText(BString* text);
	virtual status_t SetPrimaryText(const char* text);
	virtual void SetCursor(const PointerShape& shape);
	virtual void ShowCursor(bool shown);
	virtual status_t CaptureScreen(Image*) { return B_UNSUPPORTED; }
	// X's settings, but for the double click's time, which SDL counts.
	virtual status_t GetInputSetting(InputSettings::Field field, InputSettings* settings);
	virtual status_t SetInputSetting(InputSettings::Field field, const InputSettings& settings);
	virtual void DragOutside(
		const std::shared_ptr<const DragOffer>& offer, BPoint screen, bool released);

private:
	// What other threads share with the display thread, under fLock.
	struct Shadow {
		Image pixels;
		std::vector<IntRect> dirty;
		bool flushQueued = false;
	};

	// What only the display thread touches.
	struct Window {
		SDL_Window* window = nullptr;
		BRect frame; // where the content should be
		bool shown = false;
		// Until then a move is the window manager's placement, not the person's: the content
		// goes back where it was asked to be.
		bigtime_t placing = 0;
		bool resizableWidth = true;
		bool resizableHeight = true;
		// The size limits, as BRect counts them.
		float minWidth = 0;
		float maxWidth = 32768;
		float minHeight = 0;
		float maxHeight = 32768;
		bool minimized = false; // iconified by us or the window manager
		// The window manager's minimizes and restores still to come that answer what the
		// program asked for (not the person's), while they are recent.
		int32 ownMinimizes = 0;
		int32 ownRestores = 0;
		bigtime_t ownAskedUntil = 0;
		// Whether the minimize or restore just reported is the program's own answer.
		bool OwnStateChange(bool minimized)
		{
			if (system_time() > ownAskedUntil)
				ownMinimizes = ownRestores = 0;
			int32& own = minimized ? ownMinimizes : ownRestores;
			if (own == 0)
				return false;
			own--;
			return true;
		}
		bool limited = false; // SDL has been given size limits
		// The X window, where the display is X's: placed, stacked and described through
		// Xlib, so that a window manager keeps the content where the program put it.
		Display* xDisplay = nullptr;
		XID xWindow = 0;
		// The border drawn around the content where no window manager draws it: the SDL
		// window is that much larger on every side.
		int32 inset = 0;
	};

	void _Run();
	bool _Queue(std::function<void()> command);
	void _Call(std::function<void()> command);
	void _RunCommands();
	void _Flush(surface_id id, bool everything);
	void _LimitSize(Window& w);
	void _DescribeToX(Window& w, const SurfaceSpec& spec);
	void _DescribeKind(Window& w, const SurfaceSpec& spec);
	void _ShowWindow(surface_id id);
	void _HideWindow(surface_id id);
	void _KeepContentPlace(const Window& w);
	void _Place(Window& w);
	void _CheckPlace(surface_id id);
	void _HandleEvent(const SDL_Event& event);
	void _HandleWindowEvent(const SDL_WindowEvent& event);
	void _Deliver(InputEvent& event);
	void _DeliverDrop(XdndDrop& drop);
	surface_id _SurfaceOf(uint32 windowID);
	int32 _Inset(surface_id id);
	BPoint _ScreenPoint(surface_id id, int32 x, int32 y);
	bool _OnDisplayThread() const { return std::this_thread::get_id() == fThreadId; }

	std::thread fThread;
	std::thread::id fThreadId;
	uint32 fWakeEvent;
	std::mutex fPushLock;
	bool fClosed; // SDL has been shut down: nobody may wake the thread any more

	std::mutex fLock;
	std::condition_variable fStarted;
	bool fStartDone;
	status_t fStartStatus;
	bool fQuit;
	bool fEndingProgram; // the display thread's only
	bool fEnded;         // the display thread has stopped for the program's end
	std::condition_variable fEndedCond;
	std::deque<std::function<void()>> fCommands;
	std::map<surface_id, Shadow> fShadows;
	surface_id fNextId;
	BRect fScreen;
	InputSink* fSink;

	std::map<surface_id, Window> fWindows;
	std::map<uint32, surface_id> fByWindowID;
	uint32 fButtons;
	SDL_Keycode fPendingKey; // a key down that waits for its text
	std::atomic<bigtime_t> fClickSpeed;
	XID fGroupLeader; // the X window that the application's windows are a group of
	// The surface that FocusSurface() asked a window manager to focus, until it has; the
	// manager's own focus changes are reported only while none is pending.
	surface_id fFocusAsked;
	bigtime_t fFocusAskedWhen;
	surface_id fFocused;
	// Files and text of a drop that has begun and not yet completed.
	std::vector<std::string> fDropped;
	std::string fDroppedText;
	bool fDroppedHasText = false;
	bool fDropping;
	XdndSource fXdnd;       // the program's drags over other programs' windows
	XdndTarget fXdndTarget; // other programs' drags over the program's windows
	// A press that left its window without SDL keeping the pointer for it (no window has
	// the keyboard, as where no window manager runs): the pointer is followed where the
	// display has it until the release, so that drags reach other programs.
	surface_id fFollowing = -1;
	SDL_TimerID fFollowTimer = 0;
	BPoint fFollowedAt;
	void _Follow();
	void _StopFollowing();
	// Where the pointer is on the screen and which buttons are held, as the display has them
	// now (SDL's own idea of them may be old).
	uint32 _PointerNow(BPoint* screen);
};


namespace {

typedef int (*XErrorFunction)(Display*, XErrorEvent*);
XErrorFunction sPreviousXErrorHandler = nullptr;

// SDL wakes its thread with an event sent to one of its windows over a connection of its own,
// so the X server may see that window destroyed first: Xlib's own handler would end the
// program for it. The thread is awake anyway; every other error goes on as before.
int
ignore_lost_wake_up(Display* display, XErrorEvent* error)
{
	if (error->request_code == X_SendEvent && error->error_code == BadWindow)
		return 0;
	return sPreviousXErrorHandler != nullptr ? sPreviousXErrorHandler(display, error) : 0;
}

// SDL loads the X library itself; the handler goes in once it is there.
void
install_x_error_handler()
{
	const char* driver = SDL_GetCurrentVideoDriver();
	if (driver == NULL || strcmp(driver, "x11") != 0)
		return;
	void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
	if (x11 == NULL)
		return;
	typedef XErrorFunction (*SetHandler)(XErrorFunction);
	SetHandler set = (SetHandler)dlsym(x11, "XSetErrorHandler");
	if (set != NULL)
		sPreviousXErrorHandler = set(ignore_lost_wake_up);
	dlclose(x11);
}

// Whether a window manager runs on the X display: one names its check window on the root
// window. True where the display is not X's, whose compositor keeps the keyboard.
bool
window_manager_runs(Display* display)
{
	if (display == nullptr)
		return true;
	Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
	Atom type = None;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = NULL;
	bool runs = check != None
		&& XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
			   &type, &format, &count, &after, &data)
			== Success
		&& data != NULL && count == 1;
	if (data != NULL)
		XFree(data);
	return runs;
}

void
set_atoms(Display* display, XID window, const char* property, const char* const* names, int count)
{
	std::vector<Atom> atoms;
	for (int i = 0; i < count; i++)
		atoms.push_back(XInternAtom(display, names[i], False));
	XChangeProperty(display, window, XInternAtom(display, property, False), XA_ATOM, 32,
		PropModeReplace, (const unsigned char*)atoms.data(), (int)atoms.size());
}

// What taskbars and window switchers read: class, process, machine and icons.
void
describe_application(Display* display, XID window, const SurfaceSpec& spec)
{
	XClassHint hint;
	hint.res_name = const_cast<char*>(spec.appName.String());
	hint.res_class = const_cast<char*>(spec.appClass.String());
	XSetClassHint(display, window, &hint);
	long pid = getpid();
	XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
		PropModeReplace, (const unsigned char*)&pid, 1);
	char host[256] = {};
	if (gethostname(host, sizeof(host) - 1) == 0) {
		XChangeProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
			(const unsigned char*)host, (int)strlen(host));
	}
	// Width, height, then the pixels, each a CARDINAL (a long to Xlib), for every size.
	std::vector<long> icon;
	for (const Image& image : spec.icons) {
		icon.push_back(image.width);
		icon.push_back(image.height);
		for (uint32 pixel : image.pixels)
			icon.push_back((long)pixel);
	}
	Atom iconAtom = XInternAtom(display, "_NET_WM_ICON", False);
	if (icon.empty()) {
		XDeleteProperty(display, window, iconAtom);
	} else {
		XChangeProperty(display, window, iconAtom, XA_CARDINAL, 32, PropModeReplace,
			(const unsigned char*)icon.data(), (int)icon.size());
	}
}

// How long after a window is shown its moves count as the window manager's placement.
const bigtime_t kPlacingTime = 2000000;
// How long a focus asked of a window manager keeps its changes on the way from being reported.
const bigtime_t kFocusAnswerTime = 2000000;

// The backend to end when the program ends; guarded by sLivingLock against its deletion.
std::mutex sLivingLock;
std::atomic<SdlBackend*> sLiving(nullptr);

} // namespace

SdlBackend::SdlBackend() :
	fWakeEvent((uint32)-1),
	fClosed(false),
	fStartDone(false),
	fStartStatus(B_NO_INIT),
	fQuit(false),
	fEndingProgram(false),
	fEnded(false),
	fNextId(1),
	fSink(NULL),
	fButtons(0),
	fPendingKey(SDLK_UNKNOWN),
	fClickSpeed(500000),
	fGroupLeader(0),
	fFocusAsked(-1),
	fFocusAskedWhen(0),
	fFocused(-1),
	fDropping(false)
{
}

status_t
SdlBackend::Start()
{
	fThread = std::thread(&SdlBackend::_Run, this);
	std::unique_lock<std::mutex> lock(fLock);
	fStarted.wait(lock, [this]() { return fStartDone; });
	return fStartStatus;
}

SdlBackend::~SdlBackend()
{
	fXdndTarget.Stop();
	{
		std::lock_guard<std::mutex> guard(sLivingLock);
		SdlBackend* self = this;
		sLiving.compare_exchange_strong(self, nullptr);
	}
	{
		// Stopped for the program's end: the thread waits for the process to go.
		std::lock_guard<std::mutex> guard(fLock);
		if (fEnded) {
			fThread.detach();
			return;
		}
	}
	if (fThread.joinable() && fStartStatus != B_OK) {
		fThread.join();
	} else if (fThread.joinable()) {
		_Queue([this]() {
			_StopFollowing();
			for (auto& entry : fWindows)
				SDL_DestroyWindow(entry.second.window);
			fWindows.clear();
			fByWindowID.clear();
			fQuit = true;
		});
		fThread.join();
	}
}

void
SdlBackend::_Run()
{
	fThreadId = std::this_thread::get_id();
	// The kit draws everything itself: without this, SDL backs window surfaces with an
	// OpenGL renderer, which is slower to start and far bigger.
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
	SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
	SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
	status_t status = B_OK;
	BRect screen(0, 0, 1023, 767);
	if (SDL_Init(SDL_INIT_VIDEO) != 0) {
		status = B_ERROR;
		fprintf(stderr, "SDL: %s\n", SDL_GetError());
	} else {
		install_x_error_handler();
		fWakeEvent = SDL_RegisterEvents(1);
		SDL_Rect bounds;
		if (SDL_GetDisplayBounds(0, &bounds) == 0)
			screen = BRect(bounds.x, bounds.y, bounds.x + bounds.w - 1, bounds.y + bounds.h - 1);
		SDL_StartTextInput();
		// The X events of windows that are not SDL's: the drags to other programs.
		SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
	}
	{
		std::lock_guard<std::mutex> guard(fLock);
		fScreen = screen;
		fStartStatus = status;
		fStartDone = true;
	}
	fStarted.notify_all();
	if (status != B_OK)
		return;

	while (!fQuit) {
		SDL_Event event;
		if (SDL_WaitEvent(&event) == 0)
			continue;
		do {
			if (event.type == fWakeEvent)
				_RunCommands();
			else
				_HandleEvent(event);
		} while (!fQuit && SDL_PollEvent(&event));
	}
	// No other thread may be inside SDL_PushEvent while SDL goes away, and none may queue a
	// command after the last ones have run.
	{
		std::lock_guard<std::mutex> guard(fPushLock);
		fClosed = true;
	}
	_RunCommands();
	_StopFollowing();
	if (fEndingProgram) {
		// At the program's end SDL stays up and the thread waits here for the process to go:
		// shutting SDL down puts Xlib's own error handler back before it closes the
		// connections, and a late error for a lost wake-up would then end the program with a
		// failure.
		std::unique_lock<std::mutex> lock(fLock);
		fEnded = true;
		fEndedCond.notify_all();
		fEndedCond.wait(lock, []() { return false; });
	}
	SDL_StopTextInput();
	SDL_Quit();
}

void
SdlBackend::EndBeforeExit()
{
	// The program is ending: the display thread must be done with SDL and the X library
	// before the libraries' own clean-up runs, or it uses what that clean-up destroyed.
	if (!fThread.joinable() || fStartStatus != B_OK || _OnDisplayThread())
		return;
	fXdndTarget.Stop();
	if (!_Queue([this]() {
			fEndingProgram = true;
			fQuit = true;
		}))
		return;
	std::unique_lock<std::mutex> lock(fLock);
	// A display thread held up by the ending program itself is left alone.
	fEndedCond.wait_for(lock, std::chrono::seconds(5), [this]() { return fEnded; });
}

bool
SdlBackend::_Queue(std::function<void()> command)
{
	// Once SDL is shut down nothing runs any more commands: they are dropped.
	std::lock_guard<std::mutex> pushGuard(fPushLock);
	if (fClosed)
		return false;
	{
		std::lock_guard<std::mutex> guard(fLock);
		fCommands.push_back(std::move(command));
	}
	SDL_Event wake;
	SDL_zero(wake);
	wake.type = fWakeEvent;
	SDL_PushEvent(&wake);
	return true;
}

void
SdlBackend::_Call(std::function<void()> command)
{
	if (_OnDisplayThread()) {
		command();
		return;
	}
	std::promise<void> done;
	std::future<void> finished = done.get_future();
	if (!_Queue([&command, &done]() {
			command();
			done.set_value();
		}))
		return;
	finished.wait();
}

void
SdlBackend::_RunCommands()
{
	std::deque<std::function<void()>> commands;
	{
		std::lock_guard<std::mutex> guard(fLock);
		commands.swap(fCommands);
	}
	for (auto& command : commands)
		command();
}

BRect
SdlBackend::ScreenFrame()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fScreen;
}

void
SdlBackend::SetInputSink(InputSink* sink)
{
	_Call([this, sink]() { fSink = sink; });
}

surface_id
SdlBackend::CreateSurface(const SurfaceSpec& spec)
{
	surface_id id;
	{
		std::lock_guard<std::mutex> guard(fLock);
		id = fNextId++;
		Shadow& shadow = fShadows[id];
		shadow.pixels.width = pixel_count(spec.frame.Width());
		shadow.pixels.height = pixel_count(spec.frame.Height());
		shadow.pixels.pixels.assign((size_t)shadow.pixels.width * shadow.pixels.height,
			opaque_pixel(ui_color(B_PANEL_BACKGROUND_COLOR)));
	}
	_Queue([this, id, spec]() {
		uint32 flags = SDL_WINDOW_HIDDEN;
		if (!spec.decorated)
			flags |= SDL_WINDOW_BORDERLESS;
		if (!spec.decorated && spec.kind != SurfaceSpec::kDialog)
			flags |= SDL_WINDOW_SKIP_TASKBAR;
		// A window manager would take the focus from the menu's owner for an open menu.
		if (spec.popup)
			flags |= SDL_WINDOW_POPUP_MENU;
		if (spec.resizableWidth || spec.resizableHeight)
			flags |= SDL_WINDOW_RESIZABLE;
		SDL_Window* window =
			SDL_CreateWindow(spec.title.String(), whole(spec.frame.left), whole(spec.frame.top),
				pixel_count(spec.frame.Width()), pixel_count(spec.frame.Height()), flags);
		if (window == nullptr) {
			fprintf(stderr, "SDL: cannot create a window: %s\n", SDL_GetError());
			return;
		}
		Window& w = fWindows[id];
		w.window = window;
		w.frame = spec.frame;
		w.resizableWidth = spec.resizableWidth;
		w.resizableHeight = spec.resizableHeight;
		w.minWidth = spec.minWidth;
		w.maxWidth = spec.maxWidth;
		w.minHeight = spec.minHeight;
		w.maxHeight = spec.maxHeight;
		_DescribeToX(w, spec);
		if (spec.border && w.xDisplay != nullptr && !window_manager_runs(w.xDisplay)) {
			w.inset = kModalBorderWidth;
			SDL_SetWindowSize(window, pixel_count(spec.frame.Width()) + 2 * w.inset,
				pixel_count(spec.frame.Height()) + 2 * w.inset);
		}
		_LimitSize(w);
		fByWindowID[SDL_GetWindowID(window)] = id;
	});
	return id;
}

void
SdlBackend::_LimitSize(Window& w)
{
	// A window that keeps both its width and its height is not resizable at all: SDL gives it
	// fixed size hints itself. Otherwise the person may resize it within its limits, and not
	// at all along a side it keeps.
	const int kLargest = 16384;
	bool limited = w.minWidth > 0 || w.minHeight > 0 || w.maxWidth < kLargest - 1
		|| w.maxHeight < kLargest - 1 || !w.resizableWidth || !w.resizableHeight;
	if ((!w.resizableWidth && !w.resizableHeight) || (!limited && !w.limited)) {
		_KeepContentPlace(w);
		return;
	}
	// SDL has no way back to no limits at all: the widest ones stand for them.
	w.limited = limited;
	int width = pixel_count(w.frame.Width());
	int height = pixel_count(w.frame.Height());
	int inset = 2 * w.inset;
	int minWidth = w.resizableWidth ? max_c(pixel_count(w.minWidth), 1) : width;
	int maxWidth = w.resizableWidth ? min_c(pixel_count(w.maxWidth), kLargest) : width;
	int minHeight = w.resizableHeight ? max_c(pixel_count(w.minHeight), 1) : height;
	int maxHeight = w.resizableHeight ? min_c(pixel_count(w.maxHeight), kLargest) : height;
	// SDL refuses a minimum above the maximum and the other way round: the minimum goes out of
	// the way first.
	SDL_SetWindowMinimumSize(w.window, 1, 1);
	SDL_SetWindowMaximumSize(
		w.window, max_c(maxWidth, minWidth) + inset, max_c(maxHeight, minHeight) + inset);
	SDL_SetWindowMinimumSize(w.window, minWidth + inset, minHeight + inset);
	_KeepContentPlace(w);
}

void
SdlBackend::UpdateSurface(surface_id id, const SurfaceSpec& spec)
{
	_Queue([this, id, spec]() {
		auto found = fWindows.find(id);
		if (found == fWindows.end())
			return;
		Window& w = found->second;
		w.resizableWidth = spec.resizableWidth;
		w.resizableHeight = spec.resizableHeight;
		w.minWidth = spec.minWidth;
		w.maxWidth = spec.maxWidth;
		w.minHeight = spec.minHeight;
		w.maxHeight = spec.maxHeight;
		if (!spec.popup) {
			SDL_SetWindowBordered(w.window, spec.decorated ? SDL_TRUE : SDL_FALSE);
			SDL_SetWindowResizable(
				w.window, spec.resizableWidth || spec.resizableHeight ? SDL_TRUE : SDL_FALSE);
		}
		int32 inset = spec.border && w.xDisplay != nullptr && !window_manager_runs(w.xDisplay)
			? kModalBorderWidth
			: 0;
		if (inset != w.inset) {
			w.inset = inset;
			SDL_SetWindowSize(w.window, pixel_count(w.frame.Width()) + 2 * inset,
				pixel_count(w.frame.Height()) + 2 * inset);
			_Place(w);
		}
		_DescribeKind(w, spec);
		_LimitSize(w);
		_Flush(id, true);
	});
}

void
SdlBackend::MinimizeSurface(surface_id id, bool minimize)
{
	_Queue([this, id, minimize]() {
		auto found = fWindows.find(id);
		if (found == fWindows.end())
			return;
		Window& w = found->second;
		// Without a window manager nobody keeps an icon: the window leaves the screen.
		if (w.xDisplay != nullptr && !window_manager_runs(w.xDisplay)) {
			if (minimize)
				_HideWindow(id);
			else
				_ShowWindow(id);
			w.minimized = minimize;
			return;
		}
		if (minimize == w.minimized)
			return;
		w.minimized = minimize;
		w.ownAskedUntil = system_time() + 1000000;
		(minimize ? w.ownMinimizes : w.ownRestores)++;
		if (minimize) {
			SDL_MinimizeWindow(w.window);
		} else {
			if (!w.shown)
				_ShowWindow(id);
			SDL_RestoreWindow(w.window);
		}
	});
}

void
SdlBackend::_DescribeToX(Window& w, const SurfaceSpec& spec)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (!SDL_GetWindowWMInfo(w.window, &info) || info.subsystem != SDL_SYSWM_X11)
		return;
	Display* display = info.info.x11.display;
	XID window = info.info.x11.window;
	w.xDisplay = display;
	w.xWindow = window;
	if (spec.popup)
		return; // a menu: SDL has made it one, which no window manager touches

	describe_application(display, window, spec);
	// The application's windows are one group, led by a window that is never shown, so that
	// its dialogs and floating windows stay above its windows, and only above its own.
	if (fGroupLeader == 0) {
		fGroupLeader =
			XCreateSimpleWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, 0);
		describe_application(display, fGroupLeader, spec);
		// Other programs' drags go to a connection of the kit's own, not to SDL.
		fXdndTarget.Start(DisplayString(display), [this](XdndDrop& drop) {
			auto shared = std::make_shared<XdndDrop>(std::move(drop));
			_Queue([this, shared]() { _DeliverDrop(*shared); });
		});
	}
	XID proxy = fXdndTarget.Proxy();
	if (proxy != 0) {
		XChangeProperty(display, window, XInternAtom(display, "XdndProxy", False), XA_WINDOW, 32,
			PropModeReplace, (const unsigned char*)&proxy, 1);
	}
	XWMHints* hints = XGetWMHints(display, window);
	XWMHints none = {};
	XWMHints* wm = hints != NULL ? hints : &none;
	wm->flags |= WindowGroupHint;
	wm->window_group = fGroupLeader;
	XSetWMHints(display, window, wm);
	if (hints != NULL)
		XFree(hints);
	_DescribeKind(w, spec);
}

void
SdlBackend::_DescribeKind(Window& w, const SurfaceSpec& spec)
{
	Display* display = w.xDisplay;
	XID window = w.xWindow;
	if (display == nullptr || spec.popup)
		return;
	static const char* const kTypes[] = {
		"_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG", "_NET_WM_WINDOW_TYPE_UTILITY"};
	const char* type = kTypes[spec.kind == SurfaceSpec::kDialog ? 1
			: spec.kind == SurfaceSpec::kUtility                ? 2
																: 0];
	set_atoms(display, window, "_NET_WM_WINDOW_TYPE", &type, 1);
	if (spec.kind == SurfaceSpec::kDialog || spec.kind == SurfaceSpec::kUtility) {
		// Transient for the whole group (the root window names none in particular).
		XSetTransientForHint(display, window, DefaultRootWindow(display));
	} else {
		XDeleteProperty(display, window, XA_WM_TRANSIENT_FOR);
	}
	// The Motif hints that window managers read (flags, functions, decorations, input mode,
	// status): a border without a title bar, or nothing at all; a title bar without a close
	// box (with the "all" function, the others named are those taken away).
	const long kFunctions = 1L << 0, kDecorations = 1L << 1;
	const long kAll = 1L << 0, kResize = 1L << 1, kMove = 1L << 2, kMinimize = 1L << 3,
			   kMaximize = 1L << 4, kClose = 1L << 5;
	const long kBorder = 1L << 1;
	long motif[5] = {0, 0, 0, 0, 0};
	bool resizable = spec.resizableWidth || spec.resizableHeight;
	long takenAway = (spec.closable ? 0 : kClose) | (spec.movable ? 0 : kMove)
		| (spec.minimizable ? 0 : kMinimize) | (spec.zoomable && resizable ? 0 : kMaximize)
		| (resizable ? 0 : kResize);
	if (!spec.decorated) {
		motif[0] = kDecorations;
		motif[2] = spec.border ? kBorder : 0;
	}
	if (spec.decorated ? takenAway != 0 : !spec.movable) {
		motif[0] |= kFunctions;
		motif[1] = kAll | takenAway;
	}
	Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
	if (motif[0] != 0) {
		XChangeProperty(
			display, window, atom, atom, 32, PropModeReplace, (const unsigned char*)motif, 5);
	} else {
		XDeleteProperty(display, window, atom);
	}
	XFlush(display);
}

void
SdlBackend::_KeepContentPlace(const Window& w)
{
	// The position of the window is that of its content: a window manager puts its frame
	// around it instead of moving the content by the decoration (static gravity). SDL writes
	// the size hints anew when it sets a size limit, so this comes after it every time.
	if (w.xDisplay == nullptr)
		return;
	XSizeHints* hints = XAllocSizeHints();
	if (hints == NULL)
		return;
	long supplied = 0;
	XGetWMNormalHints(w.xDisplay, w.xWindow, hints, &supplied);
	hints->flags |= PWinGravity | USPosition | PPosition;
	hints->win_gravity = StaticGravity;
	hints->x = whole(w.frame.left) - w.inset;
	hints->y = whole(w.frame.top) - w.inset;
	XSetWMNormalHints(w.xDisplay, w.xWindow, hints);
	XFree(hints);
	XFlush(w.xDisplay);
}

void
SdlBackend::_Place(Window& w)
{
	int32 x = whole(w.frame.left) - w.inset, y = whole(w.frame.top) - w.inset;
	if (w.xDisplay == nullptr) {
		SDL_SetWindowPosition(w.window, x, y);
		return;
	}
	// Not through SDL, which takes the decoration off the position it is given.
	_KeepContentPlace(w);
	XMoveWindow(w.xDisplay, w.xWindow, x, y);
	XFlush(w.xDisplay);
}

void
SdlBackend::DestroySurface(surface_id id)
{
	{
		std::lock_guard<std::mutex> guard(fLock);
		fShadows.erase(id);
	}
	_Queue([this, id]() {
		auto found = fWindows.find(id);
		if (found == fWindows.end())
			return;
		fByWindowID.erase(SDL_GetWindowID(found->second.window));
		SDL_DestroyWindow(found->second.window);
		fWindows.erase(found);
		if (fFocusAsked == id)
			fFocusAsked = -1;
		if (fFocused == id)
			fFocused = -1;
	});
}

void
SdlBackend::ShowSurface(surface_id id)
{
	_Queue([this, id]() { _ShowWindow(id); });
}

void
SdlBackend::_ShowWindow(surface_id id)
{
	auto found = fWindows.find(id);
	if (found == fWindows.end() || found->second.shown)
		return;
	Window& w = found->second;
	w.shown = true;
	w.placing = system_time() + kPlacingTime;
	_Place(w);
	SDL_ShowWindow(w.window);
	_Place(w);
	_Flush(id, true);
	// A busy window manager may place the window after it reported it mapped, and tell
	// nothing of it: have a look again a little later.
	for (bigtime_t delay : {100000, 500000, 1500000}) {
		std::thread([this, id, delay]() {
			std::this_thread::sleep_for(std::chrono::microseconds(delay));
			// Only while this backend lives: its end waits for the lock.
			std::lock_guard<std::mutex> guard(sLivingLock);
			if (sLiving.load() == this)
				_Queue([this, id]() { _CheckPlace(id); });
		}).detach();
	}
}

void
SdlBackend::_CheckPlace(surface_id id)
{
	auto found = fWindows.find(id);
	if (found == fWindows.end() || !found->second.shown || found->second.xDisplay == nullptr)
		return;
	Window& w = found->second;
	if (system_time() > w.placing)
		return;
	XSync(w.xDisplay, False);
	int x = 0, y = 0;
	XID child;
	XTranslateCoordinates(
		w.xDisplay, w.xWindow, DefaultRootWindow(w.xDisplay), 0, 0, &x, &y, &child);
	if (BPoint(x + w.inset, y + w.inset) != w.frame.LeftTop())
		_Place(w);
}

void
SdlBackend::HideSurface(surface_id id)
{
	_Queue([this, id]() { _HideWindow(id); });
}

void
SdlBackend::_HideWindow(surface_id id)
{
	auto found = fWindows.find(id);
	if (found == fWindows.end() || !found->second.shown)
		return;
	found->second.shown = false;
	found->second.minimized = false;
	SDL_HideWindow(found->second.window);
}

void
SdlBackend::MoveSurface(surface_id id, BPoint leftTop)
{
	_Queue([this, id, leftTop]() {
		auto found = fWindows.find(id);
		if (found == fWindows.end())
			return;
		found->second.frame.OffsetTo(leftTop);
		_Place(found->second);
	});
}

void
SdlBackend::ResizeSurface(surface_id id, float width, float height)
{
	{
		std::lock_guard<std::mutex> guard(fLock);
		auto found = fShadows.find(id);
		if (found == fShadows.end())
			return;
		Image& old = found->second.pixels;
		Image resized;
		resized.width = pixel_count(width);
		resized.height = pixel_count(height);
		resized.pixels.assign((size_t)resized.width * resized.height,
			opaque_pixel(ui_color(B_PANEL_BACKGROUND_COLOR)));
		int32 w = min_c(old.width, resized.width);
		for (int32 y = 0; y < min_c(old.height, resized.height); y++) {
			memcpy(&resized.pixels[(size_t)y * resized.width], &old.pixels[(size_t)y * old.width],
				w * sizeof(uint32));
		}
		old = std::move(resized);
	}
	_Queue([this, id, width, height]() {
		auto found = fWindows.find(id);
		if (found == fWindows.end())
			return;
		BRect& frame = found->second.frame;
		frame.right = frame.left + width;
		frame.bottom = frame.top + height;
		// The program may resize what the person may not.
		_LimitSize(found->second);
		int32 inset = found->second.inset;
		SDL_SetWindowSize(
			found->second.window, pixel_count(width) + 2 * inset, pixel_count(height) + 2 * inset);
		_Flush(id, true);
	});
}

void
SdlBackend::SetSurfaceTitle(surface_id id, const char* title)
{
	BString copy(title != NULL ? title : "");
	_Queue([this, id, copy]() {
		auto found = fWindows.find(id);
		if (found != fWindows.end())
			SDL_SetWindowTitle(found->second.window, copy.String());
	});
}

void
SdlBackend::RaiseSurface(surface_id id)
{
	_Queue([this, id]() {
		auto found = fWindows.find(id);
		if (found == fWindows.end() || !found->second.shown)
			return;
		const Window& w = found->second;
		if (w.xDisplay == nullptr) {
			SDL_RaiseWindow(w.window);
			return;
		}
		// Restacking only: SDL's raise asks a window manager to activate the window too,
		// which would give the keyboard to every floating window raised with its owner.
		XRaiseWindow(w.xDisplay, w.xWindow);
		XFlush(w.xDisplay);
	});
}

void
SdlBackend::FocusSurface(surface_id id)
{
	// Without a window manager the X server gives the keyboard to no window at all once the
	// window that had it has gone (SDL takes it for each window it shows), and nobody gives
	// it back on a click: the desktop's active window takes it here. A window manager is
	// asked to activate the window (and raises it, keeping dialogs and floating windows of
	// the group above it).
	_Queue([this, id]() {
		auto found = fWindows.find(id);
		if (found == fWindows.end() || !found->second.shown)
			return;
		const Window& w = found->second;
		if (w.xDisplay == nullptr || !window_manager_runs(w.xDisplay)) {
			SDL_SetWindowInputFocus(w.window);
		} else if (fFocused != id) {
			fFocusAsked = id;
			fFocusAskedWhen = system_time();
			SDL_RaiseWindow(w.window);
		}
	});
}

void
SdlBackend::Present(surface_id id, const uint32* bits, int32 width, int32 height,
	int32 bytesPerRow, const IntRect* rects, int32 count)
{
	if (bits == NULL || count <= 0)
		return;
	bool queue = false;
	{
		std::lock_guard<std::mutex> guard(fLock);
		auto found = fShadows.find(id);
		if (found == fShadows.end())
			return;
		Shadow& shadow = found->second;
		Image& pixels = shadow.pixels;
		IntRect limit(0, 0, min_c(width, pixels.width) - 1, min_c(height, pixels.height) - 1);
		for (int32 i = 0; i < count; i++) {
			IntRect r = rects[i] & limit;
			if (!r.IsValid())
				continue;
			for (int32 y = r.top; y <= r.bottom; y++) {
				const uint32* row = (const uint32*)((const uint8*)bits + (size_t)y * bytesPerRow);
				uint32* target = &pixels.pixels[(size_t)y * pixels.width + r.left];
				for (int32 x = 0; x < r.Width(); x++)
					target[x] = row[r.left + x] | 0xff000000;
			}
			shadow.dirty.push_back(r);
		}
		if (!shadow.flushQueued && !shadow.dirty.empty()) {
			shadow.flushQueued = true;
			queue = true;
		}
	}
	if (queue)
		_Queue([this, id]() { _Flush(id, false); });
}

void
SdlBackend::_Flush(surface_id id, bool everything)
{
	auto found = fWindows.find(id);
	if (found == fWindows.end())
		return;
	Window& w = found->second;
	SDL_Surface* surface = w.shown ? SDL_GetWindowSurface(w.window) : nullptr;
	std::vector<SDL_Rect> updated;
	{
		std::lock_guard<std::mutex> guard(fLock);
		auto shadowFound = fShadows.find(id);
		if (shadowFound == fShadows.end())
			return;
		Shadow& shadow = shadowFound->second;
		shadow.flushQueued = false;
		std::vector<IntRect> rects;
		rects.swap(shadow.dirty);
		if (surface == nullptr)
			return; // a hidden window gets everything when it is shown
		const Image& pixels = shadow.pixels;
		const int32 inset = w.inset;
		IntRect limit(0, 0, min_c(surface->w - 2 * inset, pixels.width) - 1,
			min_c(surface->h - 2 * inset, pixels.height) - 1);
		if (everything) {
			rects.clear();
			rects.push_back(limit);
		}
		if (SDL_MUSTLOCK(surface))
			SDL_LockSurface(surface);
		if (everything && inset > 0) {
			// The border, in the window's own pixels around the content.
			std::vector<uint32> frame((size_t)surface->w * surface->h);
			for (int32 y = 0; y < surface->h; y++) {
				for (int32 x = 0; x < surface->w; x++) {
					frame[(size_t)y * surface->w + x] =
						modal_border_pixel(x, y, surface->w, surface->h);
				}
			}
			SDL_ConvertPixels(surface->w, surface->h, SDL_PIXELFORMAT_ARGB8888, frame.data(),
				surface->w * 4, surface->format->format, surface->pixels, surface->pitch);
			updated.push_back(SDL_Rect{0, 0, surface->w, surface->h});
		}
		for (const IntRect& rect : rects) {
			IntRect r = rect & limit;
			if (!r.IsValid())
				continue;
			uint8* target = (uint8*)surface->pixels + (size_t)(r.top + inset) * surface->pitch
				+ (size_t)(r.left + inset) * surface->format->BytesPerPixel;
			const uint32* source = &pixels.pixels[(size_t)r.top * pixels.width + r.left];
			SDL_ConvertPixels(r.Width(), r.Height(), SDL_PIXELFORMAT_ARGB8888, source,
				pixels.width * 4, surface->format->format, target, surface->pitch);
			updated.push_back(SDL_Rect{r.left + inset, r.top + inset, r.Width(), r.Height()});
		}
		if (SDL_MUSTLOCK(surface))
			SDL_UnlockSurface(surface);
	}
	if (!updated.empty())
		SDL_UpdateWindowSurfaceRects(w.window, updated.data(), (int)updated.size());
}

void
SdlBackend::Sync()
{
	_Call([]() { SDL_PumpEvents(); });
}

status_t
SdlBackend::GetClipboardText(BString* text)
{
	if (text == NULL)
		return B_BAD_VALUE;
	_Call([text]() {
		char* clip = SDL_GetClipboardText();
		text->SetTo(clip != NULL ? clip : "");
		SDL_free(clip);
	});
	return B_OK;
}

status_t
SdlBackend::SetClipboardText(const char* text)
{
	std::string copy(text != NULL ? text : "");
	status_t status = B_OK;
	_Call([&copy, &status]() {
		if (SDL_SetClipboardText(copy.c_str()) != 0)
			status = B_ERROR;
	});
	return status;
}

status_t
SdlBackend::GetInputSetting(InputSettings::Field field, InputSettings* settings)
{
	if (field != InputSettings::kClickSpeed)
		return get_x_input_setting(field, settings);
	settings->clickSpeed = fClickSpeed.load();
	return B_OK;
}

status_t
SdlBackend::SetInputSetting(InputSettings::Field field, const InputSettings& settings)
{
	if (field != InputSettings::kClickSpeed)
		return set_x_input_setting(field, settings);
	fClickSpeed.store(settings.clickSpeed);
	std::string milliseconds = std::to_string(settings.clickSpeed / 1000);
	_Call([&milliseconds]() {
		SDL_SetHint(SDL_HINT_MOUSE_DOUBLE_CLICK_TIME, milliseconds.c_str());
	});
	return B_OK;
}

status_t
SdlBackend::GetPrimaryText(BString* text)
{
	if (text == NULL)
		return B_BAD_VALUE;
	_Call([text]() {
		char* primary = SDL_GetPrimarySelectionText();
		text->SetTo(primary != NULL ? primary : "");
		SDL_free(primary);
	});
	return B_OK;
}

status_t
SdlBackend::SetPrimaryText(const char* text)
{
	// Selecting must not wait for the display: the display thread takes it over when it can.
	std::string copy(text != NULL ? text : "");
	_Queue([copy]() { SDL_SetPrimarySelectionText(copy.c_str()); });
	return B_OK;
}

// The display's own pointers for the platform's cursor ids; the arrow for the rest.
static SDL_SystemCursor
SystemCursorFor(int32 kind)
{
	switch (kind) {
		case 5: // cross hair
			return SDL_SYSTEM_CURSOR_CROSSHAIR;
		case 6: // follow link
		case 7: // grab
		case 8: // grabbing
			return SDL_SYSTEM_CURSOR_HAND;
		case 10: // I-beam
		case 11:
			return SDL_SYSTEM_CURSOR_IBEAM;
		case 12: // move
			return SDL_SYSTEM_CURSOR_SIZEALL;
		case 14: // not allowed
			return SDL_SYSTEM_CURSOR_NO;
		case 15: // progress
			return SDL_SYSTEM_CURSOR_WAITARROW;
		case 16: // north, south, north-south
		case 18:
		case 24:
			return SDL_SYSTEM_CURSOR_SIZENS;
		case 17: // east, west, east-west
		case 19:
		case 25:
			return SDL_SYSTEM_CURSOR_SIZEWE;
		case 20: // north-east, south-west
		case 23:
		case 26:
			return SDL_SYSTEM_CURSOR_SIZENESW;
		case 21: // north-west, south-east
		case 22:
		case 27:
			return SDL_SYSTEM_CURSOR_SIZENWSE;
		default:
			return SDL_SYSTEM_CURSOR_ARROW;
	}
}

void
SdlBackend::SetCursor(const PointerShape& shape)
{
	PointerShape copy = shape;
	_Queue([copy]() {
		static SDL_Cursor* sCurrent = NULL;
		SDL_Cursor* cursor = NULL;
		if (copy.kind == 0 && copy.width > 0 && copy.height > 0
			&& copy.pixels.size() == (size_t)copy.width * copy.height) {
			SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom((void*)copy.pixels.data(),
				copy.width, copy.height, 32, copy.width * 4, SDL_PIXELFORMAT_ARGB8888);
			if (surface != NULL) {
				cursor = SDL_CreateColorCursor(surface, copy.hotX, copy.hotY);
				SDL_FreeSurface(surface);
			}
		}
		if (cursor == NULL)
			cursor = SDL_CreateSystemCursor(SystemCursorFor(copy.kind));
		if (cursor == NULL)
			return;
		SDL_SetCursor(cursor);
		if (sCurrent != NULL)
			SDL_FreeCursor(sCurrent);
		sCurrent = cursor;
	});
}

void
SdlBackend::DragOutside(
	const std::shared_ptr<const DragOffer>& offer, BPoint screen, bool released)
{
	_Queue([this, offer, screen, released]() {
		Display* display = nullptr;
		for (auto& entry : fWindows) {
			if (entry.second.xDisplay != nullptr)
				display = entry.second.xDisplay;
		}
		fXdnd.Move(display, fGroupLeader, offer, screen, released);
	});
}

void
SdlBackend::ShowCursor(bool shown)
{
	_Queue([shown]() { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); });
}

surface_id
SdlBackend::_SurfaceOf(uint32 windowID)
{
	auto found = fByWindowID.find(windowID);
	return found != fByWindowID.end() ? found->second : -1;
}

int32
SdlBackend::_Inset(surface_id id)
{
	auto found = fWindows.find(id);
	return found != fWindows.end() ? found->second.inset : 0;
}

BPoint
SdlBackend::_ScreenPoint(surface_id id, int32 x, int32 y)
{
	auto found = fWindows.find(id);
	if (found == fWindows.end())
		return BPoint(x, y);
	int wx = 0, wy = 0;
	SDL_GetWindowPosition(found->second.window, &wx, &wy);
	return BPoint(wx + x, wy + y);
}

void
SdlBackend::_Follow()
{
	if (fFollowing < 0)
		return;
	InputEvent event;
	uint32 buttons = _PointerNow(&event.screen);
	event.surface = fFollowing;
	event.where = event.screen - _ScreenPoint(fFollowing, 0, 0);
	if (buttons == 0) {
		// Let go, and SDL did not say so: the release is here.
		fButtons = 0;
		_StopFollowing();
		event.kind = InputEvent::kMouseUp;
		_Deliver(event);
		return;
	}
	if (event.screen == fFollowedAt)
		return;
	fFollowedAt = event.screen;
	event.kind = InputEvent::kMouseMoved;
	event.buttons = buttons;
	_Deliver(event);
}

uint32
SdlBackend::_PointerNow(BPoint* screen)
{
	Display* display = nullptr;
	for (auto& entry : fWindows) {
		if (entry.second.xDisplay != nullptr)
			display = entry.second.xDisplay;
	}
	::Window root, child;
	int x = 0, y = 0, localX, localY;
	unsigned int mask = 0;
	if (display == nullptr
		|| !XQueryPointer(
			display, DefaultRootWindow(display), &root, &child, &x, &y, &localX, &localY, &mask)) {
		uint32 state = SDL_GetGlobalMouseState(&x, &y);
		*screen = BPoint(x, y);
		return button_bits(state);
	}
	*screen = BPoint(x, y);
	uint32 buttons = 0;
	if (mask & Button1Mask)
		buttons |= B_PRIMARY_MOUSE_BUTTON;
	if (mask & Button3Mask)
		buttons |= B_SECONDARY_MOUSE_BUTTON;
	if (mask & Button2Mask)
		buttons |= B_TERTIARY_MOUSE_BUTTON;
	return buttons;
}

void
SdlBackend::_StopFollowing()
{
	fFollowing = -1;
	if (fFollowTimer != 0)
		SDL_RemoveTimer(fFollowTimer);
	fFollowTimer = 0;
}

void
SdlBackend::_DeliverDrop(XdndDrop& drop)
{
	InputEvent event;
	event.surface = -1;
	for (auto& entry : fWindows) {
		if (drop.window != 0 && entry.second.xWindow == drop.window)
			event.surface = entry.first;
	}
	for (auto& entry : fWindows) {
		if (event.surface < 0 && drop.window == 0 && entry.second.shown
			&& entry.second.frame.Contains(drop.screen))
			event.surface = entry.first;
	}
	event.screen = drop.screen;
	event.where = event.screen - _ScreenPoint(event.surface, 0, 0);
	switch (drop.kind) {
		case XdndDrop::kMessage:
			event.kind = InputEvent::kMessageDropped;
			event.text.swap(drop.data);
			break;
		case XdndDrop::kFiles:
			event.kind = InputEvent::kFilesDropped;
			event.paths.swap(drop.paths);
			break;
		case XdndDrop::kText:
			event.kind = InputEvent::kTextDropped;
			event.text.swap(drop.data);
			break;
	}
	_Deliver(event);
}

void
SdlBackend::_Deliver(InputEvent& event)
{
	if ((event.surface < 0 && event.kind != InputEvent::kDropRefused) || fSink == NULL)
		return;
	if (event.when == 0)
		event.when = system_time();
	fSink->InputReceived(event);
}

void
SdlBackend::_HandleWindowEvent(const SDL_WindowEvent& e)
{
	surface_id id = _SurfaceOf(e.windowID);
	auto found = fWindows.find(id);
	if (found == fWindows.end())
		return;
	Window& w = found->second;
	InputEvent event;
	event.surface = id;
	switch (e.event) {
		case SDL_WINDOWEVENT_CLOSE:
			event.kind = InputEvent::kCloseRequested;
			_Deliver(event);
			break;
		case SDL_WINDOWEVENT_FOCUS_GAINED:
		case SDL_WINDOWEVENT_FOCUS_LOST:
		{
			bool gained = e.event == SDL_WINDOWEVENT_FOCUS_GAINED;
			if (gained)
				fFocused = id;
			else if (fFocused == id)
				fFocused = -1;
			// Only a window manager changes the focus behind the desktop's back (without one,
			// every change comes from the desktop). Until the window asked for has the focus
			// (for two seconds at most), changes on the way are old news.
			if (w.xDisplay != nullptr && !window_manager_runs(w.xDisplay))
				break;
			if (fFocusAsked >= 0 && system_time() - fFocusAskedWhen < kFocusAnswerTime) {
				if (gained && id == fFocusAsked)
					fFocusAsked = -1;
				break;
			}
			fFocusAsked = -1;
			event.kind = InputEvent::kActivated;
			event.active = gained;
			_Deliver(event);
			break;
		}
		case SDL_WINDOWEVENT_MINIMIZED:
			if (w.OwnStateChange(true) || w.minimized || !w.shown)
				break;
			w.minimized = true;
			event.kind = InputEvent::kMinimized;
			event.active = true;
			_Deliver(event);
			break;
		case SDL_WINDOWEVENT_RESTORED:
			if (w.OwnStateChange(false) || !w.minimized)
				break;
			w.minimized = false;
			event.kind = InputEvent::kMinimized;
			event.active = false;
			_Deliver(event);
			break;
		case SDL_WINDOWEVENT_MAXIMIZED:
			// The window manager's maximize button: the program zooms the window itself,
			// to the size its limits allow.
			SDL_RestoreWindow(w.window);
			event.kind = InputEvent::kZoomRequested;
			_Deliver(event);
			break;
		case SDL_WINDOWEVENT_LEAVE:
			event.kind = InputEvent::kMouseExited;
			_Deliver(event);
			if (fButtons != 0 && (SDL_GetWindowFlags(w.window) & SDL_WINDOW_MOUSE_CAPTURE) == 0
				&& fFollowTimer == 0) {
				fFollowing = id;
				fFollowedAt = BPoint(-1, -1);
				fFollowTimer = SDL_AddTimer(
					16,
					[](uint32 interval, void* data) -> uint32 {
						SdlBackend* self = (SdlBackend*)data;
						self->_Queue([self]() { self->_Follow(); });
						return interval;
					},
					this);
			}
			break;
		case SDL_WINDOWEVENT_ENTER:
		{
			// Only where the pointer really is back: SDL says it entered when it loses
			// track of the press, too.
			BPoint now;
			_PointerNow(&now);
			if (fFollowing >= 0 && w.frame.Contains(now))
				_StopFollowing();
			break;
		}
		case SDL_WINDOWEVENT_EXPOSED:
			_Flush(id, true);
			break;
		case SDL_WINDOWEVENT_MOVED:
		{
			BPoint now(e.data1 + w.inset, e.data2 + w.inset);
			if (now == w.frame.LeftTop())
				break;
			if (system_time() < w.placing) {
				// The manager put the decoration where the content was asked to go.
				_Place(w);
				break;
			}
			w.frame.OffsetTo(now);
			event.kind = InputEvent::kMoved;
			event.frame = w.frame;
			_Deliver(event);
			break;
		}
		case SDL_WINDOWEVENT_SIZE_CHANGED:
		{
			int32 width = e.data1 - 2 * w.inset, height = e.data2 - 2 * w.inset;
			if (width == pixel_count(w.frame.Width()) && height == pixel_count(w.frame.Height())) {
				_Flush(id, true);
				break;
			}
			w.frame.right = w.frame.left + width - 1;
			w.frame.bottom = w.frame.top + height - 1;
			{
				std::lock_guard<std::mutex> guard(fLock);
				auto shadow = fShadows.find(id);
				if (shadow != fShadows.end()) {
					Image& old = shadow->second.pixels;
					Image resized;
					resized.width = width;
					resized.height = height;
					resized.pixels.assign(
						(size_t)width * height, opaque_pixel(ui_color(B_PANEL_BACKGROUND_COLOR)));
					for (int32 y = 0; y < min_c(old.height, height); y++) {
						memcpy(&resized.pixels[(size_t)y * width],
							&old.pixels[(size_t)y * old.width],
							min_c(old.width, width) * sizeof(uint32));
					}
					old = std::move(resized);
				}
			}
			_Flush(id, true);
			event.kind = InputEvent::kResized;
			event.frame = w.frame;
			_Deliver(event);
			break;
		}
		default:
			break;
	}
}

void
SdlBackend::_HandleEvent(const SDL_Event& e)
{
	InputEvent event;
	switch (e.type) {
		case SDL_WINDOWEVENT:
			_HandleWindowEvent(e.window);
			return;
		case SDL_MOUSEMOTION:
			// Followed where the display has it, not where SDL keeps it within the window.
			if (e.motion.which == SDL_TOUCH_MOUSEID || fFollowing >= 0)
				return;
			event.kind = InputEvent::kMouseMoved;
			event.surface = _SurfaceOf(e.motion.windowID);
			event.where =
				BPoint(e.motion.x - _Inset(event.surface), e.motion.y - _Inset(event.surface));
			event.screen = _ScreenPoint(event.surface, e.motion.x, e.motion.y);
			event.buttons = button_bits(e.motion.state);
			break;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
			if (e.button.which == SDL_TOUCH_MOUSEID)
				return;
			if (e.type == SDL_MOUSEBUTTONDOWN) {
				event.kind = InputEvent::kMouseDown;
				fButtons |= button_bit(e.button.button);
			} else {
				event.kind = InputEvent::kMouseUp;
				fButtons &= ~button_bit(e.button.button);
			}
			event.surface = _SurfaceOf(e.button.windowID);
			event.where =
				BPoint(e.button.x - _Inset(event.surface), e.button.y - _Inset(event.surface));
			event.screen = _ScreenPoint(event.surface, e.button.x, e.button.y);
			event.buttons = fButtons;
			event.clicks = e.button.clicks;
			if (fFollowing >= 0) {
				uint32 held = _PointerNow(&event.screen);
				if (e.type == SDL_MOUSEBUTTONUP && (held & button_bit(e.button.button)) != 0) {
					// SDL lets go of a press it lost track of, while the button is still
					// held: the release comes when the display has it.
					fButtons |= button_bit(e.button.button);
					return;
				}
				// SDL may no longer know the window.
				event.surface = fFollowing;
				event.where = event.screen - _ScreenPoint(event.surface, 0, 0);
				if (fButtons == 0)
					_StopFollowing();
			}
			break;
		case SDL_MOUSEWHEEL:
		{
			event.kind = InputEvent::kMouseWheel;
			event.surface = _SurfaceOf(e.wheel.windowID);
			int x = 0, y = 0;
			SDL_GetMouseState(&x, &y);
			event.where = BPoint(x - _Inset(event.surface), y - _Inset(event.surface));
			event.screen = _ScreenPoint(event.surface, x, y);
			float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
			event.wheelX = sign * e.wheel.x;
			event.wheelY = -sign * e.wheel.y; // the kit's positive is downwards
			break;
		}
		case SDL_KEYDOWN:
		case SDL_KEYUP:
		{
			SDL_Keycode key = e.key.keysym.sym;
			SDL_Keymod mod = (SDL_Keymod)e.key.keysym.mod;
			event.kind = e.type == SDL_KEYDOWN ? InputEvent::kKeyDown : InputEvent::kKeyUp;
			event.surface = _SurfaceOf(e.key.windowID);
			event.rawKey = kit_key_code(e.key.keysym.scancode);
			char special = special_key_byte(key);
			if (special != 0) {
				event.bytes[0] = special;
			} else if (key >= 0x20 && key < 0x7f) {
				// A key that types: its text event carries the key down, unless a shortcut
				// modifier is held, when the key itself does.
				if (e.type == SDL_KEYDOWN && !shortcut_modifiers_held(mod)) {
					fPendingKey = key;
					return;
				}
				event.bytes[0] = (char)key;
			} else {
				return; // a modifier on its own, or a key with no meaning here
			}
			event.modifiers = kit_modifiers(mod);
			break;
		}
		case SDL_DROPBEGIN:
			fDropping = true;
			fDropped.clear();
			return;
		case SDL_DROPFILE:
		case SDL_DROPTEXT:
		{
			if (e.drop.file == NULL)
				return;
			if (e.type == SDL_DROPFILE) {
				fDropped.push_back(e.drop.file);
			} else {
				// SDL hands text over line by line.
				if (fDroppedHasText)
					fDroppedText += "\n";
				fDroppedText += e.drop.file;
				fDroppedHasText = true;
			}
			SDL_free(e.drop.file);
			// Without a beginning (an older SDL), each is a drop of its own.
			if (fDropping)
				return;
		}
			[[fallthrough]];
		case SDL_DROPCOMPLETE:
		{
			fDropping = false;
			int x = 0, y = 0;
			SDL_GetGlobalMouseState(&x, &y);
			event.surface = _SurfaceOf(e.drop.windowID);
			event.screen = BPoint(x, y);
			event.where = event.screen - _ScreenPoint(event.surface, 0, 0);
			if (!fDropped.empty()) {
				event.kind = InputEvent::kFilesDropped;
				event.paths.swap(fDropped);
				_Deliver(event);
			}
			if (fDroppedHasText) {
				event.kind = InputEvent::kTextDropped;
				event.text.swap(fDroppedText);
				fDroppedText.clear();
				fDroppedHasText = false;
				_Deliver(event);
			}
			return;
		}
		case SDL_SYSWMEVENT:
			if (e.syswm.msg != NULL && e.syswm.msg->subsystem == SDL_SYSWM_X11
				&& fXdnd.HandleEvent(e.syswm.msg->msg.x11.event) && fXdnd.TakeRefusal()) {
				event.kind = InputEvent::kDropRefused;
				_Deliver(event);
			}
			return;
		case SDL_TEXTINPUT:
		{
			if (shortcut_modifiers_held(SDL_GetModState()))
				return;
			event.kind = InputEvent::kKeyDown;
			event.surface = _SurfaceOf(e.text.windowID);
			event.modifiers = kit_modifiers(SDL_GetModState());
			event.rawKey = fPendingKey != SDLK_UNKNOWN
				? kit_key_code(SDL_GetScancodeFromKey(fPendingKey))
				: 0;
			fPendingKey = SDLK_UNKNOWN;
			// One key down for each character of the text.
			const char* text = e.text.text;
			int32 length = (int32)strlen(text);
			int32 index = 0;
			while (index < length) {
				int32 start = index;
				decode_utf8(text, length, &index);
				memset(event.bytes, 0, sizeof(event.bytes));
				memcpy(event.bytes, text + start, min_c(index - start, 4));
				_Deliver(event);
			}
			return;
		}
		default:
			return;
	}
	if (event.modifiers == 0)
		event.modifiers = kit_modifiers(SDL_GetModState());
	_Deliver(event);
}

DisplayBackend*
create_sdl_backend(status_t* error)
{
	SdlBackend* backend = new SdlBackend();
	status_t status = backend->Start();
	if (error != NULL)
		*error = status;
	if (status != B_OK) {
		delete backend;
		return NULL;
	}
	// The backend lives as long as the program; it ends before the libraries do (the X
	// library's clean-up runs after the handlers registered with atexit()).
	static std::once_flag sRegistered;
	sLiving.store(backend);
	std::call_once(sRegistered, []() {
		atexit([]() {
			std::lock_guard<std::mutex> guard(sLivingLock);
			SdlBackend* living = sLiving.load();
			if (living != nullptr)
				living->EndBeforeExit();
		});
	});
	return backend;
}

} // namespace vkit
