#include "TextFile.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <Errors.h>


namespace {

// strerror_r comes in two shapes; either way this gives the message.
[[maybe_unused]] const char*
_ReasonText(int result, const char* buffer)
{
	return result == 0 ? buffer : "Unknown error";
}


[[maybe_unused]] const char*
_ReasonText(const char* result, const char*)
{
	return result;
}

} // namespace


WriteResult
WriteResult::Failure(const char* path, int error)
{
	char buffer[256];
	buffer[0] = '\0';
	const char* reason = _ReasonText(strerror_r(error, buffer, sizeof(buffer)), buffer);
	return Failure(path, _vkit_status_for_errno(error), reason);
}


WriteResult
WriteResult::Failure(const char* path, status_t status, const char* reason)
{
	WriteResult result;
	result.fStatus = status != B_OK ? status : B_ERROR;
	result.fPath = path;
	result.fReason = reason;
	return result;
}


BString
WriteResult::AlertText() const
{
	BString text("Could not write ");
	text << fPath << ".\n\n" << fReason;
	return text;
}


TextFile::TextFile(const char* path, int mode) :
	fPath(path),
	fDescriptor(-1)
{
	do {
		fDescriptor =
			open(fPath.String(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode < 0 ? 0666 : mode);
	} while (fDescriptor < 0 && errno == EINTR);
	if (fDescriptor < 0) {
		_Fail(errno);
		return;
	}
	// The creation mode is cut by the umask and ignored for a file that
	// exists already; an exact mode needs its own call.
	if (mode >= 0 && fchmod(fDescriptor, mode) != 0)
		_Fail(errno);
}


TextFile::~TextFile()
{
	if (fDescriptor >= 0)
		close(fDescriptor);
}


bool
TextFile::Write(const char* data, size_t length)
{
	while (fResult.IsOk() && length > 0) {
		ssize_t written = write(fDescriptor, data, length);
		if (written < 0) {
			if (errno == EINTR)
				continue;
			_Fail(errno);
			break;
		}
		data += written;
		length -= written;
	}
	return fResult.IsOk();
}


WriteResult
TextFile::Close()
{
	if (fDescriptor >= 0) {
		// A failed close can be the first sign of a full disk (network file
		// systems write late), so it counts. It is not retried: the
		// descriptor is gone either way.
		if (close(fDescriptor) != 0)
			_Fail(errno);
		fDescriptor = -1;
	}
	return fResult;
}


void
TextFile::_Fail(int error)
{
	if (fResult.IsOk())
		fResult = WriteResult::Failure(fPath.String(), error);
}


WriteResult
WriteTextFile(const char* path, const BString& text, int mode)
{
	TextFile file(path, mode);
	file.Write(text);
	return file.Close();
}
