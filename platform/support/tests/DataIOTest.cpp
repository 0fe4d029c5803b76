/* Tests of BMallocIO and BMemoryIO. */

#include <DataIO.h>

#include <gtest/gtest.h>

// Checks reads, writes and positions of both classes at the edges of their data: a write beyond
// the end grows a BMallocIO, while a BMemoryIO cuts it short or, over constant data, refuses it.
TEST(DataIO, MallocIOGrowsAndReadsBack)
{
	BMallocIO io;
	io.SetBlockSize(3);
	ASSERT_EQ(io.Write("hello", 5), 5);
	// Writing at 10 after five bytes leaves a gap of five, expected to read as zeros.
	ASSERT_EQ(io.WriteAt(10, "x", 1), 1);
	EXPECT_EQ(io.BufferLength(), 11u);
	EXPECT_EQ(memcmp(io.Buffer(), "hello\0\0\0\0\0x", 11), 0);
	io.Seek(0, SEEK_SET);
	char buffer[16];
	EXPECT_EQ(io.ReadExactly(buffer, 11), B_OK);
	EXPECT_NE(io.ReadExactly(buffer, 1), B_OK); // at the end
}

TEST(DataIO, MemoryIOStaysInsideItsBuffer)
{
	char data[4] = {'a', 'b', 'c', 'd'};
	BMemoryIO io(data, sizeof(data));
	EXPECT_EQ(io.WriteAt(2, "XYZ", 3), 2); // only what fits
	EXPECT_EQ(memcmp(data, "abXY", 4), 0);
	char buffer[8];
	EXPECT_EQ(io.ReadAt(3, buffer, 8), 1);
	EXPECT_EQ(io.ReadAt(9, buffer, 8), 0);

	const char constant[2] = {'1', '2'};
	BMemoryIO readOnly(constant, 2);
	EXPECT_LT(readOnly.Write("z", 1), 0);
	size_t read = 0;
	EXPECT_NE(readOnly.ReadExactly(buffer, 3, &read), B_OK);
	EXPECT_EQ(read, 2u);
}
