/* BTranslationUtils: bitmaps read from files, resources and streams. */

#include <TranslationUtils.h>

#include <Bitmap.h>
#include <BitmapStream.h>
#include <DataIO.h>
#include <Entry.h>
#include <File.h>
#include <Message.h>
#include <TranslatorFormats.h>
#include <TranslatorRoster.h>

namespace {

BTranslatorRoster*
roster_or_default(BTranslatorRoster* use)
{
	return use != NULL ? use : BTranslatorRoster::Default();
}

} // namespace

// The translator found by Identify is handed on in info, so Translate does not search again. The
// caller owns the returned bitmap; NULL stands for every kind of failure.
BBitmap*
BTranslationUtils::GetBitmap(BPositionIO* stream, BTranslatorRoster* use)
{
	if (stream == NULL)
		return NULL;
	BTranslatorRoster* roster = roster_or_default(use);
	translator_info info;
	if (roster->Identify(stream, NULL, &info, 0, NULL, B_TRANSLATOR_BITMAP) != B_OK)
		return NULL;
	BBitmapStream image;
	if (roster->Translate(stream, &info, NULL, &image, B_TRANSLATOR_BITMAP) != B_OK)
		return NULL;
	BBitmap* bitmap = NULL;
	// Detaching takes the bitmap away from the stream, whose destructor would otherwise delete it
	// on return.
	if (image.DetachBitmap(&bitmap) != B_OK)
		return NULL;
	return bitmap;
}

// The file can live on the stack because the image is completely translated before GetBitmap
// returns.
BBitmap*
BTranslationUtils::GetBitmapFile(const char* name, BTranslatorRoster* use)
{
	if (name == NULL)
		return NULL;
	BFile file(name, B_READ_ONLY);
	if (file.InitCheck() != B_OK)
		return NULL;
	return GetBitmap(&file, use);
}

BBitmap*
BTranslationUtils::GetBitmap(const entry_ref* ref, BTranslatorRoster* use)
{
	if (ref == NULL)
		return NULL;
	BFile file(ref, B_READ_ONLY);
	if (file.InitCheck() != B_OK)
		return NULL;
	return GetBitmap(&file, use);
}

// The name is tried as a resource first and as a file path second. The resource overload below
// returns NULL, so the result comes from the file.
BBitmap*
BTranslationUtils::GetBitmap(const char* name, BTranslatorRoster* use)
{
	BBitmap* bitmap = GetBitmap(B_TRANSLATOR_BITMAP, name, use);
	return bitmap != NULL ? bitmap : GetBitmapFile(name, use);
}

BBitmap*
BTranslationUtils::GetBitmap(uint32, int32, BTranslatorRoster*)
{
	return NULL;
}

BBitmap*
BTranslationUtils::GetBitmap(uint32, const char*, BTranslatorRoster*)
{
	return NULL;
}

// The caller owns the message. It is deleted here when the roster refuses the id, so a failure
// leaves nothing behind.
BMessage*
BTranslationUtils::GetDefaultSettings(translator_id translator, BTranslatorRoster* use)
{
	BMessage* settings = new BMessage();
	if (roster_or_default(use)->GetConfigurationMessage(translator, settings) != B_OK) {
		delete settings;
		return NULL;
	}
	return settings;
}
