/*
 * Arbitrary text through convert_to_utf8() and convert_from_utf8() for every encoding, into
 * destinations of every small size: the lengths reported stay within what was given, and
 * nothing is read or written outside the buffers.
 */

#include <UTF8.h>

#include <stdlib.h>
#include <string.h>

#include <vector>

extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 2)
		return 0;
	uint32 encoding = data[0] % 30;
	int32 room = data[1] % 64;
	const char* text = (const char*)data + 2;
	int32 length = (int32)(size - 2);
	// Exact-sized copies, so that the sanitizer sees any read or write past them.
	std::vector<char> source(text, text + length);
	std::vector<char> dest(room);
	for (int direction = 0; direction < 2; direction++) {
		int32 inLength = length;
		int32 outLength = room;
		int32 state = 0;
		status_t status = direction == 0
			? convert_to_utf8(encoding, source.data(), &inLength, dest.data(), &outLength, &state)
			: convert_from_utf8(
				encoding, source.data(), &inLength, dest.data(), &outLength, &state);
		if (status == B_OK
			&& (inLength < 0 || inLength > length || outLength < 0 || outLength > room))
			abort();
	}
	return 0;
}
