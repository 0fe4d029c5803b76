/*
 * Text measured and broken into lines in time linear in its length, for the text views, the
 * string views and alerts. The widths of characters come from the font engine once per thread
 * and font, and are then read without its lock; a line is found in one walk over it.
 *
 * Widths add up exactly as the font engine's layout adds them (kerning between neighbours, a
 * line starting unkerned), so that what is measured here is where the glyphs are drawn. NUL
 * bytes count as U+FFFD, as the text views show them, and so does every byte of malformed
 * UTF-8, as everywhere.
 */
#ifndef _VKIT_TEXT_LAYOUT_H
#define _VKIT_TEXT_LAYOUT_H

#include <Font.h>

#include "interface/ControlLook.h"
#include "interface/FontEngine.h"

#include <math.h>

#include <memory>
#include <unordered_map>

class BView;

namespace vkit {

class CharWidths {
public:
	// The widths of this font's characters for the calling thread; with a tab width, a tab
	// moves the pen (from the line's start) to the next multiple of it.
	static CharWidths& For(const BFont& font, float tabWidth = 0);

	// Moves *at past the character at text[*at] (bounded by end) and adds its width to *pen,
	// after the kerning with *previous (the character before it, 0 for none), which it sets.
	inline void Advance(const char* text, int32 end, int32* at, uint32* previous, float* pen);
	// The width of text[0, length): BFont::StringWidth(), but with NUL bytes counted.
	float Width(const char* text, int32 length);

private:
	CharWidths(const BFont& font, float tabWidth);
	float _Advance(uint32 c);
	float _Kerning(uint32 left, uint32 right);
	void _FetchRow(uint32 left);

	BFont fFont;
	float fTabWidth;
	float fAscii[128];
	std::unique_ptr<float[]> fAsciiKerning; // 128 rows of 128, fetched a row at a time
	bool fRowFetched[128];
	std::unordered_map<uint32, float> fAdvances;
	std::unordered_map<uint64, float> fKerning;
};

inline void
CharWidths::Advance(const char* text, int32 end, int32* at, uint32* previous, float* pen)
{
	uint8 byte = (uint8)text[*at];
	uint32 c;
	if (byte != 0 && byte < 0x80) {
		c = byte;
		(*at)++;
		if (byte == '\t' && fTabWidth > 0) {
			*pen = (floorf(*pen / fTabWidth) + 1) * fTabWidth;
			*previous = 0;
			return;
		}
	} else if (byte == 0) {
		c = 0xfffd;
		(*at)++;
	} else {
		c = decode_utf8(text, end, at);
	}
	// Added one after the other, as the engine adds them, so that the sums agree exactly.
	if (*previous != 0) {
		if (*previous < 0x80 && c < 0x80) {
			if (!fRowFetched[*previous])
				_FetchRow(*previous);
			*pen += fAsciiKerning[*previous * 128 + c];
		} else {
			*pen += _Kerning(*previous, c);
		}
	}
	*pen += c < 0x80 ? fAscii[c] : _Advance(c);
	*previous = c;
}

// The line that begins at start (a line's start) in text of length bytes, as it shows in
// width: broken at a newline, or when wrapping after the last blank that fits (a word wider
// than the line is broken where it must be). The last line of the text is the one whose
// start + length and next are both the text's length.
TextLine LineAt(
	CharWidths& widths, const char* text, int32 length, int32 start, float width, bool wrap);

// LineAt() with the widths of each character from widthsAt(offset, &changed), a CharWidths&
// (for text in runs of fonts): where changed is set, a run begins and kerning stops.
template<typename WidthsAt>
TextLine
WrappedLineAt(WidthsAt widthsAt, const char* text, int32 length, int32 start, float width)
{
	// The longest run that fits, preferably ending at a blank; the whole paragraph if it fits.
	// The walk ends at the paragraph's end or where the line is full, never looking further.
	float pen = 0;
	uint32 previous = 0;
	int32 fit = start;
	int32 blank = -1;
	int32 at = start;
	while (at < length && text[at] != '\n') {
		bool changed = false;
		CharWidths& widths = widthsAt(at, &changed);
		if (changed)
			previous = 0;
		int32 after = at;
		float next = pen;
		widths.Advance(text, length, &after, &previous, &next);
		if (next > width)
			break;
		if (text[at] == ' ')
			blank = at;
		fit = after;
		pen = next;
		at = after;
	}
	if (at >= length)
		return {start, length - start, length};
	if (text[at] == '\n')
		return {start, at - start, at + 1};
	if (blank > start)
		return {start, blank - start, blank + 1};
	if (fit == start) {
		// Not even one character fits: it goes on a line of its own.
		uint32 none = 0;
		float ignored = 0;
		bool changed = false;
		widthsAt(fit, &changed).Advance(text, length, &fit, &none, &ignored);
	}
	return {start, fit - start, fit};
}

inline bool
IsLastLine(const TextLine& line, int32 length)
{
	return line.start + line.length == length && line.next == length;
}

// Draws length bytes of text with NUL bytes shown as U+FFFD (a plain DrawString() stops at
// the first).
void DrawTextBytes(BView* view, const char* text, int32 length, BPoint where);

// Draws a long run of text clipped to [left, right] (view coordinates): only the characters
// there are laid out, so that a line of megabytes costs what is seen of it.
void DrawVisibleText(
	BView* view, const char* text, int32 length, BPoint where, float left, float right);

} // namespace vkit

#endif // _VKIT_TEXT_LAYOUT_H
