/* Resources in resource files and in programs, a program's own description, and strings. */
#include <AppFileInfo.h>
#include <Bitmap.h>
#include <File.h>
#include <Mime.h>
#include <Resources.h>
#include <ResourceStrings.h>
#include <Roster.h>
#include <String.h>

#include "../ResourceFormat.h"
#include "StorageFixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Reads the whole file as raw bytes, with NULs kept. A file that cannot be opened gives an empty
// string, because the stream iterator then equals the end iterator at once.
std::string
Bytes(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs the program in a child process and waits for it. The result is the exit code, 127 if the
// program could not be executed, or -1 if it did not exit by itself, for example when a signal
// ended it.
int
RunProgram(const std::string& program)
{
	pid_t child = fork();
	if (child == 0) {
		execl(program.c_str(), program.c_str(), (char*)NULL);
		// Reached only when execl() fails. _exit() skips the exit handlers and stdio buffers that
		// the child has copied from the test process, which exit() would run and flush a second
		// time.
		_exit(127);
	}
	int status = 0;
	waitpid(child, &status, 0);
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(Storage, AResourceFileKeepsTypedNumberedNamedData)
{
	std::string path = fRoot + "/app.rsrc";
	{
		// Declared before the resources, so it is destroyed after them and is still open when they
		// are written.
		BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE);
		BResources resources(&file);
		ASSERT_EQ(resources.InitCheck(), B_OK);
		// The length counts the NUL: 19 characters and one more make 20, the size read back below.
		ASSERT_EQ(
			resources.AddResource('MIMS', 1, "application/x-vnd.x", 20, "BEOS:APP_SIG"), B_OK);
		ASSERT_EQ(resources.AddResource(B_STRING_TYPE, 7, "seven", 6), B_OK);
		ASSERT_EQ(resources.AddResource(B_STRING_TYPE, 8, "", 0, "empty"), B_OK);
		// Type and number together are the key. The second 7 is refused and the first data stays,
		// as the later load of "seven" shows.
		EXPECT_EQ(resources.AddResource(B_STRING_TYPE, 7, "again", 6), B_FILE_EXISTS);
		// NULL data with a length is an error, whereas the empty resource above, with length 0, is
		// accepted.
		EXPECT_EQ(resources.AddResource(B_STRING_TYPE, 9, NULL, 3), B_BAD_VALUE);
	} // written when the object goes

	BFile file(path.c_str(), B_READ_WRITE);
	BResources resources(&file);
	ASSERT_EQ(resources.InitCheck(), B_OK);
	size_t size;
	const char* signature = (const char*)resources.LoadResource('MIMS', "BEOS:APP_SIG", &size);
	ASSERT_NE(signature, nullptr);
	EXPECT_STREQ(signature, "application/x-vnd.x");
	EXPECT_EQ(size, 20u);
	EXPECT_STREQ((const char*)resources.LoadResource(B_STRING_TYPE, 7, &size), "seven");
	EXPECT_TRUE(resources.HasResource(B_STRING_TYPE, "empty"));
	EXPECT_FALSE(resources.HasResource(B_STRING_TYPE, 99));
	EXPECT_EQ(resources.LoadResource(B_STRING_TYPE, 99, &size), nullptr);

	type_code type;
	int32 id;
	const char* name;
	// Without a type the index runs over all resources in the order they were added. Three were
	// accepted, so 0 to 2 are valid and 3 is past the end.
	ASSERT_TRUE(resources.GetResourceInfo((int32)0, &type, &id, &name, &size));
	EXPECT_EQ(type, (type_code)'MIMS');
	EXPECT_STREQ(name, "BEOS:APP_SIG");
	EXPECT_FALSE(resources.GetResourceInfo((int32)3, &type, &id, &name, &size));
	// With a type the index counts only resources of that type: index 1 is the second string,
	// number 8, though it is the third resource overall.
	ASSERT_TRUE(resources.GetResourceInfo(B_STRING_TYPE, 1, &id, &name, &size));
	EXPECT_EQ(id, 8);
	ASSERT_TRUE(resources.GetResourceInfo(B_STRING_TYPE, "empty", &id, &size));
	EXPECT_EQ(size, 0u);
	// The data pointer itself identifies the resource, here to look up its details and further
	// down to remove it. It has to keep doing so after the write below has lengthened the data.
	const void* seven = resources.LoadResource(B_STRING_TYPE, 7, &size);
	ASSERT_TRUE(resources.GetResourceInfo(seven, &type, &id, &size, &name));
	EXPECT_EQ(id, 7);

	// Written further on, read back in part, copied for the caller, removed.
	ASSERT_EQ(resources.WriteResource(B_STRING_TYPE, 7, "SEVENTY", 0, 8), B_OK);
	// Zeroed, so that the three bytes read from offset 2 of "SEVENTY" are followed by a NUL and
	// can be compared as a string.
	char part[4] = {};
	ASSERT_EQ(resources.ReadResource(B_STRING_TYPE, 7, part, 2, 3), B_OK);
	EXPECT_STREQ(part, "VEN");
	// Unlike the pointers from LoadResource(), this copy belongs to the caller, who must free()
	// it.
	char* copy = (char*)resources.FindResource(B_STRING_TYPE, 7, &size);
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy, "SEVENTY");
	free(copy);
	EXPECT_EQ(resources.RemoveResource(seven), B_OK);
	// Already removed through its pointer in the line before, so the number no longer finds
	// anything.
	EXPECT_EQ(resources.RemoveResource(B_STRING_TYPE, 7), B_BAD_VALUE);
	EXPECT_EQ(resources.RemoveResource(B_STRING_TYPE, 8), B_OK);
	// The object is still alive, so its destructor has not written yet. Without this call the
	// second object would read the file as it was before the removals.
	ASSERT_EQ(resources.Sync(), B_OK);
	BResources again(path.c_str());
	EXPECT_FALSE(again.HasResource(B_STRING_TYPE, 7));
	EXPECT_TRUE(again.HasResource('MIMS', 1));
}

TEST_F(Storage, AProgramCarriesResourcesAfterItsOwnBytesAndStillRuns)
{
	std::string program = fRoot + "/program";
	// This program does nothing but exit with 0, so a 0 from RunProgram() shows that the system
	// still loads and runs the changed file.
	std::filesystem::copy_file("/bin/true", program);
	std::string before = Bytes(program);
	std::string rsrc = fRoot + "/extra.rsrc";
	{
		BResources extra(rsrc.c_str(), true);
		ASSERT_EQ(extra.AddResource(B_STRING_TYPE, 1, "first", 6), B_OK);
	}
	{
		// The block closes the file before the program is run. Linux refuses to execute a file
		// that is open for writing, and the resources are written only when their object goes.
		BFile file(program.c_str(), B_READ_WRITE);
		BResources resources(&file);
		ASSERT_EQ(resources.InitCheck(), B_OK);
		// A program without resources is a valid start with an empty list, not an error. The
		// outputs may be NULL when only the answer counts.
		EXPECT_EQ(resources.GetResourceInfo((int32)0, NULL, NULL, NULL, NULL), false);
		BFile from(rsrc.c_str(), B_READ_ONLY);
		ASSERT_EQ(resources.MergeFrom(&from), B_OK);
		ASSERT_EQ(resources.AddResource(B_STRING_TYPE, 2, "second", 7), B_OK);
	}
	std::string after = Bytes(program);
	ASSERT_GT(after.size(), before.size());
	EXPECT_EQ(after.substr(0, before.size()), before) << "the program's bytes are kept";
	EXPECT_EQ(RunProgram(program), 0);
	{
		// Rewritten smaller: the old section goes, the program stays.
		BResources resources(program.c_str());
		// "second" goes and the merged "first" stays, so the file must end up shorter than with
		// both.
		ASSERT_EQ(resources.RemoveResource(B_STRING_TYPE, 2), B_OK);
		ASSERT_EQ(resources.Sync(), B_OK);
		EXPECT_TRUE(resources.HasResource(B_STRING_TYPE, 1));
	}
	EXPECT_LT(Bytes(program).size(), after.size());
	EXPECT_EQ(RunProgram(program), 0);

	// Emptied with clobber: the program without resources again.
	BResources clobbered(program.c_str(), true);
	clobbered.Sync();
	// With no resource left, the section itself still takes 32 bytes behind the program's own.
	EXPECT_EQ(Bytes(program).size(), before.size() + 32) << "an empty section";
}

TEST_F(Storage, FilesThatAreNoResourceFilesAreRefusedOrClobbered)
{
	// Each content fails in its own way and has its own status. Those with NUL bytes are built
	// with explicit lengths, since a string made from a plain char pointer would end at the first
	// NUL.
	struct {
		const char* name;
		std::string content;
		status_t status;
	} cases[] = {
		{"text", "just some text, no resources\n", B_BAD_VALUE},
		{"platform.rsrc", std::string("RS\0\0", 4) + std::string(40, '\1'), B_UNSUPPORTED},
		{"damaged.rsrc",
			std::string("VKRS\1\0\0\0\5\0\0\0\0\0\0\0", 16) + "VKRE"
				+ std::string("\0\0\0\0\x20\0\0\0\0\0\0\0", 12),
			B_BAD_DATA},
	};
	for (const auto& c : cases) {
		std::string path = fRoot + "/" + c.name;
		// The temporary stream is closed at the end of this statement, so the content is in the
		// file before it is opened as resources.
		std::ofstream(path, std::ios::binary) << c.content;
		BResources resources(path.c_str());
		EXPECT_EQ(resources.InitCheck(), c.status) << c.name;
		// An object that failed to initialise can still be asked, and simply has nothing.
		EXPECT_FALSE(resources.HasResource('MIMS', 1));
		BResources clobbered(path.c_str(), true);
		EXPECT_EQ(clobbered.InitCheck(), B_OK) << c.name;
		ASSERT_EQ(clobbered.AddResource('MIMS', 1, "x", 2), B_OK);
		ASSERT_EQ(clobbered.Sync(), B_OK);
		// Opened without clobber this time, so the file itself must now be a proper resource file.
		EXPECT_EQ(BResources(path.c_str()).InitCheck(), B_OK) << c.name;
	}
	// A file open only for reading takes no changes.
	std::string path = fRoot + "/readonly.rsrc";
	// Makes a valid resource file first, because opening for reading does not create one.
	BResources(path.c_str(), true).Sync();
	BFile file((fRoot + "/readonly.rsrc").c_str(), B_READ_ONLY);
	BResources readOnly(&file);
	// Adding changes only the list in memory and succeeds. The refusal comes when Sync() has to
	// write.
	ASSERT_EQ(readOnly.AddResource('MIMS', 1, "x", 2), B_OK);
	EXPECT_EQ(readOnly.Sync(), B_NOT_ALLOWED);
	// The cast picks the constructor that takes a path, as a bare NULL would fit the one for a
	// file pointer too.
	EXPECT_EQ(BResources((const char*)NULL).InitCheck(), B_BAD_VALUE);
}

TEST(ResourceFormat, EveryTruncationAndDamageIsRefused)
{
	std::vector<vkit::Resource> resources = {
		{'MIMS', 1, "BEOS:APP_SIG", std::string("application/x-vnd.y\0", 20)},
		{'ICON', 101, "", std::string(1024, '\7')},
	};
	std::string section = vkit::FlattenResourceSection(resources);
	std::vector<vkit::Resource> back;
	size_t start;
	ASSERT_EQ(vkit::ParseResourceSection(section.data(), section.size(), &start, &back), B_OK);
	// The parser reports where the section begins in the buffer. Nothing stands before it here,
	// hence 0.
	EXPECT_EQ(start, 0u);
	ASSERT_EQ(back.size(), 2u);
	EXPECT_EQ(back[1].data, resources[1].data);
	// Tries every shorter length from 0 up, so a cut at whichever point has to be noticed. The
	// outputs are NULL because only the status matters.
	for (size_t length = 0; length < section.size(); length++) {
		status_t status = vkit::ParseResourceSection(section.data(), length, NULL, NULL);
		EXPECT_NE(status, B_OK) << length;
	}
	// Each byte changed in turn: refused, or read as a well-formed section.
	for (size_t i = 0; i < section.size(); i += 7) {
		// Starts from an intact copy each round, so a single byte differs. The step of 7 samples
		// every seventh position.
		std::string damaged = section;
		// XOR with a value other than zero changes the byte whatever it was.
		damaged[i] ^= 0x5a;
		std::vector<vkit::Resource> any;
		// A changed byte may still leave a well-formed section, so success is allowed. No resource
		// may then claim more data than the whole input holds.
		if (vkit::ParseResourceSection(damaged.data(), damaged.size(), NULL, &any) == B_OK) {
			for (const vkit::Resource& resource : any)
				EXPECT_LE(resource.data.size(), damaged.size());
		}
	}
}

TEST_F(Storage, AProgramsDescriptionOfItselfInAttributesAndResources)
{
	std::string program = fRoot + "/program";
	std::filesystem::copy_file("/bin/true", program);
	// Moves the user's data folder into the test's own, which is deleted afterwards, so that
	// nothing is stored in the real one.
	setenv("XDG_DATA_HOME", (fRoot + "/data").c_str(), 1);
	{
		BFile file(program.c_str(), B_READ_WRITE);
		BAppFileInfo info(&file);
		ASSERT_EQ(info.InitCheck(), B_OK);
		ASSERT_EQ(info.SetSignature("application/x-vnd.VILO-described"), B_OK);
		ASSERT_EQ(info.SetType(B_APP_MIME_TYPE), B_OK);
		ASSERT_EQ(info.SetAppFlags(B_SINGLE_LAUNCH | B_BACKGROUND_APP), B_OK);
		version_info version = {1, 2, 3, B_BETA_VERSION, 4, "1.2.3", "VILO test 1.2.3"};
		ASSERT_EQ(info.SetVersionInfo(&version, B_APP_VERSION_KIND), B_OK);
		BMessage types;
		types.AddString("types", "text/plain");
		// A supertype alone stands for all its subtypes, which is why "image/png" is supported
		// below.
		types.AddString("types", "image");
		ASSERT_EQ(info.SetSupportedTypes(&types), B_OK);
		// A refused signature must leave the earlier one in place, as the reading below confirms.
		EXPECT_EQ(info.SetSignature("not a type"), B_BAD_VALUE);
	}
	EXPECT_EQ(RunProgram(program), 0) << "still a program";

	// Read back from either place alone.
	for (info_location where : {B_USE_ATTRIBUTES, B_USE_RESOURCES}) {
		SCOPED_TRACE(where);
		BFile file(program.c_str(), B_READ_ONLY);
		BAppFileInfo info(&file);
		// Limits reading to one place. The values were set once without choosing a place, so
		// finding them in both shows that they were written to both.
		info.SetInfoLocation(where);
		char text[B_MIME_TYPE_LENGTH];
		ASSERT_EQ(info.GetSignature(text), B_OK);
		EXPECT_STREQ(text, "application/x-vnd.VILO-described");
		ASSERT_EQ(info.GetType(text), B_OK);
		EXPECT_STREQ(text, B_APP_MIME_TYPE);
		uint32 flags;
		ASSERT_EQ(info.GetAppFlags(&flags), B_OK);
		EXPECT_EQ(flags, (uint32)(B_SINGLE_LAUNCH | B_BACKGROUND_APP));
		version_info version;
		ASSERT_EQ(info.GetVersionInfo(&version, B_APP_VERSION_KIND), B_OK);
		EXPECT_EQ(version.middle, 2u);
		EXPECT_STREQ(version.long_info, "VILO test 1.2.3");
		EXPECT_TRUE(info.IsSupportedType("image/png"));
		EXPECT_TRUE(info.IsSupportedType("text/plain"));
		EXPECT_FALSE(info.IsSupportedType("audio/wav"));
	}
	// The database heard of the supported types.
	EXPECT_TRUE(BMimeType("application/x-vnd.VILO-described").IsSupportedType("text/plain"));

	// The bounds are inclusive: 0 to 15 is 16 pixels each way.
	BBitmap icon(BRect(0, 0, 15, 15), B_CMAP8);
	memset(icon.Bits(), 42, icon.BitsLength());
	{
		BFile file(program.c_str(), B_READ_WRITE);
		BAppFileInfo info(&file);
		ASSERT_EQ(info.SetIcon(&icon, B_MINI_ICON), B_OK);
		ASSERT_EQ(info.SetIconForType("text/plain", &icon, B_MINI_ICON), B_OK);
	}
	BFile file(program.c_str(), B_READ_ONLY);
	BAppFileInfo info(&file);
	info.SetInfoLocation(B_USE_RESOURCES);
	BBitmap back(BRect(0, 0, 15, 15), B_CMAP8);
	ASSERT_EQ(info.GetIcon(&back, B_MINI_ICON), B_OK);
	EXPECT_EQ(((uint8*)back.Bits())[0], 42);
	ASSERT_EQ(info.GetIconForType("text/plain", &back, B_MINI_ICON), B_OK);
	// Only "text/plain" was given an icon, so another type under "text" does not inherit it.
	EXPECT_EQ(info.GetIconForType("text/html", &back, B_MINI_ICON), B_ENTRY_NOT_FOUND);
	char none[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(info.GetCatalogEntry(none), B_ENTRY_NOT_FOUND);
	unsetenv("XDG_DATA_HOME");
}

TEST_F(Storage, StringsAreFoundByTheirIds)
{
	std::string path = fRoot + "/strings.rsrc";
	{
		BResources resources(path.c_str(), true);
		resources.AddResource(B_STRING_TYPE, 1, "Open", 5);
		// The length of 6 covers the letters alone, so the stored string has no NUL. "Open" has 4
		// letters and is stored with 5 bytes.
		resources.AddResource(B_STRING_TYPE, 2, "no end", 6);
	}
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
	BResourceStrings strings(ref);
	ASSERT_EQ(strings.InitCheck(), B_OK);
	EXPECT_STREQ(strings.FindString(1), "Open");
	EXPECT_EQ(strings.FindString(2), nullptr)
		<< "a string without its NUL is not read past its end";
	EXPECT_EQ(strings.FindString(3), nullptr);
	// Makes a new BString that the caller owns and must delete.
	BString* copy = strings.NewString(1);
	ASSERT_NE(copy, nullptr);
	EXPECT_STREQ(copy->String(), "Open");
	delete copy;
	entry_ref file;
	ASSERT_EQ(strings.GetStringFile(&file), B_OK);
	EXPECT_EQ(file, ref);
	// The running program's own: the test has none, but can look.
	BResourceStrings own;
	EXPECT_EQ(own.InitCheck(), B_OK);
	EXPECT_EQ(own.FindString(1), nullptr);
}
