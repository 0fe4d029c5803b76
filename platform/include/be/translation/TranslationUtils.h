/*
 * BTranslationUtils: images read into bitmaps in one call, whatever their format, through
 * the translators: from a file, from the program's resources or from a stream. Each answers
 * NULL when the data is no image a translator knows, or is cut or broken.
 */
#ifndef _TRANSLATION_UTILS_H
#define _TRANSLATION_UTILS_H

#include <BeBuild.h>
#include <GraphicsDefs.h>
#include <SupportDefs.h>
#include <TranslationDefs.h>

class BBitmap;
class BMessage;
class BPositionIO;
class BTranslatorRoster;
struct entry_ref;

class BTranslationUtils {
public:
	// A resource of the program named so, else the file at that path.
	static BBitmap* GetBitmap(const char* name, BTranslatorRoster* use = NULL);
	// A resource of the program.
	static BBitmap* GetBitmap(uint32 type, int32 id, BTranslatorRoster* use = NULL);
	static BBitmap* GetBitmap(uint32 type, const char* name, BTranslatorRoster* use = NULL);
	static BBitmap* GetBitmapFile(const char* name, BTranslatorRoster* use = NULL);
	static BBitmap* GetBitmap(const entry_ref* ref, BTranslatorRoster* use = NULL);
	static BBitmap* GetBitmap(BPositionIO* stream, BTranslatorRoster* use = NULL);

	static BMessage* GetDefaultSettings(translator_id translator, BTranslatorRoster* use = NULL);

private:
	BTranslationUtils();
};

#endif /* _TRANSLATION_UTILS_H */
