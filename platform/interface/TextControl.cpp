#include <TextControl.h>

#include <Message.h>
#include <TextView.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"

#include <math.h>

namespace vkit {

// The field: a one-line text view that tells its control of changes, Enter and focus.
class TextField : public BTextView {
public:
	TextField(BRect frame, BTextControl* control) :
		BTextView(frame, "_input_", BRect(2, 2, frame.Width() - 2, frame.Height() - 2),
			B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE),
		fControl(control)
	{
		_SetSingleLine(true);
		SetWordWrap(false);
	}

	void Draw(BRect update) override
	{
		BRect bounds = Bounds();
		BTextView::Draw(update);
		bool focused = IsFocus() && Window() != NULL && Window()->IsActive();
		if (focused) {
			SetHighColor(kFocusColor);
			StrokeRect(bounds);
			DrawEdge(this, bounds.InsetByCopy(1, 1), false, kShadowEdge);
		} else {
			DrawBevel(this, bounds, false);
		}
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		if (numBytes == 1 && bytes[0] == B_ENTER) {
			fControl->_Commit();
			if (Window() != NULL)
				Window()->_PressDefaultButton();
			return;
		}
		BTextView::KeyDown(bytes, numBytes);
	}

	void MouseDown(BPoint where) override
	{
		if (!IsEditable())
			return;
		BTextView::MouseDown(where);
	}

	void MakeFocus(bool focus) override
	{
		// When another view takes the focus, it is no longer ours by the time we hear.
		if (focus == fFocused)
			return;
		fFocused = focus;
		BTextView::MakeFocus(focus);
		if (focus)
			SelectAll();
		else {
			Select(TextLength(), TextLength());
			fControl->_Commit();
		}
		fControl->Invalidate();
	}

	void ResizeField(BRect frame)
	{
		MoveTo(frame.LeftTop());
		ResizeTo(frame.Width(), frame.Height());
		// The line sits in the middle of the field, clear of its sunken edge.
		font_height height;
		GetFontHeight(&height);
		float line = ceilf(height.ascent + height.descent);
		float top = fmaxf(2, floorf((frame.Height() + 1 - line) / 2));
		SetTextRect(BRect(3, top, frame.Width() - 3, frame.Height() - 2));
	}

protected:
	void InsertText(
		const char* text, int32 length, int32 offset, const text_run_array* runs) override
	{
		BTextView::InsertText(text, length, offset, runs);
		if (!fQuiet)
			fControl->_Changed();
	}

	void DeleteText(int32 from, int32 to) override
	{
		int32 before = TextLength();
		BTextView::DeleteText(from, to);
		if (!fQuiet && TextLength() != before)
			fControl->_Changed();
	}

public:
	bool fQuiet = false;
	bool fFocused = false;

private:
	BTextControl* fControl;
};

} // namespace vkit

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
	BMessage* message, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags & ~B_NAVIGABLE),
	fField(NULL),
	fDivider(0),
	fModificationMessage(NULL),
	fChanged(false)
{
	// As on the platform, the control is made tall enough for its font: a
	// frame given lower than that grows downwards.
	vkit::GrowToPreferredHeight(this);
	if (label != NULL && label[0] != '\0')
		fDivider = floorf(Bounds().Width() / 2);
	fField = new vkit::TextField(_FieldFrame(), this);
	fField->fQuiet = true;
	fField->SetText(text);
	fField->fQuiet = false;
	fField->ResizeField(_FieldFrame());
	AddChild(fField);
}

BTextControl::~BTextControl()
{
	delete fModificationMessage;
}

BRect
BTextControl::_FieldFrame() const
{
	BRect bounds = Bounds();
	float height = fminf(bounds.Height(), ceilf(vkit::LineHeight(this)) + 5);
	float top = floorf((bounds.Height() - height) / 2);
	return BRect(fDivider, top, bounds.right, top + height);
}

void
BTextControl::Draw(BRect)
{
	const char* label = Label();
	if (label == NULL || fDivider <= 0)
		return;
	SetHighColor(IsEnabled() ? vkit::kBlack : vkit::kDisabledText);
	BRect field = _FieldFrame();
	DrawString(label, BPoint(0, vkit::CenteredBaseline(this, field)));
}

void
BTextControl::MouseDown(BPoint)
{
	if (IsEnabled())
		fField->MakeFocus(true);
}

void
BTextControl::MakeFocus(bool focus)
{
	fField->MakeFocus(focus);
}

void
BTextControl::SetEnabled(bool enabled)
{
	if (enabled == IsEnabled())
		return;
	BControl::SetEnabled(enabled);
	fField->MakeEditable(enabled);
	fField->MakeSelectable(enabled);
	fField->SetFlags(enabled ? fField->Flags() | B_NAVIGABLE : fField->Flags() & ~B_NAVIGABLE);
	fField->SetViewColor(enabled ? vkit::kWhite : vkit::kPanelColor);
	fField->SetLowColor(fField->ViewColor());
	if (!enabled && fField->IsFocus())
		fField->MakeFocus(false);
	fField->Invalidate();
}

void
BTextControl::SetLabel(const char* label)
{
	BControl::SetLabel(label);
	Invalidate();
}

void
BTextControl::FrameResized(float width, float height)
{
	BControl::FrameResized(width, height);
	fField->ResizeField(_FieldFrame());
}

void
BTextControl::SetText(const char* text)
{
	fField->fQuiet = true;
	fField->SetText(text);
	fField->fQuiet = false;
	if (fField->IsFocus())
		fField->SelectAll();
	fChanged = false;
}

const char*
BTextControl::Text() const
{
	return fField->Text();
}

BTextView*
BTextControl::TextView() const
{
	return fField;
}

void
BTextControl::SetDivider(float position)
{
	fDivider = floorf(position);
	fField->ResizeField(_FieldFrame());
	Invalidate();
}

float
BTextControl::Divider() const
{
	return fDivider;
}

void
BTextControl::SetModificationMessage(BMessage* message)
{
	delete fModificationMessage;
	fModificationMessage = message;
}

BMessage*
BTextControl::ModificationMessage() const
{
	return fModificationMessage;
}

void
BTextControl::_Changed()
{
	fChanged = true;
	if (fModificationMessage != NULL)
		Invoke(fModificationMessage);
}

void
BTextControl::_Commit()
{
	if (!fChanged)
		return;
	fChanged = false;
	Invoke();
}

void
BTextControl::GetKitState(vkit::ViewState* state) const
{
	BControl::GetKitState(state);
	state->hasValue = false;
	state->text = fField->Text();
	state->hasText = true;
	state->focus = fField->IsFocus();
	int32 start, end;
	fField->GetSelection(&start, &end);
	state->selection = {start, end};
}

void
BTextControl::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = Bounds().Width();
	if (height != NULL)
		*height = ceilf(vkit::LineHeight(this)) + 5;
}
