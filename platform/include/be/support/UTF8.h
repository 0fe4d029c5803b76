/*
 * Text between UTF-8 and other character encodings. On entry *sourceLength is the number of
 * bytes in source and *destLength the room in dest; on return they are the bytes taken and
 * the bytes written. A character that dest has no room for, or that is cut off at the end of
 * source, is left for the next call. A character the other side cannot show becomes
 * substitute. B_ERROR for an encoding the kit does not know. state is for encodings that
 * shift between character sets (B_JIS_CONVERSION): each call here starts and ends in the
 * plain set, so state is always 0.
 */
#ifndef _UTF8_H
#define _UTF8_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <SupportDefs.h>

enum {
	B_ISO1_CONVERSION,
	B_ISO2_CONVERSION,
	B_ISO3_CONVERSION,
	B_ISO4_CONVERSION,
	B_ISO5_CONVERSION,
	B_ISO6_CONVERSION,
	B_ISO7_CONVERSION,
	B_ISO8_CONVERSION,
	B_ISO9_CONVERSION,
	B_ISO10_CONVERSION,
	B_MAC_ROMAN_CONVERSION,
	B_SJIS_CONVERSION,
	B_EUC_CONVERSION,
	B_JIS_CONVERSION,
	B_MS_WINDOWS_CONVERSION,
	B_UNICODE_CONVERSION,
	B_KOI8R_CONVERSION,
	B_MS_WINDOWS_1251_CONVERSION,
	B_MS_DOS_866_CONVERSION,
	B_MS_DOS_CONVERSION,
	B_EUC_KR_CONVERSION,
	B_ISO13_CONVERSION,
	B_ISO14_CONVERSION,
	B_ISO15_CONVERSION,
	B_BIG5_CONVERSION,
	B_GBK_CONVERSION,
	B_UTF16_CONVERSION,
	B_MS_WINDOWS_1250_CONVERSION
};

status_t convert_to_utf8(uint32 sourceEncoding, const char* source, int32* sourceLength,
	char* dest, int32* destLength, int32* state, char substitute = B_SUBSTITUTE);
status_t convert_from_utf8(uint32 destEncoding, const char* source, int32* sourceLength,
	char* dest, int32* destLength, int32* state, char substitute = B_SUBSTITUTE);

#endif /* _UTF8_H */
