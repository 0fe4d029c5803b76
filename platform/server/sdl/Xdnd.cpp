#include "server/sdl/Xdnd.h"

#include <X11/Xatom.h>

#include <ctype.h>
#include <stdio.h>
#include <string.h>

namespace vkit {

namespace {

const long kVersion = 5;

const char* const kTextTypes[] = {
	"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"};

// The topmost window at the point that takes drops (its XdndAware property names the
// version it speaks), looking through a window manager's frames; 0 when there is none.
XID
drop_window_at(Display* display, Atom aware, BPoint screen, XID self, int* version)
{
	Window root = DefaultRootWindow(display);
	Window window = root;
	int x = (int)screen.x, y = (int)screen.y;
	for (int depth = 0; depth < 32; depth++) {
		Window child = 0;
		int localX, localY;
		if (!XTranslateCoordinates(display, root, window, x, y, &localX, &localY, &child)
			|| child == 0)
			return 0;
		window = child;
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
		if (found)
			return window;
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

} // namespace

bool
XdndSource::DataFor(const DragOffer& offer, const char* type, std::string* data)
{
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

std::vector<Atom>
XdndSource::_Types()
{
	std::vector<Atom> types;
	if (!fOffer->paths.empty())
		types.push_back(_Atom("text/uri-list"));
	if (fOffer->hasText) {
		for (const char* text : kTextTypes)
			types.push_back(_Atom(text));
	}
	return types;
}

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
	XSendEvent(fDisplay, fTarget, False, NoEventMask, &event);
	XFlush(fDisplay);
}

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
		fTarget = 0;
		fAccepted = fAwaitingStatus = fReleasePending = false;
	} else {
		_Leave();
	}
}

void
XdndSource::Move(Display* display, XID source, const std::shared_ptr<const DragOffer>& offer,
	BPoint screen, bool released)
{
	if (display == nullptr || source == 0)
		return;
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
	XID under = drop_window_at(display, _Atom("XdndAware"), screen, source, &version);
	if (under != fTarget) {
		_Leave();
		if (under != 0 && version >= 3) {
			fTarget = under;
			fVersion = (int)(version < kVersion ? version : kVersion);
			std::vector<Atom> types = _Types();
			XChangeProperty(display, source, _Atom("XdndTypeList"), XA_ATOM, 32, PropModeReplace,
				(const unsigned char*)types.data(), (int)types.size());
			XSetSelectionOwner(display, _Atom("XdndSelection"), source, CurrentTime);
			long inline3[3] = {};
			for (size_t i = 0; i < types.size() && i < 3; i++)
				inline3[i] = (long)types[i];
			_Send("XdndEnter", (long)fVersion << 24 | (types.size() > 3 ? 1 : 0), inline3[0],
				inline3[1], inline3[2]);
		}
	}
	if (fTarget == 0)
		return;
	if (!released) {
		_Send("XdndPosition", 0, (long)screen.x << 16 | ((long)screen.y & 0xFFFF), CurrentTime,
			(long)_Atom("XdndActionCopy"));
		fAwaitingStatus = true;
		return;
	}
	if (fAwaitingStatus)
		fReleasePending = true; // answered when the target has said whether it takes it
	else
		_Release();
}

bool
XdndSource::HandleEvent(const XEvent& event)
{
	if (fDisplay == nullptr || fSource == 0)
		return false;
	if (event.type == ClientMessage && event.xclient.window == fSource) {
		const XClientMessageEvent& message = event.xclient;
		if (message.message_type == _Atom("XdndStatus")) {
			if ((XID)message.data.l[0] != fTarget)
				return true;
			fAccepted = (message.data.l[1] & 1) != 0;
			fAwaitingStatus = false;
			if (fReleasePending)
				_Release();
			return true;
		}
		return message.message_type == _Atom("XdndFinished");
	}
	if (event.type == SelectionRequest && event.xselectionrequest.owner == fSource
		&& event.xselectionrequest.selection == _Atom("XdndSelection")) {
		_Answer(event.xselectionrequest);
		return true;
	}
	return false;
}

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
		// Within one request, which is all a property can take at once here.
		long room = XExtendedMaxRequestSize(fDisplay);
		if (room == 0)
			room = XMaxRequestSize(fDisplay);
		if ((long)data.size() < room * 4 - 1024) {
			XChangeProperty(fDisplay, request.requestor, property, request.target, 8,
				PropModeReplace, (const unsigned char*)data.data(), (int)data.size());
			reply.xselection.property = property;
		} else {
			fprintf(stderr, "drag and drop: %zu bytes are too many to hand to another program\n",
				data.size());
		}
	}
	if (type != NULL)
		XFree(type);
	XSendEvent(fDisplay, request.requestor, False, NoEventMask, &reply);
	XFlush(fDisplay);
}

} // namespace vkit
