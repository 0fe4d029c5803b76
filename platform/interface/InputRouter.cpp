/*
 * A window's input state: the focus, the view under the pointer, the view that holds it, and
 * GetMouse().
 */

#include "interface/InputRouter.h"

#include <AppDefs.h>
#include <Message.h>
#include <View.h>
#include <vkit/Filters.h>
#include <vkit/Pointer.h>

#include "interface/Canvas.h"
#include "server/Desktop.h"

namespace vkit {

namespace {

BView*
view_at(BView* view, BPoint point)
{
	for (int32 i = view->CountChildren(); i-- > 0;) {
		BView* child = view->ChildAt(i);
		if (child->IsHidden(child) || !child->Frame().Contains(point))
			continue;
		return view_at(child, child->ConvertFromParent(point));
	}
	return view;
}

} // namespace

InputRouter::InputRouter() :
	fRoot(NULL),
	fDesktop(NULL),
	fFocus(NULL),
	fLastMouseView(NULL),
	fCapture(NULL),
	fCaptureInside(false),
	fButtons(0),
	fInMouseHook(false),
	fMouseSerial(0),
	fAskedSerial(0)
{
}

BView*
InputRouter::ViewAt(BPoint where) const
{
	return fRoot != NULL ? view_at(fRoot, where) : NULL;
}

void
InputRouter::HandleMouse(BMessage* message)
{
	if (fRoot == NULL)
		return;
	if (message->what == B_MOUSE_MOVED && message->GetBool("be:pointer_left")) {
		// A view that a drag passed over hears that it left, even where another holds the
		// pointer.
		std::shared_ptr<const BMessage> drag = _Dragged(message);
		BView* last = fCapture != NULL && drag == nullptr ? NULL : fLastMouseView;
		fLastMouseView = NULL;
		vkit::PointerOver(NULL);
		if (last != NULL)
			last->MouseMoved(fLastMouse - view_origin(last), B_EXITED_VIEW, drag.get());
		return;
	}
	BPoint where;
	if (message->FindPoint("where", &where) != B_OK)
		return;
	int32 buttons = 0;
	message->FindInt32("buttons", &buttons);
	fLastMouse = where;
	fButtons = (uint32)buttons;
	fMouseSerial++;
	fInMouseHook = true;
	_Deliver(message, where);
	fInMouseHook = false;
}

// The view's filters see its mouse messages first: the view that is to have the message, or
// NULL when a filter dropped it or turned it to a handler that is no view (which gets it here).
static BView*
FilteredView(BView* view, BMessage* message)
{
	if (view->FilterList() == NULL)
		return view;
	BHandler* handler = vkit::ApplyHandlerFilters(view, message);
	if (handler == NULL || handler == view)
		return handler != NULL ? view : NULL;
	BView* other = dynamic_cast<BView*>(handler);
	if (other == NULL)
		handler->MessageReceived(message);
	return other;
}

void
InputRouter::_Deliver(BMessage* message, BPoint where)
{
	BView* under = ViewAt(where);
	switch (message->what) {
		case B_MOUSE_DOWN:
		{
			under = FilteredView(under, message);
			if (under == NULL)
				break;
			BPoint local = where - view_origin(under);
			message->AddPoint("be:view_where", local);
			under->MouseDown(local);
			break;
		}
		case B_MOUSE_MOVED:
		{
			// While a message is dragged, the views under the pointer hear of it, not the
			// one that holds the pointer.
			std::shared_ptr<const BMessage> drag = _Dragged(message);
			BView* capture = drag == nullptr ? fCapture : NULL;
			if (capture != NULL) {
				if (FilteredView(capture, message) != capture)
					break;
				BPoint local = where - view_origin(capture);
				bool inside = under == capture;
				uint32 transit = inside ? (fCaptureInside ? B_INSIDE_VIEW : B_ENTERED_VIEW)
										: (fCaptureInside ? B_EXITED_VIEW : B_OUTSIDE_VIEW);
				fCaptureInside = inside;
				fLastMouseView = under;
				message->AddPoint("be:view_where", local);
				capture->MouseMoved(local, transit, NULL);
				break;
			}
			vkit::PointerOver(under);
			if (FilteredView(under, message) != under)
				break;
			BView* last = fLastMouseView;
			fLastMouseView = under;
			if (last != under && last != NULL)
				last->MouseMoved(where - view_origin(last), B_EXITED_VIEW, drag.get());
			BPoint local = where - view_origin(under);
			message->AddPoint("be:view_where", local);
			under->MouseMoved(local, last != under ? B_ENTERED_VIEW : B_INSIDE_VIEW, drag.get());
			break;
		}
		case B_MOUSE_UP:
		{
			BView* target = fCapture != NULL ? fCapture : under;
			fCapture = NULL;
			target = FilteredView(target, message);
			if (target == NULL)
				break;
			BPoint local = where - view_origin(target);
			message->AddPoint("be:view_where", local);
			target->MouseUp(local);
			break;
		}
	}
}

std::shared_ptr<const BMessage>
InputRouter::_Dragged(const BMessage* message) const
{
	int32 serial = 0;
	if (fDesktop == NULL || message->FindInt32(kDraggingField, &serial) != B_OK)
		return nullptr;
	return fDesktop->DraggedMessage((uint32)serial);
}

void
InputRouter::Capture(BView* view)
{
	// Only while a button is held: the capture ends with the button's release.
	if (fButtons == 0)
		return;
	fCapture = view;
	// Asked for in MouseDown: the pointer is inside.
	fCaptureInside = true;
}

void
InputRouter::GetMouse(const BView* view, BPoint* location, uint32* buttons, bool checkQueue)
{
	if (checkQueue && fInMouseHook && fAskedSerial != fMouseSerial) {
		// First asked in a mouse hook: the state of the event being handled, so that what
		// came after it is not seen before it. Asked again, the pointer as it is now.
		fAskedSerial = fMouseSerial;
		if (location != NULL)
			*location = fLastMouse - view_origin(view);
		if (buttons != NULL)
			*buttons = fButtons;
		return;
	}
	BPoint screen;
	uint32 held = 0;
	if (fDesktop != NULL)
		fDesktop->GetPointer(&screen, &held);
	if (location != NULL)
		*location = view->ConvertFromScreen(screen);
	if (buttons != NULL)
		*buttons = held;
}

void
InputRouter::ViewLeaving(const BView* view)
{
	if (fFocus == view)
		fFocus = NULL;
	if (fLastMouseView == view)
		fLastMouseView = NULL;
	if (fCapture == view)
		fCapture = NULL;
}

} // namespace vkit
