/*
 * The desktop: the one list of this process's windows, bottom to top, with the active window,
 * modality and the routing of input. The display backend reports input here, on its own
 * thread; the desktop turns it into messages posted to the windows, never calling a window's
 * code itself. Windows tell it when they are shown, hidden, moved, resized or gone.
 *
 * Stacking: modal windows stay above floating ones, and those above normal ones. A shown
 * modal window blocks input to every other window that is not modal; several modal windows
 * each take input, the frontmost of them having the keyboard.
 *
 * The backend's Quitting() (where a headless screenshot is written) comes when the program's
 * last shown window goes, or at exit while windows are still shown.
 */
#ifndef _VKIT_DESKTOP_H
#define _VKIT_DESKTOP_H

#include <Messenger.h>
#include <Rect.h>
#include <String.h>

#include "server/DisplayBackend.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class BWindow;

namespace vkit {

// What the desktop knows of a window, as the test driver sees it.
struct WindowInfo {
	BWindow* window = NULL; // only to be used through the messenger's lock
	BMessenger messenger;
	surface_id surface = -1;
	BString title;
	BRect frame;
	bool hidden = true;
	bool minimized = false;
	bool modal = false;
	bool floating = false;
	bool active = false;
};

// How a window stands among the others: its layer, whom it blocks, whether it takes the
// keyboard and comes to the front.
struct WindowRole {
	bool modal = false;    // above the floating and normal windows; blocks their input
	bool floating = false; // above the normal windows
	// A modal window of a subset blocks only the windows of its subset.
	bool subset = false;
	bool avoidFocus = false; // never the active window
	bool avoidFront = false; // never raised above the other windows of its layer
	// On the current workspace: a window on others only is off the screen, though not hidden.
	bool onWorkspace = true;
};

class Desktop : public InputSink {
public:
	// The desktop of this process, made on first use with the display backend; never destroyed.
	static Desktop* Get();

	DisplayBackend* Backend() const { return fBackend; }

	surface_id AddWindow(BWindow* window, const SurfaceSpec& spec, const WindowRole& role);
	// The window's look, feel, flags or workspaces changed.
	void UpdateWindow(BWindow* window, const SurfaceSpec& spec, const WindowRole& role);
	void RemoveWindow(BWindow* window);
	void ShowWindow(BWindow* window);
	void HideWindow(BWindow* window);
	// Brings the window to the front and gives it the keyboard (or takes it away); a
	// minimized window comes back first.
	void ActivateWindow(BWindow* window, bool active = true);
	// Takes the window off the screen (a window manager's iconify where one runs) or brings
	// it back. The window hears of it as B_MINIMIZE.
	void MinimizeWindow(BWindow* window, bool minimize);
	// Puts the window just behind the other (NULL: behind every window of its layer), as far
	// as the layers allow. B_ERROR when either is not a window of the desktop.
	status_t SendBehind(BWindow* window, const BWindow* behind);
	// The members of a subset window's subset.
	status_t AddToSubset(BWindow* window, BWindow* member);
	status_t RemoveFromSubset(BWindow* window, BWindow* member);
	void WindowMoved(BWindow* window, BPoint leftTop);
	void WindowResized(BWindow* window, float width, float height);
	void SetTitle(BWindow* window, const char* title);

	// Every window, bottom to top.
	std::vector<WindowInfo> Windows();
	BWindow* ActiveWindow();
	int32 CountShown();
	// Where the pointer is (screen coordinates) and which buttons are held.
	void GetPointer(BPoint* screen, uint32* buttons);
	// The modifier keys of the last input, the keys held down (a bit for each key code, the
	// highest bit of a byte first), and when the person last did something.
	void GetKeyboard(uint32* modifiers, uint8 keyStates[16], bigtime_t* lastInput);
	// The desktop of the process if there is one yet; never makes it.
	static Desktop* Current();

	// Updates asked for and not yet handed to the display: the idle query waits for none.
	void UpdateQueued();
	void UpdateDone();

	virtual void InputReceived(const InputEvent& event);

	// A popup (an open menu) hears of every press elsewhere as kMsgClickOutside, with the
	// press's "when". One that takes the keys (a pop-up menu) has every key while it is open.
	void SetPopup(BWindow* window, bool popup, bool takesKeys = false);
	// While a button is held, the rest of the press (its moves and its release) goes to this
	// window rather than to the one it began in: a pop-up menu that a press opened.
	void CapturePointer(BWindow* window);

	// Drag and drop: while the button of the press is held, a copy of the message travels
	// with the pointer. The windows it passes over hear of it in their moves (flagged with
	// kDraggingField); where the button is let go, the window under the pointer receives it
	// as dropped, at the point, with offset (the pointer within what was dragged), its
	// replies going to replyTo. B_ERROR when no button is held, B_NO_MEMORY when the message
	// cannot be copied. *serial numbers the drag for DragImage().
	status_t StartDrag(
		const BMessage& message, const BMessenger& replyTo, BPoint offset, uint32* serial);
	// The message of the drag that a mouse message's kDraggingField numbers, or NULL. It is
	// kept until the next drag, so that moves handled after the drop still find it.
	std::shared_ptr<const BMessage> DraggedMessage(uint32 serial);

private:
	void _NoteInput(const InputEvent& event);
	struct Entry {
		BWindow* window;
		BMessenger messenger;
		surface_id surface;
		BString title;
		BRect frame;
		bool shown; // by the program: Show() and Hide()
		bool minimized;
		bool iconified; // the backend keeps it minimized
		WindowRole role;
		bool closable;
		std::vector<BWindow*> subset;
		// On the screen: shown, not minimized, on the current workspace.
		bool Visible() const { return shown && !minimized && role.onWorkspace; }
	};
	struct Post {
		BMessenger target;
		BMessage* message;
		BMessenger replyTo = BMessenger();
	};

	Desktop(DisplayBackend* backend);
	int32 CountShownLocked() const;
	Entry* _Find(BWindow* window);
	Entry* _FindSurface(surface_id surface);
	// The frontmost window on the screen at a point, or NULL.
	Entry* _EntryAt(BPoint screen);
	// The drop at the end of a drag, to the window under the pointer.
	void _Drop(Entry* target, BPoint screen, std::vector<Post>* posts);
	int32 _Layer(const Entry& entry) const;
	bool _IsBlocked(const Entry& entry) const;
	// The frontmost modal window that blocks the entry's input, or NULL.
	Entry* _BlockerOf(const Entry& entry);
	void _Minimize(Entry* entry, bool minimize, bool tell, std::vector<Post>* posts);
	Entry* _FrontCandidate(const BWindow* except);
	void _Raise(Entry* entry);
	// Puts the entry at a place among the others, kept within its layer; the display follows.
	void _Restack(Entry* entry, size_t at);
	// The backend shows or hides the surface as its visibility changed, and the keyboard goes
	// elsewhere when the active window left the screen.
	void _VisibilityChanged(Entry* entry, bool wasVisible, std::vector<Post>* posts);
	void _SetActive(Entry* entry, std::vector<Post>* posts);
	void _FocusActive(); // gives the shown active window the keyboard
	void _PostMouse(Entry* entry, const InputEvent& event, uint32 what, std::vector<Post>* posts);
	static void _Send(std::vector<Post>& posts);

	DisplayBackend* fBackend;
	std::mutex fLock;
	std::vector<Entry> fEntries; // bottom to top
	BWindow* fActive;
	BWindow* fCapture; // where the held button was pressed
	BWindow* fPointerWindow;
	BPoint fPointer;
	uint32 fButtons;
	uint32 fModifiers = 0;
	uint8 fKeyStates[16] = {};
	bigtime_t fLastInput = 0;
	std::atomic<int32> fPendingUpdates;
	std::vector<BWindow*> fPopups;
	BWindow* fKeyPopup; // the popup that takes the keys, if any
	bool fDragging = false;
	std::shared_ptr<const BMessage> fDrag;       // the message dragged last
	std::shared_ptr<const DragOffer> fDragOffer; // what other programs may take of it
	bool fDragOutside = false; // the backend was told it is outside the program's windows
	BMessenger fDragReply;
	// Who dragged what was let go outside the program's windows: told if it is refused there.
	BMessenger fRefusalReply;
	BPoint fDragOffset;
	uint32 fDragSerial = 0;
};

enum {
	kMsgClickOutside = '_CKO'
};

// A mouse move or the pointer's leaving while a message is dragged: the drag's number.
inline constexpr char kDraggingField[] = "be:dragging";

} // namespace vkit

#endif // _VKIT_DESKTOP_H
