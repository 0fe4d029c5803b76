/*
 * BTextView: editable and selectable text, wrapped to its text rectangle, with undo and the
 * clipboard.
 */

#include <TextView.h>

#include <Cursor.h>
#include <ScrollView.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <AppDefs.h>
#include <Beep.h>
#include <Clipboard.h>
#include <Message.h>
#include <Messenger.h>
#include <ScrollBar.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/TextLayout.h"

#include <algorithm>
#include "interface/ViewLayout.h"

#include <LayoutUtils.h>

#include <ctype.h>

#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <new>

using vkit::TextLine;

namespace vkit {

// The one step that Undo() takes back, or forward again when redo.
struct TextUndo {
	undo_state kind = B_UNDO_UNAVAILABLE;
	// The byte offset where removed used to stand and where inserted stands now. Both strings
	// share it, so swapping one for the other at this offset is enough to go either way.
	int32 offset = 0;
	BString removed;
	BString inserted;
	// Set once the step has been taken back: the text then holds removed again, and the next
	// Undo() puts inserted in its place.
	bool redo = false;
};

} // namespace vkit

BTextView::BTextView(
	BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags) :
	BTextView(frame, name, textRect, NULL, NULL, resizingMode, flags)
{
}

BTextView::BTextView(BRect frame, const char* name, BRect textRect, const BFont* initialFont,
	const rgb_color* initialColor, uint32 resizingMode, uint32 flags) :
	BView(frame, name, resizingMode, flags),
	fTextRect(textRect),
	fLines(new std::vector<TextLine>()),
	fSelStart(0),
	fSelEnd(0),
	fAnchor(0),
	fScrollY(0),
	fScrollX(0),
	fLineHeight(0),
	fEditable(true),
	fSelectable(true),
	fWrap(true),
	fStylable(false),
	fSingleLine(false),
	fTracking(false),
	fClickUnit(1),
	fUnitStart(0),
	fUnitEnd(0),
	fRuns(new std::vector<text_run>()),
	fLineTops(new std::vector<float>()),
	fLineAscents(new std::vector<float>()),
	fStyledLayout(false),
	fUndo(new vkit::TextUndo()),
	fDisallowed(new std::vector<uint32>()),
	fMaxBytes(INT32_MAX),
	fTabWidth(28),
	fHighlightStart(0),
	fHighlightEnd(0),
	fAlignment(B_ALIGN_LEFT),
	fDoesUndo(true),
	fAutoindent(false),
	fCaretShown(true),
	fDropOffset(-1),
	fUserEdit(false)
{
	SetViewColor(vkit::kWhite);
	SetLowColor(vkit::kWhite);
	SetHighColor(vkit::kBlack);
	if (initialFont != NULL)
		SetFont(initialFont);
	// fRuns starts with one run and keeps at least one from here on. _RunAt() depends on it, since
	// it searches from the second run and falls back to the first.
	text_run run;
	run.offset = 0;
	GetFont(&run.font);
	run.color = initialColor != NULL ? *initialColor : vkit::kBlack;
	fRuns->push_back(run);
	// A negative offset means that no style is waiting at the caret. SetFontAndColor() sets one
	// for an empty selection, and moving the caret drops it again.
	fTypingRun.offset = -1;
	BCursor beam(B_CURSOR_ID_I_BEAM);
	SetViewCursor(&beam);
	_Relayout();
}

BTextView::BTextView(const char* name, uint32 flags) :
	BTextView(BRect(0, 0, -1, -1), name, BRect(0, 0, -1, -1), B_FOLLOW_NONE, flags)
{
}

BTextView::BTextView(
	const char* name, const BFont* initialFont, const rgb_color* initialColor, uint32 flags) :
	BTextView(name, flags)
{
	if (initialFont != NULL)
		SetFont(initialFont);
	if (initialColor != NULL)
		SetHighColor(*initialColor);
	_Relayout();
}

BSize
BTextView::MinSize()
{
	// At least one line high and three line heights wide; the extra 4 makes up for the 2 that
	// DoLayout() leaves above and below the text. A line height of 15 gives 45 by 19.
	float line = vkit::LineHeight(this);
	return BLayoutUtils::ComposeSize(ExplicitMinSize(), BSize(3 * line, line + 4));
}

BSize
BTextView::PreferredSize()
{
	if (!vkit::MadeWithoutFrame(this))
		return BView::PreferredSize();
	float line = vkit::LineHeight(this);
	return BLayoutUtils::ComposeSize(ExplicitPreferredSize(), BSize(20 * line, 5 * line + 4));
}

void
BTextView::DoLayout()
{
	BView::DoLayout();
	if (!vkit::MadeWithoutFrame(this))
		return;
	BRect bounds = Bounds();
	// The text is inset by 3 at the sides and 2 at top and bottom. In a view smaller than the
	// insets, fmaxf() holds the right and bottom edges at the left and top ones, so the rectangle
	// does not turn inside out. SetTextRect() then breaks the whole text anew.
	SetTextRect(BRect(3, 2, fmaxf(bounds.Width() - 3, 3), fmaxf(bounds.Height() - 2, 2)));
}

BTextView::~BTextView()
{
	delete fLines;
	delete fRuns;
	delete fLineTops;
	delete fLineAscents;
	delete fUndo;
	delete fDisallowed;
}

void
BTextView::AttachedToWindow()
{
	BView::AttachedToWindow();
	_Relayout();
}

// Breaks the whole text anew, for changes that can move any line: font, width, tabs or wrapping.
// An empty text still yields one empty line, and "a\n" yields two, {0, 1, 2} and {2, 0, 2}, so
// fLines is not empty afterwards. _LineOf() and PointAt() rely on that.
void
BTextView::_Relayout()
{
	fLineHeight = vkit::LineHeight(this);
	// The font the lines were measured in is remembered, so that _Reflow() can tell when the
	// view's font has changed and the unchanged lines can no longer be kept.
	GetFont(&fLayoutFont);
	fLines->clear();
	int32 length = fText.Length();
	for (int32 start = 0;;) {
		TextLine line = _BreakLine(start);
		fLines->push_back(line);
		if (vkit::IsLastLine(line, length))
			break;
		start = line.next;
	}
	_MeasureLines();
	ScrollChanged();
}

void
BTextView::_UpdateStyledLayout()
{
	// The lines that change are broken anew by the caller (_Reflow()): those in the view's
	// font measure the same either way.
	bool styled = false;
	// Runs that differ in colour alone leave the flag false, and the layout stays with one height
	// for all lines and no per-line tables. Callers that change fonts without changing text
	// compare the flag before and after, because switching it needs every line measured again.
	if (fStylable) {
		for (const text_run& run : *fRuns) {
			if (run.font != fLayoutFont) {
				styled = true;
				break;
			}
		}
	}
	fStyledLayout = styled;
}

TextLine
BTextView::_BreakLine(int32 start) const
{
	const char* text = fText.String();
	int32 length = fText.Length();
	bool wrap = fWrap && !fSingleLine;
	// A text rectangle of no or negative width wraps every character; an empty line fits.
	float width = fmaxf(fTextRect.Width(), 0);
	// Without wrapping, a line ends at a newline whatever its characters measure, so the runs need
	// not be followed even when their fonts differ.
	if (!fStyledLayout || !wrap) {
		return vkit::LineAt(
			vkit::CharWidths::For(fLayoutFont, fTabWidth), text, length, start, width, wrap);
	}
	// As vkit::LineAt() breaks, each character measured in its run's font.
	const std::vector<text_run>& runs = *fRuns;
	int32 run = _RunAt(start);
	// INT32_MAX stands for the end of the last run, so the loop below cannot step past the vector.
	// The run only moves forward, which fits WrappedLineAt(): it asks for offsets in rising order
	// from the line's start.
	int32 runEnd = run + 1 < (int32)runs.size() ? runs[run + 1].offset : INT32_MAX;
	vkit::CharWidths* widths = &vkit::CharWidths::For(runs[run].font, fTabWidth);
	auto widthsAt = [&](int32 at, bool* changed) -> vkit::CharWidths& {
		while (at >= runEnd) {
			*changed = true;
			run++;
			runEnd = run + 1 < (int32)runs.size() ? runs[run + 1].offset : INT32_MAX;
			widths = &vkit::CharWidths::For(runs[run].font, fTabWidth);
		}
		return *widths;
	};
	return vkit::WrappedLineAt(widthsAt, text, length, start, width);
}

void
BTextView::_MeasureLines()
{
	// In a styled layout fLineTops gets one entry more than there are lines, the last being the
	// bottom of the text: heights of 15 and 20 give 0, 15 and 35. In a plain layout both tables
	// stay empty, and tops come from multiplying fLineHeight.
	fLineTops->clear();
	fLineAscents->clear();
	if (!fStyledLayout)
		return;
	// One walk down the lines and the runs together; each font asked for its height once.
	const std::vector<text_run>& runs = *fRuns;
	std::vector<std::pair<const BFont*, font_height>> heights;
	auto heightOf = [&](const BFont& font) {
		// Fonts are compared by value, so runs that return to an earlier font reuse its height.
		// The pointers lead into fRuns, which must not change during this walk.
		for (const auto& known : heights) {
			if (*known.first == font)
				return known.second;
		}
		font_height metrics;
		font.GetHeight(&metrics);
		heights.emplace_back(&font, metrics);
		return metrics;
	};
	float top = 0;
	size_t run = 0;
	for (const TextLine& line : *fLines) {
		int32 end = line.start + (line.length > 0 ? line.length : 1);
		while (run + 1 < runs.size() && runs[run + 1].offset <= line.start)
			run++;
		// As vkit::LineHeight() measures a line, with the largest of each part.
		font_height most = {0, 0, 0};
		// The first run is measured even for an empty line, which thus gets the height of the
		// style in force there. The parts are maximised separately: ascents 12 and 10 with
		// descents 3 and 5 make a line of 17, though either font alone needs 15.
		for (size_t k = run; k < runs.size() && (k == run || runs[k].offset < end); k++) {
			font_height metrics = heightOf(runs[k].font);
			most.ascent = fmaxf(most.ascent, metrics.ascent);
			most.descent = fmaxf(most.descent, metrics.descent);
			most.leading = fmaxf(most.leading, metrics.leading);
		}
		fLineTops->push_back(top);
		fLineAscents->push_back(ceilf(most.ascent));
		top += ceilf(most.ascent + most.descent + most.leading);
	}
	fLineTops->push_back(top);
}

float
BTextView::_LineTop(int32 line) const
{
	if (!fStyledLayout)
		return line * fLineHeight;
	if (line < 0)
		return 0;
	// The index just past the last line finds the closing entry, the text's bottom, which
	// ContentHeight() and _Reflow() ask for.
	if (line >= (int32)fLineTops->size())
		return fLineTops->back();
	return (*fLineTops)[line];
}

float
BTextView::_HeightOfLine(int32 line) const
{
	if (!fStyledLayout || line < 0 || line + 1 >= (int32)fLineTops->size())
		return fLineHeight;
	return (*fLineTops)[line + 1] - (*fLineTops)[line];
}

float
BTextView::_LineAscent(int32 line) const
{
	if (!fStyledLayout || line < 0 || line >= (int32)fLineAscents->size()) {
		font_height height;
		fLayoutFont.GetHeight(&height);
		return ceilf(height.ascent);
	}
	return (*fLineAscents)[line];
}

int32
BTextView::_LineAtY(float y) const
{
	// y from the text's top, scrolling included.
	if (!fStyledLayout)
		return (int32)floorf(y / fLineHeight);
	if (y < 0)
		return -1;
	auto after = std::upper_bound(fLineTops->begin(), fLineTops->end(), y);
	return (int32)(after - fLineTops->begin()) - 1;
}

void
BTextView::_Reflow(int32 offset, int32 removed, int32 inserted)
{
	// The text has changed at offset: only the lines from the one before the change (its first
	// word may fit there now) down to where the lines fall as they fell before are broken anew.
	BFont font;
	GetFont(&font);
	std::vector<TextLine>& lines = *fLines;
	// Lines measured in another font cannot be reused, so everything is broken and drawn again.
	if (lines.empty() || font != fLayoutFont) {
		_Relayout();
		Invalidate();
		return;
	}
	int32 length = fText.Length();
	// Unchanged text after the change lies delta bytes from where it was. fLines still holds the
	// old offsets here, so an old start plus delta is compared with each new start.
	int32 delta = inserted - removed;
	int32 changeEnd = offset + inserted;

	int32 first = _LineOf(offset);
	if (first > 0)
		first--;
	// The index of the next old line that could be kept. Say one byte goes in at 3 and lines start
	// at 0, 10 and 20: the first line is broken again, the next begins at 11, which is 10 + 1, and
	// the walk stops there. The old lines are kept and moved to 11 and 21.
	size_t old = first + 1;
	std::vector<TextLine> fresh;
	int32 start = lines[first].start;
	while (true) {
		TextLine line = _BreakLine(start);
		// Past the change, a line that starts where one started before begins the same lines.
		while (old < lines.size() && lines[old].start + delta < line.start)
			old++;
		// Both conditions are needed. Before changeEnd an equal start proves nothing, since the
		// text after it differs; past it, an equal start means the same bytes in the same width,
		// and so the same lines to the end.
		if (line.start >= changeEnd && old < lines.size()
			&& lines[old].start + delta == line.start) {
			break;
		}
		fresh.push_back(line);
		if (vkit::IsLastLine(line, length)) {
			// The text ended before the new lines met the old ones, so no old line from first on
			// is kept.
			old = lines.size();
			break;
		}
		start = line.next;
	}
	for (size_t i = old; i < lines.size(); i++) {
		lines[i].start += delta;
		lines[i].next += delta;
	}
	float oldBelow = _LineTop((int32)old);
	size_t replaced = old - first;
	lines.erase(lines.begin() + first, lines.begin() + old);
	lines.insert(lines.begin() + first, fresh.begin(), fresh.end());
	_MeasureLines();
	ScrollChanged();
	// Only the lines broken anew are drawn again, unless the lines below them moved.
	int32 after = first + (int32)fresh.size();
	// An equal number of lines is not enough to leave the rest of the view alone: in a styled
	// layout a line broken anew may have become taller or lower, which shifts those below it.
	bool moved = fresh.size() != replaced || _LineTop(after) != oldBelow;
	float top = fTextRect.top + _LineTop(first) - fScrollY;
	float bottom = moved ? Bounds().bottom : fTextRect.top + _LineTop(after) - fScrollY - 1;
	BRect dirty = BRect(Bounds().left, top, Bounds().right, bottom) & Bounds();
	if (dirty.IsValid())
		Invalidate(dirty);
}

float
BTextView::_Width(int32 start, int32 length) const
{
	// From a line's start, so that tabs find their stops.
	if (!fStyledLayout) {
		BFont font;
		GetFont(&font);
		return vkit::CharWidths::For(font, fTabWidth).Width(fText.String() + start, length);
	}
	const std::vector<text_run>& runs = *fRuns;
	const char* text = fText.String();
	int32 end = start + length;
	int32 run = _RunAt(start);
	int32 runEnd = run + 1 < (int32)runs.size() ? runs[run + 1].offset : INT32_MAX;
	vkit::CharWidths* widths = &vkit::CharWidths::For(runs[run].font, fTabWidth);
	float pen = 0;
	uint32 previous = 0;
	for (int32 at = start; at < end;) {
		while (at >= runEnd) {
			run++;
			runEnd = run + 1 < (int32)runs.size() ? runs[run + 1].offset : INT32_MAX;
			widths = &vkit::CharWidths::For(runs[run].font, fTabWidth);
			// Kerning stops where the font changes, just as it does in WrappedLineAt(), so that a
			// position measured here agrees with where the line was broken.
			previous = 0;
		}
		widths->Advance(text, end, &at, &previous, &pen);
	}
	return pen;
}

int32
BTextView::_LineOf(int32 offset) const
{
	// The last line that starts at or before offset.
	const std::vector<TextLine>& lines = *fLines;
	auto after = std::upper_bound(lines.begin() + 1, lines.end(), offset,
		[](int32 value, const TextLine& line) { return value < line.start; });
	return (int32)(after - lines.begin()) - 1;
}

// Gives the top left of the caret's place in view coordinates, with scrolling taken off, and the
// height of its line when asked. OffsetAt() is the way back from a point.
BPoint
BTextView::PointAt(int32 offset, float* height) const
{
	int32 line = _LineOf(offset);
	const TextLine& text = (*fLines)[line];
	int32 inLine = offset - text.start;
	// An offset past the text's end falls in the last line and is held at that line's end.
	if (inLine > text.length)
		inLine = text.length;
	float x = _LineLeft(line) + _Width(text.start, inLine);
	float y = fTextRect.top + _LineTop(line) - fScrollY;
	if (height != NULL)
		*height = _HeightOfLine(line);
	return BPoint(x, y);
}

// Finds the boundary between characters nearest to the point, on the line at its height. Points
// above the text give 0, points below it the text's length, and points right of a line its end, in
// front of the newline or blank that broke it.
int32
BTextView::OffsetAt(BPoint point) const
{
	int32 line = _LineAtY(point.y + fScrollY - fTextRect.top);
	if (line < 0)
		return 0;
	if (line >= (int32)fLines->size())
		return fText.Length();
	const TextLine& text = (*fLines)[line];
	float x = point.x - _LineLeft(line);
	const char* string = fText.String();
	const std::vector<text_run>& runs = *fRuns;
	int32 run = fStyledLayout ? _RunAt(text.start) : 0;
	int32 runEnd =
		fStyledLayout && run + 1 < (int32)runs.size() ? runs[run + 1].offset : INT32_MAX;
	vkit::CharWidths* widths =
		&vkit::CharWidths::For(fStyledLayout ? runs[run].font : fLayoutFont, fTabWidth);
	int32 end = text.start + text.length;
	float previous = 0;
	float width = 0;
	uint32 before = 0;
	for (int32 at = text.start; at < end;) {
		while (at >= runEnd) {
			run++;
			runEnd = run + 1 < (int32)runs.size() ? runs[run + 1].offset : INT32_MAX;
			widths = &vkit::CharWidths::For(runs[run].font, fTabWidth);
			before = 0;
		}
		int32 next = at;
		widths->Advance(string, end, &next, &before, &width);
		// The middle of the character decides. With characters 10 wide, x = 14 passes the first
		// middle at 5 but not the second at 15, so the result is the boundary after the first
		// character. Advance() moves by whole characters, so the result does not fall inside one.
		if (x < (previous + width) / 2)
			return at;
		previous = width;
		at = next;
	}
	return end;
}

int32
BTextView::OffsetAt(int32 line) const
{
	if (line < 0)
		return 0;
	if (line >= (int32)fLines->size())
		return fText.Length();
	return (*fLines)[line].start;
}

int32
BTextView::LineAt(int32 offset) const
{
	return _LineOf(offset < 0 ? 0 : offset > fText.Length() ? fText.Length() : offset);
}

int32
BTextView::LineAt(BPoint point) const
{
	int32 line = _LineAtY(point.y + fScrollY - fTextRect.top);
	int32 last = (int32)fLines->size() - 1;
	return line < 0 ? 0 : line > last ? last : line;
}

float
BTextView::_LineLeft(int32 line) const
{
	float left = fTextRect.left - fScrollX;
	if (fAlignment == B_ALIGN_LEFT || line < 0 || line >= (int32)fLines->size())
		return left;
	const TextLine& text = (*fLines)[line];
	float room = fTextRect.Width() - _Width(text.start, text.length);
	// A line as wide as the text rectangle or wider starts at the left whatever the alignment, so
	// that its beginning is not pushed out. When centred, half the room is rounded down to a whole
	// pixel: 59 gives 29.
	if (room <= 0)
		return left;
	return left + (fAlignment == B_ALIGN_RIGHT ? room : floorf(room / 2));
}

void
BTextView::Draw(BRect update)
{
	const char* string = fText.String();
	font_height height;
	GetFontHeight(&height);
	rgb_color highlight = tint_color(vkit::kWhite, B_HIGHLIGHT_BACKGROUND_TINT);
	bool focused = IsFocus() && Window() != NULL && Window()->IsActive();
	float bottom = fminf(Bounds().bottom, update.bottom);
	// Only the lines in sight are drawn.
	int32 firstLine = _LineAtY(fmaxf(Bounds().top, update.top) + fScrollY - fTextRect.top) - 1;
	const std::vector<text_run>& runs = *fRuns;
	for (size_t i = firstLine > 0 ? firstLine : 0; i < fLines->size(); i++) {
		const TextLine& line = (*fLines)[i];
		float top = fTextRect.top + _LineTop((int32)i) - fScrollY;
		float lineHeight = _HeightOfLine((int32)i);
		if (top > bottom)
			break;
		if (top + lineHeight < 0)
			continue;
		float left = _LineLeft((int32)i);
		// The selection, and a range the program highlights, behind the text.
		auto fillRange = [&](int32 start, int32 end) {
			int32 from = start > line.start ? start : line.start;
			// Clipped at line.next and not at the end of the visible text, so that the newline or
			// blank that ended the line counts as part of it.
			int32 to = end < line.next ? end : line.next;
			if (start == end || from >= to)
				return;
			float x0 = left + _Width(line.start, from - line.start);
			float x1 = left
				+ _Width(
					line.start, (to > line.start + line.length ? line.length : to - line.start));
			// A selected line end shows as 4 more pixels. For the line {0, 3, 4} and a selection
			// from 0 to 10, three characters are measured and the 4 added; a selected empty line
			// would otherwise show nothing.
			if (to > line.start + line.length)
				x1 += 4;
			SetHighColor(highlight);
			FillRect(BRect(x0, top, x1 - 1, top + lineHeight - 1));
		};
		if (fSelectable)
			fillRange(fSelStart, fSelEnd);
		fillRange(fHighlightStart, fHighlightEnd);
		SetLowColor(ViewColor());
		float baseline = top + _LineAscent((int32)i);
		int32 end = line.start + line.length;
		// One run and no tab: the whole line goes out in one call, which lays out just the
		// characters between the edges of the update.
		if (runs.size() == 1 && memchr(string + line.start, '\t', line.length) == NULL) {
			SetHighColor(runs[0].color);
			vkit::DrawVisibleText(this, string + line.start, line.length, BPoint(left, baseline),
				update.left, update.right);
			continue;
		}
		// In pieces: each run in its font and colour, and the text between tabs where the
		// tabs put it, the pen walked once along the line.
		int32 run = _RunAt(line.start);
		int32 runEnd = run + 1 < (int32)runs.size() ? runs[run + 1].offset : INT32_MAX;
		vkit::CharWidths* widths =
			&vkit::CharWidths::For(fStyledLayout ? runs[run].font : fLayoutFont, fTabWidth);
		float pen = 0, piecePen = 0;
		uint32 previous = 0;
		// The piece not yet drawn: where it starts, the run it is in, and, in piecePen, how far
		// from the line's left it begins. flush() draws it up to a given offset; whoever calls it
		// then starts the next piece.
		int32 pieceStart = line.start, pieceRun = run;
		auto flush = [&](int32 to) {
			if (to > pieceStart) {
				SetHighColor(runs[pieceRun].color);
				if (fStyledLayout)
					SetFont(&runs[pieceRun].font);
				vkit::DrawVisibleText(this, string + pieceStart, to - pieceStart,
					BPoint(left + piecePen, baseline), update.left, update.right);
			}
		};
		for (int32 at = line.start; at < end;) {
			if (at >= runEnd) {
				flush(at);
				while (at >= runEnd) {
					run++;
					runEnd = run + 1 < (int32)runs.size() ? runs[run + 1].offset : INT32_MAX;
				}
				if (fStyledLayout)
					widths = &vkit::CharWidths::For(runs[run].font, fTabWidth);
				previous = 0;
				pieceStart = at;
				piecePen = pen;
				pieceRun = run;
			}
			// Read before Advance() moves at past the character. For "ab\tc" with tab stops at 28,
			// "ab" is drawn at 0, the tab moves the pen to 28, and the new piece starts behind the
			// tab, which is itself not drawn.
			bool tab = string[at] == '\t';
			if (tab)
				flush(at);
			widths->Advance(string, end, &at, &previous, &pen);
			if (tab) {
				pieceStart = at;
				piecePen = pen;
				pieceRun = run;
			}
		}
		flush(end);
	}
	// The pieces left the view in the font of the last run drawn. Without this, _Reflow() would
	// take it for a new font and lay out the whole text at the next edit.
	if (fStyledLayout)
		SetFont(&fLayoutFont);
	if (focused && fEditable && fSelStart == fSelEnd && fCaretShown) {
		float caretHeight;
		BPoint caret = PointAt(fSelStart, &caretHeight);
		SetHighColor(vkit::kBlack);
		StrokeLine(caret, caret + BPoint(0, caretHeight - 1));
	}
	if (fDropOffset >= 0) {
		float caretHeight;
		BPoint caret = PointAt(fDropOffset, &caretHeight);
		SetHighColor(vkit::kBlack);
		StrokeLine(caret, caret + BPoint(0, caretHeight - 1));
	}
}

bool
BTextView::AcceptsDrop(const BMessage* message)
{
	const void* data;
	ssize_t size;
	return fEditable && message != NULL
		&& message->FindData("text/plain", B_MIME_TYPE, &data, &size) == B_OK;
}

void
BTextView::_SetDropOffset(int32 offset)
{
	if (offset == fDropOffset)
		return;
	// The strips around the old mark and the new one are both drawn again; -1 stands for no mark
	// and has no strip.
	for (int32 at : {fDropOffset, offset}) {
		if (at < 0)
			continue;
		float caretHeight;
		BPoint caret = PointAt(at, &caretHeight);
		Invalidate(BRect(caret.x - 1, caret.y, caret.x + 1, caret.y + caretHeight));
	}
	fDropOffset = offset;
}

void
BTextView::Pulse()
{
	BView::Pulse();
	if (!IsFocus() || !fEditable || fSelStart != fSelEnd)
		return;
	// Blinks just while there is a caret to show. _MoveCaret(), _Edit() and Select() set the flag
	// back to true, so the caret is visible right after it moves.
	fCaretShown = !fCaretShown;
	float caretHeight;
	BPoint caret = PointAt(fSelStart, &caretHeight);
	Invalidate(BRect(caret.x - 1, caret.y, caret.x + 1, caret.y + caretHeight));
}

namespace {

// Drags the selected text as the platform's programs drag text: B_MIME_DATA with the text as
// "text/plain", the selected lines' outline following the pointer.
void
drag_selection(BTextView* view)
{
	int32 start, end;
	view->GetSelection(&start, &end);
	BMessage drag(B_MIME_DATA);
	drag.AddData("text/plain", B_MIME_TYPE, view->Text() + start, end - start);
	float startHeight = 0, endHeight = 0;
	BPoint first = view->PointAt(start, &startHeight);
	BPoint last = view->PointAt(end, &endHeight);
	BRect outline(first.x, first.y, last.x, last.y + endHeight - 1);
	// A selection on one line is outlined from its first to its last character. Over several lines
	// those two points say nothing about the width, so the outline takes that of the text
	// rectangle.
	if (last.y > first.y) {
		outline.left = view->TextRect().left;
		outline.right = view->TextRect().right;
	}
	view->DragMessage(&drag, outline, view);
}

} // namespace

void
BTextView::MouseDown(BPoint where)
{
	if (!fSelectable && !fEditable)
		return;
	MakeFocus(true);
	int32 modifiers = 0, clicks = 1, buttons = B_PRIMARY_MOUSE_BUTTON;
	BMessage* message = Window()->CurrentMessage();
	if (message != NULL) {
		message->FindInt32("modifiers", &modifiers);
		message->FindInt32("clicks", &clicks);
		message->FindInt32("buttons", &buttons);
	}
	int32 offset = OffsetAt(where);
	if ((buttons & B_TERTIARY_MOUSE_BUTTON) != 0) {
		// The middle button pastes the primary selection where it is clicked.
		BString text;
		if (fEditable && vkit::GetPrimarySelection(&text) == B_OK && text.Length() > 0) {
			// The caret moves first, so that the paste goes in at the click and does not replace
			// the selection that was there. The press ends here and starts no tracking.
			_MoveCaret(offset, false);
			_ReplaceSelection(text.String(), text.Length(), B_UNDO_PASTE);
		}
		return;
	}
	bool shift = (modifiers & B_SHIFT_KEY) != 0;
	if (!shift && clicks == 1 && fSelStart < fSelEnd && offset >= fSelStart && offset < fSelEnd
		&& (buttons & B_PRIMARY_MOUSE_BUTTON) != 0) {
		// A press on the selection drags it once the pointer moves; let go at once, it puts
		// the caret there.
		fClickUnit = 0;
		fUnitStart = offset;
		fTracking = true;
		SetMouseEventMask(B_POINTER_EVENTS);
		return;
	}
	// Sets what dragging selects by: 1 characters, 2 words, 3 lines. Shift extends by characters
	// whatever the click count. It must be set before _UnitAt(), which reads it.
	fClickUnit = shift ? 1 : clicks >= 3 ? 3 : clicks == 2 ? 2 : 1;
	if (fClickUnit == 1) {
		_MoveCaret(offset, shift);
	} else {
		_UnitAt(_CharAt(where, offset), &fUnitStart, &fUnitEnd);
		fAnchor = fUnitStart;
		_MoveCaret(fUnitEnd, true);
	}
	fTracking = true;
	// The view keeps receiving pointer events outside its bounds until the button is let go, so a
	// selection can be drawn out past the edge and MouseUp() still ends it.
	SetMouseEventMask(B_POINTER_EVENTS);
}

void
BTextView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	// A drag over the view shows where its text would go; leaving, or a move without one
	// (the drag ended elsewhere), takes the mark away.
	bool over = transit != B_EXITED_VIEW && transit != B_OUTSIDE_VIEW;
	_SetDropOffset(dragMessage != NULL && over && AcceptsDrop(dragMessage) ? OffsetAt(where) : -1);
	if (!fTracking)
		return;
	int32 offset = OffsetAt(where);
	if (fClickUnit == 0) {
		if (offset != fUnitStart) {
			// Tracking ends before the drag begins, so that the moves during the drag do not
			// change the selection being dragged, nor its MouseUp() place the caret.
			fTracking = false;
			drag_selection(this);
		}
		return;
	}
	if (fClickUnit == 1) {
		_MoveCaret(offset, true);
		return;
	}
	// By whole words or lines, from the one first clicked to the one under the pointer.
	int32 start, end;
	_UnitAt(_CharAt(where, offset), &start, &end);
	// Going backwards, the anchor changes to the far end of the first unit so that it stays
	// selected. With the first word at [10, 15), a pointer on [4, 8) selects 4 to 15, and one on
	// [20, 25) selects 10 to 25.
	if (start < fUnitStart) {
		fAnchor = fUnitEnd;
		_MoveCaret(start, true);
	} else {
		fAnchor = fUnitStart;
		_MoveCaret(end > fUnitEnd ? end : fUnitEnd, true);
	}
}

void
BTextView::MouseUp(BPoint)
{
	if (fTracking && fClickUnit == 0)
		_MoveCaret(fUnitStart, false);
	else if (fTracking)
		_SelectionToPrimary();
	fTracking = false;
}

namespace {

// What kind of character starts at the byte: 0 a line break, 1 a blank, 2 a letter or digit
// (or any character beyond ASCII), 3 anything else.
int
char_class(char c)
{
	uint8 byte = (uint8)c;
	if (c == '\n')
		return 0;
	if (c == ' ' || c == '\t')
		return 1;
	// Bytes of 0x80 and above count as letters, so a character of several bytes is not split by
	// FindWord(). isalnum() gets the unsigned value, as a negative char is outside its range.
	if (byte >= 0x80 || isalnum(byte) || c == '_')
		return 2;
	return 3;
}

} // namespace

// Widens from the character at offset to its neighbours of the same class. In "foo  bar" offset 1
// gives [0, 3) and offset 3 the blanks [3, 5). On a line break, or in an empty text, the range
// found is empty.
void
BTextView::FindWord(int32 offset, int32* fromOffset, int32* toOffset)
{
	const char* text = fText.String();
	int32 length = fText.Length();
	if (offset < 0)
		offset = 0;
	if (offset > length)
		offset = length;
	// The character at the offset; at the end of the text, the last one.
	int32 at = offset == length && offset > 0 ? offset - 1 : offset;
	int32 start = at, end = at;
	if (length > 0 && char_class(text[at]) != 0) {
		int kind = char_class(text[at]);
		while (start > 0 && char_class(text[start - 1]) == kind)
			start--;
		while (end < length && char_class(text[end]) == kind)
			end++;
	}
	if (fromOffset != NULL)
		*fromOffset = start;
	if (toOffset != NULL)
		*toOffset = end;
}

int32
BTextView::_CharAt(BPoint where, int32 offset) const
{
	// The caret goes to the nearest boundary; the character is the one the point is on.
	if (offset > 0 && where.x < PointAt(offset).x)
		return _PreviousChar(offset);
	return offset;
}

void
BTextView::_UnitAt(int32 offset, int32* start, int32* end)
{
	if (fClickUnit == 2) {
		FindWord(offset, start, end);
		return;
	}
	// A line as it is wrapped on screen, not the paragraph. Its end includes the newline or blank
	// that broke it, so dragging by lines leaves no gaps.
	const vkit::TextLine& line = (*fLines)[_LineOf(offset)];
	*start = line.start;
	*end = line.next > line.start + line.length ? line.next : line.start + line.length;
}

void
BTextView::_SelectionToPrimary()
{
	// An empty selection leaves the primary selection as it was, so clicking somewhere does not
	// wipe what could still be pasted.
	if (fSelStart < fSelEnd) {
		BString selected(fText.String() + fSelStart, fSelEnd - fSelStart);
		vkit::SetPrimarySelection(selected.String());
	}
}

void
BTextView::_MoveCaret(int32 offset, bool extend)
{
	if (offset < 0)
		offset = 0;
	if (offset > fText.Length())
		offset = fText.Length();
	// The anchor is the end of the selection that stays put. Extending keeps it and orders the two
	// ends, so fSelStart is not above fSelEnd whichever way the caret goes.
	if (!extend)
		fAnchor = offset;
	int32 start = fAnchor < offset ? fAnchor : offset;
	int32 end = fAnchor < offset ? offset : fAnchor;
	fCaretShown = true;
	if (start != fSelStart || end != fSelEnd) {
		fSelStart = start;
		fSelEnd = end;
		// A style set at the old caret does not follow to a new place. When neither end changes it
		// is kept.
		fTypingRun.offset = -1;
		Invalidate();
	}
	_KeepCaretVisible();
}

int32
BTextView::_PreviousChar(int32 offset) const
{
	const char* string = fText.String();
	if (offset <= 0)
		return 0;
	offset--;
	// Continuation bytes of UTF-8 have 10 as their top bits. For a character stored as 0xC3 0xA9,
	// offset 2 steps to 1, sees such a byte, and goes on to 0.
	while (offset > 0 && ((uint8)string[offset] & 0xc0) == 0x80)
		offset--;
	return offset;
}

int32
BTextView::_NextChar(int32 offset) const
{
	const char* string = fText.String();
	int32 length = fText.Length();
	if (offset >= length)
		return length;
	offset++;
	while (offset < length && ((uint8)string[offset] & 0xc0) == 0x80)
		offset++;
	return offset;
}

void
BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes < 1)
		return;
	int32 modifiers = 0;
	if (Window() != NULL && Window()->CurrentMessage() != NULL)
		Window()->CurrentMessage()->FindInt32("modifiers", &modifiers);
	bool shift = (modifiers & B_SHIFT_KEY) != 0;
	bool command = (modifiers & (B_COMMAND_KEY | B_CONTROL_KEY)) != 0;
	// The caret: the end of the selection that moves.
	int32 caret = fAnchor == fSelStart ? fSelEnd : fSelStart;
	char key = bytes[0];
	if (command && numBytes == 1) {
		// Setting this bit makes an ASCII capital small, 'A' (0x41) becoming 'a' (0x61), so the
		// shortcuts also work with Shift or Caps Lock on.
		switch (key | 0x20) {
			case 'a':
				SelectAll();
				_SelectionToPrimary();
				return;
			case 'c':
				Copy();
				return;
			case 'x':
				if (fEditable)
					Cut();
				return;
			case 'v':
				if (fEditable)
					Paste();
				return;
			case 'z':
				if (fEditable)
					Undo(NULL);
				return;
			default:
				BView::KeyDown(bytes, numBytes);
				return;
		}
	}
	switch (key) {
		case B_LEFT_ARROW:
			// Without Shift, an arrow key first collapses a selection to the side it points to and
			// moves no further.
			if (!shift && fSelStart != fSelEnd)
				_MoveCaret(fSelStart, false);
			else
				_MoveCaret(_PreviousChar(caret), shift);
			if (shift)
				_SelectionToPrimary();
			return;
		case B_RIGHT_ARROW:
			if (!shift && fSelStart != fSelEnd)
				_MoveCaret(fSelEnd, false);
			else
				_MoveCaret(_NextChar(caret), shift);
			if (shift)
				_SelectionToPrimary();
			return;
		case B_UP_ARROW:
		case B_DOWN_ARROW:
		{
			if (fSingleLine) {
				BView::KeyDown(bytes, numBytes);
				return;
			}
			float lineHeight;
			BPoint point = PointAt(caret, &lineHeight);
			// A point just above this line, or just below its height, lies in the neighbouring
			// line, where OffsetAt() finds the boundary nearest to the same x. Past the last line
			// it gives the end of the text; above the first, the caret goes to the start.
			point.y += key == B_UP_ARROW ? -1 : lineHeight + 1;
			if (point.y + fScrollY < fTextRect.top)
				_MoveCaret(0, shift);
			else
				_MoveCaret(OffsetAt(point), shift);
			return;
		}
		case B_HOME:
			_MoveCaret((*fLines)[_LineOf(caret)].start, shift);
			return;
		case B_END:
		{
			const TextLine& line = (*fLines)[_LineOf(caret)];
			_MoveCaret(line.start + line.length, shift);
			return;
		}
		case B_BACKSPACE:
			if (!fEditable)
				return;
			// At the start of the text with nothing selected, _Edit() gets an empty range and no
			// text, and returns without touching the undo step.
			if (fSelStart == fSelEnd && fSelStart > 0)
				_Edit(B_UNDO_TYPING, _PreviousChar(fSelStart), fSelStart, NULL, 0);
			else
				_Edit(B_UNDO_TYPING, fSelStart, fSelEnd, NULL, 0);
			return;
		case B_DELETE:
			if (!fEditable)
				return;
			if (fSelStart == fSelEnd)
				_Edit(B_UNDO_TYPING, fSelStart, _NextChar(fSelStart), NULL, 0);
			else
				_Edit(B_UNDO_TYPING, fSelStart, fSelEnd, NULL, 0);
			return;
		case B_ENTER:
		{
			if (fSingleLine || !fEditable) {
				BView::KeyDown(bytes, numBytes);
				return;
			}
			// With autoindent, the new line begins with the blanks that began this one.
			BString line("\n");
			if (fAutoindent) {
				// The search goes back to a newline, so the indent is that of the paragraph and
				// not of the wrapped line. Blanks past the caret are not counted: after "\t\tfoo"
				// Enter inserts "\n\t\t", but with the caret between the two tabs just "\n\t".
				const char* text = fText.String();
				int32 start = fSelStart;
				while (start > 0 && text[start - 1] != '\n')
					start--;
				int32 end = start;
				while (end < fSelStart && (text[end] == ' ' || text[end] == '\t'))
					end++;
				line.Append(text + start, end - start);
			}
			_ReplaceSelection(line.String(), line.Length());
			return;
		}
		case B_TAB:
		case B_ESCAPE:
		case B_PAGE_UP:
		case B_PAGE_DOWN:
		case B_INSERT:
		case B_FUNCTION_KEY:
			BView::KeyDown(bytes, numBytes);
			return;
		default:
			break;
	}
	// Remaining control characters, and everything typed into a text that is not editable, are
	// left to BView.
	if ((uint8)key < 0x20 || !fEditable) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	int32 at = 0;
	uint32 character = vkit::decode_utf8(bytes, numBytes, &at);
	if (std::find(fDisallowed->begin(), fDisallowed->end(), character) != fDisallowed->end()) {
		beep();
		return;
	}
	_ReplaceSelection(bytes, numBytes);
}

void
BTextView::_ReplaceSelection(
	const char* text, int32 length, undo_state kind, const text_run_array* runs)
{
	_Edit(kind, fSelStart, fSelEnd, text, length, runs);
}

// The path for changes the user makes: it replaces [from, to) with text, puts the caret behind
// what went in, scrolls to it and records the undo step. InsertText() and DeleteText() do the work
// on the text, its runs and its lines.
void
BTextView::_Edit(undo_state kind, int32 from, int32 to, const char* text, int32 length,
	const text_run_array* given)
{
	int32 before = fText.Length();
	from = from < 0 ? 0 : from > before ? before : from;
	to = to < from ? from : to > before ? before : to;
	if (from == to && length <= 0)
		return;
	// Copied before DeleteText(), since the undo step needs the bytes afterwards.
	BString removed(fText.String() + from, to - from);
	// What is typed takes the style set at the caret, if any.
	text_run style = fTypingRun;
	// Tells InsertText() and DeleteText() that the change is recorded here. Otherwise they would
	// clear the undo step, as they do for changes made by the program.
	fUserEdit = true;
	if (from != to)
		DeleteText(from, to);
	if (text != NULL && length > 0) {
		text_run_array runs;
		runs.count = 1;
		runs.runs[0] = style;
		runs.runs[0].offset = 0;
		if (given != NULL && fStylable)
			InsertText(text, length, from, given);
		else
			InsertText(text, length, from, style.offset >= 0 && fStylable ? &runs : NULL);
	}
	fUserEdit = false;
	// Measured from the length, as InsertText() may cut the text to fMaxBytes. With 10 bytes, 2
	// removed and a limit of 12, inserting 5 leaves 12, so 12 - 8 = 4 went in.
	int32 inserted = fText.Length() - (before - (to - from));
	fSelStart = fSelEnd = fAnchor = from + inserted;
	fTypingRun = style;
	if (fTypingRun.offset >= 0)
		fTypingRun.offset = fSelStart;
	fCaretShown = true;
	_KeepCaretVisible();
	if (!fDoesUndo)
		return;
	vkit::TextUndo& undo = *fUndo;
	int32 typedEnd = undo.offset + undo.inserted.Length();
	// Typing is gathered into one step while it stays at its end. "a" then "b" typed at 5 give
	// offset 5 and inserted "ab"; two Backspaces empty it again, and a third moves offset to 4 and
	// puts the lost character in front of removed. A step already taken back is not extended.
	bool typing = kind == B_UNDO_TYPING && undo.kind == B_UNDO_TYPING && !undo.redo;
	if (typing && from == to && from == typedEnd) {
		// Typing on: one step.
		undo.inserted.Append(fText.String() + from, inserted);
	} else if (typing && inserted == 0 && to == typedEnd && from >= undo.offset) {
		// Backspace over what was typed.
		undo.inserted.Truncate(from - undo.offset);
	} else if (typing && inserted == 0 && to == typedEnd && undo.inserted.Length() == 0) {
		// Backspace on, before where typing began.
		undo.removed.Prepend(removed);
		undo.offset = from;
	} else {
		// One step is kept, so this replaces the one before it.
		undo.kind = kind;
		undo.offset = from;
		undo.removed = removed;
		undo.inserted.SetTo(fText.String() + from, inserted);
		undo.redo = false;
	}
}

// Puts text in at offset, or at the end when offset is out of range, and brings what depends on it
// up to date in a fixed order: bytes, then runs, then selection, then lines. The runs read the new
// length, and breaking lines reads the runs.
void
BTextView::InsertText(const char* text, int32 length, int32 offset, const text_run_array* runs)
{
	if (offset < 0 || offset > fText.Length())
		offset = fText.Length();
	if (text == NULL || length <= 0)
		return;
	int32 oldLength = fText.Length();
	// No more than the most bytes, and no character cut in two.
	if (length > fMaxBytes - oldLength) {
		length = fMaxBytes - oldLength;
		// If the first byte left out is a continuation byte, the cut falls inside a character.
		// With room for 3 bytes and a two-byte character starting at byte 2, the length goes back
		// from 3 to 2 and that character is left out whole.
		while (length > 0 && ((uint8)text[length] & 0xc0) == 0x80)
			length--;
		if (length <= 0)
			return;
	}
	if (!fUserEdit)
		_ClearUndo();
	// Every byte goes in, NUL bytes too (they show as U+FFFD).
	char* chars = fText.LockBuffer(oldLength + length);
	if (chars == NULL)
		return;
	// The tail moves up before the new bytes are copied into the gap; source and target overlap,
	// hence memmove().
	memmove(chars + offset + length, chars + offset, oldLength - offset);
	memcpy(chars + offset, text, length);
	if (fSingleLine) {
		for (int32 i = offset; i < offset + length; i++) {
			if (chars[i] == '\n')
				chars[i] = ' ';
		}
	}
	fText.UnlockBuffer(oldLength + length);
	int32 added = length;
	_RunsInserted(offset, added, runs);
	// An end exactly at offset moves too, so text put in at the caret ends up before the caret.
	if (fSelStart >= offset)
		fSelStart += added;
	if (fSelEnd >= offset)
		fSelEnd += added;
	if (fAnchor >= offset)
		fAnchor += added;
	_Reflow(offset, 0, added);
}

void
BTextView::DeleteText(int32 from, int32 to)
{
	if (from < 0)
		from = 0;
	if (to > fText.Length())
		to = fText.Length();
	if (from >= to)
		return;
	if (!fUserEdit)
		_ClearUndo();
	fText.Remove(from, to - from);
	_RunsDeleted(from, to);
	// Offsets behind the range move back, those inside it go to its start. Deleting [3, 7) turns
	// 10 into 6 and 5 into 3, and leaves 2 alone.
	auto adjust = [from, to](int32 offset) {
		return offset >= to ? offset - (to - from) : offset > from ? from : offset;
	};
	fSelStart = adjust(fSelStart);
	fSelEnd = adjust(fSelEnd);
	fAnchor = adjust(fAnchor);
	_Reflow(from, to - from, 0);
}

void
BTextView::SetText(const char* text, const text_run_array* runs)
{
	SetText(text, text != NULL ? (int32)strlen(text) : 0, runs);
}

void
BTextView::SetText(const char* text, int32 length, const text_run_array* runs)
{
	DeleteText(0, fText.Length());
	fSelStart = fSelEnd = fAnchor = 0;
	if (text != NULL && length > 0)
		InsertText(text, length, 0, runs);
	// InsertText() pushed the caret, which stood at 0, behind the new text; it goes back to the
	// start.
	fSelStart = fSelEnd = fAnchor = 0;
	fScrollY = fScrollX = 0;
	ScrollChanged();
	Invalidate();
}

const char*
BTextView::Text() const
{
	return fText.String();
}

int32
BTextView::TextLength() const
{
	return fText.Length();
}

void
BTextView::Insert(const char* text, const text_run_array* runs)
{
	Insert(text, text != NULL ? (int32)strlen(text) : 0, runs);
}

void
BTextView::Insert(const char* text, int32 length, const text_run_array* runs)
{
	// At the insertion point, the selection left where it was.
	if (text == NULL || length <= 0)
		return;
	int32 at = fSelStart;
	InsertText(text, length, at, runs);
	fSelStart = fSelEnd = fAnchor = at + length;
	Invalidate();
}

void
BTextView::Insert(int32 offset, const char* text, int32 length, const text_run_array* runs)
{
	if (text != NULL && length > 0)
		InsertText(text, length, offset, runs);
}

void
BTextView::Delete()
{
	Delete(fSelStart, fSelEnd);
}

void
BTextView::Delete(int32 start, int32 finish)
{
	DeleteText(start, finish);
	_KeepCaretVisible();
}

void
BTextView::Select(int32 start, int32 finish)
{
	int32 length = fText.Length();
	start = start < 0 ? 0 : start > length ? length : start;
	// A finish before start gives a caret at start, not a swapped range. The anchor is at start,
	// so extending with the keys moves the other end.
	finish = finish < start ? start : finish > length ? length : finish;
	fSelStart = fAnchor = start;
	fSelEnd = finish;
	fTypingRun.offset = -1;
	fCaretShown = true;
	Invalidate();
}

void
BTextView::SelectAll()
{
	Select(0, fText.Length());
}

void
BTextView::GetSelection(int32* start, int32* finish) const
{
	if (start != NULL)
		*start = fSelStart;
	if (finish != NULL)
		*finish = fSelEnd;
}

void
BTextView::Copy()
{
	if (fSelStart == fSelEnd)
		return;
	BString selected(fText.String() + fSelStart, fSelEnd - fSelStart);
	// The lock is tried last, so this branch is not left holding it. Without styles, or without a
	// clipboard to lock, plain text alone is put there.
	if (!fStylable || be_clipboard == NULL || !be_clipboard->Lock()) {
		vkit::SetClipboard(selected.String());
		return;
	}
	// With its runs, for the text views that paste them.
	be_clipboard->Clear();
	BMessage* data = be_clipboard->Data();
	data->AddData("text/plain", B_MIME_TYPE, selected.String(), selected.Length());
	int32 size = 0;
	text_run_array* runs = RunArray(fSelStart, fSelEnd);
	void* flat = FlattenRunArray(runs, &size);
	if (flat != NULL)
		data->AddData("application/x-vnd.Be-text_run_array", B_MIME_TYPE, flat, size);
	// FlattenRunArray() returns calloc() memory that belongs to the caller, and the message has
	// its own copy. If either step failed, flat is NULL and free() accepts that.
	free(flat);
	FreeRunArray(runs);
	be_clipboard->Commit();
	be_clipboard->Unlock();
}

void
BTextView::Cut()
{
	if (fSelStart == fSelEnd)
		return;
	// Copied first, because _Edit() takes the selected bytes away.
	Copy();
	_Edit(B_UNDO_CUT, fSelStart, fSelEnd, NULL, 0);
}

void
BTextView::Paste()
{
	BString text;
	text_run_array* runs = NULL;
	if (fStylable && be_clipboard != NULL && be_clipboard->Lock()) {
		const void* data;
		ssize_t length;
		BMessage* clip = be_clipboard->Data();
		// data points into the clipboard's message, so both the text and the runs are copied out
		// before the lock is released.
		if (clip->FindData("text/plain", B_MIME_TYPE, &data, &length) == B_OK)
			text.SetTo((const char*)data, (int32)length);
		if (clip->FindData("application/x-vnd.Be-text_run_array", B_MIME_TYPE, &data, &length)
			== B_OK) {
			runs = _UnflattenRuns(data, length);
		}
		be_clipboard->Unlock();
	} else if (vkit::GetClipboard(&text) != B_OK) {
		return;
	}
	_ReplaceSelection(text.String(), text.Length(), B_UNDO_PASTE, runs);
	FreeRunArray(runs);
}

void
BTextView::Clear()
{
	_Edit(B_UNDO_CLEAR, fSelStart, fSelEnd, NULL, 0);
}

void
BTextView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_CUT:
			if (fEditable)
				Cut();
			break;
		case B_COPY:
			Copy();
			break;
		case B_PASTE:
			if (fEditable)
				Paste();
			break;
		case B_SELECT_ALL:
			SelectAll();
			break;
		case B_MIME_DATA:
		{
			// Text let go here goes in where it was let go; dragged from here, it moves.
			const void* data;
			ssize_t size;
			// The mark goes away for a drop that is then refused as well.
			if (message->WasDropped())
				_SetDropOffset(-1);
			if (!message->WasDropped() || !AcceptsDrop(message)
				|| message->FindData("text/plain", B_MIME_TYPE, &data, &size) != B_OK) {
				BView::MessageReceived(message);
				break;
			}
			int32 offset = OffsetAt(ConvertFromScreen(message->DropPoint()));
			// The drag came from this view, so the text moves. Dropped on itself it stays.
			// Otherwise the old place is deleted first, which pulls later offsets back: with [2,
			// 5) selected, a drop at 9 goes in at 6, and one at 1 stays at 1.
			if (message->ReturnAddress() == BMessenger(this)) {
				if (offset >= fSelStart && offset <= fSelEnd)
					break;
				int32 length = fSelEnd - fSelStart;
				_Edit(B_UNDO_DROP, fSelStart, fSelEnd, NULL, 0);
				if (offset > fSelStart)
					offset -= length;
			}
			_Edit(B_UNDO_DROP, offset, offset, (const char*)data, (int32)size);
			Select(offset, offset + (int32)size);
			break;
		}
		case B_UNDO:
		case B_REDO:
		{
			bool redo = false;
			// Undo() takes the last step back, or forward again: each message only its way.
			if (fEditable && UndoState(&redo) != B_UNDO_UNAVAILABLE
				&& redo == (message->what == B_REDO)) {
				Undo(NULL);
			}
			break;
		}
		default:
			BView::MessageReceived(message);
	}
}

void
BTextView::Highlight(int32 startOffset, int32 endOffset)
{
	int32 length = fText.Length();
	startOffset = startOffset < 0 ? 0 : startOffset > length ? length : startOffset;
	endOffset = endOffset < startOffset ? startOffset : endOffset > length ? length : endOffset;
	// Asking for the range that is already highlighted turns the highlight off.
	if (startOffset == fHighlightStart && endOffset == fHighlightEnd)
		fHighlightStart = fHighlightEnd = 0;
	else {
		fHighlightStart = startOffset;
		fHighlightEnd = endOffset;
	}
	Invalidate();
}

void
BTextView::GetText(int32 offset, int32 length, char* buffer) const
{
	if (buffer == NULL)
		return;
	int32 total = fText.Length();
	offset = offset < 0 ? 0 : offset > total ? total : offset;
	if (length < 0)
		length = 0;
	if (length > total - offset)
		length = total - offset;
	// buffer needs room for length + 1 bytes, for the NUL at the end. The range is cut to the text
	// beforehand, so fewer bytes than asked for may be copied.
	memcpy(buffer, fText.String() + offset, length);
	buffer[length] = '\0';
}

uchar
BTextView::ByteAt(int32 offset) const
{
	if (offset < 0 || offset >= fText.Length())
		return 0;
	return (uchar)fText.String()[offset];
}

// #pragma mark - runs

int32
BTextView::_RunAt(int32 offset) const
{
	const std::vector<text_run>& runs = *fRuns;
	// Starts at the second run, so offsets before it give 0; the text's end and beyond give the
	// last run.
	auto after = std::upper_bound(runs.begin() + 1, runs.end(), offset,
		[](int32 value, const text_run& run) { return value < run.offset; });
	return (int32)(after - runs.begin()) - 1;
}

void
BTextView::_MergeRuns()
{
	// Sorted, one run per offset (the last set), none past the text, none like the one before.
	// In place, in one pass: an edit leaves the runs sorted but for the few it added.
	std::vector<text_run>& runs = *fRuns;
	auto byOffset = [](const text_run& a, const text_run& b) { return a.offset < b.offset; };
	// The sort has to be stable: among runs at one offset their order says which was set last, and
	// the loop below keeps the last.
	if (!std::is_sorted(runs.begin(), runs.end(), byOffset))
		std::stable_sort(runs.begin(), runs.end(), byOffset);
	int32 length = fText.Length();
	size_t kept = 0;
	for (size_t i = 0; i < runs.size(); i++) {
		if (i + 1 < runs.size() && runs[i + 1].offset == runs[i].offset)
			continue;
		// The first run is kept even when the text is empty, so that there is a style for what is
		// put in next.
		if (kept > 0 && runs[i].offset >= length)
			continue;
		if (kept > 0 && runs[kept - 1].font == runs[i].font
			&& runs[kept - 1].color == runs[i].color) {
			continue;
		}
		if (kept != i)
			runs[kept] = runs[i];
		kept++;
	}
	if (kept == 0) {
		text_run run;
		run.offset = 0;
		GetFont(&run.font);
		run.color = vkit::kBlack;
		runs.assign(1, run);
		kept = 1;
	}
	runs.resize(kept);
	runs[0].offset = 0;
	_UpdateStyledLayout();
}

// Called with the new bytes already in fText but the runs still at their old offsets. With styles
// A at 0 and B at 5, inserting 3 bytes at 5 adds A at 5 and B at 8 and moves the old B to 8;
// _MergeRuns() then leaves A at 0 and B at 8.
void
BTextView::_RunsInserted(int32 offset, int32 length, const text_run_array* inserted)
{
	std::vector<text_run>& runs = *fRuns;
	if (!fStylable || (runs.size() == 1 && inserted == NULL)) {
		// One style before and after.
		runs.resize(1);
		return;
	}
	// The new text: in the runs given, else in the style of the text before it; the text after
	// it keeps its own. They go in where they belong, so that nothing needs sorting.
	std::vector<text_run> added;
	added.push_back(runs[_RunAt(offset > 0 ? offset - 1 : 0)]);
	added.back().offset = offset;
	if (inserted != NULL) {
		for (int32 i = 0; i < inserted->count; i++) {
			// Runs that begin past the inserted bytes have nothing to style; this happens when the
			// text was cut to fMaxBytes.
			if (inserted->runs[i].offset < 0 || inserted->runs[i].offset >= length)
				continue;
			added.push_back(inserted->runs[i]);
			added.back().offset += offset;
		}
		std::stable_sort(added.begin(), added.end(),
			[](const text_run& a, const text_run& b) { return a.offset < b.offset; });
	}
	if (offset < fText.Length() - length) {
		// Looked up before the loop below moves the runs, while offset still means the old text.
		// This run gives the text behind the insertion its own style back.
		added.push_back(runs[_RunAt(offset)]);
		added.back().offset = offset + length;
	}
	for (text_run& run : runs) {
		if (run.offset >= offset && run.offset > 0)
			run.offset += length;
	}
	// The loop leaves out a run at 0, so it is moved here for an insertion at the very start; the
	// added runs then take its place at the front.
	if (offset == 0)
		runs[0].offset = length;
	auto at = std::lower_bound(runs.begin(), runs.end(), offset,
		[](const text_run& run, int32 value) { return run.offset < value; });
	runs.insert(at, added.begin(), added.end());
	_MergeRuns();
}

void
BTextView::_RunsDeleted(int32 from, int32 to)
{
	std::vector<text_run>& runs = *fRuns;
	// Runs that began in the range meet at from, in their old order. _MergeRuns() keeps the last
	// of them, which is the one that held the byte at to.
	for (text_run& run : runs) {
		if (run.offset > to)
			run.offset -= to - from;
		else if (run.offset > from)
			run.offset = from;
	}
	_MergeRuns();
}

void
BTextView::_SetRuns(int32 start, int32 end, const BFont* font, uint32 mode, const rgb_color* color)
{
	int32 length = fText.Length();
	start = start < 0 ? 0 : start > length ? length : start;
	end = end < start ? start : end > length ? length : end;
	if (!fStylable) {
		// One style for the whole text.
		start = 0;
		// At least 1, so that the one run of an empty text is inside the range and takes the
		// style.
		end = length > 0 ? length : 1;
		if (font != NULL) {
			SetFont(font, mode);
			_Relayout();
		}
	}
	if (start >= end)
		return;
	std::vector<text_run>& runs = *fRuns;
	// Runs that begin exactly at both ends, then the style over those between.
	for (int32 edge : {start, end}) {
		if (edge >= length && fStylable)
			continue;
		int32 at = _RunAt(edge);
		if (runs[at].offset != edge) {
			// Copied first, as insert() may move the vector's memory. The text's end gets no run
			// of its own in a stylable text.
			text_run split = runs[at];
			split.offset = edge;
			runs.insert(runs.begin() + at + 1, split);
		}
	}
	for (text_run& run : runs) {
		if (run.offset < start || run.offset >= end)
			continue;
		if (font != NULL)
			vkit::ApplyFont(&run.font, *font, mode);
		if (color != NULL)
			run.color = *color;
	}
	bool wasStyled = fStyledLayout;
	_MergeRuns();
	// New fonts: the lines of the range are broken and measured anew.
	if (font != NULL && fStylable && (wasStyled || fStyledLayout)) {
		// A plain layout has no tables of line heights, so changing between plain and styled
		// measures all lines. Otherwise the bytes are treated as replaced by as many others, and
		// just the lines they touch are broken again.
		if (wasStyled != fStyledLayout)
			_Relayout();
		else
			_Reflow(start, end - start, end - start);
		_KeepCaretVisible();
	}
	Invalidate();
}

void
BTextView::SetFontAndColor(const BFont* font, uint32 mode, const rgb_color* color)
{
	if (fStylable && fSelStart == fSelEnd) {
		// What is typed at the caret takes it.
		if (fTypingRun.offset < 0)
			fTypingRun = (*fRuns)[_RunAt(fSelStart > 0 ? fSelStart - 1 : 0)];
		fTypingRun.offset = fSelStart;
		if (font != NULL)
			vkit::ApplyFont(&fTypingRun.font, *font, mode);
		if (color != NULL)
			fTypingRun.color = *color;
		return;
	}
	_SetRuns(fSelStart, fSelEnd, font, mode, color);
}

void
BTextView::SetFontAndColor(
	int32 startOffset, int32 endOffset, const BFont* font, uint32 mode, const rgb_color* color)
{
	_SetRuns(startOffset, endOffset, font, mode, color);
}

void
BTextView::GetFontAndColor(int32 offset, BFont* font, rgb_color* color) const
{
	const text_run& run = (*fRuns)[_RunAt(offset)];
	if (font != NULL)
		*font = run.font;
	if (color != NULL)
		*color = run.color;
}

void
BTextView::GetFontAndColor(
	BFont* font, uint32* sameProperties, rgb_color* color, bool* sameColor) const
{
	int32 first = _RunAt(fSelStart);
	int32 last = fSelEnd > fSelStart ? _RunAt(fSelEnd - 1) : first;
	const std::vector<text_run>& runs = *fRuns;
	// The first run of the selection, or the style waiting at the caret, is what the others are
	// compared with. With nothing selected first equals last, the loop does not run, and
	// everything is reported the same.
	const text_run& run =
		fSelStart == fSelEnd && fTypingRun.offset >= 0 ? fTypingRun : runs[first];
	if (font != NULL)
		*font = run.font;
	if (color != NULL)
		*color = run.color;
	uint32 same = B_FONT_ALL;
	bool colorSame = true;
	for (int32 i = first + 1; i <= last; i++) {
		const BFont& other = runs[i].font;
		font_family family, otherFamily;
		font_style style, otherStyle;
		run.font.GetFamilyAndStyle(&family, &style);
		other.GetFamilyAndStyle(&otherFamily, &otherStyle);
		if (strcmp(family, otherFamily) != 0 || strcmp(style, otherStyle) != 0)
			same &= ~B_FONT_FAMILY_AND_STYLE;
		if (run.font.Size() != other.Size())
			same &= ~B_FONT_SIZE;
		if (run.font.Shear() != other.Shear())
			same &= ~B_FONT_SHEAR;
		if (run.font.Face() != other.Face())
			same &= ~B_FONT_FACE;
		colorSame = colorSame && runs[i].color == run.color;
	}
	if (sameProperties != NULL)
		*sameProperties = same;
	if (sameColor != NULL)
		*sameColor = colorSame;
}

text_run_array*
BTextView::AllocRunArray(int32 entryCount, int32* outSize)
{
	if (entryCount < 1 || entryCount > (1 << 24))
		return NULL;
	// text_run_array already contains one run, hence the count less one. The bound on the count
	// keeps this sum within an int32.
	size_t size = sizeof(text_run_array) + (entryCount - 1) * sizeof(text_run);
	text_run_array* array = (text_run_array*)malloc(size);
	if (array == NULL)
		return NULL;
	array->count = entryCount;
	for (int32 i = 0; i < entryCount; i++) {
		// malloc() does not construct the font, and CopyRunArray() and others assign to it later,
		// which needs a constructed object.
		new (&array->runs[i].font) BFont();
		array->runs[i].offset = 0;
		array->runs[i].color = vkit::kBlack;
	}
	if (outSize != NULL)
		*outSize = (int32)size;
	return array;
}

text_run_array*
BTextView::CopyRunArray(const text_run_array* orig, int32 countDelta)
{
	if (orig == NULL || orig->count < 0)
		return NULL;
	int32 count = orig->count + countDelta;
	text_run_array* copy = AllocRunArray(count);
	if (copy == NULL)
		return NULL;
	// With a positive countDelta the entries past the original keep the defaults from
	// AllocRunArray(); with a negative one the last are left out. A count that falls below 1 gives
	// NULL.
	for (int32 i = 0; i < count && i < orig->count; i++)
		copy->runs[i] = orig->runs[i];
	return copy;
}

void
BTextView::FreeRunArray(text_run_array* array)
{
	// The arrays come from malloc() in AllocRunArray(), so free() is the call that matches; NULL
	// is allowed.
	free(array);
}

namespace {

const uint32 kFlatRunsMagic = 'Ali!';
const int32 kFlatRunsHeader = 12;
// 148 bytes for a run: offset, family and style of 64 bytes each, size, shear, face, four colour
// bytes and two left at zero. With the header of 12, two runs take 308 bytes.
const int32 kFlatRunSize = 4 + 2 * 64 + 4 + 4 + 2 + 4 + 2;

// Writes the high byte first whatever the machine's own order, and moves at on, so calls in a row
// lay the fields out one after the other. get32() reads them the same way.
void
put32(uint8*& at, uint32 value)
{
	at[0] = (uint8)(value >> 24);
	at[1] = (uint8)(value >> 16);
	at[2] = (uint8)(value >> 8);
	at[3] = (uint8)value;
	at += 4;
}

uint32
get32(const uint8*& at)
{
	uint32 value = ((uint32)at[0] << 24) | ((uint32)at[1] << 16) | ((uint32)at[2] << 8) | at[3];
	at += 4;
	return value;
}

uint32
float_bits(float value)
{
	uint32 bits;
	// Copying the bytes is the defined way to see a float as an integer; reading it through a cast
	// pointer would break the aliasing rules.
	memcpy(&bits, &value, sizeof(bits));
	return bits;
}

float
bits_float(uint32 bits)
{
	float value;
	memcpy(&value, &bits, sizeof(value));
	return value;
}

} // namespace

void*
BTextView::FlattenRunArray(const text_run_array* runArray, int32* size)
{
	if (runArray == NULL || runArray->count < 0 || runArray->count > (1 << 24))
		return NULL;
	int32 total = kFlatRunsHeader + runArray->count * kFlatRunSize;
	uint8* data = (uint8*)calloc(1, total);
	if (data == NULL)
		return NULL;
	uint8* at = data;
	put32(at, kFlatRunsMagic);
	put32(at, 0);
	put32(at, (uint32)runArray->count);
	for (int32 i = 0; i < runArray->count; i++) {
		const text_run& run = runArray->runs[i];
		put32(at, (uint32)run.offset);
		font_family family;
		font_style style;
		run.font.GetFamilyAndStyle(&family, &style);
		// NUL-padded: the buffer is zeroed, and family and style end within their 64 bytes.
		memcpy(at, family, strnlen(family, 63));
		memcpy(at + 64, style, strnlen(style, 63));
		at += 128;
		put32(at, float_bits(run.font.Size()));
		put32(at, float_bits(run.font.Shear()));
		uint16 face = run.font.Face();
		*at++ = (uint8)(face >> 8);
		*at++ = (uint8)face;
		*at++ = run.color.red;
		*at++ = run.color.green;
		*at++ = run.color.blue;
		*at++ = run.color.alpha;
		// Skips the two spare bytes, which calloc() has already set to zero, so that the next run
		// begins at its place.
		at += 2;
	}
	if (size != NULL)
		*size = total;
	return data;
}

text_run_array*
BTextView::UnflattenRunArray(const void* data, int32* size)
{
	// The platform's call has no length: the count in the data says how far it reaches.
	if (data == NULL)
		return NULL;
	const uint8* at = (const uint8*)data;
	// Steps over the first two header fields to the count, from which the length is worked out.
	// _UnflattenRuns() then reads the data again from the start and checks those fields.
	at += 8;
	uint32 count = get32(at);
	if (count > (1 << 24))
		return NULL;
	text_run_array* runs = _UnflattenRuns(data, kFlatRunsHeader + (ssize_t)count * kFlatRunSize);
	if (runs != NULL && size != NULL)
		*size = (int32)(sizeof(text_run_array) + (runs->count - 1) * sizeof(text_run));
	return runs;
}

text_run_array*
BTextView::_UnflattenRuns(const void* data, ssize_t length)
{
	if (data == NULL || length < kFlatRunsHeader)
		return NULL;
	const uint8* at = (const uint8*)data;
	if (get32(at) != kFlatRunsMagic || get32(at) != 0)
		return NULL;
	uint32 count = get32(at);
	// Dividing what is left of the data avoids a product that might overflow: 308 bytes give (308
	// - 12) / 148 = 2, so a count of 3 is refused.
	if (count < 1 || count > (1 << 24)
		|| (ssize_t)count > (length - kFlatRunsHeader) / kFlatRunSize)
		return NULL;
	text_run_array* runs = AllocRunArray((int32)count);
	if (runs == NULL)
		return NULL;
	for (uint32 i = 0; i < count; i++) {
		text_run& run = runs->runs[i];
		run.offset = (int32)get32(at);
		font_family family;
		font_style style;
		// The last byte of a field is not read but set to NUL, so a name that fills all 64 bytes
		// still ends.
		memcpy(family, at, 63);
		family[63] = '\0';
		memcpy(style, at + 64, 63);
		style[63] = '\0';
		at += 128;
		run.font = *be_plain_font;
		run.font.SetFamilyAndStyle(family, style);
		float fontSize = bits_float(get32(at));
		float shear = bits_float(get32(at));
		// A size or shear out of range leaves the plain font's value in place. A value that is not
		// a number fails these comparisons too.
		if (fontSize > 0 && fontSize < 10000)
			run.font.SetSize(fontSize);
		if (shear >= 45 && shear <= 135)
			run.font.SetShear(shear);
		uint16 face = (uint16)((at[0] << 8) | at[1]);
		at += 2;
		run.font.SetFace(face);
		run.color = {at[0], at[1], at[2], at[3]};
		at += 6;
		// One negative offset makes the whole array invalid; what has been read so far is given
		// back.
		if (run.offset < 0) {
			FreeRunArray(runs);
			return NULL;
		}
	}
	return runs;
}

void
BTextView::SetRunArray(int32 startOffset, int32 endOffset, const text_run_array* runs)
{
	if (runs == NULL || runs->count < 1)
		return;
	if (!fStylable) {
		// One style: the first run's, over the whole text.
		_SetRuns(0, fText.Length(), &runs->runs[0].font, B_FONT_ALL, &runs->runs[0].color);
		return;
	}
	int32 length = fText.Length();
	startOffset = startOffset < 0 ? 0 : startOffset > length ? length : startOffset;
	endOffset = endOffset < startOffset ? startOffset : endOffset > length ? length : endOffset;
	for (int32 i = 0; i < runs->count; i++) {
		int32 from = startOffset + runs->runs[i].offset;
		// A run reaches to the next one's offset, the last to endOffset: with startOffset 10,
		// offsets 0 and 4 and endOffset 20, the ranges are [10, 14) and [14, 20).
		int32 to = i + 1 < runs->count ? startOffset + runs->runs[i + 1].offset : endOffset;
		if (runs->runs[i].offset < 0 || to > endOffset)
			to = endOffset;
		if (from < to)
			_SetRuns(from, to, &runs->runs[i].font, B_FONT_ALL, &runs->runs[i].color);
	}
}

text_run_array*
BTextView::RunArray(int32 startOffset, int32 endOffset, int32* length) const
{
	int32 total = fText.Length();
	startOffset = startOffset < 0 ? 0 : startOffset > total ? total : startOffset;
	endOffset = endOffset < startOffset ? startOffset : endOffset > total ? total : endOffset;
	int32 first = _RunAt(startOffset);
	int32 last = endOffset > startOffset ? _RunAt(endOffset - 1) : first;
	text_run_array* array = AllocRunArray(last - first + 1, length);
	if (array == NULL)
		return NULL;
	for (int32 i = first; i <= last; i++) {
		text_run& run = array->runs[i - first];
		run = (*fRuns)[i];
		// Offsets are counted from startOffset, and a run that began before it starts at 0. The
		// caller gives the array back with FreeRunArray().
		run.offset = run.offset > startOffset ? run.offset - startOffset : 0;
	}
	return array;
}

// #pragma mark - undo and the text's rules

void
BTextView::SetDoesUndo(bool undo)
{
	fDoesUndo = undo;
	if (!undo)
		_ClearUndo();
}

bool
BTextView::DoesUndo() const
{
	return fDoesUndo;
}

// Called when the program changes the text itself: the offset in the step would no longer lead to
// the bytes it was recorded for.
void
BTextView::_ClearUndo()
{
	*fUndo = vkit::TextUndo();
}

undo_state
BTextView::UndoState(bool* isRedo) const
{
	if (isRedo != NULL)
		*isRedo = fUndo->redo;
	return fUndo->kind;
}

void
BTextView::Undo(BClipboard*)
{
	vkit::TextUndo& undo = *fUndo;
	if (undo.kind == B_UNDO_UNAVAILABLE)
		return;
	// These refer to the strings inside the step. fUserEdit keeps DeleteText() and InsertText()
	// from clearing it while they are in use. If "foo" at 4 was replaced by "x", the first call
	// deletes [4, 5), inserts "foo" and selects [4, 7); the next goes the other way.
	const BString& out = undo.redo ? undo.removed : undo.inserted;
	const BString& in = undo.redo ? undo.inserted : undo.removed;
	fUserEdit = true;
	DeleteText(undo.offset, undo.offset + out.Length());
	InsertText(in.String(), in.Length(), undo.offset, NULL);
	fUserEdit = false;
	// Undone, what came back is selected; redone, the caret follows what went in again.
	if (undo.redo)
		Select(undo.offset + in.Length(), undo.offset + in.Length());
	else
		Select(undo.offset, undo.offset + in.Length());
	undo.redo = !undo.redo;
	_KeepCaretVisible();
}

void
BTextView::SetMaxBytes(int32 max)
{
	// Text that is already longer is not cut; InsertText() then finds no room and adds nothing.
	fMaxBytes = max < 0 ? 0 : max;
}

int32
BTextView::MaxBytes() const
{
	return fMaxBytes;
}

void
BTextView::DisallowChar(uint32 character)
{
	if (std::find(fDisallowed->begin(), fDisallowed->end(), character) == fDisallowed->end())
		fDisallowed->push_back(character);
}

void
BTextView::AllowChar(uint32 character)
{
	fDisallowed->erase(
		std::remove(fDisallowed->begin(), fDisallowed->end(), character), fDisallowed->end());
}

void
BTextView::SetAlignment(alignment align)
{
	if (align != B_ALIGN_LEFT && align != B_ALIGN_RIGHT && align != B_ALIGN_CENTER)
		return;
	// Alignment shifts lines sideways when they are drawn but does not change where they break, so
	// drawing again is enough.
	fAlignment = align;
	Invalidate();
}

alignment
BTextView::Alignment() const
{
	return fAlignment;
}

void
BTextView::SetTabWidth(float width)
{
	// Written this way round so that a width that is not a number is refused too. Tab stops change
	// how wide lines are, so the text has to be broken again.
	if (!(width > 0) || width == fTabWidth)
		return;
	fTabWidth = width;
	_Relayout();
	Invalidate();
}

float
BTextView::TabWidth() const
{
	return fTabWidth;
}

void
BTextView::SetAutoindent(bool state)
{
	fAutoindent = state;
}

bool
BTextView::DoesAutoindent() const
{
	return fAutoindent;
}

float
BTextView::TextHeight(int32 startLine, int32 endLine) const
{
	int32 last = (int32)fLines->size() - 1;
	startLine = startLine < 0 ? 0 : startLine > last ? last : startLine;
	endLine = endLine < startLine ? startLine : endLine > last ? last : endLine;
	return _LineTop(endLine) + _HeightOfLine(endLine) - _LineTop(startLine);
}

void
BTextView::GoToLine(int32 lineNumber)
{
	// Lines count from 0. A number below that leads to the start of the text, one past the last
	// line to its end.
	int32 offset = OffsetAt(lineNumber);
	Select(offset, offset);
	ScrollToSelection();
}

void
BTextView::MakeEditable(bool editable)
{
	fEditable = editable;
	Invalidate();
}

bool
BTextView::IsEditable() const
{
	return fEditable;
}

void
BTextView::MakeSelectable(bool selectable)
{
	if (selectable != fSelectable) {
		// The I-beam over text that can be selected; the program's pointer over other text.
		BCursor beam(selectable ? B_CURSOR_ID_I_BEAM : B_CURSOR_ID_SYSTEM_DEFAULT);
		SetViewCursor(selectable ? &beam : NULL);
	}
	fSelectable = selectable;
	Invalidate();
}

bool
BTextView::IsSelectable() const
{
	return fSelectable;
}

void
BTextView::SetWordWrap(bool wrap)
{
	fWrap = wrap;
	_Relayout();
	Invalidate();
}

bool
BTextView::DoesWordWrap() const
{
	return fWrap;
}

void
BTextView::SetStylable(bool stylable)
{
	fStylable = stylable;
	// The runs stay as they are here. The lines are broken again just when some run's font differs
	// from the view's, since otherwise they measure the same with styles on or off.
	bool wasStyled = fStyledLayout;
	_UpdateStyledLayout();
	if (wasStyled != fStyledLayout) {
		_Relayout();
		Invalidate();
	}
}

bool
BTextView::IsStylable() const
{
	return fStylable;
}

void
BTextView::SetTextRect(BRect rect)
{
	fTextRect = rect;
	_Relayout();
	Invalidate();
}

BRect
BTextView::TextRect() const
{
	return fTextRect;
}

int32
BTextView::CountLines() const
{
	return (int32)fLines->size();
}

int32
BTextView::CurrentLine() const
{
	return _LineOf(fSelStart);
}

float
BTextView::LineHeight(int32 lineNumber) const
{
	return _HeightOfLine(lineNumber);
}

void
BTextView::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	Invalidate();
	// A scroll view around it shows the focus on its frame.
	if (Parent() != NULL && dynamic_cast<BScrollView*>(Parent()) != NULL)
		Parent()->Invalidate();
}

void
BTextView::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	Invalidate();
}

void
BTextView::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	// The text rectangle does not follow the frame here, so the lines stay as they are; what
	// changes is how much of them is visible.
	ScrollChanged();
}

void
BTextView::_KeepCaretVisible()
{
	int32 caret = fAnchor == fSelStart ? fSelEnd : fSelStart;
	int32 line = _LineOf(caret);
	float top = fTextRect.top + _LineTop(line);
	float lineHeight = _HeightOfLine(line);
	float visible = VisibleHeight();
	float scrollY = fScrollY;
	if (top - fScrollY < fTextRect.top)
		scrollY = top - fTextRect.top;
	else if (top + lineHeight - fScrollY > fTextRect.top + visible)
		scrollY = top + lineHeight - fTextRect.top - visible;
	float scrollX = fScrollX;
	// Sideways scrolling is for lines that do not wrap; wrapped ones are broken to the width of
	// the text rectangle.
	if (fSingleLine || !fWrap) {
		const TextLine& text = (*fLines)[line];
		float x = _Width(text.start, caret - text.start);
		float width = fTextRect.Width();
		if (x - scrollX < 0)
			scrollX = x;
		else if (x - scrollX > width)
			scrollX = x - width;
	}
	if (scrollY != fScrollY || scrollX != fScrollX) {
		fScrollY = scrollY < 0 ? 0 : scrollY;
		fScrollX = scrollX < 0 ? 0 : scrollX;
		ScrollChanged();
		Invalidate();
	}
}

void
BTextView::ScrollToSelection()
{
	_KeepCaretVisible();
}

void
BTextView::ScrollToOffset(float offset)
{
	// Negative when the content is lower than the view. The lower bound is therefore applied
	// second, so that such a text stays at 0.
	float most = ContentHeight() - VisibleHeight();
	if (offset > most)
		offset = most;
	if (offset < 0)
		offset = 0;
	if (offset == fScrollY)
		return;
	fScrollY = offset;
	ScrollChanged();
	Invalidate();
}

float
BTextView::ContentHeight() const
{
	return _LineTop((int32)fLines->size());
}

float
BTextView::VisibleHeight() const
{
	float height = Bounds().bottom - fTextRect.top + 1;
	// At least one line, so that _KeepCaretVisible() still has room for a line when the view is
	// very low.
	return height > fLineHeight ? height : fLineHeight;
}

void
BTextView::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	state->enabled = fEditable;
	state->hasText = true;
	// Built with the length, so that NUL bytes in the text do not end it.
	state->text = std::string(fText.String(), fText.Length());
	state->hasValue = true;
	state->value = fSelStart;
	state->selection = {fSelStart, fSelEnd};
}

// The comma expression registers the class while this constant is initialised at start-up and
// yields true as its value.
static const bool sBTextViewRegistered =
	(vkit::RegisterInstantiationFunc("BTextView", BTextView::Instantiate), true);

BTextView::BTextView(BMessage* archive) :
	BTextView(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive),
		archive != NULL ? archive->GetRect("_trect", BRect()) : BRect(),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP),
		(uint32)vkit::ArchivedInt32(archive, "_flags", B_WILL_DRAW | B_NAVIGABLE))
{
	vkit::RestoreView(this, archive, true);
	if (archive == NULL)
		return;
	// The order matters from here on. Stylable comes before the runs, or just the first would be
	// applied, to the whole text; the text comes before the runs and the selection, which are cut
	// to its length; and the byte limit comes after the text, so that it does not shorten it.
	SetStylable(archive->GetBool("_stylable", false));
	SetWordWrap(archive->GetBool("_wrap", true));
	MakeEditable(archive->GetBool("_editable", true));
	MakeSelectable(archive->GetBool("_selectable", true));
	SetText(archive->GetString("_text", ""));
	SetAlignment((alignment)archive->GetInt32("_align", B_ALIGN_LEFT));
	float tab = archive->GetFloat("_tab", 28);
	if (tab > 0 && tab < 100000)
		SetTabWidth(tab);
	SetAutoindent(archive->GetBool("_auto_indent", false));
	SetDoesUndo(archive->GetBool("_undo", true));
	SetMaxBytes(archive->GetInt32("_max", INT32_MAX));
	int32 character;
	for (int32 i = 0; archive->FindInt32("_disallowed", i, &character) == B_OK; i++)
		DisallowChar((uint32)character);
	const void* flat;
	ssize_t length;
	if (archive->FindData("_runs", B_RAW_TYPE, &flat, &length) == B_OK) {
		// The length found in the message bounds the reading. If the data is refused, runs is
		// NULL, which SetRunArray() ignores.
		text_run_array* runs = _UnflattenRuns(flat, length);
		SetRunArray(0, TextLength(), runs);
		FreeRunArray(runs);
	}
	// Both ends are stored under one name, the start at index 0 and the end at index 1, in the
	// order Archive() adds them.
	int32 start = archive->GetInt32("_sel", 0, 0);
	int32 end = archive->GetInt32("_sel", 1, 0);
	Select(start, end);
}

status_t
BTextView::Archive(BMessage* archive, bool deep) const
{
	status_t status = BView::Archive(archive, deep);
	if (status != B_OK)
		return status;
	archive->AddString("_text", Text());
	archive->AddRect("_trect", fTextRect);
	archive->AddInt32("_sel", fSelStart);
	archive->AddInt32("_sel", fSelEnd);
	archive->AddBool("_wrap", fWrap);
	archive->AddBool("_editable", fEditable);
	archive->AddBool("_selectable", fSelectable);
	archive->AddInt32("_align", fAlignment);
	archive->AddFloat("_tab", fTabWidth);
	archive->AddBool("_auto_indent", fAutoindent);
	archive->AddBool("_undo", fDoesUndo);
	// Left out when there is no limit, as the constructor takes INT32_MAX when the field is
	// absent.
	if (fMaxBytes != INT32_MAX)
		archive->AddInt32("_max", fMaxBytes);
	for (uint32 character : *fDisallowed)
		archive->AddInt32("_disallowed", (int32)character);
	if (fStylable) {
		// A failed allocation passes through as NULL: FlattenRunArray() then returns NULL, no
		// "_runs" field is added, and freeing NULL does nothing.
		text_run_array* runs = RunArray(0, TextLength());
		int32 size = 0;
		void* flat = FlattenRunArray(runs, &size);
		FreeRunArray(runs);
		if (flat != NULL)
			archive->AddData("_runs", B_RAW_TYPE, flat, size);
		free(flat);
	}
	return archive->AddBool("_stylable", fStylable);
}

BArchivable*
BTextView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BTextView"))
		return NULL;
	return new BTextView(archive);
}

float
BTextView::LineStep() const
{
	// Until a layout has set fLineHeight it is 0, and the height is asked for directly.
	return fLineHeight > 0 ? fLineHeight : vkit::LineHeight(this);
}
