/* Tests of the Storage Kit: paths, entries, refs, files and folders, and their errors. */

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <FindDirectory.h>
#include <Message.h>
#include <Path.h>

#include <gtest/gtest.h>


#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

#include "StorageFixture.h"

// Compares the kit's answers with the real file system and with exact status codes. The Path tests
// need no files, while the others work in the fixture's folder, set it up with Make() and POSIX
// calls, and look at the result through Read() or the kit's own classes. Several walk a table of
// cases. In FileOpenModes the steps build on one another, so their order matters. The settings
// test changes environment variables, which hold for the whole process.
TEST(Path, NormalisesTextAndSplitsLeafAndParent)
{
	// A NULL leaf means the path is given alone, and a NULL parent that none is expected. In
	// "/a/./b/../c" the "." is dropped and ".." takes "b" away, which leaves "/a/c". At the root
	// ".." has nothing to take away, so "/.." is "/".
	struct Case {
		const char* path;
		const char* leaf;
		const char* expected;
		const char* expectedLeaf;
		const char* expectedParent;
	} cases[] = {
		{"/boot/home", NULL, "/boot/home", "home", "/boot"},
		{"/boot//home/", NULL, "/boot/home", "home", "/boot"},
		{"/a/./b/../c", NULL, "/a/c", "c", "/a"},
		{"/a", "b c/d", "/a/b c/d", "d", "/a/b c"},
		{"/", NULL, "/", "", NULL},
		{"/x", NULL, "/x", "x", "/"},
		{"/..", NULL, "/", "", NULL},
	};
	for (const Case& c : cases) {
		BPath path(c.path, c.leaf);
		ASSERT_EQ(path.InitCheck(), B_OK) << c.path;
		EXPECT_STREQ(path.Path(), c.expected) << c.path;
		EXPECT_STREQ(path.Leaf(), c.expectedLeaf) << c.path;
		BPath parent;
		if (c.expectedParent == NULL) {
			EXPECT_EQ(path.GetParent(&parent), B_ENTRY_NOT_FOUND);
		} else {
			ASSERT_EQ(path.GetParent(&parent), B_OK);
			EXPECT_STREQ(parent.Path(), c.expectedParent);
		}
	}

	char cwd[4096];
	ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
	// A relative path is completed with the working directory when it is set.
	EXPECT_EQ(BPath("rel/x").Path(), std::string(cwd) + "/rel/x");

	BPath bad;
	EXPECT_EQ(bad.InitCheck(), B_NO_INIT);
	EXPECT_EQ(bad.Path(), nullptr);
	// The leaf must be relative to the path, so an absolute one is an error and does not replace
	// the path.
	EXPECT_EQ(bad.SetTo("/a", "/b"), B_BAD_VALUE);
	EXPECT_EQ(bad.SetTo(""), B_BAD_VALUE);
}

TEST(Path, AppendNormalisesAndRefusesAbsolutePaths)
{
	BPath path("/home/user/.config");
	ASSERT_EQ(path.Append("VILO_Tip_Settings"), B_OK);
	EXPECT_STREQ(path.Path(), "/home/user/.config/VILO_Tip_Settings");
	// ".." removes "VILO_Tip_Settings", "." and the trailing slashes vanish, and "x/y" is added to
	// what is left.
	ASSERT_EQ(path.Append("../x/./y//", true), B_OK);
	EXPECT_STREQ(path.Path(), "/home/user/.config/x/y");
	EXPECT_EQ(path.Append("/abs"), B_BAD_VALUE);
	// A refused Append() leaves the path as it was.
	EXPECT_STREQ(path.Path(), "/home/user/.config/x/y");
	// The argument points to text held by the object being set, so SetTo() must be done with it
	// before letting the old text go.
	path.SetTo(path.Path()); // its own text
	EXPECT_STREQ(path.Path(), "/home/user/.config/x/y");
}

TEST_F(Storage, EntriesOfFilesFoldersLinksAndMissingNames)
{
	std::string file = Make("a file.txt", "x");
	std::string link = fRoot + "/link";
	// The target is relative and is resolved from the folder of the link, so it leads to the file
	// made above.
	ASSERT_EQ(symlink("a file.txt", link.c_str()), 0);

	BEntry entry(file.c_str());
	ASSERT_EQ(entry.InitCheck(), B_OK);
	EXPECT_TRUE(entry.Exists());
	EXPECT_TRUE(entry.IsFile());
	char name[B_FILE_NAME_LENGTH];
	ASSERT_EQ(entry.GetName(name), B_OK);
	EXPECT_STREQ(name, "a file.txt");
	BEntry parent;
	ASSERT_EQ(entry.GetParent(&parent), B_OK);
	EXPECT_TRUE(parent.IsDirectory());
	BPath path;
	ASSERT_EQ(parent.GetPath(&path), B_OK);
	EXPECT_EQ(path.Path(), fRoot);

	// The second argument decides what a link stands for: false keeps the link itself, true goes
	// on to its target. The two entries therefore give different paths for the same name.
	BEntry kept(link.c_str(), false);
	BEntry followed(link.c_str(), true);
	EXPECT_TRUE(kept.IsSymLink());
	EXPECT_TRUE(followed.IsFile());
	kept.GetPath(&path);
	EXPECT_EQ(path.Path(), link);
	followed.GetPath(&path);
	EXPECT_EQ(path.Path(), file);

	BEntry missing((fRoot + "/not there").c_str());
	EXPECT_EQ(missing.InitCheck(), B_OK) << "a missing leaf in a real folder is an entry";
	EXPECT_FALSE(missing.Exists());
	// Here the folder is missing too, not just the leaf, and that is an error.
	BEntry nowhere((fRoot + "/no folder/leaf").c_str());
	EXPECT_EQ(nowhere.InitCheck(), B_ENTRY_NOT_FOUND);
}

TEST_F(Storage, RefsRoundTripThroughEntriesAndMessages)
{
	std::string file = Make("it's here.txt");
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(file.c_str(), &ref), B_OK);
	EXPECT_STREQ(ref.name, "it's here.txt");
	// A ref holds the device and inode of the folder plus the leaf name, so the numbers are
	// compared with those of fRoot and not of the file.
	struct stat st;
	ASSERT_EQ(stat(fRoot.c_str(), &st), 0);
	EXPECT_EQ(ref.device, st.st_dev);
	EXPECT_EQ(ref.directory, st.st_ino);

	BMessage message(B_REFS_RECEIVED);
	message.AddRef("refs", &ref);
	std::string flat((size_t)message.FlattenedSize(), '\0');
	ASSERT_EQ(message.Flatten(&flat[0], (ssize_t)flat.size()), B_OK);
	BMessage back;
	ASSERT_EQ(back.Unflatten(flat.data()), B_OK);
	entry_ref found;
	ASSERT_EQ(back.FindRef("refs", &found), B_OK);
	EXPECT_EQ(found, ref);
	BEntry entry(&found);
	BPath path;
	ASSERT_EQ(entry.GetPath(&path), B_OK);
	EXPECT_EQ(path.Path(), file);
	BFile opened(&found, B_READ_ONLY);
	EXPECT_EQ(opened.InitCheck(), B_OK);

	// A ref that was never set names nothing. The test asks only for some error, not for a
	// particular one.
	entry_ref unset;
	BEntry none(&unset);
	EXPECT_NE(none.InitCheck(), B_OK);
}

TEST_F(Storage, FileOpenModes)
{
	std::string path = fRoot + "/f";
	// All steps use the same file, and each starts from the content the one before left. "abc"
	// grows to "abcdef" at the end, a plain write then replaces the first byte only, giving
	// "Xbcdef", and B_ERASE_FILE empties the file before "new" is written.
	struct Step {
		uint32 mode;
		const char* write;
		status_t expected;
		const char* content;
	} steps[] = {
		{B_READ_ONLY, NULL, B_ENTRY_NOT_FOUND, "<missing>"},
		{B_WRITE_ONLY | B_CREATE_FILE, "abc", B_OK, "abc"},
		{B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS, "x", B_FILE_EXISTS, "abc"},
		{B_WRITE_ONLY | B_OPEN_AT_END, "def", B_OK, "abcdef"},
		{B_WRITE_ONLY, "X", B_OK, "Xbcdef"},
		{B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE, "new", B_OK, "new"},
		{B_READ_ONLY, "no", B_OK, "new"},
	};
	for (const Step& step : steps) {
		BFile file(path.c_str(), step.mode);
		EXPECT_EQ(file.InitCheck(), step.expected) << std::hex << step.mode;
		// The expected status is that of opening. The last step opens well for reading, and then
		// its write must fail and leave "new" as it is.
		if (file.InitCheck() == B_OK && step.write != NULL) {
			ssize_t written = file.Write(step.write, strlen(step.write));
			if (file.IsWritable())
				EXPECT_EQ(written, (ssize_t)strlen(step.write));
			else
				EXPECT_LT(written, 0);
		}
		// Closes the file before Read() opens it again by its path.
		file.Unset();
		EXPECT_EQ(Read(path), step.content) << std::hex << step.mode;
	}

	BFile file(path.c_str(), B_READ_WRITE);
	off_t size;
	ASSERT_EQ(file.GetSize(&size), B_OK);
	EXPECT_EQ(size, 3);
	char buffer[4] = {};
	// Three bytes are asked for, but from offset 1 of "new" only two remain. The zeroed buffer
	// supplies the NUL for the comparison.
	EXPECT_EQ(file.ReadAt(1, buffer, 3), 2);
	EXPECT_STREQ(buffer, "ew");
	EXPECT_EQ(file.SetSize(1), B_OK);
	EXPECT_EQ(Read(path), "n");

	BFile folder(fRoot.c_str(), B_READ_ONLY);
	EXPECT_EQ(folder.InitCheck(), B_IS_A_DIRECTORY) << "a folder is not a file";
}

TEST_F(Storage, DirectoriesCreateListAndContain)
{
	std::string nested = fRoot + "/projects/My Project";
	// Neither "projects" nor the folder in it exists yet, so the missing parents have to be made
	// as well.
	ASSERT_EQ(create_directory(nested.c_str(), 0755), B_OK);
	EXPECT_EQ(create_directory(nested.c_str(), 0755), B_OK) << "an existing folder is fine";
	std::string file = Make("plain");
	EXPECT_EQ(create_directory(file.c_str(), 0755), B_NOT_A_DIRECTORY);

	BDirectory dir(nested.c_str());
	ASSERT_EQ(dir.InitCheck(), B_OK);
	BFile created;
	ASSERT_EQ(dir.CreateFile("makefile", &created), B_OK);
	EXPECT_EQ(created.Write("all:\n", 5), 5);
	// The last argument turns an existing file into an error. The file object may be NULL when the
	// caller does not want it opened.
	EXPECT_EQ(dir.CreateFile("makefile", NULL, true), B_FILE_EXISTS);
	BDirectory sub;
	ASSERT_EQ(dir.CreateDirectory("obj.x86", &sub), B_OK);
	EXPECT_TRUE(dir.Contains("makefile", B_FILE_NODE));
	EXPECT_FALSE(dir.Contains("makefile", B_DIRECTORY_NODE));
	EXPECT_TRUE(dir.Contains("obj.x86"));
	// One file and one folder: "." and ".." are not counted.
	EXPECT_EQ(dir.CountEntries(), 2);

	// A set, since the order in which a folder lists its entries is not fixed.
	std::set<std::string> names;
	BEntry entry;
	while (dir.GetNextEntry(&entry) == B_OK) {
		char name[B_FILE_NAME_LENGTH];
		entry.GetName(name);
		names.insert(name);
	}
	EXPECT_EQ(names, (std::set<std::string>{"makefile", "obj.x86"}));

	BDirectory notThere((fRoot + "/none").c_str());
	EXPECT_EQ(notThere.InitCheck(), B_ENTRY_NOT_FOUND);
	BDirectory aFile(file.c_str());
	EXPECT_EQ(aFile.InitCheck(), B_NOT_A_DIRECTORY);
}

TEST_F(Storage, SettingsDirectoryFollowsXdgConfigHome)
{
	std::string home = fRoot + "/home";
	ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
	setenv("HOME", home.c_str(), 1);

	// Only an absolute XDG_CONFIG_HOME counts. Unset, empty or relative, it gives way to ".config"
	// in the home folder. A trailing slash is dropped.
	struct Case {
		const char* xdg; // NULL: unset
		std::string expected;
	} cases[] = {
		{NULL, home + "/.config"},
		{"", home + "/.config"},
		{"relative/dir", home + "/.config"},
		{"/custom/config/", "/custom/config"},
	};
	for (const Case& c : cases) {
		if (c.xdg == NULL)
			unsetenv("XDG_CONFIG_HOME");
		else
			setenv("XDG_CONFIG_HOME", c.xdg, 1);
		BPath path;
		ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path), B_OK);
		EXPECT_EQ(path.Path(), c.expected) << (c.xdg != NULL ? c.xdg : "(unset)");
	}

	unsetenv("XDG_CONFIG_HOME");
	BPath path;
	// Asking only names the folder. It is made when the third argument is true, as the second call
	// shows.
	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path), B_OK);
	EXPECT_FALSE(BEntry(path.Path()).Exists()) << "made although nobody asked";
	ASSERT_EQ(find_directory(B_USER_SETTINGS_DIRECTORY, &path, true), B_OK);
	EXPECT_TRUE(BEntry(path.Path()).IsDirectory());

	char text[B_PATH_NAME_LENGTH];
	// The plain C form writes into the caller's buffer and needs its size.
	ASSERT_EQ(find_directory(B_USER_DIRECTORY, -1, false, text, sizeof(text)), B_OK);
	EXPECT_EQ(std::string(text), home);
	EXPECT_EQ(find_directory((directory_which)9999, &path), B_BAD_VALUE);
}
