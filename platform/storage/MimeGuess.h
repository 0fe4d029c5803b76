/*
 * The system's MIME database (shared-mime-info): the globs2 patterns of
 * file names and the magic rules of file data, read once from
 * $XDG_DATA_HOME/mime and each $XDG_DATA_DIRS/mime.
 */
#ifndef _VKIT_MIME_GUESS_H
#define _VKIT_MIME_GUESS_H

#include <stddef.h>

#include <string>

namespace vkit {

/* The type a file name's patterns give, or "". */
std::string GuessTypeForName(const char* name);
/* The type a file's first bytes give by the magic rules, else "text/plain" for what reads as
 * text, else "". */
std::string GuessTypeForData(const void* data, size_t length);
/* How many bytes of a file the magic rules look at. */
size_t MagicLength();

} // namespace vkit

#endif /* _VKIT_MIME_GUESS_H */
