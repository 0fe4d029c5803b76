/*
 * Feeds arbitrary bytes to BTranslationUtils::GetBitmap, through every image reader. What it
 * accepts must be a whole bitmap that can be written out again.
 */
#include <Bitmap.h>
#include <BitmapStream.h>
#include <DataIO.h>
#include <TranslationUtils.h>
#include <TranslatorFormats.h>
#include <TranslatorRoster.h>

#include <stdlib.h>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	BMemoryIO stream(data, size);
	BBitmap* bitmap = BTranslationUtils::GetBitmap(&stream);
	if (bitmap == NULL)
		return 0;
	if (bitmap->InitCheck() != B_OK || bitmap->Bits() == NULL)
		abort();
	BBitmapStream source(bitmap);
	BMallocIO png;
	if (BTranslatorRoster::Default()->Translate(&source, NULL, NULL, &png, B_PNG_FORMAT) != B_OK)
		abort();
	return 0;
}
