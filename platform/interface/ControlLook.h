/*
 * How the kit's controls draw: the panel colour, one-pixel bevels, the focus colour and text
 * placed on its baseline. Shared by the controls; not part of the platform's API.
 */
#ifndef _VKIT_CONTROL_LOOK_H
#define _VKIT_CONTROL_LOOK_H

#include <GraphicsDefs.h>
#include <Rect.h>

#include <vector>

class BView;
class BFont;
class BString;

namespace vkit {

extern const rgb_color kPanelColor; // 216
extern const rgb_color kLightEdge;  // 255
extern const rgb_color kShadowEdge; // 152
extern const rgb_color kDarkEdge;   // 96
extern const rgb_color kBlack;
extern const rgb_color kWhite;
extern const rgb_color kFocusColor; // 0, 0, 229
extern const rgb_color kDisabledText;
extern const rgb_color kSelectedRow; // a mid grey

// A raised (or sunken) two-pixel bevel just inside rect, in the shades of the panel colour or
// of base.
void DrawBevel(BView* view, BRect rect, bool raised);
void DrawBevel(BView* view, BRect rect, bool raised, rgb_color base);
// A one-pixel frame: light top and left, dark bottom and right (swapped when sunken); the top
// right and bottom left corners take the top and left colour.
void DrawEdge(BView* view, BRect rect, bool raised, rgb_color dark);
void DrawEdge(BView* view, BRect rect, rgb_color topLeft, rgb_color bottomRight);
// The baseline that centres one line of the view's font in rect.
float CenteredBaseline(BView* view, BRect rect);
// The line height of the view's font (ascent + descent + leading, rounded up).
float LineHeight(const BView* view);
// Makes a view lower than its preferred height that high, keeping its top and width; for the
// controls that grow to their font when made or attached.
void GrowToPreferredHeight(BView* view);

// Gives the view its parent's colour as view and low colour, unless that is transparent.
void AdoptParentColor(BView* view);

// The frame of a view made without one (for the layout API): empty until the view is
// attached, when FitFrameless() gives it its preferred size.
BRect FramelessFrame();
void FitFrameless(BView* view);

// The blue focus mark under a label: from x, width long, just below the baseline.
void DrawFocusLine(BView* view, float x, float baseline, float width, float bottom);
// Text cut to the width with an ellipsis at its end (the whole text when it fits).
BString Truncated(const BView* view, const char* text, float width);

// Lines of text as they show in a given width: broken at newlines and, when wrapping, after
// the last blank that fits (a word wider than the line is broken where it must be).
struct TextLine {
	int32 start;
	int32 length; // without the newline or the blank that ends it
	int32 next;   // where the next line starts
};
std::vector<TextLine> WrapText(
	const BView* view, const char* text, int32 length, float width, bool wrap);

// The clipboard of the desktop, and its primary selection (what was selected last, which the
// middle button pastes).
status_t GetClipboard(BString* text);
void SetClipboard(const char* text);
status_t GetPrimarySelection(BString* text);
void SetPrimarySelection(const char* text);

} // namespace vkit

#endif // _VKIT_CONTROL_LOOK_H
