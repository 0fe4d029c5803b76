/*
 * Linux cannot open a node by its device and inode numbers, so the kit
 * remembers where it last saw each node that it handed out a node_ref for
 * (a node's or an entry's own, an entry_ref's folder): watch_node() and the
 * node_ref forms of the storage classes find the node's path here, checked
 * against the node found at that path now.
 */
#ifndef _VKIT_NODE_REFS_H
#define _VKIT_NODE_REFS_H

#include <Node.h>

#include <string>

namespace vkit {

void RememberNode(const node_ref& ref, const std::string& path);
/* The path of the node now, or B_ENTRY_NOT_FOUND when it is not known or has moved. */
status_t PathForNode(const node_ref& ref, std::string* path);

} // namespace vkit

#endif /* _VKIT_NODE_REFS_H */
