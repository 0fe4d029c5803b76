/* BFile: regular files as positioned streams. */

#include <File.h>

#include <Directory.h>
#include <Entry.h>

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>


// Opens files on the descriptor inherited from BNode and reads, writes and positions through it.
// The SetTo() forms end in the one taking a plain path, which reduces the open mode to flags for
// open() and records them in fMode for IsReadable() and IsWritable(). Read() and Write() advance
// the descriptor's position, while ReadAt() and WriteAt() leave it alone. Methods using the
// descriptor first check fStatus and return it when the file is not open, so a result may be an
// error code instead of a size or position.
BFile::BFile() :
	fMode(0)
{
}


BFile::BFile(const entry_ref* ref, uint32 openMode) :
	fMode(0)
{
	SetTo(ref, openMode);
}


BFile::BFile(const BEntry* entry, uint32 openMode) :
	fMode(0)
{
	SetTo(entry, openMode);
}


BFile::BFile(const char* path, uint32 openMode) :
	fMode(0)
{
	SetTo(path, openMode);
}


BFile::BFile(const BDirectory* dir, const char* path, uint32 openMode) :
	fMode(0)
{
	SetTo(dir, path, openMode);
}


BFile::BFile(const BFile& file) :
	BNode(file),
	BPositionIO(),
	fMode(file.fMode)
{
}


BFile::~BFile()
{
}


BFile&
BFile::operator=(const BFile& file)
{
	if (this != &file) {
		BNode::operator=(file);
		// The mode is kept only if the base class ended up with a usable file.
		fMode = fStatus == B_OK ? file.fMode : 0;
	}
	return *this;
}


status_t
BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
	if (ref == NULL) {
		Unset();
		return fStatus = B_BAD_VALUE;
	}
	BEntry entry(ref);
	return SetTo(&entry, openMode);
}


status_t
BFile::SetTo(const BEntry* entry, uint32 openMode)
{
	if (entry == NULL || entry->InitCheck() != B_OK) {
		Unset();
		return fStatus = entry == NULL ? B_BAD_VALUE : entry->InitCheck();
	}
	return SetTo(entry->_Path(), openMode);
}


status_t
BFile::SetTo(const char* path, uint32 openMode)
{
	// Bits outside this mask are dropped before they reach open().
	int flags = (int)(openMode & (O_ACCMODE | O_CREAT | O_TRUNC | O_EXCL | O_APPEND));
	// Erasing a file needs write access; ask for it rather than fail.
	if ((flags & O_TRUNC) != 0 && (flags & O_ACCMODE) == O_RDONLY)
		flags = (flags & ~O_ACCMODE) | O_WRONLY;
	status_t status = _Open(path, flags, 0666, true);
	// Records the flags as adjusted above: a read-only request that also truncates ends up
	// writable and not readable.
	fMode = status == B_OK ? (uint32)flags : 0;
	return status;
}


status_t
BFile::SetTo(const BDirectory* dir, const char* path, uint32 openMode)
{
	char* absolute = NULL;
	if (dir == NULL || dir->_Resolve(path, &absolute) != B_OK) {
		Unset();
		return fStatus = B_BAD_VALUE;
	}
	status_t status = SetTo(absolute, openMode);
	free(absolute);
	return status;
}


void
BFile::Unset()
{
	BNode::Unset();
	fMode = 0;
}


bool
BFile::IsReadable() const
{
	int access = (int)(fMode & O_ACCMODE);
	// The status must be checked as well: O_RDONLY is 0 on Linux, the same value fMode has when
	// nothing is open.
	return fStatus == B_OK && (access == O_RDONLY || access == O_RDWR);
}


bool
BFile::IsWritable() const
{
	int access = (int)(fMode & O_ACCMODE);
	return fStatus == B_OK && (access == O_WRONLY || access == O_RDWR);
}


// Starts again when a signal interrupts the call before data arrives. The result may be less than
// size, and 0 means the end of the file.
ssize_t
BFile::Read(void* buffer, size_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	ssize_t result;
	do {
		result = read(fFd, buffer, size);
	} while (result < 0 && errno == EINTR);
	return result < 0 ? _vkit_status_for_errno(errno) : result;
}


// May write less than size; the caller gets the count and has to send the rest.
ssize_t
BFile::Write(const void* buffer, size_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	ssize_t result;
	do {
		result = write(fFd, buffer, size);
	} while (result < 0 && errno == EINTR);
	return result < 0 ? _vkit_status_for_errno(errno) : result;
}


ssize_t
BFile::ReadAt(off_t location, void* buffer, size_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	if (location < 0)
		return B_BAD_VALUE;
	ssize_t result;
	do {
		result = pread(fFd, buffer, size, location);
	} while (result < 0 && errno == EINTR);
	return result < 0 ? _vkit_status_for_errno(errno) : result;
}


// On Linux, a file opened with O_APPEND gets the data at its end, whatever location says.
ssize_t
BFile::WriteAt(off_t location, const void* buffer, size_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	if (location < 0)
		return B_BAD_VALUE;
	ssize_t result;
	do {
		result = pwrite(fFd, buffer, size, location);
	} while (result < 0 && errno == EINTR);
	return result < 0 ? _vkit_status_for_errno(errno) : result;
}


off_t
BFile::Seek(off_t offset, uint32 seekMode)
{
	if (fStatus != B_OK)
		return fStatus;
	// seekMode goes to lseek() as it is, so it must be one of the SEEK_ values. A position past
	// the end is allowed; one before the start is an error.
	off_t result = lseek(fFd, offset, (int)seekMode);
	return result < 0 ? _vkit_status_for_errno(errno) : result;
}


off_t
BFile::Position() const
{
	if (fStatus != B_OK)
		return fStatus;
	// Moving by zero from the current place reports the position without changing it.
	off_t result = lseek(fFd, 0, SEEK_CUR);
	return result < 0 ? _vkit_status_for_errno(errno) : result;
}


status_t
BFile::SetSize(off_t size)
{
	if (fStatus != B_OK)
		return fStatus;
	if (size < 0)
		return B_BAD_VALUE;
	// Growing the file fills the new part with zeros. The position does not move, even when it now
	// lies past the end.
	return ftruncate(fFd, size) == 0 ? B_OK : _vkit_status_for_errno(errno);
}


status_t
BFile::GetSize(off_t* size) const
{
	if (size == NULL)
		return B_BAD_VALUE;
	struct stat st;
	status_t status = GetStat(&st);
	// On an error the caller's variable keeps its value.
	if (status == B_OK)
		*size = st.st_size;
	return status;
}
