/*
 * Drag and drop with other X programs, in both directions, over the XDND protocol. XdndSource is
 * driven by its caller: Move finds the window under the pointer and tells it of the drag, and
 * HandleEvent takes the target's replies and serves the data as the XdndSelection selection, in
 * pieces when it is large. XdndTarget has a connection and a thread of its own, with a proxy
 * window that receives the messages of a drag; it picks a type, fetches the data and hands an
 * XdndDrop to the callback on that thread. Each class keeps the state of one drag at a time, which
 * a new target or a new drag replaces.
 */
#include "server/sdl/Xdnd.h"

#include <X11/Xatom.h>

#include <ctype.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <new>

namespace vkit {

namespace {

// The newest protocol version spoken; with an older target, Move settles on the target's own
// version.
const long kVersion = 5;

const char* const kTextTypes[] = {
	"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"};

// The window a window's property names, 0 for none.
XID
window_property(Display* display, XID window, Atom property)
{
	// Xlib hands over format 32 data as an array of longs, whatever the size of a long, which is
	// why the value is read through an unsigned long and not a 32-bit type.
	Atom type = 0;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = NULL;
	XID found = 0;
	if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format,
			&count, &after, &data)
			== Success
		&& data != NULL && type == XA_WINDOW && format == 32 && count == 1)
		found = (XID) * (const unsigned long*)data;
	if (data != NULL)
		XFree(data);
	return found;
}

// The topmost window at the point that takes drops (its XdndAware property names the
// version it speaks), looking through a window manager's frames; 0 when there is none.
// *proxy is where its messages go: the window its XdndProxy names, when that window names
// itself, else the window itself.
XID
drop_window_at(Display* display, BPoint screen, XID self, int* version, XID* proxy)
{
	Atom aware = XInternAtom(display, "XdndAware", False);
	Window root = DefaultRootWindow(display);
	Window window = root;
	int x = (int)screen.x, y = (int)screen.y;
	// Each round goes one window deeper, to the child that holds the point, and the first one with
	// XdndAware wins. The count bounds the walk should the window tree be very deep.
	for (int depth = 0; depth < 32; depth++) {
		Window child = 0;
		int localX, localY;
		if (!XTranslateCoordinates(display, root, window, x, y, &localX, &localY, &child)
			|| child == 0)
			return 0;
		window = child;
		// Over the drag's own source window there is no outside target, so the walk ends here
		// instead of looking inside it.
		if (window == self)
			return 0;
		Atom type = 0;
		int format = 0;
		unsigned long count = 0, after = 0;
		unsigned char* data = NULL;
		bool found = XGetWindowProperty(display, window, aware, 0, 1, False, XA_ATOM, &type,
						 &format, &count, &after, &data)
				== Success
			&& data != NULL && type == XA_ATOM && format == 32 && count == 1;
		if (found)
			*version = (int)*(const Atom*)data;
		if (data != NULL)
			XFree(data);
		if (found) {
			Atom property = XInternAtom(display, "XdndProxy", False);
			// A program that has gone can leave an XdndProxy whose number now belongs to an
			// unrelated window. Such a window does not name itself, so the messages go to the
			// window found.
			XID named = window_property(display, window, property);
			*proxy =
				named != 0 && window_property(display, named, property) == named ? named : window;
			return window;
		}
	}
	return 0;
}

// A path as a file URI: what is not plainly safe in one is written as %XX.
std::string
file_uri(const std::string& path)
{
	static const char* const kHex = "0123456789ABCDEF";
	std::string uri = "file://";
	for (unsigned char c : path) {
		if (isalnum(c) || strchr("/-._~!$&'()*+,;=:@", c) != NULL) {
			uri += (char)c;
		} else {
			uri += '%';
			uri += kHex[c >> 4];
			uri += kHex[c & 15];
		}
	}
	return uri;
}

// The path of a file URI ("file://host/path" or "file:/path"), "" when it is none.
std::string
uri_path(const std::string& uri)
{
	if (uri.compare(0, 5, "file:") != 0)
		return "";
	size_t start = 5;
	if (uri.compare(start, 2, "//") == 0) {
		start = uri.find('/', start + 2);
		if (start == std::string::npos)
			return "";
	}
	std::string path;
	for (size_t i = start; i < uri.size(); i++) {
		// A percent sign without two hex digits after it is kept as it stands, so a badly escaped
		// name still comes through.
		if (uri[i] == '%' && i + 2 < uri.size() && isxdigit((unsigned char)uri[i + 1])
			&& isxdigit((unsigned char)uri[i + 2])) {
			path += (char)strtol(uri.substr(i + 1, 2).c_str(), NULL, 16);
			i += 2;
		} else {
			path += uri[i];
		}
	}
	return path;
}

} // namespace

// Gives the offer in the form the named type asks for, or returns false and leaves *data alone
// when the offer has nothing of that type. Each type that _Types announces has its branch here, so
// the two must be changed together.
bool
XdndSource::DataFor(const DragOffer& offer, const char* type, std::string* data)
{
	if (strcmp(type, kMessageType) == 0 && !offer.message.empty()) {
		*data = offer.message;
		return true;
	}
	if (strcmp(type, "text/uri-list") == 0 && !offer.paths.empty()) {
		data->clear();
		for (const std::string& path : offer.paths)
			*data += file_uri(path) + "\r\n";
		return true;
	}
	for (const char* text : kTextTypes) {
		if (strcmp(type, text) == 0 && offer.hasText) {
			*data = offer.text;
			return true;
		}
	}
	return false;
}

Atom
XdndSource::_Atom(const char* name)
{
	return XInternAtom(fDisplay, name, False);
}

// Lists what the current offer can be given as, the richest first. The order matters because Move
// puts the first three into the XdndEnter message itself.
std::vector<Atom>
XdndSource::_Types()
{
	std::vector<Atom> types;
	if (!fOffer->message.empty())
		types.push_back(_Atom(kMessageType));
	if (!fOffer->paths.empty())
		types.push_back(_Atom("text/uri-list"));
	if (fOffer->hasText) {
		for (const char* text : kTextTypes)
			types.push_back(_Atom(text));
	}
	return types;
}

// Sends one XDND message about fTarget. The window field names the target even when the message is
// delivered to its proxy, so that the proxy can tell which window is meant. The flush is needed
// because nothing else here pushes the request out at once.
void
XdndSource::_Send(const char* type, long l1, long l2, long l3, long l4)
{
	XEvent event;
	memset(&event, 0, sizeof(event));
	event.xclient.type = ClientMessage;
	event.xclient.display = fDisplay;
	event.xclient.window = fTarget;
	event.xclient.message_type = _Atom(type);
	event.xclient.format = 32;
	event.xclient.data.l[0] = (long)fSource;
	event.xclient.data.l[1] = l1;
	event.xclient.data.l[2] = l2;
	event.xclient.data.l[3] = l3;
	event.xclient.data.l[4] = l4;
	XSendEvent(fDisplay, fProxy != 0 ? fProxy : fTarget, False, NoEventMask, &event);
	XFlush(fDisplay);
}

// Ends the drag over the current target, if there is one. The message must go out before fTarget
// is cleared, since _Send takes its recipient from it. The offer is kept.
void
XdndSource::_Leave()
{
	if (fTarget != 0)
		_Send("XdndLeave", 0, 0, 0, 0);
	fTarget = 0;
	fAccepted = fAwaitingStatus = fReleasePending = false;
}

void
XdndSource::_Release()
{
	// A target that took the drag is given it (and asks for the data); one that refused it
	// hears that it has gone.
	if (fAccepted) {
		_Send("XdndDrop", 0, CurrentTime, 0, 0);
		// The target is forgotten but fOffer stays, because the data is asked for only after the
		// drop, through _Answer.
		fTarget = 0;
		fAccepted = fAwaitingStatus = fReleasePending = false;
	} else {
		_Leave();
	}
}

// Called for each movement of the drag and once more with released set; a null offer calls the
// drag off. Entering a window sends XdndEnter once, each further move an XdndPosition, and the
// release ends in a drop or a leave.
void
XdndSource::Move(Display* display, XID source, const std::shared_ptr<const DragOffer>& offer,
	BPoint screen, bool released)
{
	if (display == nullptr || source == 0)
		return;
	// The old target belonged to another connection or source window, so it is forgotten without a
	// message.
	if (fDisplay != display || fSource != source) {
		fDisplay = display;
		fSource = source;
		fTarget = 0;
	}
	if (offer == nullptr) {
		_Leave();
		return;
	}
	fOffer = offer;
	int version = 0;
	XID proxy = 0;
	XID under = drop_window_at(display, screen, source, &version, &proxy);
	if (under != fTarget) {
		_Leave();
		// Windows that speak a version below 3 are passed over: fTarget stays 0 and nothing is
		// sent to them.
		if (under != 0 && version >= 3) {
			fTarget = under;
			fProxy = proxy;
			fRefused = false;
			fVersion = (int)(version < kVersion ? version : kVersion);
			// The type list and the ownership of the selection are in place before XdndEnter goes
			// out, since the target may read either as soon as it hears of the drag.
			std::vector<Atom> types = _Types();
			XChangeProperty(display, source, _Atom("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
				(const unsigned char*)types.data(), (int)types.size());
			XSetSelectionOwner(display, _Atom("XdndSelection"), source, CurrentTime);
			long inline3[3] = {};
			for (size_t i = 0; i < types.size() && i < 3; i++)
				inline3[i] = (long)types[i];
			// The version sits in the top byte, and bit 0 says that there are more than three
			// types, to be read from XdndTypeList. Version 5 with the five text types gives
			// 0x05000001.
			_Send("XdndEnter", (long)fVersion << 24 | (types.size() > 3 ? 1 : 0), inline3[0],
				inline3[1], inline3[2]);
		}
	}
	if (fTarget == 0)
		return;
	if (!released) {
		// Both coordinates share one long: (300, 200) becomes 0x012C00C8. The mask keeps a
		// negative y from spilling into the half that holds x.
		_Send("XdndPosition", 0, (long)screen.x << 16 | ((long)screen.y & 0xFFFF), CurrentTime,
			(long)_Atom("XdndActionCopy"));
		fAwaitingStatus = true;
		return;
	}
	// A target first reached by this very call has been sent no position and has accepted nothing,
	// so _Release takes the leaving branch for it.
	if (fAwaitingStatus)
		fReleasePending = true; // answered when the target has said whether it takes it
	else
		_Release();
}

// Returns true when the event belonged to the drag and needs no other handling. It takes the
// target's messages, requests for the selection, and the property deletions that ask for the next
// piece of a transfer.
bool
XdndSource::HandleEvent(const XEvent& event)
{
	if (fDisplay == nullptr || fSource == 0)
		return false;
	if (event.type == ClientMessage && event.xclient.window == fSource) {
		const XClientMessageEvent& message = event.xclient;
		if (message.message_type == _Atom("XdndStatus")) {
			// A late answer from a window the drag has already left must not change what is known
			// of the current one.
			if ((XID)message.data.l[0] != fTarget)
				return true;
			fAccepted = (message.data.l[1] & 1) != 0;
			fAwaitingStatus = false;
			if (fReleasePending)
				_Release();
			return true;
		}
		if (message.message_type == _Atom("XdndFinished")) {
			// From version 5 the target says whether it took the drop.
			if ((message.data.l[1] & 1) == 0 && fVersion >= 5)
				fRefused = true;
			return true;
		}
		return false;
	}
	if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
		// Both the window and the property must match, since one requestor can have several
		// transfers running.
		for (size_t i = 0; i < fTransfers.size(); i++) {
			Transfer& transfer = fTransfers[i];
			if (transfer.requestor != event.xproperty.window
				|| transfer.property != event.xproperty.atom)
				continue;
			// The empty last piece has been collected, so the transfer can go; any earlier
			// deletion asks for more.
			if (transfer.ended)
				fTransfers.erase(fTransfers.begin() + i);
			else
				_Piece(transfer);
			return true;
		}
		return false;
	}
	if (event.type == SelectionRequest && event.xselectionrequest.owner == fSource
		&& event.xselectionrequest.selection == _Atom("XdndSelection")) {
		_Answer(event.xselectionrequest);
		return true;
	}
	return false;
}

// Answers a request for the dragged data. The reply goes out in every case: its property stays 0
// for a refusal, and is filled in only once something has been written there.
void
XdndSource::_Answer(const XSelectionRequestEvent& request)
{
	XEvent reply;
	memset(&reply, 0, sizeof(reply));
	reply.xselection.type = SelectionNotify;
	reply.xselection.display = fDisplay;
	reply.xselection.requestor = request.requestor;
	reply.xselection.selection = request.selection;
	reply.xselection.target = request.target;
	reply.xselection.time = request.time;
	reply.xselection.property = 0;
	// Older requestors name no property; the target's atom then serves as its name.
	Atom property = request.property != 0 ? request.property : request.target;
	char* type = XGetAtomName(fDisplay, request.target);
	std::string data;
	if (fOffer == nullptr || type == NULL) {
		// Nothing was dragged: nothing to give.
	} else if (strcmp(type, "TARGETS") == 0) {
		std::vector<Atom> types = _Types();
		XChangeProperty(fDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
			(const unsigned char*)types.data(), (int)types.size());
		reply.xselection.property = property;
	} else if (DataFor(*fOffer, type, &data)) {
		if (data.size() <= _PieceSize()) {
			XChangeProperty(fDisplay, request.requestor, property, request.target, 8,
				PropModeReplace, (const unsigned char*)data.data(), (int)data.size());
		} else {
			// In pieces: the requestor is told the size, and deletes the property to ask
			// for each piece after that.
			XWindowAttributes attributes;
			long mask = XGetWindowAttributes(fDisplay, request.requestor, &attributes)
				? attributes.your_event_mask
				: 0;
			// This must come before the property is written, or the deletion that asks for the
			// first piece could be missed. The mask already selected is read first and kept,
			// because XSelectInput replaces it whole.
			XSelectInput(fDisplay, request.requestor, mask | PropertyChangeMask);
			long size = (long)data.size();
			XChangeProperty(fDisplay, request.requestor, property, _Atom("INCR"), 32,
				PropModeReplace, (const unsigned char*)&size, 1);
			// A leftover transfer to the same place would be found first in HandleEvent and send
			// its old data. The i-- may wrap below 0; the loop's i++ brings it back.
			for (size_t i = 0; i < fTransfers.size(); i++) {
				if (fTransfers[i].requestor == request.requestor
					&& fTransfers[i].property == property)
					fTransfers.erase(fTransfers.begin() + i--);
			}
			Transfer transfer;
			transfer.requestor = request.requestor;
			transfer.property = property;
			transfer.type = request.target;
			transfer.data.swap(data);
			fTransfers.push_back(std::move(transfer));
		}
		reply.xselection.property = property;
	}
	if (type != NULL)
		XFree(type);
	XSendEvent(fDisplay, request.requestor, False, NoEventMask, &reply);
	XFlush(fDisplay);
}

size_t
XdndSource::_PieceSize()
{
	// Well within one request, which is all a property can take at once.
	long room = XExtendedMaxRequestSize(fDisplay);
	// The extended size is 0 when the server has no large requests, and the ordinary limit then
	// holds.
	if (room == 0)
		room = XMaxRequestSize(fDisplay);
	// The limit counts 4-byte units, and 1024 bytes are left for the request's own header. A limit
	// of 65535 gives 261116 bytes; larger ones are capped at 262144.
	long bytes = room * 4 - 1024;
	return (size_t)(bytes < 256 * 1024 ? bytes : 256 * 1024);
}

void
XdndSource::_Piece(Transfer& transfer)
{
	// With pieces of 262144 bytes, 600000 bytes go as 262144, 262144, 75712 and then 0. The empty
	// one sets ended, and its deletion removes the transfer.
	size_t size = transfer.data.size() - transfer.sent;
	if (size > _PieceSize())
		size = _PieceSize();
	// The last piece is an empty one.
	XChangeProperty(fDisplay, transfer.requestor, transfer.property, transfer.type, 8,
		PropModeReplace, (const unsigned char*)transfer.data.data() + transfer.sent, (int)size);
	transfer.sent += size;
	transfer.ended = size == 0;
	XFlush(fDisplay);
}

// Reading the refusal clears it, so each one is reported once.
bool
XdndSource::TakeRefusal()
{
	bool refused = fRefused;
	fRefused = false;
	return refused;
}

} // namespace vkit

namespace vkit {

namespace {

// What a drop may be asked for as, the richest first.
const char* const kTakenTypes[] = {kMessageType, "text/uri-list", "text/plain;charset=utf-8",
	"UTF8_STRING", "text/plain", "STRING", "TEXT"};

} // namespace

XdndTarget::~XdndTarget()
{
	Stop();
}

Atom
XdndTarget::_Atom(const char* name)
{
	return XInternAtom(fDisplay, name, False);
}

// Opens the connection, makes the proxy window and starts the thread. A second call while running
// returns true and keeps the first callback. On failure nothing stays open and fDisplay is null,
// so it may be tried again.
bool
XdndTarget::Start(const char* displayName, std::function<void(XdndDrop&)> deliver)
{
	if (fDisplay != nullptr)
		return true;
	fDisplay = XOpenDisplay(displayName);
	if (fDisplay == nullptr)
		return false;
	if (pipe(fWake) != 0) {
		XCloseDisplay(fDisplay);
		fDisplay = nullptr;
		return false;
	}
	fDeliver = std::move(deliver);
	XSetWindowAttributes attributes = {};
	// Property changes are selected because the pieces of a large drop are announced by them.
	attributes.event_mask = PropertyChangeMask;
	fProxy = XCreateWindow(fDisplay, DefaultRootWindow(fDisplay), -1, -1, 1, 1, 0, 0, InputOnly,
		CopyFromParent, CWEventMask, &attributes);
	Atom version = 5;
	XChangeProperty(fDisplay, fProxy, _Atom("XdndAware"), XA_ATOM, 32, PropModeReplace,
		(const unsigned char*)&version, 1);
	// The proxy names itself, which is how a source tells a live proxy from a stale number.
	XChangeProperty(fDisplay, fProxy, _Atom("XdndProxy"), XA_WINDOW, 32, PropModeReplace,
		(const unsigned char*)&fProxy, 1);
	// All set-up on the connection is finished before the thread starts, as _Run uses it from then
	// on.
	XSync(fDisplay, False);
	fThread = std::thread(&XdndTarget::_Run, this);
	return true;
}

// Ends the thread and then closes what it was using, in that order. It does nothing when not
// started, so the destructor may follow an explicit call. It must not be called from the delivery
// callback, which runs on the very thread being joined.
void
XdndTarget::Stop()
{
	if (fDisplay == nullptr)
		return;
	char byte = 0;
	if (write(fWake[1], &byte, 1) != 1) {
		// The thread is woken anyway by the closed pipe below.
	}
	if (fThread.joinable())
		fThread.join();
	close(fWake[0]);
	close(fWake[1]);
	fWake[0] = fWake[1] = -1;
	XCloseDisplay(fDisplay);
	fDisplay = nullptr;
	fProxy = 0;
}

void
XdndTarget::_Run()
{
	pollfd waits[2] = {{ConnectionNumber(fDisplay), POLLIN, 0}, {fWake[0], POLLIN, 0}};
	for (;;) {
		// Xlib may already have read events into its own queue, where poll cannot see them, so the
		// queue is emptied before each wait.
		while (XPending(fDisplay) > 0) {
			XEvent event;
			XNextEvent(fDisplay, &event);
			_HandleEvent(event);
		}
		if (poll(waits, 2, -1) < 0)
			continue;
		if (waits[1].revents != 0)
			return;
	}
}

// Forgets the drag in hand. Replies need fSource and fTarget, so _Finish must be called before
// this.
void
XdndTarget::_Reset()
{
	fSource = fTarget = 0;
	fType = 0;
	fAsked = fIncremental = fTooLarge = false;
	fData.clear();
	fData.shrink_to_fit();
}

// Answers the source in the name of the window the drag is over, or of the proxy when no such
// window is known. The action goes in a different slot for each message: l4 for XdndStatus, l2 for
// XdndFinished.
void
XdndTarget::_Tell(const char* type, bool yes, long l2, long l4)
{
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.window = fSource;
	event.xclient.message_type = _Atom(type);
	event.xclient.format = 32;
	event.xclient.data.l[0] = (long)(fTarget != 0 ? fTarget : fProxy);
	event.xclient.data.l[1] = yes ? 1 : 0;
	event.xclient.data.l[2] = l2;
	event.xclient.data.l[4] = l4;
	XSendEvent(fDisplay, fSource, False, NoEventMask, &event);
	XFlush(fDisplay);
}

void
XdndTarget::_Status(bool accept)
{
	// No rectangle to keep quiet in: every move is answered.
	_Tell("XdndStatus", accept, 0, accept ? (long)_Atom("XdndActionCopy") : 0);
}

void
XdndTarget::_Finish(bool taken)
{
	_Tell("XdndFinished", taken, taken ? (long)_Atom("XdndActionCopy") : 0, 0);
}

void
XdndTarget::_HandleEvent(const XEvent& event)
{
	if (event.type == ClientMessage) {
		const XClientMessageEvent& message = event.xclient;
		if (message.message_type == _Atom("XdndEnter")) {
			_Reset();
			fSource = (XID)message.data.l[0];
			// The window it was meant for (sources name the proxied window, not the proxy).
			fTarget = message.window != fProxy ? message.window : 0;
			std::vector<Atom> offered;
			// Bit 0 means more than three types, listed in a property on the source window;
			// otherwise the message carries up to three itself, with 0 for an empty slot.
			if ((message.data.l[1] & 1) != 0) {
				Atom type = 0;
				int format = 0;
				unsigned long count = 0, after = 0;
				unsigned char* data = NULL;
				if (XGetWindowProperty(fDisplay, fSource, _Atom("XdndTypeList"), 0, 1024, False,
						XA_ATOM, &type, &format, &count, &after, &data)
						== Success
					&& data != NULL && format == 32) {
					const Atom* atoms = (const Atom*)data;
					offered.assign(atoms, atoms + count);
				}
				if (data != NULL)
					XFree(data);
			} else {
				for (int i = 2; i < 5; i++) {
					if (message.data.l[i] != 0)
						offered.push_back((Atom)message.data.l[i]);
				}
			}
			// The outer loop runs over the preferred order, so the richest type wins wherever the
			// source listed it. No match leaves fType 0, and the drag is then refused.
			for (const char* name : kTakenTypes) {
				Atom wanted = _Atom(name);
				for (Atom type : offered) {
					if (type == wanted && fType == 0)
						fType = wanted;
				}
			}
		} else if (message.message_type == _Atom("XdndPosition")
			&& (XID)message.data.l[0] == fSource && fSource != 0) {
			if (message.window != fProxy)
				fTarget = message.window;
			fScreen = BPoint((message.data.l[2] >> 16) & 0xFFFF, message.data.l[2] & 0xFFFF);
			_Status(fType != 0 && !fAsked);
		} else if (message.message_type == _Atom("XdndLeave")
			&& (XID)message.data.l[0] == fSource) {
			_Reset();
		} else if (message.message_type == _Atom("XdndDrop") && (XID)message.data.l[0] == fSource
			&& fSource != 0) {
			if (fType == 0 || fAsked) {
				_Finish(false);
				_Reset();
				return;
			}
			// From here on the drop waits for its data; further positions are refused and a second
			// drop is turned down.
			fAsked = true;
			XConvertSelection(fDisplay, _Atom("XdndSelection"), fType, _Atom("VKIT_DROPPED"),
				fProxy, (Time)message.data.l[2]);
			XFlush(fDisplay);
		}
		return;
	}
	// Without a request under way, selection and property events have nothing to do with a drop.
	if (!fAsked)
		return;
	if (event.type == SelectionNotify && event.xselection.requestor == fProxy) {
		if (event.xselection.property == 0) {
			// The source had nothing to give after all.
			_Finish(false);
			_Reset();
			return;
		}
		// The data is read on this notice. The property change that came with it is ignored below,
		// as fIncremental is not yet set, so nothing is read twice.
		_Read(false);
	} else if (event.type == PropertyNotify && event.xproperty.window == fProxy
		&& event.xproperty.state == PropertyNewValue && fIncremental
		&& event.xproperty.atom == _Atom("VKIT_DROPPED")) {
		_Read(true);
	}
}

// Takes what the source has put in the property: the whole data, the announcement of a transfer in
// pieces, or, with incremental set, one piece. It calls _Complete once everything is there.
void
XdndTarget::_Read(bool incremental)
{
	Atom type = 0;
	int format = 0;
	unsigned long count = 0, after = 0;
	unsigned char* data = NULL;
	// All of it at once (the length counts 32-bit units); deleting it asks for the next piece.
	if (XGetWindowProperty(fDisplay, fProxy, _Atom("VKIT_DROPPED"), 0, 0x1FFFFFFF, True,
			AnyPropertyType, &type, &format, &count, &after, &data)
		!= Success) {
		_Finish(false);
		_Reset();
		return;
	}
	if (!incremental && type == _Atom("INCR")) {
		// In pieces, the first one to come once this has been deleted (it is).
		fIncremental = true;
		// The announced size is checked early, but the pieces are still read and deleted, so that
		// the source can finish its transfer.
		if (data != NULL && format == 32 && count == 1
			&& *(const unsigned long*)data > fLimit.load())
			fTooLarge = true;
		if (data != NULL)
			XFree(data);
		XFlush(fDisplay);
		return;
	}
	size_t bytes = data != NULL ? count * (size_t)(format / 8) : 0;
	if (!fTooLarge) {
		try {
			// Each piece is checked as well, since the announced size is only a lower bound. Going
			// over the limit takes the same path as running out of memory.
			if (fData.size() + bytes > fLimit.load())
				throw std::bad_alloc();
			fData.append((const char*)data, bytes);
		} catch (const std::bad_alloc&) {
			fTooLarge = true;
			fData.clear();
			fData.shrink_to_fit();
		}
	}
	if (data != NULL)
		XFree(data);
	XFlush(fDisplay);
	// An empty piece marks the end. Data that came whole goes straight on, even when it is empty.
	if (incremental && bytes != 0)
		return; // more to come
	_Complete();
}

// Turns the collected bytes into an XdndDrop by the type that was asked for. The data is moved out
// by swapping, so a large drop is not copied.
void
XdndTarget::_Complete()
{
	if (fTooLarge) {
		fprintf(stderr, "drag and drop: what another program dropped did not fit in memory\n");
		_Finish(false);
		_Reset();
		return;
	}
	XdndDrop drop;
	drop.window = fTarget;
	drop.screen = fScreen;
	char* name = XGetAtomName(fDisplay, fType);
	std::string type = name != NULL ? name : "";
	if (name != NULL)
		XFree(name);
	if (type == kMessageType) {
		drop.kind = XdndDrop::kMessage;
		drop.data.swap(fData);
	} else if (type == "text/uri-list") {
		drop.kind = XdndDrop::kFiles;
		size_t start = 0;
		// A last line without a newline ends at the end of the data, and start then moves past it,
		// which stops the loop.
		while (start < fData.size()) {
			size_t end = fData.find('\n', start);
			if (end == std::string::npos)
				end = fData.size();
			std::string line = fData.substr(start, end - start);
			if (!line.empty() && line.back() == '\r')
				line.pop_back();
			// Comment lines and URIs that are not files give no path and are left out, so the list
			// may end up empty.
			std::string path = line.empty() || line[0] == '#' ? "" : uri_path(line);
			if (!path.empty())
				drop.paths.push_back(path);
			start = end + 1;
		}
	} else {
		drop.kind = XdndDrop::kText;
		drop.data.swap(fData);
	}
	// The source is answered and the state cleared before the callback runs, so a slow callback
	// does not keep the other program waiting.
	_Finish(true);
	_Reset();
	fDeliver(drop);
}

} // namespace vkit
