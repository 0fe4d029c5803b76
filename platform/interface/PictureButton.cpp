/* BPictureButton: a button drawn with pictures, for each of its states. */

#include <PictureButton.h>

#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <LayoutUtils.h>
#include <Window.h>

#include "interface/ControlLook.h"

// Draws one of up to four pictures, picked by the value, the enabled state and whether the button
// is being pressed. A completed click, like Space or Enter, flips the value of a two-state button
// and then calls Invoke(). The button owns copies of the pictures it is given, and callers keep
// their own objects. Any slot may be NULL, in which case Draw() falls back to another picture or
// paints none.
BPictureButton::BPictureButton(BRect frame, const char* name, BPicture* off, BPicture* on,
	BMessage* message, uint32 behavior, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, name, message, resizingMode, flags),
	fEnabledOff(NULL),
	fEnabledOn(NULL),
	fDisabledOff(NULL),
	fDisabledOn(NULL),
	fBehavior(behavior)
{
	// _Set() deletes what the slot holds, so the slots must be NULL before the first call.
	_Set(&fEnabledOff, off);
	_Set(&fEnabledOn, on);
}

BSize
BPictureButton::MinSize()
{
	return BLayoutUtils::ComposeSize(ExplicitMinSize(), BView::PreferredSize());
}

BSize
BPictureButton::MaxSize()
{
	return BLayoutUtils::ComposeSize(ExplicitMaxSize(), BView::PreferredSize());
}

BPictureButton::~BPictureButton()
{
	delete fEnabledOff;
	delete fEnabledOn;
	delete fDisabledOff;
	delete fDisabledOn;
}

void
BPictureButton::_Set(BPicture** slot, const BPicture* picture)
{
	delete *slot;
	*slot = picture != NULL ? new BPicture(*picture) : NULL;
}

void
BPictureButton::Draw(BRect)
{
	// A one-state button ignores its value here, so only a press shows the on picture. A press
	// inverts a two-state button: with the value on, it previews the off picture that a completed
	// click will bring.
	bool on = fBehavior == B_TWO_STATE_BUTTON ? Value() != B_CONTROL_OFF : false;
	if (_IsPressed())
		on = !on;
	BPicture* picture;
	if (IsEnabled())
		picture = on ? fEnabledOn : fEnabledOff;
	else {
		picture = on ? fDisabledOn : fDisabledOff;
		// Without a disabled picture, the enabled one for the same on or off state stands in.
		if (picture == NULL)
			picture = on ? fEnabledOn : fEnabledOff;
	}
	if (picture != NULL)
		DrawPicture(picture, BPoint(0, 0));
	if (IsFocus() && Window() != NULL && Window()->IsActive()) {
		// The focus mark just inside the picture's own raised edge.
		SetHighColor(vkit::kFocusColor);
		StrokeRect(Bounds().InsetByCopy(1, 1));
	}
}

void
BPictureButton::MouseDown(BPoint where)
{
	_TrackPress(where);
}

void
BPictureButton::MouseMoved(BPoint where, uint32, const BMessage*)
{
	_TrackMove(where);
}

void
BPictureButton::MouseUp(BPoint where)
{
	if (!_TrackRelease(where))
		return;
	// The value changes before Invoke(), so whatever the invocation triggers already finds the new
	// one.
	if (fBehavior == B_TWO_STATE_BUTTON)
		SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
	Invoke();
}

void
BPictureButton::KeyDown(const char* bytes, int32 numBytes)
{
	// Like any focused button, Space and Enter press it.
	if (IsEnabled() && numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		if (fBehavior == B_TWO_STATE_BUTTON)
			SetValue(Value() == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF);
		Invoke();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void
BPictureButton::SetEnabledOn(BPicture* picture)
{
	_Set(&fEnabledOn, picture);
	Invalidate();
}
void
BPictureButton::SetEnabledOff(BPicture* picture)
{
	_Set(&fEnabledOff, picture);
	Invalidate();
}
void
BPictureButton::SetDisabledOn(BPicture* picture)
{
	_Set(&fDisabledOn, picture);
	Invalidate();
}
void
BPictureButton::SetDisabledOff(BPicture* picture)
{
	_Set(&fDisabledOff, picture);
	Invalidate();
}
// The picture still belongs to the button: the pointer is good until this slot is set again or the
// button is deleted.
BPicture*
BPictureButton::EnabledOn() const
{
	return fEnabledOn;
}
BPicture*
BPictureButton::EnabledOff() const
{
	return fEnabledOff;
}
BPicture*
BPictureButton::DisabledOn() const
{
	return fDisabledOn;
}
BPicture*
BPictureButton::DisabledOff() const
{
	return fDisabledOff;
}

void
BPictureButton::SetBehavior(uint32 behavior)
{
	fBehavior = behavior;
	// Draw() depends on the behavior: an unpressed button whose value is on goes from its on to
	// its off picture when it becomes one-state, though the value itself is kept.
	Invalidate();
}

uint32
BPictureButton::Behavior() const
{
	return fBehavior;
}

// The comma expression makes the registration run during static initialization; the stored true
// just gives the call a place to happen.
static const bool sBPictureButtonRegistered =
	(vkit::RegisterInstantiationFunc("BPictureButton", BPictureButton::Instantiate), true);

BPictureButton::BPictureButton(BMessage* archive) :
	BControl(archive),
	fEnabledOff(NULL),
	fEnabledOn(NULL),
	fDisabledOff(NULL),
	fDisabledOn(NULL),
	fBehavior((uint32)vkit::ArchivedInt32(archive, "_behave", B_ONE_STATE_BUTTON))
{
}

status_t
BPictureButton::Archive(BMessage* archive, bool deep) const
{
	status_t status = BControl::Archive(archive, deep);
	if (status == B_OK)
		status = archive->AddInt32("_behave", (int32)fBehavior);
	return status;
}

BArchivable*
BPictureButton::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BPictureButton"))
		return NULL;
	return new BPictureButton(archive);
}
