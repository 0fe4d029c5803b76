/* BStringView: a line of text, aligned and cut to its frame. */

#include <StringView.h>

#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Font.h>
#include <String.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/TextLayout.h"
#include "interface/ViewLayout.h"

#include <LayoutUtils.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>

// Shows one line of text, aligned in its frame and optionally shortened to fit. The other
// constructors delegate to this one, which makes fText an owned copy that is "" when no text is
// given. Draw() takes the string from _Shown(), which shortens a copy, so fText stays complete for
// Text(), archiving and measuring. Setters request a redraw, and those that affect the preferred
// size or layout alignment also invalidate the layout.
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
BStringView::Draw(BRect update)
{
	BRect bounds = Bounds();
	font_height height;
	GetFontHeight(&height);
	BString shown = _Shown();
	const char* text = shown.String();
	int32 length = shown.Length();
	float width = 0;
	// Left alignment starts at the frame's edge and needs no width, so the text is measured only
	// for the other two.
	if (fAlign != B_ALIGN_LEFT) {
		BFont font;
		GetFont(&font);
		width = vkit::CharWidths::For(font).Width(text, length);
	}
	float x = bounds.left;
	// For a frame 100 pixels wide and a text of 40, right alignment starts at 60 and centring at
	// 30. A centred text of 140 starts at -20, so both of its ends are cut off.
	if (fAlign == B_ALIGN_RIGHT)
		x = bounds.right + 1 - width;
	else if (fAlign == B_ALIGN_CENTER)
		x = floorf(bounds.left + (bounds.Width() + 1 - width) / 2);
	// One line from the top: a frame of 10 or 11 pixels holds the plain font.
	float baseline = bounds.top + ceilf(height.ascent);
	// The text is centred vertically only when the frame has more than a pixel to spare. With an
	// ascent of 9.3 and a descent of 2.7, a frame of up to 13 pixels keeps the baseline 10 below
	// the top.
	if (bounds.Height() + 1 > height.ascent + height.descent + 1)
		baseline = vkit::CenteredBaseline(this, bounds);
	// A long text costs only what is seen of it.
	vkit::DrawVisibleText(this, text, length, BPoint(x, baseline), update.left, update.right);
}

BString
BStringView::_Shown() const
{
	BString shown(fText);
	if (fTruncation == B_NO_TRUNCATION)
		return shown;
	BFont font;
	GetFont(&font);
	// The available room is the pixel count, one more than Width().
	font.TruncateString(&shown, fTruncation, Bounds().Width() + 1);
	return shown;
}

void
BStringView::SetTruncation(uint32 truncationMode)
{
	// Unknown modes mean no truncation. That covers negative numbers from an archive too, as they
	// become very large when cast to uint32.
	if (truncationMode > B_TRUNCATE_SMART)
		truncationMode = B_NO_TRUNCATION;
	if (truncationMode == fTruncation)
		return;
	fTruncation = truncationMode;
	// Only a redraw is needed: the preferred size is measured from the full text and doesn't
	// depend on the truncation mode.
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
	// An equal text costs neither a layout nor a redraw. This also returns before the free() below
	// when the caller passes the pointer it got from Text().
	if (strcmp(text, fText) == 0)
		return;
	free(fText);
	fText = strdup(text);
	InvalidateLayout();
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
	// The layout is affected as well, because LayoutAlignment() reports this alignment as the
	// view's horizontal one.
	InvalidateLayout();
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

static const bool sBStringViewRegistered =
	(vkit::RegisterInstantiationFunc("BStringView", BStringView::Instantiate), true);

BStringView::BStringView(BMessage* archive) :
	BStringView(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive),
		vkit::ArchivedString(archive, "_text", ""),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP),
		(uint32)vkit::ArchivedInt32(archive, "_flags", B_WILL_DRAW))
{
	vkit::RestoreView(this, archive, true);
	int32 align = vkit::ArchivedInt32(archive, "_align", B_ALIGN_LEFT);
	// Any other stored number is ignored, leaving the left alignment set by the delegated
	// constructor.
	if (align == B_ALIGN_LEFT || align == B_ALIGN_RIGHT || align == B_ALIGN_CENTER)
		fAlign = (alignment)align;
	SetTruncation((uint32)vkit::ArchivedInt32(archive, "_truncation", B_NO_TRUNCATION));
}

status_t
BStringView::Archive(BMessage* archive, bool deep) const
{
	status_t status = BView::Archive(archive, deep);
	if (status != B_OK)
		return status;
	archive->AddString("_text", fText);
	// Left out when there is no truncation, which is also what the archive constructor assumes if
	// the field is missing.
	if (fTruncation != B_NO_TRUNCATION)
		archive->AddInt32("_truncation", (int32)fTruncation);
	return archive->AddInt32("_align", (int32)fAlign);
}

BArchivable*
BStringView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BStringView"))
		return NULL;
	return new BStringView(archive);
}

// The minimum and the maximum start from the same preferred size, so a layout has no range to
// squeeze or stretch the view in unless explicit sizes are set.
BSize
BStringView::MinSize()
{
	return BLayoutUtils::ComposeSize(ExplicitMinSize(), vkit::GetPreferred(this));
}

BSize
BStringView::MaxSize()
{
	return BLayoutUtils::ComposeSize(ExplicitMaxSize(), vkit::GetPreferred(this));
}

BSize
BStringView::PreferredSize()
{
	return vkit::PreferredFromGetPreferredSize(this);
}

BAlignment
BStringView::LayoutAlignment()
{
	return BLayoutUtils::ComposeAlignment(
		ExplicitAlignment(), BAlignment(fAlign, B_ALIGN_VERTICAL_CENTER));
}

void
BStringView::GetPreferredSize(float* width, float* height)
{
	if (width != NULL)
		*width = fText != NULL ? ceilf(StringWidth(fText)) : 0;
	if (height != NULL)
		*height = vkit::LineHeight(this) - 1;
}
