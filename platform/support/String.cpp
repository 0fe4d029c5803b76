/* BString: a string with its length, searching, replacing, escaping and formatting. */

#include <String.h>

#include <ctype.h>
#include <utility>
#include <strings.h>

namespace {

// Keeps a NUL-terminated heap buffer with its length and capacity, counting offsets and lengths in
// bytes. Edits that add text grow the buffer through _Resize(), which may move it; Truncate()
// shortens the string but keeps the memory. A source inside the string's own buffer is copied
// first, since moving or reallocating the bytes would spoil it. Replacing a substring builds a
// second string and moves it in. Searches return B_ERROR when nothing matches, and callers here
// take any negative result as no match.
int32
SafeLength(const char* string)
{
	return string != NULL ? (int32)strlen(string) : 0;
}

// Looks no further than maxLength bytes, so the source needs no terminator when it is at least
// that long. "hello" with 3 gives 3, "hi" with 10 gives 2, and NULL gives 0.
int32
BoundedLength(const char* string, int32 maxLength)
{
	if (string == NULL || maxLength <= 0)
		return 0;
	const void* end = memchr(string, '\0', maxLength);
	return end != NULL ? (int32)((const char*)end - string) : maxLength;
}

} // namespace


BString::BString() :
	fData(NULL),
	fLength(0),
	fCapacity(0)
{
}


BString::BString(const char* string) :
	BString()
{
	SetTo(string);
}


BString::BString(const char* string, int32 maxLength) :
	BString()
{
	SetTo(string, maxLength);
}


BString::BString(const BString& other) :
	BString()
{
	SetTo(other);
}


BString::BString(BString&& other) :
	fData(other.fData),
	fLength(other.fLength),
	fCapacity(other.fCapacity)
{
	// Emptying the source leaves one owner of the buffer; otherwise both destructors would free
	// it.
	other.fData = NULL;
	other.fLength = 0;
	other.fCapacity = 0;
}


BString::~BString()
{
	free(fData);
}


// Sets the length and writes the terminator, but leaves any newly exposed bytes for the caller to
// fill. On false the string is unchanged, and capacity never shrinks here.
bool
BString::_Resize(int32 length)
{
	if (length < 0)
		length = 0;
	if (length + 1 > fCapacity) {
		int32 capacity = fCapacity > 0 ? fCapacity : 16;
		// Doubling keeps repeated appends cheap: from 16, a length of 40 needs 41 bytes and goes
		// through 32 to 64. Near the top of int32, where doubling would overflow, the exact size
		// is taken.
		while (capacity < length + 1)
			capacity = capacity > INT32_MAX / 2 ? length + 1 : capacity * 2;
		char* data = (char*)realloc(fData, capacity);
		// A failed realloc() leaves the old block valid, so fData must not be overwritten before
		// this test.
		if (data == NULL)
			return false;
		fData = data;
		fCapacity = capacity;
	}
	fLength = length;
	fData[length] = '\0';
	return true;
}


int32
BString::CountChars() const
{
	// UTF-8: count every byte that does not continue a character.
	int32 count = 0;
	// "é" is the bytes C3 A9; A9 has the top bits 10 and is skipped, so the two bytes count as one
	// character.
	for (int32 i = 0; i < fLength; i++) {
		if ((fData[i] & 0xC0) != 0x80)
			count++;
	}
	return count;
}


BString&
BString::operator=(const BString& other)
{
	return SetTo(other);
}


BString&
BString::operator=(BString&& other)
{
	// Without this test, moving a string onto itself would free the buffer it is about to take
	// over.
	if (this != &other) {
		free(fData);
		fData = other.fData;
		fLength = other.fLength;
		fCapacity = other.fCapacity;
		other.fData = NULL;
		other.fLength = 0;
		other.fCapacity = 0;
	}
	return *this;
}


BString&
BString::operator=(const char* string)
{
	return SetTo(string);
}


BString&
BString::operator=(char c)
{
	return SetTo(c, 1);
}


BString&
BString::SetTo(const char* string)
{
	return SetTo(string, SafeLength(string));
}


// Copies up to the first NUL or maxLength bytes, whichever comes first. NULL gives an empty
// string, and when memory runs out the old contents stay.
BString&
BString::SetTo(const char* string, int32 maxLength)
{
	int32 length = BoundedLength(string, maxLength);
	if (string >= fData && string < fData + fLength) {
		// Taking a part of ourselves.
		BString copy(string, length);
		// The copy is complete before the move assignment frees the old buffer that string points
		// into.
		return *this = std::move(copy);
	}
	if (_Resize(length) && length > 0)
		memcpy(fData, string, length);
	return *this;
}


BString&
BString::SetTo(const BString& other)
{
	if (&other != this)
		SetTo(other.String(), other.Length());
	return *this;
}


BString&
BString::SetTo(char c, int32 count)
{
	Truncate(0);
	return Append(c, count);
}


BString&
BString::SetToFormat(const char* format, ...)
{
	va_list args;
	va_start(args, format);
	SetToFormatVarArgs(format, args);
	va_end(args);
	return *this;
}


// Formats twice: the first pass has no buffer and returns the length needed, the second writes
// into the resized buffer. A format error or lack of memory leaves an empty string.
BString&
BString::SetToFormatVarArgs(const char* format, va_list args)
{
	va_list copy;
	// A va_list cannot be walked twice, so the measuring pass uses up a copy and leaves args for
	// the writing pass.
	va_copy(copy, args);
	int length = vsnprintf(NULL, 0, format, copy);
	va_end(copy);
	if (length < 0 || !_Resize(length)) {
		Truncate(0);
		return *this;
	}
	vsnprintf(fData, length + 1, format, args);
	return *this;
}


BString&
BString::Append(const BString& other)
{
	if (&other == this) {
		BString copy(other);
		return Append(copy.String(), copy.Length());
	}
	return Append(other.String(), other.Length());
}


BString&
BString::Append(const char* string)
{
	return Append(string, SafeLength(string));
}


BString&
BString::Append(const char* string, int32 length)
{
	length = BoundedLength(string, length);
	if (length == 0)
		return *this;
	return Insert(string, length, fLength);
}


BString&
BString::Append(char c, int32 count)
{
	return Insert(c, count, fLength);
}


BString&
BString::Prepend(const char* string)
{
	return Insert(string, 0);
}


BString&
BString::Prepend(const BString& other)
{
	BString copy(other);
	return Insert(copy.String(), copy.Length(), 0);
}


BString&
BString::Prepend(char c, int32 count)
{
	return Insert(c, count, 0);
}


BString&
BString::Insert(const char* string, int32 position)
{
	return Insert(string, SafeLength(string), position);
}


// Opens a gap at position and fills it. A position equal to fLength appends; one outside 0 to
// fLength changes nothing.
BString&
BString::Insert(const char* string, int32 length, int32 position)
{
	length = BoundedLength(string, length);
	if (length == 0 || position < 0 || position > fLength)
		return *this;
	if (string >= fData && string < fData + fLength) {
		BString copy(string, length);
		// The copy has a buffer of its own, so this second call takes the direct path below.
		return Insert(copy.String(), length, position);
	}
	int32 oldLength = fLength;
	if (!_Resize(oldLength + length))
		return *this;
	// The tail goes first, by memmove() because old and new places may overlap. Inserting "XY" at
	// 1 in "abc" moves "bc" to 3, then fills 1 and 2. The terminator is already in place from
	// _Resize().
	memmove(fData + position + length, fData + position, oldLength - position);
	memcpy(fData + position, string, length);
	return *this;
}


BString&
BString::Insert(char c, int32 count, int32 position)
{
	if (count <= 0 || position < 0 || position > fLength)
		return *this;
	int32 oldLength = fLength;
	if (!_Resize(oldLength + count))
		return *this;
	memmove(fData + position + count, fData + position, oldLength - position);
	memset(fData + position, c, count);
	return *this;
}


BString&
BString::Truncate(int32 newLength, bool)
{
	if (newLength < 0)
		newLength = 0;
	// A string that never allocated has length 0 and so never reaches the write through a NULL
	// fData. The call cannot lengthen a string either.
	if (newLength < fLength) {
		fLength = newLength;
		fData[newLength] = '\0';
	}
	return *this;
}


BString&
BString::Remove(int32 from, int32 length)
{
	if (from < 0 || length <= 0 || from >= fLength)
		return *this;
	// Comparing with the bytes left, instead of adding from and length, keeps a huge length such
	// as INT32_MAX from overflowing.
	if (length > fLength - from)
		length = fLength - from;
	memmove(fData + from, fData + from + length, fLength - from - length);
	return Truncate(fLength - length);
}


BString&
BString::RemoveFirst(const char* string)
{
	int32 at = FindFirst(string);
	if (at >= 0)
		Remove(at, SafeLength(string));
	return *this;
}


BString&
BString::RemoveLast(const char* string)
{
	int32 at = FindLast(string);
	if (at >= 0)
		Remove(at, SafeLength(string));
	return *this;
}


BString&
BString::RemoveAll(const char* string)
{
	return _DoReplace(string, "", INT32_MAX, 0);
}


// Compacts the string in place: out never runs ahead of i, so no byte is overwritten before it has
// been read. The set is matched byte by byte, not by UTF-8 character.
BString&
BString::RemoveSet(const char* set)
{
	if (set == NULL)
		return *this;
	int32 out = 0;
	for (int32 i = 0; i < fLength; i++) {
		if (strchr(set, fData[i]) == NULL)
			fData[out++] = fData[i];
	}
	return Truncate(out);
}


BString&
BString::Trim()
{
	int32 start = 0;
	// The cast matters here and in the case conversions below: bytes above 0x7F may be negative as
	// char, which the ctype functions do not accept.
	while (start < fLength && isspace((unsigned char)fData[start]))
		start++;
	int32 end = fLength;
	while (end > start && isspace((unsigned char)fData[end - 1]))
		end--;
	// The end is cut first, while the offset is still valid; removing the start would shift it.
	Truncate(end);
	return Remove(0, start);
}


// Copies the text before fromOffset, then alternates between unmatched stretches and the
// replacement. The search resumes after each match in the original, so inserted text is not
// searched again and matches do not overlap: "aaa" with "aa" replaced by "b" becomes "ba". An
// empty find is refused, as it would match without advancing.
BString&
BString::_DoReplace(const char* find, const char* with, int32 maxCount, int32 fromOffset)
{
	int32 findLength = SafeLength(find);
	if (findLength == 0 || fromOffset < 0 || fromOffset > fLength)
		return *this;
	BString result(String(), fromOffset);
	int32 at = fromOffset;
	int32 count = 0;
	while (count < maxCount) {
		int32 next = FindFirst(find, at);
		if (next < 0)
			break;
		result.Append(String() + at, next - at);
		result.Append(with);
		at = next + findLength;
		count++;
	}
	result.Append(String() + at, fLength - at);
	return *this = std::move(result);
}


BString&
BString::ReplaceFirst(const char* replaceThis, const char* withThis)
{
	return _DoReplace(replaceThis, withThis, 1, 0);
}


BString&
BString::ReplaceLast(const char* replaceThis, const char* withThis)
{
	int32 at = FindLast(replaceThis);
	if (at < 0)
		return *this;
	// The search starts exactly at the last match, so the single replacement allowed hits that
	// one.
	return _DoReplace(replaceThis, withThis, 1, at);
}


BString&
BString::ReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset)
{
	return _DoReplace(replaceThis, withThis, INT32_MAX, fromOffset);
}


BString&
BString::ReplaceFirst(char replaceThis, char withThis)
{
	int32 at = FindFirst(replaceThis);
	if (at >= 0)
		fData[at] = withThis;
	return *this;
}


BString&
BString::ReplaceAll(char replaceThis, char withThis, int32 fromOffset)
{
	for (int32 i = max_c(fromOffset, 0); i < fLength; i++) {
		if (fData[i] == replaceThis)
			fData[i] = withThis;
	}
	return *this;
}


// Clips length to what is left after fromOffset. A bad offset or a negative length empties the
// destination instead of leaving its old text.
BString&
BString::CopyInto(BString& into, int32 fromOffset, int32 length) const
{
	if (fromOffset < 0 || fromOffset > fLength || length < 0) {
		into.Truncate(0);
		return into;
	}
	length = min_c(length, fLength - fromOffset);
	if (&into == this) {
		BString copy(String() + fromOffset, length);
		return into = std::move(copy);
	}
	return into.SetTo(String() + fromOffset, length);
}


// Writes no terminator: the caller provides room for the bytes and adds the NUL itself if it needs
// one.
void
BString::CopyInto(char* into, int32 fromOffset, int32 length) const
{
	if (into == NULL || fromOffset < 0 || fromOffset > fLength || length <= 0)
		return;
	length = min_c(length, fLength - fromOffset);
	memcpy(into, String() + fromOffset, length);
}


int32
BString::FindFirst(const char* string, int32 fromOffset) const
{
	if (string == NULL || fromOffset < 0 || fromOffset > fLength)
		return B_ERROR;
	// The result counts from the start of the string, not from fromOffset. An offset equal to
	// fLength is allowed and finds only the empty string.
	const char* found = strstr(String() + fromOffset, string);
	return found != NULL ? (int32)(found - String()) : B_ERROR;
}


int32
BString::FindFirst(const BString& string, int32 fromOffset) const
{
	return FindFirst(string.String(), fromOffset);
}


int32
BString::FindFirst(char c, int32 fromOffset) const
{
	if (fromOffset < 0)
		return B_ERROR;
	for (int32 i = fromOffset; i < fLength; i++) {
		if (fData[i] == c)
			return i;
	}
	return B_ERROR;
}


int32
BString::FindLast(const char* string) const
{
	return FindLast(string, fLength);
}


int32
BString::FindLast(const char* string, int32 beforeOffset) const
{
	int32 length = SafeLength(string);
	if (string == NULL || beforeOffset < 0)
		return B_ERROR;
	// A match must end at or before beforeOffset, not merely start there. In "abcabc", looking for
	// "abc" before 5 starts at 2 and finds 0, since the later match ends at 6.
	for (int32 i = min_c(beforeOffset, fLength) - length; i >= 0; i--) {
		if (memcmp(String() + i, string, length) == 0)
			return i;
	}
	return B_ERROR;
}


int32
BString::FindLast(char c) const
{
	return FindLast(c, fLength);
}


int32
BString::FindLast(char c, int32 beforeOffset) const
{
	// The byte at beforeOffset itself is left out, so passing the last result back finds the next
	// match to the left.
	for (int32 i = min_c(beforeOffset, fLength) - 1; i >= 0; i--) {
		if (fData[i] == c)
			return i;
	}
	return B_ERROR;
}


int32
BString::IFindFirst(const char* string, int32 fromOffset) const
{
	int32 length = SafeLength(string);
	if (string == NULL || fromOffset < 0)
		return B_ERROR;
	for (int32 i = fromOffset; i + length <= fLength; i++) {
		if (strncasecmp(String() + i, string, length) == 0)
			return i;
	}
	return B_ERROR;
}


bool
BString::StartsWith(const char* prefix) const
{
	int32 length = SafeLength(prefix);
	// The length test comes first, so memcmp() does not read past the end of a shorter string.
	return length <= fLength && memcmp(String(), prefix, length) == 0;
}


bool
BString::EndsWith(const char* suffix) const
{
	int32 length = SafeLength(suffix);
	return length <= fLength && memcmp(String() + fLength - length, suffix, length) == 0;
}


int
BString::Compare(const BString& other) const
{
	return strcmp(String(), other.String());
}


int
BString::Compare(const char* string) const
{
	return strcmp(String(), string != NULL ? string : "");
}


int
BString::Compare(const BString& other, int32 length) const
{
	return strncmp(String(), other.String(), length);
}


int
BString::Compare(const char* string, int32 length) const
{
	return strncmp(String(), string != NULL ? string : "", length);
}


int
BString::ICompare(const BString& other) const
{
	return strcasecmp(String(), other.String());
}


int
BString::ICompare(const char* string) const
{
	return strcasecmp(String(), string != NULL ? string : "");
}


bool
BString::operator==(const BString& other) const
{
	// Differing lengths settle the answer without looking at the bytes; the length then also
	// bounds the comparison.
	return fLength == other.fLength && memcmp(String(), other.String(), fLength) == 0;
}


bool
BString::operator==(const char* string) const
{
	return strcmp(String(), string != NULL ? string : "") == 0;
}


char
BString::ByteAt(int32 index) const
{
	return index >= 0 && index < fLength ? fData[index] : 0;
}


BString&
BString::ToLower()
{
	for (int32 i = 0; i < fLength; i++)
		fData[i] = tolower((unsigned char)fData[i]);
	return *this;
}


BString&
BString::ToUpper()
{
	for (int32 i = 0; i < fLength; i++)
		fData[i] = toupper((unsigned char)fData[i]);
	return *this;
}


BString&
BString::Capitalize()
{
	// Lowering the whole string first means "hELLO wORLD" becomes "Hello world", with only the
	// first byte raised.
	ToLower();
	if (fLength > 0)
		fData[0] = toupper((unsigned char)fData[0]);
	return *this;
}


// Gives direct access to at least maxLength bytes plus a terminator. Call UnlockBuffer() after
// writing, since the stored length does not follow changes made through the pointer. Even an empty
// string gets a real buffer here, and NULL means that memory ran out.
char*
BString::LockBuffer(int32 maxLength)
{
	int32 length = fLength;
	if (maxLength > length) {
		if (!_Resize(maxLength))
			return NULL;
		// Keep the old contents and length until UnlockBuffer.
		fData[length] = '\0';
		fLength = length;
	} else if (!_Resize(length)) {
		return NULL;
	}
	return fData;
}


BString&
BString::UnlockBuffer(int32 length)
{
	if (fData == NULL)
		return *this;
	// A negative length asks for the text to be measured, so the caller must have left a
	// terminator in the buffer.
	if (length < 0)
		length = (int32)strlen(fData);
	// One byte of the capacity is kept for the terminator: with 16 bytes the length can be at most
	// 15.
	if (length > fCapacity - 1)
		length = fCapacity - 1;
	fLength = length;
	fData[length] = '\0';
	return *this;
}


BString&
BString::operator<<(int value)
{
	char buffer[32];
	snprintf(buffer, sizeof(buffer), "%d", value);
	return Append(buffer);
}


BString&
BString::operator<<(unsigned int value)
{
	char buffer[32];
	snprintf(buffer, sizeof(buffer), "%u", value);
	return Append(buffer);
}


BString&
BString::operator<<(long value)
{
	char buffer[32];
	snprintf(buffer, sizeof(buffer), "%ld", value);
	return Append(buffer);
}


BString&
BString::operator<<(unsigned long value)
{
	char buffer[32];
	snprintf(buffer, sizeof(buffer), "%lu", value);
	return Append(buffer);
}


BString&
BString::operator<<(long long value)
{
	char buffer[32];
	snprintf(buffer, sizeof(buffer), "%lld", value);
	return Append(buffer);
}


BString&
BString::operator<<(unsigned long long value)
{
	char buffer[32];
	snprintf(buffer, sizeof(buffer), "%llu", value);
	return Append(buffer);
}


BString&
BString::operator<<(float value)
{
	return *this << (double)value;
}


BString&
BString::operator<<(double value)
{
	char buffer[64];
	// Two decimals are written, so 3.14159 appends "3.14"; floats arrive here as well, widened to
	// double.
	snprintf(buffer, sizeof(buffer), "%.2f", value);
	return Append(buffer);
}


int
Compare(const BString& a, const BString& b)
{
	return a.Compare(b);
}


int
ICompare(const BString& a, const BString& b)
{
	return a.ICompare(b);
}
