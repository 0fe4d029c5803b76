#include <StringView.h>

#include <Font.h>
#include <String.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

BStringView::BStringView(
	BRect frame, const char* name, const char* text, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	fText(strdup(text != NULL ? text : "")),
	fAlign(B_ALIGN_LEFT),
	fTruncation(B_NO_TRUNCATION)
{
	SetViewColor(vkit::kPanelColor);
	SetLowColor(vkit::kPanelColor);
}

BStringView::BStringView(const char* name, const char* text, uint32 flags) :
	BStringView(vkit::FramelessFrame(), name, text, B_FOLLOW_LEFT | B_FOLLOW_TOP, flags)
{
}

BStringView::~BStringView()
{
	free(fText);
}

void
BStringView::AttachedToWindow()
{
	BView::AttachedToWindow();
	vkit::AdoptParentColor(this);
	vkit::FitFrameless(this);
}

void
BStringView::Draw(BRect)
{
	BRect bounds = Bounds();
	font_height height;
	GetFontHeight(&height);
	BString shown = _Shown();
	float width = StringWidth(shown.String());
	float x = bounds.left;
	if (fAlign == B_ALIGN_RIGHT)
		x = bounds.right + 1 - width;
	else if (fAlign == B_ALIGN_CENTER)
		x = floorf(bounds.left + (bounds.Width() + 1 - width) / 2);
	// One line from the top: a frame of 10 or 11 pixels holds the plain font.
	float baseline = bounds.top + ceilf(height.ascent);
	if (bounds.Height() + 1 > height.ascent + height.descent + 1)
		baseline = vkit::CenteredBaseline(this, bounds);
	DrawString(shown.String(), BPoint(x, baseline));
}

BString
BStringView::_Shown() const
{
	BString shown(fText);
	if (fTruncation == B_NO_TRUNCATION)
		return shown;
	BFont font;
	GetFont(&font);
	font.TruncateString(&shown, fTruncation, Bounds().Width() + 1);
	return shown;
}

void
BStringView::SetTruncation(uint32 truncationMode)
{
	if (truncationMode > B_TRUNCATE_SMART)
		truncationMode = B_NO_TRUNCATION;
	if (truncationMode == fTruncation)
		return;
	fTruncation = truncationMode;
	Invalidate();
}

uint32
BStringView::Truncation() const
{
	return fTruncation;
}

void
BStringView::SetText(const char* text)
{
	if (text == NULL)
		text = "";
	if (strcmp(text, fText) == 0)
		return;
	free(fText);
	fText = strdup(text);
	Invalidate();
}

const char*
BStringView::Text() const
{
	return fText;
}

void
BStringView::SetAlignment(alignment flag)
{
	fAlign = flag;
	Invalidate();
}

alignment
BStringView::Alignment() const
{
	return fAlign;
}

void
BStringView::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	state->hasText = true;
	state->text = fText;
	if (fTruncation != B_NO_TRUNCATION)
		state->details["shown"] = _Shown().String();
}

void
BStringView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = fText != NULL ? ceilf(StringWidth(fText)) : 0;
	if (height != NULL)
		*height = vkit::LineHeight(this) - 1;
}
