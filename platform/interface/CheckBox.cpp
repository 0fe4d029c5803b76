/* BCheckBox: a box that is on, off or partially on, with its label. */

#include <CheckBox.h>

#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Window.h>

#include "interface/ControlLook.h"
#include "interface/ViewLayout.h"

#include <LayoutUtils.h>

#include <math.h>

// Turns mouse and key input into a value of two or three states and draws the box, mark and label
// for it. A press runs through BControl's tracking helpers; a release that counts ends in
// _Toggle(), as the space key does. SetValue() narrows what it is given to the states Draw() can
// show. GetPreferredSize() and Draw() rely on the same geometry, a square box one line high and a
// five-pixel gap, so a change to one has to be made in both.
BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags),
	fPartialToOff(false)
{
}

BCheckBox::BCheckBox(const char* name, const char* label, BMessage* message, uint32 flags) :
	BControl(name, label, message, flags),
	fPartialToOff(false)
{
}

BCheckBox::BCheckBox(const char* label, BMessage* message) :
	BCheckBox(NULL, label, message)
{
}

BCheckBox::~BCheckBox()
{
}

BSize
BCheckBox::MinSize()
{
	// An explicit size, where set, wins over the preferred one. MaxSize() composes the same way,
	// so a layout doesn't stretch the box unless an explicit maximum allows it.
	return BLayoutUtils::ComposeSize(ExplicitMinSize(), vkit::GetPreferred(this));
}

BSize
BCheckBox::MaxSize()
{
	return BLayoutUtils::ComposeSize(ExplicitMaxSize(), vkit::GetPreferred(this));
}

BSize
BCheckBox::PreferredSize()
{
	return vkit::PreferredFromGetPreferredSize(this);
}

BAlignment
BCheckBox::LayoutAlignment()
{
	return BLayoutUtils::ComposeAlignment(
		ExplicitAlignment(), BAlignment(B_ALIGN_LEFT, B_ALIGN_VERTICAL_CENTER));
}

void
BCheckBox::GetPreferredSize(float* width, float* height)
{
	float line = vkit::LineHeight(this);
	const char* label = Label();
	// The box is a line high and square; the label starts five pixels after it.
	float labelWidth = label != NULL && label[0] != '\0' ? 5 + ceilf(StringWidth(label)) : 0;
	// Sizes are distances between edge pixels, hence the - 1: a 14-pixel line and a 40-pixel label
	// give 13 + 5 + 40 = 58. Either pointer may be NULL; GrowToPreferredHeight() passes NULL for
	// the width.
	if (width != NULL)
		*width = line - 1 + labelWidth;
	if (height != NULL)
		*height = line - 1;
}

void
BCheckBox::AttachedToWindow()
{
	// The base class goes first: it gives a frameless box its preferred size, so the growth below
	// matters to a box whose given frame is too low for its font.
	BControl::AttachedToWindow();
	vkit::GrowToPreferredHeight(this);
}

void
BCheckBox::Draw(BRect)
{
	BRect bounds = Bounds();
	// The box shrinks with a low view and is centred in a high one: with 20 rows and a 14-pixel
	// line, top is 3 and the box covers rows 3 to 16.
	float size = fminf(vkit::LineHeight(this), bounds.Height() + 1);
	float top = floorf(bounds.top + (bounds.Height() + 1 - size) / 2);
	BRect box(bounds.left, top, bounds.left + size - 1, top + size - 1);
	bool pressed = _IsPressed();
	SetHighColor(IsEnabled() ? (pressed ? vkit::kPanelColor : vkit::kWhite)
							 : tint_color(vkit::kPanelColor, B_LIGHTEN_1_TINT));
	FillRect(box);
	vkit::DrawBevel(this, box, false);
	if (Value() == B_CONTROL_PARTIALLY_ON) {
		// Mixed: a bar across the middle of the box.
		SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
		float middle = floorf((box.top + box.bottom) / 2);
		FillRect(BRect(box.left + 3, middle - 1, box.right - 3, middle));
	} else if (Value() != B_CONTROL_OFF) {
		SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
		BRect mark = box.InsetByCopy(3, 3);
		StrokeLine(mark.LeftTop(), mark.RightBottom());
		StrokeLine(BPoint(mark.left + 1, mark.top), BPoint(mark.right, mark.bottom - 1));
		StrokeLine(mark.LeftBottom(), mark.RightTop());
		StrokeLine(BPoint(mark.left + 1, mark.bottom), BPoint(mark.right, mark.top + 1));
	}
	const char* label = Label();
	if (label != NULL) {
		SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
		DrawString(label, BPoint(box.right + 5, vkit::CenteredBaseline(this, bounds)));
	}
	if (IsFocus() && Window() != NULL && Window()->IsActive()) {
		SetHighColor(vkit::kFocusColor);
		float width = label != NULL ? StringWidth(label) : 0;
		float y = fminf(bounds.bottom, vkit::CenteredBaseline(this, bounds) + 2);
		StrokeLine(BPoint(box.right + 5, y), BPoint(box.right + 5 + width, y));
	}
}

void
BCheckBox::MouseDown(BPoint where)
{
	_TrackPress(where);
}

void
BCheckBox::MouseMoved(BPoint where, uint32, const BMessage*)
{
	_TrackMove(where);
}

void
BCheckBox::MouseUp(BPoint where)
{
	// True only when the press began here and ends inside the control while it is enabled, so
	// dragging off the box before letting go cancels the click.
	if (_TrackRelease(where))
		_Toggle();
}

void
BCheckBox::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && bytes[0] == B_SPACE) {
		// Space is used up even when the box is disabled, and doesn't go on to BControl.
		if (IsEnabled())
			_Toggle();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void
BCheckBox::SetValue(int32 value)
{
	// Any other number counts as on: 7 is stored as B_CONTROL_ON.
	if (value != B_CONTROL_OFF && value != B_CONTROL_PARTIALLY_ON)
		value = B_CONTROL_ON;
	BControl::SetValue(value);
}

void
BCheckBox::SetPartialToOff(bool partialToOff)
{
	fPartialToOff = partialToOff;
}

bool
BCheckBox::IsPartialToOff() const
{
	return fPartialToOff;
}

void
BCheckBox::_Toggle()
{
	int32 value = Value();
	if (value == B_CONTROL_PARTIALLY_ON)
		value = fPartialToOff ? B_CONTROL_OFF : B_CONTROL_ON;
	else
		value = value == B_CONTROL_OFF ? B_CONTROL_ON : B_CONTROL_OFF;
	// The value has to be set first, because Invoke() copies it into the message as be:value.
	SetValue(value);
	Invoke();
}

static const bool sBCheckBoxRegistered =
	(vkit::RegisterInstantiationFunc("BCheckBox", BCheckBox::Instantiate), true);

BCheckBox::BCheckBox(BMessage* archive) :
	BControl(archive)
{
}

status_t
BCheckBox::Archive(BMessage* archive, bool deep) const
{
	return BControl::Archive(archive, deep);
}

BArchivable*
BCheckBox::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BCheckBox"))
		return NULL;
	return new BCheckBox(archive);
}
