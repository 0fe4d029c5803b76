/*
 * The test driver: what a person does and sees, for tests of programs built on the kit. It
 * runs in the test's own process on the headless screen, and acts through the desktop as
 * real input does. Call Start() before anything of the kit draws.
 *
 * Nothing here sleeps: WaitForIdle() waits until every looper waits for a message or is
 * parked in a blocking call, and no window has an update or a hand-off pending, twice in a
 * row; a wait that does not settle fails with the names of the busy loopers.
 */
#ifndef _VKIT_DRIVER_H
#define _VKIT_DRIVER_H

#include <Looper.h>
#include <Messenger.h>
#include <Rect.h>
#include <vkit/Registry.h>
#include <vkit/ViewState.h>

#include "interface/Png.h"
#include "server/Desktop.h"
#include "server/headless/HeadlessBackend.h"

#include <functional>
#include <string>
#include <vector>

class BWindow;

namespace vkit {

namespace driver {

// Makes the process use a headless screen of this size, and gives it its own application
// directory (a fresh folder under folder, holding projects/ and docs/index.html) and its own
// settings folder (XDG_CONFIG_HOME, the settings/ folder there) unless folder is NULL.
// Returns the application directory.
std::string Start(int32 width = 1024, int32 height = 768, const char* folder = NULL);
HeadlessBackend* Screen();
// Makes appDirectory the folder the kit reports as the running program's, with projects/
// and docs/index.html in it.
status_t SetAppDirectory(const std::string& appDirectory);

static const bigtime_t kDefaultTimeout = 10000000;
// B_OK once idle; B_TIMED_OUT with a message naming what stayed busy.
status_t WaitForIdle(bigtime_t timeout = kDefaultTimeout, std::string* why = NULL);

// The windows, bottom to top.
std::vector<WindowInfo> Windows();
// The first shown window with this title (else a hidden one); an invalid messenger if none.
BMessenger FindWindow(const char* title);
// Runs the function with the window locked; false when the window has ended, or stayed locked
// elsewhere for kDefaultTimeout (a line on standard error says so). A window whose thread waits
// in an alert's Go() from inside its handler keeps its lock but lends it: the function then
// runs while that thread waits (locking the window inside it succeeds at once).
bool WithWindow(const BMessenger& window, const std::function<void(BWindow*)>& function);

// A view's state, found by name in a window; false when there is no such view.
bool GetViewState(const BMessenger& window, const char* viewName, ViewState* state);
// The view tree as text: one line per view, indented by depth, with class, name, frame and
// what the view reports (hidden, focus, text, value...).
std::string DumpViews(const BMessenger& window);

// Input, in screen coordinates, through the desktop as real input.
void MouseMove(BPoint screen, uint32 buttons = 0);
// clicks: 2 for the second press of a double click, 3 for a triple click.
void MouseDown(BPoint screen, uint32 buttons = B_PRIMARY_MOUSE_BUTTON, uint32 modifiers = 0,
	int32 clicks = 1);
void MouseUp(BPoint screen, uint32 modifiers = 0);
void Click(BPoint screen, uint32 modifiers = 0, int32 clicks = 1);
// Turns the mouse wheel over a point: notches down (positive dy) or right (positive dx).
void Wheel(BPoint screen, float dx, float dy, uint32 modifiers = 0);
// The middle of a view on the screen; false when it is not found or not shown.
bool ViewCenter(const BMessenger& window, const char* viewName, BPoint* screen);
bool ClickView(const BMessenger& window, const char* viewName);
// Presses a key: bytes are its UTF-8 text or key byte (B_ENTER, B_TAB...); without a raw key,
// that of the key map's key that types them (the first function key for B_FUNCTION_KEY).
void PressKey(const char* bytes, uint32 modifiers = 0, int32 rawKey = 0);
void PressKey(char byte, uint32 modifiers = 0);
void TypeText(const char* text);
void CloseWindow(const BMessenger& window);
// Drags the window's border until it has the size (as Width() and Height() count), as a
// person does; the window hears of it as from the display.
void ResizeWindow(const BMessenger& window, float width, float height);
// Lets files go at a point, as when they are dragged there from a file manager.
void DropFiles(BPoint screen, const std::vector<std::string>& paths);
// Lets text go at a point, as when it is dragged there from another program.
void DropText(BPoint screen, const std::string& text);
// Lets a message go at a point, as when another program of the kit drags it there (flattened,
// as it crosses between programs).
void DropMessage(BPoint screen, const std::string& flattened);
// The program a drag was let go on says that it could not take it.
void RefuseDrop();

// Pixels.
status_t CaptureScreen(Image* image);
status_t CaptureWindow(const BMessenger& window, Image* image);
status_t WriteScreenPng(const char* path);
status_t WriteWindowPng(const BMessenger& window, const char* path);
// The colour at a point of an image, 0xRRGGBB.
uint32 PixelAt(const Image& image, int32 x, int32 y);

// What the program prints on standard output, from StartCapturingOutput() on. The test
// framework's own reports go there too while capturing: stop before checking.
void StartCapturingOutput();
std::string CapturedOutput();
void StopCapturingOutput();

// Hooks for the controls: choosing a menu item and reading an alert come with them.

} // namespace driver
} // namespace vkit

#endif // _VKIT_DRIVER_H
