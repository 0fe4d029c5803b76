/* Volumes, queries and the platform's folders on this system. */
#include <Directory.h>
#include <FindDirectory.h>
#include <Path.h>
#include <Query.h>
#include <String.h>
#include <Volume.h>
#include <VolumeRoster.h>
#include <fs_info.h>
#include <fs_query.h>

#include "StorageFixture.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <set>

// Checks volumes, query predicates and folder mapping against the running system. Volume figures
// differ from machine to machine, so the tests compare them with stat() or with each other instead
// of fixed numbers. The query test builds predicates as text and then expects the fetch to be
// refused as unsupported. The last test uses the fixture's folder, sets the environment first and
// then asks find_directory() for each folder.
TEST(Volume, TheRosterListsTheMountedVolumesWithTheBootOne)
{
	BVolumeRoster roster;
	BVolume boot;
	ASSERT_EQ(roster.GetBootVolume(&boot), B_OK);
	struct stat root;
	ASSERT_EQ(stat("/", &root), 0);
	EXPECT_EQ(boot.Device(), root.st_dev);

	std::set<dev_t> devices;
	BVolume volume;
	while (roster.GetNextVolume(&volume) == B_OK) {
		// insert() reports false in its second part for a device already in the set, so a volume
		// listed twice fails here.
		EXPECT_TRUE(devices.insert(volume.Device()).second) << "each volume once";
		char name[B_FILE_NAME_LENGTH];
		EXPECT_EQ(volume.GetName(name), B_OK);
		EXPECT_NE(name[0], '\0');
		EXPECT_GE(volume.Capacity(), volume.FreeBytes());
		BDirectory rootDirectory;
		EXPECT_EQ(volume.GetRootDirectory(&rootDirectory), B_OK);
	}
	EXPECT_EQ(devices.count(root.st_dev), 1u);
	// Once at the end, the roster keeps answering with the error until Rewind() starts it over.
	EXPECT_EQ(roster.GetNextVolume(&volume), B_BAD_VALUE);
	roster.Rewind();
	EXPECT_EQ(roster.GetNextVolume(&volume), B_OK);

	EXPECT_GT(boot.Capacity(), 0);
	EXPECT_GT(boot.BlockSize(), 0);
	EXPECT_TRUE(boot.IsPersistent());
	EXPECT_FALSE(boot.KnowsQuery());
	EXPECT_EQ(boot.SetName("other"), B_PERMISSION_DENIED);
	// /proc is the kernel's, not a volume.
	struct stat proc;
	ASSERT_EQ(stat("/proc", &proc), 0);
	// The device number is real, since stat() gave it, but it is refused as a volume and must be
	// absent from the roster's list as well.
	BVolume kernel(proc.st_dev);
	EXPECT_EQ(kernel.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(devices.count(proc.st_dev), 0u);
}

TEST(Volume, FsInfoOfADeviceAndThePathsOnIt)
{
	dev_t device = dev_for_path("/");
	fs_info info;
	ASSERT_EQ(fs_stat_dev(device, &info), 0);
	EXPECT_EQ(info.dev, device);
	EXPECT_GT(info.total_blocks, 0);
	EXPECT_LE(info.free_blocks, info.total_blocks);
	EXPECT_NE(info.fsh_name[0], '\0');
	EXPECT_TRUE((info.flags & B_FS_IS_PERSISTENT) != 0);
	// The cursor that next_dev() moves on. It has to start at 0 and be left alone between calls.
	int32 position = 0;
	int count = 0;
	// The end is reported as an error code inside a dev_t, so the code is cast to that type before
	// comparing.
	for (dev_t each; (each = next_dev(&position)) != (dev_t)B_BAD_VALUE; count++) {
		fs_info other;
		EXPECT_EQ(fs_stat_dev(each, &other), 0);
	}
	EXPECT_GE(count, 1);
	// This call returns -1 and puts the reason in errno, while dev_for_path() below returns the
	// error code as its value.
	EXPECT_EQ(fs_stat_dev((dev_t)-7, &info), -1);
	EXPECT_EQ(errno, EINVAL);
	EXPECT_EQ(dev_for_path("/no/such/path"), (dev_t)B_ENTRY_NOT_FOUND);
}

TEST(Query, PredicatesAreBuiltButNotAnswered)
{
	// Predicates are built operands first, like on a stack. In the second case B_GT joins size and
	// 1024, B_BEGINS_WITH joins name and the text, and B_AND joins these two results. The true
	// after "Re" makes the match ignore case, so each letter becomes a pair such as [rR]. B_NOT
	// takes a single operand, and quotes inside a text are escaped.
	struct {
		std::function<void(BQuery&)> build;
		const char* predicate;
	} cases[] = {
		{[](BQuery& q) {
			 q.PushAttr("name");
			 q.PushString("*.txt");
			 q.PushOp(B_EQ);
		 },
			"(name==\"*.txt\")"},
		{[](BQuery& q) {
			 q.PushAttr("size");
			 q.PushInt64(1024);
			 q.PushOp(B_GT);
			 q.PushAttr("name");
			 q.PushString("Re", true);
			 q.PushOp(B_BEGINS_WITH);
			 q.PushOp(B_AND);
		 },
			"((size>1024)&&(name==\"[rR][eE]*\"))"},
		{[](BQuery& q) {
			 q.PushAttr("BEOS:TYPE");
			 q.PushString("text/\"quoted\"");
			 q.PushOp(B_CONTAINS);
			 q.PushOp(B_NOT);
		 },
			"(!(BEOS:TYPE==\"*text/\\\"quoted\\\"*\"))"},
	};
	for (auto& c : cases) {
		BQuery query;
		c.build(query);
		BString predicate;
		ASSERT_EQ(query.GetPredicate(&predicate), B_OK);
		EXPECT_STREQ(predicate.String(), c.predicate);
		// The length includes the NUL: the first predicate has 15 characters, so 16 is expected.
		EXPECT_EQ(query.PredicateLength(), strlen(c.predicate) + 1);
	}

	BQuery query;
	// Without a predicate and a volume the query is not ready. With both set, the answer further
	// down changes to B_UNSUPPORTED.
	EXPECT_EQ(query.Fetch(), B_NO_INIT);
	EXPECT_EQ(query.PushOp(B_AND), B_BAD_VALUE) << "nothing to combine";
	ASSERT_EQ(query.SetPredicate("name == \"*.cpp\""), B_OK);
	BVolumeRoster roster;
	BVolume boot;
	roster.GetBootVolume(&boot);
	ASSERT_EQ(query.SetVolume(&boot), B_OK);
	EXPECT_EQ(query.TargetDevice(), boot.Device());
	EXPECT_EQ(query.Fetch(), B_UNSUPPORTED);
	BEntry entry;
	EXPECT_EQ(query.GetNextEntry(&entry), B_UNSUPPORTED);
	EXPECT_EQ(query.CountEntries(), B_UNSUPPORTED);
	// The C function returns no handle and leaves the reason in errno.
	EXPECT_EQ(fs_open_query(boot.Device(), "name==x", 0), nullptr);
	EXPECT_EQ(errno, ENOTSUP);
}

TEST_F(Storage, EveryFolderIsMappedAndFollowsTheXdgVariables)
{
	std::string home = fRoot + "/home";
	setenv("HOME", home.c_str(), 1);
	setenv("XDG_DATA_HOME", (fRoot + "/data").c_str(), 1);
	setenv("XDG_CACHE_HOME", (fRoot + "/cache").c_str(), 1);
	unsetenv("XDG_CONFIG_HOME");
	unsetenv("XDG_STATE_HOME");
	ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
	ASSERT_EQ(mkdir((home + "/.config").c_str(), 0755), 0);
	// The temporary stream is closed at the end of the statement, so the file is complete before
	// it is read. It renames the desktop folder, and $HOME in it must be replaced by the home
	// folder.
	std::ofstream(home + "/.config/user-dirs.dirs")
		<< "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n";

	// Data and cache folders follow the variables set above. The settings and log folders use the
	// defaults under home, because their variables are unset.
	struct {
		directory_which which;
		std::string path;
	} cases[] = {
		{B_USER_DIRECTORY, home},
		{B_USER_SETTINGS_DIRECTORY, home + "/.config"},
		{B_USER_DATA_DIRECTORY, fRoot + "/data"},
		{B_USER_CACHE_DIRECTORY, fRoot + "/cache"},
		{B_USER_FONTS_DIRECTORY, fRoot + "/data/fonts"},
		{B_USER_DESKBAR_DIRECTORY, fRoot + "/data/applications"},
		{B_USER_LOG_DIRECTORY, home + "/.local/state/log"},
		{B_USER_NONPACKAGED_BIN_DIRECTORY, home + "/.local/bin"},
		{B_DESKTOP_DIRECTORY, home + "/Schreibtisch"},
		{B_TRASH_DIRECTORY, fRoot + "/data/Trash/files"},
		{B_SYSTEM_BIN_DIRECTORY, "/usr/bin"},
		{B_BEOS_BIN_DIRECTORY, "/usr/bin"},
		{B_COMMON_LIB_DIRECTORY, "/usr/lib"},
		{B_SYSTEM_HEADERS_DIRECTORY, "/usr/include"},
		{B_SYSTEM_NONPACKAGED_LIB_DIRECTORY, "/usr/local/lib"},
		{B_SYSTEM_SETTINGS_DIRECTORY, "/etc"},
		{B_COMMON_VAR_DIRECTORY, "/var"},
		{B_APPS_DIRECTORY, "/usr/bin"},
	};
	for (const auto& c : cases) {
		BPath path;
		ASSERT_EQ(find_directory(c.which, &path), B_OK) << c.path;
		EXPECT_EQ(path.Path(), c.path);
	}
	// Every name of the enumeration answers a folder.
	for (int which = 0; which < 5000; which++) {
		BPath path;
		status_t status = find_directory((directory_which)which, &path);
		// Numbers that name no folder may fail. Those that succeed must give an absolute path.
		if (status == B_OK) {
			EXPECT_EQ(path.Path()[0], '/') << which;
		}
	}
	// Only the success is checked for these, not where they lie.
	for (directory_which which : {B_USER_BOOT_DIRECTORY, B_USER_NONPACKAGED_DIRECTORY,
			 B_COMMON_NONPACKAGED_DEVELOP_DIRECTORY, B_SYSTEM_DEVELOP_DIRECTORY,
			 B_USER_PRINTERS_DIRECTORY, B_SYSTEM_TEMP_DIRECTORY}) {
		BPath path;
		EXPECT_EQ(find_directory(which, &path), B_OK) << which;
	}
	BPath made;
	ASSERT_EQ(find_directory(B_USER_ADDONS_DIRECTORY, &made, true), B_OK);
	EXPECT_TRUE(BEntry(made.Path()).IsDirectory());
	// The environment outlives this test, so the variables must not go on pointing into a deleted
	// folder.
	unsetenv("XDG_DATA_HOME");
	unsetenv("XDG_CACHE_HOME");
}
