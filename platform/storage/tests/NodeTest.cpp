/* Nodes: attributes, what the stat says and changes, links, and a node's type and icons. */
#include <Bitmap.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <NodeInfo.h>
#include <Path.h>
#include <String.h>
#include <SymLink.h>
#include <Volume.h>
#include <fs_attr.h>

#include "StorageFixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <vector>

namespace {

// Rewinds first, so a node whose attributes were already read through still gives the full list. A
// set is returned because the order of attributes is not something to rely on.
std::set<std::string>
AttributeNames(BNode& node)
{
	std::set<std::string> names;
	node.RewindAttrs();
	char name[B_ATTR_NAME_LENGTH];
	while (node.GetNextAttrName(name) == B_OK)
		names.insert(name);
	return names;
}

} // namespace

TEST_F(Storage, AttributesKeepTypeAndDataAndAreListed)
{
	BNode node(Make("file", "data").c_str());
	ASSERT_EQ(node.InitCheck(), B_OK);
	// The four bytes are 16 in little-endian order, which is what ReadAttr() gives back as an
	// int32 below.
	EXPECT_EQ(node.WriteAttr("size", B_INT32_TYPE, 0, "\x10\0\0\0", 4), 4);
	BString text("a longer text");
	ASSERT_EQ(node.WriteAttrString("title", &text), B_OK);
	EXPECT_EQ(AttributeNames(node), (std::set<std::string>{"size", "title"}));

	attr_info info;
	ASSERT_EQ(node.GetAttrInfo("title", &info), B_OK);
	EXPECT_EQ(info.type, (uint32)B_STRING_TYPE);
	// The string is stored with its final null: 13 characters make 14 bytes.
	EXPECT_EQ(info.size, text.Length() + 1);
	int32 size = 0;
	EXPECT_EQ(node.ReadAttr("size", B_INT32_TYPE, 0, &size, sizeof(size)), 4);
	EXPECT_EQ(size, 16);
	BString read;
	ASSERT_EQ(node.ReadAttrString("title", &read), B_OK);
	EXPECT_EQ(read, text);

	// Part of a value, further on, and a shorter value replacing a longer one.
	char part[5] = {};
	// Offset 2 skips "a ", so four bytes give "long". The fifth byte of part stays zero and ends
	// the string.
	EXPECT_EQ(node.ReadAttr("title", B_STRING_TYPE, 2, part, 4), 4);
	EXPECT_STREQ(part, "long");
	// Reading beyond the end gives 0 bytes, not an error.
	EXPECT_EQ(node.ReadAttr("title", B_STRING_TYPE, 100, part, 4), 0);
	// A write at an offset above zero keeps the rest of the value. Positions 7 to 9 hold "r t" and
	// become "GER", while "a longe" before and "ext" after remain.
	EXPECT_EQ(node.WriteAttr("title", B_STRING_TYPE, 7, "GER", 3), 3);
	ASSERT_EQ(node.ReadAttrString("title", &read), B_OK);
	EXPECT_STREQ(read.String(), "a longeGERext");
	// A write at offset 0 replaces the whole value and its type, so two bytes are left and not
	// fourteen.
	EXPECT_EQ(node.WriteAttr("title", B_RAW_TYPE, 0, "xy", 2), 2);
	ASSERT_EQ(node.GetAttrInfo("title", &info), B_OK);
	EXPECT_EQ(info.type, (uint32)B_RAW_TYPE);
	EXPECT_EQ(info.size, 2);

	// They belong to the file: another node of it sees them, a copy of the node too.
	BNode again((fRoot + "/file").c_str());
	EXPECT_EQ(AttributeNames(again), (std::set<std::string>{"size", "title"}));
	BNode copy(node);
	EXPECT_TRUE(copy == node);

	ASSERT_EQ(node.RenameAttr("title", "name"), B_OK);
	EXPECT_EQ(AttributeNames(node), (std::set<std::string>{"size", "name"}));
	ASSERT_EQ(node.RemoveAttr("size"), B_OK);
	EXPECT_EQ(AttributeNames(node), std::set<std::string>{"name"});

	// The C calls see the same.
	int fd = open((fRoot + "/file").c_str(), O_RDONLY);
	ASSERT_GE(fd, 0);
	char value[2];
	// Type 0 reads the value although it was stored as B_RAW_TYPE. It is the "xy" written above,
	// since renamed to "name".
	EXPECT_EQ(fs_read_attr(fd, "name", 0, 0, value, 2), 2);
	EXPECT_EQ(fs_write_attr(fd, "count", B_INT64_TYPE, 0, "12345678", 8), 8);
	DIR* dir = fs_fopen_attr_dir(fd);
	ASSERT_NE(dir, nullptr);
	std::set<std::string> names;
	while (struct dirent* entry = fs_read_attr_dir(dir))
		names.insert(entry->d_name);
	EXPECT_EQ(names, (std::set<std::string>{"count", "name"}));
	EXPECT_EQ(fs_close_attr_dir(dir), 0);
	// The C calls return -1 and set errno, where BNode returns the error code itself.
	EXPECT_EQ(fs_remove_attr(fd, "missing"), -1);
	EXPECT_EQ(errno, ENOENT);
	close(fd);
}

TEST_F(Storage, AttributeErrors)
{
	BNode node(Make("file").c_str());
	char buffer[8];
	attr_info info;
	EXPECT_EQ(node.ReadAttr("missing", 0, 0, buffer, sizeof(buffer)), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(node.GetAttrInfo("missing", &info), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(node.RemoveAttr("missing"), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(node.RenameAttr("missing", "other"), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(node.WriteAttr(NULL, B_RAW_TYPE, 0, "x", 1), B_BAD_VALUE);
	EXPECT_EQ(node.WriteAttr("", B_RAW_TYPE, 0, "x", 1), B_BAD_VALUE);
	EXPECT_EQ(
		node.WriteAttr(std::string(300, 'n').c_str(), B_RAW_TYPE, 0, "x", 1), B_NAME_TOO_LONG);
	EXPECT_EQ(node.WriteAttr("neg", B_RAW_TYPE, -1, "x", 1), B_BAD_VALUE);
	// 1 << 20 is 1048576 bytes, more than one attribute can hold here.
	std::vector<char> huge(1 << 20);
	EXPECT_EQ(node.WriteAttr("huge", B_RAW_TYPE, 0, huge.data(), huge.size()), B_DEVICE_FULL);
	char name[B_ATTR_NAME_LENGTH];
	// Finding no name at all shows that none of the refused writes above left an attribute behind.
	EXPECT_EQ(node.GetNextAttrName(name), B_ENTRY_NOT_FOUND);

	BNode unset;
	EXPECT_EQ(unset.WriteAttr("x", B_RAW_TYPE, 0, "x", 1), B_NO_INIT);
	EXPECT_EQ(unset.GetNextAttrName(name), B_NO_INIT);

	// A file system without attributes, and a link, which keeps none on Linux.
	BNode proc("/proc/self/status");
	ASSERT_EQ(proc.InitCheck(), B_OK);
	EXPECT_EQ(proc.WriteAttr("x", B_RAW_TYPE, 0, "x", 1), B_UNSUPPORTED);
	ASSERT_EQ(symlink("file", (fRoot + "/link").c_str()), 0);
	// A BNode made from a path opens a link itself and not its target, as IsSymLink() confirms.
	BNode link((fRoot + "/link").c_str());
	ASSERT_EQ(link.InitCheck(), B_OK);
	EXPECT_TRUE(link.IsSymLink());
	EXPECT_EQ(link.WriteAttr("x", B_RAW_TYPE, 0, "x", 1), B_UNSUPPORTED);
}

TEST_F(Storage, NodesOpenWithoutWaitingOrReading)
{
	std::string fifo = fRoot + "/fifo";
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	// A plain open of a FIFO for reading waits until a writer comes. If BNode opened it that way,
	// the test would hang here.
	BNode pipe(fifo.c_str());
	EXPECT_EQ(pipe.InitCheck(), B_OK) << "a FIFO without a writer";
	BNode folder(fRoot.c_str());
	EXPECT_TRUE(folder.IsDirectory());
	// Root may open a file whatever its mode, so the check would prove nothing there.
	if (geteuid() != 0) {
		std::string locked = Make("locked");
		chmod(locked.c_str(), 0);
		BNode node(locked.c_str());
		EXPECT_EQ(node.InitCheck(), B_OK);
		EXPECT_TRUE(node.IsFile());
	}
	BNode missing((fRoot + "/missing").c_str());
	EXPECT_EQ(missing.InitCheck(), B_ENTRY_NOT_FOUND);
	BNode file(Make("file").c_str());
	EXPECT_EQ(file.Lock(), B_OK);
	BNode other((fRoot + "/file").c_str());
	// Locks exclude each other between two nodes of the same file, even within one process.
	EXPECT_EQ(other.Lock(), B_BUSY);
	EXPECT_EQ(file.Unlock(), B_OK);
	EXPECT_EQ(other.Lock(), B_OK);
	// This node gave up its lock above. That the other one holds a lock now does not make this
	// call succeed.
	EXPECT_EQ(file.Unlock(), B_BAD_VALUE);
}

TEST_F(Storage, StatableReadsAndChangesTheStat)
{
	std::string path = Make("file", "12345");
	BNode node(path.c_str());
	BEntry entry(path.c_str());
	struct stat st;
	ASSERT_EQ(stat(path.c_str(), &st), 0);
	// Runs the same checks through the base class, so a node, which has the file open, and an
	// entry, which goes by name, must both agree with stat().
	for (BStatable* statable : std::vector<BStatable*>{&node, &entry}) {
		node_ref ref;
		ASSERT_EQ(statable->GetNodeRef(&ref), B_OK);
		EXPECT_EQ(ref, node_ref(st.st_dev, st.st_ino));
		off_t size;
		EXPECT_EQ(statable->GetSize(&size), B_OK);
		EXPECT_EQ(size, 5);
		EXPECT_TRUE(statable->IsFile());
		EXPECT_FALSE(statable->IsDirectory());
		uid_t owner;
		EXPECT_EQ(statable->GetOwner(&owner), B_OK);
		EXPECT_EQ(owner, getuid());
		BVolume volume;
		ASSERT_EQ(statable->GetVolume(&volume), B_OK);
		EXPECT_EQ(volume.Device(), st.st_dev);
	}

	ASSERT_EQ(node.SetPermissions(0640), B_OK);
	mode_t mode;
	// Each change is made through one object and read through the other, so a value merely
	// remembered by the first would not pass.
	ASSERT_EQ(entry.GetPermissions(&mode), B_OK);
	EXPECT_EQ(mode, 0640u);
	ASSERT_EQ(entry.SetModificationTime(1000000000), B_OK);
	ASSERT_EQ(node.SetAccessTime(1100000000), B_OK);
	time_t when;
	ASSERT_EQ(node.GetModificationTime(&when), B_OK);
	EXPECT_EQ(when, 1000000000);
	ASSERT_EQ(entry.GetAccessTime(&when), B_OK);
	EXPECT_EQ(when, 1100000000);
	EXPECT_EQ(node.SetOwner(getuid()), B_OK);
	EXPECT_EQ(node.SetCreationTime(5), B_UNSUPPORTED);
	status_t birth = node.GetCreationTime(&when);
	// Whether a creation time can be read depends on the file system, so both answers are
	// accepted; setting one is refused.
	EXPECT_TRUE(birth == B_OK || birth == B_UNSUPPORTED);

	// A node renamed after it was opened is still the one changed.
	ASSERT_EQ(rename(path.c_str(), (fRoot + "/renamed").c_str()), 0);
	ASSERT_EQ(node.SetPermissions(0600), B_OK);
	ASSERT_EQ(stat((fRoot + "/renamed").c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0600u);

	BEntry missing((fRoot + "/missing").c_str());
	EXPECT_EQ(missing.SetPermissions(0600), B_ENTRY_NOT_FOUND);
	// The null pointer is reported ahead of the missing entry, which would give B_ENTRY_NOT_FOUND.
	EXPECT_EQ(missing.GetSize(NULL), B_BAD_VALUE);
}

TEST_F(Storage, SymbolicLinksAreReadNotFollowed)
{
	Make("target", "data");
	BDirectory dir(fRoot.c_str());
	BSymLink relative;
	ASSERT_EQ(dir.CreateSymLink("relative", "target", &relative), B_OK);
	ASSERT_EQ(dir.CreateSymLink("absolute", "/etc/hostname", NULL), B_OK);
	EXPECT_EQ(dir.CreateSymLink("relative", "x", NULL), B_FILE_EXISTS);

	char buffer[B_PATH_NAME_LENGTH];
	EXPECT_EQ(relative.ReadLink(buffer, sizeof(buffer)), 6);
	EXPECT_STREQ(buffer, "target");
	EXPECT_FALSE(relative.IsAbsolute());
	// Four bytes hold three characters and the final null, and the result counts the characters
	// copied. The system's readlink() would not add a null.
	EXPECT_EQ(relative.ReadLink(buffer, 4), 3) << "cut to the buffer";
	EXPECT_STREQ(buffer, "tar");
	BPath path;
	// The 7 is one slash and the six letters of "target".
	EXPECT_EQ(relative.MakeLinkedPath(&dir, &path), (ssize_t)(fRoot.size() + 7));
	EXPECT_EQ(std::string(path.Path()), fRoot + "/target");
	BSymLink absolute(&dir, "absolute");
	EXPECT_TRUE(absolute.IsAbsolute());
	// An absolute target is taken as it is and the given folder is ignored; 13 is the length of
	// /etc/hostname.
	EXPECT_EQ(absolute.MakeLinkedPath("/somewhere", &path), 13);
	EXPECT_STREQ(path.Path(), "/etc/hostname");

	// The link is the node: its stat is the link's.
	EXPECT_TRUE(relative.IsSymLink());
	off_t size;
	relative.GetSize(&size);
	// The size of a link is the length of its target's name, 6. Following it would give 4, the
	// length of "data".
	EXPECT_EQ(size, 6);
	BSymLink notALink((fRoot + "/target").c_str());
	EXPECT_EQ(notALink.ReadLink(buffer, sizeof(buffer)), B_BAD_VALUE);
}

TEST_F(Storage, FoldersHandOutDirents)
{
	std::set<std::string> made;
	for (int i = 0; i < 40; i++)
		made.insert(Make("entry with a long name " + std::to_string(i)).substr(fRoot.size() + 1));
	BDirectory dir(fRoot.c_str());
	// The folder's own "." and ".." entries are not counted, and the comparison below shows that
	// they are not handed out either.
	EXPECT_EQ(dir.CountEntries(), 40);
	std::set<std::string> seen;
	// A small buffer: a few at a time, none lost between calls.
	alignas(struct dirent) char buffer[300];
	int32 count;
	while ((count = dir.GetNextDirents((struct dirent*)buffer, sizeof(buffer))) > 0) {
		char* at = buffer;
		for (int32 i = 0; i < count; i++) {
			struct dirent* entry = (struct dirent*)at;
			seen.insert(entry->d_name);
			// Records differ in length with their names, so the next one is found through d_reclen
			// and not through sizeof.
			at += entry->d_reclen;
		}
	}
	EXPECT_EQ(count, 0);
	EXPECT_EQ(seen, made);
	// At the end of the folder the answer is 0 even for a buffer too small for any entry. After
	// Rewind() the same buffer is an error, as a 0 there would look like the end.
	EXPECT_EQ(dir.GetNextDirents((struct dirent*)buffer, 8), 0);
	dir.Rewind();
	EXPECT_EQ(dir.GetNextDirents((struct dirent*)buffer, 8), B_BAD_VALUE) << "no room for one";
}

TEST_F(Storage, NodeInfoKeepsTypeApplicationsAndIcons)
{
	BNode node(Make("document.txt", "text").c_str());
	BNodeInfo info(&node);
	ASSERT_EQ(info.InitCheck(), B_OK);
	char text[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(info.GetType(text), B_ENTRY_NOT_FOUND);
	ASSERT_EQ(info.SetType("text/plain"), B_OK);
	ASSERT_EQ(info.GetType(text), B_OK);
	EXPECT_STREQ(text, "text/plain");
	attr_info attr;
	// The type is kept in the file as an ordinary attribute, so it can be checked through the node
	// as well.
	ASSERT_EQ(node.GetAttrInfo("BEOS:TYPE", &attr), B_OK);
	EXPECT_EQ(attr.type, (uint32)B_MIME_STRING_TYPE);
	EXPECT_EQ(info.SetType("not a type"), B_BAD_VALUE);
	ASSERT_EQ(info.SetPreferredApp("application/x-vnd.VILO-editor"), B_OK);
	ASSERT_EQ(info.GetPreferredApp(text), B_OK);
	EXPECT_STREQ(text, "application/x-vnd.VILO-editor");
	entry_ref hint, found;
	ASSERT_EQ(get_ref_for_path("/usr/bin/true", &hint), B_OK);
	ASSERT_EQ(info.SetAppHint(&hint), B_OK);
	ASSERT_EQ(info.GetAppHint(&found), B_OK);
	EXPECT_EQ(found, hint);
	// NULL removes the stored type, and reading it gives the same error as before it was first
	// set.
	ASSERT_EQ(info.SetType(NULL), B_OK);
	EXPECT_EQ(info.GetType(text), B_ENTRY_NOT_FOUND);

	// Both edges of a BRect belong to it, so 0 to 31 makes 32 pixels a side.
	BBitmap large(BRect(0, 0, 31, 31), B_CMAP8);
	// Skipping returns from the test, so everything below runs just where such bitmaps can be
	// made.
	if (large.InitCheck() != B_OK)
		GTEST_SKIP() << "the kit's bitmaps have no B_CMAP8 yet";
	// With 32 bytes to a row the index is i itself. The value wraps at 256, so the pattern repeats
	// after eight rows.
	for (int32 i = 0; i < 32 * 32; i++)
		((uint8*)large.Bits())[i * large.BytesPerRow() / 32 + 0] = (uint8)i;
	ASSERT_EQ(info.SetIcon(&large, B_LARGE_ICON), B_OK);
	BBitmap back(BRect(0, 0, 31, 31), B_CMAP8);
	ASSERT_EQ(info.GetIcon(&back, B_LARGE_ICON), B_OK);
	EXPECT_EQ(memcmp(back.Bits(), large.Bits(), back.BitsLength()), 0);
	BBitmap mini(BRect(0, 0, 15, 15), B_CMAP8);
	// The two sizes are stored apart: setting the large icon does not supply a small one.
	EXPECT_EQ(info.GetIcon(&mini, B_MINI_ICON), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(info.SetIcon(&mini, B_LARGE_ICON), B_BAD_VALUE) << "a bitmap of another size";
	BBitmap tracker(BRect(0, 0, 31, 31), B_CMAP8);
	EXPECT_EQ(info.GetTrackerIcon(&tracker, B_LARGE_ICON), B_OK);

	// Without a node, the error from the constructor is also what the later calls return.
	BNodeInfo none(NULL);
	EXPECT_EQ(none.InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(none.GetType(text), B_BAD_VALUE);
}
