/*
 * BTextView: editable and selectable text, wrapped to its text rectangle, with undo and the
 * clipboard.
 */

#include <TextView.h>

#include <Cursor.h>
#include <ScrollView.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Message.h>
#include <ScrollBar.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/TextLayout.h"
#include "interface/TextStyles.h"

#include <algorithm>

#include <ctype.h>

#include <math.h>
#include <string.h>

using vkit::TextLine;

BTextView::BTextView(
	BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags) :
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
	fStyles(NULL)
{
	SetViewColor(vkit::kWhite);
	SetLowColor(vkit::kWhite);
	SetHighColor(vkit::kBlack);
	BFont font;
	GetFont(&font);
	fStyles = new vkit::TextStyles(font, vkit::kBlack);
	BCursor beam(B_CURSOR_ID_I_BEAM);
	SetViewCursor(&beam);
	_Relayout();
}

BTextView::~BTextView()
{
	delete fLines;
	delete fStyles;
}

void
BTextView::AttachedToWindow()
{
	BView::AttachedToWindow();
	_Relayout();
}

void
BTextView::_Relayout()
{
	fLineHeight = vkit::LineHeight(this);
	GetFont(&fLayoutFont);
	bool wrap = fWrap && !fSingleLine;
	*fLines = vkit::WrapText(this, fText.String(), fText.Length(), fTextRect.Width(), wrap);
	ScrollChanged();
}

void
BTextView::_Reflow(int32 offset, int32 removed, int32 inserted)
{
	// The text has changed at offset: only the lines from the one before the change (its first
	// word may fit there now) down to where the lines fall as they fell before are broken anew.
	BFont font;
	GetFont(&font);
	std::vector<TextLine>& lines = *fLines;
	if (lines.empty() || font != fLayoutFont) {
		_Relayout();
		return;
	}
	vkit::CharWidths& widths = vkit::CharWidths::For(font);
	const char* text = fText.String();
	int32 length = fText.Length();
	bool wrap = fWrap && !fSingleLine;
	float width = fTextRect.Width();
	int32 delta = inserted - removed;
	int32 changeEnd = offset + inserted;

	int32 first = _LineOf(offset);
	if (first > 0)
		first--;
	size_t old = first + 1;
	std::vector<TextLine> fresh;
	int32 start = lines[first].start;
	while (true) {
		TextLine line = vkit::LineAt(widths, text, length, start, width, wrap);
		// Past the change, a line that starts where one started before begins the same lines.
		while (old < lines.size() && lines[old].start + delta < line.start)
			old++;
		if (line.start >= changeEnd && old < lines.size()
			&& lines[old].start + delta == line.start) {
			break;
		}
		fresh.push_back(line);
		if (vkit::IsLastLine(line, length)) {
			old = lines.size();
			break;
		}
		start = line.next;
	}
	for (size_t i = old; i < lines.size(); i++) {
		lines[i].start += delta;
		lines[i].next += delta;
	}
	lines.erase(lines.begin() + first, lines.begin() + old);
	lines.insert(lines.begin() + first, fresh.begin(), fresh.end());
	ScrollChanged();
}

float
BTextView::_Width(int32 start, int32 length) const
{
	BFont font;
	GetFont(&font);
	return vkit::CharWidths::For(font).Width(fText.String() + start, length);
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

BPoint
BTextView::PointAt(int32 offset, float* height) const
{
	int32 line = _LineOf(offset);
	const TextLine& text = (*fLines)[line];
	int32 inLine = offset - text.start;
	if (inLine > text.length)
		inLine = text.length;
	float x = fTextRect.left + _Width(text.start, inLine) - fScrollX;
	float y = fTextRect.top + line * fLineHeight - fScrollY;
	if (height != NULL)
		*height = fLineHeight;
	return BPoint(x, y);
}

int32
BTextView::OffsetAt(BPoint point) const
{
	int32 line = (int32)floorf((point.y + fScrollY - fTextRect.top) / fLineHeight);
	if (line < 0)
		return 0;
	if (line >= (int32)fLines->size())
		return fText.Length();
	const TextLine& text = (*fLines)[line];
	float x = point.x + fScrollX - fTextRect.left;
	const char* string = fText.String();
	BFont font;
	GetFont(&font);
	vkit::CharWidths& widths = vkit::CharWidths::For(font);
	int32 end = text.start + text.length;
	float previous = 0;
	float width = 0;
	uint32 before = 0;
	for (int32 at = text.start; at < end;) {
		int32 next = at;
		widths.Advance(string, end, &next, &before, &width);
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
	int32 line = (int32)floorf((point.y + fScrollY - fTextRect.top) / fLineHeight);
	int32 last = (int32)fLines->size() - 1;
	return line < 0 ? 0 : line > last ? last : line;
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
	int32 firstLine =
		(int32)floorf((fmaxf(Bounds().top, update.top) + fScrollY - fTextRect.top) / fLineHeight)
		- 1;
	for (size_t i = firstLine > 0 ? firstLine : 0; i < fLines->size(); i++) {
		const TextLine& line = (*fLines)[i];
		float top = fTextRect.top + i * fLineHeight - fScrollY;
		if (top > bottom)
			break;
		if (top + fLineHeight < 0)
			continue;
		float left = fTextRect.left - fScrollX;
		int32 from = fSelStart > line.start ? fSelStart : line.start;
		int32 to = fSelEnd < line.next ? fSelEnd : line.next;
		if (fSelStart != fSelEnd && from < to && fSelectable) {
			float x0 = left + _Width(line.start, from - line.start);
			float x1 = left
				+ _Width(
					line.start, (to > line.start + line.length ? line.length : to - line.start));
			if (to > line.start + line.length)
				x1 += 4;
			SetHighColor(highlight);
			FillRect(BRect(x0, top, x1 - 1, top + fLineHeight - 1));
		}
		// Each run of the line in its colour, underlined when its face says so.
		SetLowColor(ViewColor());
		float baseline = top + ceilf(height.ascent);
		const std::vector<vkit::StyleRun>& runs = fStyles->Runs();
		int32 lineEnd = line.start + line.length;
		for (size_t r = fStyles->IndexAt(line.start); r < runs.size() && runs[r].offset < lineEnd;
			 r++) {
			int32 from = std::max(runs[r].offset, line.start);
			int32 to = r + 1 < runs.size() ? std::min(runs[r + 1].offset, lineEnd) : lineEnd;
			if (from >= to)
				continue;
			float x = left + (from > line.start ? _Width(line.start, from - line.start) : 0);
			SetHighColor(runs[r].color);
			vkit::DrawVisibleText(
				this, string + from, to - from, BPoint(x, baseline), update.left, update.right);
			if ((runs[r].font.Face() & B_UNDERSCORE_FACE) != 0) {
				float end = left + _Width(line.start, to - line.start);
				StrokeLine(BPoint(x, baseline + 1), BPoint(end - 1, baseline + 1));
			}
		}
	}
	if (focused && fEditable && fSelStart == fSelEnd) {
		BPoint caret = PointAt(fSelStart);
		SetHighColor(vkit::kBlack);
		StrokeLine(caret, caret + BPoint(0, fLineHeight - 1));
	}
}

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
			_MoveCaret(offset, false);
			_ReplaceSelection(text.String(), text.Length());
		}
		return;
	}
	bool shift = (modifiers & B_SHIFT_KEY) != 0;
	fClickUnit = shift ? 1 : clicks >= 3 ? 3 : clicks == 2 ? 2 : 1;
	if (fClickUnit == 1) {
		_MoveCaret(offset, shift);
	} else {
		_UnitAt(_CharAt(where, offset), &fUnitStart, &fUnitEnd);
		fAnchor = fUnitStart;
		_MoveCaret(fUnitEnd, true);
	}
	fTracking = true;
	SetMouseEventMask(B_POINTER_EVENTS);
}

void
BTextView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!fTracking)
		return;
	int32 offset = OffsetAt(where);
	if (fClickUnit == 1) {
		_MoveCaret(offset, true);
		return;
	}
	// By whole words or lines, from the one first clicked to the one under the pointer.
	int32 start, end;
	_UnitAt(_CharAt(where, offset), &start, &end);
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
	if (fTracking)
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
	if (byte >= 0x80 || isalnum(byte) || c == '_')
		return 2;
	return 3;
}

} // namespace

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
	const vkit::TextLine& line = (*fLines)[_LineOf(offset)];
	*start = line.start;
	*end = line.next > line.start + line.length ? line.next : line.start + line.length;
}

void
BTextView::_SelectionToPrimary()
{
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
	if (!extend)
		fAnchor = offset;
	int32 start = fAnchor < offset ? fAnchor : offset;
	int32 end = fAnchor < offset ? offset : fAnchor;
	if (start != fSelStart || end != fSelEnd) {
		fSelStart = start;
		fSelEnd = end;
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
			default:
				BView::KeyDown(bytes, numBytes);
				return;
		}
	}
	switch (key) {
		case B_LEFT_ARROW:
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
			BPoint point = PointAt(caret);
			point.y += key == B_UP_ARROW ? -fLineHeight / 2 : fLineHeight * 1.5f;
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
			if (fSelStart == fSelEnd && fSelStart > 0)
				Delete(_PreviousChar(fSelStart), fSelStart);
			else
				Delete();
			return;
		case B_DELETE:
			if (!fEditable)
				return;
			if (fSelStart == fSelEnd)
				Delete(fSelStart, _NextChar(fSelStart));
			else
				Delete();
			return;
		case B_ENTER:
			if (fSingleLine || !fEditable) {
				BView::KeyDown(bytes, numBytes);
				return;
			}
			_ReplaceSelection("\n", 1);
			return;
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
	if ((uint8)key < 0x20 || !fEditable) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	_ReplaceSelection(bytes, numBytes);
}

void
BTextView::_ReplaceSelection(const char* text, int32 length)
{
	if (fSelStart != fSelEnd)
		DeleteText(fSelStart, fSelEnd);
	int32 at = fSelStart;
	InsertText(text, length, at, NULL);
	fSelStart = fSelEnd = fAnchor = at + length;
	_KeepCaretVisible();
	Invalidate();
}

void
BTextView::InsertText(const char* text, int32 length, int32 offset, const text_run_array* runs)
{
	if (offset < 0 || offset > fText.Length())
		offset = fText.Length();
	if (text == NULL || length <= 0)
		return;
	// Every byte goes in, NUL bytes too (they show as U+FFFD).
	int32 oldLength = fText.Length();
	char* chars = fText.LockBuffer(oldLength + length);
	if (chars == NULL)
		return;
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
	if (fSelStart >= offset)
		fSelStart += added;
	if (fSelEnd >= offset)
		fSelEnd += added;
	if (fAnchor >= offset)
		fAnchor += added;
	fStyles->Inserted(offset, added);
	if (runs != NULL && fStylable)
		fStyles->SetRuns(offset, offset + added, runs);
	_Reflow(offset, 0, added);
	Invalidate();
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
	fText.Remove(from, to - from);
	fStyles->Deleted(from, to);
	auto adjust = [from, to](int32 offset) {
		return offset >= to ? offset - (to - from) : offset > from ? from : offset;
	};
	fSelStart = adjust(fSelStart);
	fSelEnd = adjust(fSelEnd);
	fAnchor = adjust(fAnchor);
	_Reflow(from, to - from, 0);
	Invalidate();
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
	finish = finish < start ? start : finish > length ? length : finish;
	fSelStart = fAnchor = start;
	fSelEnd = finish;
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
	vkit::SetClipboard(selected.String());
}

void
BTextView::Cut()
{
	if (fSelStart == fSelEnd)
		return;
	Copy();
	Delete();
}

void
BTextView::Paste()
{
	BString text;
	if (vkit::GetClipboard(&text) != B_OK)
		return;
	_ReplaceSelection(text.String(), text.Length());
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
}

bool
BTextView::IsStylable() const
{
	return fStylable;
}

void
BTextView::SetFontAndColor(const BFont* font, uint32 mode, const rgb_color* color)
{
	SetFontAndColor(fSelStart, fSelEnd, font, mode, color);
}

void
BTextView::SetFontAndColor(
	int32 startOffset, int32 endOffset, const BFont* font, uint32 mode, const rgb_color* color)
{
	if (!fStylable) {
		startOffset = 0;
		endOffset = fText.Length();
	}
	fStyles->Set(startOffset, endOffset, font, mode, color);
	Invalidate();
}

void
BTextView::GetFontAndColor(int32 offset, BFont* font, rgb_color* color) const
{
	const vkit::StyleRun& run = fStyles->RunAt(offset);
	if (font != NULL)
		*font = run.font;
	if (color != NULL)
		*color = run.color;
}

void
BTextView::GetFontAndColor(BFont* font, uint32* mode, rgb_color* color, bool* sameColor) const
{
	const std::vector<vkit::StyleRun>& runs = fStyles->Runs();
	size_t first = fStyles->IndexAt(fSelStart);
	size_t last = fSelEnd > fSelStart ? fStyles->IndexAt(fSelEnd - 1) : first;
	const vkit::StyleRun& run = runs[first];
	if (font != NULL)
		*font = run.font;
	if (color != NULL)
		*color = run.color;
	uint32 same = B_FONT_ALL;
	bool colorSame = true;
	for (size_t i = first + 1; i <= last; i++) {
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
		if (run.font.Rotation() != other.Rotation())
			same &= ~B_FONT_ROTATION;
		if (run.font.Spacing() != other.Spacing())
			same &= ~B_FONT_SPACING;
		if (run.font.Encoding() != other.Encoding())
			same &= ~B_FONT_ENCODING;
		if (run.font.Face() != other.Face())
			same &= ~B_FONT_FACE;
		if (run.font.Flags() != other.Flags())
			same &= ~B_FONT_FLAGS;
		const rgb_color& c = runs[i].color;
		if (c.red != run.color.red || c.green != run.color.green || c.blue != run.color.blue
			|| c.alpha != run.color.alpha)
			colorSame = false;
	}
	if (mode != NULL)
		*mode = same;
	if (sameColor != NULL)
		*sameColor = colorSame;
}

void
BTextView::SetRunArray(int32 startOffset, int32 endOffset, const text_run_array* runs)
{
	if (!fStylable) {
		if (runs != NULL && runs->count > 0)
			SetFontAndColor(
				0, fText.Length(), &runs->runs[0].font, B_FONT_ALL, &runs->runs[0].color);
		return;
	}
	fStyles->SetRuns(startOffset, endOffset, runs);
	Invalidate();
}

text_run_array*
BTextView::RunArray(int32 startOffset, int32 endOffset, int32* length) const
{
	int32 textLength = fText.Length();
	startOffset = startOffset < 0 ? 0 : startOffset > textLength ? textLength : startOffset;
	endOffset = endOffset < startOffset ? startOffset
		: endOffset > textLength        ? textLength
										: endOffset;
	return fStyles->Copy(startOffset, endOffset, length);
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
BTextView::LineHeight(int32) const
{
	return fLineHeight;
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
	ScrollChanged();
}

void
BTextView::_KeepCaretVisible()
{
	int32 caret = fAnchor == fSelStart ? fSelEnd : fSelStart;
	int32 line = _LineOf(caret);
	float top = fTextRect.top + line * fLineHeight;
	float visible = VisibleHeight();
	float scrollY = fScrollY;
	if (top - fScrollY < fTextRect.top)
		scrollY = top - fTextRect.top;
	else if (top + fLineHeight - fScrollY > fTextRect.top + visible)
		scrollY = top + fLineHeight - fTextRect.top - visible;
	float scrollX = fScrollX;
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
	return fLines->size() * fLineHeight;
}

float
BTextView::VisibleHeight() const
{
	float height = Bounds().bottom - fTextRect.top + 1;
	return height > fLineHeight ? height : fLineHeight;
}

void
BTextView::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	state->enabled = fEditable;
	state->hasText = true;
	state->text = std::string(fText.String(), fText.Length());
	state->hasValue = true;
	state->value = fSelStart;
	state->selection = {fSelStart, fSelEnd};
}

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
	SetStylable(archive->GetBool("_stylable", false));
	SetWordWrap(archive->GetBool("_wrap", true));
	MakeEditable(archive->GetBool("_editable", true));
	MakeSelectable(archive->GetBool("_selectable", true));
	SetText(archive->GetString("_text", ""));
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
	return fLineHeight > 0 ? fLineHeight : vkit::LineHeight(this);
}
