/*
 * The kit's text engine: finds font files through fontconfig, measures and rasterises glyphs
 * with FreeType and keeps every rendered glyph in a cache.
 *
 * FreeType objects are not thread-safe and every window thread draws text, so the engine
 * serialises all FreeType and fontconfig work behind one lock. Cached glyphs are never freed
 * or changed once made, so a glyph returned by Layout can be read after the lock is left.
 */
#ifndef _VKIT_FONT_ENGINE_H
#define _VKIT_FONT_ENGINE_H

#include <Font.h>

#include <string>
#include <vector>

namespace vkit {

struct Glyph {
	int32 left; // from the pen position to the first column
	int32 top;  // from the baseline up to the first row
	int32 width;
	int32 rows;
	std::vector<uint8> coverage; // width * rows bytes, 0 to 255
};

struct PlacedGlyph {
	const Glyph* glyph;
	float x; // pen position from the start of the string
};

class FontEngine {
public:
	static FontEngine& Default();

	void GetHeight(const BFont& font, font_height* height);
	float StringWidth(const BFont& font, const char* utf8, int32 length);
	// Lays out the first length bytes of a UTF-8 string (up to a NUL) and returns its width.
	float Layout(
		const BFont& font, const char* utf8, int32 length, std::vector<PlacedGlyph>& glyphs);
	// The file the font resolves to, for diagnostics; empty when none could be loaded.
	std::string FileFor(const BFont& font);

	// For measuring without the lock (CharWidths): the advances of code points, and the
	// kerning between left and each of rights, in pixels, exactly as Layout() adds them up.
	void GetAdvances(const BFont& font, const uint32* codePoints, int32 count, float* advances);
	void GetKerning(
		const BFont& font, uint32 left, const uint32* rights, int32 count, float* kerning);

	class Face;
	struct Private;

private:
	FontEngine();
	float _Layout(
		const BFont& font, const char* utf8, int32 length, std::vector<PlacedGlyph>* glyphs);

	Private* fPrivate;
};

// Decodes the UTF-8 character at text[*index] (bounded by length) and moves *index past it.
// Malformed bytes read as U+FFFD, one byte at a time.
uint32 decode_utf8(const char* text, int32 length, int32* index);

} // namespace vkit

#endif // _VKIT_FONT_ENGINE_H
