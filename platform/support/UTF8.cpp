/* Conversions to and from UTF-8 through the C library's iconv(). */

#include <UTF8.h>

#include <errno.h>
#include <iconv.h>

namespace {

const char*
CharsetName(uint32 encoding)
{
	static const char* const kNames[] = {"ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4",
		"ISO-8859-5", "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9", "ISO-8859-10",
		"MACINTOSH", "SHIFT_JIS", "EUC-JP", "ISO-2022-JP", "CP1252", "UCS-2BE", "KOI8-R", "CP1251",
		"CP866", "CP437", "EUC-KR", "ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "BIG5", "GBK",
		"UTF-16BE", "CP1250"};
	return encoding < sizeof(kNames) / sizeof(kNames[0]) ? kNames[encoding] : NULL;
}


// How many bytes of UTF-8 to skip for the character at text: its whole sequence when it is
// one, else the single stray byte.
size_t
SkipLength(const char* text, size_t left)
{
	unsigned char lead = (unsigned char)text[0];
	size_t length = lead >= 0xf0 && lead < 0xf8 ? 4
		: lead >= 0xe0 && lead < 0xf0           ? 3
		: lead >= 0xc0 && lead < 0xe0           ? 2
												: 1;
	if (length > left)
		return 1;
	for (size_t i = 1; i < length; i++) {
		if (((unsigned char)text[i] & 0xc0) != 0x80)
			return 1;
	}
	return length;
}


status_t
Convert(const char* from, const char* to, bool fromUTF8, const char* source, int32* sourceLength,
	char* dest, int32* destLength, int32* state, char substitute)
{
	if (source == NULL || sourceLength == NULL || dest == NULL || destLength == NULL
		|| *sourceLength < 0 || *destLength < 0)
		return B_BAD_VALUE;
	if (from == NULL || to == NULL)
		return B_ERROR;
	iconv_t converter = iconv_open(to, from);
	if (converter == (iconv_t)-1)
		return B_ERROR;

	char* in = const_cast<char*>(source);
	size_t inLeft = (size_t)*sourceLength;
	char* out = dest;
	size_t outLeft = (size_t)*destLength;
	while (inLeft > 0) {
		if (iconv(converter, &in, &inLeft, &out, &outLeft) != (size_t)-1)
			continue;
		if (errno != EILSEQ)
			break; // no room (E2BIG), or a character cut off at the end (EINVAL)
		// A character the other side lacks, or bytes that are no character: the substitute
		// takes its place, written in the destination's encoding.
		char* saveOut = out;
		size_t saveOutLeft = outLeft;
		char* sub = &substitute;
		size_t subLeft = 1;
		iconv_t subConverter = fromUTF8 ? converter : iconv_open(to, "ASCII");
		if (subConverter == (iconv_t)-1
			|| iconv(subConverter, &sub, &subLeft, &out, &outLeft) == (size_t)-1) {
			out = saveOut;
			outLeft = saveOutLeft;
			if (subConverter != converter && subConverter != (iconv_t)-1)
				iconv_close(subConverter);
			break;
		}
		if (subConverter != converter)
			iconv_close(subConverter);
		size_t skip = fromUTF8 ? SkipLength(in, inLeft) : 1;
		in += skip;
		inLeft -= skip;
	}
	// Back to the plain character set, where the destination shifts between sets.
	size_t shiftLeft = outLeft;
	char* shiftOut = out;
	if (iconv(converter, NULL, NULL, &shiftOut, &shiftLeft) != (size_t)-1) {
		out = shiftOut;
		outLeft = shiftLeft;
	}
	iconv_close(converter);

	*sourceLength = (int32)(in - source);
	*destLength = (int32)(out - dest);
	if (state != NULL)
		*state = 0;
	return B_OK;
}

} // namespace


status_t
convert_to_utf8(uint32 sourceEncoding, const char* source, int32* sourceLength, char* dest,
	int32* destLength, int32* state, char substitute)
{
	return Convert(CharsetName(sourceEncoding), "UTF-8", false, source, sourceLength, dest,
		destLength, state, substitute);
}


status_t
convert_from_utf8(uint32 destEncoding, const char* source, int32* sourceLength, char* dest,
	int32* destLength, int32* state, char substitute)
{
	return Convert("UTF-8", CharsetName(destEncoding), true, source, sourceLength, dest,
		destLength, state, substitute);
}
