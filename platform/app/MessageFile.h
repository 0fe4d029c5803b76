/*
 * A message kept in a file, flattened: the kit's settings and shared state. Not part of the
 * platform's API.
 */
#ifndef _VKIT_MESSAGE_FILE_H
#define _VKIT_MESSAGE_FILE_H

#include <Message.h>

#include <string>

namespace vkit {

// Writes the message to a new file beside path (its folder made first) and renames it over
// path once it is whole, so that a reader finds the old message or the new one, never part.
status_t WriteMessageFile(const std::string& path, const BMessage& message);
// B_OK with the message, or an error with it emptied.
status_t ReadMessageFile(const std::string& path, BMessage* message);

} // namespace vkit

#endif // _VKIT_MESSAGE_FILE_H
