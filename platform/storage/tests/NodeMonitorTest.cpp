/* Node monitoring: the messages a watcher gets for what happens to nodes and folders. */
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <NodeMonitor.h>

#include "../../app/tests/TestLooper.h"
#include "StorageFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace {

// Keeps every B_NODE_MONITOR message it gets.
class Watcher : public BLooper {
public:
	// Members are built before the constructor's body, so the thread started by Run() finds the
	// lock and the list ready. A new Watcher therefore receives messages at once.
	Watcher() :
		BLooper("node watcher")
	{
		Run();
	}

	// Runs in the looper's thread while the test waits in Next() in its own, so the list is
	// touched under fLock and a waiting Next() is woken after each addition.
	void MessageReceived(BMessage* message) override
	{
		if (message->what != B_NODE_MONITOR) {
			BLooper::MessageReceived(message);
			return;
		}
		std::lock_guard<std::mutex> guard(fLock);
		fMessages.push_back(*message);
		fChanged.notify_all();
	}

	// The next message with that opcode (others before it are passed over), or an empty one.
	BMessage Next(int32 opcode, bigtime_t timeout = 5000000)
	{
		std::unique_lock<std::mutex> guard(fLock);
		BMessage found;
		// The condition is tested at once and after each wake-up, with fLock held. Messages are
		// taken off the front whether they match or not, so a test has to ask in the order of
		// events: once Next() has passed over a message, it cannot be fetched later. On a timeout,
		// 5 seconds by default, found is still empty and its what is 0.
		fChanged.wait_for(guard, std::chrono::microseconds(timeout), [&] {
			while (!fMessages.empty()) {
				BMessage message = fMessages.front();
				fMessages.erase(fMessages.begin());
				if (message.FindInt32("opcode") == opcode) {
					found = message;
					return true;
				}
			}
			return false;
		});
		return found;
	}

	// Counts what Next() has neither returned nor passed over.
	size_t Waiting()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fMessages.size();
	}

	void Forget()
	{
		std::lock_guard<std::mutex> guard(fLock);
		fMessages.clear();
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	std::vector<BMessage> fMessages;
};

class NodeMonitor : public Storage {
protected:
	void SetUp() override
	{
		Storage::SetUp();
		fWatcher = new Watcher;
	}

	// Watching ends first, so that nothing more is sent to a looper about to go. The result is not
	// checked because a test may have stopped everything already, which gives an error. Quit()
	// deletes the looper, so fWatcher is not deleted here.
	void TearDown() override
	{
		stop_watching(BMessenger(fWatcher));
		if (fWatcher->Lock())
			fWatcher->Quit();
		Storage::TearDown();
	}

	// Uses EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value.
	// The node_ref goes back to the caller for comparison with the numbers in later messages.
	node_ref Watch(const std::string& path, uint32 flags)
	{
		BNode node(path.c_str());
		node_ref ref;
		EXPECT_EQ(node.GetNodeRef(&ref), B_OK);
		EXPECT_EQ(watch_node(&ref, flags, BMessenger(fWatcher)), B_OK) << path;
		return ref;
	}

	// Gives the inode of the path itself, without following a link, or -1 if there is nothing
	// there. For a file about to be moved or deleted it must therefore be called beforehand.
	ino_t Node(const std::string& path)
	{
		struct stat st;
		return lstat(path.c_str(), &st) == 0 ? st.st_ino : (ino_t)-1;
	}

	Watcher* fWatcher;
};

} // namespace

TEST_F(NodeMonitor, AFolderTellsOfEntriesMadeMovedAndRemoved)
{
	// Made before the watch on fRoot starts, so it leaves no creation message of its own.
	ASSERT_EQ(mkdir((fRoot + "/other").c_str(), 0755), 0);
	node_ref folder = Watch(fRoot, B_WATCH_DIRECTORY);
	node_ref other = Watch(fRoot + "/other", B_WATCH_DIRECTORY);

	std::string path = Make("new file");
	BMessage created = fWatcher->Next(B_ENTRY_CREATED);
	EXPECT_STREQ(created.FindString("name"), "new file");
	EXPECT_EQ(created.FindInt64("directory"), (int64)folder.node);
	EXPECT_EQ(created.FindInt64("node"), (int64)Node(path));
	EXPECT_EQ(created.FindInt32("device"), (int32)folder.device);
	// A rename keeps the inode but makes the old path useless, so the number is saved for the
	// checks after each move.
	ino_t node = Node(path);

	ASSERT_EQ(rename(path.c_str(), (fRoot + "/renamed").c_str()), 0);
	BMessage moved = fWatcher->Next(B_ENTRY_MOVED);
	EXPECT_STREQ(moved.FindString("name"), "renamed");
	EXPECT_STREQ(moved.FindString("from name"), "new file");
	EXPECT_EQ(moved.FindInt64("from directory"), (int64)folder.node);
	EXPECT_EQ(moved.FindInt64("to directory"), (int64)folder.node);
	EXPECT_EQ(moved.FindInt64("node"), (int64)node);

	// Between two watched folders: one message, both sides known.
	ASSERT_EQ(rename((fRoot + "/renamed").c_str(), (fRoot + "/other/moved").c_str()), 0);
	moved = fWatcher->Next(B_ENTRY_MOVED);
	EXPECT_EQ(moved.FindInt64("from directory"), (int64)folder.node);
	EXPECT_EQ(moved.FindInt64("to directory"), (int64)other.node);
	// Next() has emptied the list up to the move. The pause gives a second message, if there were
	// one, time to arrive before the count.
	snooze(50000);
	EXPECT_EQ(fWatcher->Waiting(), 0u) << "a move between two folders is told once";

	// Out of what is watched: the other side is -1.
	ASSERT_EQ(mkdir((fRoot + "/unwatched").c_str(), 0755), 0);
	// The new folder lies in the watched fRoot, so its own creation is told as well and is taken
	// off the list here.
	fWatcher->Next(B_ENTRY_CREATED);
	ASSERT_EQ(rename((fRoot + "/other/moved").c_str(), (fRoot + "/unwatched/gone").c_str()), 0);
	moved = fWatcher->Next(B_ENTRY_MOVED);
	EXPECT_EQ(moved.FindInt64("from directory"), (int64)other.node);
	EXPECT_EQ(moved.FindInt64("to directory"), -1);
	EXPECT_EQ(moved.FindInt64("node"), (int64)node);

	std::string last = Make("last");
	fWatcher->Next(B_ENTRY_CREATED);
	ino_t lastNode = Node(last);
	ASSERT_EQ(unlink(last.c_str()), 0);
	BMessage removed = fWatcher->Next(B_ENTRY_REMOVED);
	EXPECT_STREQ(removed.FindString("name"), "last");
	EXPECT_EQ(removed.FindInt64("node"), (int64)lastNode);
	EXPECT_EQ(removed.FindInt64("directory"), (int64)folder.node);

	// Stopped: nothing more.
	ASSERT_EQ(watch_node(&folder, B_STOP_WATCHING, BMessenger(fWatcher)), B_OK);
	fWatcher->Forget();
	Make("after");
	// Waits a tenth of a second for a message that must not come. A real one would have
	// B_NODE_MONITOR as its what; the empty one has 0.
	EXPECT_EQ(fWatcher->Next(B_ENTRY_CREATED, 100000).what, 0u);
}

TEST_F(NodeMonitor, ANodeTellsOfItsStatAttributesAndName)
{
	std::string path = Make("watched", "one");
	node_ref ref = Watch(path, B_WATCH_STAT | B_WATCH_ATTR | B_WATCH_NAME);

	{
		// Appending changes both the size and the modification time. Next() takes a single
		// message, so both bits have to be in the same one.
		BFile file(path.c_str(), B_WRITE_ONLY | B_OPEN_AT_END);
		file.Write("more", 4);
	}
	BMessage stat = fWatcher->Next(B_STAT_CHANGED);
	EXPECT_EQ(stat.FindInt64("node"), (int64)ref.node);
	uint32 fields = (uint32)stat.FindInt32("fields");
	EXPECT_TRUE((fields & B_STAT_SIZE) != 0) << fields;
	EXPECT_TRUE((fields & B_STAT_MODIFICATION_TIME) != 0) << fields;
	ASSERT_EQ(chmod(path.c_str(), 0600), 0);
	stat = fWatcher->Next(B_STAT_CHANGED);
	// The mask ignores other bits, as the message may report further fields besides the mode.
	EXPECT_EQ((uint32)stat.FindInt32("fields") & B_STAT_MODE, (uint32)B_STAT_MODE);

	BNode node(path.c_str());
	// The lengths count the final null: 3 for "me" here and 4 for "you" below.
	node.WriteAttr("Notes:author", B_STRING_TYPE, 0, "me", 3);
	BMessage attr = fWatcher->Next(B_ATTR_CHANGED);
	EXPECT_STREQ(attr.FindString("attr"), "Notes:author");
	EXPECT_EQ(attr.FindInt32("cause"), B_ATTR_CREATED);
	node.WriteAttr("Notes:author", B_STRING_TYPE, 0, "you", 4);
	// B_ATTR_CHANGED appears in two roles: as the opcode to wait for and as the cause inside the
	// message. The cause alone tells the three steps apart.
	EXPECT_EQ(fWatcher->Next(B_ATTR_CHANGED).FindInt32("cause"), B_ATTR_CHANGED);
	node.RemoveAttr("Notes:author");
	EXPECT_EQ(fWatcher->Next(B_ATTR_CHANGED).FindInt32("cause"), B_ATTR_REMOVED);

	// Moved anywhere, even to a folder nobody watches, it is found where it went.
	ASSERT_EQ(mkdir((fRoot + "/elsewhere").c_str(), 0755), 0);
	ASSERT_EQ(rename(path.c_str(), (fRoot + "/elsewhere/new name").c_str()), 0);
	BMessage moved = fWatcher->Next(B_ENTRY_MOVED);
	EXPECT_STREQ(moved.FindString("name"), "new name");
	EXPECT_STREQ(moved.FindString("from name"), "watched");
	// Just the node is watched, neither of the folders, yet the message has to name both.
	EXPECT_EQ(moved.FindInt64("to directory"), (int64)Node(fRoot + "/elsewhere"));
	EXPECT_EQ(moved.FindInt64("from directory"), (int64)Node(fRoot));

	ASSERT_EQ(unlink((fRoot + "/elsewhere/new name").c_str()), 0);
	BMessage removed = fWatcher->Next(B_ENTRY_REMOVED);
	EXPECT_EQ(removed.FindInt64("node"), (int64)ref.node);
	EXPECT_EQ(removed.FindInt64("directory"), (int64)Node(fRoot + "/elsewhere"));
}

TEST_F(NodeMonitor, WatchingErrors)
{
	// A made-up device and inode: a node_ref that leads to no known node is refused.
	node_ref unknown(12345, 67890);
	EXPECT_EQ(watch_node(&unknown, B_WATCH_STAT, BMessenger(fWatcher)), B_ENTRY_NOT_FOUND);
	node_ref ref = Watch(fRoot, B_WATCH_DIRECTORY);
	EXPECT_EQ(watch_node(&ref, B_WATCH_STAT, BMessenger()), B_BAD_VALUE);
	// Without a node, B_WATCH_STAT has nothing to watch. The next line passes NULL too, but
	// B_WATCH_MOUNT is about volumes and needs no node.
	EXPECT_EQ(watch_node(NULL, B_WATCH_STAT, BMessenger(fWatcher)), B_BAD_VALUE);
	EXPECT_EQ(watch_node(NULL, B_WATCH_MOUNT, BMessenger(fWatcher)), B_OK);
	// One call ends the watches of every kind for this target, here the one on the folder and the
	// one for mounts. That is why the second call finds nothing.
	EXPECT_EQ(stop_watching(BMessenger(fWatcher)), B_OK);
	EXPECT_EQ(stop_watching(BMessenger(fWatcher)), B_BAD_VALUE) << "nothing left to stop";

	// A node_ref from an entry_ref's folder is one the kit knows.
	ASSERT_EQ(mkdir((fRoot + "/folder").c_str(), 0755), 0);
	entry_ref entry;
	ASSERT_EQ(get_ref_for_path(Make("folder/file").c_str(), &entry), B_OK);
	node_ref folder(entry.device, entry.directory);
	EXPECT_EQ(watch_node(&folder, B_WATCH_DIRECTORY, BMessenger(fWatcher)), B_OK);
}
