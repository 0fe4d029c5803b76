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
	bool modal = false;
	bool floating = false;
	bool active = false;
};

class Desktop : public InputSink {
public:
	// The desktop of this process, made on first use with the display backend; never destroyed.
	static Desktop* Get();

	DisplayBackend* Backend() const { return fBackend; }

	surface_id AddWindow(
		BWindow* window, const SurfaceSpec& spec, bool modal, bool floating, bool avoidFocus);
	void RemoveWindow(BWindow* window);
	void ShowWindow(BWindow* window);
	void HideWindow(BWindow* window);
	// Brings the window to the front and gives it the keyboard (or takes it away).
	void ActivateWindow(BWindow* window, bool active = true);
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

private:
	void _NoteInput(const InputEvent& event);
	struct Entry {
		BWindow* window;
		BMessenger messenger;
		surface_id surface;
		BString title;
		BRect frame;
		bool shown;
		bool modal;
		bool floating;
		bool avoidFocus;
		bool closable;
	};
	struct Post {
		BMessenger target;
		BMessage* message;
	};

	Desktop(DisplayBackend* backend);
	int32 CountShownLocked() const;
	Entry* _Find(BWindow* window);
	Entry* _FindSurface(surface_id surface);
	int32 _Layer(const Entry& entry) const;
	bool _IsBlocked(const Entry& entry) const;
	Entry* _FrontModal();
	Entry* _FrontCandidate(const BWindow* except);
	void _Raise(Entry* entry);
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
};

enum {
	kMsgClickOutside = '_CKO'
};

} // namespace vkit

#endif // _VKIT_DESKTOP_H
