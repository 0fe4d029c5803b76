#include "interface/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <math.h>
#include <strings.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace vkit {

namespace {

const char* kDejaVuFolders[] = {
	"/usr/share/fonts/truetype/dejavu/",
	"/usr/share/fonts/dejavu/",
	"/usr/share/fonts/TTF/",
};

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
	FT_F26Dot6 currentSize = 0;
	std::unordered_map<uint32, uint32> indexes; // by code point
	std::map<FT_F26Dot6, SizedFace> sizes;
	// Where the glyphs this face lacks come from: DejaVu of the same kind, or none.
	Face* fallback = nullptr;
	bool fallbackLooked = false;
};

struct FontEngine::Private {
	std::mutex lock;
	FT_Library library = nullptr;
	bool fontconfigReady = false;
	std::map<std::string, std::unique_ptr<Face>> faces; // by "family\nstyle"
};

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
	face->fallbackLooked = true;
	font_family family;
	font_style style;
	font.GetFamilyAndStyle(&family, &style);
	std::string path = dejavu_file(family, style);
	if (path.empty() || path == face->path || p->library == nullptr)
		return nullptr;
	std::string key = "\n" + path; // no family name starts a key with a line break
	auto found = p->faces.find(key);
	if (found == p->faces.end()) {
		std::unique_ptr<FontEngine::Face> loaded(new FontEngine::Face());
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

// Selects the size on the FreeType face and returns its cache.
static SizedFace*
sized_face(FontEngine::Face* face, FT_F26Dot6 size)
{
	auto found = face->sizes.find(size);
	SizedFace* sized = found != face->sizes.end() ? &found->second : nullptr;
	if (face->face == nullptr)
		return sized != nullptr ? sized : &face->sizes[size];
	if (face->currentSize != size) {
		FT_Set_Char_Size(face->face, 0, size > 0 ? size : 1, 72, 72);
		face->currentSize = size;
	}
	if (sized == nullptr) {
		sized = &face->sizes[size];
		// Heights from the design units, unrounded, like the platform's fractional metrics.
		FT_Face f = face->face;
		float scale = size / 64.0f / f->units_per_EM;
		sized->height.ascent = f->ascender * scale;
		sized->height.descent = -f->descender * scale;
		float lineHeight = f->height * scale;
		float leading = lineHeight - sized->height.ascent - sized->height.descent;
		sized->height.leading = leading > 0 ? leading : 0;
	}
	return sized;
}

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
	*height = sized_face(face, size_key(font))->height;
}

float
FontEngine::_Layout(
	const BFont& font, const char* utf8, int32 length, std::vector<PlacedGlyph>* glyphs)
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
	FT_F26Dot6 size = size_key(font);
	SizedFace* primary = sized_face(face, size);
	bool kerning = FT_HAS_KERNING(face->face);
	float pen = 0;
	uint32 previous = 0;
	int32 i = 0;
	while (i < end) {
		uint32 c = decode_utf8(utf8, end, &i);
		uint32 index = glyph_index(face, c);
		FontEngine::Face* from = face;
		SizedFace* sized = primary;
		if (index == 0) {
			FontEngine::Face* fallback = fallback_for(fPrivate, face, font);
			uint32 other = fallback != nullptr ? glyph_index(fallback, c) : 0;
			if (other != 0) {
				from = fallback;
				sized = sized_face(fallback, size);
				index = other;
			}
		}
		if (from != face) {
			previous = 0; // no kerning across faces
		} else if (kerning && previous != 0 && index != 0) {
			uint64 pair = ((uint64)previous << 32) | index;
			auto known = sized->kerning.find(pair);
			if (known == sized->kerning.end()) {
				FT_Vector delta;
				float value = 0;
				if (FT_Get_Kerning(face->face, previous, index, FT_KERNING_DEFAULT, &delta) == 0)
					value = delta.x / 64.0f;
				known = sized->kerning.emplace(pair, value).first;
			}
			pen += known->second;
		}
		float advance;
		const Glyph* glyph = render_glyph(from, sized, index, &advance);
		if (glyphs != nullptr && glyph->width > 0)
			glyphs->push_back(PlacedGlyph{glyph, pen});
		pen += advance;
		previous = from == face ? index : 0;
	}
	return pen;
}

float
FontEngine::StringWidth(const BFont& font, const char* utf8, int32 length)
{
	return _Layout(font, utf8, length, nullptr);
}

float
FontEngine::Layout(
	const BFont& font, const char* utf8, int32 length, std::vector<PlacedGlyph>& glyphs)
{
	return _Layout(font, utf8, length, &glyphs);
}

std::string
FontEngine::FileFor(const BFont& font)
{
	std::lock_guard<std::mutex> guard(fPrivate->lock);
	return face_for(fPrivate, font)->path;
}

} // namespace vkit
