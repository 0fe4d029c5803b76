/*
 * The test driver: a person's input through the desktop, the program's state and the wait for
 * idle.
 */

#include "driver/Driver.h"

#include <InterfaceDefs.h>
#include <Window.h>
#include <vkit/AppFile.h>
#include <vkit/Registry.h>

#include "server/headless/HeadlessBackend.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <sstream>

namespace vkit {
namespace driver {

namespace {

// Turns a test's actions into events injected into one headless backend, and reads results back
// from the desktop's window list, from views under their window's lock, or from captured images.
// Start() creates that backend, and the input and capture functions use the pointer directly, so
// Start() has to come first. Windows are named by messenger; functions that act on the display
// look up the matching WindowInfo for its surface. Capturing standard output keeps its own state
// and does not depend on the screen.
HeadlessBackend* sScreen = NULL;

// Guards the two variables below. A saved descriptor of -1 means that no capture is running.
std::mutex sOutputLock;
int sSavedStdout = -1;
std::string sOutputPath;

// Writes the parent's line before its children, two spaces per level. It walks live views, so the
// window has to stay locked meanwhile, as DumpViews() sees to.
void
dump_view(BView* view, int depth, std::ostringstream& out)
{
	ViewState state;
	view->GetKitState(&state);
	out << std::string(depth * 2, ' ') << state.className << " \"" << state.name << "\" ("
		<< state.frame.left << ", " << state.frame.top << ", " << state.frame.right << ", "
		<< state.frame.bottom << ")";
	if (state.hidden)
		out << " hidden";
	if (state.focus)
		out << " focus";
	if (!state.enabled)
		out << " disabled";
	if (state.hasText)
		out << " text=\"" << state.text << "\"";
	if (state.hasValue)
		out << " value=" << state.value;
	if (!state.items.empty())
		out << " items=" << state.items.size();
	for (const auto& detail : state.details)
		out << " " << detail.first << "=\"" << detail.second << "\"";
	out << "\n";
	for (int32 i = 0; i < view->CountChildren(); i++)
		dump_view(view->ChildAt(i), depth + 1, out);
}

} // namespace

std::string
Start(int32 width, int32 height, const char* folder)
{
	// The screen is made once per process: a later call keeps the first size but still makes a new
	// application directory when given a folder.
	if (sScreen == NULL) {
		sScreen = new HeadlessBackend(width, height);
		if (set_display_backend(sScreen) != B_OK) {
			fprintf(stderr, "driver: a display backend was in use before Start()\n");
			abort();
		}
	}
	if (folder == NULL)
		return std::string();
	std::string pattern = folder;
	if (pattern.empty() || pattern.back() != '/')
		pattern += "/";
	pattern += "app-XXXXXX";
	// mkdtemp() replaces the X's in place, so it needs a writable, terminated copy of the pattern.
	std::vector<char> buffer(pattern.begin(), pattern.end());
	buffer.push_back('\0');
	if (mkdtemp(buffer.data()) == NULL) {
		perror("driver: mkdtemp");
		abort();
	}
	std::string directory = buffer.data();
	SetAppDirectory(directory);
	// The user's own settings stay out of reach of what the program writes there; set here,
	// before any thread of the program reads the environment.
	setenv("XDG_CONFIG_HOME", (directory + "/settings").c_str(), 1);
	return directory;
}

HeadlessBackend*
Screen()
{
	return sScreen;
}

status_t
SetAppDirectory(const std::string& appDirectory)
{
	// The results of mkdir() are not looked at, so folders that exist already do no harm; a
	// directory that could not be made shows when the index file fails to open.
	mkdir(appDirectory.c_str(), 0755);
	mkdir((appDirectory + "/projects").c_str(), 0755);
	mkdir((appDirectory + "/docs").c_str(), 0755);
	std::string index = appDirectory + "/docs/index.html";
	FILE* file = fopen(index.c_str(), "w");
	if (file == NULL)
		return _vkit_status_for_errno(errno);
	fputs("<html><body>help</body></html>\n", file);
	fclose(file);
	SetAppFile((appDirectory + "/vilo-ide").c_str());
	return B_OK;
}

status_t
WaitForIdle(bigtime_t timeout, std::string* why)
{
	std::string busy;
	// The qualifier matters: without it this function would call itself.
	status_t status = vkit::WaitForIdle(timeout, &busy);
	if (status != B_OK) {
		std::string message = "the program did not settle within " + std::to_string(timeout / 1000)
			+ " ms; busy: " + busy;
		fprintf(stderr, "driver: %s\n", message.c_str());
		if (why != NULL)
			*why = message;
	}
	return status;
}

std::vector<WindowInfo>
Windows()
{
	return Desktop::Get()->Windows();
}

BMessenger
FindWindow(const char* title)
{
	// Remembers the lowest hidden match while the search goes on for a shown one. It stays invalid
	// when no title matches.
	BMessenger hidden;
	for (const WindowInfo& info : Windows()) {
		if (info.title != title)
			continue;
		if (!info.hidden)
			return info.messenger;
		if (!hidden.IsValid())
			hidden = info.messenger;
	}
	return hidden;
}

bool
WithWindow(const BMessenger& window, const std::function<void(BWindow*)>& function)
{
	// Set only after the function has run, so a lock that was got for a window that has ended
	// still gives false.
	bool ran = false;
	status_t status = WithLooperLock(window, kDefaultTimeout, [&](BLooper*) {
		BWindow* target = vkit::WindowFor(window);
		if (target != NULL) {
			function(target);
			ran = true;
		}
	});
	if (status == B_TIMED_OUT) {
		std::string title;
		// The title comes from the desktop's list, since the window itself could not be locked to
		// ask it.
		for (const WindowInfo& info : Windows()) {
			if (info.messenger == window)
				title = info.title.String();
		}
		fprintf(stderr, "driver: the window \"%s\" stayed locked for %d ms\n", title.c_str(),
			(int)(kDefaultTimeout / 1000));
	}
	return ran;
}

bool
GetViewState(const BMessenger& window, const char* viewName, ViewState* state)
{
	bool found = false;
	WithWindow(window, [&](BWindow* target) {
		BView* view = target->FindView(viewName);
		if (view != NULL) {
			// The state is copied out under the lock, so the caller never holds a view pointer.
			// When no view is found, the caller's state is left as it was.
			view->GetKitState(state);
			found = true;
		}
	});
	return found;
}

std::string
DumpViews(const BMessenger& window)
{
	std::ostringstream out;
	WithWindow(window, [&](BWindow* target) {
		for (int32 i = 0; i < target->CountChildren(); i++)
			dump_view(target->ChildAt(i), 0, out);
	});
	return out.str();
}

void
MouseMove(BPoint screen, uint32 buttons)
{
	sScreen->InjectMouseMoved(screen, buttons);
}

void
MouseDown(BPoint screen, uint32 buttons, uint32 modifiers, int32 clicks)
{
	// The pointer arrives with no button held, so the press lands where a plain move has already
	// brought it.
	sScreen->InjectMouseMoved(screen, 0, modifiers);
	sScreen->InjectMouseDown(screen, buttons, modifiers, clicks);
}

void
MouseUp(BPoint screen, uint32 modifiers)
{
	// The move before the release has the primary button down, so going from the press to another
	// point is seen as a drag.
	sScreen->InjectMouseMoved(screen, B_PRIMARY_MOUSE_BUTTON, modifiers);
	sScreen->InjectMouseUp(screen, modifiers);
}

void
Click(BPoint screen, uint32 modifiers, int32 clicks)
{
	MouseDown(screen, B_PRIMARY_MOUSE_BUTTON, modifiers, clicks);
	// Released directly, without the move MouseUp() makes, so no drag movement comes between press
	// and release.
	sScreen->InjectMouseUp(screen, modifiers);
}

void
Wheel(BPoint screen, float dx, float dy, uint32 modifiers)
{
	sScreen->InjectMouseMoved(screen, 0, modifiers);
	sScreen->InjectMouseWheel(screen, dx, dy, modifiers);
}

bool
ViewCenter(const BMessenger& window, const char* viewName, BPoint* screen)
{
	bool found = false;
	WithWindow(window, [&](BWindow* target) {
		BView* view = target->FindView(viewName);
		if (view == NULL || view->IsHidden())
			return;
		// Rounded down to whole pixels: edges at 110 and 189 have their middle at 149.5, which
		// gives 149.
		BRect bounds = view->ConvertToScreen(view->Bounds());
		*screen = BPoint(
			floorf((bounds.left + bounds.right) / 2), floorf((bounds.top + bounds.bottom) / 2));
		found = true;
	});
	return found;
}

bool
ClickView(const BMessenger& window, const char* viewName)
{
	BPoint center;
	if (!ViewCenter(window, viewName, &center))
		return false;
	// ViewCenter() has let go of the window's lock by now, so the window's thread is free to
	// handle the click.
	Click(center);
	return true;
}

namespace {

// The key that types these bytes without a modifier or with Shift, as a keyboard's would; 0
// when none does. Never a key of the keypad, whose characters the other keys type too.
bool
is_keypad(int32 key)
{
	static const uint8 kKeypad[] = {0x23, 0x24, 0x25, 0x37, 0x38, 0x39, 0x3a, 0x48, 0x49, 0x4a,
		0x58, 0x59, 0x5a, 0x5b, 0x64, 0x65, 0x6a};
	for (uint8 keypad : kKeypad) {
		if (key == keypad)
			return true;
	}
	return false;
}

int32
key_typing(const char* bytes)
{
	key_map* map = NULL;
	char* chars = NULL;
	// Both tables are allocated for the caller, hence the two free() calls below. Without a map
	// the loop is skipped and the answer is 0.
	get_key_map(&map, &chars);
	int32 found = 0;
	size_t length = strlen(bytes);
	for (int32 key = 1; map != NULL && key < 128 && found == 0; key++) {
		if (is_keypad(key))
			continue;
		for (int32 offset : {map->normal_map[key], map->shift_map[key]}) {
			// An offset leads to a length byte followed by that many bytes: "a" matches an entry
			// holding 1 and then 'a'. The test for a positive length keeps an empty string from
			// matching a key that types nothing.
			if ((size_t)(uint8)chars[offset] == length && length > 0
				&& memcmp(chars + offset + 1, bytes, length) == 0)
				found = key;
		}
	}
	free(map);
	free(chars);
	return found;
}

} // namespace

void
PressKey(const char* bytes, uint32 modifiers, int32 rawKey)
{
	// A raw key given by the caller wins. Finding the key in the shifted table does not add Shift
	// to the modifiers: those go out as passed.
	if (rawKey == 0)
		rawKey = key_typing(bytes);
	sScreen->InjectKeyDown(bytes, rawKey, modifiers);
	sScreen->InjectKeyUp(bytes, rawKey, modifiers);
}

void
PressKey(char byte, uint32 modifiers)
{
	char bytes[2] = {byte, '\0'};
	PressKey(bytes, modifiers);
}

void
TypeText(const char* text)
{
	// One key per character, a UTF-8 sequence whole.
	for (const char* c = text; *c != '\0';) {
		int length = 1;
		unsigned char lead = (unsigned char)*c;
		// The lead byte tells the length: 0xc3, which starts a two-byte character, is below 0xe0
		// but not below 0xc0, so 2.
		if (lead >= 0xf0)
			length = 4;
		else if (lead >= 0xe0)
			length = 3;
		else if (lead >= 0xc0)
			length = 2;
		char bytes[5] = {};
		// Stops at the terminator too, so a sequence cut short at the end of the text is not read
		// past it.
		for (int i = 0; i < length && c[i] != '\0'; i++)
			bytes[i] = c[i];
		PressKey(bytes, 0);
		// Advances by what was really copied, which is at least one byte, so the loop ends.
		c += strlen(bytes);
	}
}

void
CloseWindow(const BMessenger& window)
{
	// Only a request to close is injected, and a messenger that matches no listed window does
	// nothing.
	for (const WindowInfo& info : Windows()) {
		if (info.messenger == window)
			sScreen->InjectCloseRequested(info.surface);
	}
}

void
ResizeWindow(const BMessenger& window, float width, float height)
{
	for (const WindowInfo& info : Windows()) {
		if (info.messenger == window)
			sScreen->InjectResized(info.surface, width, height);
	}
}

void
DropFiles(BPoint screen, const std::vector<std::string>& paths)
{
	sScreen->InjectFilesDropped(screen, paths);
}

void
DropText(BPoint screen, const std::string& text)
{
	sScreen->InjectTextDropped(screen, text);
}

void
DropMessage(BPoint screen, const std::string& flattened)
{
	sScreen->InjectMessageDropped(screen, flattened);
}

void
RefuseDrop()
{
	InputEvent event;
	event.kind = InputEvent::kDropRefused;
	sScreen->InjectEvent(event);
}

status_t
CaptureScreen(Image* image)
{
	return sScreen->CaptureScreen(image);
}

status_t
CaptureWindow(const BMessenger& window, Image* image)
{
	for (const WindowInfo& info : Windows()) {
		if (info.messenger == window)
			return sScreen->CaptureSurface(info.surface, image);
	}
	return B_BAD_VALUE;
}

status_t
WriteScreenPng(const char* path)
{
	return sScreen->WriteScreenshot(path);
}

status_t
WriteWindowPng(const BMessenger& window, const char* path)
{
	Image image;
	status_t status = CaptureWindow(window, &image);
	// When the capture fails, its status is returned and no file is written.
	return status == B_OK ? write_png(path, image) : status;
}

uint32
PixelAt(const Image& image, int32 x, int32 y)
{
	// No real pixel can equal this value, since the mask below clears the top byte.
	if (x < 0 || y < 0 || x >= image.width || y >= image.height)
		return 0xffffffff;
	return image.At(x, y) & 0xffffff;
}

void
StartCapturingOutput()
{
	std::lock_guard<std::mutex> guard(sOutputLock);
	// A second start keeps the capture that is running and its text so far.
	if (sSavedStdout >= 0)
		return;
	// Text still buffered from before belongs to the old output and has to leave before the
	// descriptor is switched.
	fflush(stdout);
	std::string pattern = std::filesystem::temp_directory_path().string() + "/vkit-stdout-XXXXXX";
	std::vector<char> buffer(pattern.begin(), pattern.end());
	buffer.push_back('\0');
	int fd = mkstemp(buffer.data());
	if (fd < 0)
		return;
	sOutputPath = buffer.data();
	// The descriptor itself is redirected, so writes that bypass stdio are captured as well. The
	// copy saved here is what StopCapturingOutput() puts back.
	sSavedStdout = dup(STDOUT_FILENO);
	dup2(fd, STDOUT_FILENO);
	close(fd);
}

std::string
CapturedOutput()
{
	std::lock_guard<std::mutex> guard(sOutputLock);
	if (sSavedStdout < 0)
		return std::string();
	fflush(stdout);
	std::string text;
	// Opened afresh, so reading starts at the beginning and does not move the position the program
	// writes at. Each call returns everything since the start.
	FILE* file = fopen(sOutputPath.c_str(), "r");
	if (file == NULL)
		return text;
	char chunk[4096];
	size_t count;
	while ((count = fread(chunk, 1, sizeof(chunk), file)) > 0)
		text.append(chunk, count);
	fclose(file);
	return text;
}

void
StopCapturingOutput()
{
	std::lock_guard<std::mutex> guard(sOutputLock);
	if (sSavedStdout < 0)
		return;
	// Flushed while the descriptor still leads to the file; otherwise the buffered rest would come
	// out on the restored output.
	fflush(stdout);
	dup2(sSavedStdout, STDOUT_FILENO);
	close(sSavedStdout);
	sSavedStdout = -1;
	// The text goes with the file, so CapturedOutput() has to be called before stopping.
	unlink(sOutputPath.c_str());
}

} // namespace driver
} // namespace vkit
