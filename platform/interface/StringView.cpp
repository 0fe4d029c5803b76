#include <StringView.h>

#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/TextLayout.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>

BStringView::BStringView(
	BRect frame, const char* name, const char* text, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	fText(strdup(text != NULL ? text : "")),
	fAlign(B_ALIGN_LEFT)
{
	SetViewColor(vkit::kPanelColor);
	SetLowColor(vkit::kPanelColor);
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
}

void
BStringView::Draw(BRect update)
{
	BRect bounds = Bounds();
	font_height height;
	GetFontHeight(&height);
	int32 length = (int32)strlen(fText);
	float width = 0;
	if (fAlign != B_ALIGN_LEFT) {
		BFont font;
		GetFont(&font);
		width = vkit::CharWidths::For(font).Width(fText, length);
	}
	float x = bounds.left;
	if (fAlign == B_ALIGN_RIGHT)
		x = bounds.right + 1 - width;
	else if (fAlign == B_ALIGN_CENTER)
		x = floorf(bounds.left + (bounds.Width() + 1 - width) / 2);
	// One line from the top: a frame of 10 or 11 pixels holds the plain font.
	float baseline = bounds.top + ceilf(height.ascent);
	if (bounds.Height() + 1 > height.ascent + height.descent + 1)
		baseline = vkit::CenteredBaseline(this, bounds);
	// A long text costs only what is seen of it.
	vkit::DrawVisibleText(this, fText, length, BPoint(x, baseline), update.left, update.right);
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
}

void
BStringView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = fText != NULL ? ceilf(StringWidth(fText)) : 0;
	if (height != NULL)
		*height = vkit::LineHeight(this) - 1;
}
