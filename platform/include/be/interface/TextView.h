/*
 * BTextView: text that the user reads, selects and (when editable) edits with the mouse and
 * the keyboard. The text rectangle, in the view's coordinates, is where the text goes; with
 * word wrap the lines break at its width. Text taller than the view scrolls so that the caret
 * stays in sight, and a scroll bar (inside a BScrollView) follows it.
 *
 * Keys: arrows (Shift extends the selection), Home and End of the line, Backspace, Delete,
 * Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V with the desktop's clipboard.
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

/* A font and a colour from a byte offset on; in an array, offsets grow. */
struct text_run {
	int32 offset;
	BFont font;
	rgb_color color;
};

struct text_run_array {
	int32 count;
	text_run runs[1];
};

namespace vkit {
struct TextLine;
class TextStyles;
} // namespace vkit

class BTextView : public BView, public vkit::Scrollable {
public:
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
	virtual ~BTextView();
	/* The archive holds, beside the view's, "_text", "_trect", "_sel" (start and end),
	 * "_wrap", "_editable", "_selectable" and "_stylable". */
	BTextView(BMessage* archive);

	virtual status_t Archive(BMessage* archive, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* archive);

	virtual void AttachedToWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void KeyDown(const char* bytes, int32 numBytes);
	virtual void MakeFocus(bool focus = true);
	virtual void WindowActivated(bool active);
	virtual void FrameResized(float width, float height);

	void SetText(const char* text, const text_run_array* runs = NULL);
	void SetText(const char* text, int32 length, const text_run_array* runs = NULL);
	const char* Text() const;
	int32 TextLength() const;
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

	/* Fonts and colours of the text. Over the selection, or over [startOffset, endOffset): the
	 * parts of font that mode names (B_FONT_ALL, B_FONT_SIZE, B_FONT_FACE...) and color, when
	 * it is not NULL. A view that is not stylable has one font and colour for all its text.
	 * The lines are laid out and drawn in the view's font: a run's colour and its
	 * B_UNDERSCORE_FACE show, its family, size and other faces are kept and answered. */
	void SetFontAndColor(
		const BFont* font, uint32 mode = B_FONT_ALL, const rgb_color* color = NULL);
	void SetFontAndColor(int32 startOffset, int32 endOffset, const BFont* font,
		uint32 mode = B_FONT_ALL, const rgb_color* color = NULL);
	void GetFontAndColor(int32 offset, BFont* font, rgb_color* color = NULL) const;
	/* Of the selection: its first character's font and colour; mode gets the font's parts that
	 * are the same all over it, sameColor whether its colour is. */
	void GetFontAndColor(
		BFont* font, uint32* mode, rgb_color* color = NULL, bool* sameColor = NULL) const;
	void SetRunArray(int32 startOffset, int32 endOffset, const text_run_array* runs);
	/* The runs over [startOffset, endOffset), their offsets from startOffset, allocated with
	 * malloc(): the caller frees it with free(). length gets its size in bytes. */
	text_run_array* RunArray(int32 startOffset, int32 endOffset, int32* length = NULL) const;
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

private:
	void _Relayout();
	void _Reflow(int32 offset, int32 removed, int32 inserted);
	float _Width(int32 start, int32 length) const;
	int32 _LineOf(int32 offset) const;
	void _MoveCaret(int32 offset, bool extend);
	void _ReplaceSelection(const char* text, int32 length);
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
	vkit::TextStyles* fStyles;
};

#endif /* _TEXT_VIEW_H */
