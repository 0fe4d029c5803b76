/* BWindow: a looper with a frame on the screen, its views, its updates and its input. */

#include <Window.h>

#include <LayoutUtils.h>

#include <AppDefs.h>
#include <Bitmap.h>
#include <MessageRunner.h>
#include <Application.h>
#include <Message.h>
#include <vkit/Filters.h>
#include <vkit/Registry.h>

#include "interface/BitmapCanvas.h"
#include "interface/WindowPrivate.h"
#include "server/AppIdentity.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <mutex>
#include <vector>

using vkit::IntRect;

namespace vkit {

namespace {

// Set while a bitmap's window is made, on the thread that makes it.
thread_local bool tMakingBitmapWindow = false;

// One lock for both hooks below, which windows read from their own threads. Readers take a copy
// under it and call the hook after letting go, so a hook is free to set hooks itself.
std::mutex sOpsLock;
// Until these are set, a window just remembers its default button: it neither marks nor presses
// it.
DefaultButtonOps sOps = {NULL, NULL};

KeyFilter sKeyFilter = NULL;

KeyFilter
key_filter()
{
	std::lock_guard<std::mutex> guard(sOpsLock);
	return sKeyFilter;
}

DefaultButtonOps
default_button_ops()
{
	std::lock_guard<std::mutex> guard(sOpsLock);
	return sOps;
}

} // namespace

// Applies to later calls. Default buttons that windows already have are not marked again.
void
SetDefaultButtonOps(const DefaultButtonOps& ops)
{
	std::lock_guard<std::mutex> guard(sOpsLock);
	sOps = ops;
}

void
SetKeyFilter(KeyFilter filter)
{
	std::lock_guard<std::mutex> guard(sOpsLock);
	sKeyFilter = filter;
}

// The list owns its messages, as AddShortcut() took them over.
WindowPrivate::~WindowPrivate()
{
	for (Shortcut& shortcut : shortcuts)
		delete shortcut.message;
}

// Makes a window that draws into the bitmap's memory. The flag makes _Init() stop before the
// desktop and the screen canvas, so both stay NULL; many methods of BWindow test for that. It is
// per thread, so windows made elsewhere at the same time are not affected.
BWindow*
CreateBitmapWindow(BBitmap* bitmap)
{
	tMakingBitmapWindow = true;
	BWindow* window =
		new BWindow(bitmap->Bounds(), "bitmap", B_NO_BORDER_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
	// Lowered as soon as the constructor returns, or the next window made on this thread would
	// never reach the screen.
	tMakingBitmapWindow = false;
	WindowPrivate* p = window->_Private();
	BRect bounds = bitmap->Bounds();
	// Extents are one less than the pixel count: bounds from 0 to 99 need 100 pixels, hence the +
	// 1.
	p->canvas.reset(new BitmapCanvas((uint8*)bitmap->Bits(), bounds.IntegerWidth() + 1,
		bounds.IntegerHeight() + 1, bitmap->BytesPerRow(), bitmap->ColorSpace()));
	p->canvas->SetRoot(p->router.Root());
	// A looper leaves its constructor locked by the thread that made it. Show() never runs this
	// one, so the lock is let go here for others to take.
	window->Unlock();
	return window;
}

// Remembers the wish when the loop does not run yet; LoopStarted() then starts the pulse.
void
WindowPrivate::WantPulse(BWindow* window)
{
	pulseWanted = true;
	if (running && pulse == NULL)
		StartPulse(window);
}

// Also serves to change the rate, since any runner there is goes first. A rate of 0 leaves the
// window without pulses.
void
WindowPrivate::StartPulse(BWindow* window)
{
	StopPulse();
	if (pulseRate <= 0 || !pulseWanted)
		return;
	BMessage message(B_PULSE);
	pulse = new BMessageRunner(BMessenger(window), &message, pulseRate);
	// On failure pulse is NULL again, so the next WantPulse() makes another attempt.
	if (pulse->InitCheck() != B_OK)
		StopPulse();
}

void
WindowPrivate::StopPulse()
{
	delete pulse;
	pulse = NULL;
}

// Called while the view still exists, so that neither the router nor a shortcut keeps a pointer to
// it.
void
WindowPrivate::ViewLeaving(BView* view)
{
	router.ViewLeaving(view);
	if (canvas)
		canvas->LayoutChanged();
	// Shortcuts aimed at a view that leaves go with it.
	for (size_t i = shortcuts.size(); i-- > 0;) {
		if (shortcuts[i].target == view) {
			delete shortcuts[i].message;
			shortcuts.erase(shortcuts.begin() + i);
		}
	}
}

} // namespace vkit

namespace {

// The command key is not among them: a shortcut needs it anyway, and _HandleKey() tests for it on
// its own. 'S' with command and shift is kept as 's' with shift.
const uint32 kShortcutModifiers = B_SHIFT_KEY | B_OPTION_KEY | B_CONTROL_KEY;

// Letters match in either case. Values from 128 up pass unchanged, as tolower() is not meant for
// arbitrary code points.
uint32
shortcut_key(uint32 key)
{
	return key < 128 ? (uint32)tolower((int)key) : key;
}

// Whether the window manager frames the window: the looks with a title tab. A modal window,
// like a bordered one, has none (an alert draws its own face).
bool
has_tab(window_look look)
{
	return look == B_TITLED_WINDOW_LOOK || look == B_DOCUMENT_WINDOW_LOOK
		|| look == B_FLOATING_WINDOW_LOOK;
}

// Whether a request to close (a window manager's, Ctrl+W) reaches the window.
bool
closable(window_look look, uint32 flags)
{
	return (flags & B_NOT_CLOSABLE) == 0 && look != B_MODAL_WINDOW_LOOK;
}

// Unknown types count as titled, which the constructor relies on; SetType() refuses them before it
// gets here.
window_look
look_for(window_type type)
{
	switch (type) {
		case B_MODAL_WINDOW:
			return B_MODAL_WINDOW_LOOK;
		case B_DOCUMENT_WINDOW:
			return B_DOCUMENT_WINDOW_LOOK;
		case B_BORDERED_WINDOW:
			return B_BORDERED_WINDOW_LOOK;
		case B_FLOATING_WINDOW:
			return B_FLOATING_WINDOW_LOOK;
		case B_UNTYPED_WINDOW:
		case B_TITLED_WINDOW:
		default:
			return B_TITLED_WINDOW_LOOK;
	}
}

window_feel
feel_for(window_type type)
{
	switch (type) {
		case B_MODAL_WINDOW:
			return B_MODAL_APP_WINDOW_FEEL;
		case B_FLOATING_WINDOW:
			return B_FLOATING_APP_WINDOW_FEEL;
		default:
			return B_NORMAL_WINDOW_FEEL;
	}
}

// The feel decides before the look: a titled look with a modal feel is a modal window. Only for
// other feels does the look count, and a window without borders then reports the bordered type.
window_type
type_for(window_look look, window_feel feel)
{
	if (feel == B_MODAL_APP_WINDOW_FEEL || feel == B_MODAL_SUBSET_WINDOW_FEEL
		|| feel == B_MODAL_ALL_WINDOW_FEEL) {
		return B_MODAL_WINDOW;
	}
	if (feel == B_FLOATING_APP_WINDOW_FEEL || feel == B_FLOATING_SUBSET_WINDOW_FEEL
		|| feel == B_FLOATING_ALL_WINDOW_FEEL) {
		return B_FLOATING_WINDOW;
	}
	switch (look) {
		case B_DOCUMENT_WINDOW_LOOK:
			return B_DOCUMENT_WINDOW;
		case B_BORDERED_WINDOW_LOOK:
		case B_NO_BORDER_WINDOW_LOOK:
			return B_BORDERED_WINDOW;
		case B_MODAL_WINDOW_LOOK:
			return B_MODAL_WINDOW;
		case B_FLOATING_WINDOW_LOOK:
			return B_FLOATING_WINDOW;
		default:
			return B_TITLED_WINDOW;
	}
}

// The pixels an extent covers, rounded to the nearest: 99 gives 100, 99.4 gives 100 and 99.5 gives
// 101. An empty extent of -1 still gives 1, so a canvas never has a side of zero.
int32
pixels(float extent)
{
	int32 count = (int32)floorf(extent + 0.5f) + 1;
	return count < 1 ? 1 : count;
}

// Depth first, in the order of the children. A hidden child is passed over together with
// everything below it.
void
collect_navigable(BView* view, std::vector<BView*>* list)
{
	for (int32 i = 0; i < view->CountChildren(); i++) {
		BView* child = view->ChildAt(i);
		if (child->IsHidden())
			continue;
		if ((child->Flags() & B_NAVIGABLE) != 0)
			list->push_back(child);
		collect_navigable(child, list);
	}
}

} // namespace

BWindow::BWindow(
	BRect frame, const char* title, window_type type, uint32 flags, uint32 workspaces) :
	BLooper(title)
{
	_Init(frame, title, type, look_for(type), feel_for(type), flags, workspaces);
}

// Look and feel are kept as given; the type is worked out from them, as some pairs have no type of
// their own.
BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
	uint32 workspaces) :
	BLooper(title)
{
	_Init(frame, title, type_for(look, feel), look, feel, flags, workspaces);
}

// Builds in two steps: first the fields, the top view and the router, which a bitmap's window
// needs too, then the canvas, the hooks and the desktop's entry for a window on the screen.
void
BWindow::_Init(BRect frame, const char* title, window_type type, window_look look,
	window_feel feel, uint32 flags, uint32 workspaces)
{
	fPrivate = new vkit::WindowPrivate();
	fPrivate->workspaces = workspaces == B_CURRENT_WORKSPACE ? 1 : workspaces;
	fDefaultButton = NULL;
	fFrame = frame;
	// The window's own copy, from strdup(), so it is released with free() and not delete.
	fTitle = strdup(title != NULL ? title : "");
	fType = type;
	fLook = look;
	fFeel = feel;
	fFlags = flags;
	// The window begins one Hide() deep. The first Show() brings the level to 0 and the window up;
	// a Hide() before that makes it 2, and then two calls of Show() are needed.
	fShowLevel = 1;
	fActive = false;
	// Until Show() sets this, moves, resizes and update requests put nothing in the queue.
	fStarted = false;

	fTopView = new BView(Bounds(), "top view", B_FOLLOW_ALL_SIDES, 0);
	fTopView->SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	vkit::ViewTree::AttachRoot(fTopView, this);

	vkit::WindowPrivate* p = fPrivate;
	p->router.SetRoot(fTopView);
	// A bitmap's window gets its canvas from the bitmap, and the screen never hears of it.
	if (vkit::tMakingBitmapWindow)
		return;
	p->desktop = vkit::Desktop::Get();
	p->screen = new vkit::WindowCanvas();
	// The canvas pointer owns the object. The screen pointer is the same object under its fuller
	// type, and being NULL it marks a bitmap's window.
	p->canvas.reset(p->screen);
	p->screen->Resize(
		pixels(frame.Width()), pixels(frame.Height()), ui_color(B_PANEL_BACKGROUND_COLOR));
	p->screen->SetRoot(fTopView);
	// Damage to the canvas and requests for layout both end in _RequestUpdate(), so one wake-up
	// serves for the two.
	p->screen->SetUpdateHook([this]() { _RequestUpdate(); });
	p->layoutHook = [this]() { _RequestUpdate(); };
	p->router.SetDesktop(p->desktop);
	vkit::SurfaceSpec spec;
	vkit::WindowRole role;
	_DescribeSurface(&spec, &role);
	vkit::DescribeApplication(be_app != NULL ? be_app->Signature() : NULL, &spec);
	p->surface = p->desktop->AddWindow(this, spec, role);
	// Set once the desktop knows the window; from here on _SurfaceChanged() passes changes on.
	p->registered = true;
	vkit::MarkAsWindow(this, this);
}

// Derives the whole description afresh from the window's fields, so a setter needs only to change
// its field and call _SurfaceChanged().
void
BWindow::_DescribeSurface(vkit::SurfaceSpec* spec, vkit::WindowRole* role) const
{
	const vkit::WindowPrivate* p = fPrivate;
	spec->frame = fFrame;
	spec->title = fTitle;
	spec->decorated = has_tab(fLook);
	spec->border = fLook == B_MODAL_WINDOW_LOOK;
	spec->closable = closable(fLook, fFlags);
	spec->popup = fLook == B_NO_BORDER_WINDOW_LOOK && (fFlags & B_AVOID_FOCUS) != 0;
	// A popup counts as a menu whatever its feel; after that modal goes before floating.
	spec->kind = spec->popup ? vkit::SurfaceSpec::kMenu
		: IsModal()          ? vkit::SurfaceSpec::kDialog
		: IsFloating()       ? vkit::SurfaceSpec::kUtility
							 : vkit::SurfaceSpec::kNormal;
	// Only borders can be dragged: a window without them keeps its size, and so does one
	// whose limits leave it one size.
	spec->resizableWidth = spec->decorated && (fFlags & (B_NOT_RESIZABLE | B_NOT_H_RESIZABLE)) == 0
		&& p->minWidth < p->maxWidth;
	// Each axis is judged by itself: a height limited to 100 through 100 is fixed while the width
	// may still be dragged.
	spec->resizableHeight = spec->decorated
		&& (fFlags & (B_NOT_RESIZABLE | B_NOT_V_RESIZABLE)) == 0 && p->minHeight < p->maxHeight;
	spec->minWidth = p->minWidth;
	spec->maxWidth = p->maxWidth;
	spec->minHeight = p->minHeight;
	spec->maxHeight = p->maxHeight;
	spec->movable = (fFlags & B_NOT_MOVABLE) == 0;
	spec->zoomable = (fFlags & B_NOT_ZOOMABLE) == 0;
	spec->minimizable = (fFlags & B_NOT_MINIMIZABLE) == 0 && !IsModal() && !IsFloating();
	role->modal = IsModal();
	role->floating = IsFloating();
	role->subset = fFeel == B_MODAL_SUBSET_WINDOW_FEEL || fFeel == B_FLOATING_SUBSET_WINDOW_FEEL;
	role->avoidFocus = (fFlags & B_AVOID_FOCUS) != 0;
	role->avoidFront = (fFlags & B_AVOID_FRONT) != 0;
	// Just the lowest bit of the mask counts here: a mask of 3 is on the workspace, a mask of 2 is
	// not.
	role->onWorkspace = (p->workspaces & 1) != 0;
}

// Does nothing before the window is registered, after it is removed, or for a bitmap's window, so
// setters may call it at any time.
void
BWindow::_SurfaceChanged()
{
	vkit::WindowPrivate* p = fPrivate;
	if (!p->registered)
		return;
	vkit::SurfaceSpec spec;
	vkit::WindowRole role;
	_DescribeSurface(&spec, &role);
	vkit::DescribeApplication(be_app != NULL ? be_app->Signature() : NULL, &spec);
	p->desktop->UpdateWindow(this, spec, role);
}

// The order matters. The desktop lets go of the window first, the focus is dropped while its view
// still exists, and the views go before the private data, which they use as they leave.
// LoopEnding() may have done part of this; the registered and counted flags keep it from being
// done twice.
BWindow::~BWindow()
{
	vkit::WindowPrivate* p = fPrivate;
	// Nothing more to draw: removing the views asks for no update.
	fStarted = false;
	if (p->registered) {
		p->registered = false;
		p->desktop->RemoveWindow(this);
	}
	p->StopPulse();
	p->router.SetFocus(NULL);
	delete fTopView;
	fTopView = NULL;
	// The desktop was told of an update that will not be drawn now, and each UpdateQueued() needs
	// its UpdateDone().
	if (p->counted) {
		p->counted = false;
		p->desktop->UpdateDone();
	}
	free(fTitle);
	delete p;
}

void
BWindow::Quit()
{
	// Off the screen at once, so that it takes no more input while its queue empties.
	if (fPrivate->registered && fShowLevel <= 0) {
		fShowLevel = 1;
		fPrivate->desktop->HideWindow(this);
	}
	// Asked before BLooper::Quit(), which deletes the window; nothing may touch its fields after
	// that call.
	if ((fFlags & B_QUIT_ON_WINDOW_CLOSE) != 0 && fPrivate->registered && be_app != NULL)
		be_app->PostMessage(B_QUIT_REQUESTED);
	BLooper::Quit();
}

bool
BWindow::QuitRequested()
{
	return true;
}

void
BWindow::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}

// A case that returns has used the message up; one that breaks hands it to BLooper for the
// handler. Input is routed to views only when it is addressed to the window itself, so a message
// meant for a certain handler still reaches that one.
void
BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	switch (message->what) {
		case vkit::kMsgUpdate:
			// Nothing is drawn here. The message merely wakes the loop, and QueueDrained() draws
			// when no more messages wait, so many changes share one update.
			fPrivate->posted = false;
			return;
		case B_PULSE:
		{
			// Parents before children, as they draw.
			std::vector<BView*> stack(1, fTopView);
			while (!stack.empty()) {
				BView* view = stack.back();
				stack.pop_back();
				if (view != fTopView && (view->Flags() & B_PULSE_NEEDED) != 0)
					view->Pulse();
				// Pushed last to first, so that the first child is taken off the stack first.
				for (int32 i = view->CountChildren(); i-- > 0;)
					stack.push_back(view->ChildAt(i));
			}
			return;
		}
		case B_WINDOW_ACTIVATED:
		{
			bool active;
			// A repeated state is dropped, so the window and its views hear of changes alone.
			if (message->FindBool("active", &active) != B_OK || active == fActive)
				return;
			fActive = active;
			WindowActivated(active);
			std::vector<BView*> stack(1, fTopView);
			while (!stack.empty()) {
				BView* view = stack.back();
				stack.pop_back();
				if (view != fTopView)
					view->WindowActivated(active);
				for (int32 i = view->CountChildren(); i-- > 0;)
					stack.push_back(view->ChildAt(i));
			}
			return;
		}
		case B_WINDOW_MOVED:
		{
			BPoint where;
			// A move by the display has yet to be recorded here. MoveTo() has already changed the
			// frame when it posts this message, so then the message only brings the FrameMoved()
			// call.
			if (message->GetBool("be:from_display")
				&& message->FindPoint("where", &where) == B_OK) {
				fFrame.OffsetTo(where);
			}
			FrameMoved(fFrame.LeftTop());
			return;
		}
		case B_WINDOW_RESIZED:
		{
			float width, height;
			if (message->GetBool("be:from_display") && message->FindFloat("width", &width) == B_OK
				&& message->FindFloat("height", &height) == B_OK) {
				// The person's resize stays within the limits, whatever the display allowed.
				float limitedWidth = _LimitWidth(width), limitedHeight = _LimitHeight(height);
				// The desktop is told only if the limits changed the size. With a maximum width of
				// 300, a drag to 340 is answered with 300, while one to 280 needs no answer.
				_Resized(
					limitedWidth, limitedHeight, limitedWidth != width || limitedHeight != height);
			}
			FrameResized(fFrame.Width(), fFrame.Height());
			return;
		}
		case B_MINIMIZE:
			// A message without the field means to minimize.
			Minimize(message->GetBool("minimize", true));
			return;
		case B_ZOOM:
			Zoom();
			return;
		case B_WORKSPACES_CHANGED:
			WorkspacesChanged(
				(uint32)message->GetInt32("old", 0), (uint32)message->GetInt32("new", 0));
			return;
		case B_WORKSPACE_ACTIVATED:
			WorkspaceActivated(
				message->GetInt32("workspace", 0), message->GetBool("active", true));
			return;
		case B_SCREEN_CHANGED:
		{
			// Starting values for a message that lacks a field: an empty frame and 32-bit colour.
			BRect frame;
			int32 mode = B_RGB32;
			message->FindRect("frame", &frame);
			message->FindInt32("mode", &mode);
			ScreenChanged(frame, (color_space)mode);
			return;
		}
		case B_WINDOW_MOVE_TO:
		case B_WINDOW_MOVE_BY:
		{
			BPoint point;
			if (message->FindPoint("data", &point) != B_OK)
				break;
			if (message->what == B_WINDOW_MOVE_TO)
				MoveTo(point);
			else
				MoveBy(point.x, point.y);
			return;
		}
		case B_MOUSE_DOWN:
		case B_MOUSE_UP:
		case B_MOUSE_MOVED:
			if (handler == this) {
				fPrivate->router.HandleMouse(message);
				return;
			}
			break;
		case B_MOUSE_WHEEL_CHANGED:
		{
			// To the view under the pointer, which scrolls or hands it to its parent.
			BPoint where;
			if (handler == this && message->FindPoint("where", &where) == B_OK) {
				// With no view under the pointer the message goes on to the window as any other
				// would.
				BView* under = fPrivate->router.ViewAt(where);
				if (under != NULL) {
					under->MessageReceived(message);
					return;
				}
			}
			break;
		}
		case B_KEY_DOWN:
		case B_KEY_UP:
			if (handler == this) {
				_HandleKey(message);
				return;
			}
			break;
		default:
			// A drop goes to the view it was let go on; views pass what they do not take
			// to their parents and on to the window.
			if (handler == this && message->WasDropped()) {
				// The drop point comes in screen coordinates, while FindView() wants the window's.
				BView* under = FindView(ConvertFromScreen(message->DropPoint()));
				if (under != NULL) {
					// Its filters see the drop first, as they see a message sent to it.
					handler = vkit::ApplyHandlerFilters(under, message);
					// A filter has kept the drop, so there is nobody left to give it to.
					if (handler == NULL)
						return;
				}
			}
			break;
	}
	BLooper::DispatchMessage(message, handler);
}

void
BWindow::WindowActivated(bool)
{
}

void
BWindow::MenusBeginning()
{
}

void
BWindow::MenusEnded()
{
}

void
BWindow::FrameMoved(BPoint)
{
}

void
BWindow::FrameResized(float, float)
{
}

void
BWindow::WorkspacesChanged(uint32, uint32)
{
}

void
BWindow::WorkspaceActivated(int32, bool)
{
}

void
BWindow::ScreenChanged(BRect, color_space)
{
}

void
BWindow::Minimize(bool minimize)
{
	_Minimize(minimize);
}

// A change to the same state is ignored, and so is any for a bitmap's window. Restoring is allowed
// whatever the feel, which SetFeel() depends on.
void
BWindow::_Minimize(bool minimize)
{
	vkit::WindowPrivate* p = fPrivate;
	if (p->desktop == NULL || p->minimized == minimize)
		return;
	// Neither modal nor floating windows have an icon to come back from.
	if (minimize && (IsModal() || IsFloating()))
		return;
	p->minimized = minimize;
	p->desktop->MinimizeWindow(this, minimize);
}

bool
BWindow::IsMinimized() const
{
	return fPrivate->minimized;
}

void
BWindow::Zoom()
{
	vkit::WindowPrivate* p = fPrivate;
	if (p->desktop == NULL)
		return;
	BRect screen = p->desktop->Backend()->ScreenFrame();
	// The smallest of the screen, the zoom limit and the size limit, but not below the minimum. A
	// screen extent of 1919 with a zoom limit of 1200 gives 1200.
	float width = _LimitWidth(std::min({screen.Width(), p->zoomWidth, p->maxWidth}));
	float height = _LimitHeight(std::min({screen.Height(), p->zoomHeight, p->maxHeight}));
	// Zoomed already: back to the frame from before.
	if (fFrame.Width() == width && fFrame.Height() == height && p->unzoomed.IsValid()) {
		// Copied and cleared before zooming back, so that the next call zooms out again and does
		// not restore a stale frame.
		BRect back = p->unzoomed;
		p->unzoomed = BRect();
		Zoom(back.LeftTop(), back.Width(), back.Height());
		return;
	}
	p->unzoomed = fFrame;
	// As little a move as keeps the zoomed frame on the screen.
	BPoint origin = fFrame.LeftTop();
	// On a screen from 0 to 1919, a window 1200 wide at 900 moves to 719. If it is larger than the
	// screen, the outer max() lets the left edge win.
	origin.x = std::max(screen.left, std::min(origin.x, screen.right - width));
	origin.y = std::max(screen.top, std::min(origin.y, screen.bottom - height));
	Zoom(origin, width, height);
}

void
BWindow::Zoom(BPoint origin, float width, float height)
{
	MoveTo(origin);
	ResizeTo(width, height);
}

void
BWindow::SetZoomLimits(float maxWidth, float maxHeight)
{
	// A limit that is no number, or below zero, lifts it.
	fPrivate->zoomWidth = maxWidth >= 0 ? maxWidth : 32768;
	fPrivate->zoomHeight = maxHeight >= 0 ? maxHeight : 32768;
}

// Limits take effect at once: the current size is put through them at the end.
void
BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
	vkit::WindowPrivate* p = fPrivate;
	// No number, or below zero, counts as zero; a maximum below its minimum as the minimum.
	p->minWidth = minWidth >= 0 ? std::min(minWidth, 32768.0f) : 0;
	p->minHeight = minHeight >= 0 ? std::min(minHeight, 32768.0f) : 0;
	// Compared with the minimum as just corrected, so the limits never cross: 200 and 100 become
	// 200 and 200.
	p->maxWidth = maxWidth >= p->minWidth ? std::min(maxWidth, 32768.0f) : p->minWidth;
	p->maxHeight = maxHeight >= p->minHeight ? std::min(maxHeight, 32768.0f) : p->minHeight;
	// The display learns the new limits before a size that may lie outside the old ones.
	// ResizeTo() then does nothing if the present size already fits.
	_SurfaceChanged();
	ResizeTo(fFrame.Width(), fFrame.Height());
}

void
BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight)
{
	const vkit::WindowPrivate* p = fPrivate;
	if (minWidth != NULL)
		*minWidth = p->minWidth;
	if (maxWidth != NULL)
		*maxWidth = p->maxWidth;
	if (minHeight != NULL)
		*minHeight = p->minHeight;
	if (maxHeight != NULL)
		*maxHeight = p->maxHeight;
}

float
BWindow::_LimitWidth(float width) const
{
	return std::max(fPrivate->minWidth, std::min(width, fPrivate->maxWidth));
}

float
BWindow::_LimitHeight(float height) const
{
	return std::max(fPrivate->minHeight, std::min(height, fPrivate->maxHeight));
}

// The first call lays out, shows and starts the loop; later ones only count. A bitmap's window is
// never shown or run.
void
BWindow::Show()
{
	if (fPrivate->screen == NULL)
		return;
	if (IsMinimized())
		Minimize(false);
	if (!fStarted) {
		// The views come up laid out at once.
		_LayoutPass();
		// Set after the layout pass, so that requests made by the pass post nothing. What they
		// would have drawn is covered by invalidating the whole window below.
		fStarted = true;
		fShowLevel--;
		if (fShowLevel <= 0)
			fPrivate->desktop->ShowWindow(this);
		fPrivate->screen->Invalidate(fTopView, Bounds());
		Run();
		return;
	}
	if (!Lock())
		return;
	// The window comes up just as the level reaches 0. Further calls take it below zero, and each
	// then needs a Hide() of its own.
	fShowLevel--;
	if (fShowLevel == 0)
		fPrivate->desktop->ShowWindow(this);
	Unlock();
}

void
BWindow::Hide()
{
	if (fPrivate->screen == NULL)
		return;
	// Before the first Show() no loop is running and the lock is left alone, here and at the end.
	if (fStarted && !Lock())
		return;
	fShowLevel++;
	// Only the step from shown to hidden reaches the desktop; deeper calls merely count.
	if (fShowLevel == 1) {
		fPrivate->desktop->HideWindow(this);
		fPrivate->router.WindowHidden();
	}
	if (fStarted)
		Unlock();
}

bool
BWindow::IsHidden() const
{
	return fShowLevel > 0;
}

void
BWindow::Activate(bool active)
{
	if (IsHidden() || fPrivate->desktop == NULL)
		return;
	if (active && IsMinimized())
		Minimize(false);
	fPrivate->desktop->ActivateWindow(this, active);
}

status_t
BWindow::SendBehind(const BWindow* window)
{
	if (window == this)
		return B_BAD_VALUE;
	if (fPrivate->desktop == NULL)
		return B_ERROR;
	return fPrivate->desktop->SendBehind(this, window);
}

uint32
BWindow::Workspaces() const
{
	return fPrivate->workspaces;
}

// Takes a mask with one bit for each workspace. The current one is resolved now, workspace 2
// giving 1 << 2 = 4, so the window does not follow later switches.
void
BWindow::SetWorkspaces(uint32 workspaces)
{
	vkit::WindowPrivate* p = fPrivate;
	if (workspaces == B_CURRENT_WORKSPACE)
		workspaces = 1 << current_workspace();
	if (workspaces == p->workspaces)
		return;
	uint32 old = p->workspaces;
	p->workspaces = workspaces;
	_SurfaceChanged();
	if (!fStarted)
		return;
	BMessage changed(B_WORKSPACES_CHANGED);
	changed.AddInt32("old", (int32)old);
	changed.AddInt32("new", (int32)workspaces);
	PostMessage(&changed);
}

bool
BWindow::IsActive() const
{
	return fActive;
}

// Searches from the end of the desktop's list and passes over hidden windows; the first one left
// is taken as the front.
bool
BWindow::IsFront() const
{
	if (fPrivate->desktop == NULL)
		return false;
	std::vector<vkit::WindowInfo> windows = fPrivate->desktop->Windows();
	for (size_t i = windows.size(); i-- > 0;) {
		if (!windows[i].hidden)
			return windows[i].window == this;
	}
	return false;
}

void
BWindow::MoveBy(float dx, float dy)
{
	MoveTo(fFrame.left + dx, fFrame.top + dy);
}

void
BWindow::MoveTo(BPoint where)
{
	MoveTo(where.x, where.y);
}

void
BWindow::MoveTo(float x, float y)
{
	if ((x == fFrame.left && y == fFrame.top) || fPrivate->desktop == NULL)
		return;
	// The frame is already changed when this returns. FrameMoved() follows later, from the
	// message, on the window's thread.
	fFrame.OffsetTo(x, y);
	fPrivate->desktop->WindowMoved(this, fFrame.LeftTop());
	// A window that has not run yet hears of nothing: its queue stays empty until Show().
	if (!fStarted)
		return;
	BMessage moved(B_WINDOW_MOVED);
	moved.AddPoint("where", fFrame.LeftTop());
	PostMessage(&moved);
}

void
BWindow::ResizeBy(float dx, float dy)
{
	ResizeTo(fFrame.Width() + dx, fFrame.Height() + dy);
}

// Negative sizes, and values that are no number, count as zero before the limits apply. As with
// MoveTo(), the new size holds at once and FrameResized() comes with the message.
void
BWindow::ResizeTo(float width, float height)
{
	width = _LimitWidth(width >= 0 ? width : 0);
	height = _LimitHeight(height >= 0 ? height : 0);
	if ((width == fFrame.Width() && height == fFrame.Height()) || fPrivate->screen == NULL)
		return;
	_Resized(width, height, true);
	if (!fStarted)
		return;
	BMessage resized(B_WINDOW_RESIZED);
	resized.AddFloat("width", width);
	resized.AddFloat("height", height);
	PostMessage(&resized);
}

// The frame changes first, since Bounds() is taken from it; then the canvas, so that the views
// laid out by the top view's resize have a buffer of the new size. tellDesktop is false when the
// size came from the display and stands.
void
BWindow::_Resized(float width, float height, bool tellDesktop)
{
	fFrame.right = fFrame.left + width;
	fFrame.bottom = fFrame.top + height;
	if (tellDesktop)
		fPrivate->desktop->WindowResized(this, width, height);
	fPrivate->screen->Resize(pixels(width), pixels(height), ui_color(B_PANEL_BACKGROUND_COLOR));
	fTopView->ResizeTo(width, height);
	fPrivate->screen->Invalidate(fTopView, Bounds());
}

void
BWindow::CenterIn(const BRect& rect)
{
	// Adding 0.5 before floorf() rounds to whole pixels: a window 399 wide in a rectangle from 0
	// to 1919 lands at 760.
	MoveTo(floorf(rect.left + (rect.Width() - fFrame.Width()) / 2 + 0.5f),
		floorf(rect.top + (rect.Height() - fFrame.Height()) / 2 + 0.5f));
}

void
BWindow::CenterOnScreen()
{
	if (fPrivate->desktop != NULL)
		CenterIn(fPrivate->desktop->Backend()->ScreenFrame());
}

void
BWindow::CenterOnScreen(screen_id)
{
	CenterOnScreen();
}

void
BWindow::SetTitle(const char* title)
{
	free(fTitle);
	fTitle = strdup(title != NULL ? title : "");
	SetName(fTitle);
	if (fPrivate->desktop != NULL)
		fPrivate->desktop->SetTitle(this, fTitle);
}

const char*
BWindow::Title() const
{
	return fTitle;
}

BRect
BWindow::Bounds() const
{
	return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

BRect
BWindow::Frame() const
{
	return fFrame;
}

window_type
BWindow::Type() const
{
	return fType;
}

window_look
BWindow::Look() const
{
	return fLook;
}

window_feel
BWindow::Feel() const
{
	return fFeel;
}

uint32
BWindow::Flags() const
{
	return fFlags;
}

bool
BWindow::IsModal() const
{
	return fFeel == B_MODAL_APP_WINDOW_FEEL || fFeel == B_MODAL_SUBSET_WINDOW_FEEL
		|| fFeel == B_MODAL_ALL_WINDOW_FEEL;
}

bool
BWindow::IsFloating() const
{
	return fFeel == B_FLOATING_APP_WINDOW_FEEL || fFeel == B_FLOATING_SUBSET_WINDOW_FEEL
		|| fFeel == B_FLOATING_ALL_WINDOW_FEEL;
}

// Replaces look and feel together, whereas SetLook() and SetFeel() each change one and derive the
// type from the pair.
status_t
BWindow::SetType(window_type type)
{
	switch (type) {
		case B_UNTYPED_WINDOW:
		case B_TITLED_WINDOW:
		case B_MODAL_WINDOW:
		case B_DOCUMENT_WINDOW:
		case B_BORDERED_WINDOW:
		case B_FLOATING_WINDOW:
			break;
		default:
			return B_BAD_VALUE;
	}
	fType = type;
	fLook = look_for(type);
	fFeel = feel_for(type);
	_SurfaceChanged();
	return B_OK;
}

status_t
BWindow::SetLook(window_look look)
{
	switch (look) {
		case B_BORDERED_WINDOW_LOOK:
		case B_NO_BORDER_WINDOW_LOOK:
		case B_TITLED_WINDOW_LOOK:
		case B_DOCUMENT_WINDOW_LOOK:
		case B_MODAL_WINDOW_LOOK:
		case B_FLOATING_WINDOW_LOOK:
			break;
		default:
			return B_BAD_VALUE;
	}
	if (fPrivate->desktop == NULL)
		return B_BAD_VALUE; // a bitmap's window keeps its look
	fLook = look;
	fType = type_for(fLook, fFeel);
	_SurfaceChanged();
	return B_OK;
}

status_t
BWindow::SetFeel(window_feel feel)
{
	// Relies on the feel constants lying in one run between these two.
	if (feel < B_NORMAL_WINDOW_FEEL || feel > B_FLOATING_ALL_WINDOW_FEEL)
		return B_BAD_VALUE;
	// Despite its name this covers floating windows as well, since neither kind can stay
	// minimized.
	bool wasModal = IsModal() || IsFloating();
	fFeel = feel;
	fType = type_for(fLook, fFeel);
	if ((IsModal() || IsFloating()) && !wasModal && IsMinimized())
		_Minimize(false);
	_SurfaceChanged();
	return B_OK;
}

status_t
BWindow::SetFlags(uint32 flags)
{
	fFlags = flags;
	_SurfaceChanged();
	return B_OK;
}

// Only a window with a subset feel has a subset, and just windows of normal feel can be members.
status_t
BWindow::AddToSubset(BWindow* window)
{
	if (window == NULL || window == this || fPrivate->desktop == NULL
		|| (fFeel != B_MODAL_SUBSET_WINDOW_FEEL && fFeel != B_FLOATING_SUBSET_WINDOW_FEEL)
		|| window->Feel() != B_NORMAL_WINDOW_FEEL) {
		return B_BAD_VALUE;
	}
	return fPrivate->desktop->AddToSubset(this, window);
}

status_t
BWindow::RemoveFromSubset(BWindow* window)
{
	if (window == NULL || window == this || fPrivate->desktop == NULL)
		return B_BAD_VALUE;
	return fPrivate->desktop->RemoveFromSubset(this, window);
}

void
BWindow::AddChild(BView* view, BView* before)
{
	fTopView->AddChild(view, before);
}

bool
BWindow::RemoveChild(BView* view)
{
	return fTopView->RemoveChild(view);
}

int32
BWindow::CountChildren() const
{
	return fTopView->CountChildren();
}

BView*
BWindow::ChildAt(int32 index) const
{
	return fTopView->ChildAt(index);
}

BView*
BWindow::FindView(const char* name) const
{
	return fTopView->FindView(name);
}

// The top view belongs to the window and not to the program, so a hit on it is reported as no
// view.
BView*
BWindow::FindView(BPoint point) const
{
	BView* view = fPrivate->router.ViewAt(point);
	return view == fTopView ? NULL : view;
}

BView*
BWindow::CurrentFocus() const
{
	return fPrivate->router.Focus();
}

BView*
BWindow::LastMouseMovedView() const
{
	return fPrivate->router.LastMouseMoved();
}

void
BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message)
{
	AddShortcut(key, modifiers, message, NULL);
}

// The window takes over the message and deletes it with the shortcut. A NULL target means the
// window itself.
void
BWindow::AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target)
{
	if (message == NULL)
		return;
	// An earlier shortcut for the same keys goes first, so a key and its modifiers occur once in
	// the list and removal can stop at the first match.
	RemoveShortcut(key, modifiers);
	fPrivate->shortcuts.push_back(
		{shortcut_key(key), modifiers & kShortcutModifiers, message, target});
}

void
BWindow::RemoveShortcut(uint32 key, uint32 modifiers)
{
	std::vector<vkit::Shortcut>& list = fPrivate->shortcuts;
	for (size_t i = 0; i < list.size(); i++) {
		if (list[i].key == shortcut_key(key)
			&& list[i].modifiers == (modifiers & kShortcutModifiers)) {
			delete list[i].message;
			list.erase(list.begin() + i);
			return;
		}
	}
}

bool
BWindow::HasShortcut(uint32 key, uint32 modifiers)
{
	for (const vkit::Shortcut& shortcut : fPrivate->shortcuts) {
		if (shortcut.key == shortcut_key(key)
			&& shortcut.modifiers == (modifiers & kShortcutModifiers)) {
			return true;
		}
	}
	return false;
}

void
BWindow::SetLayout(BLayout* layout)
{
	fTopView->SetLayout(layout);
}

BLayout*
BWindow::GetLayout() const
{
	return fTopView->GetLayout();
}

void
BWindow::InvalidateLayout(bool descendants)
{
	fTopView->InvalidateLayout(descendants);
}

void
BWindow::Layout(bool force)
{
	// Cleared before the work, so that a request made during the layout can stand for another
	// pass.
	fPrivate->layoutPending = false;
	fTopView->Layout(force);
}

// With a layout the size is its preferred one, brought within its minimum and maximum. Without one
// it is the least that reaches the children's right and bottom edges: one ending at 110 gives a
// width of 110. ResizeTo() applies the window's limits.
void
BWindow::ResizeToPreferred()
{
	float width = 0, height = 0;
	if (GetLayout() != NULL) {
		BSize min = fTopView->MinSize();
		BSize max = fTopView->MaxSize();
		BSize preferred = fTopView->PreferredSize();
		BLayoutUtils::FixSizeConstraints(min, max, preferred);
		width = preferred.width;
		height = preferred.height;
	} else {
		for (int32 i = 0; i < CountChildren(); i++) {
			BRect frame = ChildAt(i)->Frame();
			width = fmaxf(width, frame.right);
			height = fmaxf(height, frame.bottom);
		}
	}
	ResizeTo(width, height);
}

void
BWindow::_LayoutPass()
{
	// A window that follows its layout's limits takes them first, and the size they allow.
	if ((fFlags & B_AUTO_UPDATE_SIZE_LIMITS) != 0 && GetLayout() != NULL) {
		BSize min = fTopView->MinSize();
		BSize max = fTopView->MaxSize();
		BSize preferred = fTopView->PreferredSize();
		BLayoutUtils::FixSizeConstraints(min, max, preferred);
		// Capped just as SetSizeLimits() caps. An unlimited maximum would otherwise differ from
		// the stored 32768 at every pass, and the limits would be set again each time.
		min.width = std::min(min.width, 32768.0f);
		min.height = std::min(min.height, 32768.0f);
		max.width = std::min(max.width, 32768.0f);
		max.height = std::min(max.height, 32768.0f);
		vkit::WindowPrivate* p = fPrivate;
		if (p->minWidth != min.width || p->maxWidth != max.width || p->minHeight != min.height
			|| p->maxHeight != max.height) {
			SetSizeLimits(min.width, max.width, min.height, max.height);
		}
	}
	Layout(false);
}

void
BWindow::SetDefaultButton(BButton* button)
{
	if (button == fDefaultButton)
		return;
	BButton* old = fDefaultButton;
	// Stored before the buttons are told, so that one asking for DefaultButton() meanwhile gets
	// the new answer. The old button is unmarked before the new one is marked.
	fDefaultButton = button;
	vkit::DefaultButtonOps ops = vkit::default_button_ops();
	if (ops.makeDefault == NULL)
		return;
	if (old != NULL)
		ops.makeDefault(old, false);
	if (button != NULL)
		ops.makeDefault(button, true);
}

BButton*
BWindow::DefaultButton() const
{
	return fDefaultButton;
}

// Answers whether a press was sent. The button has to be in this window and visible; it is pressed
// by a posted message, so after the key being handled now.
bool
BWindow::_PressDefaultButton()
{
	vkit::DefaultButtonOps ops = vkit::default_button_ops();
	if (fDefaultButton == NULL || ops.asView == NULL)
		return false;
	BView* view = ops.asView(fDefaultButton);
	if (view == NULL || view->Window() != this || view->IsHidden())
		return false;
	return PostMessage(vkit::kMsgPressDefaultButton, view) == B_OK;
}

// The navigable views in the order Tab visits them: top to bottom in rows, each row left to
// right, whatever order they were added in. A view joins a row when its top lies above the
// middle of the row's first view.
static void
sort_for_navigation(std::vector<BView*>* list)
{
	struct Place {
		BView* view;
		BRect frame; // in window coordinates
	};
	std::vector<Place> places;
	for (BView* view : *list)
		places.push_back({view, view->ConvertToParent(view->Bounds())});
	// Views of different parents can be compared only in common coordinates. The window's offset
	// on the screen is the same for all and does not alter the order.
	for (Place& place : places) {
		BView* parent = place.view->Parent();
		if (parent != NULL)
			place.frame = parent->ConvertToScreen(place.frame);
	}
	// Stable, so views with equal tops keep the order in which they were collected.
	std::stable_sort(places.begin(), places.end(),
		[](const Place& a, const Place& b) { return a.frame.top < b.frame.top; });
	size_t start = 0;
	while (start < places.size()) {
		// With a first view from 10 to 30 the middle is 20: a view whose top is 18 joins the row,
		// one at 25 starts the next.
		float middle = (places[start].frame.top + places[start].frame.bottom) / 2;
		size_t end = start + 1;
		while (end < places.size() && places[end].frame.top <= middle)
			end++;
		std::stable_sort(places.begin() + start, places.begin() + end,
			[](const Place& a, const Place& b) { return a.frame.left < b.frame.left; });
		start = end;
	}
	for (size_t i = 0; i < places.size(); i++)
		(*list)[i] = places[i].view;
}

// Moves the focus one step and wraps at both ends. It works the list out anew each time, so views
// added, hidden or moved since are taken into account.
void
BWindow::_NavigateFocus(bool forward)
{
	std::vector<BView*> list;
	collect_navigable(fTopView, &list);
	if (list.empty())
		return;
	sort_for_navigation(&list);
	int32 count = (int32)list.size();
	int32 index = -1;
	for (int32 i = 0; i < count; i++) {
		if (list[i] == fPrivate->router.Focus())
			index = i;
	}
	int32 next;
	// With the focus nowhere, or on a view outside the list, forward begins at the first and
	// backward at the last. Adding count - 1 steps back without going negative: of 4 views, 0
	// leads to (0 + 3) % 4 = 3.
	if (index < 0)
		next = forward ? 0 : count - 1;
	else
		next = forward ? (index + 1) % count : (index + count - 1) % count;
	list[next]->MakeFocus(true);
}

// Negative rates are ignored; 0 stops the pulses. Before the loop runs the rate is just stored,
// and LoopStarted() picks it up.
void
BWindow::SetPulseRate(bigtime_t rate)
{
	if (rate < 0 || rate == fPrivate->pulseRate)
		return;
	fPrivate->pulseRate = rate;
	if (fPrivate->running)
		fPrivate->StartPulse(this);
}

bigtime_t
BWindow::PulseRate() const
{
	return fPrivate->pulseRate;
}

// Draws at once, without waiting for the queue to empty. It runs no pending layout pass, and a
// wake-up already queued stays there.
void
BWindow::UpdateIfNeeded()
{
	if (fPrivate->screen == NULL)
		return;
	fPrivate->screen->DrawUpdate();
	_Present();
}

bool
BWindow::NeedsUpdate() const
{
	return fPrivate->screen != NULL && fPrivate->screen->NeedsUpdate();
}

// Calls nest. Drawing goes on in the canvas meanwhile; only handing it to the display is held
// back, in _Present().
void
BWindow::DisableUpdates()
{
	fPrivate->updatesDisabled++;
}

void
BWindow::EnableUpdates()
{
	vkit::WindowPrivate* p = fPrivate;
	if (p->updatesDisabled == 0)
		return;
	// The last call hands over what has gathered. During an update it does not, since
	// _DrawPendingUpdate() presents the finished whole.
	if (--p->updatesDisabled == 0 && p->screen != NULL && !p->screen->InUpdate())
		_Present();
}

// Transactions do not nest: a second begin is ignored, and the first end closes the transaction.
// It holds a single count in updatesDisabled.
void
BWindow::BeginViewTransaction()
{
	if (fPrivate->transaction)
		return;
	fPrivate->transaction = true;
	DisableUpdates();
}

void
BWindow::EndViewTransaction()
{
	if (!fPrivate->transaction)
		return;
	fPrivate->transaction = false;
	EnableUpdates();
}

bool
BWindow::InViewTransaction() const
{
	return fPrivate->transaction;
}

void
BWindow::Sync() const
{
	// A bitmap's views have drawn as each call returned.
	if (fPrivate->desktop == NULL)
		return;
	// What has been drawn must be handed over first, or the backend would have nothing of it to
	// wait for.
	Flush();
	fPrivate->desktop->Backend()->Sync();
}

void
BWindow::Flush() const
{
	// What was drawn outside an update goes to the display now, not after the batch; an
	// update being drawn is handed over whole when it is done.
	if (fPrivate->screen != NULL && !fPrivate->screen->InUpdate())
		const_cast<BWindow*>(this)->_Present();
}

void
BWindow::ConvertToScreen(BPoint* point) const
{
	*point += fFrame.LeftTop();
}

BPoint
BWindow::ConvertToScreen(BPoint point) const
{
	return point + fFrame.LeftTop();
}

void
BWindow::ConvertToScreen(BRect* rect) const
{
	rect->OffsetBy(fFrame.LeftTop());
}

BRect
BWindow::ConvertToScreen(BRect rect) const
{
	return rect.OffsetByCopy(fFrame.LeftTop());
}

void
BWindow::ConvertFromScreen(BPoint* point) const
{
	*point -= fFrame.LeftTop();
}

BPoint
BWindow::ConvertFromScreen(BPoint point) const
{
	return point - fFrame.LeftTop();
}

void
BWindow::ConvertFromScreen(BRect* rect) const
{
	rect->OffsetBy(-fFrame.left, -fFrame.top);
}

BRect
BWindow::ConvertFromScreen(BRect rect) const
{
	return rect.OffsetByCopy(-fFrame.left, -fFrame.top);
}

void
BWindow::LoopStarted()
{
	// On the window's own thread, with its lock: no other window is waited for.
	fPrivate->running = true;
	if (fPrivate->pulseWanted)
		fPrivate->StartPulse(this);
}

void
BWindow::QueueDrained()
{
	// The queue is empty: no wake-up waits in it, whether or not a subclass's
	// DispatchMessage() passed the last one on.
	fPrivate->posted = false;
	_DrawPendingUpdate();
}

// Layout comes before drawing, because it moves views and so adds to what must be drawn. The
// desktop hears that the update is done only after it was presented.
void
BWindow::_DrawPendingUpdate()
{
	vkit::WindowPrivate* p = fPrivate;
	// Not from inside a Draw(): the update being drawn is not done yet.
	if (p->screen == NULL || p->screen->InUpdate())
		return;
	if (p->layoutPending)
		_LayoutPass();
	p->screen->DrawUpdate();
	_Present();
	if (p->counted) {
		p->counted = false;
		p->desktop->UpdateDone();
	}
}

// Two flags with different lives: counted lasts until the update is drawn and pairs UpdateQueued()
// with UpdateDone(), while posted lasts as long as a wake-up may be in the queue.
void
BWindow::_RequestUpdate()
{
	vkit::WindowPrivate* p = fPrivate;
	if (!fStarted)
		return;
	if (!p->counted) {
		p->counted = true;
		p->desktop->UpdateQueued();
	}
	// One wake-up in the queue at a time, however often the update is drawn meanwhile.
	if (!p->posted) {
		p->posted = true;
		PostMessage(vkit::kMsgUpdate);
	}
}

// Takes the window off the desktop as soon as its loop ends, ahead of the destructor. Clearing the
// flags tells the destructor that this is done.
void
BWindow::LoopEnding()
{
	vkit::WindowPrivate* p = fPrivate;
	p->StopPulse();
	if (p->registered) {
		p->registered = false;
		p->desktop->RemoveWindow(this);
	}
	if (p->counted) {
		p->counted = false;
		p->desktop->UpdateDone();
	}
}

void
BWindow::_Present()
{
	// With updates disabled what was drawn waits in the buffer, to go over all at once.
	if (fPrivate->registered && fPrivate->updatesDisabled == 0)
		fPrivate->screen->Present(fPrivate->desktop->Backend(), fPrivate->surface);
}

// Offers a key in turn to the focus view's filters, the window's shortcuts, the installed key
// filter, the escape key's closing and the standing shortcuts. What none of them takes goes to the
// focus view, or to the top view when there is no focus.
void
BWindow::_HandleKey(BMessage* message)
{
	const char* bytes = NULL;
	// A key without bytes becomes an empty string of length 0. The tests for shortcuts and escape
	// then fail, but the view still gets its call.
	if (message->FindString("bytes", &bytes) != B_OK || bytes == NULL)
		bytes = "";
	int32 length = (int32)strlen(bytes);
	// The focus view's filters see its keys first; one may drop a key or turn it elsewhere.
	if (BView* focus = fPrivate->router.Focus()) {
		BHandler* handler = vkit::ApplyHandlerFilters(focus, message);
		if (handler == NULL)
			return;
		// A filter chose another handler, which gets the key directly; shortcuts are not looked at
		// for it.
		if (handler != focus) {
			BView* view = dynamic_cast<BView*>(handler);
			if (view == NULL)
				handler->MessageReceived(message);
			else if (message->what == B_KEY_DOWN)
				view->KeyDown(bytes, length);
			else
				view->KeyUp(bytes, length);
			return;
		}
	}
	int32 modifiers = 0;
	message->FindInt32("modifiers", &modifiers);
	if (message->what == B_KEY_DOWN && (modifiers & B_COMMAND_KEY) != 0 && length > 0) {
		// Through uint8, as a plain char from 128 up could be negative and turn into a huge key.
		uint32 key = shortcut_key((uint8)bytes[0]);
		for (const vkit::Shortcut& shortcut : fPrivate->shortcuts) {
			if (shortcut.key == key
				&& shortcut.modifiers == ((uint32)modifiers & kShortcutModifiers)) {
				BHandler* handler = shortcut.target;
				// A target that is no longer in this window is not used; the window takes the
				// message in its place.
				if (handler != NULL && handler->Looper() != this)
					handler = NULL;
				// Handled now, in its place among the keys, as if it had been posted.
				BMessage copy(*shortcut.message);
				// Dispatches a copy, because the handler may remove the shortcut and delete the
				// original. The return right after is needed for the same reason: the list may
				// have changed under the loop.
				DispatchMessage(&copy, handler != NULL ? handler : this);
				return;
			}
		}
	}
	// Asked for again, since a filter may have moved the focus.
	BView* focus = fPrivate->router.Focus();
	BView* target = focus != NULL ? focus : fTopView;
	vkit::KeyFilter filter = vkit::key_filter();
	if (message->what == B_KEY_DOWN && filter != NULL && filter(this, message))
		return;
	if (message->what == B_KEY_DOWN && (fFlags & B_CLOSE_ON_ESCAPE) != 0 && length == 1
		&& bytes[0] == B_ESCAPE) {
		PostMessage(B_QUIT_REQUESTED);
		return;
	}
	// The standing shortcuts, when neither the window's own nor its menus take the key:
	// Ctrl+W closes a window that has a close box, Ctrl+Q asks the application to quit.
	if (message->what == B_KEY_DOWN && (modifiers & B_COMMAND_KEY) != 0
		&& (modifiers & kShortcutModifiers) == 0 && length == 1) {
		uint32 key = shortcut_key((uint8)bytes[0]);
		if (key == 'w' && has_tab(fLook) && closable(fLook, fFlags)) {
			PostMessage(B_QUIT_REQUESTED);
			return;
		}
		if (key == 'q' && be_app != NULL) {
			be_app->PostMessage(B_QUIT_REQUESTED);
			return;
		}
	}
	if (message->what == B_KEY_DOWN)
		target->KeyDown(bytes, length);
	else
		target->KeyUp(bytes, length);
}
