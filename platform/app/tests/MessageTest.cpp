/* Tests of BMessage: fields of every type, errors, editing, finds, replaces and specifiers. */

#include <Entry.h>
#include <Message.h>
#include <Messenger.h>

#include <gtest/gtest.h>

// Checks messages as typed containers: values go in under a name, several under one name form an
// indexed list, and each name keeps a single type. Wrong use has to come back as a status that
// tells a missing name, a wrong type and a bad index apart, while the older find forms give just
// an empty value. Later tests edit, copy and print messages, and walk the stack of specifiers that
// scripting messages carry.
TEST(Message, FieldsOfEveryTypeAreFoundByNameAndIndex)
{
	BMessage message('test');
	entry_ref ref;
	// The test does not create this file; the ref is made from the path alone.
	ASSERT_EQ(ref._SetToPath("/home/user/some folder/file.txt"), B_OK);
	int anchor = 0;

	ASSERT_EQ(message.AddString("s", "one"), B_OK);
	ASSERT_EQ(message.AddString("s", BString("two")), B_OK);
	ASSERT_EQ(message.AddInt32("i32", -7), B_OK);
	ASSERT_EQ(message.AddInt32("i32", 0x7fffffff), B_OK);
	// Needs more than 32 bits: cut down to an int32 it would read as 0.
	ASSERT_EQ(message.AddInt64("i64", -((int64)1 << 40)), B_OK);
	ASSERT_EQ(message.AddBool("b", true), B_OK);
	// 1.5 and 2.25 have exact binary forms, so they can be compared with == after the round trip.
	ASSERT_EQ(message.AddFloat("f", 1.5f), B_OK);
	ASSERT_EQ(message.AddDouble("d", 2.25), B_OK);
	ASSERT_EQ(message.AddPoint("p", BPoint(3, 4)), B_OK);
	ASSERT_EQ(message.AddRect("r", BRect(1, 2, 99, 49)), B_OK);
	ASSERT_EQ(message.AddRef("ref", &ref), B_OK);
	ASSERT_EQ(message.AddPointer("ptr", &anchor), B_OK);
	// The data begins with a zero byte, so its length must come from the size given; read as a C
	// string it would be empty.
	ASSERT_EQ(message.AddData("raw", B_RAW_TYPE, "\0\1\2", 3), B_OK);

	const char* text;
	EXPECT_EQ(message.FindString("s", 1, &text), B_OK);
	EXPECT_STREQ(text, "two");
	EXPECT_STREQ(message.FindString("s"), "one");
	int32 i32;
	EXPECT_EQ(message.FindInt32("i32", 1, &i32), B_OK);
	EXPECT_EQ(i32, 0x7fffffff);
	int64 i64;
	EXPECT_EQ(message.FindInt64("i64", &i64), B_OK);
	EXPECT_EQ(i64, -((int64)1 << 40));
	bool b = false;
	EXPECT_EQ(message.FindBool("b", &b), B_OK);
	EXPECT_TRUE(b);
	float f;
	EXPECT_EQ(message.FindFloat("f", &f), B_OK);
	EXPECT_EQ(f, 1.5f);
	double d;
	EXPECT_EQ(message.FindDouble("d", &d), B_OK);
	EXPECT_EQ(d, 2.25);
	BPoint p;
	EXPECT_EQ(message.FindPoint("p", &p), B_OK);
	EXPECT_EQ(p, BPoint(3, 4));
	BRect r;
	EXPECT_EQ(message.FindRect("r", &r), B_OK);
	EXPECT_EQ(r, BRect(1, 2, 99, 49));
	entry_ref found;
	EXPECT_EQ(message.FindRef("ref", &found), B_OK);
	EXPECT_EQ(found, ref);
	EXPECT_STREQ(found.name, "file.txt");
	void* pointer;
	EXPECT_EQ(message.FindPointer("ptr", &pointer), B_OK);
	EXPECT_EQ(pointer, &anchor);
	const void* raw;
	ssize_t size;
	EXPECT_EQ(message.FindData("raw", B_RAW_TYPE, &raw, &size), B_OK);
	EXPECT_EQ(size, 3);
	EXPECT_EQ(memcmp(raw, "\0\1\2", 3), 0);

	type_code type;
	int32 count;
	EXPECT_EQ(message.GetInfo("s", &type, &count), B_OK);
	EXPECT_EQ(type, (type_code)B_STRING_TYPE);
	EXPECT_EQ(count, 2);
	EXPECT_EQ(message.GetInfo("ref", &type, &count), B_OK);
	EXPECT_EQ(type, (type_code)'RREF');
	// Names are counted, not items: 13 values were added, but "s" and "i32" hold two each, which
	// leaves 11 names.
	EXPECT_EQ(message.CountNames(B_ANY_TYPE), 11);
	EXPECT_EQ(message.CountNames(B_INT32_TYPE), 1);
	char* name;
	EXPECT_EQ(message.GetInfo(B_INT32_TYPE, 0, &name, &type, &count), B_OK);
	EXPECT_STREQ(name, "i32");
	EXPECT_TRUE(message.HasString("s", 1));
	EXPECT_FALSE(message.HasString("s", 2));
	EXPECT_TRUE(message.HasRect("r"));
}

TEST(Message, MissingOrMistypedFieldsAreErrors)
{
	BMessage message('miss');
	message.AddInt32("number", 5);
	message.AddString("text", "x");

	// "number" exists but holds an int32, and "text" holds a single string, so index 1 is already
	// past its end.
	struct Case {
		const char* name;
		int32 index;
		status_t expected;
	} cases[] = {
		{"absent", 0, B_NAME_NOT_FOUND},
		{"number", 0, B_BAD_TYPE},
		{"text", 1, B_BAD_INDEX},
		{"text", -1, B_BAD_INDEX},
	};
	for (const Case& c : cases) {
		const char* text = "unchanged";
		EXPECT_EQ(message.FindString(c.name, c.index, &text), c.expected) << c.name;
		// The two forms differ on failure: the pointer form leaves the caller's variable alone,
		// while the BString form below empties it.
		EXPECT_STREQ(text, "unchanged");
		EXPECT_EQ(message.FindString(c.name, c.index), nullptr);
		BString string("old");
		EXPECT_EQ(message.FindString(c.name, c.index, &string), c.expected);
		EXPECT_STREQ(string.String(), "") << "a missing string reads as empty";
	}
	// The name already holds an int32, and a name cannot mix types.
	EXPECT_EQ(message.AddString("number", "clash"), B_BAD_TYPE);
	EXPECT_EQ(message.AddInt32("", 1), B_BAD_VALUE);
	// Two bytes cannot be an int32, which takes four.
	EXPECT_EQ(message.AddData("bad", B_INT32_TYPE, "ab", 2), B_BAD_VALUE);
	EXPECT_EQ(message.GetInfo("absent", NULL, (int32*)NULL), B_NAME_NOT_FOUND);
}

TEST(Message, EditingAndCopying)
{
	BMessage message('edit');
	message.AddString("name", "first");
	message.AddInt32("n", 1);
	message.AddInt32("n", 2);
	EXPECT_EQ(message.ReplaceString("name", "second"), B_OK);
	EXPECT_EQ(message.ReplaceInt32("n", 1, 20), B_OK);
	// Replacing does not append: with two items, index 2 is refused.
	EXPECT_EQ(message.ReplaceInt32("n", 2, 0), B_BAD_INDEX);
	EXPECT_EQ(message.RemoveData("n", 0), B_OK);
	// Removing item 0 moved the 20 down from index 1. The default of -1 would show that nothing
	// was found.
	EXPECT_EQ(message.GetInt32("n", 0, -1), 20);

	BMessage copy(message);
	// Emptied after the copy was made, so the checks below show that the copy has fields of its
	// own. The what is not a field and stays.
	message.MakeEmpty();
	EXPECT_TRUE(message.IsEmpty());
	EXPECT_EQ(message.what, (uint32)'edit');
	EXPECT_STREQ(copy.GetString("name"), "second");
	EXPECT_EQ(copy.CountNames(B_ANY_TYPE), 2);

	BMessage assigned;
	assigned = copy;
	EXPECT_TRUE(assigned.HasSameData(copy));
	EXPECT_EQ(assigned.what, (uint32)'edit');
}

TEST(Message, PrintToStreamShowsTheFields)
{
	BMessage message('prnt');
	message.AddString("ProjectFile", "Foo.cpp");
	message.AddInt32("count", 3);
	// PrintToStream() writes to standard output, so that is captured for as long as the call runs.
	testing::internal::CaptureStdout();
	message.PrintToStream();
	std::string out = testing::internal::GetCapturedStdout();
	EXPECT_NE(out.find("'prnt'"), std::string::npos) << out;
	// The text searched for stops before the closing bracket, so whatever follows the value does
	// not matter here.
	EXPECT_NE(out.find("ProjectFile = string(\"Foo.cpp\""), std::string::npos) << out;
	EXPECT_NE(out.find("count = int32(3"), std::string::npos) << out;
}

TEST(Message, OlderFindFormsReturnTheValueOrAnEmptyOne)
{
	BMessage message;
	message.AddInt8("i8", -8);
	message.AddInt16("i16", -16);
	message.AddInt32("i32", 1);
	message.AddInt32("i32", 2);
	message.AddInt64("i64", (int64)1 << 40);
	message.AddBool("b", true);
	message.AddFloat("f", 0.5f);
	message.AddDouble("d", 0.25);
	message.AddPoint("p", BPoint(1, 2));
	message.AddRect("r", BRect(1, 2, 3, 4));
	message.AddPointer("ptr", &message);

	// These forms return the value itself and no status, so a caller cannot tell a stored 0 from a
	// missing field.
	EXPECT_EQ(message.FindInt8("i8"), -8);
	EXPECT_EQ(message.FindInt16("i16"), -16);
	EXPECT_EQ(message.FindInt32("i32"), 1);
	EXPECT_EQ(message.FindInt32("i32", 1), 2);
	EXPECT_EQ(message.FindInt64("i64"), (int64)1 << 40);
	EXPECT_TRUE(message.FindBool("b"));
	EXPECT_EQ(message.FindFloat("f"), 0.5f);
	EXPECT_EQ(message.FindDouble("d"), 0.25);
	EXPECT_EQ(message.FindPoint("p"), BPoint(1, 2));
	EXPECT_EQ(message.FindRect("r"), BRect(1, 2, 3, 4));
	EXPECT_EQ(message.FindPointer("ptr"), (void*)&message);

	// Past the last item, a missing name and a name of another type read as empty.
	EXPECT_EQ(message.FindInt32("i32", 2), 0);
	EXPECT_EQ(message.FindInt32("none"), 0);
	// The field holds 0.5 as a float; it is not converted, so the int32 form finds nothing.
	EXPECT_EQ(message.FindInt32("f"), 0);
	EXPECT_FALSE(message.FindBool("i8"));
	// An empty rectangle is an invalid one, which is how a caller can recognise the miss.
	EXPECT_FALSE(message.FindRect("p").IsValid());
	EXPECT_EQ(message.FindPoint("r"), BPoint());
	EXPECT_EQ(message.FindPointer("none"), (void*)NULL);
	EXPECT_EQ(message.FindInt32("i32", -1), 0);
}

TEST(Message, ReplaceFormsChangeOneItemOfTheirOwnType)
{
	BMessage inner('innr');
	BMessage message;
	message.AddInt8("i8", 1);
	message.AddUInt16("u16", 1);
	message.AddUInt32("u32", 1);
	message.AddUInt64("u64", 1);
	message.AddString("s", "a");
	message.AddString("s", "b");
	message.AddMessage("m", &inner);
	message.AddBool("b", false);
	message.AddBool("b", false);

	EXPECT_EQ(message.ReplaceInt8("i8", 9), B_OK);
	// The largest values of the unsigned types show that they are neither cut short nor read back
	// as negative.
	EXPECT_EQ(message.ReplaceUInt16("u16", 0xffff), B_OK);
	EXPECT_EQ(message.ReplaceUInt32("u32", 0xffffffff), B_OK);
	EXPECT_EQ(message.ReplaceUInt64("u64", ~(uint64)0), B_OK);
	// Only the second item changes; the first must still read "a" below.
	EXPECT_EQ(message.ReplaceString("s", 1, BString("c")), B_OK);
	EXPECT_EQ(message.ReplaceBool("b", 1, true), B_OK);
	BMessage other('othr');
	other.AddInt32("x", 5);
	// The whole inner message is exchanged, its what included: 'innr' becomes 'othr'.
	EXPECT_EQ(message.ReplaceMessage("m", &other), B_OK);

	int8 i8;
	uint16 u16;
	uint32 u32;
	uint64 u64;
	message.FindInt8("i8", &i8);
	message.FindUInt16("u16", &u16);
	message.FindUInt32("u32", &u32);
	message.FindUInt64("u64", &u64);
	EXPECT_EQ(i8, 9);
	EXPECT_EQ(u16, 0xffff);
	EXPECT_EQ(u32, 0xffffffffu);
	EXPECT_EQ(u64, ~(uint64)0);
	EXPECT_STREQ(message.FindString("s", 0), "a");
	EXPECT_STREQ(message.FindString("s", 1), "c");
	EXPECT_FALSE(message.FindBool("b", 0));
	EXPECT_TRUE(message.FindBool("b", 1));
	BMessage found;
	ASSERT_EQ(message.FindMessage("m", &found), B_OK);
	EXPECT_EQ(found.what, (uint32)'othr');
	EXPECT_EQ(found.FindInt32("x"), 5);

	// The field holds an int8, and a replace of another width neither converts it nor changes the
	// field's type.
	EXPECT_EQ(message.ReplaceInt16("i8", 1), B_BAD_TYPE);
	EXPECT_EQ(message.ReplaceString("s", 2, "x"), B_BAD_INDEX);
	EXPECT_EQ(message.ReplaceDouble("none", 1), B_NAME_NOT_FOUND);
	EXPECT_EQ(message.ReplaceMessage("m", NULL), B_BAD_VALUE);
}

TEST(Message, SpecifiersStackUpAndArePoppedFromTheLast)
{
	BMessage message(B_GET_PROPERTY);
	EXPECT_FALSE(message.HasSpecifiers());
	int32 index;
	EXPECT_EQ(message.GetCurrentSpecifier(&index), B_BAD_SCRIPT_SYNTAX);
	// On failure the index is still written, as -1.
	EXPECT_EQ(index, -1);
	EXPECT_EQ(message.PopSpecifier(), B_BAD_VALUE);

	// The arguments choose the kind of specifier: a string makes a name, one number an index, two
	// numbers an index and a range, and none a direct specifier. The one added last becomes the
	// current one.
	ASSERT_EQ(message.AddSpecifier("Window", "Main"), B_OK);
	ASSERT_EQ(message.AddSpecifier("View", 3), B_OK);
	ASSERT_EQ(message.AddSpecifier("Item", 2, 5), B_OK);
	ASSERT_EQ(message.AddSpecifier("Frame"), B_OK);
	EXPECT_TRUE(message.HasSpecifiers());

	struct Expected {
		int32 what;
		const char* property;
	} expected[] = {
		{B_DIRECT_SPECIFIER, "Frame"},
		{B_RANGE_SPECIFIER, "Item"},
		{B_INDEX_SPECIFIER, "View"},
		{B_NAME_SPECIFIER, "Window"},
	};
	for (int i = 0; i < 4; i++) {
		BMessage specifier;
		int32 what;
		const char* property;
		ASSERT_EQ(message.GetCurrentSpecifier(&index, &specifier, &what, &property), B_OK);
		// Specifiers are numbered in the order added, so walking from the last gives 3, 2, 1, 0
		// while the table above is read forwards.
		EXPECT_EQ(index, 3 - i);
		EXPECT_EQ(what, expected[i].what);
		EXPECT_STREQ(property, expected[i].property);
		if (what == B_RANGE_SPECIFIER) {
			EXPECT_EQ(specifier.FindInt32("index"), 2);
			EXPECT_EQ(specifier.FindInt32("range"), 5);
		}
		if (what == B_NAME_SPECIFIER) {
			EXPECT_STREQ(specifier.FindString("name"), "Main");
		}
		// Popping only moves the current position down; the specifiers themselves stay in the
		// message, which is why one can be chosen again further down.
		EXPECT_EQ(message.PopSpecifier(), B_OK);
	}
	EXPECT_FALSE(message.HasSpecifiers());
	EXPECT_EQ(message.GetCurrentSpecifier(&index), B_BAD_SCRIPT_SYNTAX);

	// The current one can be chosen, travels with a copy and comes back after flattening.
	EXPECT_EQ(message.SetCurrentSpecifier(4), B_BAD_INDEX);
	ASSERT_EQ(message.SetCurrentSpecifier(1), B_OK);
	BMessage copy(message);
	EXPECT_EQ(copy.GetCurrentSpecifier(&index), B_OK);
	EXPECT_EQ(index, 1);
	BMessage unflattened;
	ssize_t size = message.FlattenedSize();
	std::vector<char> flat(size);
	ASSERT_EQ(message.Flatten(flat.data(), size), B_OK);
	ASSERT_EQ(unflattened.Unflatten(flat.data()), B_OK);
	EXPECT_EQ(unflattened.GetCurrentSpecifier(&index), B_OK);
	// The chosen position, 1, is not restored from the flat form: the unflattened message starts
	// at its last specifier again.
	EXPECT_EQ(index, 3);
	message.MakeEmpty();
	EXPECT_FALSE(message.HasSpecifiers());
	EXPECT_EQ(message.AddSpecifier((const BMessage*)NULL), B_BAD_VALUE);
}
