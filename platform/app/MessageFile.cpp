/* Messages kept flattened in files, replaced whole through a temporary file. */

#include "MessageFile.h"

#include <Directory.h>
#include <File.h>

#include <errno.h>
#include <stdio.h>
#include <unistd.h>

namespace vkit {

// Saves a flattened message by writing it whole to a temporary file and renaming that over the
// target, and reads it back. Both functions return the first error they meet; a failed write or
// rename also removes the temporary file.
status_t
WriteMessageFile(const std::string& path, const BMessage& message)
{
	size_t slash = path.rfind('/');
	if (path.empty() || slash == std::string::npos)
		return B_BAD_VALUE;
	// For "/a/b" the folder is "/a"; for "/b" the slash is at 0 and the substring would be empty,
	// hence "/".
	status_t status = create_directory(slash == 0 ? "/" : path.substr(0, slash).c_str(), 0755);
	if (status != B_OK)
		return status;
	// The process id keeps two processes saving the same path off each other's temporary file.
	std::string temporary = path + ".new" + std::to_string((long)getpid());
	{
		BFile file(temporary.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
		status = file.InitCheck();
		if (status == B_OK)
			status = message.Flatten(&file);
		if (status != B_OK) {
			unlink(temporary.c_str());
			return status;
		}
	}
	// The block above has closed the file by now.
	if (rename(temporary.c_str(), path.c_str()) != 0) {
		// Taken before unlink(), which may change errno.
		status = B_FROM_POSIX_ERROR(errno);
		unlink(temporary.c_str());
		return status;
	}
	return B_OK;
}

status_t
ReadMessageFile(const std::string& path, BMessage* message)
{
	BFile file(path.c_str(), B_READ_ONLY);
	status_t status = file.InitCheck();
	if (status == B_OK)
		status = message->Unflatten(&file);
	if (status != B_OK)
		message->MakeEmpty();
	return status;
}

} // namespace vkit
