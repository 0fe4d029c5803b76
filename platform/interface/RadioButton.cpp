/* BRadioButton: one choice of a group of siblings, the others turned off when it turns on. */

#include <RadioButton.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Window.h>

#include "interface/ControlLook.h"
#include "interface/ViewLayout.h"

#include <LayoutUtils.h>

#include <math.h>

// A control drawn as a ring with a dot and a label, which keeps at most one button on among the
// radio buttons that are direct children of the same parent. Mouse releases, the space bar and the
// arrow keys all end in _Choose(), which sets the value and then invokes. SetValue() does the work
// of the group by switching the siblings off, so setting a value from the program keeps the group
// consistent too, without invoking.
BRadioButton::BRadioButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags)
{
}

BRadioButton::BRadioButton(const char* name, const char* label, BMessage* message, uint32 flags) :
	BControl(name, label, message, flags)
{
}

BRadioButton::BRadioButton(const char* label, BMessage* message) :
	BControl(NULL, label, message, B_WILL_DRAW | B_NAVIGABLE)
{
}

BRadioButton::~BRadioButton()
{
}

// Runs while static objects are initialized; the comma expression turns the registration call into
// a value for the constant.
static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BRadioButton", BRadioButton::Instantiate), true);

BRadioButton::BRadioButton(BMessage* archive) :
	BControl(archive)
{
}

status_t
BRadioButton::Archive(BMessage* archive, bool deep) const
{
	return BControl::Archive(archive, deep);
}

BArchivable*
BRadioButton::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BRadioButton"))
		return NULL;
	return new BRadioButton(archive);
}

void
BRadioButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	// One on per group: a button attached on turns the others off.
	if (Value() != B_CONTROL_OFF)
		SetValue(B_CONTROL_ON);
}

void
BRadioButton::GetPreferredSize(float* width, float* height)
{
	// Sizes are one less than the pixels covered, as in a BRect. With a line of 16 and a label
	// 40.3 wide, the width is 15 + 5 + 41 = 61 and the height 15.
	float line = vkit::LineHeight(this);
	const char* label = Label();
	float labelWidth = label != NULL && label[0] != '\0' ? 5 + ceilf(StringWidth(label)) : 0;
	if (width != NULL)
		*width = line - 1 + labelWidth;
	if (height != NULL)
		*height = line - 1;
}

void
BRadioButton::Draw(BRect)
{
	BRect bounds = Bounds();
	// The ring shrinks with a view lower than a text line and is centred in a higher one: 16
	// pixels in a view of 20 start at row 2.
	float size = fminf(vkit::LineHeight(this), bounds.Height() + 1);
	float top = floorf(bounds.top + (bounds.Height() + 1 - size) / 2);
	BRect box(bounds.left, top, bounds.left + size - 1, top + size - 1);
	bool pressed = _IsPressed();
	SetHighColor(IsEnabled() ? (pressed ? vkit::kPanelColor : vkit::kWhite)
							 : tint_color(vkit::kPanelColor, B_LIGHTEN_1_TINT));
	FillEllipse(box);
	// A sunken ring: dark towards the top left, light towards the bottom right, closed by a
	// grey inner ring.
	SetHighColor(vkit::kShadowEdge);
	StrokeArc(box, 45, 180);
	SetHighColor(vkit::kLightEdge);
	StrokeArc(box, 225, 180);
	BRect inner = box.InsetByCopy(1, 1);
	SetHighColor(vkit::kPanelColor);
	StrokeArc(inner, 225, 180);
	SetHighColor(vkit::kDarkEdge);
	StrokeArc(inner, 45, 180);
	if (Value() != B_CONTROL_OFF) {
		SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
		// A quarter is taken off each side, so a ring of 16 pixels holds a dot of 8.
		FillEllipse(box.InsetByCopy(floorf(size / 4), floorf(size / 4)));
	}
	const char* label = Label();
	float baseline = vkit::CenteredBaseline(this, bounds);
	if (label != NULL) {
		SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
		DrawString(label, BPoint(box.right + 5, baseline));
	}
	if (IsFocus() && Window() != NULL && Window()->IsActive()) {
		float width = label != NULL ? StringWidth(label) : 0;
		vkit::DrawFocusLine(this, box.right + 5, baseline, width, bounds.bottom);
	}
}

void
BRadioButton::MouseDown(BPoint where)
{
	_TrackPress(where);
}

void
BRadioButton::MouseMoved(BPoint where, uint32, const BMessage*)
{
	_TrackMove(where);
}

void
BRadioButton::MouseUp(BPoint where)
{
	if (_TrackRelease(where))
		_Choose();
}

void
BRadioButton::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes != 1 || !IsEnabled()) {
		BControl::KeyDown(bytes, numBytes);
		return;
	}
	switch (bytes[0]) {
		case B_SPACE:
			_Choose();
			return;
		case B_UP_ARROW:
		case B_LEFT_ARROW:
		case B_DOWN_ARROW:
		case B_RIGHT_ARROW:
		{
			// Without a parent there are no siblings to move to, and the key goes to BControl.
			if (Parent() == NULL)
				break;
			bool forward = bytes[0] == B_DOWN_ARROW || bytes[0] == B_RIGHT_ARROW;
			BView* sibling = forward ? NextSibling() : PreviousSibling();
			// Other kinds of views, and disabled or hidden buttons, are passed over. The search
			// stops at the last sibling without wrapping round, and the key is then used up with
			// nothing changed.
			while (sibling != NULL) {
				BRadioButton* radio = dynamic_cast<BRadioButton*>(sibling);
				if (radio != NULL && radio->IsEnabled() && !radio->IsHidden()) {
					radio->MakeFocus(true);
					// Moving with the arrows also chooses: the neighbour is turned on and its own
					// message invoked.
					radio->_Choose();
					return;
				}
				sibling = forward ? sibling->NextSibling() : sibling->PreviousSibling();
			}
			return;
		}
		default:
			break;
	}
	BControl::KeyDown(bytes, numBytes);
}

void
BRadioButton::SetValue(int32 value)
{
	// Any value but off counts as on, so 2 is stored as B_CONTROL_ON.
	if (value != B_CONTROL_OFF)
		value = B_CONTROL_ON;
	if (value == B_CONTROL_ON && Parent() != NULL) {
		for (int32 i = 0; i < Parent()->CountChildren(); i++) {
			BRadioButton* other = dynamic_cast<BRadioButton*>(Parent()->ChildAt(i));
			// The base version is called directly, so an override of SetValue() in a subclass is
			// not run for the buttons turned off. They go off before this one comes on, so two are
			// not on at once.
			if (other != NULL && other != this && other->Value() != B_CONTROL_OFF)
				other->BControl::SetValue(B_CONTROL_OFF);
		}
	}
	BControl::SetValue(value);
}

status_t
BRadioButton::Invoke(BMessage* message)
{
	return BControl::Invoke(message);
}

void
BRadioButton::_Choose()
{
	// Set before invoking, so that the new value is in place when the message goes out. A button
	// already on invokes again.
	SetValue(B_CONTROL_ON);
	Invoke();
}

BSize
BRadioButton::MinSize()
{
	return vkit::MinFromGetPreferredSize(this);
}

BSize
BRadioButton::MaxSize()
{
	return vkit::MaxFromGetPreferredSize(this, false, false);
}

BSize
BRadioButton::PreferredSize()
{
	return vkit::PreferredFromGetPreferredSize(this);
}

BAlignment
BRadioButton::LayoutAlignment()
{
	// An alignment set explicitly wins; left and vertically centred fill in what is unset.
	return BLayoutUtils::ComposeAlignment(
		ExplicitAlignment(), BAlignment(B_ALIGN_LEFT, B_ALIGN_VERTICAL_CENTER));
}
