/* The desktop: the windows on the screen, their order and activation, and where input goes. */

#include "server/Desktop.h"

#include "app/LooperRecord.h"

#include <AppDefs.h>
#include <DataIO.h>
#include <Entry.h>
#include <Message.h>
#include <Path.h>
#include <Window.h>
#include <vkit/Pointer.h>
#include <vkit/Registry.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>

namespace vkit {

namespace {

std::atomic<Desktop*> sDesktop(nullptr);
std::mutex sDesktopLock;

void
backend_quitting()
{
	// With windows still shown (exit() from a window, say); otherwise the last window to go
	// has had the backend write what it showed.
	Desktop* desktop = sDesktop.load(std::memory_order_acquire);
	if (desktop != nullptr && desktop->CountShown() > 0)
		desktop->Backend()->Quitting();
}

} // namespace

Desktop*
Desktop::Get()
{
	Desktop* desktop = sDesktop.load(std::memory_order_acquire);
	if (desktop != nullptr)
		return desktop;
	std::lock_guard<std::mutex> guard(sDesktopLock);
	desktop = sDesktop.load(std::memory_order_relaxed);
	if (desktop == nullptr) {
		desktop = new Desktop(display_backend());
		sDesktop.store(desktop, std::memory_order_release);
		desktop->fBackend->SetInputSink(desktop);
		AddIdleCheck("desktop",
			[desktop]() { return desktop->fPendingUpdates.load(std::memory_order_acquire) == 0; });
		// The backend writes what was asked for (a screenshot) when the program ends, by
		// returning from main or by exit().
		atexit(backend_quitting);
	}
	return desktop;
}

Desktop::Desktop(DisplayBackend* backend) :
	fBackend(backend),
	fActive(NULL),
	fCapture(NULL),
	fPointerWindow(NULL),
	fButtons(0),
	fPendingUpdates(0),
	fKeyPopup(NULL)
{
}

surface_id
Desktop::AddWindow(BWindow* window, const SurfaceSpec& spec, const WindowRole& role)
{
	surface_id surface = fBackend->CreateSurface(spec);
	std::lock_guard<std::mutex> guard(fLock);
	Entry entry;
	entry.window = window;
	entry.messenger = BMessenger(window);
	entry.surface = surface;
	entry.title = spec.title;
	entry.frame = spec.frame;
	entry.shown = false;
	entry.minimized = false;
	entry.iconified = false;
	entry.role = role;
	entry.closable = spec.closable;
	fEntries.push_back(entry);
	return surface;
}

void
Desktop::UpdateWindow(BWindow* window, const SurfaceSpec& spec, const WindowRole& role)
{
	std::vector<Post> posts;
	{
		std::lock_guard<std::mutex> guard(fLock);
		Entry* entry = _Find(window);
		if (entry == NULL)
			return;
		bool wasVisible = entry->Visible();
		bool layerChanged =
			entry->role.modal != role.modal || entry->role.floating != role.floating;
		entry->role = role;
		entry->closable = spec.closable;
		fBackend->UpdateSurface(entry->surface, spec);
		if (layerChanged && entry->Visible()) {
			// Into its new layer, at the front of it.
			_Raise(entry);
			entry = _Find(window);
		}
		_VisibilityChanged(entry, wasVisible, &posts);
		entry = _Find(window);
		if (entry->Visible() && fActive == window && role.avoidFocus)
			_SetActive(_FrontCandidate(window), &posts);
		else if (entry->Visible() && fActive != NULL && fActive != window && role.modal
			&& !role.avoidFocus && _IsBlocked(*_Find(fActive))) {
			// A window that turned modal takes the keyboard from those it now blocks.
			_SetActive(entry, &posts);
		}
	}
	_Send(posts);
	NoteActivity();
}

status_t
Desktop::StartDrag(
	const BMessage& message, const BMessenger& replyTo, BPoint offset, uint32* serial)
{
	std::shared_ptr<const BMessage> copy;
	std::shared_ptr<DragOffer> offer;
	try {
		copy = std::make_shared<const BMessage>(message);
		// What other programs can take of it: the message itself (for programs of the kit,
		// with the offset within what was dragged), its text and its files.
		offer = std::make_shared<DragOffer>();
		BMessage flat(message);
		flat.RemoveName(kDropOffsetField);
		flat.AddPoint(kDropOffsetField, offset);
		offer->message.resize(flat.FlattenedSize());
		if (flat.Flatten(offer->message.data(), offer->message.size()) != B_OK)
			offer->message.clear();
		const void* text;
		ssize_t size;
		if (message.FindData("text/plain", B_MIME_TYPE, &text, &size) == B_OK) {
			offer->hasText = true;
			offer->text.assign((const char*)text, size);
		}
		entry_ref ref;
		for (int32 i = 0; message.FindRef("refs", i, &ref) == B_OK; i++) {
			BPath path;
			if (path.SetTo(&ref) == B_OK)
				offer->paths.push_back(path.Path());
		}
	} catch (const std::bad_alloc&) {
		return B_NO_MEMORY;
	}
	std::lock_guard<std::mutex> guard(fLock);
	if (fButtons == 0)
		return B_ERROR;
	fDragging = true;
	fDragOutside = false;
	fDragOffer = std::move(offer);
	fDrag = std::move(copy);
	fDragReply = replyTo;
	fDragOffset = offset;
	*serial = ++fDragSerial;
	return B_OK;
}

std::shared_ptr<const BMessage>
Desktop::DraggedMessage(uint32 serial)
{
	std::lock_guard<std::mutex> guard(fLock);
	return serial == fDragSerial ? fDrag : nullptr;
}

void
Desktop::_Drop(Entry* target, BPoint screen, std::vector<Post>* posts)
{
	BMessage* dropped = NULL;
	try {
		dropped = new BMessage(*fDrag);
		dropped->AddPoint(kDropPointField, screen);
		dropped->AddPoint(kDropOffsetField, fDragOffset);
	} catch (const std::bad_alloc&) {
		// Not lost without a word: the one who dragged it is told.
		delete dropped;
		fprintf(stderr, "drag and drop: the message dropped did not fit in memory\n");
		if (fDragReply.IsValid())
			posts->push_back({fDragReply, new BMessage(B_MESSAGE_NOT_UNDERSTOOD)});
		return;
	}
	posts->push_back({target->messenger, dropped, fDragReply});
}

void
Desktop::RemoveWindow(BWindow* window)
{
	std::vector<Post> posts;
	surface_id surface = -1;
	{
		std::lock_guard<std::mutex> guard(fLock);
		for (size_t i = 0; i < fEntries.size(); i++) {
			if (fEntries[i].window == window) {
				surface = fEntries[i].surface;
				fEntries.erase(fEntries.begin() + i);
				break;
			}
		}
		if (fCapture == window)
			fCapture = NULL;
		if (fPointerWindow == window)
			fPointerWindow = NULL;
		for (size_t i = 0; i < fPopups.size(); i++) {
			if (fPopups[i] == window)
				fPopups.erase(fPopups.begin() + i--);
		}
		if (fKeyPopup == window)
			fKeyPopup = NULL;
		for (Entry& other : fEntries) {
			other.subset.erase(
				std::remove(other.subset.begin(), other.subset.end(), window), other.subset.end());
		}
		if (fActive == window) {
			fActive = NULL;
			_SetActive(_FrontCandidate(window), &posts);
		} else {
			// The window that goes may have had the keyboard (a menu, an alert): it goes
			// back to the active one.
			_FocusActive();
		}
	}
	if (surface >= 0)
		fBackend->DestroySurface(surface);
	_Send(posts);
	NoteActivity();
}

void
Desktop::ShowWindow(BWindow* window)
{
	std::vector<Post> posts;
	{
		std::lock_guard<std::mutex> guard(fLock);
		Entry* entry = _Find(window);
		if (entry == NULL || entry->shown)
			return;
		bool wasVisible = entry->Visible();
		entry->shown = true;
		_VisibilityChanged(entry, wasVisible, &posts);
	}
	_Send(posts);
	NoteActivity();
}

void
Desktop::HideWindow(BWindow* window)
{
	std::vector<Post> posts;
	{
		std::lock_guard<std::mutex> guard(fLock);
		Entry* entry = _Find(window);
		if (entry == NULL || !entry->shown)
			return;
		bool wasVisible = entry->Visible();
		entry->shown = false;
		if (entry->iconified) {
			// Hidden while minimized: off the screen, icon and all.
			fBackend->HideSurface(entry->surface);
			entry->iconified = false;
		}
		_VisibilityChanged(entry, wasVisible, &posts);
	}
	_Send(posts);
	NoteActivity();
}

void
Desktop::_VisibilityChanged(Entry* entry, bool wasVisible, std::vector<Post>* posts)
{
	BWindow* window = entry->window;
	bool visible = entry->Visible();
	if (visible == wasVisible)
		return;
	if (visible) {
		if (entry->iconified)
			fBackend->MinimizeSurface(entry->surface, false);
		else
			fBackend->ShowSurface(entry->surface);
		entry->iconified = false;
		if (entry->role.avoidFront) {
			// Behind the others of its layer, where it stays.
			size_t at = 0;
			while (at < fEntries.size() && _Layer(fEntries[at]) < _Layer(*entry))
				at++;
			_Restack(entry, at);
		} else {
			_Raise(entry);
		}
		entry = _Find(window);
		if (!entry->role.avoidFocus && !_IsBlocked(*entry)) {
			_SetActive(entry, posts);
		} else if (fActive != NULL) {
			// The active window keeps its place and the keyboard.
			Entry* active = _Find(fActive);
			if (active != NULL && !active->role.avoidFront)
				_Raise(active);
			_FocusActive();
		}
		return;
	}
	if (CountShownLocked() == 0) {
		// The program's last window goes: the screen as the program last showed it is what a
		// screenshot asked for at its end shows.
		fBackend->Quitting();
	}
	if (entry->shown && entry->minimized) {
		fBackend->MinimizeSurface(entry->surface, true);
		entry->iconified = true;
	} else {
		fBackend->HideSurface(entry->surface);
	}
	if (fCapture == window)
		fCapture = NULL;
	if (fActive == window) {
		_SetActive(_FrontCandidate(window), posts);
	} else {
		// The active window keeps its place; the window that goes may have had the keyboard
		// (a menu, an alert), which goes back to the active one.
		_FocusActive();
	}
}

void
Desktop::ActivateWindow(BWindow* window, bool active)
{
	std::vector<Post> posts;
	{
		std::lock_guard<std::mutex> guard(fLock);
		Entry* entry = _Find(window);
		if (entry == NULL || !entry->shown)
			return;
		if (!active) {
			if (fActive == window)
				_SetActive(_FrontCandidate(window), &posts);
		} else {
			if (entry->minimized) {
				_Minimize(entry, false, true, &posts);
				entry = _Find(window);
			}
			if (!entry->Visible())
				return;
			if (_IsBlocked(*entry))
				entry = _BlockerOf(*entry);
			// Raising moves the entries: the one to activate is found again by its window.
			BWindow* target = entry != NULL ? entry->window : NULL;
			if (entry != NULL && !entry->role.avoidFront)
				_Raise(entry);
			Entry* found = _Find(target);
			if (found != NULL && !found->role.avoidFocus)
				_SetActive(found, &posts);
		}
	}
	_Send(posts);
	NoteActivity();
}

void
Desktop::MinimizeWindow(BWindow* window, bool minimize)
{
	std::vector<Post> posts;
	{
		std::lock_guard<std::mutex> guard(fLock);
		Entry* entry = _Find(window);
		if (entry == NULL)
			return;
		_Minimize(entry, minimize, false, &posts);
	}
	_Send(posts);
	NoteActivity();
}

void
Desktop::_Minimize(Entry* entry, bool minimize, bool tell, std::vector<Post>* posts)
{
	if (entry->minimized == minimize)
		return;
	BWindow* window = entry->window;
	bool wasVisible = entry->Visible();
	entry->minimized = minimize;
	_VisibilityChanged(entry, wasVisible, posts);
	entry = _Find(window);
	// A change the window did not ask for itself reaches its Minimize() hook.
	if (!tell)
		return;
	BMessage* message = new BMessage(B_MINIMIZE);
	message->AddBool("minimize", minimize);
	message->AddInt64("when", system_time());
	message->AddBool("be:from_desktop", true);
	posts->push_back({entry->messenger, message});
}

status_t
Desktop::SendBehind(BWindow* window, const BWindow* behind)
{
	std::lock_guard<std::mutex> guard(fLock);
	Entry* entry = _Find(window);
	if (entry == NULL)
		return B_ERROR;
	size_t at = 0;
	if (behind != NULL) {
		Entry* other = _Find(const_cast<BWindow*>(behind));
		if (other == NULL || other == entry)
			return B_ERROR;
		at = other - fEntries.data();
		if (at > (size_t)(entry - fEntries.data()))
			at--; // the entry leaves its place before the other's
	}
	_Restack(entry, at);
	return B_OK;
}

status_t
Desktop::AddToSubset(BWindow* window, BWindow* member)
{
	std::lock_guard<std::mutex> guard(fLock);
	Entry* entry = _Find(window);
	if (entry == NULL || _Find(member) == NULL)
		return B_ERROR;
	if (std::find(entry->subset.begin(), entry->subset.end(), member) == entry->subset.end())
		entry->subset.push_back(member);
	return B_OK;
}

status_t
Desktop::RemoveFromSubset(BWindow* window, BWindow* member)
{
	std::lock_guard<std::mutex> guard(fLock);
	Entry* entry = _Find(window);
	if (entry == NULL)
		return B_ERROR;
	auto found = std::find(entry->subset.begin(), entry->subset.end(), member);
	if (found == entry->subset.end())
		return B_ERROR;
	entry->subset.erase(found);
	return B_OK;
}

void
Desktop::WindowMoved(BWindow* window, BPoint leftTop)
{
	std::lock_guard<std::mutex> guard(fLock);
	Entry* entry = _Find(window);
	if (entry == NULL)
		return;
	entry->frame.OffsetTo(leftTop);
	fBackend->MoveSurface(entry->surface, leftTop);
}

void
Desktop::WindowResized(BWindow* window, float width, float height)
{
	std::lock_guard<std::mutex> guard(fLock);
	Entry* entry = _Find(window);
	if (entry == NULL)
		return;
	entry->frame.right = entry->frame.left + width;
	entry->frame.bottom = entry->frame.top + height;
	fBackend->ResizeSurface(entry->surface, width, height);
}

void
Desktop::SetTitle(BWindow* window, const char* title)
{
	std::lock_guard<std::mutex> guard(fLock);
	Entry* entry = _Find(window);
	if (entry == NULL)
		return;
	entry->title = title;
	fBackend->SetSurfaceTitle(entry->surface, title);
}

std::vector<WindowInfo>
Desktop::Windows()
{
	std::lock_guard<std::mutex> guard(fLock);
	std::vector<WindowInfo> list;
	for (const Entry& entry : fEntries) {
		WindowInfo info;
		info.window = entry.window;
		info.messenger = entry.messenger;
		info.surface = entry.surface;
		info.title = entry.title;
		info.frame = entry.frame;
		info.hidden = !entry.shown;
		info.minimized = entry.minimized;
		info.modal = entry.role.modal;
		info.floating = entry.role.floating;
		info.active = entry.window == fActive;
		list.push_back(info);
	}
	return list;
}

int32
Desktop::CountShown()
{
	std::lock_guard<std::mutex> guard(fLock);
	return CountShownLocked();
}

int32
Desktop::CountShownLocked() const
{
	int32 count = 0;
	for (const Entry& entry : fEntries)
		count += entry.shown ? 1 : 0;
	return count;
}

BWindow*
Desktop::ActiveWindow()
{
	std::lock_guard<std::mutex> guard(fLock);
	return fActive;
}

// What modifiers(), get_key_info() and idle_time() answer: the person's last input.
void
Desktop::_NoteInput(const InputEvent& event)
{
	switch (event.kind) {
		case InputEvent::kKeyDown:
		case InputEvent::kKeyUp:
			if (event.rawKey > 0 && event.rawKey < 128) {
				uint8 bit = (uint8)(1 << (7 - (event.rawKey & 7)));
				if (event.kind == InputEvent::kKeyDown)
					fKeyStates[event.rawKey >> 3] |= bit;
				else
					fKeyStates[event.rawKey >> 3] &= (uint8)~bit;
			}
			[[fallthrough]];
		case InputEvent::kMouseDown:
		case InputEvent::kMouseUp:
		case InputEvent::kMouseMoved:
		case InputEvent::kMouseWheel:
			fModifiers = event.modifiers;
			fLastInput = event.when > 0 ? event.when : system_time();
			break;
		default:
			break;
	}
}

Desktop*
Desktop::Current()
{
	return sDesktop.load(std::memory_order_acquire);
}

void
Desktop::GetKeyboard(uint32* modifiers, uint8 keyStates[16], bigtime_t* lastInput)
{
	std::lock_guard<std::mutex> guard(fLock);
	if (modifiers != NULL)
		*modifiers = fModifiers;
	if (keyStates != NULL)
		memcpy(keyStates, fKeyStates, sizeof(fKeyStates));
	if (lastInput != NULL)
		*lastInput = fLastInput;
}

void
Desktop::GetPointer(BPoint* screen, uint32* buttons)
{
	std::lock_guard<std::mutex> guard(fLock);
	if (screen != NULL)
		*screen = fPointer;
	if (buttons != NULL)
		*buttons = fButtons;
}

void
Desktop::UpdateQueued()
{
	fPendingUpdates.fetch_add(1, std::memory_order_acq_rel);
	NoteActivity();
}

void
Desktop::UpdateDone()
{
	fPendingUpdates.fetch_sub(1, std::memory_order_acq_rel);
	NoteActivity();
}

void
Desktop::InputReceived(const InputEvent& event)
{
	std::vector<Post> posts;
	BMessenger dropTarget;
	uint32 endedDrag = 0;
	// Set when the backend is to hear where a drag is outside the program's windows.
	const bool* outside = nullptr;
	bool pointerOutside = false;
	bool up = event.kind == InputEvent::kMouseUp;
	std::shared_ptr<const DragOffer> offer;
	{
		std::lock_guard<std::mutex> guard(fLock);
		Entry* entry = _FindSurface(event.surface);
		_NoteInput(event);
		switch (event.kind) {
			case InputEvent::kMouseDown:
			{
				fPointer = event.screen;
				fButtons = event.buttons;
				// A press in one open menu is not outside the others: a submenu and the
				// menu it opened from stay open together.
				bool onPopup = entry != NULL
					&& std::find(fPopups.begin(), fPopups.end(), entry->window) != fPopups.end();
				for (BWindow* popup : fPopups) {
					Entry* open = _Find(popup);
					if (open != NULL && open->Visible() && open != entry && !onPopup) {
						BMessage* outside = new BMessage(kMsgClickOutside);
						outside->AddInt64("when", event.when);
						posts.push_back({open->messenger, outside});
					}
				}
				if (entry == NULL || !entry->Visible())
					break;
				if (_IsBlocked(*entry)) {
					// A click on a blocked window brings the modal one forward instead.
					Entry* modal = _BlockerOf(*entry);
					_Raise(modal);
					_SetActive(_Find(modal->window), &posts);
					break;
				}
				// The click raises and activates its window, and goes through to it.
				BWindow* window = entry->window;
				if (!entry->role.avoidFront)
					_Raise(entry);
				entry = _Find(window);
				if (!entry->role.avoidFocus)
					_SetActive(entry, &posts);
				fCapture = window;
				_PostMouse(entry, event, B_MOUSE_DOWN, &posts);
				break;
			}
			case InputEvent::kMouseMoved:
			case InputEvent::kMouseUp:
			{
				fPointer = event.screen;
				fButtons = up ? 0 : event.buttons;
				// A dragged message goes to whichever window is under the pointer, not to
				// the one the press began in.
				bool dragging = fDragging;
				Entry* target = dragging ? _EntryAt(event.screen)
					: fCapture != NULL   ? _Find(fCapture)
										 : entry;
				if (target != NULL && !target->Visible())
					target = NULL;
				if (dragging && (target == NULL || fDragOutside) && !fDragOffer->Empty()) {
					// Over other programs' windows, or back from them.
					pointerOutside = target == NULL;
					fDragOutside = pointerOutside && !up;
					outside = &pointerOutside;
				}
				BWindow* captured = fCapture;
				if (up)
					fCapture = NULL;
				if (fPointerWindow != NULL
					&& (target == NULL || target->window != fPointerWindow)) {
					// The pointer left a window: its views hear of it.
					Entry* old = _Find(fPointerWindow);
					if (old != NULL) {
						BMessage* exit = new BMessage(B_MOUSE_MOVED);
						exit->AddBool("be:pointer_left", true);
						if (dragging)
							exit->AddInt32(kDraggingField, (int32)fDragSerial);
						posts.push_back({old->messenger, exit});
					}
					fPointerWindow = NULL;
				}
				if (dragging && up) {
					// The view that began the drag hears of the release as of any; the
					// window under the pointer receives the message.
					Entry* source = captured != NULL ? _Find(captured) : NULL;
					if (source != NULL && source->Visible())
						_PostMouse(source, event, B_MOUSE_UP, &posts);
					if (target != NULL && !_IsBlocked(*target))
						_Drop(target, event.screen, &posts);
					fDragging = false;
					// Let go outside the program's windows, it may yet be refused there.
					fRefusalReply = target == NULL ? fDragReply : BMessenger();
					fDragReply = BMessenger();
					endedDrag = fDragSerial;
					break;
				}
				if (target == NULL || _IsBlocked(*target))
					break;
				fPointerWindow = target->window;
				_PostMouse(target, event, up ? B_MOUSE_UP : B_MOUSE_MOVED, &posts);
				if (dragging)
					posts.back().message->AddInt32(kDraggingField, (int32)fDragSerial);
				break;
			}
			case InputEvent::kMouseExited:
			{
				if (fCapture != NULL || fPointerWindow == NULL)
					break;
				Entry* old = _Find(fPointerWindow);
				if (old != NULL) {
					BMessage* exit = new BMessage(B_MOUSE_MOVED);
					exit->AddBool("be:pointer_left", true);
					posts.push_back({old->messenger, exit});
				}
				fPointerWindow = NULL;
				break;
			}
			case InputEvent::kMouseWheel:
			{
				if (entry == NULL || !entry->Visible() || _IsBlocked(*entry))
					break;
				BMessage* message = new BMessage(B_MOUSE_WHEEL_CHANGED);
				message->AddFloat("be:wheel_delta_x", event.wheelX);
				message->AddFloat("be:wheel_delta_y", event.wheelY);
				// Where the pointer is: the wheel scrolls the view under it.
				message->AddPoint("where", event.screen - entry->frame.LeftTop());
				message->AddPoint("screen_where", event.screen);
				message->AddInt32("modifiers", (int32)event.modifiers);
				posts.push_back({entry->messenger, message});
				break;
			}
			case InputEvent::kKeyDown:
			case InputEvent::kKeyUp:
			{
				// The keyboard belongs to the active window, whatever the backend thinks, or
				// to the pop-up menu open over it.
				Entry* target = fActive != NULL ? _Find(fActive) : NULL;
				if (target != NULL && _IsBlocked(*target))
					target = _BlockerOf(*target);
				Entry* popup = fKeyPopup != NULL ? _Find(fKeyPopup) : NULL;
				if (popup != NULL && popup->shown)
					target = popup;
				if (target == NULL)
					break;
				BMessage* message =
					new BMessage(event.kind == InputEvent::kKeyDown ? B_KEY_DOWN : B_KEY_UP);
				message->AddInt64("when", event.when);
				message->AddInt32("modifiers", (int32)event.modifiers);
				message->AddInt32("key", event.rawKey);
				message->AddString("bytes", event.bytes);
				message->AddInt8("byte", (int8)event.bytes[0]);
				message->AddInt32("raw_char", (uint8)event.bytes[0]);
				posts.push_back({target->messenger, message});
				break;
			}
			case InputEvent::kCloseRequested:
				// A window without a close box (a modal one, say) stays, whatever a window
				// manager offers.
				if (entry == NULL || !entry->Visible() || !entry->closable || _IsBlocked(*entry))
					break;
				posts.push_back({entry->messenger, new BMessage(B_QUIT_REQUESTED)});
				break;
			case InputEvent::kActivated:
			{
				// The person chose the window through the window manager (its title bar, a
				// window switcher): the desktop follows, unless the window may not have the
				// keyboard now. Losing it changes nothing: the window manager's focus goes
				// somewhere the desktop hears of, or out of the application.
				if (entry == NULL || !entry->Visible() || !event.active || entry->role.avoidFocus
					|| _IsBlocked(*entry)) {
					break;
				}
				BWindow* window = entry->window;
				if (!entry->role.avoidFront)
					_Raise(entry);
				_SetActive(_Find(window), &posts);
				break;
			}
			case InputEvent::kMoved:
			case InputEvent::kResized:
			{
				if (entry == NULL)
					break;
				BMessage* message;
				if (event.kind == InputEvent::kMoved) {
					entry->frame.OffsetTo(event.frame.LeftTop());
					message = new BMessage(B_WINDOW_MOVED);
					message->AddPoint("where", event.frame.LeftTop());
				} else {
					entry->frame = event.frame;
					message = new BMessage(B_WINDOW_RESIZED);
					message->AddFloat("width", event.frame.Width());
					message->AddFloat("height", event.frame.Height());
				}
				message->AddBool("be:from_display", true);
				posts.push_back({entry->messenger, message});
				break;
			}
			case InputEvent::kMinimized:
				// Iconified by the window manager, or brought back through it.
				if (entry != NULL && entry->shown) {
					if (event.active)
						entry->iconified = true;
					_Minimize(entry, event.active, true, &posts);
				}
				break;
			case InputEvent::kZoomRequested:
				if (entry != NULL && entry->Visible() && !_IsBlocked(*entry))
					posts.push_back({entry->messenger, new BMessage(B_ZOOM)});
				break;
			case InputEvent::kDropRefused:
				// Not lost without a word: the one who dragged it is told.
				if (fRefusalReply.IsValid())
					posts.push_back({fRefusalReply, new BMessage(B_MESSAGE_NOT_UNDERSTOOD)});
				fRefusalReply = BMessenger();
				break;
			case InputEvent::kFilesDropped:
			case InputEvent::kTextDropped:
			case InputEvent::kMessageDropped:
				// A window that a modal one blocks takes no drop, as it takes no click.
				if (entry != NULL && entry->Visible() && !_IsBlocked(*entry))
					dropTarget = entry->messenger;
				break;
		}
		if (outside != nullptr)
			offer = fDragOffer;
	}
	if (dropTarget.IsValid() && event.kind == InputEvent::kFilesDropped) {
		// The files as the platform's file manager hands them over: entry references in
		// "refs" of a B_SIMPLE_DATA message, dropped where the pointer let go.
		BMessage* dropped = new BMessage(B_SIMPLE_DATA);
		for (const std::string& path : event.paths) {
			entry_ref ref;
			if (get_ref_for_path(path.c_str(), &ref) == B_OK)
				dropped->AddRef("refs", &ref);
		}
		dropped->AddPoint(kDropPointField, event.screen);
		if (dropped->HasRef("refs"))
			posts.push_back({dropTarget, dropped});
		else
			delete dropped;
	} else if (dropTarget.IsValid() && event.kind == InputEvent::kMessageDropped) {
		// A message another program of the kit dragged: the message itself.
		BMessage* dropped = new BMessage;
		BMemoryIO flat(event.text.data(), event.text.size());
		if (dropped->Unflatten(&flat) == B_OK) {
			dropped->RemoveName(kDropPointField);
			dropped->AddPoint(kDropPointField, event.screen);
			posts.push_back({dropTarget, dropped});
		} else {
			fprintf(stderr, "drag and drop: another program dropped a damaged message\n");
			delete dropped;
		}
	} else if (dropTarget.IsValid()) {
		// Text as the platform's programs drag it: B_MIME_DATA with the text as "text/plain".
		BMessage* dropped = new BMessage(B_MIME_DATA);
		dropped->AddData("text/plain", B_MIME_TYPE, event.text.data(), event.text.size());
		dropped->AddPoint(kDropPointField, event.screen);
		posts.push_back({dropTarget, dropped});
	}
	if (outside != nullptr)
		fBackend->DragOutside(*outside ? offer : nullptr, event.screen, *outside && up);
	if (endedDrag != 0)
		DragImage(endedDrag, NULL);
	_Send(posts);
	NoteActivity();
}

void
Desktop::SetPopup(BWindow* window, bool popup, bool takesKeys)
{
	std::lock_guard<std::mutex> guard(fLock);
	for (size_t i = 0; i < fPopups.size(); i++) {
		if (fPopups[i] == window)
			fPopups.erase(fPopups.begin() + i--);
	}
	if (popup)
		fPopups.push_back(window);
	if (popup && takesKeys)
		fKeyPopup = window;
	else if (fKeyPopup == window)
		fKeyPopup = NULL;
}

void
Desktop::CapturePointer(BWindow* window)
{
	std::lock_guard<std::mutex> guard(fLock);
	if (fCapture != NULL && fButtons != 0)
		fCapture = window;
}

Desktop::Entry*
Desktop::_Find(BWindow* window)
{
	for (Entry& entry : fEntries) {
		if (entry.window == window)
			return &entry;
	}
	return NULL;
}

Desktop::Entry*
Desktop::_EntryAt(BPoint screen)
{
	for (size_t i = fEntries.size(); i-- > 0;) {
		if (fEntries[i].Visible() && fEntries[i].frame.Contains(screen))
			return &fEntries[i];
	}
	return NULL;
}

Desktop::Entry*
Desktop::_FindSurface(surface_id surface)
{
	for (Entry& entry : fEntries) {
		if (entry.surface == surface)
			return &entry;
	}
	return NULL;
}

int32
Desktop::_Layer(const Entry& entry) const
{
	return entry.role.modal ? 2 : entry.role.floating ? 1 : 0;
}

bool
Desktop::_IsBlocked(const Entry& entry) const
{
	return !entry.role.modal && const_cast<Desktop*>(this)->_BlockerOf(entry) != NULL;
}

Desktop::Entry*
Desktop::_BlockerOf(const Entry& entry)
{
	if (entry.role.modal)
		return NULL;
	for (size_t i = fEntries.size(); i-- > 0;) {
		const Entry& other = fEntries[i];
		if (!other.Visible() || !other.role.modal)
			continue;
		// A modal window of a subset blocks its subset only.
		if (!other.role.subset
			|| std::find(other.subset.begin(), other.subset.end(), entry.window)
				!= other.subset.end()) {
			return &fEntries[i];
		}
	}
	return NULL;
}

Desktop::Entry*
Desktop::_FrontCandidate(const BWindow* except)
{
	for (size_t i = fEntries.size(); i-- > 0;) {
		Entry& entry = fEntries[i];
		if (entry.window != except && entry.Visible() && !entry.role.avoidFocus
			&& !_IsBlocked(entry))
			return &entry;
	}
	return NULL;
}

void
Desktop::_Raise(Entry* entry)
{
	if (entry != NULL)
		_Restack(entry, fEntries.size());
}

void
Desktop::_Restack(Entry* entry, size_t at)
{
	Entry moved = *entry;
	fEntries.erase(fEntries.begin() + (entry - fEntries.data()));
	if (at > fEntries.size())
		at = fEntries.size();
	// Within its layer: above the lower layers, below the higher ones.
	while (at > 0 && _Layer(fEntries[at - 1]) > _Layer(moved))
		at--;
	while (at < fEntries.size() && _Layer(fEntries[at]) < _Layer(moved))
		at++;
	fEntries.insert(fEntries.begin() + at, moved);
	// The display stacks the same way: the ones above it, bottom to top, go above it again.
	for (size_t i = at; i < fEntries.size(); i++) {
		if (fEntries[i].Visible())
			fBackend->RaiseSurface(fEntries[i].surface);
	}
}

void
Desktop::_SetActive(Entry* entry, std::vector<Post>* posts)
{
	BWindow* window = entry != NULL ? entry->window : NULL;
	if (window == fActive)
		return;
	if (fActive != NULL) {
		Entry* old = _Find(fActive);
		if (old != NULL) {
			BMessage* message = new BMessage(B_WINDOW_ACTIVATED);
			message->AddBool("active", false);
			posts->push_back({old->messenger, message});
		}
	}
	fActive = window;
	if (entry != NULL) {
		BMessage* message = new BMessage(B_WINDOW_ACTIVATED);
		message->AddBool("active", true);
		posts->push_back({entry->messenger, message});
		_FocusActive();
	}
}

void
Desktop::_FocusActive()
{
	Entry* entry = fActive != NULL ? _Find(fActive) : NULL;
	if (entry != NULL && entry->Visible())
		fBackend->FocusSurface(entry->surface);
}

void
Desktop::_PostMouse(Entry* entry, const InputEvent& event, uint32 what, std::vector<Post>* posts)
{
	BMessage* message = new BMessage(what);
	message->AddInt64("when", event.when);
	message->AddPoint("where", event.screen - entry->frame.LeftTop());
	message->AddPoint("screen_where", event.screen);
	message->AddInt32("buttons", (int32)(what == B_MOUSE_UP ? 0 : event.buttons));
	message->AddInt32("modifiers", (int32)event.modifiers);
	if (what == B_MOUSE_DOWN)
		message->AddInt32("clicks", event.clicks);
	posts->push_back({entry->messenger, message});
}

void
Desktop::_Send(std::vector<Post>& posts)
{
	// Outside the lock, and never waiting for room in a full queue: the desktop is called by
	// threads that may hold the window's lock (Quit() hides the window), and the window could
	// not empty its queue without it. A window that has ended answers B_BAD_PORT_ID.
	for (Post& post : posts) {
		MessageDelivery delivery;
		if (post.replyTo.IsValid()) {
			delivery.replyTeam = post.replyTo.Team();
			delivery.replyLooper = post.replyTo._LooperToken();
			delivery.replyHandler = post.replyTo._HandlerToken();
		}
		Deliver(post.target._LooperToken(), post.target._HandlerToken(), *post.message, delivery,
			0, kQueueForced);
		delete post.message;
	}
	posts.clear();
}

} // namespace vkit
