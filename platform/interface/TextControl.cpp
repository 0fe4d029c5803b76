/* BTextControl: a label and a one-line text field, with modification and invocation messages. */

#include <TextControl.h>

#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Message.h>
#include <String.h>
#include <TextView.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/ControlPartItem.h"
#include "interface/ViewLayout.h"

#include <LayoutUtils.h>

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
		// Single line and no wrapping go together: long text runs on to the right instead of into
		// a second line.
		_SetSingleLine(true);
		SetWordWrap(false);
	}

	void Draw(BRect update) override
	{
		BRect bounds = Bounds();
		// The text comes first, so that the edge is drawn over whatever reaches into it.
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
			// Commits before the default button is pressed, so the control's own message goes out
			// ahead of whatever the button does. Enter itself never reaches the text.
			fControl->_Commit();
			if (Window() != NULL)
				Window()->_PressDefaultButton();
			return;
		}
		BTextView::KeyDown(bytes, numBytes);
	}

	void MouseDown(BPoint where) override
	{
		// A click in a disabled field neither takes the focus nor moves the caret.
		if (!IsEditable())
			return;
		BTextView::MouseDown(where);
	}

	void MakeFocus(bool focus) override
	{
		// When another view takes the focus, it is no longer ours by the time we hear.
		if (focus == fFocused)
			return;
		// Recorded before the base class acts, so a nested call with the same value returns at
		// once.
		fFocused = focus;
		BTextView::MakeFocus(focus);
		if (focus)
			SelectAll();
		else {
			// Drops the selection and leaves the caret at the end, then commits what was typed.
			// Leaving the field thus invokes the control, as Enter does.
			Select(TextLength(), TextLength());
			fControl->_Commit();
		}
		fControl->Invalidate();
	}

	void ResizeField(BRect frame)
	{
		MoveTo(frame.LeftTop());
		ResizeTo(frame.Width(), frame.Height());
		// The text rectangle depends on the new bounds, so it is worked out after the resize.
		Align();
	}

	// The line sits in the middle of the field, clear of its sunken edge, and at its left,
	// right or middle as the control says while it fits.
	void Align()
	{
		BRect bounds = Bounds();
		font_height height;
		GetFontHeight(&height);
		float line = ceilf(height.ascent + height.descent);
		// Bounds 20 high hold 21 pixels; a line of 14 then starts at floor(7 / 2) = 3. It never
		// starts above 2, where the edge is.
		float top = fmaxf(2, floorf((bounds.Height() + 1 - line) / 2));
		BRect rect(3, top, bounds.Width() - 3, bounds.Height() - 2);
		float room = rect.Width() - 1;
		float width = ceilf(StringWidth(Text()));
		// For bounds 120 wide, rect spans 3 to 117 and room is 113. Text of 40 shifts by 73 at the
		// right or 36 in the middle. Text that does not fit stays at the left.
		if (fAlignment != B_ALIGN_LEFT && width < room) {
			float shift = fAlignment == B_ALIGN_RIGHT ? room - width : floorf((room - width) / 2);
			rect.left += shift;
		}
		// Typing calls this again and again; an unchanged rectangle is not set anew.
		if (rect != TextRect())
			SetTextRect(rect);
	}

protected:
	void InsertText(
		const char* text, int32 length, int32 offset, const text_run_array* runs) override
	{
		// The base class goes first, because Align() and the control's message need the text as it
		// is after the change.
		BTextView::InsertText(text, length, offset, runs);
		if (fAlignment != B_ALIGN_LEFT)
			Align();
		if (!fQuiet)
			fControl->_Changed();
	}

	void DeleteText(int32 from, int32 to) override
	{
		// Deleting nothing, as with Backspace at the start, must not count as a change.
		int32 before = TextLength();
		BTextView::DeleteText(from, to);
		if (fAlignment != B_ALIGN_LEFT)
			Align();
		if (!fQuiet && TextLength() != before)
			fControl->_Changed();
	}

public:
	// Set while the program itself fills the field, so that only other edits reach _Changed().
	bool fQuiet = false;
	// The last focus state handled by MakeFocus(), kept apart from IsFocus().
	bool fFocused = false;
	alignment fAlignment = B_ALIGN_LEFT;

private:
	// Not owned: the control creates the field and holds it as a child.
	BTextControl* fControl;
};


// The label and the field as items of a layout.
class TextControlParts : public LabelFieldParts {
public:
	explicit TextControlParts(BTextControl* control) :
		LabelFieldParts(control),
		fTextControl(control)
	{
	}

	BSize PartMinSize(int32 part) override
	{
		// The label alone, without the gap before the field. The - 1 turns a count of pixels into
		// a BSize.
		if (part == kLabel)
			return BSize(fTextControl->_LabelWidth(false) - 1, fTextControl->_Height());
		return BSize(3 * LineHeight(fTextControl), fTextControl->_Height());
	}

	BSize PartMaxSize(int32 part) override
	{
		// Minimum, maximum and preferred size are the same, so extra width goes to the field.
		if (part == kLabel)
			return PartMinSize(part);
		return BSize(B_SIZE_UNLIMITED, fTextControl->_Height());
	}

	BSize PartPreferredSize(int32 part) override
	{
		if (part == kLabel)
			return PartMinSize(part);
		return BSize(FieldWidth(fTextControl), fTextControl->_Height());
	}

	// A field of some twenty characters.
	static float FieldWidth(BView* view) { return ceilf(view->StringWidth("0") * 20) + 6; }

protected:
	// Once a layout has set the divider, it no longer follows the label. Without clearing
	// fAutoDivider, the next SetLabel() would move it away from where the layout put it.
	void DividerPlaced(float divider) override
	{
		if (divider != fTextControl->fDivider) {
			fTextControl->fAutoDivider = false;
			fTextControl->SetDivider(divider);
		}
	}

private:
	BTextControl* fTextControl;
};

} // namespace vkit

BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
	BMessage* message, uint32 resizingMode, uint32 flags) :
	BControl(frame, name, label, message, resizingMode, flags & ~B_NAVIGABLE),
	fField(NULL),
	fDivider(0),
	fLabelAlignment(B_ALIGN_LEFT),
	fModificationMessage(NULL),
	fChanged(false),
	fAutoDivider(false),
	fParts(NULL)
{
	_Init(text);
}

BTextControl::BTextControl(
	const char* name, const char* label, const char* text, BMessage* message, uint32 flags) :
	BControl(name, label, message, flags & ~B_NAVIGABLE),
	fField(NULL),
	fDivider(0),
	fLabelAlignment(B_ALIGN_LEFT),
	fModificationMessage(NULL),
	fChanged(false),
	fAutoDivider(true),
	fParts(NULL)
{
	_Init(text);
}

BTextControl::BTextControl(const char* label, const char* text, BMessage* message) :
	BTextControl(NULL, label, text, message)
{
}

BTextControl::~BTextControl()
{
	// The control owns both. The field is a child and goes with the base class.
	delete fParts;
	delete fModificationMessage;
}

void
BTextControl::_Init(const char* text)
{
	const char* label = Label();
	bool hasLabel = label != NULL && label[0] != '\0';
	// As on the platform, the control is made tall enough for its font: a frame given lower
	// than that grows downwards. Without a frame, the label decides where the field starts.
	if (Frame().IsValid()) {
		float needed = _Height();
		if (Bounds().Height() < needed)
			ResizeTo(Bounds().Width(), needed);
		// In a frame 200 wide the field starts at 100; without a label the divider stays 0 and the
		// field takes the whole width.
		if (hasLabel)
			fDivider = floorf(Bounds().Width() / 2);
	} else {
		fDivider = _LabelWidth(true);
	}
	fField = new vkit::TextField(_FieldFrame(), this);
	// The first text is no edit: otherwise fChanged would be set and merely leaving the field
	// would invoke the control.
	fField->fQuiet = true;
	fField->SetText(text);
	fField->fQuiet = false;
	// The field already has this frame, but its text rectangle is set only now, with the text in
	// place.
	fField->ResizeField(_FieldFrame());
	AddChild(fField);
}

float
BTextControl::_LabelWidth(bool withGap)
{
	// The label (and the room before the field), or nothing without a label.
	const char* label = Label();
	if (label == NULL || label[0] == '\0')
		return 0;
	float gap = withGap ? ceilf(vkit::ComposeSpacing(B_USE_HALF_ITEM_SPACING)) : 0;
	return ceilf(StringWidth(label)) + gap;
}

float
BTextControl::_Height()
{
	// The line and five more: a line of 14 gives 19. _FieldFrame() uses the same sum, and the two
	// must stay equal.
	return ceilf(vkit::LineHeight(this)) + 5;
}

BSize
BTextControl::MinSize()
{
	return BLayoutUtils::ComposeSize(ExplicitMinSize(),
		BSize(fAutoDivider ? _LabelWidth(true) + 3 * vkit::LineHeight(this) : fDivider + 10,
			_Height()));
}

BSize
BTextControl::MaxSize()
{
	return BLayoutUtils::ComposeSize(ExplicitMaxSize(), BSize(B_SIZE_UNLIMITED, _Height()));
}

BSize
BTextControl::PreferredSize()
{
	float width =
		(fAutoDivider ? _LabelWidth(true) : fDivider) + vkit::TextControlParts::FieldWidth(this);
	return BLayoutUtils::ComposeSize(ExplicitPreferredSize(), BSize(width, _Height()));
}

BLayoutItem*
BTextControl::CreateLabelLayoutItem()
{
	// Both items share one fParts, made by whichever is asked for first, so that the label and
	// field of one control are laid out together.
	if (fParts == NULL)
		fParts = new vkit::TextControlParts(this);
	return fParts->Create(vkit::TextControlParts::kLabel);
}

BLayoutItem*
BTextControl::CreateTextViewLayoutItem()
{
	if (fParts == NULL)
		fParts = new vkit::TextControlParts(this);
	return fParts->Create(vkit::TextControlParts::kField);
}

void
BTextControl::DoLayout()
{
	BControl::DoLayout();
	fField->ResizeField(_FieldFrame());
}

BRect
BTextControl::_FieldFrame() const
{
	BRect bounds = Bounds();
	float height = fminf(bounds.Height(), ceilf(vkit::LineHeight(this)) + 5);
	// Centred when the control is taller than its line: bounds 40 high and a field of 19 give
	// floor(21 / 2) = 10, so it runs from 10 to 29.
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
	// Three pixels stay free before the field. With the divider at 80, room is 77 and a label of
	// 50 starts at 27 on the right or 13 in the middle.
	float room = fDivider - 3;
	BString shown = vkit::Truncated(this, label, room);
	float width = StringWidth(shown.String());
	float x = 0;
	if (fLabelAlignment == B_ALIGN_RIGHT)
		x = fmaxf(0, room - width);
	else if (fLabelAlignment == B_ALIGN_CENTER)
		x = fmaxf(0, floorf((room - width) / 2));
	// The baseline comes from the field's frame, not the control's bounds, so label and text stay
	// level.
	DrawString(shown.String(), BPoint(x, vkit::CenteredBaseline(this, field)));
}

void
BTextControl::SetAlignment(alignment forLabel, alignment forText)
{
	fLabelAlignment = forLabel;
	fField->fAlignment = forText;
	// Needed for B_ALIGN_LEFT too: InsertText() and DeleteText() skip Align() then, and an old
	// shift would remain.
	fField->Align();
	fField->Invalidate();
	Invalidate();
}

void
BTextControl::GetAlignment(alignment* forLabel, alignment* forText) const
{
	if (forLabel != NULL)
		*forLabel = fLabelAlignment;
	if (forText != NULL)
		*forText = fField->fAlignment;
}

void
BTextControl::MouseDown(BPoint)
{
	// A click beside the field, as on the label, puts the focus in it.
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
	// The flag is switched on the field, since the control gave up its own in the constructor.
	fField->SetFlags(enabled ? fField->Flags() | B_NAVIGABLE : fField->Flags() & ~B_NAVIGABLE);
	fField->SetViewColor(enabled ? vkit::kWhite : vkit::kPanelColor);
	fField->SetLowColor(fField->ViewColor());
	// A disabled field cannot keep the focus. Giving it up runs TextField::MakeFocus(), which
	// commits a pending change.
	if (!enabled && fField->IsFocus())
		fField->MakeFocus(false);
	fField->Invalidate();
}

void
BTextControl::SetLabel(const char* label)
{
	BControl::SetLabel(label);
	// Only a divider that was neither given by a frame nor placed by a layout follows the new
	// label.
	if (fAutoDivider)
		SetDivider(_LabelWidth(true));
	InvalidateLayout();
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
	// Text set by the program sends no modification message.
	fField->fQuiet = true;
	fField->SetText(text);
	fField->fQuiet = false;
	if (fField->fAlignment != B_ALIGN_LEFT)
		fField->Align();
	if (fField->IsFocus())
		fField->SelectAll();
	// Earlier typing is replaced and so forgotten: leaving the field now invokes nothing.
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
	// Takes ownership of the message. NULL ends the notices.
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
	// Each edit sends the modification message, while the control's own message waits for
	// _Commit().
	fChanged = true;
	if (fModificationMessage != NULL)
		Invoke(fModificationMessage);
}

void
BTextControl::_Commit()
{
	if (!fChanged)
		return;
	// Cleared before Invoke(), so several edits give one invocation, and Enter followed by a loss
	// of focus does not send it twice.
	fChanged = false;
	Invoke();
}

void
BTextControl::GetKitState(vkit::ViewState* state) const
{
	BControl::GetKitState(state);
	// The control's number means nothing here. Text, focus and selection are read from the field,
	// which holds them.
	state->hasValue = false;
	state->text = fField->Text();
	state->hasText = true;
	state->focus = fField->IsFocus();
	int32 start, end;
	fField->GetSelection(&start, &end);
	state->selection = {start, end};
}

static const bool sBTextControlRegistered =
	(vkit::RegisterInstantiationFunc("BTextControl", BTextControl::Instantiate), true);

BTextControl::BTextControl(BMessage* archive) :
	BTextControl(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive),
		vkit::ArchivedString(archive, "_label"), vkit::ArchivedString(archive, "_text", ""),
		vkit::ArchivedMessage(archive, "_msg"),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP),
		(uint32)vkit::ArchivedInt32(archive, "_flags", B_WILL_DRAW | B_NAVIGABLE))
{
	// The field inside is the control's own, made by the constructor: not a child to restore.
	vkit::RestoreView(this, archive, false);
	if (archive == NULL)
		return;
	float divider;
	// Without a stored divider, the one the constructor chose remains.
	if (archive->FindFloat("_divide", &divider) == B_OK)
		SetDivider(divider);
	SetModificationMessage(vkit::ArchivedMessage(archive, "_mod_msg"));
	std::initializer_list<int32> alignments = {B_ALIGN_LEFT, B_ALIGN_RIGHT, B_ALIGN_CENTER};
	SetAlignment((alignment)vkit::ArchivedChoice(archive, "_a_label", B_ALIGN_LEFT, alignments),
		(alignment)vkit::ArchivedChoice(archive, "_a_text", B_ALIGN_LEFT, alignments));
	// Goes through SetEnabled() so that the field becomes read-only and changes colour along with
	// the control.
	if (archive->GetBool("_disable", false))
		SetEnabled(false);
}

status_t
BTextControl::Archive(BMessage* archive, bool) const
{
	// Children are left out whatever the caller asks: the field's text is stored as a string
	// below.
	status_t status = BControl::Archive(archive, false);
	if (status != B_OK)
		return status;
	archive->AddString("_text", Text());
	archive->AddFloat("_divide", fDivider);
	alignment forLabel, forText;
	GetAlignment(&forLabel, &forText);
	archive->AddInt32("_a_label", (int32)forLabel);
	archive->AddInt32("_a_text", (int32)forText);
	if (fModificationMessage != NULL)
		archive->AddMessage("_mod_msg", fModificationMessage);
	return B_OK;
}

BArchivable*
BTextControl::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BTextControl"))
		return NULL;
	return new BTextControl(archive);
}

void
BTextControl::GetPreferredSize(float* width, float* height)
{
	// A control made without a frame: the label and a field of some twenty characters.
	if (width != NULL)
		*width = fAutoDivider ? PreferredSize().width : Bounds().Width();
	// The height follows from the font, not the bounds, so a control stretched by its parent still
	// reports the height of one line.
	if (height != NULL)
		*height = _Height();
}
