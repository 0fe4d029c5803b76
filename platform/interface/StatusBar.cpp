/* BStatusBar: a bar that fills as work goes on, with its labels and texts. */

#include <StatusBar.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Message.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/ViewLayout.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

// Draws a line of text above a bar that fills in proportion to fCurrent / fMax. Update messages
// and direct calls meet in SetTo(), which hands the number to _SetValue(), where it is held
// between 0 and fMax. The four strings are owned copies replaced through _Set(), which stores NULL
// for an empty text; the getters turn that back into "". Each constructor runs _Init() first,
// since _Set() frees the old pointer and needs it to be valid or NULL.
const rgb_color kDefaultBarColor = {50, 150, 255, 255};
const float kDefaultBarHeight = 16;

const char*
or_empty(const char* text)
{
	return text != NULL ? text : "";
}

} // namespace

BStatusBar::BStatusBar(
	BRect frame, const char* name, const char* label, const char* trailingLabel) :
	BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
{
	_Init(label, trailingLabel);
}

BStatusBar::BStatusBar(const char* name, const char* label, const char* trailingLabel) :
	BView(vkit::FramelessFrame(), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
{
	_Init(label, trailingLabel);
}

BStatusBar::~BStatusBar()
{
	free(fLabel);
	free(fTrailingLabel);
	free(fText);
	free(fTrailingText);
}

// The comma expression runs the registration while static objects are initialized and then yields
// true, so the variable exists only to trigger the call.
static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BStatusBar", BStatusBar::Instantiate), true);

BStatusBar::BStatusBar(BMessage* archive) :
	BView(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP),
		(uint32)vkit::ArchivedInt32(archive, "_flags", B_WILL_DRAW))
{
	_Init(vkit::ArchivedString(archive, "_label"), vkit::ArchivedString(archive, "_tlabel"));
	vkit::RestoreView(this, archive, true);
	// Without an archive the object keeps the defaults from _Init(); the lines below dereference
	// the pointer.
	if (archive == NULL)
		return;
	_Set(&fText, vkit::ArchivedString(archive, "_text"));
	_Set(&fTrailingText, vkit::ArchivedString(archive, "_ttext"));
	SetBarHeight(archive->GetFloat("_high", fBarHeight));
	// The maximum has to come before the value, which is clipped to it. With a saved maximum of
	// 500 and value of 300, the opposite order would cut the value to the default maximum of 100.
	SetMaxValue(archive->GetFloat("_max", fMax));
	_SetValue(archive->GetFloat("_val", 0));
	vkit::ArchivedColor(archive, "_bcolor", &fBarColor);
}

status_t
BStatusBar::Archive(BMessage* archive, bool deep) const
{
	status_t status = BView::Archive(archive, deep);
	if (status != B_OK)
		return status;
	// Strings that are not set are left out, and the archive constructor then finds no field for
	// them. The field names here must match the ones it reads.
	if (fLabel != NULL)
		archive->AddString("_label", fLabel);
	if (fTrailingLabel != NULL)
		archive->AddString("_tlabel", fTrailingLabel);
	if (fText != NULL)
		archive->AddString("_text", fText);
	if (fTrailingText != NULL)
		archive->AddString("_ttext", fTrailingText);
	archive->AddFloat("_high", fBarHeight);
	archive->AddFloat("_max", fMax);
	archive->AddFloat("_val", fCurrent);
	archive->AddData("_bcolor", B_RGB_COLOR_TYPE, &fBarColor, sizeof(rgb_color));
	return B_OK;
}

BArchivable*
BStatusBar::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BStatusBar"))
		return NULL;
	return new BStatusBar(archive);
}

void
BStatusBar::_Init(const char* label, const char* trailingLabel)
{
	// The pointers hold no defined value yet, and _Set() frees what it finds, so they must be NULL
	// before its first call.
	fLabel = NULL;
	fTrailingLabel = NULL;
	fText = NULL;
	fTrailingText = NULL;
	_Set(&fLabel, label);
	_Set(&fTrailingLabel, trailingLabel);
	fMax = 100;
	fCurrent = 0;
	fBarHeight = kDefaultBarHeight;
	fBarColor = kDefaultBarColor;
	SetViewColor(vkit::kPanelColor);
	SetLowColor(vkit::kPanelColor);
}

// Replaces an owned string with a copy. NULL and "" both end up as NULL, so a test against NULL
// elsewhere also tells whether there is anything to show.
void
BStatusBar::_Set(char** field, const char* text)
{
	free(*field);
	*field = text != NULL && text[0] != '\0' ? strdup(text) : NULL;
}

void
BStatusBar::AttachedToWindow()
{
	BView::AttachedToWindow();
	vkit::AdoptParentColor(this);
	vkit::FitFrameless(this);
}

void
BStatusBar::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_UPDATE_STATUS_BAR:
		{
			// Fields the message lacks stay at 0 or NULL. Update() then adds nothing and keeps the
			// current texts, whereas a missing label in the reset case below clears that label.
			float delta = 0;
			message->FindFloat("delta", &delta);
			const char* text = NULL;
			const char* trailing = NULL;
			message->FindString("text", &text);
			message->FindString("trailing_text", &trailing);
			Update(delta, text, trailing);
			return;
		}
		case B_RESET_STATUS_BAR:
		{
			const char* label = NULL;
			const char* trailing = NULL;
			message->FindString("label", &label);
			message->FindString("trailing_label", &trailing);
			Reset(label, trailing);
			return;
		}
		default:
			BView::MessageReceived(message);
	}
}

// _BarFrame() and GetPreferredSize() both rely on this height, so the bar starts where the
// preferred size leaves room for it.
float
BStatusBar::_TextHeight() const
{
	return vkit::LineHeight(this) + 2;
}

BRect
BStatusBar::_BarFrame() const
{
	BRect bounds = Bounds();
	float top = bounds.top + _TextHeight();
	// BRect edges are inclusive, hence the -1: a text height of 17 and a bar height of 16 give
	// rows 17 to 32. In a view too short for the text the bottom falls above the top, and Draw()
	// skips the invalid frame.
	return BRect(bounds.left, top, bounds.right, fminf(bounds.bottom, top + fBarHeight - 1));
}

void
BStatusBar::Draw(BRect)
{
	BRect bounds = Bounds();
	font_height height;
	GetFontHeight(&height);
	float baseline = bounds.top + ceilf(height.ascent);
	SetLowColor(ViewColor());
	SetHighColor(vkit::kBlack);

	// The trailing part keeps its room; the leading part is cut where they would meet.
	std::string trailing = or_empty(fTrailingText);
	if (fTrailingLabel != NULL)
		trailing += (trailing.empty() ? "" : " ") + std::string(fTrailingLabel);
	float trailingWidth = ceilf(StringWidth(trailing.c_str()));
	std::string leading = or_empty(fLabel);
	if (fText != NULL)
		leading += (leading.empty() ? "" : " ") + std::string(fText);
	// Width() is one less than the number of pixels. In a view 200 pixels wide with a trailing
	// part of 40, the leading part gets 200 - 46 = 154, which includes a gap of 6.
	float room = bounds.Width() + 1 - (trailingWidth > 0 ? trailingWidth + 6 : 0);
	if (!leading.empty())
		DrawString(
			vkit::Truncated(this, leading.c_str(), room).String(), BPoint(bounds.left, baseline));
	if (!trailing.empty())
		DrawString(trailing.c_str(), BPoint(bounds.right + 1 - trailingWidth, baseline));

	BRect bar = _BarFrame();
	if (!bar.IsValid())
		return;
	BRect inside = bar.InsetByCopy(2, 2);
	SetHighColor(vkit::kWhite);
	FillRect(inside);
	// The test on fMax also guards the division below.
	if (fMax > 0 && fCurrent > 0 && inside.IsValid()) {
		BRect filled = inside;
		// Rounds the fill to whole pixels. An inside from 2 to 197 has 196 columns, so at half the
		// right edge is floor(2 + 98 - 1 + 0.5) = 99, which is 98 columns. A fill under half a
		// pixel puts the right edge left of the start, and nothing is painted.
		filled.right = floorf(inside.left + (inside.Width() + 1) * (fCurrent / fMax) - 1 + 0.5f);
		if (filled.IsValid()) {
			SetHighColor(fBarColor);
			FillRect(filled);
		}
	}
	vkit::DrawBevel(this, bar, false);
}

void
BStatusBar::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	Invalidate();
}

void
BStatusBar::SetBarColor(rgb_color color)
{
	fBarColor = color;
	Invalidate();
}

void
BStatusBar::SetBarHeight(float height)
{
	// Written as a negation so that a NaN also becomes 5. The stored height is a whole number from
	// 5 to 1000.
	if (!(height >= 5))
		height = 5;
	fBarHeight = roundf(fminf(height, 1000));
	Invalidate();
}

// NULL clears the text here, while in SetTo() and Update() a NULL means that the text stays as it
// is.
void
BStatusBar::SetText(const char* text)
{
	_Set(&fText, text);
	Invalidate();
}

void
BStatusBar::SetTrailingText(const char* text)
{
	_Set(&fTrailingText, text);
	Invalidate();
}

void
BStatusBar::SetMaxValue(float max)
{
	// A maximum of zero or less (or not a number) leaves the bar empty.
	fMax = max > 0 ? max : 0;
	// Brings the current value under a lowered maximum: 80 becomes 50 when the maximum drops to
	// 50. Raising the maximum again doesn't bring the 80 back.
	_SetValue(fCurrent);
	// Needed even when the value is unchanged, because the filled share depends on the maximum
	// too.
	Invalidate();
}

// Keeps fCurrent between 0 and fMax, with NaN treated as 0. An unchanged value causes no redraw,
// and a changed one redraws only the bar, not the texts.
void
BStatusBar::_SetValue(float value)
{
	if (!(value > 0))
		value = 0;
	if (value > fMax)
		value = fMax;
	if (value == fCurrent)
		return;
	fCurrent = value;
	Invalidate(_BarFrame());
}

void
BStatusBar::Update(float delta, const char* text, const char* trailingText)
{
	// A NaN differs from itself, so it counts as 0 here; otherwise the sum would be NaN and
	// _SetValue() would throw the progress away. A sum beyond the maximum is cut: 95 plus 10 ends
	// at 100 when the maximum is 100.
	SetTo(fCurrent + (delta == delta ? delta : 0), text, trailingText);
}

void
BStatusBar::SetTo(float value, const char* text, const char* trailingText)
{
	if (text != NULL)
		SetText(text);
	if (trailingText != NULL)
		SetTrailingText(trailingText);
	_SetValue(value);
}

// Starts over with new labels, where NULL removes a label. A maximum set earlier also returns to
// 100, but the bar's colour and height stay.
void
BStatusBar::Reset(const char* label, const char* trailingLabel)
{
	_Set(&fLabel, label);
	_Set(&fTrailingLabel, trailingLabel);
	_Set(&fText, NULL);
	_Set(&fTrailingText, NULL);
	fCurrent = 0;
	fMax = 100;
	Invalidate();
}

float
BStatusBar::CurrentValue() const
{
	return fCurrent;
}

float
BStatusBar::MaxValue() const
{
	return fMax;
}

rgb_color
BStatusBar::BarColor() const
{
	return fBarColor;
}

float
BStatusBar::BarHeight() const
{
	return fBarHeight;
}

// Gives "" rather than NULL when there is no text. The pointer refers to the bar's own copy, which
// is freed when the text is next replaced.
const char*
BStatusBar::Text() const
{
	return or_empty(fText);
}

const char*
BStatusBar::TrailingText() const
{
	return or_empty(fTrailingText);
}

const char*
BStatusBar::Label() const
{
	return or_empty(fLabel);
}

const char*
BStatusBar::TrailingLabel() const
{
	return or_empty(fTrailingLabel);
}

void
BStatusBar::GetPreferredSize(float* width, float* height)
{
	float text = ceilf(StringWidth(or_empty(fLabel))) + ceilf(StringWidth(or_empty(fText)))
		+ ceilf(StringWidth(or_empty(fTrailingText)))
		+ ceilf(StringWidth(or_empty(fTrailingLabel))) + 20;
	float preferredWidth = fmaxf(text, 100);
	// A view made with a real frame doesn't ask for less than its present width. Texts of 130
	// pixels plus the 20 extra make 150, but in a frame 200 pixels wide the result is 200,
	// reported as 199 because sizes are one less than the pixel count.
	if (Frame().IsValid() && !vkit::MadeWithoutFrame(this))
		preferredWidth = fmaxf(preferredWidth, Bounds().Width() + 1);
	if (width != NULL)
		*width = preferredWidth - 1;
	if (height != NULL)
		*height = _TextHeight() + fBarHeight - 1;
}

void
BStatusBar::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	state->hasText = true;
	state->text = or_empty(fText);
	state->hasValue = true;
	// The integer value drops the fraction, so 99.6 is reported as 99; the "current" detail below
	// keeps it.
	state->value = (int32)floorf(fCurrent);
	char number[64];
	snprintf(number, sizeof(number), "%g", fCurrent);
	state->details["current"] = number;
	snprintf(number, sizeof(number), "%g", fMax);
	state->details["max"] = number;
	if (fLabel != NULL)
		state->details["label"] = fLabel;
	if (fTrailingText != NULL)
		state->details["trailing_text"] = fTrailingText;
	if (fTrailingLabel != NULL)
		state->details["trailing_label"] = fTrailingLabel;
}

BSize
BStatusBar::MinSize()
{
	return vkit::MinFromGetPreferredSize(this);
}

BSize
BStatusBar::MaxSize()
{
	return vkit::MaxFromGetPreferredSize(this, true, false);
}

BSize
BStatusBar::PreferredSize()
{
	return vkit::PreferredFromGetPreferredSize(this);
}
