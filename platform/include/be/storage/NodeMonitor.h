/*
 * Node monitoring: B_NODE_MONITOR messages to a target about changes of a
 * node, of the entries of a folder, or of the volumes mounted. Each message
 * has "opcode" and, as it needs, "device" (int32), "directory", "node",
 * "from directory", "to directory" (int64), "name", "from name", "fields"
 * (which parts of the stat changed), "attr" and "cause", "new device":
 *
 *   B_ENTRY_CREATED     an entry made in a watched folder
 *   B_ENTRY_REMOVED     an entry gone from a watched folder, or the watched
 *                       node itself (B_WATCH_NAME)
 *   B_ENTRY_MOVED       an entry renamed or moved, in or out of a watched
 *                       folder, or the watched node (B_WATCH_NAME); a side
 *                       the kit does not watch is -1
 *   B_STAT_CHANGED      owner, permissions, times, or the data once written
 *                       (B_WATCH_STAT; every write with B_WATCH_INTERIM_STAT,
 *                       with B_STAT_INTERIM_UPDATE in "fields")
 *   B_ATTR_CHANGED      an attribute written or removed (B_WATCH_ATTR)
 *   B_DEVICE_MOUNTED, B_DEVICE_UNMOUNTED   volumes (B_WATCH_MOUNT, no node)
 *
 * On this system the kit watches through inotify: a node_ref must be one
 * the kit handed out (from a BNode, a BEntry or an entry_ref of this
 * program), as it finds the node by where it saw it; another gives
 * B_ENTRY_NOT_FOUND. Messages are sent without waiting: a target whose
 * queue is full misses them.
 */
#ifndef _NODE_MONITOR_H
#define _NODE_MONITOR_H

#include <BeBuild.h>
#include <StorageDefs.h>
#include <Node.h>
#include <Messenger.h>

class BHandler;
class BLooper;

enum {
	B_STOP_WATCHING = 0x0000,
	B_WATCH_NAME = 0x0001,
	B_WATCH_STAT = 0x0002,
	B_WATCH_ATTR = 0x0004,
	B_WATCH_DIRECTORY = 0x0008,
	B_WATCH_ALL = 0x000f,
	B_WATCH_MOUNT = 0x0010,
	B_WATCH_INTERIM_STAT = 0x0020,
	B_WATCH_CHILDREN = 0x0040
};

#define B_ENTRY_CREATED 1
#define B_ENTRY_REMOVED 2
#define B_ENTRY_MOVED 3
#define B_STAT_CHANGED 4
#define B_ATTR_CHANGED 5
#define B_DEVICE_MOUNTED 6
#define B_DEVICE_UNMOUNTED 7

/* The "fields" of B_STAT_CHANGED. */
enum {
	B_STAT_MODE = 0x0001,
	B_STAT_UID = 0x0002,
	B_STAT_GID = 0x0004,
	B_STAT_SIZE = 0x0008,
	B_STAT_ACCESS_TIME = 0x0010,
	B_STAT_MODIFICATION_TIME = 0x0020,
	B_STAT_CREATION_TIME = 0x0040,
	B_STAT_CHANGE_TIME = 0x0080,
	B_STAT_INTERIM_UPDATE = 0x1000
};

/* The "cause" of B_ATTR_CHANGED. */
enum {
	B_ATTR_CREATED = 1,
	B_ATTR_REMOVED = 2
};

status_t watch_node(const node_ref* node, uint32 flags, BMessenger target);
status_t watch_node(
	const node_ref* node, uint32 flags, const BHandler* handler, const BLooper* looper = NULL);
status_t stop_watching(BMessenger target);
status_t stop_watching(const BHandler* handler, const BLooper* looper = NULL);

#endif /* _NODE_MONITOR_H */
