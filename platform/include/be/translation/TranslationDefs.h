/*
 * What the Translation Kit's calls speak of: translators by their id, the formats each reads
 * and writes, and what Identify() finds out about some data.
 */
#ifndef _TRANSLATION_DEFS_H
#define _TRANSLATION_DEFS_H

#include <BeBuild.h>
#include <SupportDefs.h>
#include <TranslationErrors.h>

typedef int32 translator_id;

#define B_TRANSLATION_CURRENT_VERSION B_BEOS_VERSION
#define B_TRANSLATION_MIN_VERSION 161

#define B_TRANSLATION_MAKE_VERSION(major, minor, revision) \
	(((major) << 8) | (((minor) << 4) & 0xf0) | ((revision)&0x0f))
#define B_TRANSLATION_MAJOR_VERSION(v) ((v) >> 8)
#define B_TRANSLATION_MINOR_VERSION(v) (((v) >> 4) & 0xf)
#define B_TRANSLATION_REVISION_VERSION(v) ((v)&0xf)

#define B_MIME_STRING_LENGTH 251

struct translation_format {
	uint32 type;      // B_PNG_FORMAT, B_TRANSLATOR_BITMAP...
	uint32 group;     // B_TRANSLATOR_BITMAP for images
	float quality;    // how well the format holds what the group holds, 0 to 1
	float capability; // how well the translator handles the format, 0 to 1
	char MIME[B_MIME_STRING_LENGTH];
	char name[B_MIME_STRING_LENGTH];
};

struct translator_info {
	uint32 type;
	translator_id translator;
	uint32 group;
	float quality;
	float capability;
	char name[B_MIME_STRING_LENGTH];
	char MIME[B_MIME_STRING_LENGTH];
};

#endif /* _TRANSLATION_DEFS_H */
