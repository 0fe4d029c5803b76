/*
 * BButton: a push button, the window's default one, and buttons that stay on or show a pop-up
 * marker.
 */

#include <Button.h>

#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Message.h>
#include <Window.h>

#include "interface/ControlLook.h"
#include "interface/ViewLayout.h"

#include <LayoutUtils.h>

#include <math.h>

// Turns clicks, keys and the window's default-button message into one action, _Press(), which
// flips a toggle's value and invokes the control. Input handlers decide whether a press counts,
// and Draw() shows the state they leave. Default status is shared with the window: MakeDefault()
// asks the window when there is one, while _SetDefaultFlag() changes only the button's own flag
// and is also reachable through the function table registered here. A flag set before the button
// has a window is claimed in AttachedToWindow().
struct ButtonOps {
	static BView* AsView(BButton* button) { return button; }
	static void MakeDefault(BButton* button, bool isDefault)
	{
		button->_SetDefaultFlag(isDefault);
	}
};

namespace {

struct RegisterOps {
	// Runs once, during static initialization, through the single object declared below, so the
	// table is in place without an explicit setup call.
	RegisterOps()
	{
		vkit::DefaultButtonOps ops = {&ButtonOps::AsView, &ButtonOps::MakeDefault};
		vkit::SetDefaultButtonOps(ops);
	}
} sRegisterOps;

} // namespace

BButton::BButton(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags),
	fDefault(false),
	fBehavior(B_BUTTON_BEHAVIOR)
{
}

BButton::BButton(const char* name, const char* label, BMessage* message, uint32 flags) :
	BControl(name, label, message, flags),
	fDefault(false),
	fBehavior(B_BUTTON_BEHAVIOR)
{
}

BButton::BButton(const char* label, BMessage* message) :
	BButton(NULL, label, message)
{
}

BButton::~BButton()
{
}

BSize
BButton::MinSize()
{
	return BLayoutUtils::ComposeSize(ExplicitMinSize(), vkit::GetPreferred(this));
}

BSize
BButton::MaxSize()
{
	// The preferred size is also the upper bound, so a layout does not stretch the button unless
	// an explicit maximum is set.
	return BLayoutUtils::ComposeSize(ExplicitMaxSize(), vkit::GetPreferred(this));
}

BSize
BButton::PreferredSize()
{
	return vkit::PreferredFromGetPreferredSize(this);
}

void
BButton::GetPreferredSize(float* width, float* height)
{
	float line = vkit::LineHeight(this);
	const char* label = Label();
	float labelWidth = label != NULL ? ceilf(StringWidth(label)) : 0;
	// One line height of padding on each side of the label, but at least five line heights in all.
	// With a line of 16, a label 20 wide gives max(52, 80) = 80, and one 60 wide gives 92. Either
	// pointer may be NULL.
	if (width != NULL)
		*width = fmaxf(labelWidth + 2 * line, 5 * line);
	if (height != NULL)
		*height = line + 7;
}

void
BButton::AttachedToWindow()
{
	BControl::AttachedToWindow();
	vkit::GrowToPreferredHeight(this);
	if (fDefault)
		Window()->SetDefaultButton(this);
}

void
BButton::DetachedFromWindow()
{
	// Only the current default gives up the role. The window is told before the base class
	// detaches, while Window() can still be reached, so it keeps no pointer to a button that has
	// left.
	if (fDefault && Window() != NULL && Window()->DefaultButton() == this)
		Window()->SetDefaultButton(NULL);
	BControl::DetachedFromWindow();
}

void
BButton::Draw(BRect)
{
	BRect r = Bounds();
	// The two rings of the default frame come out of the button's own area: bounds of 0 to 80
	// leave 2 to 78 for the face. Everything below uses the reduced r.
	if (fDefault) {
		SetHighColor(vkit::kDarkEdge);
		StrokeRect(r);
		r.InsetBy(1, 1);
		SetHighColor(vkit::kBlack);
		StrokeRect(r);
		r.InsetBy(1, 1);
	}
	// Pressed while the pointer holds it down, and while its value is on.
	bool pressed = _IsPressed() || Value() == B_CONTROL_ON;
	rgb_color face = pressed ? tint_color(vkit::kPanelColor, B_DARKEN_1_TINT) : vkit::kPanelColor;
	SetHighColor(face);
	FillRect(r);
	vkit::DrawBevel(this, r, !pressed);
	const char* label = Label();
	float width = label != NULL ? StringWidth(label) : 0;
	// A BRect's width is right minus left, so one is added to count pixels. For r from 0 to 79 and
	// a label 40 wide, x is (80 - 40) / 2 = 20, or 14 once the pop-up marker has taken its 12.
	float room = r.Width() + 1;
	if (fBehavior == B_POP_UP_BEHAVIOR) {
		// The marker of the menu the button opens, at its right.
		room -= 12;
		// The triangle spans r.right - 11 to r.right - 5, inside the 12 pixels reserved above, and
		// drops a pixel with the label when pressed.
		float mx = r.right - 8, my = floorf((r.top + r.bottom) / 2) + (pressed ? 1 : 0);
		SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
		FillTriangle(BPoint(mx - 3, my - 1), BPoint(mx + 3, my - 1), BPoint(mx, my + 2));
	}
	float x = floorf(r.left + (room - width) / 2);
	float y = vkit::CenteredBaseline(this, r);
	if (pressed) {
		x += 1;
		y += 1;
	}
	if (label != NULL) {
		SetLowColor(face);
		SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
		DrawString(label, BPoint(x, y));
	}
	if (IsFocus() && Window() != NULL && Window()->IsActive()) {
		// The platform's focus mark, on the default button too: the label underlined in
		// blue (a short line where there is no label).
		SetHighColor(vkit::kFocusColor);
		// Covers both a missing and an empty label.
		if (width < 1) {
			width = floorf(r.Width() / 2);
			x = floorf(r.left + r.Width() / 4);
		}
		// Kept at least two pixels above the bottom of r, so that a low baseline does not push the
		// mark onto the bevel.
		float line = fminf(y + 2, r.bottom - 2);
		StrokeLine(BPoint(x, line), BPoint(x + width - 1, line));
	}
}

void
BButton::MouseDown(BPoint where)
{
	_TrackPress(where);
}

void
BButton::MouseMoved(BPoint where, uint32, const BMessage*)
{
	_TrackMove(where);
}

void
BButton::MouseUp(BPoint where)
{
	// The press counts only if _TrackRelease() says so; letting go of the mouse is not enough by
	// itself.
	if (_TrackRelease(where))
		_Press();
}

void
BButton::KeyDown(const char* bytes, int32 numBytes)
{
	// A disabled button passes Space and Enter on to BControl like other keys.
	if (IsEnabled() && numBytes == 1 && (bytes[0] == B_SPACE || bytes[0] == B_ENTER)) {
		_Press();
		return;
	}
	BControl::KeyDown(bytes, numBytes);
}

void
BButton::MessageReceived(BMessage* message)
{
	if (message->what == vkit::kMsgPressDefaultButton) {
		// The message ends here even when the button is disabled; it is not handed to BControl.
		if (IsEnabled())
			_Press();
		return;
	}
	BControl::MessageReceived(message);
}

void
BButton::MakeDefault(bool isDefault)
{
	BWindow* window = Window();
	if (window == NULL) {
		_SetDefaultFlag(isDefault);
		return;
	}
	// With a window, fDefault is not touched directly: the window holds the one default button.
	// Clearing is ignored unless this button holds the role, so it cannot take it from another.
	if (isDefault)
		window->SetDefaultButton(this);
	else if (window->DefaultButton() == this)
		window->SetDefaultButton(NULL);
}

bool
BButton::IsDefault() const
{
	return fDefault;
}

void
BButton::SetBehavior(uint32 behavior)
{
	// Relies on B_POP_UP_BEHAVIOR being the highest valid value; anything above it becomes a plain
	// button.
	if (behavior > B_POP_UP_BEHAVIOR)
		behavior = B_BUTTON_BEHAVIOR;
	fBehavior = behavior;
	Invalidate();
}

uint32
BButton::Behavior() const
{
	return fBehavior;
}

// Does not check IsEnabled(), so callers must. A pop-up button is only invoked here, like a plain
// one.
void
BButton::_Press()
{
	// A toggle turns before it tells.
	if (fBehavior == B_TOGGLE_BEHAVIOR)
		SetValue(Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
	Invoke();
}

void
BButton::_SetDefaultFlag(bool isDefault)
{
	// Without a change there is no redraw. The window is not called from here, so a call coming
	// from the window cannot loop back into it.
	if (isDefault == fDefault)
		return;
	fDefault = isDefault;
	Invalidate();
}

// The comma expression registers the class for its side effect during static initialization; the
// bool only gives it a place to run.
static const bool sBButtonRegistered =
	(vkit::RegisterInstantiationFunc("BButton", BButton::Instantiate), true);

BButton::BButton(BMessage* archive) :
	BControl(archive),
	fDefault(false),
	fBehavior(B_BUTTON_BEHAVIOR)
{
	SetBehavior((uint32)vkit::ArchivedChoice(archive, "_behave", B_BUTTON_BEHAVIOR,
		{B_BUTTON_BEHAVIOR, B_TOGGLE_BEHAVIOR, B_POP_UP_BEHAVIOR}));
	// The new button has no window, so this only sets the flag; attaching claims the role later.
	if (archive != NULL && archive->GetBool("_default", false))
		MakeDefault(true);
}

status_t
BButton::Archive(BMessage* archive, bool deep) const
{
	status_t status = BControl::Archive(archive, deep);
	// Only departures from the constructor's defaults are written, since missing fields read back
	// as those defaults. The first failure stops the rest and is returned.
	if (status == B_OK && fBehavior != B_BUTTON_BEHAVIOR)
		status = archive->AddInt32("_behave", (int32)fBehavior);
	if (status == B_OK && fDefault)
		status = archive->AddBool("_default", true);
	return status;
}

BArchivable*
BButton::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BButton"))
		return NULL;
	return new BButton(archive);
}
