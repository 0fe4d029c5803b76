/*
 * BAlert: a modal window with a text, an icon and up to three buttons, waited for or answered by
 * message.
 */

#include <Alert.h>

#include <Button.h>
#include <Invoker.h>
#include <Message.h>
#include <Screen.h>
#include <TextView.h>
#include <String.h>
#include <vkit/Registry.h>

#include "interface/AnswerWait.h"
#include "interface/ControlLook.h"
#include "interface/ViewArchive.h"

#include <vkit/Instantiation.h>

#include <math.h>

#include <string>

namespace vkit {

// Builds a modal window around its text and buttons, then turns a button press into a single
// answer. The constructors all hand over to _Init(), which makes the views and fixes the sizes. A
// click, or a shortcut key that DispatchMessage() turns into a button's Invoke(), arrives in
// MessageReceived(), which calls _Answer() and then closes the window. _Answer() passes the
// button's index to the thread waiting in Go(), or to the invoker given to the other Go().
// fAnswered lets the first answer alone count, and the destructor gives -1 if none came.
enum {
	kMsgAlertButton = '_ABT'
};

static const float kBandWidth = 30;
static const float kTextLeftWithIcon = 55;
static const float kMargin = 10;
static const float kButtonHeight = 24;
static const float kTextWidth = 245;
static const uint32 kAlertFlags =
	B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE;

// The alert's background: the band and the icon of its type. The text is a text view on it.
class AlertView : public BView {
public:
	AlertView(BRect frame, alert_type type) :
		BView(frame, "_alert_view_", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
		fType(type)
	{
		SetViewColor(kPanelColor);
		SetLowColor(kPanelColor);
	}

	// The icon ends at x = 49, so text beside it starts at 55; without an icon the plain margin of
	// 10 is enough.
	float TextLeft() const { return fType == B_EMPTY_ALERT ? kMargin : kTextLeftWithIcon; }

	void SetType(alert_type type)
	{
		fType = type;
		Invalidate();
	}

	void Draw(BRect) override
	{
		BRect bounds = Bounds();
		if (fType != B_EMPTY_ALERT) {
			SetHighColor(tint_color(kPanelColor, B_DARKEN_1_TINT));
			FillRect(BRect(0, 0, kBandWidth - 1, bounds.bottom));
			// A 32 by 32 square that straddles the band's right edge at x = 29.
			_DrawIcon(BRect(18, 6, 49, 37));
		}
	}

private:
	// The offsets suit the 32 by 32 rectangle that Draw() passes. Many marks are placed from the
	// left and top alone, such as the bars at 14 to 17 that sit in the middle of 0 to 31, so
	// another size would put them off centre.
	void _DrawIcon(BRect r)
	{
		rgb_color outline = {0, 0, 0, 255};
		switch (fType) {
			case B_INFO_ALERT:
			{
				SetHighColor(255, 255, 255);
				FillEllipse(r);
				SetHighColor(outline);
				StrokeEllipse(r);
				SetHighColor(32, 64, 200);
				FillRect(BRect(r.left + 14, r.top + 6, r.left + 17, r.top + 9));
				FillRect(BRect(r.left + 14, r.top + 12, r.left + 17, r.top + 25));
				FillRect(BRect(r.left + 11, r.top + 24, r.left + 20, r.top + 25));
				break;
			}
			case B_IDEA_ALERT:
			{
				SetHighColor(255, 230, 60);
				FillEllipse(BRect(r.left + 4, r.top, r.right - 4, r.top + 23));
				SetHighColor(outline);
				StrokeEllipse(BRect(r.left + 4, r.top, r.right - 4, r.top + 23));
				SetHighColor(150, 150, 150);
				FillRect(BRect(r.left + 11, r.top + 22, r.right - 11, r.top + 29));
				SetHighColor(outline);
				StrokeRect(BRect(r.left + 11, r.top + 22, r.right - 11, r.top + 29));
				StrokeLine(BPoint(r.left + 11, r.top + 25), BPoint(r.right - 11, r.top + 25));
				break;
			}
			case B_WARNING_ALERT:
			{
				BPoint top(r.left + 15, r.top + 1), left(r.left, r.bottom - 2),
					right(r.right - 1, r.bottom - 2);
				SetHighColor(255, 210, 0);
				FillTriangle(top, left, right);
				SetHighColor(outline);
				StrokeTriangle(top, left, right);
				FillRect(BRect(r.left + 14, r.top + 10, r.left + 17, r.top + 21));
				FillRect(BRect(r.left + 14, r.top + 24, r.left + 17, r.top + 27));
				break;
			}
			case B_STOP_ALERT:
			{
				SetHighColor(210, 30, 30);
				FillEllipse(r);
				SetHighColor(outline);
				StrokeEllipse(r);
				SetHighColor(255, 255, 255);
				FillRect(BRect(r.left + 6, r.top + 13, r.right - 6, r.top + 18));
				break;
			}
			default:
				break;
		}
	}

	alert_type fType;
};

} // namespace vkit

using vkit::AlertView;
using vkit::kAlertFlags;
using vkit::kButtonHeight;
using vkit::kMargin;

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
	const char* button2, button_width width, alert_type type) :
	BWindow(BRect(0, 0, 309, 74), title, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL, kAlertFlags)
{
	_Init(text, button0, button1, button2, width, B_EVEN_SPACING, type);
}

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
	const char* button2, button_width width, button_spacing spacing, alert_type type) :
	BWindow(BRect(0, 0, 309, 74), title, B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL, kAlertFlags)
{
	_Init(text, button0, button1, button2, width, spacing, type);
}

namespace {

// NULL when there is no archive or no label at this index. The text belongs to the archive and is
// valid only as long as that is.
const char*
ArchivedLabel(const BMessage* archive, int32 index)
{
	const char* label = NULL;
	if (archive == NULL || archive->FindString("_but_label", index, &label) != B_OK)
		return NULL;
	return label;
}

// The comma expression is there for its side effect: initialising the constant registers
// Instantiate(), and the constant itself just becomes true.
const bool sRegistered = (vkit::RegisterInstantiationFunc("BAlert", BAlert::Instantiate), true);

} // namespace

BAlert::BAlert(BMessage* archive) :
	BWindow(BRect(0, 0, 309, 74), vkit::ArchivedString(archive, "_title", ""), B_MODAL_WINDOW_LOOK,
		B_MODAL_APP_WINDOW_FEEL, kAlertFlags)
{
	// The buttons come in order: a missing one ends them, so none is skipped over.
	const char* labels[3] = {ArchivedLabel(archive, 0), NULL, NULL};
	// With no label in the archive all three stay NULL, and _Init() makes a single "OK" button.
	if (labels[0] != NULL)
		labels[1] = ArchivedLabel(archive, 1);
	if (labels[1] != NULL)
		labels[2] = ArchivedLabel(archive, 2);
	_Init(vkit::ArchivedString(archive, "_text", ""), labels[0], labels[1], labels[2],
		(button_width)vkit::ArchivedChoice(archive, "_but_width", B_WIDTH_AS_USUAL,
			{B_WIDTH_AS_USUAL, B_WIDTH_FROM_WIDEST, B_WIDTH_FROM_LABEL}),
		(button_spacing)vkit::ArchivedChoice(
			archive, "_but_spacing", B_EVEN_SPACING, {B_EVEN_SPACING, B_OFFSET_SPACING}),
		(alert_type)vkit::ArchivedChoice(archive, "_atype", B_INFO_ALERT,
			{B_EMPTY_ALERT, B_INFO_ALERT, B_IDEA_ALERT, B_WARNING_ALERT, B_STOP_ALERT}));
	// This has to follow _Init(), which clears the shortcuts and sets fButtonCount.
	for (int32 i = 0; archive != NULL && i < fButtonCount; i++) {
		int32 key = 0;
		if (archive->FindInt32("_but_key", i, &key) == B_OK && key > 0 && key < 256)
			fShortcuts[i] = (char)key;
	}
}

BArchivable*
BAlert::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BAlert"))
		return NULL;
	return new BAlert(archive);
}

status_t
BAlert::Archive(BMessage* archive, bool deep) const
{
	// The alert's views are its own, made again from these fields: never archived as views.
	(void)deep;
	status_t status = BWindow::Archive(archive, false);
	if (status != B_OK)
		return status;
	archive->AddString("_text", Text());
	archive->AddInt32("_atype", (int32)fType);
	archive->AddInt32("_but_width", (int32)fButtonWidth);
	archive->AddInt32("_but_spacing", (int32)fSpacing);
	// A key is written for each button, even 0 for none, so that label and key of one button share
	// an index. The cast keeps keys above 127 positive: the byte 0xE9 is stored as 233, which the
	// constructor's range of 1 to 255 accepts.
	for (int32 i = 0; i < fButtonCount; i++) {
		archive->AddString("_but_label", fButtons[i]->Label());
		archive->AddInt32("_but_key", (uint8)fShortcuts[i]);
	}
	return B_OK;
}

// The -1 reaches a thread waiting in Go(), but no invoker, since _Answer() invokes only for
// indexes from 0. The invoker belongs to the alert and is deleted with it.
BAlert::~BAlert()
{
	// An alert that goes without an answer still lets its caller go.
	_Answer(-1);
	delete fInvoker;
}

// The steps depend on each other: label widths decide the window's width, that decides how the
// text wraps, the wrapped height decides the window's height, and the buttons are placed from the
// final bottom right corner.
void
BAlert::_Init(const char* text, const char* button0, const char* button1, const char* button2,
	button_width width, button_spacing spacing, alert_type type)
{
	fButtonCount = 0;
	fType = type;
	fButtonWidth = width;
	fSpacing = spacing;
	fWait = NULL;
	fInvoker = NULL;
	fAnswered = false;
	// Without a button nobody could answer it: it gets one.
	const char* labels[3] = {button0 != NULL ? button0 : "OK", button1, button2};
	for (int32 i = 0; i < 3; i++) {
		fButtons[i] = NULL;
		fShortcuts[i] = 0;
	}

	fView = new AlertView(Bounds(), type);
	AddChild(fView);
	// The text: wrapped, neither editable nor selectable, out of the way of Tab.
	fTextView = new BTextView(BRect(0, 0, 10, 10), "_tv_", BRect(0, 0, 10, 10),
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);
	fTextView->SetViewColor(vkit::kPanelColor);
	fTextView->SetLowColor(vkit::kPanelColor);
	fTextView->MakeEditable(false);
	fTextView->MakeSelectable(false);
	fTextView->SetWordWrap(true);
	fTextView->SetText(text != NULL ? text : "");
	fView->AddChild(fTextView);

	// Button widths: as usual at least 75, from the widest all alike, from the label each
	// its own.
	float widths[3] = {0, 0, 0};
	float widest = 0;
	int32 count = 0;
	// The first NULL label ends the row, so a third button without a second is left out.
	for (int32 i = 0; i < 3 && labels[i] != NULL; i++, count++) {
		// A label 40.3 wide gives 41 + 20 = 61, which the usual width raises to 75.
		widths[i] = ceilf(fView->StringWidth(labels[i])) + 20;
		if (width == B_WIDTH_AS_USUAL)
			widths[i] = fmaxf(widths[i], 75);
		widest = fmaxf(widest, widths[i]);
	}
	if (width == B_WIDTH_FROM_WIDEST) {
		for (int32 i = 0; i < count; i++)
			widths[i] = widest;
	}
	float buttonsWidth = 0;
	for (int32 i = 0; i < count; i++)
		buttonsWidth += widths[i] + (i > 0 ? kMargin : 0);
	float textLeft = fView->TextLeft();
	// The wider need wins. With an icon the text side takes 55 + 245 + 10 = 310; three buttons of
	// 75 take 245 with their gaps, plus 10 and 55, also 310. Offset spacing adds 40 to set the
	// first button apart, giving 350.
	float windowWidth = fmaxf(textLeft + vkit::kTextWidth + kMargin,
		buttonsWidth + kMargin + textLeft + (spacing == B_OFFSET_SPACING ? 40 : 0));
	float textWidth = windowWidth - kMargin - textLeft;
	fTextView->MoveTo(textLeft, kMargin);
	fTextView->ResizeTo(textWidth - 1, 10);
	// The text rectangle gets its final width before ContentHeight() is asked, because the
	// wrapping, and so the height, depends on it.
	fTextView->SetTextRect(BRect(0, 0, textWidth - 1, 10));
	float textHeight = fTextView->ContentHeight();
	// Rectangles include their last pixel, hence the - 1; the minimum of 1 keeps an empty text
	// from giving a negative height.
	fTextView->ResizeTo(textWidth - 1, fmaxf(textHeight, 1) - 1);
	// The minimum of 40 keeps the buttons below the icon, which ends at y = 37. A text 15 high
	// gives 25, raised to 40, and a window 40 + 10 + 24 + 10 = 84 high.
	float contentBottom = fmaxf(kMargin + textHeight, type != B_EMPTY_ALERT ? 40 : 0);
	float windowHeight = contentBottom + kMargin + kButtonHeight + kMargin;
	ResizeTo(windowWidth - 1, windowHeight - 1);

	// Along the bottom right, the last (the default) rightmost; offset spacing puts the first
	// at the left.
	float right = windowWidth - kMargin - 1;
	float bottom = windowHeight - kMargin - 1;
	// Placed from right to left. In a window 310 wide the last button of 75 covers 225 to 299, and
	// the next one ends at 215.
	for (int32 i = count; i-- > 0;) {
		BRect frame(right - widths[i] + 1, bottom - kButtonHeight + 1, right, bottom);
		// A lone button is also the default one, so it stays at the right.
		if (spacing == B_OFFSET_SPACING && i == 0 && count > 1)
			frame.OffsetTo(textLeft, frame.top);
		BString name;
		name.SetToFormat("_button%d_", (int)i);
		// The index travels in the button's message, which is how MessageReceived() tells the
		// buttons apart.
		BMessage* message = new BMessage(vkit::kMsgAlertButton);
		message->AddInt32("which", i);
		BButton* button = new BButton(
			frame, name.String(), labels[i], message, B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM);
		fView->AddChild(button);
		button->SetTarget(this);
		fButtons[i] = button;
		right = frame.left - kMargin;
	}
	fButtonCount = count;
	if (count > 0)
		fButtons[count - 1]->MakeDefault(true);

	// Centred last, once the window has its final size; rounding down keeps it on whole pixels.
	BRect screen = BScreen().Frame();
	MoveTo(floorf(screen.left + (screen.Width() - Frame().Width()) / 2),
		floorf(screen.top + (screen.Height() - Frame().Height()) / 2));
}

// An index without a button is ignored. A key of 0 removes the shortcut, as DispatchMessage()
// skips zeros.
void
BAlert::SetShortcut(int32 index, char key)
{
	if (index >= 0 && index < fButtonCount)
		fShortcuts[index] = key;
}

char
BAlert::Shortcut(int32 index) const
{
	return index >= 0 && index < fButtonCount ? fShortcuts[index] : 0;
}

BButton*
BAlert::ButtonAt(int32 index) const
{
	return index >= 0 && index < fButtonCount ? fButtons[index] : NULL;
}

const char*
BAlert::Text() const
{
	return fTextView->Text();
}

BTextView*
BAlert::TextView() const
{
	return fTextView;
}

void
BAlert::SetText(const char* text)
{
	fTextView->SetText(text != NULL ? text : "");
}

void
BAlert::SetType(alert_type type)
{
	// The type is kept twice: Archive() writes this one, the view draws from its own.
	fType = type;
	fView->SetType(type);
}

int32
BAlert::Go()
{
	// The answer comes on the alert's thread; the wait lives here.
	vkit::AnswerWait wait;
	// Set before Show(), since the window's thread can answer as soon as the alert is up. Once the
	// wait ends the alert may already be gone, so nothing after it may touch a member.
	fWait = &wait;
	Show();
	return wait.Wait();
}

// Returns at once; the answer goes out later through the invoker, which the alert owns from here
// on.
status_t
BAlert::Go(BInvoker* invoker)
{
	fInvoker = invoker;
	Show();
	return B_OK;
}

void
BAlert::_Answer(int32 index)
{
	// Closing after a click runs the destructor, whose -1 must not follow the real answer.
	if (fAnswered)
		return;
	fAnswered = true;
	if (fInvoker != NULL && index >= 0) {
		BMessage copy(B_CONTROL_INVOKED);
		// The index is added to a copy, so the invoker's own message stays as it was.
		if (fInvoker->Message() != NULL)
			copy = *fInvoker->Message();
		copy.AddInt32("which", index);
		fInvoker->Invoke(&copy);
	}
	if (fWait != NULL) {
		vkit::AnswerWait* wait = fWait;
		// Cleared before the answer is given: the wait lives on the stack of Go(), which may
		// return as soon as it is answered.
		fWait = NULL;
		wait->Answer(index);
	}
}

void
BAlert::MessageReceived(BMessage* message)
{
	if (message->what == vkit::kMsgAlertButton) {
		int32 which = -1;
		// A second click already queued finds fAnswered set and does nothing; an index out of
		// range is dropped as well.
		if (message->FindInt32("which", &which) == B_OK && which >= 0 && which < fButtonCount
			&& !fAnswered) {
			// The answer goes first and Quit() last, because Quit() ends the window and nothing of
			// it may be used afterwards.
			_Answer(which);
			Hide();
			Quit();
		}
		return;
	}
	BWindow::MessageReceived(message);
}

void
BAlert::DispatchMessage(BMessage* message, BHandler* handler)
{
	// Shortcuts are looked for here, before the key is passed on to the view that has the focus.
	if (message->what == B_KEY_DOWN && !fAnswered) {
		int32 modifiers = 0;
		message->FindInt32("modifiers", &modifiers);
		const char* bytes = NULL;
		// Only a single byte counts, so a character of several UTF-8 bytes is passed on, as is a
		// key held with Command, Control or Option. Shift is not excluded, and the comparison is
		// exact: 'y' and 'Y' are different shortcuts.
		if ((modifiers & (B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY)) == 0
			&& message->FindString("bytes", &bytes) == B_OK && bytes != NULL && bytes[0] != '\0'
			&& bytes[1] == '\0') {
			for (int32 i = 0; i < fButtonCount; i++) {
				if (fShortcuts[i] != 0 && fShortcuts[i] == bytes[0]) {
					// The first button with this key takes it. If that button is disabled the key
					// is still used up and nothing happens.
					if (fButtons[i]->IsEnabled())
						fButtons[i]->Invoke();
					return;
				}
			}
		}
	}
	BWindow::DispatchMessage(message, handler);
}

// The alert may be asked to quit before it is answered; the destructor then lets a waiting Go()
// return -1.
bool
BAlert::QuitRequested()
{
	return true;
}
