/*
 * Attributes kept as extended attributes (the layout is described in
 * fs_attr.h), for a node open as a descriptor. A descriptor opened only as
 * a path (a node that cannot be read, a link) is reached through its
 * /proc/self/fd name. Errors are status codes.
 */
#ifndef _VKIT_ATTRIBUTES_H
#define _VKIT_ATTRIBUTES_H

#include <SupportDefs.h>

#include <string>
#include <vector>

namespace vkit {

// Larger than any value a file system of Linux keeps in one attribute (with its type).
const size_t kMaxAttributeSize = 64 * 1024;

status_t ReadAttribute(int fd, const char* name, type_code* type, std::string* data);
status_t WriteAttribute(int fd, const char* name, type_code type, const std::string& data);
status_t RemoveAttribute(int fd, const char* name);
status_t ListAttributes(int fd, std::vector<std::string>* names);

} // namespace vkit

#endif /* _VKIT_ATTRIBUTES_H */
