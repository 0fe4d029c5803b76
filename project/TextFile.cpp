// Writing a text file whole, and the outcome of a write.
#include "TextFile.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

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


std::atomic<TextFile::StepHook> sStepHook(NULL);


// The file that path names in the end, through any symbolic links (at most
// 40, as the system follows). A link to nowhere names the file to create.
BString
_FinalTarget(const char* path)
{
	BString current(path);
	for (int i = 0; i < 40; i++) {
		struct stat info;
		if (lstat(current.String(), &info) != 0 || !S_ISLNK(info.st_mode))
			break;
		char link[PATH_MAX];
		ssize_t length = readlink(current.String(), link, sizeof(link) - 1);
		if (length <= 0)
			break;
		link[length] = '\0';
		if (link[0] == '/') {
			current = link;
		} else {
			current.Truncate(current.FindLast('/') + 1);
			current << link;
		}
	}
	return current;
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


TextFile::StepHook
TextFile::SetStepHook(StepHook hook)
{
	return sStepHook.exchange(hook);
}


TextFile::TextFile(const char* path, int mode) :
	fPath(path),
	fDescriptor(-1),
	fReplacing(false)
{
	_Open(mode);
}


TextFile::~TextFile()
{
	_Abandon();
}


void
TextFile::_Open(int mode)
{
	fTarget = _FinalTarget(fPath.String());
	if (!_Hook(kCreate))
		return;

	struct stat old;
	bool exists = stat(fTarget.String(), &old) == 0;
	if (exists && !S_ISREG(old.st_mode)) {
		// Nothing can be renamed over a device; a folder is refused by the
		// open. A FIFO without a reader is refused too, instead of waiting.
		do {
			fDescriptor = open(fTarget.String(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
		} while (fDescriptor < 0 && errno == EINTR);
		if (fDescriptor < 0) {
			_Fail(errno);
			return;
		}
		fcntl(fDescriptor, F_SETFL, fcntl(fDescriptor, F_GETFL) & ~O_NONBLOCK);
		return;
	}

	BString folder = fTarget;
	int32 slash = folder.FindLast('/');
	BString base = slash >= 0 ? BString(fTarget.String() + slash + 1) : fTarget;
	folder.Truncate(slash >= 0 ? slash + 1 : 0);
	base.Truncate(32);
	static std::atomic<uint32> sCounter(0);
	for (int tries = 0; fDescriptor < 0 && tries < 100; tries++) {
		fTemporary.SetToFormat("%s.%s.new-%x-%x", folder.String(), base.String(),
			(unsigned)getpid(), (unsigned)sCounter.fetch_add(1));
		// The creation mode is cut by the umask, as for any new file.
		fDescriptor = open(fTemporary.String(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (fDescriptor < 0 && errno != EEXIST && errno != EINTR)
			break;
	}
	if (fDescriptor < 0) {
		int error = errno;
		fTemporary = "";
		_Fail(error);
		return;
	}
	fReplacing = exists;
	if (exists) {
		// The new file takes the old one's place with its owner, where that
		// can be kept, and its mode.
		if (old.st_uid != geteuid() || old.st_gid != getegid())
			(void)fchown(fDescriptor, old.st_uid, old.st_gid);
		if (mode < 0)
			mode = old.st_mode & 07777;
	}
	if (mode >= 0 && fchmod(fDescriptor, mode) != 0)
		_Fail(errno);
}


bool
TextFile::Write(const char* data, size_t length)
{
	if (fResult.IsOk() && length > 0)
		_Hook(kWrite);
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
	if (fDescriptor < 0) {
		_Abandon();
		return fResult;
	}
	// Only an old file's place needs the new data on the disk first: a crash
	// could otherwise leave an empty file where the old one was. A file that
	// is new has nothing to lose.
	if (fResult.IsOk() && !fTemporary.IsEmpty() && _Hook(kFlush) && fReplacing) {
		while (fdatasync(fDescriptor) != 0) {
			if (errno != EINTR) {
				_Fail(errno);
				break;
			}
		}
	}
	// A failed close can be the first sign of a full disk (network file
	// systems write late), so it counts. It is not retried: the descriptor is
	// gone either way.
	if (close(fDescriptor) != 0)
		_Fail(errno);
	fDescriptor = -1;
	if (fResult.IsOk() && !fTemporary.IsEmpty() && _Hook(kReplace)) {
		if (rename(fTemporary.String(), fTarget.String()) == 0)
			fTemporary = "";
		else
			_Fail(errno);
	}
	_Abandon();
	return fResult;
}


void
TextFile::_Abandon()
{
	if (fDescriptor >= 0) {
		close(fDescriptor);
		fDescriptor = -1;
	}
	if (!fTemporary.IsEmpty()) {
		unlink(fTemporary.String());
		fTemporary = "";
	}
}


bool
TextFile::_Hook(Step step)
{
	StepHook hook = sStepHook.load();
	int error = hook != NULL ? hook(fPath.String(), step) : 0;
	if (error != 0)
		_Fail(error);
	return fResult.IsOk();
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
