/*
 * The kit's text engine: font files through fontconfig, glyphs through FreeType, a cache of
 * rendered glyphs.
 */

#include "interface/FontEngine.h"

#include "interface/ShapeData.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <math.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace vkit {

namespace {

// Turns text and a font into glyph bitmaps, advances, kerning, boxes and outlines, and lists the
// installed families. Family and style lead to one open face, which is kept; size, rotation and
// shear form a key to the results cached in it. Characters the face lacks come from a DejaVu face.
// One mutex guards these caches: the public methods take it and the helpers rely on it, so nothing
// called under it may come back to the engine. A FreeType face keeps one size at a time, so
// sized_face() has to select it before a glyph is loaded.
const char* kDejaVuFolders[] = {
	"/usr/share/fonts/truetype/dejavu/",
	"/usr/share/fonts/dejavu/",
	"/usr/share/fonts/TTF/",
};

// What one face has produced for one key. Glyphs are held by pointer so that their addresses stay
// the same when the table grows, since laid-out text refers to them.
struct SizedFace {
	font_height height;
	std::unordered_map<uint32, std::unique_ptr<Glyph>> glyphs; // by glyph index
	std::unordered_map<uint32, float> advances;                // by glyph index
	std::unordered_map<uint64, float> kerning;                 // by pair of indexes
};

} // namespace

class FontEngine::Face {
public:
	std::string path;
	FT_Face face = nullptr;
	// The key now set on the FreeType face. The starting value equals no real key, because the
	// shear part of a key is at most 135 * 64 = 8640, so the first use selects a size.
	uint64 currentKey = ~(uint64)0;
	std::unordered_map<uint32, uint32> indexes; // by code point
	std::map<uint64, SizedFace> sizes;          // by size, rotation and shear (style_key())
	// Where the glyphs this face lacks come from: DejaVu of the same kind, or none.
	Face* fallback = nullptr;
	bool fallbackLooked = false;
};

struct FontEngine::Private {
	std::mutex lock;
	FT_Library library = nullptr;
	bool fontconfigReady = false;
	// Also holds faces that could not be opened, with a null FreeType face, and the fallback faces
	// under a key made from their path.
	std::map<std::string, std::unique_ptr<Face>> faces; // by "family\nstyle"
	// Replaced as a whole on a refresh, so callers that still hold the former list can go on
	// reading it without the lock.
	std::shared_ptr<const std::vector<FontFamilyInfo>> families;
};

// Reads the character at *index, which must be below length, and moves past it: C3 A9 gives (3 <<
// 6) | 0x29 = 0xe9. A bad first byte, a sequence cut off by the end or a missing continuation byte
// gives 0xfffd and moves by one byte only, so that reading resumes right behind it.
uint32
decode_utf8(const char* text, int32 length, int32* index)
{
	const uint8* s = (const uint8*)text;
	int32 i = *index;
	uint32 c = s[i];
	int32 extra;
	uint32 minimum;
	if (c < 0x80) {
		*index = i + 1;
		return c;
	} else if ((c & 0xe0) == 0xc0) {
		extra = 1;
		c &= 0x1f;
		minimum = 0x80;
	} else if ((c & 0xf0) == 0xe0) {
		extra = 2;
		c &= 0x0f;
		minimum = 0x800;
	} else if ((c & 0xf8) == 0xf0) {
		extra = 3;
		c &= 0x07;
		minimum = 0x10000;
	} else {
		*index = i + 1;
		return 0xfffd;
	}
	if (i + extra >= length) {
		*index = i + 1;
		return 0xfffd;
	}
	for (int32 k = 1; k <= extra; k++) {
		if ((s[i + k] & 0xc0) != 0x80) {
			*index = i + 1;
			return 0xfffd;
		}
		c = (c << 6) | (s[i + k] & 0x3f);
	}
	*index = i + extra + 1;
	// Overlong forms, surrogates and values past the end of Unicode become 0xfffd too, but the
	// whole sequence is consumed: C0 80 decodes to 0, below the minimum of 0x80, and takes two
	// bytes.
	if (c < minimum || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff))
		return 0xfffd;
	return c;
}

static bool
contains_word(const char* text, const char* word)
{
	return strcasestr(text, word) != NULL;
}

// The DejaVu file closest to a family and style, for when fontconfig has nothing better.
static std::string
dejavu_file(const char* family, const char* style)
{
	// The words are looked for anywhere in the names, in any letter case. "Courier" in "Bold"
	// gives DejaVuSansMono-Bold.ttf, and a "Sans Serif" family stays with DejaVuSans.
	std::string name = "DejaVuSans";
	if (contains_word(family, "mono") || contains_word(family, "fixed")
		|| contains_word(family, "courier")) {
		name = "DejaVuSansMono";
	} else if (contains_word(family, "serif") && !contains_word(family, "sans")) {
		name = "DejaVuSerif";
	}
	bool bold = contains_word(style, "bold");
	bool slanted = contains_word(style, "oblique") || contains_word(style, "italic");
	if (bold || slanted) {
		name += "-";
		if (bold)
			name += "Bold";
		if (slanted)
			name += name == "DejaVuSerif-" || name == "DejaVuSerif-Bold" ? "Italic" : "Oblique";
	}
	name += ".ttf";
	for (const char* folder : kDejaVuFolders) {
		std::string path = std::string(folder) + name;
		if (access(path.c_str(), R_OK) == 0)
			return path;
	}
	return std::string();
}

// Returns an empty string when the family is not installed in that style. An empty style accepts
// whichever one fontconfig prefers.
static std::string
fontconfig_file(const char* family, const char* style)
{
	FcPattern* pattern = FcPatternCreate();
	if (pattern == NULL)
		return std::string();
	FcPatternAddString(pattern, FC_FAMILY, (const FcChar8*)family);
	if (style[0] != '\0')
		FcPatternAddString(pattern, FC_STYLE, (const FcChar8*)style);
	FcConfigSubstitute(NULL, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result;
	FcPattern* match = FcFontMatch(NULL, pattern, &result);
	FcPatternDestroy(pattern);
	std::string path;
	if (match != NULL) {
		FcChar8* file = NULL;
		FcChar8* matchedFamily = NULL;
		FcChar8* matchedStyle = NULL;
		// fontconfig always answers with some font: take it only when it is the family and
		// style asked for, so that an unknown name falls back to the kit's own choice.
		if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch
			&& FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch
			&& strcasecmp((const char*)matchedFamily, family) == 0
			&& (style[0] == '\0'
				|| (FcPatternGetString(match, FC_STYLE, 0, &matchedStyle) == FcResultMatch
					&& strcasecmp((const char*)matchedStyle, style) == 0))) {
			path = (const char*)file;
		}
		FcPatternDestroy(match);
	}
	return path;
}

// The kit's own family closest to a family the machine lacks: Nimbus Mono PS for fixed
// families, Nimbus Sans for the rest, in the style asked for.
static std::string
kit_family_file(const char* family, const char* style)
{
	const char* kitFamily = contains_word(family, "mono") || contains_word(family, "fixed")
			|| contains_word(family, "courier")
		? "Nimbus Mono PS"
		: "Nimbus Sans";
	bool bold = contains_word(style, "bold");
	bool slanted = contains_word(style, "oblique") || contains_word(style, "italic");
	const char* kitStyle = bold && slanted ? "Bold Italic"
		: bold                             ? "Bold"
		: slanted                          ? "Italic"
										   : "Regular";
	return fontconfig_file(kitFamily, kitStyle);
}

FontEngine&
FontEngine::Default()
{
	// Never destroyed: window threads may still draw while the process ends.
	static FontEngine* sEngine = new FontEngine();
	return *sEngine;
}

FontEngine::FontEngine() :
	fPrivate(new Private())
{
}

// Opens the face of a family and style once and returns the stored one afterwards. Size and angles
// are not part of the key, as sized_face() handles them. The result is never NULL, but the
// FreeType face in it is when no file could be opened.
static FontEngine::Face*
face_for(FontEngine::Private* p, const BFont& font)
{
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	std::string key = std::string(family) + "\n" + style;
	auto found = p->faces.find(key);
	if (found != p->faces.end())
		return found->second.get();

	if (p->library == nullptr && FT_Init_FreeType(&p->library) != 0)
		p->library = nullptr;
	if (!p->fontconfigReady)
		p->fontconfigReady = FcInit() != FcFalse;

	std::unique_ptr<FontEngine::Face> face(new FontEngine::Face());
	std::string path;
	// Three choices in turn: the exact family and style, the kit's own family, and a DejaVu file
	// found by its path, which needs no fontconfig.
	if (p->fontconfigReady) {
		path = fontconfig_file(family, style);
		if (path.empty())
			path = kit_family_file(family, style);
	}
	if (path.empty())
		path = dejavu_file(family, style);
	if (p->library != nullptr && !path.empty()
		&& FT_New_Face(p->library, path.c_str(), 0, &face->face) == 0) {
		face->path = path;
	} else {
		face->face = nullptr;
	}
	FontEngine::Face* result = face.get();
	p->faces[key] = std::move(face);
	return result;
}

// The face that draws what this one lacks, loaded on first need; NULL when there is none.
static FontEngine::Face*
fallback_for(FontEngine::Private* p, FontEngine::Face* face, const BFont& font)
{
	if (face->fallbackLooked)
		return face->fallback;
	// Set before the search, so that a failed one is not repeated for every missing character.
	face->fallbackLooked = true;
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	std::string path = dejavu_file(family, style);
	// A face that already is this DejaVu file would lack the same characters, so it gets no
	// fallback.
	if (path.empty() || path == face->path || p->library == nullptr)
		return nullptr;
	std::string key = "\n" + path; // no family name starts a key with a line break
	auto found = p->faces.find(key);
	if (found == p->faces.end()) {
		std::unique_ptr<FontEngine::Face> loaded(new FontEngine::Face());
		// A fallback does not look for one of its own, so the search ends after one step.
		loaded->fallbackLooked = true;
		if (FT_New_Face(p->library, path.c_str(), 0, &loaded->face) == 0)
			loaded->path = path;
		else
			loaded->face = nullptr;
		found = p->faces.emplace(key, std::move(loaded)).first;
	}
	if (found->second->face != nullptr)
		face->fallback = found->second.get();
	return face->fallback;
}

// The size in FreeType's 26.6 fixed point: 12 becomes 768. The first comparison is written so that
// NaN ends up as 0 together with negative sizes.
static FT_F26Dot6
size_key(const BFont& font)
{
	float size = font.Size();
	if (!(size > 0))
		size = 0;
	if (size > 1000)
		size = 1000;
	return (FT_F26Dot6)lroundf(size * 64);
}

// The size (26.6), the rotation (a 64th of a degree, 0 to 360) and the shear (a 64th of a
// degree, 45 to 135) of a font, which its glyphs are rendered at.
static uint64
style_key(const BFont& font)
{
	float rotation = font.Rotation();
	if (!isfinite(rotation))
		rotation = 0;
	rotation = fmodf(rotation, 360);
	if (rotation < 0)
		rotation += 360;
	float shear = font.Shear();
	if (!(shear >= 45))
		shear = isnan(shear) ? 90 : 45;
	if (shear > 135)
		shear = 135;
	// The remainder is taken after rounding, since 359.999 degrees rounds to 23040, which has to
	// equal 0. A rotation of -90 has become 270 by now and gives 17280.
	uint64 turn = (uint64)lroundf(rotation * 64) % (360 * 64);
	uint64 slant = (uint64)lroundf(shear * 64);
	// Size in bits 0 to 31, rotation in bits 32 to 47, shear from bit 48 up. size_of(),
	// rotation_of() and shear_of() take the key apart and plain_key() builds one too, so they have
	// to follow a change here.
	return (uint64)size_key(font) | (turn << 32) | (slant << 48);
}

static FT_F26Dot6
size_of(uint64 key)
{
	return (FT_F26Dot6)(key & 0xffffffff);
}

static float
rotation_of(uint64 key)
{
	return ((key >> 32) & 0xffff) / 64.0f;
}

static float
shear_of(uint64 key)
{
	return (key >> 48) / 64.0f;
}

// Selects the size and the transformation on the FreeType face and returns their cache.
static SizedFace*
sized_face(FontEngine::Face* face, uint64 key)
{
	FT_F26Dot6 size = size_of(key);
	auto found = face->sizes.find(key);
	SizedFace* sized = found != face->sizes.end() ? &found->second : nullptr;
	if (face->face == nullptr)
		return sized != nullptr ? sized : &face->sizes[key];
	// Size and transformation are state of the FreeType face, so they are set again whenever
	// another key was used in between, even if this key already has its cache.
	if (face->currentKey != key) {
		FT_Set_Char_Size(face->face, 0, size > 0 ? size : 1, 72, 72);
		float rotation = rotation_of(key), shear = shear_of(key);
		if (rotation != 0 || shear != 90) {
			// Sheared first (90 degrees is upright, less leans to the right), then turned
			// counter-clockwise, in the font's own coordinates where y points up.
			double slant = tan((90 - shear) * M_PI / 180);
			double c = cos(rotation * M_PI / 180), s = sin(rotation * M_PI / 180);
			FT_Matrix matrix;
			// Rotation times shear in 16.16 fixed point, where 65536 is 1. With a shear of 45 and
			// no rotation, slant is 1 and the point (0, 1) moves to (1, 1), which leans right.
			matrix.xx = (FT_Fixed)lround(c * 65536);
			matrix.xy = (FT_Fixed)lround((c * slant - s) * 65536);
			matrix.yx = (FT_Fixed)lround(s * 65536);
			matrix.yy = (FT_Fixed)lround((s * slant + c) * 65536);
			FT_Set_Transform(face->face, &matrix, NULL);
		} else {
			FT_Set_Transform(face->face, NULL, NULL);
		}
		face->currentKey = key;
	}
	if (sized == nullptr) {
		sized = &face->sizes[key];
		// Heights from the design units, unrounded, like the platform's fractional metrics.
		FT_Face f = face->face;
		// At size 12 with 1000 units to the em the scale is 0.012, and an ascender of 750 gives 9.
		// FreeType counts the descender as negative below the baseline, so it is negated.
		float scale = size / 64.0f / f->units_per_EM;
		sized->height.ascent = f->ascender * scale;
		sized->height.descent = -f->descender * scale;
		float lineHeight = f->height * scale;
		float leading = lineHeight - sized->height.ascent - sized->height.descent;
		sized->height.leading = leading > 0 ? leading : 0;
	}
	return sized;
}

// Index 0 means that the face has no glyph for the character. It is cached like the others, so the
// face is asked once. The FreeType face must not be null.
static uint32
glyph_index(FontEngine::Face* face, uint32 codePoint)
{
	auto found = face->indexes.find(codePoint);
	if (found != face->indexes.end())
		return found->second;
	uint32 index = FT_Get_Char_Index(face->face, codePoint);
	face->indexes[codePoint] = index;
	return index;
}

// The key that sized belongs to must be the one selected on the face, since a new glyph is
// rendered with that size and transformation. The cache keeps owning the glyph. One that cannot be
// loaded is cached as well, blank and with an advance of 0.
static const Glyph*
render_glyph(FontEngine::Face* face, SizedFace* sized, uint32 index, float* advance)
{
	auto found = sized->glyphs.find(index);
	if (found != sized->glyphs.end()) {
		*advance = sized->advances[index];
		return found->second.get();
	}
	std::unique_ptr<Glyph> glyph(new Glyph());
	glyph->left = glyph->top = glyph->width = glyph->rows = 0;
	*advance = 0;
	if (FT_Load_Glyph(face->face, index, FT_LOAD_TARGET_LIGHT) == 0) {
		FT_GlyphSlot slot = face->face->glyph;
		// Lightly hinted glyphs (crisp rows) at the design advances: text takes the width the
		// font's metrics give it, which the platform's frames were made for.
		*advance = slot->linearHoriAdvance / 65536.0f;
		if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0
			&& slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
			const FT_Bitmap& bitmap = slot->bitmap;
			glyph->left = slot->bitmap_left;
			glyph->top = slot->bitmap_top;
			glyph->width = bitmap.width;
			glyph->rows = bitmap.rows;
			glyph->coverage.resize((size_t)bitmap.width * bitmap.rows);
			for (uint32 y = 0; y < bitmap.rows; y++) {
				// Copied row by row because the pitch of FreeType's rows can differ from their
				// width, while coverage is packed.
				memcpy(&glyph->coverage[(size_t)y * bitmap.width],
					bitmap.buffer + (ptrdiff_t)y * bitmap.pitch, bitmap.width);
			}
		}
	}
	sized->advances[index] = *advance;
	const Glyph* result = glyph.get();
	sized->glyphs[index] = std::move(glyph);
	return result;
}

// Where the glyph of c comes from: the face itself, or its fallback when it lacks it (*from,
// *sized and *index start as the face's own).
static void
glyph_source(FontEngine::Private* p, const BFont& font, uint64 size, uint32 c,
	FontEngine::Face** from, SizedFace** sized, uint32* index)
{
	if (*index != 0)
		return;
	// If the fallback lacks the character too, index stays 0 and the face stays the font's own, so
	// that face's missing-glyph shape is used.
	FontEngine::Face* fallback = fallback_for(p, *from, font);
	uint32 other = fallback != nullptr ? glyph_index(fallback, c) : 0;
	if (other != 0) {
		*from = fallback;
		*sized = sized_face(fallback, size);
		*index = other;
	}
}

// The kerning Layout() puts between two glyphs, cached.
static float
kerning_of(FontEngine::Face* face, SizedFace* sized, uint32 previous, uint32 index)
{
	// previous is 0 at the start of a text and after a glyph from another face; such pairs get no
	// kerning.
	if (!FT_HAS_KERNING(face->face) || previous == 0 || index == 0)
		return 0;
	uint64 pair = ((uint64)previous << 32) | index;
	auto known = sized->kerning.find(pair);
	if (known == sized->kerning.end()) {
		FT_Vector delta;
		float value = 0;
		if (FT_Get_Kerning(face->face, previous, index, FT_KERNING_DEFAULT, &delta) == 0)
			value = delta.x / 64.0f;
		known = sized->kerning.emplace(pair, value).first;
	}
	return known->second;
}

void
FontEngine::GetHeight(const BFont& font, font_height* height)
{
	std::lock_guard<std::mutex> guard(fPrivate->lock);
	Face* face = face_for(fPrivate, font);
	if (face->face == nullptr) {
		// No font file at all: plausible numbers so that layout still works.
		height->ascent = font.Size() * 0.76f;
		height->descent = font.Size() * 0.24f;
		height->leading = 0;
		return;
	}
	*height = sized_face(face, style_key(font))->height;
}

namespace {

inline bool
is_blank(uint32 c)
{
	return c == ' ' || c == 0xa0 || c == '\t' || (c >= 0x2000 && c <= 0x200a) || c == 0x3000;
}

} // namespace

// Moves a pen along the baseline, places glyphs when a list is given, and returns where the pen
// ends: the width, whatever the rotation. Text ends at length or at a NUL. Placed glyphs point
// into the cache, whose entries are not removed, so they can be used after the lock is released.
float
FontEngine::_Layout(const BFont& font, const char* utf8, int32 length,
	std::vector<PlacedGlyph>* glyphs, const escapement_delta* delta)
{
	if (utf8 == NULL)
		return 0;
	int32 end = 0;
	while (end < length && utf8[end] != '\0')
		end++;

	std::lock_guard<std::mutex> guard(fPrivate->lock);
	Face* face = face_for(fPrivate, font);
	if (face->face == nullptr)
		return 0;
	uint64 size = style_key(font);
	SizedFace* primary = sized_face(face, size);
	float rotation = rotation_of(size) * (float)M_PI / 180;
	// y points down on the screen, hence the minus: at 90 degrees a pen of 10 puts the glyph at
	// (0, -10).
	float along = cosf(rotation), up = -sinf(rotation);
	float pen = 0;
	uint32 previous = 0;
	int32 i = 0;
	while (i < end) {
		uint32 c = decode_utf8(utf8, end, &i);
		uint32 index = glyph_index(face, c);
		FontEngine::Face* from = face;
		SizedFace* sized = primary;
		glyph_source(fPrivate, font, size, c, &from, &sized, &index);
		if (from != face)
			previous = 0; // no kerning across faces
		else
			pen += kerning_of(face, sized, previous, index);
		float advance;
		const Glyph* glyph = render_glyph(from, sized, index, &advance);
		// Glyphs without pixels, such as a space, only move the pen.
		if (glyphs != nullptr && glyph->width > 0)
			glyphs->push_back(PlacedGlyph{glyph, pen * along, pen * up});
		pen += advance;
		if (delta != NULL)
			pen += is_blank(c) ? delta->space : delta->nonspace;
		previous = from == face ? index : 0;
	}
	return pen;
}

float
FontEngine::StringWidth(
	const BFont& font, const char* utf8, int32 length, const escapement_delta* delta)
{
	return _Layout(font, utf8, length, nullptr, delta);
}

float
FontEngine::Layout(const BFont& font, const char* utf8, int32 length,
	std::vector<PlacedGlyph>& glyphs, const escapement_delta* delta)
{
	return _Layout(font, utf8, length, &glyphs, delta);
}

namespace {

// The key of a font with its rotation and shear left out.
uint64
plain_key(const BFont& font)
{
	// 90 degrees is upright; it stands where style_key() puts the shear, and the rotation bits
	// stay 0. Metrics taken under this key are upright whatever the font's angles.
	return (uint64)size_key(font) | ((uint64)(90 * 64) << 48);
}

// Decomposes an outline into a shape: y flipped to point down, curves of the second degree
// raised to the third.
struct OutlineWriter {
	ShapeData* shape;
	BPoint last;
	bool open = false;

	static BPoint At(const FT_Vector* v) { return BPoint(v->x / 64.0f, -v->y / 64.0f); }

	static int MoveTo(const FT_Vector* to, void* user)
	{
		OutlineWriter* w = (OutlineWriter*)user;
		// FreeType announces no end of a contour, so the start of the next one closes the one
		// before, and GetOutlines() closes the last.
		w->Close();
		w->last = At(to);
		w->Add(ShapeData::kMoveTo, &w->last, 1);
		w->open = true;
		return 0;
	}
	static int LineTo(const FT_Vector* to, void* user)
	{
		OutlineWriter* w = (OutlineWriter*)user;
		w->last = At(to);
		w->Add(ShapeData::kLineTo, &w->last, 1);
		return 0;
	}
	static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
	{
		OutlineWriter* w = (OutlineWriter*)user;
		BPoint c = At(control), end = At(to);
		// Each new control point lies two thirds of the way from an end to the old one: from (0,
		// 0) over (3, 3) to (6, 0) they are (2, 2) and (4, 2).
		BPoint points[3] = {
			BPoint(w->last.x + (c.x - w->last.x) * 2 / 3, w->last.y + (c.y - w->last.y) * 2 / 3),
			BPoint(end.x + (c.x - end.x) * 2 / 3, end.y + (c.y - end.y) * 2 / 3), end};
		w->Add(ShapeData::kBezierTo, points, 3);
		w->last = end;
		return 0;
	}
	static int CubicTo(
		const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to, void* user)
	{
		OutlineWriter* w = (OutlineWriter*)user;
		BPoint points[3] = {At(control1), At(control2), At(to)};
		w->Add(ShapeData::kBezierTo, points, 3);
		w->last = points[2];
		return 0;
	}

	void Add(uint32 kind, const BPoint* points, uint32 count)
	{
		// Neighbours of one kind share an entry that counts their points: two curves in a row make
		// one entry with 6. Moves stay apart, as each begins a contour.
		if (!shape->ops.empty() && (shape->ops.back() & ShapeData::kKindMask) == kind
			&& kind != ShapeData::kMoveTo) {
			shape->ops.back() += count;
		} else {
			shape->ops.push_back(kind | count);
		}
		shape->points.insert(shape->points.end(), points, points + count);
	}
	void Close()
	{
		if (open)
			shape->ops.push_back(ShapeData::kClose);
		open = false;
	}
};

} // namespace

// Gives one entry for each decoded character, even when no font file is open, so entries and
// characters stay in step. Each character is measured alone from the origin, without kerning.
void
FontEngine::GetCharMetrics(const BFont& font, const char* utf8, int32 length,
	const escapement_delta* delta, std::vector<CharMetrics>* metrics)
{
	metrics->clear();
	if (utf8 == NULL)
		return;
	int32 end = 0;
	while (end < length && utf8[end] != '\0')
		end++;
	std::lock_guard<std::mutex> guard(fPrivate->lock);
	Face* face = face_for(fPrivate, font);
	uint64 key = plain_key(font);
	int32 i = 0;
	while (i < end) {
		uint32 c = decode_utf8(utf8, end, &i);
		CharMetrics m = {0, BRect(), false, is_blank(c)};
		Face* from = face;
		uint32 index = face->face != nullptr ? glyph_index(face, c) : 0;
		if (index == 0 && face->face != nullptr) {
			Face* fallback = fallback_for(fPrivate, face, font);
			uint32 other = fallback != nullptr ? glyph_index(fallback, c) : 0;
			if (other != 0) {
				from = fallback;
				index = other;
			}
		}
		if (from->face != nullptr) {
			SizedFace* sized = sized_face(from, key);
			// The cache supplies the advance but not the box, so the glyph is loaded again below
			// for its metrics. Both need the size selected just before.
			render_glyph(from, sized, index, &m.advance);
			m.hasGlyph = index != 0;
			if (FT_Load_Glyph(from->face, index, FT_LOAD_TARGET_LIGHT) == 0) {
				const FT_Glyph_Metrics& g = from->face->glyph->metrics;
				if (g.width > 0 && g.height > 0) {
					// Bearings are in 64ths of a pixel with y pointing up: a bearing of 512 and a
					// height of 640 give a top of -8 and a bottom of (640 - 512) / 64 = 2. Glyphs
					// without ink keep the invalid box.
					m.bounds = BRect(g.horiBearingX / 64.0f, -g.horiBearingY / 64.0f,
						(g.horiBearingX + g.width) / 64.0f, (g.height - g.horiBearingY) / 64.0f);
				}
			}
		}
		if (delta != NULL)
			m.advance += m.isSpace ? delta->space : delta->nonspace;
		metrics->push_back(m);
	}
}

void
FontEngine::GetOutlines(
	const BFont& font, const char* utf8, int32 length, std::vector<ShapeData>* outlines)
{
	outlines->clear();
	if (utf8 == NULL)
		return;
	int32 end = 0;
	while (end < length && utf8[end] != '\0')
		end++;
	std::lock_guard<std::mutex> guard(fPrivate->lock);
	Face* face = face_for(fPrivate, font);
	// The full key, unlike in GetCharMetrics(), so the outlines come out rotated and sheared.
	uint64 key = style_key(font);
	FT_Outline_Funcs funcs = {&OutlineWriter::MoveTo, &OutlineWriter::LineTo,
		&OutlineWriter::ConicTo, &OutlineWriter::CubicTo, 0, 0};
	int32 i = 0;
	while (i < end) {
		uint32 c = decode_utf8(utf8, end, &i);
		// Added before anything can fail, so a character without an outline leaves an empty shape
		// at its index.
		outlines->push_back(ShapeData());
		Face* from = face;
		uint32 index = face->face != nullptr ? glyph_index(face, c) : 0;
		if (index == 0 && face->face != nullptr) {
			Face* fallback = fallback_for(fPrivate, face, font);
			uint32 other = fallback != nullptr ? glyph_index(fallback, c) : 0;
			if (other != 0) {
				from = fallback;
				index = other;
			}
		}
		if (from->face == nullptr)
			continue;
		sized_face(from, key);
		// Embedded bitmaps are passed over because they have no outline to decompose, and without
		// hinting the shape keeps the font's design.
		if (FT_Load_Glyph(from->face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0
			|| from->face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
			continue;
		}
		OutlineWriter writer;
		writer.shape = &outlines->back();
		FT_Outline_Decompose(&from->face->glyph->outline, &funcs, &writer);
		writer.Close();
	}
}

std::shared_ptr<const std::vector<FontFamilyInfo>>
FontEngine::Families(bool refresh)
{
	std::lock_guard<std::mutex> guard(fPrivate->lock);
	Private* p = fPrivate;
	if (p->families != NULL && !refresh)
		return p->families;
	if (!p->fontconfigReady)
		p->fontconfigReady = FcInit() != FcFalse;
	std::vector<FontFamilyInfo>* list = new std::vector<FontFamilyInfo>();
	// Stored while still empty: the lock is held until the list is filled, and without fontconfig
	// the empty list is the answer.
	p->families.reset(list);
	if (!p->fontconfigReady)
		return p->families;
	if (refresh)
		FcInitBringUptoDate();
	FcPattern* pattern = FcPatternCreate();
	FcObjectSet* objects =
		FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_SPACING, FC_SLANT, FC_WEIGHT, (char*)NULL);
	FcFontSet* set =
		pattern != NULL && objects != NULL ? FcFontList(NULL, pattern, objects) : NULL;
	std::map<std::string, FontFamilyInfo> byName;
	for (int i = 0; set != NULL && i < set->nfont; i++) {
		FcChar8* family = NULL;
		FcChar8* style = NULL;
		if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch
			|| FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) != FcResultMatch) {
			continue;
		}
		// Names that do not fit the platform's fixed-size names cannot be asked for.
		if (strlen((const char*)family) > B_FONT_FAMILY_LENGTH
			|| strlen((const char*)style) > B_FONT_STYLE_LENGTH) {
			continue;
		}
		// These defaults stand when a font does not state the property.
		int spacing = FC_PROPORTIONAL, slant = FC_SLANT_ROMAN, weight = FC_WEIGHT_REGULAR;
		FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
		FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
		FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
		FontFamilyInfo& info = byName[(const char*)family];
		info.name = (const char*)family;
		uint32 flags = spacing == FC_MONO || spacing == FC_CHARCELL ? B_IS_FIXED : 0;
		bool known = false;
		// Several files can carry the same family and style; the first one counts and the style is
		// listed once.
		for (const FontStyleInfo& existing : info.styles)
			known = known || existing.name == (const char*)style;
		if (known)
			continue;
		uint16 face = 0;
		if (weight >= FC_WEIGHT_BOLD)
			face |= B_BOLD_FACE;
		if (slant != FC_SLANT_ROMAN)
			face |= B_ITALIC_FACE;
		info.styles.push_back(
			FontStyleInfo{(const char*)style, face != 0 ? face : (uint16)B_REGULAR_FACE, flags});
		info.flags |= flags;
	}
	if (set != NULL)
		FcFontSetDestroy(set);
	if (objects != NULL)
		FcObjectSetDestroy(objects);
	if (pattern != NULL)
		FcPatternDestroy(pattern);
	// The map hands out the families in the order of their names, and the styles are sorted to
	// match. Font codes and the indexes of get_font_family() and get_font_style() are positions in
	// this order.
	for (auto& entry : byName) {
		std::sort(entry.second.styles.begin(), entry.second.styles.end(),
			[](const FontStyleInfo& a, const FontStyleInfo& b) { return a.name < b.name; });
		list->push_back(entry.second);
	}
	return p->families;
}

std::string
FontEngine::FileFor(const BFont& font)
{
	std::lock_guard<std::mutex> guard(fPrivate->lock);
	return face_for(fPrivate, font)->path;
}

// Gives the advances that _Layout() uses, fallback included, but without kerning or delta. Without
// a font file the zeros stand.
void
FontEngine::GetAdvances(const BFont& font, const uint32* codePoints, int32 count, float* advances)
{
	std::lock_guard<std::mutex> guard(fPrivate->lock);
	Face* face = face_for(fPrivate, font);
	for (int32 i = 0; i < count; i++)
		advances[i] = 0;
	if (face->face == nullptr)
		return;
	uint64 size = style_key(font);
	SizedFace* primary = sized_face(face, size);
	for (int32 i = 0; i < count; i++) {
		FontEngine::Face* from = face;
		SizedFace* sized = primary;
		uint32 index = glyph_index(face, codePoints[i]);
		glyph_source(fPrivate, font, size, codePoints[i], &from, &sized, &index);
		render_glyph(from, sized, index, &advances[i]);
	}
}

// Gives the kerning between one left character and each of several right ones. Only the font's own
// face takes part: where it lacks either character the value is 0, as in _Layout().
void
FontEngine::GetKerning(
	const BFont& font, uint32 left, const uint32* rights, int32 count, float* kerning)
{
	std::lock_guard<std::mutex> guard(fPrivate->lock);
	Face* face = face_for(fPrivate, font);
	for (int32 i = 0; i < count; i++)
		kerning[i] = 0;
	if (face->face == nullptr)
		return;
	SizedFace* sized = sized_face(face, style_key(font));
	uint32 previous = glyph_index(face, left);
	for (int32 i = 0; i < count; i++)
		kerning[i] = kerning_of(face, sized, previous, glyph_index(face, rights[i]));
}

} // namespace vkit
