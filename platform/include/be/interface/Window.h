/*
 * BWindow: a looper with a rectangle on the screen and a tree of views. Its thread starts
 * with the first Show(); the window's views are drawn there, into the window's own buffer,
 * and handed to the display once the queue is empty.
 *
 * Frames are inclusive: a frame of (0, 0, 99, 49) shows 100 x 50 pixels. Show() and Hide()
 * nest: a window hidden twice needs two Show() calls.
 *
 * The close box and B_QUIT_REQUESTED ask QuitRequested(); when it agrees the window quits.
 *
 * There is one workspace: a window whose workspaces leave it out is off the screen, though
 * not hidden. Minimize() takes a window off the screen (iconified where a window manager
 * keeps icons) until Minimize(false), Activate() or Show() brings it back.
 */
#ifndef _WINDOW_H
#define _WINDOW_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Rect.h>
#include <View.h>
#include <StorageDefs.h>
#include <List.h>

#include <stdlib.h>

class BButton;

namespace vkit {
struct SurfaceSpec;
struct WindowPrivate;
struct WindowRole;
} // namespace vkit

enum window_type {
	B_UNTYPED_WINDOW = 0,
	B_TITLED_WINDOW = 1,
	B_MODAL_WINDOW = 3,
	B_DOCUMENT_WINDOW = 11,
	B_BORDERED_WINDOW = 20,
	B_FLOATING_WINDOW = 21
};

enum window_look {
	B_BORDERED_WINDOW_LOOK = 20,
	B_NO_BORDER_WINDOW_LOOK = 19,
	B_TITLED_WINDOW_LOOK = 1,
	B_DOCUMENT_WINDOW_LOOK = 11,
	B_MODAL_WINDOW_LOOK = 3,
	B_FLOATING_WINDOW_LOOK = 7
};

enum window_feel {
	B_NORMAL_WINDOW_FEEL = 0,
	B_MODAL_SUBSET_WINDOW_FEEL = 2,
	B_MODAL_APP_WINDOW_FEEL = 1,
	B_MODAL_ALL_WINDOW_FEEL = 3,
	B_FLOATING_SUBSET_WINDOW_FEEL = 5,
	B_FLOATING_APP_WINDOW_FEEL = 4,
	B_FLOATING_ALL_WINDOW_FEEL = 6
};

// Flags.
enum {
	B_NOT_MOVABLE = 0x00000001,
	B_NOT_CLOSABLE = 0x00000020,
	B_NOT_ZOOMABLE = 0x00000040,
	B_NOT_MINIMIZABLE = 0x00004000,
	B_NOT_RESIZABLE = 0x00000002,
	B_NOT_H_RESIZABLE = 0x00000004,
	B_NOT_V_RESIZABLE = 0x00000008,
	B_AVOID_FRONT = 0x00000080,
	B_AVOID_FOCUS = 0x00002000,
	B_WILL_ACCEPT_FIRST_CLICK = 0x00000010,
	B_OUTLINE_RESIZE = 0x00001000,
	B_NO_WORKSPACE_ACTIVATION = 0x00000100,
	B_NOT_ANCHORED_ON_ACTIVATE = 0x00020000,
	B_ASYNCHRONOUS_CONTROLS = 0x00080000,
	B_QUIT_ON_WINDOW_CLOSE = 0x00100000,
	B_SAME_POSITION_IN_ALL_WORKSPACES = 0x00200000,
	B_AUTO_UPDATE_SIZE_LIMITS = 0x00400000,
	B_CLOSE_ON_ESCAPE = 0x00800000,
	B_NO_SERVER_SIDE_WINDOW_MODIFIERS = 0x00000200
};

#define B_CURRENT_WORKSPACE 0
#define B_ALL_WORKSPACES 0xffffffff

class BWindow : public BLooper {
public:
	BWindow(BRect frame, const char* title, window_type type, uint32 flags,
		uint32 workspaces = B_CURRENT_WORKSPACE);
	BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
		uint32 workspaces = B_CURRENT_WORKSPACE);
	/* The archive holds, beside the looper's, "_frame", "_title", "_wlook", "_wfeel",
	 * "_flags", "_pulse" (the pulse rate) and, archived deep, the archives of the window's
	 * views in "_views". */
	BWindow(BMessage* archive);
	virtual ~BWindow();

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void Quit();
	virtual bool QuitRequested();
	virtual void MessageReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler);
	virtual void WindowActivated(bool active);
	virtual void FrameMoved(BPoint newPosition);
	// Called on the window's thread before a menu of its bar opens, and after the last one
	// has closed again: the place to bring the menus' items up to date.
	virtual void MenusBeginning();
	virtual void MenusEnded();
	virtual void FrameResized(float newWidth, float newHeight);
	virtual void WorkspacesChanged(uint32 oldWorkspaces, uint32 newWorkspaces);
	virtual void WorkspaceActivated(int32 workspace, bool state);
	virtual void ScreenChanged(BRect screenSize, color_space depth);
	// The hook of B_MINIMIZE too: a window manager's minimizing reaches the window here.
	virtual void Minimize(bool minimize);
	bool IsMinimized() const;
	// Zoom() makes the window as large as the screen, SetZoomLimits() and the size limits
	// allow, kept on the screen, or gives it back its frame from before when it has that size
	// already; the virtual form does the move and resize. B_ZOOM calls Zoom().
	void Zoom();
	virtual void Zoom(BPoint origin, float width, float height);
	void SetZoomLimits(float maxWidth, float maxHeight);
	// The smallest and largest frame, as Width() and Height() count (0 and 32768 unless set);
	// every resize, the program's and the person's, stays within them.
	void SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight);
	void GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight, float* maxHeight);
	virtual void Show();
	virtual void Hide();
	bool IsHidden() const;
	void Activate(bool active = true);
	bool IsActive() const;
	bool IsFront() const;
	// Puts the window just behind the other, or behind every window of its kind for NULL.
	status_t SendBehind(const BWindow* window);
	uint32 Workspaces() const;
	void SetWorkspaces(uint32 workspaces);

	void MoveBy(float dx, float dy);
	void MoveTo(BPoint where);
	void MoveTo(float x, float y);
	void ResizeBy(float dx, float dy);
	void ResizeTo(float width, float height);
	// Moves the window's frame to the middle of the rectangle (screen coordinates) or of
	// the screen.
	void CenterIn(const BRect& rect);
	void CenterOnScreen();
	void CenterOnScreen(screen_id id);
	void SetTitle(const char* title);
	const char* Title() const;
	BRect Bounds() const;
	BRect Frame() const;
	window_type Type() const;
	window_look Look() const;
	window_feel Feel() const;
	uint32 Flags() const;
	bool IsModal() const;
	bool IsFloating() const;
	// B_BAD_VALUE for a value the platform does not have; the window keeps what it was.
	status_t SetType(window_type type);
	status_t SetLook(window_look look);
	status_t SetFeel(window_feel feel);
	status_t SetFlags(uint32 flags);
	// The windows that a window of a subset feel blocks or floats above: normal windows only.
	status_t AddToSubset(BWindow* window);
	status_t RemoveFromSubset(BWindow* window);

	void AddChild(BView* view, BView* before = NULL);
	bool RemoveChild(BView* view);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;
	BView* FindView(BPoint point) const;
	BView* CurrentFocus() const;
	BView* LastMouseMovedView() const;

	// Command (Ctrl) with the key hands a copy of the message to the target (the window by
	// default) in place of the key, which the focus view then does not get. Shift, Option
	// and Control must match as given; the key is matched without regard to case.
	void AddShortcut(uint32 key, uint32 modifiers, BMessage* message);
	void AddShortcut(uint32 key, uint32 modifiers, BMessage* message, BHandler* target);
	void RemoveShortcut(uint32 key, uint32 modifiers);
	bool HasShortcut(uint32 key, uint32 modifiers);

	// The window's views laid out by a layout of the window's top view: children added to
	// the window join it. The window lays its views out again before it draws, once their
	// sizes or its own have changed.
	void SetLayout(BLayout* layout);
	BLayout* GetLayout() const;
	void InvalidateLayout(bool descendants = false);
	void Layout(bool force);
	// The size the layout prefers (kept within its minimum and maximum), or, without a
	// layout, enough for the views to show whole.
	void ResizeToPreferred();

	void SetDefaultButton(BButton* button);
	BButton* DefaultButton() const;

	// How often the views with B_PULSE_NEEDED get Pulse(): every 500 000 microseconds
	// unless set; 0 stops it.
	void SetPulseRate(bigtime_t rate);
	bigtime_t PulseRate() const;

	void UpdateIfNeeded();
	bool NeedsUpdate() const;
	// While updates are disabled (the calls nest) the views draw, but nothing of it reaches
	// the screen until they are enabled again, all at once; so does a view transaction.
	void DisableUpdates();
	void EnableUpdates();
	void BeginViewTransaction();
	void EndViewTransaction();
	bool InViewTransaction() const;
	void Sync() const;
	void Flush() const;
	void ConvertToScreen(BPoint* point) const;
	BPoint ConvertToScreen(BPoint point) const;
	void ConvertToScreen(BRect* rect) const;
	BRect ConvertToScreen(BRect rect) const;
	void ConvertFromScreen(BPoint* point) const;
	BPoint ConvertFromScreen(BPoint point) const;
	void ConvertFromScreen(BRect* rect) const;
	BRect ConvertFromScreen(BRect rect) const;

	// The kit's own.
	// Presses the default button, as Enter does: posts kMsgPressDefaultButton to it.
	bool _PressDefaultButton();
	// Moves the focus to the next (or previous) navigable view, as Tab does.
	void _NavigateFocus(bool forward);
	vkit::WindowPrivate* _Private() const { return fPrivate; }
	// Draws and hands over what waits to be drawn, as when the queue has emptied: for the
	// window's own thread, holding the lock, while it waits inside a handler (an alert's Go()).
	void _DrawPendingUpdate();

protected:
	virtual void LoopStarted();
	virtual void QueueDrained();
	virtual void LoopEnding();

private:
	void _Init(BRect frame, const char* title, window_type type, window_look look,
		window_feel feel, uint32 flags, uint32 workspaces);
	// The desktop counts an update as pending and the window wakes to draw it.
	void _RequestUpdate();
	void _HandleKey(BMessage* message);
	void _Resized(float width, float height, bool tellDesktop);
	// Lays the views out where their sizes or frames changed.
	void _LayoutPass();
	void _Present();
	// What the display and the desktop are told the window is, from its look, feel, flags,
	// workspaces and size limits.
	void _DescribeSurface(vkit::SurfaceSpec* spec, vkit::WindowRole* role) const;
	void _SurfaceChanged();
	void _Minimize(bool minimize);
	// The width (height) that the size limits allow nearest to the one asked for.
	float _LimitWidth(float width) const;
	float _LimitHeight(float height) const;

	vkit::WindowPrivate* fPrivate;
	BView* fTopView;
	BButton* fDefaultButton;
	BRect fFrame;
	char* fTitle;
	window_type fType;
	window_look fLook;
	window_feel fFeel;
	uint32 fFlags;
	int32 fShowLevel;
	bool fActive;
	bool fStarted;
};

namespace vkit {

// What a window posts to its default button when Enter presses it.
enum {
	kMsgPressDefaultButton = '_PDB'
};

// How a window reaches its default button, whose class comes with the controls: the button
// class registers these once (a program that has a BButton has them).
struct DefaultButtonOps {
	BView* (*asView)(BButton* button);
	void (*makeDefault)(BButton* button, bool isDefault);
};
void SetDefaultButtonOps(const DefaultButtonOps& ops);

// Sees every key-down of a window before its focus view; true when it took the key (the
// menus register one for their shortcuts and Escape).
typedef bool (*KeyFilter)(BWindow* window, BMessage* message);
void SetKeyFilter(KeyFilter filter);

} // namespace vkit

#endif /* _WINDOW_H */
