/* BControl: the label, value, enabled state and invocation that every control shares. */

#include <Control.h>

#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Message.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"

#include <stdlib.h>
#include <string.h>

// Keeps the state that controls have in common and repaints when it changes. Subclasses feed mouse
// events to the _Track functions in the order press, move, release, and act when _TrackRelease()
// returns true. Invoke() then sends a copy of the message with the current value, so a new value
// has to be set beforehand. On attaching, the control takes its parent's colour, a size if it had
// none, and a default target.
BControl::BControl(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	BInvoker(message, NULL, NULL),
	fLabel(label != NULL ? strdup(label) : NULL),
	fValue(B_CONTROL_OFF),
	fEnabled(true),
	fWasNavigable(false),
	fTracking(false),
	fInside(false)
{
	SetViewColor(vkit::kPanelColor);
	SetLowColor(vkit::kPanelColor);
	SetHighColor(vkit::kBlack);
}

BControl::BControl(const char* name, const char* label, BMessage* message, uint32 flags) :
	BControl(vkit::FramelessFrame(), name, label, message, B_FOLLOW_LEFT | B_FOLLOW_TOP, flags)
{
}

BControl::~BControl()
{
	free(fLabel);
}

void
BControl::AttachedToWindow()
{
	BView::AttachedToWindow();
	vkit::AdoptParentColor(this);
	vkit::FitFrameless(this);
	// A target set before attaching is kept; otherwise the messages go to the window.
	if (!Messenger().IsValid())
		SetTarget(Window());
}

void
BControl::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	Invalidate();
}

void
BControl::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	if (IsFocus())
		Invalidate();
}

void
BControl::SetLabel(const char* label)
{
	// The comparison also covers SetLabel(Label()), where free() would otherwise destroy the
	// string before strdup() reads it.
	if (label != NULL && fLabel != NULL && strcmp(label, fLabel) == 0)
		return;
	free(fLabel);
	fLabel = label != NULL ? strdup(label) : NULL;
	// A control that fits its label is another size now.
	InvalidateLayout();
	Invalidate();
}

const char*
BControl::Label() const
{
	return fLabel;
}

void
BControl::SetValue(int32 value)
{
	if (value == fValue)
		return;
	fValue = value;
	Invalidate();
}

int32
BControl::Value() const
{
	return fValue;
}

void
BControl::SetEnabled(bool enabled)
{
	if (enabled == fEnabled)
		return;
	fEnabled = enabled;
	// A disabled control is passed by when Tab moves the focus.
	if (!enabled) {
		// Remembered so that enabling the control again doesn't make it navigable if it wasn't
		// before.
		fWasNavigable = (Flags() & B_NAVIGABLE) != 0;
		SetFlags(Flags() & ~B_NAVIGABLE);
		if (IsFocus())
			MakeFocus(false);
	} else if (fWasNavigable) {
		SetFlags(Flags() | B_NAVIGABLE);
	}
	Invalidate();
}

bool
BControl::IsEnabled() const
{
	return fEnabled;
}

status_t
BControl::Invoke(BMessage* message)
{
	if (message == NULL)
		message = Message();
	if (message == NULL)
		return B_BAD_VALUE;
	// The fields go into a copy, so the control's own message doesn't gather another when, source
	// and be:value with every call.
	BMessage copy(*message);
	copy.AddInt64("when", system_time());
	copy.AddPointer("source", this);
	copy.AddInt32("be:value", fValue);
	return BInvoker::Invoke(&copy);
}

void
BControl::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	state->enabled = fEnabled;
	state->hasValue = true;
	state->value = fValue;
	if (fLabel != NULL) {
		state->hasText = true;
		state->text = fLabel;
	}
}


void
BControl::_TrackPress(BPoint where)
{
	if (!IsEnabled())
		return;
	fTracking = true;
	fInside = Bounds().Contains(where);
	// Without this mask a release outside the view would not arrive, and fTracking would stay set.
	SetMouseEventMask(B_POINTER_EVENTS);
	Invalidate();
}


void
BControl::_TrackMove(BPoint where)
{
	if (!fTracking)
		return;
	bool inside = Bounds().Contains(where);
	if (inside != fInside) {
		fInside = inside;
		Invalidate();
	}
}


bool
BControl::_TrackRelease(BPoint where)
{
	if (!fTracking)
		return false;
	fTracking = false;
	Invalidate();
	// Judges the point of release itself, and asks IsEnabled() again because the control may have
	// been disabled during the press.
	return Bounds().Contains(where) && IsEnabled();
}

// The comma expression registers the function while statics are initialised, before anything asks
// for the class by name, and then yields true for the constant.
static const bool sBControlRegistered =
	(vkit::RegisterInstantiationFunc("BControl", BControl::Instantiate), true);

BControl::BControl(BMessage* archive) :
	BControl(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive),
		vkit::ArchivedString(archive, "_label"), vkit::ArchivedMessage(archive, "_msg"),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP),
		(uint32)vkit::ArchivedInt32(archive, "_flags", B_WILL_DRAW | B_NAVIGABLE))
{
	vkit::RestoreView(this, archive, true);
	SetValueNoUpdate(vkit::ArchivedInt32(archive, "_val", B_CONTROL_OFF));
	if (archive != NULL && archive->GetBool("_disable", false))
		SetEnabled(false);
}

status_t
BControl::Archive(BMessage* archive, bool deep) const
{
	status_t status = BView::Archive(archive, deep);
	if (status != B_OK)
		return status;
	if (fLabel != NULL)
		archive->AddString("_label", fLabel);
	if (Message() != NULL)
		archive->AddMessage("_msg", Message());
	archive->AddInt32("_val", fValue);
	// Written only for a disabled control; the archive constructor takes a missing field as
	// enabled.
	if (!fEnabled)
		archive->AddBool("_disable", true);
	return B_OK;
}

BArchivable*
BControl::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BControl"))
		return NULL;
	return new BControl(archive);
}
