/*
 * The user's MIME database, as Mime.h describes it: one flattened message
 * per installed type, at ROOT/SUPERTYPE/SUBTYPE (lower case; "." and "%"
 * written as "%2e" and "%25", so that no type names a file elsewhere), a
 * supertype's own at ROOT/SUPERTYPE/(supertype). Files are replaced whole,
 * never left half written.
 */
#ifndef _VKIT_MIME_DATABASE_H
#define _VKIT_MIME_DATABASE_H

#include <Message.h>

#include <string>
#include <vector>

namespace vkit {

/* ROOT: $XDG_DATA_HOME/vilo/mime, else ~/.local/share/vilo/mime. */
std::string MimeRoot();
status_t ReadMimeRecord(const char* type, BMessage* record);
status_t WriteMimeRecord(const char* type, const BMessage& record);
status_t DeleteMimeRecord(const char* type);
/* The installed types below a supertype (all when NULL), or the supertypes. */
std::vector<std::string> InstalledTypes(const char* supertype);
std::vector<std::string> InstalledSupertypes();

} // namespace vkit

#endif /* _VKIT_MIME_DATABASE_H */
