/* How the controls look: frames, backgrounds, labels and the sizes that come from the font. */

#include "interface/ControlLook.h"

#include <Clipboard.h>
#include <Font.h>
#include <Message.h>

#include "interface/TextLayout.h"

#include <String.h>
#include <View.h>

#include "server/Desktop.h"

#include <math.h>

namespace vkit {

// Holds the drawing, measuring and clipboard helpers that controls share, so that they agree on
// colours, bevels and text placement. The drawing functions work on the view they are given, and
// the sizes come from that view's current font. FramelessFrame() and FitFrameless() are a pair:
// the first makes a frame that the second recognises as invalid and replaces once the view is
// attached. The clipboard functions use be_clipboard if it exists and the desktop's backend if
// not.
const rgb_color kPanelColor = {216, 216, 216, 255};
const rgb_color kLightEdge = {255, 255, 255, 255};
const rgb_color kShadowEdge = {152, 152, 152, 255};
const rgb_color kDarkEdge = {96, 96, 96, 255};
const rgb_color kBlack = {0, 0, 0, 255};
const rgb_color kWhite = {255, 255, 255, 255};
const rgb_color kFocusColor = {0, 0, 229, 255};
const rgb_color kDisabledText = {128, 128, 128, 255};
const rgb_color kSelectedRow = {176, 176, 176, 255};

void
DrawEdge(BView* view, BRect r, bool raised, rgb_color dark)
{
	DrawEdge(view, r, raised ? kLightEdge : dark, raised ? dark : kLightEdge);
}

void
DrawEdge(BView* view, BRect r, rgb_color topLeft, rgb_color bottomRight)
{
	// The high colour is put back at the end, so a control can draw an edge in the midst of its
	// own drawing.
	rgb_color saved = view->HighColor();
	view->SetHighColor(topLeft);
	view->StrokeLine(BPoint(r.left, r.bottom), BPoint(r.left, r.top));
	view->StrokeLine(BPoint(r.left, r.top), BPoint(r.right, r.top));
	view->SetHighColor(bottomRight);
	view->StrokeLine(BPoint(r.right, r.top + 1), BPoint(r.right, r.bottom));
	view->StrokeLine(BPoint(r.right, r.bottom), BPoint(r.left + 1, r.bottom));
	view->SetHighColor(saved);
}

void
DrawBevel(BView* view, BRect r, bool raised)
{
	DrawBevel(view, r, raised, kPanelColor);
}

void
DrawBevel(BView* view, BRect r, bool raised, rgb_color base)
{
	// From the panel colour these are the look's 255, 152 and 96.
	rgb_color light = tint_color(base, B_LIGHTEN_MAX_TINT);
	rgb_color shadow = tint_color(base, B_DARKEN_2_TINT);
	rgb_color dark = tint_color(base, B_DARKEN_4_TINT);
	if (raised) {
		DrawEdge(view, r, light, dark);
		r.InsetBy(1, 1);
		DrawEdge(view, r, light, shadow);
	} else {
		// Sunken isn't just raised with its colours exchanged: the softer shadow lies outside and
		// the dark line inside, with light at the bottom right of both.
		DrawEdge(view, r, shadow, light);
		r.InsetBy(1, 1);
		DrawEdge(view, r, dark, light);
	}
}

float
LineHeight(const BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	return ceilf(height.ascent + height.descent + height.leading);
}

void
GrowToPreferredHeight(BView* view)
{
	float height = view->Bounds().Height();
	// height starts as the present height, so a GetPreferredSize() that doesn't set it causes no
	// resize. Overrides have to accept NULL for the width.
	view->GetPreferredSize(NULL, &height);
	if (view->Bounds().Height() < height)
		view->ResizeTo(view->Bounds().Width(), height);
}

float
CenteredBaseline(BView* view, BRect rect)
{
	font_height height;
	view->GetFontHeight(&height);
	float text = height.ascent + height.descent;
	// Adding 0.5 before floorf() rounds to the nearest pixel. In rows 0 to 19, ascent 11 and
	// descent 3 leave (20 - 14) / 2 = 3 above the text, so the baseline is 14.
	return floorf(rect.top + (rect.Height() + 1 - text) / 2 + height.ascent + 0.5f);
}

void
AdoptParentColor(BView* view)
{
	if (view->Parent() == NULL)
		return;
	rgb_color color = view->Parent()->ViewColor();
	// A transparent colour can't serve as a background to draw text on, so the view keeps its own.
	if (color == B_TRANSPARENT_COLOR)
		return;
	view->SetViewColor(color);
	view->SetLowColor(color);
}

BRect
FramelessFrame()
{
	return BRect(0, 0, -1, -1);
}

void
FitFrameless(BView* view)
{
	if (!view->Frame().IsValid())
		view->ResizeToPreferred();
}

void
DrawFocusLine(BView* view, float x, float baseline, float width, float bottom)
{
	rgb_color saved = view->HighColor();
	view->SetHighColor(kFocusColor);
	float y = fminf(bottom, baseline + 2);
	// Both end pixels are drawn: 20 wide from x = 5 ends at 24. An empty label still gets one
	// pixel.
	view->StrokeLine(BPoint(x, y), BPoint(x + fmaxf(width, 1) - 1, y));
	view->SetHighColor(saved);
}

BString
Truncated(const BView* view, const char* text, float width)
{
	BString result(text != NULL ? text : "");
	if (view->StringWidth(result.String()) <= width)
		return result;
	BFont font;
	view->GetFont(&font);
	font.TruncateString(&result, B_TRUNCATE_END, width);
	return result;
}

std::vector<TextLine>
WrapText(const BView* view, const char* text, int32 length, float width, bool wrap)
{
	BFont font;
	view->GetFont(&font);
	CharWidths& widths = CharWidths::For(font);
	std::vector<TextLine> lines;
	// A text rectangle of no or negative width wraps every character; an empty line fits.
	width = fmaxf(width, 0);
	int32 start = 0;
	while (true) {
		// The line is stored before the test for the last one, so even empty text gives one line.
		TextLine line = LineAt(widths, text, length, start, width, wrap);
		lines.push_back(line);
		if (IsLastLine(line, length))
			break;
		start = line.next;
	}
	return lines;
}

// Through be_clipboard when the application has made it, so that its watchers hear of it.
status_t
GetClipboard(BString* text)
{
	if (be_clipboard == NULL)
		return Desktop::Get()->Backend()->GetClipboardText(text);
	if (!be_clipboard->Lock())
		return B_ERROR;
	const void* data;
	ssize_t length;
	status_t status = be_clipboard->Data()->FindData("text/plain", B_MIME_TYPE, &data, &length);
	// Copied before Unlock(), since the data belongs to the clipboard's message. If it holds no
	// text, the result is empty and the status still B_OK.
	text->SetTo(status == B_OK ? (const char*)data : "", status == B_OK ? (int32)length : 0);
	be_clipboard->Unlock();
	return B_OK;
}

void
SetClipboard(const char* text)
{
	if (be_clipboard == NULL) {
		Desktop::Get()->Backend()->SetClipboardText(text);
		return;
	}
	if (!be_clipboard->Lock())
		return;
	// Clearing, adding and committing happen under one lock; until Commit() the new text is only
	// in this object's message.
	be_clipboard->Clear();
	be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, text, (ssize_t)strlen(text));
	be_clipboard->Commit();
	be_clipboard->Unlock();
}

status_t
GetPrimarySelection(BString* text)
{
	return Desktop::Get()->Backend()->GetPrimaryText(text);
}

void
SetPrimarySelection(const char* text)
{
	Desktop::Get()->Backend()->SetPrimaryText(text);
}

} // namespace vkit
