/*
 * BString: an owned, NUL-terminated byte string. String() is never NULL;
 * an unset string reads as "".
 */
#ifndef _B_STRING_H
#define _B_STRING_H

#include <BeBuild.h>
#include <stdarg.h>
#include <string.h>

#include <SupportDefs.h>

// Keeps text as a buffer pointer with a stored length and capacity, so Length() and IsEmpty() need
// no scan. The += operators and the text forms of << forward to Append(), and the ordering
// operators forward to Compare(). Editing calls return a BString&, which lets them be chained.
// Code that writes to the buffer directly brackets the work with LockBuffer() and UnlockBuffer(),
// so that the stored length matches the bytes again.
class BString {
public:
	BString();
	// Not explicit, so a C string converts to a temporary BString wherever a const BString& is
	// expected.
	BString(const char* string);
	BString(const char* string, int32 maxLength);
	BString(const BString& other);
	BString(BString&& other);
	~BString();

	// The pointer leads into the string's own buffer, or to a literal while fData is NULL. Do not
	// keep it across a call that edits or destroys the string.
	const char* String() const { return fData != NULL ? fData : ""; }
	int32 Length() const { return fLength; }
	int32 CountChars() const;
	bool IsEmpty() const { return fLength == 0; }

	BString& operator=(const BString& other);
	BString& operator=(BString&& other);
	BString& operator=(const char* string);
	BString& operator=(char c);
	BString& SetTo(const char* string);
	BString& SetTo(const char* string, int32 maxLength);
	BString& SetTo(const BString& other);
	BString& SetTo(char c, int32 count);
	// The hidden this counts as argument 1, so the format is argument 2 and the checked values
	// start at 3.
	BString& SetToFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
	BString& SetToFormatVarArgs(const char* format, va_list args);

	BString& operator+=(const BString& other) { return Append(other); }
	BString& operator+=(const char* string) { return Append(string); }
	// An int converts to char here: s += 65 appends the single byte 'A', while s << 65 picks the
	// int overload.
	BString& operator+=(char c) { return Append(c, 1); }
	BString& Append(const BString& other);
	BString& Append(const char* string);
	BString& Append(const char* string, int32 length);
	BString& Append(char c, int32 count);
	BString& Prepend(const char* string);
	BString& Prepend(const BString& other);
	BString& Prepend(char c, int32 count);
	BString& Insert(const char* string, int32 position);
	// A third argument changes what the second one means: Insert("abc", 2) gives position 2, but
	// Insert("abc", 2, 5) gives length 2 and position 5.
	BString& Insert(const char* string, int32 length, int32 position);
	BString& Insert(char c, int32 count, int32 position);

	BString& Truncate(int32 newLength, bool lazy = true);
	BString& Remove(int32 from, int32 length);
	BString& RemoveFirst(const char* string);
	BString& RemoveLast(const char* string);
	BString& RemoveAll(const char* string);
	BString& RemoveSet(const char* setOfCharsToRemove);
	BString& Trim();

	BString& ReplaceFirst(const char* replaceThis, const char* withThis);
	BString& ReplaceLast(const char* replaceThis, const char* withThis);
	BString& ReplaceAll(const char* replaceThis, const char* withThis, int32 fromOffset = 0);
	BString& ReplaceFirst(char replaceThis, char withThis);
	BString& ReplaceAll(char replaceThis, char withThis, int32 fromOffset = 0);

	BString& CopyInto(BString& into, int32 fromOffset, int32 length) const;
	// The size of the destination is not passed, so the caller must make sure it has room.
	void CopyInto(char* into, int32 fromOffset, int32 length) const;

	int32 FindFirst(const char* string, int32 fromOffset = 0) const;
	int32 FindFirst(const BString& string, int32 fromOffset = 0) const;
	int32 FindFirst(char c, int32 fromOffset = 0) const;
	int32 FindLast(const char* string) const;
	int32 FindLast(const char* string, int32 beforeOffset) const;
	int32 FindLast(char c) const;
	int32 FindLast(char c, int32 beforeOffset) const;
	int32 IFindFirst(const char* string, int32 fromOffset = 0) const;
	bool StartsWith(const char* prefix) const;
	bool EndsWith(const char* suffix) const;

	int Compare(const BString& other) const;
	int Compare(const char* string) const;
	int Compare(const BString& other, int32 length) const;
	int Compare(const char* string, int32 length) const;
	int ICompare(const BString& other) const;
	int ICompare(const char* string) const;

	bool operator==(const BString& other) const;
	bool operator!=(const BString& other) const { return !(*this == other); }
	bool operator<(const BString& other) const { return Compare(other) < 0; }
	bool operator<=(const BString& other) const { return Compare(other) <= 0; }
	bool operator>(const BString& other) const { return Compare(other) > 0; }
	bool operator>=(const BString& other) const { return Compare(other) >= 0; }
	bool operator==(const char* string) const;
	bool operator!=(const char* string) const { return !(*this == string); }
	bool operator<(const char* string) const { return Compare(string) < 0; }
	// There is no <= or >= for a C string: s <= "abc" first makes a temporary BString and then
	// uses the BString overload.
	bool operator>(const char* string) const { return Compare(string) > 0; }

	// The index is not checked. Index 0 of an unset string reads the terminator of "". The byte
	// comes back by value, so it cannot be assigned through.
	char operator[](int32 index) const { return String()[index]; }
	char ByteAt(int32 index) const;

	BString& ToLower();
	BString& ToUpper();
	BString& Capitalize();

	// Direct access to the buffer: LockBuffer gives room for maxLength
	// bytes plus the terminator; UnlockBuffer(-1) takes the length with strlen.
	char* LockBuffer(int32 maxLength);
	// With the default, the buffer must hold a terminator for strlen to find: "abc" written into
	// room for 5 gives length 3. Otherwise pass the byte count.
	BString& UnlockBuffer(int32 length = -1);

	BString& operator<<(const char* string) { return Append(string); }
	BString& operator<<(const BString& other) { return Append(other); }
	BString& operator<<(char c) { return Append(c, 1); }
	// A pointer that is not to char, such as a void*, also converts to bool and lands here,
	// appending "true" or "false".
	BString& operator<<(bool value) { return Append(value ? "true" : "false"); }
	// Small integers promote to int, so a uint8 of 65 comes here and not to the char overload.
	BString& operator<<(int value);
	BString& operator<<(unsigned int value);
	BString& operator<<(long value);
	BString& operator<<(unsigned long value);
	BString& operator<<(long long value);
	BString& operator<<(unsigned long long value);
	BString& operator<<(float value);
	BString& operator<<(double value);

private:
	bool _Resize(int32 length);
	BString& _DoReplace(const char* find, const char* with, int32 maxCount, int32 fromOffset);

	// NULL is a valid state, the unset string, so read through String() unless that case is
	// handled.
	char* fData;
	int32 fLength;
	int32 fCapacity;
};

// Lets the C string stand on the left, where a member operator cannot take it; the operands are
// swapped to reach the member.
inline bool
operator==(const char* string, const BString& other)
{
	return other == string;
}

inline bool
operator!=(const char* string, const BString& other)
{
	return !(other == string);
}

// Inside BString's own methods the member Compare() hides this one, which then needs the ::
// prefix.
int Compare(const BString& a, const BString& b);
int ICompare(const BString& a, const BString& b);

#endif /* _B_STRING_H */
