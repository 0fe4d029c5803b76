/* Tests of BString: building, editing, finding, replacing, comparing and its buffer. */

#include <String.h>

#include <gtest/gtest.h>

// Drives strings through chains of edits and checks the text along the way, so a step depends on
// the result of the one before it. Offsets count from 0, and a search that finds nothing gives
// B_ERROR. The last case writes straight into the string's buffer, which is open between
// LockBuffer() and UnlockBuffer().
TEST(BStringTest, UnsetReadsEmptyAndNeverNull)
{
	BString s;
	ASSERT_NE(s.String(), nullptr);
	EXPECT_STREQ(s.String(), "");
	EXPECT_EQ(s.Length(), 0);
	EXPECT_TRUE(s == "");
	EXPECT_TRUE(s == nullptr);
	BString fromNull(static_cast<const char*>(nullptr));
	EXPECT_STREQ(fromNull.String(), "");
}

TEST(BStringTest, BuildsAndEdits)
{
	BString s("VILO");
	s << " v" << 0 << '.' << 41u;
	EXPECT_STREQ(s.String(), "VILO v0.41");
	s.Prepend("[ ").Append(" ]");
	EXPECT_STREQ(s.String(), "[ VILO v0.41 ]");
	s.Insert("x", 2);
	EXPECT_STREQ(s.String(), "[ xVILO v0.41 ]");
	s.Remove(2, 1);
	EXPECT_STREQ(s.String(), "[ VILO v0.41 ]");
	s.Truncate(6);
	EXPECT_STREQ(s.String(), "[ VILO");
	// The source is the string's own text, which must survive the string growing from 6 characters
	// to 12.
	s.Append(s);
	EXPECT_STREQ(s.String(), "[ VILO[ VILO");
	// Again the source lies inside the string: 4 characters from offset 2.
	s.SetTo(s.String() + 2, 4);
	EXPECT_STREQ(s.String(), "VILO");
	s.Append('!', 3);
	EXPECT_STREQ(s.String(), "VILO!!!");
	s.SetToFormat("%s-%d", "bmp", 24);
	EXPECT_STREQ(s.String(), "bmp-24");
}

TEST(BStringTest, FindsAndReplaces)
{
	BString s("a/b/c/b");
	EXPECT_EQ(s.FindFirst("b"), 2);
	// The search starts at offset 3, past the match at 2, and the result still counts from the
	// start of the string.
	EXPECT_EQ(s.FindFirst("b", 3), 6);
	EXPECT_EQ(s.FindLast("b"), 6);
	EXPECT_EQ(s.FindLast('/'), 5);
	EXPECT_EQ(s.FindFirst("z"), B_ERROR);
	EXPECT_TRUE(s.StartsWith("a/"));
	EXPECT_TRUE(s.EndsWith("/b"));
	EXPECT_EQ(s.IFindFirst("B"), 2);
	BString t(s);
	t.ReplaceAll("b", "xyz");
	EXPECT_STREQ(t.String(), "a/xyz/c/xyz");
	t.ReplaceFirst("xyz", "");
	EXPECT_STREQ(t.String(), "a//c/xyz");
	t.ReplaceAll('/', '_');
	EXPECT_STREQ(t.String(), "a__c_xyz");
	t.RemoveAll("_");
	EXPECT_STREQ(t.String(), "acxyz");
	BString part;
	s.CopyInto(part, 2, 3);
	EXPECT_STREQ(part.String(), "b/c");
}

TEST(BStringTest, ComparesExactly)
{
	BString u("Untitled");
	EXPECT_TRUE(u == "Untitled");
	EXPECT_FALSE(u == "untitled");
	EXPECT_TRUE("Untitled" == u);
	EXPECT_EQ(u.ICompare("UNTITLED"), 0);
	EXPECT_LT(BString("a"), BString("b"));
	BString upper(u);
	EXPECT_STREQ(upper.ToUpper().String(), "UNTITLED");
}

TEST(BStringTest, LockBufferKeepsContentsUntilUnlocked)
{
	BString s("ab");
	char* buffer = s.LockBuffer(10);
	ASSERT_NE(buffer, nullptr);
	EXPECT_STREQ(buffer, "ab");
	strcpy(buffer + 2, "cdef");
	// Unlocking takes the new length from the text: 2 + 4 = 6.
	s.UnlockBuffer();
	EXPECT_STREQ(s.String(), "abcdef");
	EXPECT_EQ(s.Length(), 6);
}
