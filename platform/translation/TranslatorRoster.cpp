/* BTranslatorRoster: the kit's translators, identifying and translating images. */

#include <TranslatorRoster.h>

#include <Bitmap.h>
#include <BitmapStream.h>
#include <DataIO.h>
#include <Message.h>
#include <TranslatorFormats.h>
#include <vkit/Instantiation.h>

#include "interface/PixelFormats.h"
#include "translation/ImageCodec.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <memory>
#include <vector>

using vkit::ImageCodec;

namespace {

// Each codec is a translator, numbered from 1 in the codecs' order, reading its format and
// the kit's form of an image and writing either.
struct Translator {
	const ImageCodec* codec;
	// The order matters: index 0 of inputs is the codec's own format and index 1 the kit's form,
	// and outputs has them the other way round. GetTranslators picks its entry by these positions.
	translation_format inputs[2];
	translation_format outputs[2];
};

const char kBitmapName[] = "Be Bitmap Format";
const char kBitmapMime[] = "image/x-be-bitmap";

// Clearing the struct and copying one byte less than each array holds keeps both strings
// terminated; longer ones are cut.
translation_format
format_of(uint32 type, const char* mime, const char* name, float quality, float capability)
{
	translation_format format;
	memset(&format, 0, sizeof(format));
	format.type = type;
	format.group = B_TRANSLATOR_BITMAP;
	format.quality = quality;
	format.capability = capability;
	strncpy(format.MIME, mime, sizeof(format.MIME) - 1);
	strncpy(format.name, name, sizeof(format.name) - 1);
	return format;
}

// Built on the first call and never changed afterwards. The roster's methods hand out pointers
// into this list, which therefore stay valid while the program runs.
const std::vector<Translator>&
translators()
{
	static const std::vector<Translator> sTranslators = [] {
		std::vector<Translator> list;
		for (const ImageCodec* codec : vkit::image_codecs()) {
			translation_format own = format_of(
				codec->type, codec->mime, codec->formatName, codec->quality, codec->capability);
			translation_format bits =
				format_of(B_TRANSLATOR_BITMAP, kBitmapMime, kBitmapName, 0.4f, 0.6f);
			list.push_back(Translator{codec, {own, bits}, {bits, own}});
		}
		return list;
	}();
	return sTranslators;
}

// Ids start at 1, so id 2 is list[1]. Zero, negative and too large ids give NULL, which callers
// turn into B_NO_TRANSLATOR.
const Translator*
translator_for(translator_id id)
{
	const std::vector<Translator>& list = translators();
	return id >= 1 && id <= (translator_id)list.size() ? &list[id - 1] : NULL;
}

void
fill_info(translator_info* info, translator_id id, const translation_format& format)
{
	memset(info, 0, sizeof(*info));
	info->type = format.type;
	info->translator = id;
	info->group = format.group;
	info->quality = format.quality;
	info->capability = format.capability;
	// Copies whole arrays, terminator included, and so relies on both structs having name and MIME
	// fields of the same size.
	memcpy(info->name, format.name, sizeof(info->name));
	memcpy(info->MIME, format.MIME, sizeof(info->MIME));
}

// The first bytes of the data from where it is, leaving it there.
size_t
peek(BPositionIO* source, uint8* head, size_t size)
{
	off_t position = source->Position();
	// ReadAt does not move the position, so a codec or the copy loop can afterwards read from the
	// first byte. A read error counts as no data, and nothing is then recognised.
	ssize_t got = source->ReadAt(position, head, size);
	return got > 0 ? (size_t)got : 0;
}

// These four letters are the magic number that opens the header of a translator bitmap.
bool
is_bitmap_form(const uint8* head, size_t size)
{
	return size >= 4 && head[0] == 'b' && head[1] == 'i' && head[2] == 't' && head[3] == 's';
}

// Reads an image in the kit's form: its header, then its pixels.
status_t
read_bitmap_form(BPositionIO* source, BBitmap** out)
{
	// The stream builds the bitmap from the bytes written into it. On the early returns its
	// destructor disposes of whatever it has made.
	BBitmapStream stream;
	uint8 buffer[65536];
	off_t at = 0;
	while (true) {
		ssize_t got = source->Read(buffer, sizeof(buffer));
		if (got < 0)
			return (status_t)got;
		if (got == 0)
			break;
		ssize_t put = stream.WriteAt(at, buffer, got);
		if (put != got)
			return put < 0 ? (status_t)put : B_ILLEGAL_DATA;
		at += got;
	}
	BBitmap* bitmap = NULL;
	if (stream.DetachBitmap(&bitmap) != B_OK)
		return B_ILLEGAL_DATA;
	// The data must be exactly the 32-byte header and the pixels: a bitmap of 400 bytes needs 432.
	// Shorter data would leave pixels unfilled, and trailing bytes are refused too.
	if (at != (off_t)32 + bitmap->BitsLength()) {
		delete bitmap;
		return B_ILLEGAL_DATA;
	}
	*out = bitmap;
	return B_OK;
}

// Lends the bitmap to a stream that presents it as header and pixels, and copies those out in
// blocks. The caller owns the bitmap before and after.
status_t
write_bitmap_form(BBitmap* bitmap, BPositionIO* destination)
{
	BBitmapStream stream(bitmap);
	uint8 buffer[65536];
	off_t at = 0, size = stream.Size();
	status_t status = B_OK;
	while (at < size && status == B_OK) {
		ssize_t got = stream.ReadAt(at, buffer, sizeof(buffer));
		// A read that yields nothing before the end is an error as well; otherwise the loop would
		// never advance.
		if (got <= 0 || destination->Write(buffer, got) != got)
			status = B_IO_ERROR;
		at += got > 0 ? got : 0;
	}
	BBitmap* back;
	// Reached on failure too, since the loop has no early return. Without it the stream's
	// destructor would delete a bitmap that the caller deletes again.
	stream.DetachBitmap(&back);
	return status;
}

} // namespace

// Found by instantiate_object() also in a program that does not export its symbols.
static const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BTranslatorRoster", BTranslatorRoster::Instantiate), true);

BTranslatorRoster::BTranslatorRoster()
{
}

BTranslatorRoster::BTranslatorRoster(BMessage* model) :
	BArchivable(model)
{
}

BTranslatorRoster::~BTranslatorRoster()
{
}

const char*
BTranslatorRoster::Version(int32* outCurVersion, int32* outMinVersion, int32)
{
	if (outCurVersion != NULL)
		*outCurVersion = B_TRANSLATION_CURRENT_VERSION;
	if (outMinVersion != NULL)
		*outMinVersion = B_TRANSLATION_MIN_VERSION;
	return "Translation Kit of VILO";
}

// Shared by all callers and never deleted, so it remains usable even while static objects are
// being destroyed at exit.
BTranslatorRoster*
BTranslatorRoster::Default()
{
	static BTranslatorRoster* sDefault = new BTranslatorRoster();
	return sDefault;
}

status_t
BTranslatorRoster::Archive(BMessage* into, bool deep) const
{
	return BArchivable::Archive(into, deep);
}

// Returns NULL when the archive was not made for this class; otherwise the caller owns the new
// roster.
BArchivable*
BTranslatorRoster::Instantiate(BMessage* from)
{
	if (!validate_instantiation(from, "BTranslatorRoster"))
		return NULL;
	return new BTranslatorRoster(from);
}

status_t
BTranslatorRoster::AddTranslators(const char*)
{
	// The translators are built in; there are no add-ons to load.
	return B_OK;
}

// Takes the first match in the codecs' order, without comparing quality or capability. outInfo may
// be NULL for a caller that only wants to know whether the data is recognised.
status_t
BTranslatorRoster::Identify(BPositionIO* inSource, BMessage* ioExtension, translator_info* outInfo,
	uint32 inHintType, const char* inHintMIME, uint32 inWantType)
{
	translator_info* list = NULL;
	int32 count = 0;
	status_t status =
		GetTranslators(inSource, ioExtension, &list, &count, inHintType, inHintMIME, inWantType);
	// B_OK guarantees at least one entry. On failure the list is still NULL, which delete[]
	// accepts.
	if (status == B_OK && outInfo != NULL)
		*outInfo = list[0];
	delete[] list;
	return status;
}

// Only the first bytes of the source and the wanted type decide; the extension and both hints are
// ignored. On success the caller must release the array with delete[].
status_t
BTranslatorRoster::GetTranslators(BPositionIO* inSource, BMessage*, translator_info** outInfo,
	int32* outNumInfo, uint32, const char*, uint32 inWantType)
{
	if (inSource == NULL || outInfo == NULL || outNumInfo == NULL)
		return B_BAD_VALUE;
	*outInfo = NULL;
	*outNumInfo = 0;
	uint8 head[32];
	// May be fewer than 32 bytes for a short source, so each identify has to check the size it is
	// given.
	size_t size = peek(inSource, head, sizeof(head));
	const std::vector<Translator>& list = translators();
	std::vector<translator_info> found;
	if (is_bitmap_form(head, size)) {
		// An image in the kit's form: each translator writes it in its own format.
		for (size_t i = 0; i < list.size(); i++) {
			uint32 type = list[i].codec->type;
			// A wanted type of 0 accepts every translator; a codec's own type narrows the list to
			// that codec.
			if (inWantType != 0 && inWantType != type && inWantType != B_TRANSLATOR_BITMAP)
				continue;
			translator_info info;
			// The entry describes the input, here the kit's form, so its quality and capability
			// are the same for every translator.
			fill_info(&info, (translator_id)(i + 1), list[i].inputs[1]);
			found.push_back(info);
		}
	} else {
		for (size_t i = 0; i < list.size(); i++) {
			const ImageCodec* codec = list[i].codec;
			if (!codec->identify(head, size))
				continue;
			if (inWantType != 0 && inWantType != B_TRANSLATOR_BITMAP && inWantType != codec->type)
				continue;
			translator_info info;
			fill_info(&info, (translator_id)(i + 1), list[i].inputs[0]);
			found.push_back(info);
		}
	}
	// The outputs have already been set to NULL and 0, so a caller may delete[] the list after
	// this failure too.
	if (found.empty())
		return B_NO_TRANSLATOR;
	*outInfo = new translator_info[found.size()];
	std::copy(found.begin(), found.end(), *outInfo);
	*outNumInfo = (int32)found.size();
	return B_OK;
}

// The ids are simply 1 to count, matching translator_for. The caller releases the array with
// delete[].
status_t
BTranslatorRoster::GetAllTranslators(translator_id** outList, int32* outCount)
{
	if (outList == NULL || outCount == NULL)
		return B_BAD_VALUE;
	int32 count = (int32)translators().size();
	*outList = new translator_id[count];
	for (int32 i = 0; i < count; i++)
		(*outList)[i] = i + 1;
	*outCount = count;
	return B_OK;
}

// The strings belong to the codec's table and must not be freed. Each output may be NULL if it is
// not wanted.
status_t
BTranslatorRoster::GetTranslatorInfo(
	translator_id forTranslator, const char** outName, const char** outInfo, int32* outVersion)
{
	const Translator* translator = translator_for(forTranslator);
	if (translator == NULL)
		return B_NO_TRANSLATOR;
	if (outName != NULL)
		*outName = translator->codec->translatorName;
	if (outInfo != NULL)
		*outInfo = translator->codec->translatorInfo;
	if (outVersion != NULL)
		*outVersion = B_TRANSLATION_MAKE_VERSION(1, 0, 0);
	return B_OK;
}

// Hands out a pointer into the static list, not a copy: the caller must not free it.
// GetOutputFormats works the same way.
status_t
BTranslatorRoster::GetInputFormats(
	translator_id forTranslator, const translation_format** outFormats, int32* outNumFormats)
{
	const Translator* translator = translator_for(forTranslator);
	if (translator == NULL)
		return B_NO_TRANSLATOR;
	if (outFormats == NULL || outNumFormats == NULL)
		return B_BAD_VALUE;
	*outFormats = translator->inputs;
	*outNumFormats = 2;
	return B_OK;
}

status_t
BTranslatorRoster::GetOutputFormats(
	translator_id forTranslator, const translation_format** outFormats, int32* outNumFormats)
{
	const Translator* translator = translator_for(forTranslator);
	if (translator == NULL)
		return B_NO_TRANSLATOR;
	if (outFormats == NULL || outNumFormats == NULL)
		return B_BAD_VALUE;
	*outFormats = translator->outputs;
	*outNumFormats = 2;
	return B_OK;
}

status_t
BTranslatorRoster::Translate(BPositionIO* inSource, const translator_info* inInfo,
	BMessage* ioExtension, BPositionIO* outDestination, uint32 inWantOutType, uint32 inHintType,
	const char* inHintMIME)
{
	if (inSource == NULL || outDestination == NULL)
		return B_BAD_VALUE;
	translator_info found;
	// Without an info the source is identified first, with the wanted type taken into account.
	// Identify leaves the position alone, so the translation starts from the same byte.
	if (inInfo == NULL) {
		status_t status =
			Identify(inSource, ioExtension, &found, inHintType, inHintMIME, inWantOutType);
		if (status != B_OK)
			return status;
		inInfo = &found;
	}
	return Translate(inInfo->translator, inSource, ioExtension, outDestination, inWantOutType);
}

// The leading bytes decide the direction: the kit's form is encoded by the codec, and the codec's
// own format is decoded into the kit's form or copied through.
status_t
BTranslatorRoster::Translate(translator_id inTranslator, BPositionIO* inSource, BMessage*,
	BPositionIO* outDestination, uint32 inWantOutType)
{
	const Translator* translator = translator_for(inTranslator);
	if (translator == NULL)
		return B_NO_TRANSLATOR;
	if (inSource == NULL || outDestination == NULL)
		return B_BAD_VALUE;
	const ImageCodec* codec = translator->codec;
	uint8 head[32];
	size_t size = peek(inSource, head, sizeof(head));
	BBitmap* bitmap = NULL;
	status_t status;
	if (is_bitmap_form(head, size)) {
		// The kit's form in: the translator's format out.
		if (inWantOutType != 0 && inWantOutType != codec->type)
			return B_NO_TRANSLATOR;
		status = read_bitmap_form(inSource, &bitmap);
		if (status == B_OK)
			status = codec->write(bitmap, outDestination);
		// read_bitmap_form sets the pointer only on success, so after a failed read this deletes
		// NULL.
		delete bitmap;
		return status;
	}
	// The id may come straight from the caller, without Identify, so the data is checked against
	// this codec again.
	if (!codec->identify(head, size))
		return B_NO_TRANSLATOR;
	if (inWantOutType != 0 && inWantOutType != B_TRANSLATOR_BITMAP && inWantOutType != codec->type)
		return B_NO_TRANSLATOR;
	if (inWantOutType == codec->type) {
		// The same format out as in: the data as it is.
		uint8 buffer[65536];
		ssize_t got;
		// Read gives 0 at the end and a negative error code on failure, which is passed on. Blocks
		// already written stay in the destination.
		while ((got = inSource->Read(buffer, sizeof(buffer))) > 0) {
			if (outDestination->Write(buffer, got) != got)
				return B_IO_ERROR;
		}
		return got < 0 ? (status_t)got : B_OK;
	}
	// Reached for the kit's form or for a wanted type of 0, which therefore means the kit's form
	// here.
	status = codec->read(inSource, &bitmap);
	if (status != B_OK)
		return status;
	// The bitmap comes back from write_bitmap_form whatever its result, so it is deleted here in
	// either case.
	status = write_bitmap_form(bitmap, outDestination);
	delete bitmap;
	return status;
}

status_t
BTranslatorRoster::MakeConfigurationView(translator_id, BMessage*, BView**, BRect*)
{
	return B_NOT_SUPPORTED;
}

// Checks the id and the pointer but adds nothing to the message, so GetDefaultSettings returns an
// empty one for a known translator.
status_t
BTranslatorRoster::GetConfigurationMessage(translator_id forTranslator, BMessage* ioExtension)
{
	if (translator_for(forTranslator) == NULL)
		return B_NO_TRANSLATOR;
	return ioExtension != NULL ? B_OK : B_BAD_VALUE;
}

status_t
BTranslatorRoster::GetRefFor(translator_id, entry_ref*)
{
	return B_NOT_SUPPORTED;
}
