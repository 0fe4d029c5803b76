/*
 * Node monitoring: messages about changes of nodes and folders.
 */
#ifndef _NODE_MONITOR_H
#define _NODE_MONITOR_H

#include <BeBuild.h>
#include <StorageDefs.h>
#include <Node.h>
#include <Messenger.h>

#endif /* _NODE_MONITOR_H */
