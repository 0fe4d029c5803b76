/*
 * A font: family, style, size and face. Sizes are in points, and a point is one pixel.
 * Measuring and drawing go through FreeType, with the font files found by fontconfig.
 */
#ifndef _FONT_H
#define _FONT_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <SupportDefs.h>

class BPoint;
class BRect;
class BShape;
class BString;

namespace vkit {
class BuiltinFonts;
}

#define B_FONT_FAMILY_LENGTH 63
#define B_FONT_STYLE_LENGTH 63
typedef char font_family[B_FONT_FAMILY_LENGTH + 1];
typedef char font_style[B_FONT_STYLE_LENGTH + 1];

// Which parts of a font BView::SetFont takes.
enum {
	B_FONT_FAMILY_AND_STYLE = 0x00000001,
	B_FONT_SIZE = 0x00000002,
	B_FONT_SHEAR = 0x00000004,
	B_FONT_ROTATION = 0x00000008,
	B_FONT_SPACING = 0x00000010,
	B_FONT_ENCODING = 0x00000020,
	B_FONT_FACE = 0x00000040,
	B_FONT_FLAGS = 0x00000080,
	B_FONT_ALL = 0x000000ff
};

// Faces.
enum {
	B_ITALIC_FACE = 0x0001,
	B_UNDERSCORE_FACE = 0x0002,
	B_NEGATIVE_FACE = 0x0004,
	B_OUTLINED_FACE = 0x0008,
	B_STRIKEOUT_FACE = 0x0010,
	B_BOLD_FACE = 0x0020,
	B_REGULAR_FACE = 0x0040
};

// Spacing modes; the kit measures every mode as B_CHAR_SPACING.
enum {
	B_CHAR_SPACING = 0,
	B_STRING_SPACING = 1,
	B_BITMAP_SPACING = 2,
	B_FIXED_SPACING = 3
};

enum {
	B_UNICODE_UTF8 = 0
};

// Where TruncateString cuts.
enum {
	B_TRUNCATE_END = 0,
	B_TRUNCATE_BEGINNING = 1,
	B_TRUNCATE_MIDDLE = 2,
	B_TRUNCATE_SMART = 3,
	// Not cut at all (a string view's text, say, runs past its frame).
	B_NO_TRUNCATION = ~0U
};

// Extra space after each character (nonspace) and each blank (space), in pixels.
struct escapement_delta {
	float nonspace;
	float space;
};

struct font_height {
	float ascent;
	float descent;
	float leading;
};

// Flags of a family or style (get_font_family, get_font_style).
#define B_HAS_TUNED_FONT 0x0001
#define B_IS_FIXED 0x0002

enum font_direction {
	B_FONT_LEFT_TO_RIGHT = 0,
	B_FONT_RIGHT_TO_LEFT = 1
};

enum font_file_format {
	B_TRUETYPE_WINDOWS = 0,
	B_POSTSCRIPT_TYPE1_WINDOWS = 1
};

// Boxes as they show on the screen (whole pixels) or exactly (for printing).
enum font_metric_mode {
	B_SCREEN_METRIC = 0,
	B_PRINTING_METRIC = 1
};

// The room a character leaves left and right of its glyph, in fractions of the size.
struct edge_info {
	float left;
	float right;
};

class BFont {
public:
	BFont();
	BFont(const BFont& font);
	BFont(const BFont* font);

	// A family and style that are not installed leave the font as it was and answer
	// B_NAME_NOT_FOUND; a NULL family keeps the family, a NULL style takes the family's first.
	status_t SetFamilyAndStyle(const font_family family, const font_style style);
	// The family's index in the upper 16 bits, the style's in the lower.
	void SetFamilyAndStyle(uint32 code);
	uint32 FamilyAndStyle() const;
	// The family's style with the face's boldness and slant, or the nearest.
	status_t SetFamilyAndFace(const font_family family, uint16 face);
	void GetFamilyAndStyle(font_family* family, font_style* style) const;

	void SetSize(float size);
	float Size() const;
	// 90 degrees is upright; 45 to 135, less leans to the right.
	void SetShear(float shear);
	float Shear() const;
	// Degrees counter-clockwise: the baseline turns with it.
	void SetRotation(float rotation);
	float Rotation() const;
	void SetSpacing(uint8 spacing);
	uint8 Spacing() const;
	void SetEncoding(uint8 encoding);
	uint8 Encoding() const;
	void SetFace(uint16 face);
	uint16 Face() const;
	void SetFlags(uint32 flags);
	uint32 Flags() const;

	font_direction Direction() const;
	bool IsFixed() const;
	bool IsFullAndHalfFixed() const;
	// The box every glyph fits in, in fractions of the size, y pointing down.
	BRect BoundingBox() const;
	font_file_format FileFormat() const;

	void GetHeight(font_height* height) const;
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings,
		float widthArray[]) const;
	// Shortens the string to fit in width, putting an ellipsis where text was left out.
	void TruncateString(BString* inOut, uint32 mode, float width) const;

	// For each of numChars UTF-8 characters: its advance in fractions of the size, the delta
	// (in pixels) added; as points, along the rotated baseline.
	void GetEscapements(const char charArray[], int32 numChars, float escapementArray[]) const;
	void GetEscapements(const char charArray[], int32 numChars, escapement_delta* delta,
		float escapementArray[]) const;
	void GetEscapements(const char charArray[], int32 numChars, escapement_delta* delta,
		BPoint escapementArray[]) const;
	void GetEscapements(const char charArray[], int32 numChars, escapement_delta* delta,
		BPoint escapementArray[], BPoint offsetArray[]) const;
	void GetEdges(const char charArray[], int32 numChars, edge_info edgeArray[]) const;
	// The outline of each character's glyph, in pixels from its origin.
	void GetGlyphShapes(const char charArray[], int32 numChars, BShape* glyphShapeArray[]) const;
	// Whether the font (or the one that stands in for what it lacks) has each glyph.
	void GetHasGlyphs(const char charArray[], int32 numChars, bool hasArray[]) const;
	// The box of each glyph: from its own origin, or from the string's; in pixels.
	void GetBoundingBoxesAsGlyphs(const char charArray[], int32 numChars, font_metric_mode mode,
		BRect boundingBoxArray[]) const;
	void GetBoundingBoxesAsString(const char charArray[], int32 numChars, font_metric_mode mode,
		escapement_delta* delta, BRect boundingBoxArray[]) const;
	void GetBoundingBoxesForStrings(const char* stringArray[], int32 numStrings,
		font_metric_mode mode, escapement_delta deltas[], BRect boundingBoxArray[]) const;

	BFont& operator=(const BFont& font);
	bool operator==(const BFont& font) const;
	bool operator!=(const BFont& font) const;

	void PrintToStream() const;

private:
	friend class vkit::BuiltinFonts;

	constexpr BFont(const char* family, const char* style, float size, uint16 face) :
		fFamily{},
		fStyle{},
		fSize(size),
		fShear(90.0f),
		fRotation(0.0f),
		fFlags(0),
		fFace(face),
		fSpacing(B_CHAR_SPACING),
		fEncoding(B_UNICODE_UTF8)
	{
		for (int i = 0; family[i] != '\0' && i < B_FONT_FAMILY_LENGTH; i++)
			fFamily[i] = family[i];
		for (int i = 0; style[i] != '\0' && i < B_FONT_STYLE_LENGTH; i++)
			fStyle[i] = style[i];
	}

	font_family fFamily;
	font_style fStyle;
	float fSize;
	float fShear;
	float fRotation;
	uint32 fFlags;
	uint16 fFace;
	uint8 fSpacing;
	uint8 fEncoding;
};

// The families and styles installed, found through fontconfig, in order of their names.
int32 count_font_families();
status_t get_font_family(int32 index, font_family* name, uint32* flags = NULL);
int32 count_font_styles(font_family name);
status_t get_font_style(font_family family, int32 index, font_style* name, uint32* flags = NULL);
status_t get_font_style(
	font_family family, int32 index, font_style* name, uint16* face, uint32* flags = NULL);
// Reads the list again (unless only checking); true when it changed.
bool update_font_families(bool checkOnly);

// Nimbus Sans 10, Nimbus Sans Bold 12 and Nimbus Mono PS 12; glyphs they lack come from DejaVu.
extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;

#endif /* _FONT_H */
