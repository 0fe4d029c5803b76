/* MIME types: what is valid, the user's database, and guessing the type of a file. */
#include <Application.h>
#include <Directory.h>
#include <Mime.h>
#include <NodeInfo.h>
#include <Path.h>
#include <String.h>

#include "../../app/tests/TestLooper.h"
#include "StorageFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

namespace {

// Each test has a database of its own, in its folder.
class Mime : public Storage {
protected:
	// The base setup runs first because the new value is built from fRoot. The variable applies to
	// the whole process, so TearDown has to remove it again.
	void SetUp() override
	{
		Storage::SetUp();
		setenv("XDG_DATA_HOME", (fRoot + "/data").c_str(), 1);
	}

	void TearDown() override
	{
		unsetenv("XDG_DATA_HOME");
		Storage::TearDown();
	}

	// Reads the field by rising index until FindString fails. The result is a set, so comparisons
	// do not depend on the order of the answer, and a string listed twice would not show.
	std::set<std::string> Strings(const BMessage& message, const char* field)
	{
		std::set<std::string> strings;
		const char* text;
		for (int32 i = 0; message.FindString(field, i, &text) == B_OK; i++)
			strings.insert(text);
		return strings;
	}
};

} // namespace

// Runs without the database fixture: the one Install() here is called on an invalid type and has
// to fail.
TEST(MimeType, ValidTypesAndTheirParts)
{
	// A name without a slash is a supertype and valid by itself. With a slash, both sides need
	// text and a second slash is refused. Plus, dot and minus are accepted; a space, a quote, a
	// parenthesis, an equals sign and bytes beyond ASCII are not.
	struct {
		const char* type;
		bool valid;
	} cases[] = {
		{"text/plain", true},
		{"text", true},
		{"application/x-vnd.Be-elfexecutable", true},
		{"image/svg+xml", true},
		{"", false},
		{"/plain", false},
		{"text/", false},
		{"text/pl ain", false},
		{"text/plain/more", false},
		{"text/pl\"ain", false},
		{"te(xt/plain", false},
		{"text/caf\xc3\xa9", false},
		{"text/a=b", false},
	};
	for (const auto& c : cases)
		EXPECT_EQ(BMimeType::IsValid(c.type), c.valid) << c.type;
	EXPECT_FALSE(BMimeType::IsValid(NULL));
	// A name of exactly this length would not fit, with its final null, into the
	// B_MIME_TYPE_LENGTH buffers that the getters fill.
	EXPECT_FALSE(BMimeType::IsValid(std::string(B_MIME_TYPE_LENGTH, 'a').c_str()));

	BMimeType type("Text/Plain");
	ASSERT_EQ(type.InitCheck(), B_OK);
	EXPECT_TRUE(type == "text/plain") << "types compare without regard to case";
	EXPECT_FALSE(type.IsSupertypeOnly());
	BMimeType super;
	ASSERT_EQ(type.GetSupertype(&super), B_OK);
	// The spelling given to the constructor is kept, although comparing ignores case.
	EXPECT_STREQ(super.Type(), "Text");
	EXPECT_TRUE(super.IsSupertypeOnly());
	EXPECT_TRUE(super.Contains(&type));
	EXPECT_FALSE(type.Contains(&super));
	// Here type is the output argument. A supertype has nothing above it, so the call reports an
	// error.
	EXPECT_EQ(super.GetSupertype(&type), B_BAD_VALUE);
	BMimeType bad("not a type");
	EXPECT_EQ(bad.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(bad.Install(), B_BAD_VALUE);
}

// Takes one type through its whole life: absent, installed, described, read back, listed, partly
// cleared and deleted. The order matters, since the error codes at both ends depend on whether the
// type is installed at that moment.
TEST_F(Mime, TheDatabaseKeepsWhatIsSetOfAType)
{
	BMimeType type("text/x-vilo-notes");
	EXPECT_FALSE(type.IsInstalled());
	char text[B_MIME_TYPE_LENGTH];
	// A type that is not installed gives the same code as an installed one whose value was
	// cleared, as the preferred application shows further down.
	EXPECT_EQ(type.GetShortDescription(text), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(type.Install(), B_OK);
	EXPECT_TRUE(type.IsInstalled());
	EXPECT_EQ(type.Install(), B_FILE_EXISTS);
	EXPECT_TRUE(BMimeType("text").IsInstalled()) << "its supertype comes with it";

	ASSERT_EQ(type.SetShortDescription("Notes"), B_OK);
	ASSERT_EQ(type.SetLongDescription("Notes written with VILO"), B_OK);
	ASSERT_EQ(type.SetPreferredApp("application/x-vnd.VILO-notes"), B_OK);
	BMessage extensions;
	extensions.AddString("extensions", "notes");
	extensions.AddString("extensions", "vnotes");
	ASSERT_EQ(type.SetFileExtensions(&extensions), B_OK);
	BMessage attributes;
	attributes.AddString("attr:name", "Notes:author");
	attributes.AddInt32("attr:type", B_STRING_TYPE);
	ASSERT_EQ(type.SetAttrInfo(&attributes), B_OK);
	entry_ref hint;
	ASSERT_EQ(get_ref_for_path("/usr/bin/true", &hint), B_OK);
	ASSERT_EQ(type.SetAppHint(&hint), B_OK);

	// Read back through another object, as another program would.
	BMimeType again("TEXT/x-vilo-NOTES");
	ASSERT_EQ(again.GetShortDescription(text), B_OK);
	EXPECT_STREQ(text, "Notes");
	ASSERT_EQ(again.GetLongDescription(text), B_OK);
	EXPECT_STREQ(text, "Notes written with VILO");
	ASSERT_EQ(again.GetPreferredApp(text), B_OK);
	EXPECT_STREQ(text, "application/x-vnd.VILO-notes");
	BMessage found;
	ASSERT_EQ(again.GetFileExtensions(&found), B_OK);
	EXPECT_EQ(Strings(found, "extensions"), (std::set<std::string>{"notes", "vnotes"}));
	ASSERT_EQ(again.GetAttrInfo(&found), B_OK);
	EXPECT_STREQ(found.FindString("attr:name"), "Notes:author");
	entry_ref foundHint;
	ASSERT_EQ(again.GetAppHint(&foundHint), B_OK);
	EXPECT_EQ(foundHint, hint);

	BMessage types;
	ASSERT_EQ(BMimeType::GetInstalledTypes("text", &types), B_OK);
	// Whole sets can be compared because the database is the test's own and holds nothing but this
	// type and its supertype.
	EXPECT_EQ(Strings(types, "types"), std::set<std::string>{"text/x-vilo-notes"});
	ASSERT_EQ(BMimeType::GetInstalledSupertypes(&types), B_OK);
	EXPECT_EQ(Strings(types, "super_types"), std::set<std::string>{"text"});

	// NULL removes the value. The second object notices at once, so it does not answer from what
	// it read earlier.
	ASSERT_EQ(type.SetPreferredApp(NULL), B_OK);
	EXPECT_EQ(again.GetPreferredApp(text), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(type.SetPreferredApp("no app"), B_BAD_VALUE);
	ASSERT_EQ(type.Delete(), B_OK);
	EXPECT_FALSE(again.IsInstalled());
	EXPECT_EQ(type.Delete(), B_ENTRY_NOT_FOUND);
}

TEST_F(Mime, NoTypeNamesAFileOutsideTheDatabase)
{
	// Names that would climb out of a folder or hide a file if they were used as paths unchanged.
	// The one with several slashes is not a valid type and is skipped; those that pass InitCheck()
	// must be stored and found again.
	for (const char* name : {"text/..", "../..", "text/../../escaped", "text/.hidden"}) {
		BMimeType type(name);
		if (type.InitCheck() != B_OK)
			continue;
		ASSERT_EQ(type.SetShortDescription("x"), B_OK) << name;
		EXPECT_TRUE(type.IsInstalled()) << name;
	}
	// Everything written lies below the database's own folder.
	std::string root = fRoot + "/data/vilo/mime";
	// Lists the regular files under fRoot, drops those below the database's folder and counts the
	// rest. The slash at the end of the pattern makes a sibling such as mime2 count as outside.
	std::string command = "find '" + fRoot + "' -type f | grep -v '^" + root + "/' | wc -l";
	FILE* pipe = popen(command.c_str(), "r");
	int outside = -1;
	ASSERT_EQ(fscanf(pipe, "%d", &outside), 1);
	pclose(pipe);
	EXPECT_EQ(outside, 0);
	BMessage types;
	BMimeType::GetInstalledTypes("text", &types);
	// However the type is stored, it must be listed under the name it was given.
	EXPECT_TRUE(Strings(types, "types").count("text/..") == 1);
}

TEST_F(Mime, ApplicationsThatSupportATypeAreFound)
{
	BMimeType editor("application/x-vnd.VILO-editor");
	BMessage supported;
	supported.AddString("types", "text/plain");
	// A bare supertype covers its subtypes, which is why the editor also supports image/gif below.
	supported.AddString("types", "image");
	ASSERT_EQ(editor.SetSupportedTypes(&supported), B_OK);
	BMimeType viewer("application/x-vnd.VILO-viewer");
	// Without this the viewer would take over text/plain and image from the editor's list, and the
	// IsSupportedType check on it below would fail.
	supported.MakeEmpty();
	supported.AddString("types", "image/png");
	ASSERT_EQ(viewer.SetSupportedTypes(&supported), B_OK);
	EXPECT_TRUE(editor.IsSupportedType("TEXT/plain"));
	EXPECT_TRUE(editor.IsSupportedType("image/gif"));
	EXPECT_FALSE(viewer.IsSupportedType("text/plain"));

	BMessage apps;
	ASSERT_EQ(BMimeType("image/png").GetSupportingApps(&apps), B_OK);
	// Applications that name the exact type come before those that name just its supertype, and
	// the two counts tell where one group ends. For image/png the viewer is the one exact match at
	// index 0, and the editor, through image, follows at index 1.
	EXPECT_EQ(apps.FindInt32("be:sub"), 1);
	EXPECT_EQ(apps.FindInt32("be:super"), 1);
	EXPECT_STREQ(apps.FindString("applications", 0), "application/x-vnd.VILO-viewer");
	EXPECT_STREQ(apps.FindString("applications", 1), "application/x-vnd.VILO-editor");
	supported.MakeEmpty();
	supported.AddString("types", "not a type");
	EXPECT_EQ(viewer.SetSupportedTypes(&supported), B_BAD_VALUE);
}

TEST_F(Mime, WatchersHearOfChanges)
{
	Record record;
	TestLooper* looper = new TestLooper(&record, "mime watcher");
	BMessage seen;
	// Set before Run(), because the function is called in the looper's thread. Setting a value on
	// a type that is not installed also installs it, so messages about the creation are passed
	// over and seen keeps the change of the description.
	looper->onMessage = [&seen](BMessage* message) {
		if (message->what == B_META_MIME_CHANGED
			&& message->GetInt32("be:which", 0) != B_MIME_TYPE_CREATED)
			seen = *message;
	};
	looper->Run();
	ASSERT_EQ(BMimeType::StartWatching(BMessenger(looper)), B_OK);
	BMimeType type("text/x-watched");
	ASSERT_EQ(type.SetShortDescription("Watched"), B_OK);
	ASSERT_TRUE(record.WaitFor(2));
	BMessage reply;
	// A synchronous message queues behind the notifications that have already arrived. Once its
	// reply is back the looper is done with them, and seen can be read from this thread.
	BMessenger(looper).SendMessage('sync', &reply);
	EXPECT_STREQ(seen.FindString("be:type"), "text/x-watched");
	EXPECT_EQ(seen.FindInt32("be:which"), B_SHORT_DESCRIPTION_CHANGED);
	EXPECT_EQ(seen.FindInt32("be:action"), (int32)B_META_MIME_MODIFIED);
	EXPECT_EQ(BMimeType::StopWatching(BMessenger(looper)), B_OK);
	// The first call ended the watch, so there is nothing left to stop.
	EXPECT_EQ(BMimeType::StopWatching(BMessenger(looper)), B_BAD_VALUE);
	// Quit() needs the looper locked and deletes it, so no delete follows. It has to happen before
	// record and seen go out of scope, since the looper still refers to them.
	ASSERT_TRUE(looper->Lock());
	looper->Quit();
}

TEST_F(Mime, TypesAreGuessedFromNamesDataAndFiles)
{
	struct {
		const char* name;
		const char* type;
	} names[] = {
		{"picture.png", "image/png"},
		{"PICTURE.PNG", "image/png"},
		{"page.html", "text/html"},
		{"notes.txt", "text/plain"},
		{"/some/folder/source.cpp", "text/x-c++src"},
		{"no-extension-known.qqqq", "application/octet-stream"},
	};
	// Only the name is given here, so the extension decides, without regard to case. An unknown
	// extension gives the general binary type.
	for (const auto& c : names) {
		BMimeType type;
		ASSERT_EQ(BMimeType::GuessMimeType(c.name, &type), B_OK);
		EXPECT_STREQ(type.Type(), c.type) << c.name;
	}

	// The data contains null bytes, so its length is passed along: 16 bytes, without the null that
	// ends the literal.
	const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
	BMimeType type;
	ASSERT_EQ(BMimeType::GuessMimeType(png, sizeof(png) - 1, &type), B_OK);
	EXPECT_STREQ(type.Type(), "image/png");
	ASSERT_EQ(BMimeType::GuessMimeType("just some words\n", 16, &type), B_OK);
	EXPECT_STREQ(type.Type(), "text/plain");
	// Null bytes and other control characters keep this from passing as text, and no known
	// signature matches, so the general file type is the answer.
	ASSERT_EQ(BMimeType::GuessMimeType("\0\1\2\3\0\xff", 6, &type), B_OK);
	EXPECT_STREQ(type.Type(), B_FILE_MIME_TYPE);
	EXPECT_EQ(BMimeType::GuessMimeType((const void*)NULL, 3, &type), B_BAD_VALUE);

	// Files: their kind, their name, else their data.
	std::ofstream(fRoot + "/unnamed") << std::string(png, sizeof(png) - 1);
	ASSERT_EQ(mkdir((fRoot + "/folder").c_str(), 0755), 0);
	ASSERT_EQ(symlink("unnamed", (fRoot + "/link").c_str()), 0);
	struct {
		const char* name;
		const char* type;
	} files[] = {
		{"unnamed", "image/png"},
		{"folder", "application/x-vnd.Be-directory"},
		{"link", "application/x-vnd.Be-symlink"},
	};
	for (const auto& c : files) {
		entry_ref ref;
		ASSERT_EQ(get_ref_for_path((fRoot + "/" + c.name).c_str(), &ref), B_OK);
		ASSERT_EQ(BMimeType::GuessMimeType(&ref, &type), B_OK);
		EXPECT_STREQ(type.Type(), c.type) << c.name;
	}
	entry_ref program;
	ASSERT_EQ(get_ref_for_path("/proc/self/exe", &program), B_OK);
	// /proc/self/exe is itself a link. Passing true follows it, so the guess is made for the test
	// program and not for a symlink.
	BEntry resolved(&program, true);
	resolved.GetRef(&program);
	ASSERT_EQ(BMimeType::GuessMimeType(&program, &type), B_OK);
	EXPECT_STREQ(type.Type(), B_APP_MIME_TYPE) << "a program is the platform's application type";

	// update_mime_info() writes the guesses into the files that have no type.
	Make("folder/page.html", "<html></html>");
	// The first true makes the call go down into subfolders, which it must to reach
	// folder/page.html. The second makes it wait until the work is done, so the type can be read
	// right after.
	ASSERT_EQ(update_mime_info(fRoot.c_str(), true, true, false), B_OK);
	BNode node((fRoot + "/folder/page.html").c_str());
	BNodeInfo info(&node);
	char text[B_MIME_TYPE_LENGTH];
	ASSERT_EQ(info.GetType(text), B_OK);
	EXPECT_STREQ(text, "text/html");
}
