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
#include <Rect.h>

#include <memory>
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
	float x; // pen position from the start of the string, along a rotated baseline too
	float y;
};

struct ShapeData;

// What a character takes: its advance (with any escapement delta) and the box of its glyph
// from its origin, in pixels with y pointing down, the font's rotation and shear left out.
struct CharMetrics {
	float advance;
	BRect bounds; // invalid for a glyph with no ink (a blank)
	bool hasGlyph;
	bool isSpace;
};

// An installed family and its styles, each with the font flags (B_IS_FIXED).
struct FontStyleInfo {
	std::string name;
	uint16 face;
	uint32 flags;
};

struct FontFamilyInfo {
	std::string name;
	uint32 flags;
	std::vector<FontStyleInfo> styles;
};

class FontEngine {
public:
	static FontEngine& Default();

	void GetHeight(const BFont& font, font_height* height);
	float StringWidth(
		const BFont& font, const char* utf8, int32 length, const escapement_delta* delta = NULL);
	// Lays out the first length bytes of a UTF-8 string (up to a NUL) and returns its width,
	// along the font's rotation; the delta adds to each character's advance (in pixels).
	float Layout(const BFont& font, const char* utf8, int32 length,
		std::vector<PlacedGlyph>& glyphs, const escapement_delta* delta = NULL);
	// The metrics of each character of the first length bytes.
	void GetCharMetrics(const BFont& font, const char* utf8, int32 length,
		const escapement_delta* delta, std::vector<CharMetrics>* metrics);
	// The outline of each character's glyph, in pixels from its origin with y down, as the
	// font's rotation and shear turn it.
	void GetOutlines(
		const BFont& font, const char* utf8, int32 length, std::vector<ShapeData>* outlines);
	// The families installed (read again when asked to refresh), in order of their names.
	std::shared_ptr<const std::vector<FontFamilyInfo>> Families(bool refresh = false);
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
	float _Layout(const BFont& font, const char* utf8, int32 length,
		std::vector<PlacedGlyph>* glyphs, const escapement_delta* delta);

	Private* fPrivate;
};

// Decodes the UTF-8 character at text[*index] (bounded by length) and moves *index past it.
// Malformed bytes read as U+FFFD, one byte at a time.
uint32 decode_utf8(const char* text, int32 length, int32* index);

// Gives target the properties of font that mask names (B_FONT_SIZE...), as BView::SetFont()
// takes them.
void ApplyFont(BFont* target, const BFont& font, uint32 mask);

} // namespace vkit

#endif // _VKIT_FONT_ENGINE_H
