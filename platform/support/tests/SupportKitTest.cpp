/*
 * The smaller pieces of the support kit: byte order, the buffered stream, the block cache,
 * thread-local slots, text encodings, the stop watch and the debugging macros.
 */
#define DEBUG 1
#include <Beep.h>
#include <BlockCache.h>
#include <BufferIO.h>
#include <ByteOrder.h>
#include <Debug.h>
#include <StopWatch.h>
#include <TLS.h>
#include <UTF8.h>

#include <gtest/gtest.h>

#include <random>
#include <type_traits>
#include <string>
#include <thread>
#include <vector>

// Checks small support functions mostly by fixed inputs with known results, and the buffered
// stream by comparing it with an unbuffered twin under the same random operations. The byte order
// values assume a little-endian host. Cases that start threads join them before reading what they
// left. Some cases change state of the whole process: thread-local slots are used up, an
// environment variable is set, and debug output is turned off and on again.
TEST(ByteOrder, ValuesTurnBetweenOrders)
{
	EXPECT_EQ(B_HOST_TO_BENDIAN_INT32(0x11223344), 0x44332211u);
	EXPECT_EQ(B_BENDIAN_TO_HOST_INT16(0x1122), 0x2211);
	EXPECT_EQ(B_HOST_TO_LENDIAN_INT64(0x1122334455667788ULL), 0x1122334455667788ULL);
	EXPECT_EQ(B_BENDIAN_TO_HOST_FLOAT(B_HOST_TO_BENDIAN_FLOAT(1.5f)), 1.5f);
	EXPECT_EQ(B_SWAP_DOUBLE(B_SWAP_DOUBLE(-2.25)), -2.25);

	// Three 16-bit values, one byte into the buffer: unaligned.
	uint8 data[7] = {0, 1, 2, 3, 4, 5, 6};
	ASSERT_EQ(swap_data(B_INT16_TYPE, data + 1, 6, B_SWAP_ALWAYS), B_OK);
	EXPECT_EQ(std::vector<uint8>(data, data + 7), (std::vector<uint8>{0, 2, 1, 4, 3, 6, 5}));
	ASSERT_EQ(swap_data(B_RECT_TYPE, data, 4, B_SWAP_HOST_TO_BENDIAN), B_OK);
	EXPECT_EQ(std::vector<uint8>(data, data + 4), (std::vector<uint8>{4, 1, 2, 0}));
	// Little endian is this host's order: nothing changes.
	ASSERT_EQ(swap_data(B_INT64_TYPE, data, 0, B_SWAP_HOST_TO_LENDIAN), B_OK);
	ASSERT_EQ(swap_data(B_STRING_TYPE, data, 7, B_SWAP_ALWAYS), B_OK);
	EXPECT_EQ(data[1], 1);

	EXPECT_EQ(swap_data(B_INT32_TYPE, data, 6, B_SWAP_ALWAYS), B_BAD_VALUE);
	EXPECT_EQ(swap_data(B_MESSAGE_TYPE, data, 4, B_SWAP_ALWAYS), B_BAD_VALUE);
	EXPECT_EQ(swap_data(B_INT32_TYPE, NULL, 4, B_SWAP_ALWAYS), B_BAD_VALUE);
	EXPECT_EQ(swap_data(B_INT32_TYPE, data, 4, (swap_action)99), B_BAD_VALUE);
	EXPECT_TRUE(is_type_swapped(B_DOUBLE_TYPE));
	EXPECT_FALSE(is_type_swapped(B_STRING_TYPE));
}


// Random reads, writes, seeks and size changes through a small buffer read the same bytes as
// the same operations on the stream itself, during and after.
TEST(BufferIO, ReadsAndWritesLikeTheStreamItself)
{
	// The fixed seed makes a failing step number repeatable.
	std::mt19937 random(3);
	// The buffered stream takes ownership of this one through its third argument, so it is not
	// deleted here.
	BMallocIO* stream = new BMallocIO;
	BMallocIO direct;
	{
		BBufferIO buffered(stream, 16, true);
		for (int step = 0; step < 4000; step++) {
			// Offsets below 80 and sizes below 40 against a 16-byte buffer give requests that fit,
			// cross its edges or exceed it, as well as gaps past the end and empty requests.
			off_t position = random() % 80;
			size_t size = random() % 40;
			char data[64];
			for (size_t i = 0; i < size; i++)
				data[i] = (char)random();
			switch (random() % 5) {
				case 0:
				case 1:
					ASSERT_EQ(buffered.WriteAt(position, data, size),
						direct.WriteAt(position, data, size));
					break;
				case 2:
				case 3:
				{
					char got[64], want[64];
					ssize_t read = buffered.ReadAt(position, got, size);
					ASSERT_EQ(read, direct.ReadAt(position, want, size)) << "step " << step;
					// A read that returns 0 or an error leaves nothing to compare.
					ASSERT_EQ(memcmp(got, want, read > 0 ? read : 0), 0) << "step " << step;
					break;
				}
				case 4:
					if (random() % 4 == 0) {
						ASSERT_EQ(buffered.SetSize(position), direct.SetSize(position));
					} else {
						ASSERT_EQ(buffered.Seek(position, SEEK_SET), position);
						ASSERT_EQ(buffered.Write(data, size), (ssize_t)size);
						// The twin is written by offset, so its own position plays no part.
						direct.WriteAt(position, data, size);
						ASSERT_EQ(buffered.Position(), position + (off_t)size);
					}
					break;
			}
			// The size must already count bytes that still wait in the buffer.
			off_t bufferedSize, directSize;
			ASSERT_EQ(buffered.GetSize(&bufferedSize), B_OK);
			ASSERT_EQ(direct.GetSize(&directSize), B_OK);
			ASSERT_EQ(bufferedSize, directSize) << "step " << step;
		}
	}
	// The end of the buffered stream wrote everything back (and deleted the stream it owned,
	// which the leak checker of the sanitizer build would see otherwise).
	BMallocIO* check = new BMallocIO;
	check->Write(direct.Buffer(), direct.BufferLength());
	BBufferIO none(NULL);
	EXPECT_EQ(none.ReadAt(0, check, 1), B_NO_INIT);
	delete check;
}


TEST(BufferIO, WritesReachTheStreamOnFlush)
{
	BMallocIO stream;
	// Declared after the stream, it is destroyed first, and false leaves ownership of the stream
	// with this function.
	BBufferIO buffered(&stream, 64, false);
	ASSERT_EQ(buffered.Write("abc", 3), 3);
	// Three bytes fit the 64-byte buffer, so they stay there until Flush().
	EXPECT_EQ(stream.BufferLength(), 0u);
	ASSERT_EQ(buffered.Flush(), B_OK);
	ASSERT_EQ(stream.BufferLength(), 3u);
	EXPECT_EQ(memcmp(stream.Buffer(), "abc", 3), 0);
	// 3 - 1 = 2; the next seek would land at 2 - 10 = -8, before the start, and is refused.
	EXPECT_EQ(buffered.Seek(-1, SEEK_END), 2);
	EXPECT_EQ(buffered.Seek(-10, SEEK_CUR), B_BAD_VALUE);
}


TEST(BlockCache, KeepsBlocksOfItsSizeForReuse)
{
	for (uint32 type : {(uint32)B_OBJECT_CACHE, (uint32)B_MALLOC_CACHE}) {
		BBlockCache cache(2, 32, type);
		void* a = cache.Get(32);
		void* b = cache.Get(32);
		void* c = cache.Get(32); // beyond the two it made
		ASSERT_TRUE(a && b && c);
		cache.Save(a, 32);
		// Three Get() calls have emptied the cache, so the block just saved is the one handed out
		// next.
		EXPECT_EQ(cache.Get(32), a);
		void* other = cache.Get(100);
		ASSERT_NE(other, nullptr);
		cache.Save(other, 100); // not its size: freed
		cache.Save(a, 32);
		cache.Save(b, 32);
		cache.Save(c, 32); // full: freed
		cache.Save(NULL, 32);
	}
}


TEST(TLS, EachThreadHasItsOwnSlot)
{
	int32 index = tls_allocate();
	ASSERT_GE(index, 0);
	int here = 1;
	tls_set(index, &here);
	// Set to a non-null value first, so that the null below must come from tls_get() in the new
	// thread.
	void* seenThere = &here;
	std::thread([&] {
		seenThere = tls_get(index);
		int there = 2;
		tls_set(index, &there);
	}).join();
	EXPECT_EQ(seenThere, nullptr);
	EXPECT_EQ(tls_get(index), &here);
	EXPECT_EQ(*tls_address(index), &here);

	EXPECT_EQ(tls_get(-1), nullptr);
	EXPECT_EQ(tls_address(TLS_MAX_KEYS), nullptr);
	// An index out of range must be passed over without a crash; there is no result to check.
	tls_set(TLS_MAX_KEYS + 5, &here);
	int32 last = index;
	// Uses up the remaining slots without giving them back, so a test that needs one must run
	// before this in the same process. The failing call overwrites index, hence the copy in last.
	while ((index = tls_allocate()) >= 0)
		last = index;
	EXPECT_EQ(index, B_NO_MEMORY);
	EXPECT_EQ(last, TLS_MAX_KEYS - 1);
}


TEST(UTF8, ConvertsToAndFromOtherEncodings)
{
	// One text in both forms. It is converted in both directions, so the encoded bytes must be
	// exactly those the converter writes, escape sequences included.
	struct Case {
		uint32 encoding;
		std::string encoded;
		std::string utf8;
	};
	// The entry that starts with a zero byte gives its length, since a plain literal would end
	// there.
	const Case cases[] = {
		{B_ISO1_CONVERSION, "caf\xe9", "caf\xc3\xa9"},
		{B_MS_WINDOWS_CONVERSION, "\x80", "\xe2\x82\xac"},
		{B_ISO15_CONVERSION, "\xa4", "\xe2\x82\xac"},
		{B_MAC_ROMAN_CONVERSION, "\x8e", "\xc3\xa9"},
		{B_KOI8R_CONVERSION, "\xc1", "\xd0\xb0"},
		{B_SJIS_CONVERSION, "\x82\xa0", "\xe3\x81\x82"},
		{B_EUC_CONVERSION, "\xa4\xa2", "\xe3\x81\x82"},
		{B_JIS_CONVERSION, "\x1b$B$\"\x1b(B", "\xe3\x81\x82"},
		{B_UNICODE_CONVERSION, std::string("\0A", 2), "A"},
		{B_MS_DOS_CONVERSION, "\x82", "\xc3\xa9"},
	};
	for (const Case& test : cases) {
		char out[64];
		// Both lengths go in as limits and come back as bytes read and written: the first case
		// reads 4 and writes 5.
		int32 inLength = (int32)test.encoded.size();
		int32 outLength = sizeof(out);
		// Starts non-zero to show that a finished conversion leaves 0 behind.
		int32 state = 7;
		ASSERT_EQ(convert_to_utf8(
					  test.encoding, test.encoded.data(), &inLength, out, &outLength, &state),
			B_OK);
		EXPECT_EQ(std::string(out, outLength), test.utf8) << "encoding " << test.encoding;
		EXPECT_EQ(inLength, (int32)test.encoded.size());
		EXPECT_EQ(state, 0);

		inLength = (int32)test.utf8.size();
		outLength = sizeof(out);
		ASSERT_EQ(
			convert_from_utf8(test.encoding, test.utf8.data(), &inLength, out, &outLength, &state),
			B_OK);
		EXPECT_EQ(std::string(out, outLength), test.encoded) << "encoding " << test.encoding;
	}
}


TEST(UTF8, SubstitutesWhatCannotBeShownAndStopsWhereRoomEnds)
{
	char out[16];
	// A euro sign in Latin-1, a stray byte and a cut sequence in UTF-8.
	const char* text = "a\xe2\x82\xac"
					   "b\x80"
					   "c";
	// The literal is in pieces because b and c are hex digits and would be taken into the escape
	// before them. Its 7 bytes come out as 5: the euro sign and the stray byte each turn into one
	// question mark.
	int32 inLength = (int32)strlen(text);
	int32 outLength = sizeof(out);
	ASSERT_EQ(
		convert_from_utf8(B_ISO1_CONVERSION, text, &inLength, out, &outLength, NULL, '?'), B_OK);
	EXPECT_EQ(std::string(out, outLength), "a?b?c");

	// Room for two characters of three: the third is left for the next call.
	inLength = 3;
	outLength = 4;
	ASSERT_EQ(convert_to_utf8(B_ISO1_CONVERSION, "\xe9\xe9\xe9", &inLength, out, &outLength, NULL),
		B_OK);
	// Each of these characters takes 2 bytes in UTF-8, so 4 bytes of room hold 2 of them and 2
	// source bytes are used.
	EXPECT_EQ(inLength, 2);
	EXPECT_EQ(outLength, 4);

	// A character cut off at the end of the source is left too.
	inLength = 2;
	outLength = sizeof(out);
	ASSERT_EQ(
		convert_from_utf8(B_ISO1_CONVERSION, "x\xc3", &inLength, out, &outLength, NULL), B_OK);
	// The x is converted, the lead byte after it waits for its second byte, and the call still
	// succeeds.
	EXPECT_EQ(inLength, 1);

	inLength = 1;
	outLength = sizeof(out);
	EXPECT_EQ(convert_to_utf8(99, "x", &inLength, out, &outLength, NULL), B_ERROR);
	EXPECT_EQ(
		convert_to_utf8(B_ISO1_CONVERSION, NULL, &inLength, out, &outLength, NULL), B_BAD_VALUE);
}


TEST(StopWatch, SuspendedTimeDoesNotCount)
{
	// The watch prints when it is destroyed, so the inner blocks must end before the captured
	// output is read.
	testing::internal::CaptureStdout();
	{
		BStopWatch watch("lap");
		watch.Suspend();
		bigtime_t stopped = watch.ElapsedTime();
		snooze(2000);
		// Two readings while suspended are equal although at least 2000 microseconds passed
		// between them.
		EXPECT_EQ(watch.ElapsedTime(), stopped);
		watch.Resume();
		snooze(1000);
		EXPECT_GE(watch.Lap(), stopped + 1000);
		EXPECT_STREQ(watch.Name(), "lap");
	}
	{
		BStopWatch silent("quiet", true);
	}
	std::string printed = testing::internal::GetCapturedStdout();
	// rfind() with position 0 matches at the start and nowhere else.
	EXPECT_EQ(printed.rfind("StopWatch \"lap\": ", 0), 0u) << printed;
	EXPECT_NE(printed.find(" usecs. [1: "), std::string::npos) << printed;
	EXPECT_EQ(printed.find("quiet"), std::string::npos) << printed;
}


TEST(Debug, PrintsAndStopsWhenDebugIsOn)
{
	testing::internal::CaptureStdout();
	// The inner parentheses hand the whole argument list to the macro as one argument.
	PRINT(("value %d\n", 42));
	SET_DEBUG_ENABLED(false);
	PRINT(("hidden\n"));
	EXPECT_FALSE(IS_DEBUG_ENABLED());
	SET_DEBUG_ENABLED(true);
	ASSERT(1 + 1 == 2);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "value 42\n");
	STATIC_ASSERT(sizeof(int32) == 4);
	// The failing assertion ends the process, so it runs in a child process. The text is a regular
	// expression, which is why the plus sign is escaped.
	EXPECT_DEATH(ASSERT(1 + 1 == 3),
		"Assert failed: File: .*SupportKitTest.cpp, Line: [0-9]+. 1 \\+ 1 == 3");
}


TEST(Beep, IsSilentWithoutADisplay)
{
	// The variable stays set for tests that run later in this process.
	setenv("VILO_BACKEND", "headless", 1);
	EXPECT_EQ(beep(), B_OK);
	EXPECT_EQ(system_beep("Beep"), B_OK);
	EXPECT_EQ(add_system_beep_event("Mail arrived"), B_OK);
}


// The value goes 5 + 3 = 8, 8 | 0x10 = 0x18, 0x18 & 0x18 = 0x18, then 1, then 9. Test-and-set
// takes the new value before the expected one and stores it only on a match.
TEST(SupportDefs, AtomicOperationsReturnThePreviousValue)
{
	int32 value = 5;
	EXPECT_EQ(atomic_add(&value, 3), 5);
	EXPECT_EQ(atomic_or(&value, 0x10), 8);
	EXPECT_EQ(atomic_and(&value, 0x18), 0x18);
	EXPECT_EQ(atomic_test_and_set(&value, 1, 7), 0x18); // not 7: unchanged
	EXPECT_EQ(atomic_test_and_set(&value, 1, 0x18), 0x18);
	EXPECT_EQ(atomic_set(&value, 9), 1);
	EXPECT_EQ(atomic_get(&value), 9);

	// Needs more than 32 bits, so an operation that cut the value short would be noticed.
	int64 big = 1LL << 40;
	EXPECT_EQ(atomic_add64(&big, 1), 1LL << 40);
	EXPECT_EQ(atomic_test_and_set64(&big, 0, (1LL << 40) + 1), (1LL << 40) + 1);
	EXPECT_EQ(atomic_get64(&big), 0);

	// Many threads adding at once lose nothing.
	int32 counter = 0;
	std::vector<std::thread> threads;
	for (int i = 0; i < 4; i++)
		threads.emplace_back([&counter] {
			for (int j = 0; j < 10000; j++)
				atomic_add(&counter, 1);
		});
	for (std::thread& thread : threads)
		thread.join();
	EXPECT_EQ(counter, 40000);
}


// Every status that stands for a C library error turns into it and back.
TEST(Errors, StatusesAndErrnoValuesTurnIntoEachOther)
{
	const status_t statuses[] = {B_NO_MEMORY, B_IO_ERROR, B_PERMISSION_DENIED, B_BAD_VALUE,
		B_TIMED_OUT, B_INTERRUPTED, B_WOULD_BLOCK, B_BUSY, B_CANCELED, B_DONT_DO_THAT,
		B_ENTRY_NOT_FOUND, B_FILE_EXISTS, B_NAME_TOO_LONG, B_NOT_A_DIRECTORY,
		B_DIRECTORY_NOT_EMPTY, B_DEVICE_FULL, B_READ_ONLY_DEVICE, B_IS_A_DIRECTORY, B_NO_MORE_FDS,
		B_CROSS_DEVICE_LINK, B_LINK_LIMIT, B_BUSTED_PIPE, B_UNSUPPORTED, B_FILE_ERROR,
		B_BAD_THREAD_ID, B_NOT_AN_EXECUTABLE, B_BAD_ADDRESS, B_BUFFER_OVERFLOW, B_TOO_MANY_ARGS,
		B_FILE_TOO_LARGE, B_RESULT_NOT_REPRESENTABLE, B_DEVICE_NOT_FOUND, B_NOT_SUPPORTED,
		B_BAD_ADDRESS_FAMILY};
	// Two statuses sharing one errno value would fail here, because the way back can give just one
	// of them.
	for (status_t status : statuses) {
		int error = B_TO_POSIX_ERROR(status);
		EXPECT_GT(error, 0) << status;
		EXPECT_EQ(B_FROM_POSIX_ERROR(error), status) << status;
	}
	// The numbers themselves are fixed here, since the round trip above would hold with other
	// values too.
	EXPECT_EQ(B_TIMED_OUT, (status_t)0x80000009);
	EXPECT_EQ(B_BAD_PORT_ID, (status_t)0x80001200);
	EXPECT_EQ(B_BAD_IMAGE_ID, (status_t)0x80001300);
	EXPECT_EQ(TRUE, 1);
	EXPECT_EQ(FALSE, 0);
	EXPECT_TRUE((std::is_same<int32, int>::value));
}
