/* Tests of flattened messages: round trips through every stream, truncated and damaged input. */

#include <DataIO.h>
#include <Entry.h>
#include <File.h>
#include <Message.h>

#include <gtest/gtest.h>

#include "../../support/tests/TempFolder.h"

#include <unistd.h>

#include <random>
#include <string>

namespace {

// Builds the sample that the round-trip and damage tests share: one field of each kind, with
// values that a wrong width or sign would spoil. 1LL << 60 needs more than 32 bits, 0xdeadbeef has
// its top bit set, and 1e300 does not fit in a float.
BMessage
EveryType()
{
	BMessage message('flat');
	entry_ref ref;
	ref._SetToPath("/home/user/projects/My Project/a.cpp");
	BMessage inner('innr');
	inner.AddString("deep", "value");
	message.AddString("string", "Hello, world");
	// The second item is empty, so one field holds two items of different length.
	message.AddString("string", "");
	message.AddInt8("int8", -8);
	message.AddInt16("int16", -1600);
	message.AddInt32("int32", -32);
	message.AddInt32("int32", 32);
	message.AddInt64("int64", 1LL << 60);
	message.AddUInt32("uint32", 0xdeadbeef);
	message.AddBool("bool", false);
	message.AddFloat("float", -0.5f);
	message.AddDouble("double", 1e300);
	message.AddPoint("point", BPoint(-1, 2));
	message.AddRect("rect", BRect(0, 0, 350, 120));
	message.AddRef("refs", &ref);
	// Only the address is stored; the tests compare it as a number and never follow it.
	message.AddPointer("pointer", &message);
	// The length is passed because the data has a zero byte inside. The last argument says that
	// items are not of one fixed size, which lets the 15-byte item join the 3-byte one.
	message.AddData("raw", B_RAW_TYPE, "\xff\0\x01", 3, false);
	message.AddData("raw", B_RAW_TYPE, "longer raw item", 15, false);
	message.AddMessage("message", &inner);
	return message;
}

std::string
Flat(const BMessage& message)
{
	// The buffer has exactly the size that FlattenedSize() promises, so Flatten() must manage with
	// that. A failure is reported with EXPECT, since gtest's ASSERT cannot be used in a function
	// that returns a value.
	std::string data((size_t)message.FlattenedSize(), '\0');
	EXPECT_EQ(message.Flatten(&data[0], (ssize_t)data.size()), B_OK);
	return data;
}

} // namespace

TEST(Flatten, RoundTripKeepsEveryFieldThroughBufferStreamAndFile)
{
	BMessage original = EveryType();
	std::string flat = Flat(original);

	BMessage fromBuffer;
	ASSERT_EQ(fromBuffer.Unflatten(flat.data()), B_OK);
	EXPECT_EQ(fromBuffer.what, original.what);
	// Passing false makes the order of the fields count too.
	EXPECT_TRUE(fromBuffer.HasSameData(original, false));

	BMallocIO stream;
	ssize_t written = 0;
	ASSERT_EQ(original.Flatten(&stream, &written), B_OK);
	EXPECT_EQ(written, original.FlattenedSize());
	// Writing left the position at the end, so reading from there would find nothing.
	stream.Seek(0, SEEK_SET);
	BMessage fromStream;
	ASSERT_EQ(fromStream.Unflatten(&stream), B_OK);
	EXPECT_TRUE(fromStream.HasSameData(original, false));

	std::string folder = MakeTempFolder("vilo-flatten-");
	ASSERT_FALSE(folder.empty());
	std::string filePath = folder + "/settings";
	const char* path = filePath.c_str();
	{
		// The inner block closes the file before it is opened again for reading.
		BFile file(path, B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		ASSERT_EQ(original.Flatten(&file), B_OK);
	}
	BFile file(path, B_READ_ONLY);
	BMessage fromFile;
	ASSERT_EQ(fromFile.Unflatten(&file), B_OK);
	// The message is in memory by now, so the file and its folder can go before the checks below.
	unlink(path);
	rmdir(folder.c_str());
	EXPECT_TRUE(fromFile.HasSameData(original, false));

	entry_ref ref;
	ASSERT_EQ(fromFile.FindRef("refs", &ref), B_OK);
	EXPECT_STREQ(ref.name, "a.cpp");
	EXPECT_STREQ(ref._DirectoryPath(), "/home/user/projects/My Project");
	BMessage inner;
	ASSERT_EQ(fromFile.FindMessage("message", &inner), B_OK);
	EXPECT_STREQ(inner.GetString("deep"), "value");
	EXPECT_EQ(Flat(fromFile), flat) << "flattening is deterministic";
}

TEST(Flatten, EmptyMessageAndTheSettingsFileShape)
{
	BMessage settings(0);
	settings.AddInt32("Tip #1", 1);
	// Starts with another what, so that the 0 checked below must have come from the data.
	BMessage back('xxxx');
	ASSERT_EQ(back.Unflatten(Flat(settings).data()), B_OK);
	EXPECT_EQ(back.what, 0u);
	EXPECT_EQ(back.CountNames(B_ANY_TYPE), 1);
	EXPECT_EQ(back.GetInt32("Tip #1", -1), 1);

	// The documented layout, byte for byte.
	const char expected[] = "VKM1"
							"\x28\0\0\0"
							"\0\0\0\0"
							"\x01\0\0\0"
							"GNOL"
							"\x01"
							"\x06"
							"Tip #1"
							"\x01\0\0\0"
							"\x04\0\0\0"
							"\x01\0\0\0";
	// The explicit size keeps the zero bytes inside the array and drops the literal's own
	// terminator. The total is 40 bytes, the \x28 in the second word: 16 of header, 12 for type,
	// flag byte, name length and name, then three words of 4.
	EXPECT_EQ(Flat(settings), std::string(expected, sizeof(expected) - 1));

	BMessage empty;
	// Just the header: four words of 4 bytes for magic, size, what and field count.
	EXPECT_EQ(empty.FlattenedSize(), 16);
	// The target still holds "Tip #1" from above, so an empty result shows that reading replaces
	// the old fields instead of adding to them.
	ASSERT_EQ(back.Unflatten(Flat(empty).data()), B_OK);
	EXPECT_TRUE(back.IsEmpty());
}

TEST(Flatten, EveryTruncationIsRefused)
{
	BMessage original = EveryType();
	std::string flat = Flat(original);
	for (size_t length = 0; length < flat.size(); length++) {
		// A copy of exactly that length, so that ASan sees any read past it.
		std::vector<char> prefix(flat.begin(), flat.begin() + length);
		BMemoryIO stream(prefix.data(), prefix.size());
		// Begins with content of its own, so that a half-finished read would show.
		BMessage message('keep');
		message.AddInt32("mine", 1);
		ASSERT_NE(message.Unflatten(&stream), B_OK) << "length " << length;
		EXPECT_EQ(message.what, (uint32)'keep') << "a refused message stays as it was";
		EXPECT_EQ(message.GetInt32("mine", 0), 1);
	}
}

TEST(Flatten, DamageIsRefusedOrReadAsAWellFormedMessage)
{
	std::string flat = Flat(EveryType());
	// A fixed seed gives the same series of changes on each run, so a failing round can be
	// repeated.
	std::mt19937 random(1234);
	int refused = 0, accepted = 0;
	for (int round = 0; round < 20000; round++) {
		std::string damaged = flat;
		// One to four changes: a draw of 7 gives 1 + 7 % 4 = 4. A change may hit the same byte
		// twice or write the value already there.
		int changes = 1 + (int)(random() % 4);
		for (int i = 0; i < changes; i++)
			damaged[random() % damaged.size()] = (char)(random() % 256);
		std::vector<char> bytes(damaged.begin(), damaged.end());
		BMemoryIO stream(bytes.data(), bytes.size());
		BMessage message;
		if (message.Unflatten(&stream) != B_OK) {
			refused++;
			continue;
		}
		accepted++;
		// What was accepted must behave as any message: walk it, and round-trip it.
		char* name;
		type_code type;
		int32 count;
		for (int32 i = 0; message.GetInfo(B_ANY_TYPE, i, &name, &type, &count) == B_OK; i++) {
			for (int32 j = 0; j < count; j++) {
				const void* data;
				ssize_t size;
				ASSERT_EQ(message.FindData(name, type, j, &data, &size), B_OK);
			}
			entry_ref ref;
			// FindData() above only hands out raw bytes. These calls decode the first item, so a
			// damaged ref or inner message must have been refused when the whole was read.
			if (type == B_REF_TYPE) {
				EXPECT_EQ(message.FindRef(name, &ref), B_OK);
			}
			BMessage inner;
			if (type == B_MESSAGE_TYPE) {
				EXPECT_EQ(message.FindMessage(name, &inner), B_OK);
			}
		}
		BMessage again;
		ASSERT_EQ(again.Unflatten(Flat(message).data()), B_OK);
		ASSERT_TRUE(again.HasSameData(message, false));
	}
	// Both outcomes must occur, or one branch of the loop would have tested nothing.
	EXPECT_GT(refused, 0);
	EXPECT_GT(accepted, 0);
}

TEST(Flatten, MalformedHeadersAreRefused)
{
	std::string flat = Flat(EveryType());
	struct Case {
		const char* what;
		size_t offset;
		std::string bytes;
		status_t expected;
	} cases[] = {
		{"other magic", 0, "XKM1", B_NOT_A_MESSAGE},
		{"size too small", 4, std::string("\x08\0\0\0", 4), B_BAD_DATA},
		{"field count too large", 12, std::string("\xff\xff\xff\x0f", 4), B_BAD_DATA},
		{"empty field name", 21, std::string("\0", 1), B_BAD_DATA},
	};
	for (const Case& c : cases) {
		std::string damaged = flat;
		// Replaces as many bytes as it inserts, so later offsets hold. Offset 21 is the first
		// field's name length: 16 bytes of header, 4 of type and 1 more byte come before it.
		damaged.replace(c.offset, c.bytes.size(), c.bytes);
		BMemoryIO stream(damaged.data(), damaged.size());
		BMessage message;
		EXPECT_EQ(message.Unflatten(&stream), c.expected) << c.what;
	}
	// A size larger than the data: the stream ends first.
	std::string longer = flat;
	// Lowest byte first, this is 0x01000000, or 16777216 bytes, far more than the stream has.
	longer.replace(4, 4, std::string("\0\0\0\x01", 4));
	BMemoryIO stream(longer.data(), longer.size());
	BMessage message;
	EXPECT_NE(message.Unflatten(&stream), B_OK);
}
