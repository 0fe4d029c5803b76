#include <Font.h>

#include <String.h>

#include "interface/FontEngine.h"

#include <string>

namespace vkit {

class BuiltinFonts {
public:
	// Helvetica's and Courier's metrics, for which the platform's frames are made.
	static constexpr BFont sPlain{"Nimbus Sans", "Regular", 10.0f, B_REGULAR_FACE};
	static constexpr BFont sBold{"Nimbus Sans", "Bold", 12.0f, B_BOLD_FACE};
	static constexpr BFont sFixed{"Nimbus Mono PS", "Regular", 12.0f, B_REGULAR_FACE};
};

} // namespace vkit

// Constant-initialised, so that code running before main may use them.
const BFont* be_plain_font = &vkit::BuiltinFonts::sPlain;
const BFont* be_bold_font = &vkit::BuiltinFonts::sBold;
const BFont* be_fixed_font = &vkit::BuiltinFonts::sFixed;

static void
copy_name(char* to, const char* from, size_t capacity)
{
	if (from == NULL)
		from = "";
	size_t length = strnlen(from, capacity - 1);
	memcpy(to, from, length);
	to[length] = '\0';
}

static uint16
face_of_style(const char* style)
{
	uint16 face = 0;
	if (strcasestr(style, "bold") != NULL)
		face |= B_BOLD_FACE;
	if (strcasestr(style, "italic") != NULL || strcasestr(style, "oblique") != NULL)
		face |= B_ITALIC_FACE;
	return face != 0 ? face : (uint16)B_REGULAR_FACE;
}

BFont::BFont() :
	BFont(*be_plain_font)
{
}

BFont::BFont(const BFont& font) = default;

BFont::BFont(const BFont* font) :
	BFont(font != NULL ? *font : *be_plain_font)
{
}

BFont& BFont::operator=(const BFont& font) = default;

status_t
BFont::SetFamilyAndStyle(const font_family family, const font_style style)
{
	if (family != NULL)
		copy_name(fFamily, family, sizeof(fFamily));
	if (style != NULL) {
		copy_name(fStyle, style, sizeof(fStyle));
		fFace = face_of_style(fStyle);
	}
	return B_OK;
}

status_t
BFont::SetFamilyAndFace(const font_family family, uint16 face)
{
	if (family != NULL)
		copy_name(fFamily, family, sizeof(fFamily));
	SetFace(face);
	return B_OK;
}

void
BFont::GetFamilyAndStyle(font_family* family, font_style* style) const
{
	if (family != NULL)
		copy_name(*family, fFamily, sizeof(font_family));
	if (style != NULL)
		copy_name(*style, fStyle, sizeof(font_style));
}

void
BFont::SetSize(float size)
{
	fSize = size;
}

float
BFont::Size() const
{
	return fSize;
}

void
BFont::SetShear(float shear)
{
	fShear = shear;
}

float
BFont::Shear() const
{
	return fShear;
}

void
BFont::SetRotation(float rotation)
{
	fRotation = rotation;
}

float
BFont::Rotation() const
{
	return fRotation;
}

void
BFont::SetSpacing(uint8 spacing)
{
	fSpacing = spacing;
}

uint8
BFont::Spacing() const
{
	return fSpacing;
}

void
BFont::SetEncoding(uint8 encoding)
{
	fEncoding = encoding;
}

uint8
BFont::Encoding() const
{
	return fEncoding;
}

void
BFont::SetFace(uint16 face)
{
	bool bold = (face & B_BOLD_FACE) != 0;
	bool italic = (face & B_ITALIC_FACE) != 0;
	const char* style = "Book";
	if (bold && italic)
		style = "Bold Oblique";
	else if (bold)
		style = "Bold";
	else if (italic)
		style = "Oblique";
	copy_name(fStyle, style, sizeof(fStyle));
	fFace = face != 0 ? face : (uint16)B_REGULAR_FACE;
}

uint16
BFont::Face() const
{
	return fFace;
}

void
BFont::SetFlags(uint32 flags)
{
	fFlags = flags;
}

uint32
BFont::Flags() const
{
	return fFlags;
}

void
BFont::GetHeight(font_height* height) const
{
	if (height != NULL)
		vkit::FontEngine::Default().GetHeight(*this, height);
}

float
BFont::StringWidth(const char* string) const
{
	if (string == NULL)
		return 0;
	return vkit::FontEngine::Default().StringWidth(*this, string, (int32)strlen(string));
}

float
BFont::StringWidth(const char* string, int32 length) const
{
	if (string == NULL || length <= 0)
		return 0;
	return vkit::FontEngine::Default().StringWidth(*this, string, length);
}

void
BFont::GetStringWidths(const char* stringArray[], const int32 lengthArray[], int32 numStrings,
	float widthArray[]) const
{
	for (int32 i = 0; i < numStrings; i++)
		widthArray[i] = StringWidth(stringArray[i], lengthArray[i]);
}

// Byte offsets of the character starts of a UTF-8 string, with its length at the end.
static std::vector<int32>
character_starts(const char* text, int32 length)
{
	std::vector<int32> starts;
	int32 i = 0;
	while (i < length) {
		starts.push_back(i);
		vkit::decode_utf8(text, length, &i);
	}
	starts.push_back(length);
	return starts;
}

void
BFont::TruncateString(BString* inOut, uint32 mode, float width) const
{
	if (inOut == NULL || StringWidth(inOut->String()) <= width)
		return;
	static const char kEllipsis[] = B_UTF8_ELLIPSIS;
	const char* text = inOut->String();
	std::vector<int32> starts = character_starts(text, inOut->Length());
	int32 count = (int32)starts.size() - 1;

	// Keep the most characters that fit with the ellipsis: head from the start, tail from
	// the end, as the mode says.
	std::string best = "";
	for (int32 keep = count - 1; keep >= 0; keep--) {
		int32 head;
		if (mode == B_TRUNCATE_BEGINNING)
			head = 0;
		else if (mode == B_TRUNCATE_END)
			head = keep;
		else
			head = (keep + 1) / 2;
		int32 tail = keep - head;
		std::string candidate(text, starts[head]);
		candidate += kEllipsis;
		candidate.append(text + starts[count - tail], starts[count] - starts[count - tail]);
		if (StringWidth(candidate.c_str()) <= width) {
			best = candidate;
			break;
		}
	}
	inOut->SetTo(best.c_str());
}

bool
BFont::operator==(const BFont& font) const
{
	return strcmp(fFamily, font.fFamily) == 0 && strcmp(fStyle, font.fStyle) == 0
		&& fSize == font.fSize && fShear == font.fShear && fRotation == font.fRotation
		&& fFlags == font.fFlags && fFace == font.fFace && fSpacing == font.fSpacing
		&& fEncoding == font.fEncoding;
}

bool
BFont::operator!=(const BFont& font) const
{
	return !(*this == font);
}

void
BFont::PrintToStream() const
{
	printf("BFont(family: \"%s\", style: \"%s\", size: %.1f, face: 0x%x)\n", fFamily, fStyle,
		fSize, fFace);
}
