/*
 * BTextView: text that the user reads, selects and (when editable) edits with the mouse and
 * the keyboard. The text rectangle, in the view's coordinates, is where the text goes; with
 * word wrap the lines break at its width. Text taller than the view scrolls so that the caret
 * stays in sight, and a scroll bar (inside a BScrollView) follows it.
 *
 * Keys: arrows (Shift extends the selection), Home and End of the line, Backspace, Delete,
 * Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V with the desktop's clipboard, Ctrl+Z to undo (and, at
 * once again, to redo) when the view does undo. The messages B_CUT, B_COPY, B_PASTE,
 * B_SELECT_ALL, B_UNDO and B_REDO, sent to the view (an Edit menu's items aimed at the focus),
 * do the same.
 *
 * Styles: the text is a sequence of runs, each with a font and a colour. A view that is not
 * stylable has one run: SetFontAndColor() over a range changes the whole text there.
 *
 * Mouse: a click places the caret, Shift+click extends the selection, a double click selects
 * a word and a triple click a line (dragging on extends by words or lines). As X users
 * expect, what the mouse or Shift selects becomes the primary selection, and the middle
 * button pastes it where it is clicked.
 */
#ifndef _TEXT_VIEW_H
#define _TEXT_VIEW_H

#include <BeBuild.h>
#include <String.h>
#include <View.h>
#include <vkit/Scrollable.h>

#include <vector>

class BClipboard;
class BMessage;

struct text_run {
	int32 offset; // where the run begins in the text
	BFont font;
	rgb_color color;
};

struct text_run_array {
	int32 count;
	text_run runs[1]; // count of them: allocate with AllocRunArray()
};

enum undo_state {
	B_UNDO_UNAVAILABLE,
	B_UNDO_TYPING,
	B_UNDO_CUT,
	B_UNDO_PASTE,
	B_UNDO_CLEAR,
	B_UNDO_DROP
};

namespace vkit {
struct TextLine;
struct TextUndo;
} // namespace vkit

class BTextView : public BView, public vkit::Scrollable {
public:
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
	BTextView(BRect frame, const char* name, BRect textRect, const BFont* initialFont,
		const rgb_color* initialColor, uint32 resizingMode, uint32 flags);
	// Without a frame, for layouts: the text fills the view, a little inside its edges.
	BTextView(const char* name, uint32 flags = B_WILL_DRAW | B_PULSE_NEEDED);
	BTextView(
		const char* name, const BFont* initialFont, const rgb_color* initialColor, uint32 flags);
	virtual ~BTextView();
	/* The archive holds, beside the view's, "_text", "_trect", "_sel" (start and end),
	 * "_wrap", "_editable", "_selectable", "_stylable", "_align", "_tab", "_auto_indent",
	 * "_undo", "_max" (when set), "_disallowed" (the characters) and, for a stylable view, the
	 * flattened runs in "_runs". */
	BTextView(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	// At least a few characters and a line; made without a frame, it prefers some more.
	virtual BSize MinSize();
	virtual BSize PreferredSize();

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void WindowActivated(bool active);
	virtual void FrameResized(float width, float height);
	virtual void MessageReceived(BMessage* message);
	// Blinks the caret.
	virtual void Pulse();
	// Whether a message dragged over the view would go in: text ("text/plain" of type
	// B_MIME_TYPE) while the view is editable. While such a message is over the view, the
	// caret shows where it would go, until it leaves or is let go.
	virtual bool AcceptsDrop(const BMessage* message);

	void SetText(const char* text, const text_run_array* runs = NULL);
	void SetText(const char* text, int32 length, const text_run_array* runs = NULL);
	const char* Text() const;
	int32 TextLength() const;
	// length bytes from offset (fewer at the end of the text), NUL-terminated: buffer holds
	// length + 1 bytes.
	void GetText(int32 offset, int32 length, char* buffer) const;
	// The byte at the offset, 0 outside the text.
	uchar ByteAt(int32 offset) const;
	void Insert(const char* text, const text_run_array* runs = NULL);
	void Insert(const char* text, int32 length, const text_run_array* runs = NULL);
	void Insert(int32 offset, const char* text, int32 length, const text_run_array* runs = NULL);
	void Delete();
	void Delete(int32 start, int32 finish);
	virtual void Select(int32 start, int32 finish);
	void SelectAll();
	void GetSelection(int32* start, int32* finish) const;
	void Cut();
	void Copy();
	void Paste();
	void Clear();
	// Draws the range as the selection is drawn, without selecting it; the same range again
	// takes that back.
	void Highlight(int32 startOffset, int32 endOffset);
	// The word (a run of letters and digits, or of anything else but blanks) at the offset.
	virtual void FindWord(int32 offset, int32* fromOffset, int32* toOffset);

	void MakeEditable(bool editable = true);
	bool IsEditable() const;
	void MakeSelectable(bool selectable = true);
	bool IsSelectable() const;
	void SetWordWrap(bool wrap);
	bool DoesWordWrap() const;
	void SetStylable(bool stylable);
	bool IsStylable() const;

	// The font (the properties in mode, B_FONT_ALL for all) and colour of the selection, or of
	// what is typed at the caret; of start to end; as they are at an offset.
	void SetFontAndColor(
		const BFont* font, uint32 mode = B_FONT_ALL, const rgb_color* color = NULL);
	void SetFontAndColor(int32 startOffset, int32 endOffset, const BFont* font,
		uint32 mode = B_FONT_ALL, const rgb_color* color = NULL);
	void GetFontAndColor(int32 offset, BFont* font, rgb_color* color = NULL) const;
	// Of the selection: the font of its first run, the properties all its runs share in
	// *sameProperties (B_FONT_ALL when one run), and whether they share the colour.
	void GetFontAndColor(BFont* font, uint32* sameProperties, rgb_color* color = NULL,
		bool* sameColor = NULL) const;
	void SetRunArray(int32 startOffset, int32 endOffset, const text_run_array* runs);
	// The runs of start to end, offsets from start; the caller frees it with FreeRunArray().
	text_run_array* RunArray(int32 startOffset, int32 endOffset, int32* length = NULL) const;
	static text_run_array* AllocRunArray(int32 entryCount, int32* outSize = NULL);
	static text_run_array* CopyRunArray(const text_run_array* orig, int32 countDelta = 0);
	static void FreeRunArray(text_run_array* array);
	// The runs in a flat form: "Ali!", a version (0) and the count, then for each run its
	// offset, family and style (64 bytes each, NUL-padded), size, shear, face and colour (red,
	// green, blue, alpha), big-endian, 148 bytes a run; and back. The flat data is trusted as
	// the platform trusts it: what the kit reads itself (the clipboard, archives) it checks
	// against its length.
	static void* FlattenRunArray(const text_run_array* runArray, int32* size = NULL);
	static text_run_array* UnflattenRunArray(const void* data, int32* size = NULL);

	// Undo: one step, the last cut, paste, clear or run of typing; Undo() again redoes it.
	void SetDoesUndo(bool undo);
	bool DoesUndo() const;
	virtual void Undo(BClipboard* clipboard);
	undo_state UndoState(bool* isRedo) const;

	// The most bytes the text takes from insertions (no limit at first).
	void SetMaxBytes(int32 max);
	int32 MaxBytes() const;
	// Characters the user cannot type (beyond the text's own rules); the program still can.
	void DisallowChar(uint32 character);
	void AllowChar(uint32 character);
	void SetAlignment(alignment align);
	alignment Alignment() const;
	// A tab moves to the next multiple of the width from the line's start (28 at first).
	void SetTabWidth(float width);
	float TabWidth() const;
	// Enter starts the new line with the blanks that began the one it breaks.
	void SetAutoindent(bool state);
	bool DoesAutoindent() const;
	float TextHeight(int32 startLine, int32 endLine) const;
	void GoToLine(int32 lineNumber);
	void SetTextRect(BRect rect);
	BRect TextRect() const;
	int32 CountLines() const;
	int32 CurrentLine() const;
	float LineHeight(int32 lineNumber = 0) const;
	int32 OffsetAt(BPoint point) const;
	int32 OffsetAt(int32 line) const;
	int32 LineAt(int32 offset) const;
	int32 LineAt(BPoint point) const;
	BPoint PointAt(int32 offset, float* height = NULL) const;
	void ScrollToSelection();

	// vkit::Scrollable
	virtual void ScrollToOffset(float offset);
	virtual float ScrollOffset() const { return fScrollY; }
	virtual float ContentHeight() const;
	virtual float VisibleHeight() const;
	virtual float LineStep() const;

	virtual void GetKitState(vkit::ViewState* state) const;
	virtual const char* KitClassName() const { return "BTextView"; }

protected:
	// Every change of the text goes through these two.
	virtual void InsertText(
		const char* text, int32 length, int32 offset, const text_run_array* runs);
	virtual void DeleteText(int32 fromOffset, int32 toOffset);
	// The kit's own: one line, no wrap, scrolled sideways to keep the caret in sight.
	void _SetSingleLine(bool single) { fSingleLine = single; }

protected:
	virtual void DoLayout();

private:
	void _Init(BRect textRect, const BFont* font, const rgb_color* color);
	float _LineLeft(int32 line) const;
	// The runs: style runs, sorted by offset, the first at 0; and what typing at the caret
	// takes when no run is there.
	void _RunsInserted(int32 offset, int32 length, const text_run_array* runs);
	void _RunsDeleted(int32 from, int32 to);
	int32 _RunAt(int32 offset) const;
	void _SetRuns(int32 start, int32 end, const BFont* font, uint32 mode, const rgb_color* color);
	void _MergeRuns();
	// The user's edits, recorded for undo: text removed at offset and text put there.
	void _Edit(undo_state kind, int32 from, int32 to, const char* text, int32 length,
		const text_run_array* runs = NULL);
	void _ClearUndo();
	// The flat runs checked against their length: NULL when they do not add up.
	static text_run_array* _UnflattenRuns(const void* data, ssize_t length);
	void _Relayout();
	void _Reflow(int32 offset, int32 removed, int32 inserted);
	float _Width(int32 start, int32 length) const;
	// Runs in fonts other than the view's are laid out in their fonts, each line as high as
	// its tallest run; the lines' tops and baselines are then kept.
	void _UpdateStyledLayout();
	vkit::TextLine _BreakLine(int32 start) const;
	void _MeasureLines();
	float _LineTop(int32 line) const;
	float _HeightOfLine(int32 line) const;
	float _LineAscent(int32 line) const;
	int32 _LineAtY(float y) const;
	int32 _LineOf(int32 offset) const;
	void _MoveCaret(int32 offset, bool extend);
	// Shows the drop mark at offset (-1: none), drawing again where it was and goes.
	void _SetDropOffset(int32 offset);
	void _ReplaceSelection(const char* text, int32 length, undo_state kind = B_UNDO_TYPING,
		const text_run_array* runs = NULL);
	void _KeepCaretVisible();
	int32 _PreviousChar(int32 offset) const;
	int32 _NextChar(int32 offset) const;
	int32 _CharAt(BPoint where, int32 offset) const;
	void _UnitAt(int32 offset, int32* start, int32* end);
	void _SelectionToPrimary();

	BString fText;
	BRect fTextRect;
	std::vector<vkit::TextLine>* fLines;
	BFont fLayoutFont; // the font the lines were broken in
	int32 fSelStart;
	int32 fSelEnd;
	int32 fAnchor;
	float fScrollY;
	float fScrollX;
	float fLineHeight;
	bool fEditable;
	bool fSelectable;
	bool fWrap;
	bool fStylable;
	bool fSingleLine;
	bool fTracking;
	int32 fClickUnit; // what dragging extends by: 1 characters, 2 words, 3 lines
	int32 fUnitStart; // the word or line first clicked
	int32 fUnitEnd;
	std::vector<text_run>* fRuns;
	std::vector<float>* fLineTops; // with styled layout: each line's top, and the end
	std::vector<float>* fLineAscents;
	bool fStyledLayout;
	text_run fTypingRun; // the style typed at the caret
	vkit::TextUndo* fUndo;
	std::vector<uint32>* fDisallowed;
	int32 fMaxBytes;
	float fTabWidth;
	int32 fHighlightStart;
	int32 fHighlightEnd;
	alignment fAlignment;
	bool fDoesUndo;
	bool fAutoindent;
	bool fCaretShown;  // blinks with Pulse()
	int32 fDropOffset; // where a drag over the view would go in, or -1
	bool fUserEdit;    // an edit of the user's is under way: it is recorded for undo
};

#endif /* _TEXT_VIEW_H */
