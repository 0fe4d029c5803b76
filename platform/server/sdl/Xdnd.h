/*
 * Drags between the program and other programs' X windows, by the XDND protocol (version 5).
 *
 * XdndSource: the window under the pointer that says it takes drops is offered the drag's
 * types and told where the pointer is; on the release, if it accepted, it is given the drop
 * and asks for the data as a selection of ours. A dragged message goes as the kit's own type
 * (kMessageType, the flattened message), text as text/plain (UTF-8), files as text/uri-list;
 * data too large for one X request goes by the INCR protocol, a piece at a time. Everything
 * runs on the display thread, with the X events SDL passes on for windows that are not its own.
 *
 * XdndTarget: the drags of other programs onto the program's windows, taken on a connection
 * and a thread of its own: the windows name its window as their XdndProxy, so SDL never sees
 * those drags. The richest type offered is asked for (a message, then files, then text),
 * large data arriving by INCR; what arrives is handed on whole, or, when it does not fit in
 * memory, refused and the source told so.
 */
#ifndef _VKIT_XDND_H
#define _VKIT_XDND_H

#include "server/DisplayBackend.h"

#include <X11/Xlib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace vkit {

// The type of a dragged message between programs of the kit: the message, flattened.
inline constexpr char kMessageType[] = "application/x-vnd.vkit.dragged-message";

class XdndSource {
public:
	// The drag is over the screen point, or let go there (released); with offer NULL it came
	// back over the program's windows or ended. source is the program's X window that speaks
	// for it (never shown).
	void Move(Display* display, XID source, const std::shared_ptr<const DragOffer>& offer,
		BPoint screen, bool released);
	// An X event: true when it was one of the drag's (an answer of the target, or its asking
	// for the data).
	bool HandleEvent(const XEvent& event);

	// The data of a type of the offer, and whether the offer has it.
	static bool DataFor(const DragOffer& offer, const char* type, std::string* data);

	// Whether the target said, at the end of the last drop, that it could not take it (it
	// is read once: the next call says false).
	bool TakeRefusal();

private:
	// Data handed over a piece at a time (INCR): the next piece goes when the requestor has
	// deleted the last one.
	struct Transfer {
		XID requestor = 0;
		Atom property = 0;
		Atom type = 0;
		std::string data;
		size_t sent = 0;
		bool ended = false; // the empty piece that ends it has been written
	};
	void _Piece(Transfer& transfer);
	size_t _PieceSize();

	void _Send(const char* type, long l1, long l2, long l3, long l4);
	void _Leave();
	void _Release();
	void _Answer(const XSelectionRequestEvent& request);
	Atom _Atom(const char* name);
	// What the offer can be had as, the richest first.
	std::vector<Atom> _Types();

	Display* fDisplay = nullptr;
	XID fSource = 0;
	XID fTarget = 0; // the window offered the drag, 0 for none
	int fVersion = 0;
	bool fAccepted = false;
	bool fAwaitingStatus = false; // a position was sent and not yet answered
	bool fReleasePending = false; // let go while waiting for that answer
	// Kept until the next drag: the data is asked for after the drop.
	std::shared_ptr<const DragOffer> fOffer;
	XID fProxy = 0; // where the target's messages go: its XdndProxy, else the target
	std::vector<Transfer> fTransfers;
	bool fRefused = false;
};

// What another program dropped on one of the program's windows.
struct XdndDrop {
	XID window = 0; // the program's window it was let go on, as the source named it
	BPoint screen;
	enum Kind {
		kMessage,
		kFiles,
		kText
	} kind = kText;
	std::string data;               // kMessage: the flattened message; kText: the text
	std::vector<std::string> paths; // kFiles
};

class XdndTarget {
public:
	~XdndTarget();
	// Opens a connection of its own to the display and starts taking drops; deliver is
	// called on its thread with each. False when the display cannot be reached.
	bool Start(const char* displayName, std::function<void(XdndDrop&)> deliver);
	// Stops the thread and closes the connection (again does nothing).
	void Stop();
	// The window the program's windows name as their XdndProxy, 0 before Start().
	XID Proxy() const { return fProxy; }
	// The most bytes a drop may bring (the memory it may take); a larger one is refused.
	void SetLimit(size_t bytes) { fLimit = bytes; }

private:
	void _Run();
	void _HandleEvent(const XEvent& event);
	// Tells the source: l[1] is yes, l[2] and l[4] as given.
	void _Tell(const char* type, bool yes, long l2, long l4);
	void _Status(bool accept);
	void _Finish(bool taken);
	void _Reset();
	void _Read(bool incremental);
	void _Complete();
	Atom _Atom(const char* name);

	Display* fDisplay = nullptr;
	XID fProxy = 0;
	std::thread fThread;
	int fWake[2] = {-1, -1};
	std::function<void(XdndDrop&)> fDeliver;
	std::atomic<size_t> fLimit{(size_t)-1};

	// The drag going on, on the thread only.
	XID fSource = 0;
	XID fTarget = 0;
	Atom fType = 0; // the type to ask for, 0 for none we take
	BPoint fScreen;
	bool fAsked = false;       // the data was asked for
	bool fIncremental = false; // it comes in pieces
	bool fTooLarge = false;    // it did not fit: what is left is read and thrown away
	std::string fData;
};

} // namespace vkit

#endif // _VKIT_XDND_H
