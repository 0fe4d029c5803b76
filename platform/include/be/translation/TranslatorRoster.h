/*
 * BTranslatorRoster: the translators a program can use, and the calls that find the right
 * one for some data and run it. The kit's own translators read and write PNG, JPEG, GIF, BMP
 * and TGA images, each to and from the kit's form of an image (B_TRANSLATOR_BITMAP); they
 * are built in, so AddTranslators() finds no add-ons to load.
 *
 * Identify() looks at the data itself, whatever a hint says; B_NO_TRANSLATOR when no
 * translator knows it. Translate() refuses data that is cut or does not add up with
 * B_ILLEGAL_DATA (or B_NO_MEMORY for an image too large to hold), writing nothing then.
 */
#ifndef _TRANSLATOR_ROSTER_H
#define _TRANSLATOR_ROSTER_H

#include <BeBuild.h>
#include <Archivable.h>
#include <TranslationDefs.h>

class BMessage;
class BPositionIO;
class BRect;
class BView;
struct entry_ref;

class BTranslatorRoster : public BArchivable {
public:
	BTranslatorRoster();
	BTranslatorRoster(BMessage* model);
	virtual ~BTranslatorRoster();

	static const char* Version(int32* outCurVersion, int32* outMinVersion,
		int32 inAppVersion = B_TRANSLATION_CURRENT_VERSION);
	// The roster every program shares, with the kit's translators.
	static BTranslatorRoster* Default();

	virtual status_t Archive(BMessage* into, bool deep = true) const;
	static BArchivable* Instantiate(BMessage* from);

	status_t AddTranslators(const char* loadPath = NULL);

	virtual status_t Identify(BPositionIO* inSource, BMessage* ioExtension,
		translator_info* outInfo, uint32 inHintType = 0, const char* inHintMIME = NULL,
		uint32 inWantType = 0);
	// Every translator that takes the data, best first; the caller frees the list with
	// delete[].
	virtual status_t GetTranslators(BPositionIO* inSource, BMessage* ioExtension,
		translator_info** outInfo, int32* outNumInfo, uint32 inHintType = 0,
		const char* inHintMIME = NULL, uint32 inWantType = 0);
	// The caller frees the list with delete[].
	virtual status_t GetAllTranslators(translator_id** outList, int32* outCount);
	virtual status_t GetTranslatorInfo(translator_id forTranslator, const char** outName,
		const char** outInfo, int32* outVersion);
	virtual status_t GetInputFormats(
		translator_id forTranslator, const translation_format** outFormats, int32* outNumFormats);
	virtual status_t GetOutputFormats(
		translator_id forTranslator, const translation_format** outFormats, int32* outNumFormats);

	virtual status_t Translate(BPositionIO* inSource, const translator_info* inInfo,
		BMessage* ioExtension, BPositionIO* outDestination, uint32 inWantOutType,
		uint32 inHintType = 0, const char* inHintMIME = NULL);
	virtual status_t Translate(translator_id inTranslator, BPositionIO* inSource,
		BMessage* ioExtension, BPositionIO* outDestination, uint32 inWantOutType);

	// The kit's translators have no settings to show: B_NOT_SUPPORTED.
	virtual status_t MakeConfigurationView(
		translator_id forTranslator, BMessage* ioExtension, BView** outView, BRect* outExtent);
	virtual status_t GetConfigurationMessage(translator_id forTranslator, BMessage* ioExtension);
	// Built in, a translator has no file: B_NOT_SUPPORTED.
	status_t GetRefFor(translator_id translator, entry_ref* ref);
};

#endif /* _TRANSLATOR_ROSTER_H */
