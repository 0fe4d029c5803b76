/*
 * Archiving as a program does it: an object stores itself in a message, and
 * instantiate_object() makes it again from the message alone, finding the class by its name
 * in the program, be it a class of its own, one in a namespace or one the kit registered.
 */
#include <Archivable.h>
#include <ClassInfo.h>
#include <Message.h>

#include <vkit/Instantiation.h>

#include <gtest/gtest.h>

#include <errno.h>

#include <memory>

class Thing : public BArchivable {
public:
	Thing(int32 size) :
		fSize(size)
	{
	}
	Thing(BMessage* archive) :
		BArchivable(archive),
		fSize(archive->GetInt32("size", -1))
	{
	}

	virtual status_t Archive(BMessage* into, bool deep = true) const
	{
		status_t status = BArchivable::Archive(into, deep);
		if (status == B_OK)
			status = into->AddInt32("size", fSize);
		return status;
	}

	static BArchivable* Instantiate(BMessage* archive);

	int32 fSize;
};

namespace gadgets {

class Gadget : public Thing {
public:
	Gadget(int32 size) :
		Thing(size)
	{
	}
	Gadget(BMessage* archive) :
		Thing(archive)
	{
	}

	static BArchivable* Instantiate(BMessage* archive);
};

} // namespace gadgets


// Out of line, as a program's own classes have them: an inline one that nothing calls is
// never compiled at all.
BArchivable*
Thing::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "Thing"))
		return NULL;
	return new Thing(archive);
}


BArchivable*
gadgets::Gadget::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "gadgets::Gadget"))
		return NULL;
	return new Gadget(archive);
}

// A class without an Instantiate() of its own: its archives cannot be made again.
class Plain : public Thing {
public:
	Plain() :
		Thing(1)
	{
	}
};

namespace {

std::unique_ptr<BArchivable>
MakeAgain(BMessage* archive)
{
	errno = 0;
	return std::unique_ptr<BArchivable>(instantiate_object(archive));
}

} // namespace


TEST(Archivable, ObjectsAreMadeAgainFromTheirArchives)
{
	Thing thing(42);
	BMessage archive;
	ASSERT_EQ(thing.Archive(&archive), B_OK);
	EXPECT_STREQ(archive.FindString("class"), "Thing");

	// Through the flattened form, as a file would keep it.
	BMallocIO flat;
	ASSERT_EQ(archive.Flatten(&flat), B_OK);
	flat.Seek(0, SEEK_SET);
	BMessage read;
	ASSERT_EQ(read.Unflatten(&flat), B_OK);

	std::unique_ptr<BArchivable> again = MakeAgain(&read);
	Thing* made = cast_as(again.get(), Thing);
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(made->fSize, 42);
	EXPECT_TRUE(is_instance_of(made, Thing));

	gadgets::Gadget gadget(7);
	BMessage gadgetArchive;
	ASSERT_EQ(gadget.Archive(&gadgetArchive), B_OK);
	EXPECT_STREQ(gadgetArchive.FindString("class"), "gadgets::Gadget");
	again = MakeAgain(&gadgetArchive);
	ASSERT_TRUE(is_instance_of(again.get(), gadgets::Gadget));
	EXPECT_TRUE(is_kind_of(again.get(), Thing));
	EXPECT_EQ(static_cast<Thing*>(again.get())->fSize, 7);
	EXPECT_STREQ(class_name(again.get()), "gadgets::Gadget");
}


TEST(Archivable, TheClassFieldIsTriedInOrderAndRegisteredClassesAreFound)
{
	BMessage archive;
	archive.AddString("class", "NoSuchClass");
	archive.AddString("class", "Thing");
	archive.AddInt32("size", 3);
	std::unique_ptr<BArchivable> again = MakeAgain(&archive);
	ASSERT_NE(cast_as(again.get(), Thing), nullptr);
	EXPECT_EQ(static_cast<Thing*>(again.get())->fSize, 3);

	// A registered class is found by its name, whatever its symbol.
	BMessage registered;
	registered.AddString("class", "BRegisteredThing");
	EXPECT_EQ(MakeAgain(&registered), nullptr);
	vkit::RegisterInstantiationFunc(
		"BRegisteredThing", [](BMessage* from) -> BArchivable* { return new Thing(from); });
	EXPECT_NE(MakeAgain(&registered), nullptr);
	EXPECT_NE(find_instantiation_func(&registered), nullptr);
	vkit::RegisterInstantiationFunc("BRegisteredThing", NULL);
	EXPECT_EQ(find_instantiation_func("BRegisteredThing"), nullptr);
}


TEST(Archivable, ArchivesThatNameNoClassToMakeGiveNull)
{
	struct Case {
		const char* what;
		std::vector<const char*> classes;
	};
	const Case cases[] = {
		{"no class field", {}},
		{"an unknown class", {"NoSuchClass"}},
		{"a class without Instantiate()", {"Plain"}},
		{"a name with a blank", {"Thing x"}},
		{"a name with one colon", {"gadgets:Gadget"}},
		{"a name starting with a digit", {"1Thing"}},
		{"an empty name", {""}},
		{"a name ending in ::", {"gadgets::"}},
	};
	for (const Case& test : cases) {
		BMessage archive;
		for (const char* name : test.classes)
			archive.AddString("class", name);
		EXPECT_EQ(MakeAgain(&archive), nullptr) << test.what;
		EXPECT_EQ(errno, B_BAD_VALUE) << test.what;
	}
	EXPECT_EQ(MakeAgain(NULL), nullptr);
	EXPECT_EQ(errno, B_BAD_VALUE);

	BMessage thing;
	thing.AddString("class", "Thing");
	errno = 0;
	EXPECT_FALSE(validate_instantiation(&thing, "gadgets::Gadget"));
	EXPECT_EQ(errno, B_MISMATCHED_VALUES);
	EXPECT_FALSE(validate_instantiation(NULL, "Thing"));
	EXPECT_TRUE(validate_instantiation(&thing, "Thing"));
	BArchivable plain;
	EXPECT_EQ(plain.Archive(NULL), B_BAD_VALUE);
	EXPECT_EQ(BArchivable::Instantiate(&thing), nullptr);
}
