/*
 * A font: family, style, size and face. Sizes are in points, and a point is one pixel.
 * Measuring and drawing go through FreeType, with the font files found by fontconfig.
 */
#ifndef _FONT_H
#define _FONT_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <SupportDefs.h>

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
	B_TRUNCATE_SMART = 3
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

class BFont {
public:
	BFont();
	BFont(const BFont& font);
	BFont(const BFont* font);

	status_t SetFamilyAndStyle(const font_family family, const font_style style);
	status_t SetFamilyAndFace(const font_family family, uint16 face);
	void GetFamilyAndStyle(font_family* family, font_style* style) const;

	void SetSize(float size);
	float Size() const;
	void SetShear(float shear);
	float Shear() const;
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

	void GetHeight(font_height* height) const;
	float StringWidth(const char* string) const;
	float StringWidth(const char* string, int32 length) const;
	void GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings,
		float widthArray[]) const;
	// Shortens the string to fit in width, putting an ellipsis where text was left out.
	void TruncateString(BString* inOut, uint32 mode, float width) const;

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

// Nimbus Sans 10, Nimbus Sans Bold 12 and Nimbus Mono PS 12; glyphs they lack come from DejaVu.
extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
extern const BFont* be_fixed_font;

#endif /* _FONT_H */
