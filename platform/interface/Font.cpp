/*
 * BFont: families, styles, sizes, widths, heights, escapements and glyph shapes, and the system
 * fonts.
 */

#include <Font.h>

#include <String.h>

#include "interface/FontEngine.h"
#include "interface/TextLayout.h"
#include "interface/ShapeData.h"

#include <Shape.h>

#include <fontconfig/fontconfig.h>

#include <math.h>
#include <strings.h>

#include <string>

namespace vkit {

// Holds a font as plain values (names, size, angles, face, flags) and answers questions about text
// set in it. Names and faces are matched against the list of installed families that the shared
// FontEngine hands out; widths, heights, boxes and outlines are asked of the engine, with the font
// itself as argument. The engine measures in pixels, and the calls that report ems divide by the
// size afterwards. A list of families has to be held through its shared pointer for as long as
// entries found in it are in use. The constants here are what a BFont made without a source
// copies.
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

// Copies at most capacity - 1 bytes, so a longer name is cut and the result still ends in a NUL. A
// null source counts as an empty name.
static void
copy_name(char* to, const char* from, size_t capacity)
{
	if (from == NULL)
		from = "";
	size_t length = strnlen(from, capacity - 1);
	memcpy(to, from, length);
	to[length] = '\0';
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

namespace {

// The installed family of the name (any case), or NULL.
const vkit::FontFamilyInfo*
find_family(const std::vector<vkit::FontFamilyInfo>& families, const char* name)
{
	for (const vkit::FontFamilyInfo& family : families) {
		if (strcasecmp(family.name.c_str(), name) == 0)
			return &family;
	}
	return NULL;
}

const vkit::FontStyleInfo*
find_style(const vkit::FontFamilyInfo& family, const char* name)
{
	for (const vkit::FontStyleInfo& style : family.styles) {
		if (strcasecmp(style.name.c_str(), name) == 0)
			return &style;
	}
	return NULL;
}

// The family's style that is regular, or failing that its first.
const vkit::FontStyleInfo*
plain_style(const vkit::FontFamilyInfo& family)
{
	// The order of the names is the order of preference: a family with "Bold", "Book" and "Medium"
	// gives "Book". Failing all of them, the first style is the first by name, since the engine
	// sorts them.
	for (const char* name : {"Regular", "Roman", "Book", "Medium", "Normal"}) {
		const vkit::FontStyleInfo* style = find_style(family, name);
		if (style != NULL)
			return style;
	}
	return family.styles.empty() ? NULL : &family.styles[0];
}

} // namespace

// The face a style's name speaks of.
uint16
face_of_style(const char* style)
{
	// The words are looked for anywhere in the name and add up: "Bold Oblique" sets both bits,
	// while "Book" sets neither and so becomes B_REGULAR_FACE. The result is never zero.
	uint16 face = 0;
	if (strcasestr(style, "bold") != NULL)
		face |= B_BOLD_FACE;
	if (strcasestr(style, "italic") != NULL || strcasestr(style, "oblique") != NULL)
		face |= B_ITALIC_FACE;
	return face != 0 ? face : (uint16)B_REGULAR_FACE;
}

// A null family means the font's present one, and a null style means the family's plain style. On
// success the names take the installed spelling. B_NAME_NOT_FOUND also comes back when the family
// is installed but the style is not, and the names given are stored all the same.
status_t
BFont::SetFamilyAndStyle(const font_family family, const font_style style)
{
	// This pointer has to live as long as found and chosen, which point into the list: another
	// thread may refresh the families meanwhile, and the engine then lets go of this list.
	std::shared_ptr<const std::vector<vkit::FontFamilyInfo>> list =
		vkit::FontEngine::Default().Families();
	const vkit::FontFamilyInfo* found = find_family(*list, family != NULL ? family : fFamily);
	const vkit::FontStyleInfo* chosen = NULL;
	if (found != NULL)
		chosen = style != NULL ? find_style(*found, style) : plain_style(*found);
	if (chosen != NULL) {
		copy_name(fFamily, found->name.c_str(), sizeof(fFamily));
		copy_name(fStyle, chosen->name.c_str(), sizeof(fStyle));
		fFace = chosen->face;
		return B_OK;
	}
	// Not installed: the names are kept, and the text engine draws the kit's family nearest
	// to them (Nimbus Mono PS for fixed families, Nimbus Sans for the rest) in that style.
	if (family != NULL)
		copy_name(fFamily, family, sizeof(fFamily));
	if (style != NULL) {
		copy_name(fStyle, style, sizeof(fStyle));
		fFace = face_of_style(fStyle);
	}
	return B_NAME_NOT_FOUND;
}

// Takes a code as FamilyAndStyle() makes it, with the family's index in the upper 16 bits and the
// style's in the lower: 0x00020003 picks the fourth style of the third family. A code outside the
// list leaves the font as it was.
void
BFont::SetFamilyAndStyle(uint32 code)
{
	std::shared_ptr<const std::vector<vkit::FontFamilyInfo>> list =
		vkit::FontEngine::Default().Families();
	const std::vector<vkit::FontFamilyInfo>& families = *list;
	uint32 familyIndex = code >> 16, styleIndex = code & 0xffff;
	if (familyIndex >= families.size() || styleIndex >= families[familyIndex].styles.size())
		return;
	const vkit::FontFamilyInfo& family = families[familyIndex];
	copy_name(fFamily, family.name.c_str(), sizeof(fFamily));
	copy_name(fStyle, family.styles[styleIndex].name.c_str(), sizeof(fStyle));
	fFace = family.styles[styleIndex].face;
}

// Finds the names in the installed list, in any letter case, and packs the two indexes into one
// number. The code is a position in the present list, so it holds only until a refresh changes
// that list. A font that is not installed gives 0xffffffff.
uint32
BFont::FamilyAndStyle() const
{
	std::shared_ptr<const std::vector<vkit::FontFamilyInfo>> list =
		vkit::FontEngine::Default().Families();
	const std::vector<vkit::FontFamilyInfo>& families = *list;
	for (size_t f = 0; f < families.size(); f++) {
		if (strcasecmp(families[f].name.c_str(), fFamily) != 0)
			continue;
		for (size_t i = 0; i < families[f].styles.size(); i++) {
			if (strcasecmp(families[f].styles[i].name.c_str(), fStyle) == 0)
				return (uint32)(f << 16 | i);
		}
	}
	return 0xffffffff;
}

// Unlike in SetFamilyAndStyle(), an unknown family is refused before the font is touched. The
// family is stored first because SetFace() searches the styles of fFamily.
status_t
BFont::SetFamilyAndFace(const font_family family, uint16 face)
{
	if (family != NULL) {
		std::shared_ptr<const std::vector<vkit::FontFamilyInfo>> list =
			vkit::FontEngine::Default().Families();
		const std::vector<vkit::FontFamilyInfo>& families = *list;
		const vkit::FontFamilyInfo* found = find_family(families, family);
		if (found == NULL)
			return B_NAME_NOT_FOUND;
		copy_name(fFamily, found->name.c_str(), sizeof(fFamily));
	}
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

// Changes the style name to go with the face. Only the bold and italic bits take part in choosing
// a style, but fFace keeps the other bits of the argument too, and zero is stored as
// B_REGULAR_FACE.
void
BFont::SetFace(uint16 face)
{
	bool bold = (face & B_BOLD_FACE) != 0;
	bool italic = (face & B_ITALIC_FACE) != 0;
	// The family's own style of that boldness and slant, when it is installed.
	std::shared_ptr<const std::vector<vkit::FontFamilyInfo>> list =
		vkit::FontEngine::Default().Families();
	const std::vector<vkit::FontFamilyInfo>& families = *list;
	const vkit::FontFamilyInfo* family = find_family(families, fFamily);
	uint16 wanted = (uint16)((bold ? B_BOLD_FACE : 0) | (italic ? B_ITALIC_FACE : 0));
	if (wanted == 0)
		wanted = B_REGULAR_FACE;
	const vkit::FontStyleInfo* match = NULL;
	// Several styles can share a face, and the shortest name wins: for bold, "Bold" is taken
	// before "Condensed Bold". The faces have to be equal, so a bold italic style is no match for
	// bold alone.
	for (size_t i = 0; family != NULL && i < family->styles.size(); i++) {
		const vkit::FontStyleInfo& style = family->styles[i];
		if (style.face == wanted && (match == NULL || style.name.size() < match->name.size()))
			match = &style;
	}
	if (match != NULL) {
		copy_name(fStyle, match->name.c_str(), sizeof(fStyle));
		fFace = face != 0 ? face : (uint16)B_REGULAR_FACE;
		return;
	}
	// No installed style fits, so the name is put together from words the engine understands: for
	// a family the machine lacks, it looks for "bold" and "oblique" in the style to choose the
	// file it draws with instead.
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
	// decode_utf8() moves i by at least one byte even on malformed input, so the walk ends. For
	// "aé" (3 bytes) the result is 0, 1, 3: two starts and the length.
	while (i < length) {
		starts.push_back(i);
		vkit::decode_utf8(text, length, &i);
	}
	starts.push_back(length);
	return starts;
}

// Text that fits is left alone. Otherwise the string becomes a head, an ellipsis and a tail,
// either of which may be empty; when not even the ellipsis fits, it becomes an empty string.
void
BFont::TruncateString(BString* inOut, uint32 mode, float width) const
{
	if (inOut == NULL || StringWidth(inOut->String()) <= width)
		return;
	static const char kEllipsis[] = B_UTF8_ELLIPSIS;
	const char* text = inOut->String();
	int32 length = inOut->Length();
	std::vector<int32> starts = character_starts(text, length);
	int32 count = (int32)starts.size() - 1;

	// Keep the most characters that fit with the ellipsis: head from the start, tail from
	// the end, as the mode says. The widths of the pieces, added up, tell about how many fit
	// in one walk; the candidate is then measured whole (kerning at the cuts), and one fewer
	// kept while it does not fit.
	vkit::CharWidths& widths = vkit::CharWidths::For(*this);
	std::vector<float> pens(count + 1);
	float pen = 0;
	uint32 previous = 0;
	// pens[n] becomes the width of the first n characters, so the width of a head or a tail is a
	// difference of two entries and the first estimate needs no candidate strings.
	for (int32 i = 0; i < count; i++) {
		pens[i] = pen;
		int32 at = starts[i];
		widths.Advance(text, length, &at, &previous, &pen);
	}
	pens[count] = pen;
	float ellipsis = StringWidth(kEllipsis);
	auto head_of = [mode](int32 keep) {
		if (mode == B_TRUNCATE_BEGINNING)
			return (int32)0;
		if (mode == B_TRUNCATE_END)
			return keep;
		// In the remaining modes the head gets the odd character: of 5 kept, 3 stand before the
		// ellipsis and 2 after it.
		return (keep + 1) / 2;
	};
	auto candidate_of = [&](int32 keep) {
		int32 head = head_of(keep);
		int32 tail = keep - head;
		std::string candidate(text, starts[head]);
		candidate += kEllipsis;
		candidate.append(text + starts[count - tail], starts[count] - starts[count - tail]);
		return candidate;
	};
	int32 keep = count - 1;
	while (keep > 0) {
		int32 head = head_of(keep);
		int32 tail = keep - head;
		if (pens[head] + ellipsis + (pens[count] - pens[count - tail]) <= width)
			break;
		keep--;
	}
	while (keep > 0 && StringWidth(candidate_of(keep).c_str()) > width)
		keep--;
	// The estimate can also be too low, so the count grows again while the next longer string
	// fits. At least one character stays cut, as the whole text was too wide.
	while (keep + 1 < count && StringWidth(candidate_of(keep + 1).c_str()) <= width)
		keep++;
	std::string best = candidate_of(keep);
	if (keep == 0 && StringWidth(best.c_str()) > width)
		best = "";
	inOut->SetTo(best.c_str());
}

// Names are compared with their letter case, unlike in the lookups above, and sizes and angles
// without a tolerance.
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

// #pragma mark - metrics of characters

namespace {

// The bytes that numChars UTF-8 characters of the text take (up to a NUL).
int32
bytes_for(const char* text, int32 numChars)
{
	if (text == NULL || numChars <= 0)
		return 0;
	int32 bytes = 0;
	// A character is its first byte and the continuation bytes (10xxxxxx) behind it: two
	// characters of "é!" take 2 + 1 = 3 bytes. A NUL is no continuation byte, so the inner loop
	// stops at the end of the text too.
	for (int32 i = 0; i < numChars && text[bytes] != '\0'; i++) {
		bytes++;
		while ((text[bytes] & 0xc0) == 0x80)
			bytes++;
	}
	return bytes;
}

// The list is shorter than numChars when the text ends early, which is why the callers compare
// their index with its size before they read an entry.
std::vector<vkit::CharMetrics>
metrics_of(const BFont& font, const char* text, int32 numChars, const escapement_delta* delta)
{
	std::vector<vkit::CharMetrics> metrics;
	vkit::FontEngine::Default().GetCharMetrics(
		font, text, bytes_for(text, numChars), delta, &metrics);
	return metrics;
}

// For the screen a box grows outward to whole pixels, and its right and bottom edges name the last
// pixel covered: 0.3 to 7.2 becomes 0 to 7. An invalid box, the mark of a character without ink,
// is passed on unchanged.
BRect
screen_box(BRect box, font_metric_mode mode)
{
	if (mode == B_PRINTING_METRIC || !box.IsValid())
		return box;
	return BRect(floorf(box.left), floorf(box.top), ceilf(box.right) - 1, ceilf(box.bottom) - 1);
}

} // namespace

font_direction
BFont::Direction() const
{
	return B_FONT_LEFT_TO_RIGHT;
}

// The style's own flag decides. For a style the family does not list, the family's flag does,
// which the engine sets as soon as one listed style is fixed. A family that is not installed
// counts as not fixed.
bool
BFont::IsFixed() const
{
	std::shared_ptr<const std::vector<vkit::FontFamilyInfo>> list =
		vkit::FontEngine::Default().Families();
	const vkit::FontFamilyInfo* family = find_family(*list, fFamily);
	if (family == NULL)
		return false;
	const vkit::FontStyleInfo* style = find_style(*family, fStyle);
	return ((style != NULL ? style->flags : family->flags) & B_IS_FIXED) != 0;
}

bool
BFont::IsFullAndHalfFixed() const
{
	return false;
}

BRect
BFont::BoundingBox() const
{
	// The box of the tallest and widest glyphs of the Latin range, in ems.
	static const char kSample[] = "WMQgjyÅÉ|";
	BRect box;
	float size = fSize > 0 ? fSize : 1;
	// The 9 counts characters, not bytes: Å and É take two bytes each.
	std::vector<vkit::CharMetrics> metrics = metrics_of(*this, kSample, 9, NULL);
	for (const vkit::CharMetrics& m : metrics) {
		if (m.bounds.IsValid())
			box = box.IsValid() ? box | m.bounds : m.bounds;
	}
	if (!box.IsValid())
		return BRect();
	return BRect(box.left / size, box.top / size, box.right / size, box.bottom / size);
}

font_file_format
BFont::FileFormat() const
{
	return B_TRUETYPE_WINDOWS;
}

void
BFont::GetEscapements(const char charArray[], int32 numChars, float escapementArray[]) const
{
	GetEscapements(charArray, numChars, NULL, escapementArray);
}

// Gives advances in ems: at size 12, 6 pixels become 0.5. The engine adds the delta in pixels
// before the division. Entries beyond the end of the text are set to 0.
void
BFont::GetEscapements(
	const char charArray[], int32 numChars, escapement_delta* delta, float escapementArray[]) const
{
	if (escapementArray == NULL)
		return;
	std::vector<vkit::CharMetrics> metrics = metrics_of(*this, charArray, numChars, delta);
	float size = fSize > 0 ? fSize : 1;
	for (int32 i = 0; i < numChars; i++)
		escapementArray[i] = i < (int32)metrics.size() ? metrics[i].advance / size : 0;
}

void
BFont::GetEscapements(const char charArray[], int32 numChars, escapement_delta* delta,
	BPoint escapementArray[]) const
{
	GetEscapements(charArray, numChars, delta, escapementArray, NULL);
}

// Turns the advances into steps along the rotated baseline. The vertical part is negated because y
// points down in a view: at 90 degrees an escapement of 0.5 becomes (0, -0.5).
void
BFont::GetEscapements(const char charArray[], int32 numChars, escapement_delta* delta,
	BPoint escapementArray[], BPoint offsetArray[]) const
{
	if (escapementArray == NULL)
		return;
	std::vector<float> along(numChars > 0 ? numChars : 0);
	GetEscapements(charArray, numChars, delta, along.data());
	float angle = fRotation * (float)M_PI / 180;
	for (int32 i = 0; i < numChars; i++) {
		escapementArray[i] = BPoint(along[i] * cosf(angle), -along[i] * sinf(angle));
		if (offsetArray != NULL)
			offsetArray[i] = BPoint(0, 0);
	}
}

// The edges are the gaps, in ems, between the ink and the two ends of the advance. At size 10, an
// advance of 6 with ink from 0.5 to 5 gives 0.05 on the left and 0.1 on the right; ink reaching
// past the advance gives a negative edge.
void
BFont::GetEdges(const char charArray[], int32 numChars, edge_info edgeArray[]) const
{
	if (edgeArray == NULL)
		return;
	std::vector<vkit::CharMetrics> metrics = metrics_of(*this, charArray, numChars, NULL);
	float size = fSize > 0 ? fSize : 1;
	for (int32 i = 0; i < numChars; i++) {
		edgeArray[i].left = edgeArray[i].right = 0;
		if (i >= (int32)metrics.size() || !metrics[i].bounds.IsValid())
			continue;
		edgeArray[i].left = metrics[i].bounds.left / size;
		edgeArray[i].right = (metrics[i].advance - metrics[i].bounds.right) / size;
	}
}

void
BFont::GetGlyphShapes(const char charArray[], int32 numChars, BShape* glyphShapeArray[]) const
{
	if (glyphShapeArray == NULL)
		return;
	std::vector<vkit::ShapeData> outlines;
	vkit::FontEngine::Default().GetOutlines(
		*this, charArray, bytes_for(charArray, numChars), &outlines);
	for (int32 i = 0; i < numChars; i++) {
		BShape* shape = glyphShapeArray[i];
		if (shape == NULL)
			continue;
		// Cleared even when no outline follows, so that a shape used before does not keep its old
		// contents.
		shape->Clear();
		if (i < (int32)outlines.size())
			*const_cast<vkit::ShapeData*>(shape->_Data()) = outlines[i];
	}
}

void
BFont::GetHasGlyphs(const char charArray[], int32 numChars, bool hasArray[]) const
{
	if (hasArray == NULL)
		return;
	std::vector<vkit::CharMetrics> metrics = metrics_of(*this, charArray, numChars, NULL);
	for (int32 i = 0; i < numChars; i++)
		hasArray[i] = i < (int32)metrics.size() && metrics[i].hasGlyph;
}

void
BFont::GetBoundingBoxesAsGlyphs(
	const char charArray[], int32 numChars, font_metric_mode mode, BRect boundingBoxArray[]) const
{
	if (boundingBoxArray == NULL)
		return;
	std::vector<vkit::CharMetrics> metrics = metrics_of(*this, charArray, numChars, NULL);
	for (int32 i = 0; i < numChars; i++) {
		boundingBoxArray[i] =
			i < (int32)metrics.size() ? screen_box(metrics[i].bounds, mode) : BRect();
	}
}

// Each box is moved right by the advances before it. The pen also moves for characters without
// ink, so a space shifts what follows, and rounding comes after the move so that fractions of the
// pen count.
void
BFont::GetBoundingBoxesAsString(const char charArray[], int32 numChars, font_metric_mode mode,
	escapement_delta* delta, BRect boundingBoxArray[]) const
{
	if (boundingBoxArray == NULL)
		return;
	std::vector<vkit::CharMetrics> metrics = metrics_of(*this, charArray, numChars, delta);
	float pen = 0;
	for (int32 i = 0; i < numChars; i++) {
		BRect box;
		if (i < (int32)metrics.size()) {
			if (metrics[i].bounds.IsValid())
				box = metrics[i].bounds.OffsetByCopy(pen, 0);
			pen += metrics[i].advance;
		}
		boundingBoxArray[i] = screen_box(box, mode);
	}
}

// Joins the boxes of each string's characters into one, measured from the string's start. A null
// string gives an invalid box. If deltas is given, it needs an entry for each string.
void
BFont::GetBoundingBoxesForStrings(const char* stringArray[], int32 numStrings,
	font_metric_mode mode, escapement_delta deltas[], BRect boundingBoxArray[]) const
{
	if (stringArray == NULL || boundingBoxArray == NULL)
		return;
	for (int32 s = 0; s < numStrings; s++) {
		BRect whole;
		const char* text = stringArray[s];
		std::vector<vkit::CharMetrics> metrics;
		if (text != NULL) {
			vkit::FontEngine::Default().GetCharMetrics(
				*this, text, (int32)strlen(text), deltas != NULL ? &deltas[s] : NULL, &metrics);
		}
		float pen = 0;
		for (const vkit::CharMetrics& m : metrics) {
			if (m.bounds.IsValid()) {
				BRect box = m.bounds.OffsetByCopy(pen, 0);
				whole = whole.IsValid() ? whole | box : box;
			}
			pen += m.advance;
		}
		boundingBoxArray[s] = screen_box(whole, mode);
	}
}

// #pragma mark - the installed families

int32
count_font_families()
{
	return (int32)vkit::FontEngine::Default().Families()->size();
}

status_t
get_font_family(int32 index, font_family* name, uint32* flags)
{
	std::shared_ptr<const std::vector<vkit::FontFamilyInfo>> list =
		vkit::FontEngine::Default().Families();
	if (name == NULL || index < 0 || index >= (int32)list->size())
		return B_BAD_VALUE;
	copy_name(*name, (*list)[index].name.c_str(), sizeof(*name));
	if (flags != NULL)
		*flags = (*list)[index].flags;
	return B_OK;
}

int32
count_font_styles(font_family name)
{
	std::shared_ptr<const std::vector<vkit::FontFamilyInfo>> list =
		vkit::FontEngine::Default().Families();
	const vkit::FontFamilyInfo* family = name != NULL ? find_family(*list, name) : NULL;
	return family != NULL ? (int32)family->styles.size() : -1;
}

status_t
get_font_style(font_family family, int32 index, font_style* name, uint32* flags)
{
	return get_font_style(family, index, name, NULL, flags);
}

status_t
get_font_style(font_family familyName, int32 index, font_style* name, uint16* face, uint32* flags)
{
	std::shared_ptr<const std::vector<vkit::FontFamilyInfo>> list =
		vkit::FontEngine::Default().Families();
	const vkit::FontFamilyInfo* family =
		familyName != NULL ? find_family(*list, familyName) : NULL;
	if (family == NULL || name == NULL || index < 0 || index >= (int32)family->styles.size())
		return B_BAD_VALUE;
	const vkit::FontStyleInfo& style = family->styles[index];
	copy_name(*name, style.name.c_str(), sizeof(*name));
	if (face != NULL)
		*face = style.face;
	if (flags != NULL)
		*flags = style.flags;
	return B_OK;
}

// With checkOnly the list stays as it is, so a later call still has the change to report and to
// load.
bool
update_font_families(bool checkOnly)
{
	// Taken before the refresh so that there is an old list to compare with; this pointer keeps it
	// alive when the engine replaces its own.
	std::shared_ptr<const std::vector<vkit::FontFamilyInfo>> before =
		vkit::FontEngine::Default().Families();
	if (FcConfigUptoDate(NULL))
		return false;
	if (checkOnly)
		return true;
	std::shared_ptr<const std::vector<vkit::FontFamilyInfo>> after =
		vkit::FontEngine::Default().Families(true);
	if (before->size() != after->size())
		return true;
	// Both lists are sorted by family name, so comparing them place by place finds a family that
	// came in exchange for another.
	for (size_t i = 0; i < before->size(); i++) {
		if ((*before)[i].name != (*after)[i].name)
			return true;
	}
	return false;
}

void
vkit::ApplyFont(BFont* target, const BFont& font, uint32 mask)
{
	if (mask == B_FONT_ALL) {
		*target = font;
		return;
	}
	if ((mask & B_FONT_FAMILY_AND_STYLE) != 0) {
		font_family family;
		font_style style;
		font.GetFamilyAndStyle(&family, &style);
		target->SetFamilyAndStyle(family, style);
	}
	if ((mask & B_FONT_SIZE) != 0)
		target->SetSize(font.Size());
	if ((mask & B_FONT_SHEAR) != 0)
		target->SetShear(font.Shear());
	if ((mask & B_FONT_ROTATION) != 0)
		target->SetRotation(font.Rotation());
	if ((mask & B_FONT_SPACING) != 0)
		target->SetSpacing(font.Spacing());
	if ((mask & B_FONT_ENCODING) != 0)
		target->SetEncoding(font.Encoding());
	// This has to follow the family and style: SetFace() looks for a style in the family the
	// target has by then, and replaces the style name copied above with its own choice.
	if ((mask & B_FONT_FACE) != 0)
		target->SetFace(font.Face());
	if ((mask & B_FONT_FLAGS) != 0)
		target->SetFlags(font.Flags());
}
