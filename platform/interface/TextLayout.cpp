/* Text measured and broken into lines in time linear in its length. */

#include "interface/TextLayout.h"

#include <View.h>

#include <math.h>
#include <string.h>

#include <string>

namespace vkit {

namespace {

// Long enough a run that drawing only what is seen of it pays.
const int32 kLongRun = 4096;

std::string
font_key(const BFont& font)
{
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	float size = font.Size();
	// The size goes in as raw bytes, with their count given because some may be zero. Sizes that
	// differ only slightly still get separate keys.
	return std::string(family) + "\n" + style + "\n"
		+ std::string((const char*)&size, sizeof(size));
}

} // namespace


CharWidths&
CharWidths::For(const BFont& font, float tabWidth)
{
	// Each window thread measures with its own tables: no lock once they are filled.
	thread_local std::unordered_map<std::string, std::unique_ptr<CharWidths>> tWidths;
	// Points into tWidths. The tables are held by pointer and not erased, so it stays valid while
	// the map grows.
	thread_local CharWidths* tLast = nullptr;
	// Text usually comes in runs of one font; this skips building the key and the lookup.
	if (tLast != nullptr && tLast->fFont == font && tLast->fTabWidth == tabWidth)
		return *tLast;
	std::string key = font_key(font);
	if (tabWidth > 0)
		key += "\t" + std::string((const char*)&tabWidth, sizeof(tabWidth));
	std::unique_ptr<CharWidths>& widths = tWidths[key];
	if (!widths)
		widths.reset(new CharWidths(font, tabWidth));
	tLast = widths.get();
	return *widths;
}


CharWidths::CharWidths(const BFont& font, float tabWidth) :
	fFont(font),
	fTabWidth(tabWidth)
{
	uint32 codePoints[128];
	for (uint32 c = 0; c < 128; c++)
		codePoints[c] = c;
	// Widths of all 128 ASCII characters are fetched in one call. Kerning rows wait until they are
	// needed.
	FontEngine::Default().GetAdvances(fFont, codePoints, 128, fAscii);
	for (bool& fetched : fRowFetched)
		fetched = false;
}


float
CharWidths::_Advance(uint32 c)
{
	auto known = fAdvances.find(c);
	if (known != fAdvances.end())
		return known->second;
	float advance;
	FontEngine::Default().GetAdvances(fFont, &c, 1, &advance);
	fAdvances.emplace(c, advance);
	return advance;
}


float
CharWidths::_Kerning(uint32 left, uint32 right)
{
	// Both characters in one number, left in the upper half, so "AV" and "VA" have different keys.
	uint64 pair = ((uint64)left << 32) | right;
	auto known = fKerning.find(pair);
	if (known != fKerning.end())
		return known->second;
	float kerning;
	FontEngine::Default().GetKerning(fFont, left, &right, 1, &kerning);
	fKerning.emplace(pair, kerning);
	return kerning;
}


void
CharWidths::_FetchRow(uint32 left)
{
	// One table of 128 rows by 128 columns, made at the first request. left must be below 128.
	if (!fAsciiKerning)
		fAsciiKerning.reset(new float[128 * 128]);
	uint32 rights[128];
	for (uint32 c = 0; c < 128; c++)
		rights[c] = c;
	// Row left begins at left * 128: for 'A' (65) at 8320, and the pair with 'V' (86) is at 8406.
	FontEngine::Default().GetKerning(fFont, left, rights, 128, &fAsciiKerning[left * 128]);
	fRowFetched[left] = true;
}


float
CharWidths::Width(const char* text, int32 length)
{
	float pen = 0;
	uint32 previous = 0;
	// previous is carried from one step to the next, so the width depends on neighbouring
	// characters as well.
	for (int32 at = 0; at < length;)
		Advance(text, length, &at, &previous, &pen);
	return pen;
}


TextLine
LineAt(CharWidths& widths, const char* text, int32 length, int32 start, float width, bool wrap)
{
	if (!wrap) {
		const char* newline = (const char*)memchr(text + start, '\n', length - start);
		int32 end = newline != NULL ? (int32)(newline - text) : length;
		// Start, length without the newline, and start of the next line. "ab\ncd" gives {0, 2, 3},
		// then {3, 2, 5}. A last line without a newline ends at length.
		return {start, end - start, end < length ? end + 1 : end};
	}

	return WrappedLineAt(
		[&widths](int32, bool*) -> CharWidths& { return widths; }, text, length, start, width);
}


void
DrawTextBytes(BView* view, const char* text, int32 length, BPoint where)
{
	// Ordinary text is drawn without a copy. Zero bytes are shown as the replacement character
	// U+FFFD, three bytes each.
	if (memchr(text, '\0', length) == NULL) {
		view->DrawString(text, length, where);
		return;
	}
	std::string shown;
	shown.reserve(length + 16);
	for (int32 i = 0; i < length; i++) {
		if (text[i] == '\0')
			shown += "\xEF\xBF\xBD";
		else
			shown += text[i];
	}
	view->DrawString(shown.c_str(), (int32)shown.size(), where);
}


void
DrawVisibleText(BView* view, const char* text, int32 length, BPoint where, float left, float right)
{
	// Short runs are drawn whole, as measuring them would gain little.
	if (length <= kLongRun) {
		DrawTextBytes(view, text, length, where);
		return;
	}
	BFont font;
	view->GetFont(&font);
	CharWidths& widths = CharWidths::For(font);
	// A character or two either side, for glyphs that reach beyond their advance.
	float margin = font.Size() * 2;
	float pen = where.x;
	uint32 previous = 0;
	int32 at = 0;
	int32 first = 0;
	float firstPen = pen;
	// Stops at the first position within the margin. first and firstPen stay one character behind,
	// so the one crossing the border is drawn too. With left at 500 and a font size of 12, the
	// border is 476.
	while (at < length && pen < left - margin) {
		first = at;
		firstPen = pen;
		widths.Advance(text, length, &at, &previous, &pen);
	}
	// The whole text ends before the visible part.
	if (pen < left - margin)
		return;
	int32 last = at;
	// Goes on with the same pen and previous, so nothing is measured twice, and text beyond the
	// right border is not measured at all.
	while (last < length && pen <= right + margin)
		widths.Advance(text, length, &last, &previous, &pen);
	DrawTextBytes(view, text + first, last - first, BPoint(firstPen, where.y));
}

} // namespace vkit
