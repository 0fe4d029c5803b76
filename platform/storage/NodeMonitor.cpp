/*
 * Node monitoring through inotify: one thread reads the kit's inotify
 * descriptor (and the mount table, for volumes) and turns what it reads
 * into B_NODE_MONITOR messages for those watching.
 *
 * Each watched node is held open as a path (O_PATH), so that a node moved
 * elsewhere is found where it went (its /proc/self/fd name), and a node
 * whose last link went is seen by its link count. Folders keep the names
 * of their entries with their nodes, since a removal no longer has one to
 * ask; attributes (B_WATCH_ATTR) keep their values, to tell which changed.
 */

#include <NodeMonitor.h>

#include <Handler.h>
#include <Looper.h>
#include <Message.h>

#include "Attributes.h"
#include "NodeRefs.h"
#include "Volumes.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdio.h>
#include <string.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// Keeps a table of watched nodes, each with its watchers and last known state, and compares that
// state with what inotify reports. watch_node and stop_watching change the table on the caller's
// thread under fLock, and the first watch starts the reading thread. That thread maps a watch
// descriptor to its node through fByWatch, collects messages as Posts under the lock, and sends
// them after releasing it. Nodes found to be gone wait in fGone until a batch has been handled,
// because the event code holds references into the table.
struct Watcher {
	BMessenger target;
	uint32 flags;
};

// Has no destructor, so copies share the same descriptor number. The entry in fNodes is the owner,
// and _Drop closes pathFd when it erases that entry.
struct WatchedNode {
	node_ref ref;
	int pathFd = -1;
	// The inotify watch descriptor, or -1 while there is no watch.
	int wd = -1;
	// The stat as last seen; _NodeChanged compares against it and then replaces it.
	struct stat st;
	ino_t parent = -1;
	std::string name;
	std::map<std::string, ino_t> entries;     // a folder's, for B_WATCH_DIRECTORY
	std::map<std::string, std::string> attrs; // for B_WATCH_ATTR: name, then type and value
	std::vector<Watcher> watchers;

	// The union of what the watchers want. It shapes the inotify mask, while _Tell still tests
	// each watcher's own flags.
	uint32 Flags() const
	{
		uint32 flags = 0;
		for (const Watcher& watcher : watchers)
			flags |= watcher.flags;
		return flags;
	}
};

// A move out of a watched folder, waiting a moment for the other half of it.
struct PendingMove {
	// inotify gives both halves of one rename the same cookie, which is how they are paired.
	uint32 cookie;
	node_ref folder;
	std::string name;
	ino_t node;
	bigtime_t when;
};

struct Post {
	BMessenger target;
	BMessage message;
};

// In microseconds, so 20 ms.
const bigtime_t kMoveWait = 20000;

// Returns an empty string when the link cannot be read. readlink adds no NUL, so one byte of the
// buffer is kept back for it.
std::string
CurrentPath(int pathFd)
{
	char link[64];
	snprintf(link, sizeof(link), "/proc/self/fd/%d", pathFd);
	char path[B_PATH_NAME_LENGTH + 1];
	ssize_t length = readlink(link, path, sizeof(path) - 1);
	if (length < 0)
		return std::string();
	path[length] = '\0';
	return path;
}

// "/a/b" gives "/a" and "b"; "/a" gives "/" and "a", the case where cutting at the slash would
// leave an empty parent.
void
SplitPath(const std::string& path, std::string* parent, std::string* leaf)
{
	size_t slash = path.rfind('/');
	*parent = slash == 0 ? "/" : path.substr(0, slash);
	*leaf = path.substr(slash + 1);
}

// Uses lstat, so a symlink yields its own inode. A name that is already gone yields -1, which
// callers pass on as an unknown node.
ino_t
NodeOf(const std::string& path)
{
	struct stat st;
	return lstat(path.c_str(), &st) == 0 ? st.st_ino : (ino_t)-1;
}

std::map<std::string, std::string>
AttributesOf(int pathFd)
{
	std::map<std::string, std::string> values;
	std::vector<std::string> names;
	if (vkit::ListAttributes(pathFd, &names) != B_OK)
		return values;
	for (const std::string& name : names) {
		type_code type;
		std::string data;
		// The 4 bytes of the type code go in front of the data, so a change of type alone also
		// makes the values differ. An attribute that cannot be read is left out.
		if (vkit::ReadAttribute(pathFd, name.c_str(), &type, &data) == B_OK)
			values[name] = std::string((const char*)&type, 4) + data;
	}
	return values;
}

uint32
ChangedFields(const struct stat& before, const struct stat& after)
{
	uint32 fields = 0;
	if (before.st_mode != after.st_mode)
		fields |= B_STAT_MODE;
	if (before.st_uid != after.st_uid)
		fields |= B_STAT_UID;
	if (before.st_gid != after.st_gid)
		fields |= B_STAT_GID;
	if (before.st_size != after.st_size)
		fields |= B_STAT_SIZE;
	// Times are compared down to the nanosecond, so two changes within one second still differ.
	if (before.st_atim.tv_sec != after.st_atim.tv_sec
		|| before.st_atim.tv_nsec != after.st_atim.tv_nsec)
		fields |= B_STAT_ACCESS_TIME;
	if (before.st_mtim.tv_sec != after.st_mtim.tv_sec
		|| before.st_mtim.tv_nsec != after.st_mtim.tv_nsec)
		fields |= B_STAT_MODIFICATION_TIME;
	if (before.st_ctim.tv_sec != after.st_ctim.tv_sec
		|| before.st_ctim.tv_nsec != after.st_ctim.tv_nsec)
		fields |= B_STAT_CHANGE_TIME;
	return fields;
}

class Monitor {
public:
	static Monitor& Get()
	{
		// Never destroyed: its thread reads on until the program ends.
		static Monitor* sMonitor = new Monitor;
		return *sMonitor;
	}

	// Adds, changes or ends one target's interest in a node, or in volumes when ref is NULL. A
	// target has at most one Watcher per node: watching again replaces its flags and does not add
	// to them. With a NULL ref, flags other than B_WATCH_MOUNT are refused.
	status_t Watch(const node_ref* ref, uint32 flags, const BMessenger& target)
	{
		if (!target.IsValid())
			return B_BAD_VALUE;
		std::lock_guard<std::mutex> guard(fLock);
		status_t status = _Start();
		if (status != B_OK)
			return status;
		if (ref == NULL) {
			if (flags == B_STOP_WATCHING) {
				_RemoveMountWatcher(target);
				return B_OK;
			}
			if ((flags & ~(uint32)B_WATCH_MOUNT) != 0 || (flags & B_WATCH_MOUNT) == 0)
				return B_BAD_VALUE;
			_AddMountWatcher(target);
			return B_OK;
		}
		if ((flags & B_WATCH_MOUNT) != 0)
			_AddMountWatcher(target);
		flags &= ~(uint32)B_WATCH_MOUNT;

		auto found = fNodes.find(*ref);
		if (flags == B_STOP_WATCHING) {
			if (found == fNodes.end())
				return B_BAD_VALUE;
			auto& watchers = found->second.watchers;
			watchers.erase(std::remove_if(watchers.begin(), watchers.end(),
							   [&](const Watcher& w) { return w.target == target; }),
				watchers.end());
			return _Update(found->second);
		}
		if (found == fNodes.end()) {
			WatchedNode node;
			status = _Open(*ref, &node);
			if (status != B_OK)
				return status;
			found = fNodes.emplace(*ref, std::move(node)).first;
		}
		WatchedNode& node = found->second;
		bool had = false;
		for (Watcher& watcher : node.watchers) {
			if (watcher.target == target) {
				watcher.flags = flags;
				had = true;
			}
		}
		if (!had)
			node.watchers.push_back({target, flags});
		// The values must be known before the first change, or every existing attribute would
		// later be reported as created.
		if ((node.Flags() & B_WATCH_ATTR) != 0 && node.attrs.empty())
			node.attrs = AttributesOf(node.pathFd);
		return _Update(node);
	}

	status_t StopAll(const BMessenger& target)
	{
		std::lock_guard<std::mutex> guard(fLock);
		bool any = _RemoveMountWatcher(target);
		// The keys are copied first because _Update erases a node left without watchers, which
		// would invalidate an iterator over fNodes.
		std::vector<node_ref> refs;
		for (auto& entry : fNodes)
			refs.push_back(entry.first);
		for (const node_ref& ref : refs) {
			auto found = fNodes.find(ref);
			auto& watchers = found->second.watchers;
			size_t before = watchers.size();
			watchers.erase(std::remove_if(watchers.begin(), watchers.end(),
							   [&](const Watcher& w) { return w.target == target; }),
				watchers.end());
			any = any || watchers.size() < before;
			_Update(found->second);
		}
		// A target that was watching nothing gets B_BAD_VALUE.
		return any ? B_OK : B_BAD_VALUE;
	}

private:
	// Runs once in effect: fInotify stays at or above 0 after a success, while a failed
	// inotify_init1 leaves it negative and the next call tries again. The descriptors and the
	// volume list are set before the thread starts, since the loop uses them from its first pass.
	// Without the mount table fMounts is -1, and the loop polls inotify alone.
	status_t _Start()
	{
		if (fInotify >= 0)
			return B_OK;
		fInotify = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
		if (fInotify < 0)
			return _vkit_status_for_errno(errno);
		fMounts = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
		fVolumes = vkit::Volumes();
		std::thread(&Monitor::_Loop, this).detach();
		return B_OK;
	}

	status_t _Open(const node_ref& ref, WatchedNode* node)
	{
		std::string path;
		status_t status = vkit::PathForNode(ref, &path);
		if (status != B_OK)
			return status;
		node->ref = ref;
		node->pathFd = open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
		if (node->pathFd < 0)
			return _vkit_status_for_errno(errno);
		// The path may have come to name another node since it was looked up, so the opened
		// descriptor must match both inode and device.
		if (fstat(node->pathFd, &node->st) != 0 || node->st.st_ino != ref.node
			|| node->st.st_dev != ref.device) {
			close(node->pathFd);
			return B_ENTRY_NOT_FOUND;
		}
		std::string parent;
		SplitPath(path, &parent, &node->name);
		node->parent = NodeOf(parent);
		if (S_ISDIR(node->st.st_mode)) {
			if (DIR* dir = opendir(path.c_str())) {
				while (struct dirent* item = readdir(dir)) {
					if (strcmp(item->d_name, ".") != 0 && strcmp(item->d_name, "..") != 0)
						node->entries[item->d_name] = item->d_ino;
				}
				closedir(dir);
			}
		}
		return B_OK;
	}

	// Sets the node's inotify mask from what its watchers want; drops a node nobody watches.
	status_t _Update(WatchedNode& node)
	{
		uint32 flags = node.Flags();
		if (node.watchers.empty()) {
			_Drop(node.ref);
			return B_OK;
		}
		// IN_DONT_FOLLOW puts the watch on a symlink itself, not on its target. IN_EXCL_UNLINK
		// stops events for entries of a folder once they are unlinked.
		uint32 mask = IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF | IN_DONT_FOLLOW
			| IN_EXCL_UNLINK;
		if ((flags & B_WATCH_INTERIM_STAT) != 0)
			mask |= IN_MODIFY;
		if ((flags & B_WATCH_DIRECTORY) != 0 && S_ISDIR(node.st.st_mode))
			mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
		std::string path = CurrentPath(node.pathFd);
		// Adding a watch for an inode that already has one returns the same descriptor and
		// replaces its mask, so this call serves both new and changed watches.
		int wd = path.empty() ? -1 : inotify_add_watch(fInotify, path.c_str(), mask);
		if (wd < 0) {
			// ENOSPC here means the limit on inotify watches was reached, not a full disk. A node
			// that never had a watch is dropped; one that had keeps its old watch and mask.
			status_t status =
				errno == ENOSPC ? (status_t)B_NO_MORE_FDS : _vkit_status_for_errno(errno);
			if (node.wd < 0)
				_Drop(node.ref);
			return path.empty() ? (status_t)B_ENTRY_NOT_FOUND : status;
		}
		node.wd = wd;
		fByWatch[wd] = node.ref;
		return B_OK;
	}

	// ref may be the field inside the very node being erased, so it is used only for the lookup
	// and not after the erase.
	void _Drop(const node_ref& ref)
	{
		auto found = fNodes.find(ref);
		if (found == fNodes.end())
			return;
		if (found->second.wd >= 0) {
			inotify_rm_watch(fInotify, found->second.wd);
			fByWatch.erase(found->second.wd);
		}
		close(found->second.pathFd);
		fNodes.erase(found);
	}

	void _AddMountWatcher(const BMessenger& target)
	{
		if (std::find(fMountWatchers.begin(), fMountWatchers.end(), target)
			== fMountWatchers.end())
			fMountWatchers.push_back(target);
	}

	bool _RemoveMountWatcher(const BMessenger& target)
	{
		auto found = std::find(fMountWatchers.begin(), fMountWatchers.end(), target);
		if (found == fMountWatchers.end())
			return false;
		fMountWatchers.erase(found);
		return true;
	}

	BMessage _Message(int32 opcode, const node_ref& ref)
	{
		BMessage message(B_NODE_MONITOR);
		message.AddInt32("opcode", opcode);
		message.AddInt32("device", (int32)ref.device);
		message.AddInt64("node", (int64)ref.node);
		return message;
	}

	// Only queues the message; _Loop sends it once the lock is released.
	void _Tell(
		const WatchedNode& node, uint32 flag, const BMessage& message, std::vector<Post>& posts)
	{
		for (const Watcher& watcher : node.watchers) {
			if ((watcher.flags & flag) != 0)
				posts.push_back({watcher.target, message});
		}
	}

	void _EntryMessage(int32 opcode, const WatchedNode& folder, const std::string& name,
		ino_t entry, std::vector<Post>& posts)
	{
		BMessage message = _Message(opcode, node_ref(folder.ref.device, entry));
		message.AddInt64("directory", (int64)folder.ref.node);
		message.AddString("name", name.c_str());
		_Tell(folder, B_WATCH_DIRECTORY, message, posts);
	}

	// Builds one message from either or both halves of a move. A NULL from or to stands for a
	// folder that is not watched, and its directory is given as -1. The name is the new one when
	// the destination is known, otherwise the old one.
	void _Moved(const PendingMove* from, WatchedNode* to, const std::string& name, ino_t entry,
		std::vector<Post>& posts)
	{
		dev_t device = to != NULL ? to->ref.device : from->folder.device;
		BMessage message = _Message(B_ENTRY_MOVED, node_ref(device, entry));
		message.AddInt64("from directory", from != NULL ? (int64)from->folder.node : -1);
		message.AddInt64("to directory", to != NULL ? (int64)to->ref.node : -1);
		message.AddString("name", (to != NULL ? name : from->name).c_str());
		if (from != NULL)
			message.AddString("from name", from->name.c_str());
		std::vector<Post> mine;
		if (from != NULL) {
			auto folder = fNodes.find(from->folder);
			if (folder != fNodes.end())
				_Tell(folder->second, B_WATCH_DIRECTORY, message, mine);
		}
		if (to != NULL)
			_Tell(*to, B_WATCH_DIRECTORY, message, mine);
		// A watcher of both folders hears of the move once.
		for (Post& post : mine) {
			// Looks back over at most as many posts as this move can add. With posts empty and
			// mine holding target A twice, the first A is queued; for the second, min(1, 2) = 1
			// post is examined, it matches, and A is skipped.
			bool again = std::any_of(posts.end() - std::min(posts.size(), mine.size()),
				posts.end(), [&](const Post& other) {
					return other.target == post.target && other.message.what == B_NODE_MONITOR
						&& other.message.FindInt32("opcode") == B_ENTRY_MOVED
						&& other.message.FindInt64("node") == (int64)entry;
				});
			if (!again)
				posts.push_back(post);
		}
	}

	void _NodeChanged(WatchedNode& node, uint32 mask, std::vector<Post>& posts)
	{
		struct stat now;
		if (fstat(node.pathFd, &now) != 0)
			return;
		uint32 flags = node.Flags();
		// The held descriptor keeps fstat working after the last name is gone, and a link count of
		// 0 shows it. The removal is then reported in place of a stat or attribute change.
		if (now.st_nlink == 0 && !S_ISDIR(now.st_mode)) {
			_Removed(node, posts);
			return;
		}
		uint32 fields = ChangedFields(node.st, now);
		node.st = now;
		bool attributesChanged = false;
		if ((flags & B_WATCH_ATTR) != 0 && (mask & IN_ATTRIB) != 0) {
			std::map<std::string, std::string> attrs = AttributesOf(node.pathFd);
			for (const auto& entry : attrs) {
				auto before = node.attrs.find(entry.first);
				// An attribute with the same type and value as before is passed over; what is left
				// is either new or changed.
				if (before != node.attrs.end() && before->second == entry.second)
					continue;
				BMessage message = _Message(B_ATTR_CHANGED, node.ref);
				message.AddString("attr", entry.first.c_str());
				message.AddInt32(
					"cause", before == node.attrs.end() ? B_ATTR_CREATED : B_ATTR_CHANGED);
				_Tell(node, B_WATCH_ATTR, message, posts);
				attributesChanged = true;
			}
			for (const auto& entry : node.attrs) {
				if (attrs.count(entry.first) != 0)
					continue;
				BMessage message = _Message(B_ATTR_CHANGED, node.ref);
				message.AddString("attr", entry.first.c_str());
				message.AddInt32("cause", B_ATTR_REMOVED);
				_Tell(node, B_WATCH_ATTR, message, posts);
				attributesChanged = true;
			}
			// The new values become the base for the next comparison.
			node.attrs.swap(attrs);
		}
		// Writing an attribute touches only the change time: that is no change of the stat.
		if (attributesChanged && (fields & ~(uint32)B_STAT_CHANGE_TIME) == 0)
			fields = 0;
		if ((mask & IN_MODIFY) != 0)
			fields |= B_STAT_INTERIM_UPDATE;
		// Closing after a write is reported even when fields is 0, since earlier events may
		// already have moved node.st up to date. IN_MODIFY goes to those who asked for interim
		// updates, the rest to B_WATCH_STAT.
		if (fields != 0 || (mask & IN_CLOSE_WRITE) != 0) {
			BMessage message = _Message(B_STAT_CHANGED, node.ref);
			message.AddInt32("fields", (int32)fields);
			_Tell(node, (mask & IN_MODIFY) != 0 ? B_WATCH_INTERIM_STAT : B_WATCH_STAT, message,
				posts);
		}
	}

	void _Removed(WatchedNode& node, std::vector<Post>& posts)
	{
		BMessage message = _Message(B_ENTRY_REMOVED, node.ref);
		message.AddInt64("directory", (int64)node.parent);
		message.AddString("name", node.name.c_str());
		_Tell(node, B_WATCH_NAME, message, posts);
		// The node is only marked here, as _Event still uses its reference; _Loop drops it at the
		// end of the batch.
		fGone.push_back(node.ref);
	}

	void _SelfMoved(WatchedNode& node, std::vector<Post>& posts)
	{
		std::string path = CurrentPath(node.pathFd);
		if (path.empty() || path[0] != '/')
			return;
		std::string parent, leaf;
		SplitPath(path, &parent, &leaf);
		// The old parent goes into the message before node.parent is overwritten, and likewise the
		// old name before node.name.
		BMessage message = _Message(B_ENTRY_MOVED, node.ref);
		message.AddInt64("from directory", (int64)node.parent);
		node.parent = NodeOf(parent);
		message.AddInt64("to directory", (int64)node.parent);
		message.AddString("name", leaf.c_str());
		message.AddString("from name", node.name.c_str());
		node.name = leaf;
		vkit::RememberNode(node.ref, path);
		_Tell(node, B_WATCH_NAME, message, posts);
	}

	// Handles one event, whose mask may hold several bits. Events can still arrive for a watch
	// that _Drop has removed; their descriptor is no longer in fByWatch, and they end at the first
	// lookup.
	void _Event(const struct inotify_event& event, std::vector<Post>& posts)
	{
		auto watch = fByWatch.find(event.wd);
		if (watch == fByWatch.end())
			return;
		auto found = fNodes.find(watch->second);
		if (found == fNodes.end())
			return;
		WatchedNode& node = found->second;
		std::string name = event.len > 0 ? event.name : "";
		// The kernel has already removed this watch, so wd is set to -1 to keep _Drop from
		// removing it again.
		if ((event.mask & IN_IGNORED) != 0) {
			fByWatch.erase(event.wd);
			node.wd = -1;
			fGone.push_back(node.ref);
			return;
		}
		if ((event.mask & IN_CREATE) != 0) {
			ino_t entry = NodeOf(CurrentPath(node.pathFd) + "/" + name);
			node.entries[name] = entry;
			_EntryMessage(B_ENTRY_CREATED, node, name, entry, posts);
		}
		if ((event.mask & IN_DELETE) != 0) {
			// An entry missing from the map is reported with node -1.
			ino_t entry = node.entries.count(name) != 0 ? node.entries[name] : (ino_t)-1;
			node.entries.erase(name);
			_EntryMessage(B_ENTRY_REMOVED, node, name, entry, posts);
		}
		if ((event.mask & IN_MOVED_FROM) != 0) {
			ino_t entry = node.entries.count(name) != 0 ? node.entries[name] : (ino_t)-1;
			node.entries.erase(name);
			fPending.push_back({event.cookie, node.ref, name, entry, system_time()});
		}
		if ((event.mask & IN_MOVED_TO) != 0) {
			ino_t entry = NodeOf(CurrentPath(node.pathFd) + "/" + name);
			node.entries[name] = entry;
			auto from = std::find_if(fPending.begin(), fPending.end(),
				[&](const PendingMove& move) { return move.cookie == event.cookie; });
			if (from != fPending.end()) {
				// Copied before the erase, which would leave a pointer into fPending dangling.
				PendingMove move = *from;
				fPending.erase(from);
				_Moved(&move, &node, name, entry, posts);
			} else {
				_Moved(NULL, &node, name, entry, posts);
			}
		}
		if ((event.mask & (IN_ATTRIB | IN_CLOSE_WRITE | IN_MODIFY)) != 0)
			_NodeChanged(node, event.mask, posts);
		if ((event.mask & IN_MOVE_SELF) != 0)
			_SelfMoved(node, posts);
		// The search of fGone keeps a node already reported as removed in this batch from being
		// reported again.
		if ((event.mask & IN_DELETE_SELF) != 0
			&& std::find(fGone.begin(), fGone.end(), node.ref) == fGone.end())
			_Removed(node, posts);
	}

	// Moves whose other half never came went out of what the kit watches.
	void _FlushMoves(bigtime_t olderThan, std::vector<Post>& posts)
	{
		for (auto move = fPending.begin(); move != fPending.end();) {
			// With a move queued at 1000000, a pass at 1015000 has olderThan 995000 and keeps it;
			// a pass at 1021000 has 1001000 and reports it with no destination.
			if (move->when > olderThan) {
				++move;
				continue;
			}
			PendingMove left = *move;
			move = fPending.erase(move);
			_Moved(&left, NULL, left.name, left.node, posts);
		}
	}

	// Compares the volumes now with those of the last pass, by device number alone. A device
	// present in both lists yields no message, even if its mount point changed.
	void _MountsChanged(std::vector<Post>& posts)
	{
		std::vector<vkit::VolumeInfo> now = vkit::Volumes();
		auto has = [](const std::vector<vkit::VolumeInfo>& list, dev_t device) {
			return std::any_of(list.begin(), list.end(),
				[device](const vkit::VolumeInfo& v) { return v.device == device; });
		};
		for (const vkit::VolumeInfo& volume : now) {
			if (has(fVolumes, volume.device))
				continue;
			BMessage message(B_NODE_MONITOR);
			message.AddInt32("opcode", B_DEVICE_MOUNTED);
			message.AddInt32("new device", (int32)volume.device);
			std::string parent, leaf;
			SplitPath(volume.mountPoint, &parent, &leaf);
			struct stat st;
			// "device" and "directory" describe the folder that holds the mount point, while "new
			// device" is the volume itself. If that folder cannot be examined, both fields are
			// left out.
			if (stat(parent.c_str(), &st) == 0) {
				message.AddInt32("device", (int32)st.st_dev);
				message.AddInt64("directory", (int64)st.st_ino);
			}
			for (const BMessenger& target : fMountWatchers)
				posts.push_back({target, message});
		}
		for (const vkit::VolumeInfo& volume : fVolumes) {
			if (has(now, volume.device))
				continue;
			BMessage message(B_NODE_MONITOR);
			message.AddInt32("opcode", B_DEVICE_UNMOUNTED);
			message.AddInt32("device", (int32)volume.device);
			for (const BMessenger& target : fMountWatchers)
				posts.push_back({target, message});
		}
		fVolumes.swap(now);
	}

	void _Loop()
	{
		pthread_setname_np(pthread_self(), "node monitor");
		// The alignment lets the bytes be read in place as inotify_event structures.
		alignas(struct inotify_event) char buffer[16384];
		while (true) {
			struct pollfd fds[2] = {{fInotify, POLLIN, 0}, {fMounts, POLLPRI, 0}};
			int timeout;
			{
				std::lock_guard<std::mutex> guard(fLock);
				// While a move is pending, poll wakes after 20000 / 1000 + 1 = 21 ms, just past
				// the wait, so that _FlushMoves can report it. Otherwise it sleeps until something
				// happens.
				timeout = fPending.empty() ? -1 : (int)(kMoveWait / 1000) + 1;
			}
			int ready = poll(fds, fMounts >= 0 ? 2 : 1, timeout);
			if (ready < 0 && errno != EINTR)
				return;
			std::vector<Post> posts;
			{
				std::lock_guard<std::mutex> guard(fLock);
				if ((fds[0].revents & POLLIN) != 0) {
					ssize_t length;
					// The descriptor is non-blocking, so the loop ends when the queue is empty.
					// Events vary in length: each is followed by len bytes of name, which the step
					// to the next must include.
					while ((length = read(fInotify, buffer, sizeof(buffer))) > 0) {
						for (ssize_t offset = 0; offset < length;) {
							const struct inotify_event* event =
								(const struct inotify_event*)(buffer + offset);
							_Event(*event, posts);
							offset += sizeof(struct inotify_event) + event->len;
						}
					}
				}
				if (fMounts >= 0 && (fds[1].revents & (POLLPRI | POLLERR)) != 0) {
					// The table says it changed until it is read again.
					lseek(fMounts, 0, SEEK_SET);
					while (read(fMounts, buffer, sizeof(buffer)) > 0) {
					}
					_MountsChanged(posts);
				}
				// Runs after the events are read, so a second half that has just arrived is paired
				// before its move can expire.
				_FlushMoves(system_time() - kMoveWait, posts);
				for (const node_ref& ref : fGone)
					_Drop(ref);
				fGone.clear();
			}
			// Sent without fLock, so a slow delivery does not hold up callers of watch_node. A
			// target may therefore still receive a message collected just before its stop_watching
			// returned.
			for (Post& post : posts)
				post.target.SendMessage(&post.message, (BHandler*)NULL, 0);
		}
	}

	// Taken by Watch, StopAll and _Loop around their calls to the other private methods, which do
	// not lock it themselves. It is not recursive, so locking it in one of those would deadlock.
	std::mutex fLock;
	int fInotify = -1;
	int fMounts = -1;
	std::map<node_ref, WatchedNode> fNodes;
	// Holds keys, not pointers, so an entry whose node is gone simply fails the lookup in fNodes.
	std::map<int, node_ref> fByWatch;
	std::vector<PendingMove> fPending;
	std::vector<node_ref> fGone;
	std::vector<BMessenger> fMountWatchers;
	std::vector<vkit::VolumeInfo> fVolumes;
};

} // namespace


// The target must be valid; B_STOP_WATCHING as flags ends its interest in this one node, while
// stop_watching ends all of it.
status_t
watch_node(const node_ref* node, uint32 flags, BMessenger target)
{
	return Monitor::Get().Watch(node, flags, target);
}


status_t
watch_node(const node_ref* node, uint32 flags, const BHandler* handler, const BLooper* looper)
{
	return watch_node(node, flags, BMessenger(handler, looper));
}


status_t
stop_watching(BMessenger target)
{
	return Monitor::Get().StopAll(target);
}


status_t
stop_watching(const BHandler* handler, const BLooper* looper)
{
	return stop_watching(BMessenger(handler, looper));
}
