/*
 * Drags of the program onto other programs' X windows, by the XDND protocol (version 5): the
 * window under the pointer that says it takes drops is offered the drag's types and told
 * where the pointer is; on the release, if it accepted, it is given the drop and asks for
 * the data as a selection of ours. Text goes as text/plain (UTF-8), files as text/uri-list.
 * Everything runs on the display thread, with the X events SDL passes on for windows that
 * are not its own.
 */
#ifndef _VKIT_XDND_H
#define _VKIT_XDND_H

#include "server/DisplayBackend.h"

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

namespace vkit {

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

private:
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
};

} // namespace vkit

#endif // _VKIT_XDND_H
