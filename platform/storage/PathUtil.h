/* Path text helpers shared by the storage classes. */
#ifndef _VKIT_PATH_UTIL_H
#define _VKIT_PATH_UTIL_H

#include <string>

namespace vkit {

/* The absolute, normalised form of a path: relative to the current directory, no "//",
 * "." or "..", no trailing slash. "" for an empty path. */
std::string NormalizePath(const std::string& path);
/* The folder part and the leaf of a normalised path ("/" has the leaf "."). */
std::string ParentOf(const std::string& normalized);
std::string LeafOf(const std::string& normalized);
char* CopyString(const std::string& text);
/* $HOME, else the user's home in the password database, else "/". */
std::string HomePath();
/* One of the XDG user directories as user-dirs.dirs in the configuration folder names it
 * (XDG_<name>_DIR="$HOME/..."), else $HOME/<fallback>. */
std::string UserDirectory(const char* name, const char* fallback);

} // namespace vkit

#endif /* _VKIT_PATH_UTIL_H */
