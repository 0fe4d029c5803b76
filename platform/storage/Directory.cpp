/* BDirectory, create_directory() and find_directory(). */

#include <Directory.h>

#include <File.h>
#include <FindDirectory.h>
#include <Path.h>
#include <SymLink.h>

#include "PathUtil.h"

#include <dirent.h>
#include <stddef.h>
#include <errno.h>
#include <pwd.h>
#include <unistd.h>


// Opens directories by path, walks their entries and resolves relative paths for the code that
// creates, finds or examines what lies below them. The SetTo() forms end in the one taking a plain
// path, which drops the old state, opens the node and only then stores fPath. Methods given a path
// pass it through _Resolve(), which hands back an allocated absolute path that the caller must
// free. fIterator is one directory stream shared by GetNextEntry() and GetNextDirents(); it is
// opened on first use and closed by Unset(). create_directory() stands apart and works on path
// text alone.
BDirectory::BDirectory() :
	fPath(NULL),
	fIterator(NULL)
{
}


// Delegating to the empty constructor first matters: the assignment can reach Unset(), which frees
// fPath and closes fIterator, so both must already be NULL.
BDirectory::BDirectory(const BDirectory& dir) :
	BDirectory()
{
	*this = dir;
}


BDirectory::BDirectory(const entry_ref* ref) :
	BDirectory()
{
	SetTo(ref);
}


BDirectory::BDirectory(const BEntry* entry) :
	BDirectory()
{
	SetTo(entry);
}


BDirectory::BDirectory(const char* path) :
	BDirectory()
{
	SetTo(path);
}


BDirectory::BDirectory(const BDirectory* dir, const char* path) :
	BDirectory()
{
	SetTo(dir, path);
}


BDirectory::~BDirectory()
{
	Unset();
}


status_t
BDirectory::SetTo(const entry_ref* ref)
{
	// The link is followed here, so a ref to a symbolic link that leads to a directory opens that
	// directory.
	BEntry entry(ref, true);
	return SetTo(&entry);
}


status_t
BDirectory::SetTo(const BEntry* entry)
{
	if (entry == NULL || entry->InitCheck() != B_OK) {
		Unset();
		return fStatus = entry == NULL ? B_BAD_VALUE : entry->InitCheck();
	}
	return SetTo(entry->_Path());
}


status_t
BDirectory::SetTo(const char* path)
{
	// Normalized into a separate string before Unset(), because path may point into the fPath that
	// Unset() frees.
	std::string normalized = vkit::NormalizePath(path != NULL ? path : "");
	Unset();
	if (normalized.empty())
		return fStatus = B_BAD_VALUE;
	// O_DIRECTORY makes the open fail on anything that is not a directory. fPath is set only after
	// success; methods that find fStatus at B_OK use it without a NULL check.
	status_t status = _Open(normalized.c_str(), O_RDONLY | O_DIRECTORY, 0, false);
	if (status == B_OK)
		fPath = vkit::CopyString(normalized);
	return status;
}


status_t
BDirectory::SetTo(const BDirectory* dir, const char* path)
{
	char* absolute = NULL;
	// Whatever error _Resolve() gives, the caller sees B_BAD_VALUE. On that branch absolute is
	// still NULL, so there is nothing to free.
	if (dir == NULL || dir->_Resolve(path, &absolute) != B_OK) {
		Unset();
		return fStatus = B_BAD_VALUE;
	}
	status_t status = SetTo(absolute);
	free(absolute);
	return status;
}


void
BDirectory::Unset()
{
	if (fIterator != NULL)
		closedir((DIR*)fIterator);
	fIterator = NULL;
	free(fPath);
	fPath = NULL;
	BNode::Unset();
}


// An absolute path resolves even when this directory is not initialized; a relative one needs
// fPath and returns fStatus otherwise. With fPath "/home/a", the path "b" is joined to "/home/a/b"
// before normalizing. On success the caller owns *result; on an error it is left untouched.
status_t
BDirectory::_Resolve(const char* path, char** result) const
{
	if (path == NULL || result == NULL)
		return B_BAD_VALUE;
	if (path[0] == '/') {
		*result = vkit::CopyString(vkit::NormalizePath(path));
		return B_OK;
	}
	if (fStatus != B_OK)
		return fStatus;
	*result = vkit::CopyString(vkit::NormalizePath(std::string(fPath) + "/" + path));
	return B_OK;
}


status_t
BDirectory::GetEntry(BEntry* entry) const
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	return entry->SetTo(fPath);
}


bool
BDirectory::IsRootDirectory() const
{
	return fStatus == B_OK && strcmp(fPath, "/") == 0;
}


status_t
BDirectory::FindEntry(const char* path, BEntry* entry, bool traverse) const
{
	if (entry == NULL)
		return B_BAD_VALUE;
	char* absolute = NULL;
	status_t status = _Resolve(path, &absolute);
	if (status != B_OK)
		return status;
	status = entry->SetTo(absolute, traverse);
	free(absolute);
	// BEntry accepts a leaf that does not exist as long as its parent folder does, so existence
	// has to be tested separately. The entry is cleared so that a failed search leaves no usable
	// path in it.
	if (status == B_OK && !entry->Exists()) {
		entry->Unset();
		return B_ENTRY_NOT_FOUND;
	}
	return status;
}


// Uses lstat(), so a link is judged as a link and not by its target. What is neither link nor
// directory, such as a socket or device, counts as a file. A path that cannot be examined matches
// nothing.
static bool
MatchesFlags(const char* path, int32 nodeFlags)
{
	struct stat st;
	if (lstat(path, &st) != 0)
		return false;
	if (S_ISLNK(st.st_mode))
		return (nodeFlags & B_SYMLINK_NODE) != 0;
	if (S_ISDIR(st.st_mode))
		return (nodeFlags & B_DIRECTORY_NODE) != 0;
	return (nodeFlags & B_FILE_NODE) != 0;
}


bool
BDirectory::Contains(const char* path, int32 nodeFlags) const
{
	char* absolute = NULL;
	if (_Resolve(path, &absolute) != B_OK)
		return false;
	// fPath can be NULL here, since _Resolve() accepts an absolute path on an uninitialized
	// directory.
	bool inside = fPath != NULL && (strncmp(absolute, fPath, strlen(fPath)) == 0)
		&& MatchesFlags(absolute, nodeFlags);
	free(absolute);
	return inside;
}


bool
BDirectory::Contains(const BEntry* entry, int32 nodeFlags) const
{
	return entry != NULL && entry->InitCheck() == B_OK && Contains(entry->_Path(), nodeFlags);
}


// Each call continues where the shared stream stopped, in the order readdir() gives, which is not
// sorted. "." and ".." are skipped.
status_t
BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (fIterator == NULL) {
		fIterator = opendir(fPath);
		if (fIterator == NULL)
			return _vkit_status_for_errno(errno);
	}
	while (struct dirent* found = readdir((DIR*)fIterator)) {
		if (strcmp(found->d_name, ".") == 0 || strcmp(found->d_name, "..") == 0)
			continue;
		return entry->SetTo((std::string(fPath) + "/" + found->d_name).c_str(), traverse);
	}
	// At the end the entry is cleared, so the caller does not keep the previous one. The stream
	// stays open there until Rewind() or Unset().
	entry->Unset();
	return B_ENTRY_NOT_FOUND;
}


status_t
BDirectory::GetNextRef(entry_ref* ref)
{
	BEntry entry;
	status_t status = GetNextEntry(&entry);
	if (status != B_OK)
		return status;
	return entry.GetRef(ref);
}


status_t
BDirectory::Rewind()
{
	if (fStatus != B_OK)
		return fStatus;
	// Without a stream there is nothing to do: the next read opens one at the start.
	if (fIterator != NULL)
		rewinddir((DIR*)fIterator);
	return B_OK;
}


int32
BDirectory::CountEntries()
{
	if (fStatus != B_OK)
		return fStatus;
	// A stream of its own keeps the count from moving fIterator, so counting in the middle of an
	// iteration is possible. Callers must tell a count from an error code, as both come back in
	// the same int32.
	DIR* dir = opendir(fPath);
	if (dir == NULL)
		return _vkit_status_for_errno(errno);
	int32 count = 0;
	while (struct dirent* found = readdir(dir)) {
		if (strcmp(found->d_name, ".") != 0 && strcmp(found->d_name, "..") != 0)
			count++;
	}
	closedir(dir);
	return count;
}


status_t
BDirectory::CreateDirectory(const char* path, BDirectory* dir)
{
	char* absolute = NULL;
	status_t status = _Resolve(path, &absolute);
	if (status != B_OK)
		return status;
	// The umask reduces 0777. Only the last component is created, so a missing parent is an error.
	// If dir->SetTo() fails afterwards, the new folder stays on disk.
	if (mkdir(absolute, 0777) != 0)
		status = _vkit_status_for_errno(errno);
	else if (dir != NULL)
		status = dir->SetTo(absolute);
	free(absolute);
	return status;
}


status_t
BDirectory::CreateFile(const char* path, BFile* file, bool failIfExists)
{
	char* absolute = NULL;
	status_t status = _Resolve(path, &absolute);
	if (status != B_OK)
		return status;
	// Without failIfExists an existing file is emptied, not merely opened.
	uint32 mode = B_READ_WRITE | B_CREATE_FILE | (failIfExists ? B_FAIL_IF_EXISTS : B_ERASE_FILE);
	BFile local;
	// The file comes into being by being opened, so a local object does the opening when the
	// caller wants none back.
	BFile* target = file != NULL ? file : &local;
	status = target->SetTo(absolute, mode);
	free(absolute);
	return status;
}


status_t
BDirectory::CreateSymLink(const char* path, const char* linkToPath, BSymLink* link)
{
	if (linkToPath == NULL)
		return B_BAD_VALUE;
	char* absolute = NULL;
	status_t status = _Resolve(path, &absolute);
	if (status != B_OK)
		return status;
	// linkToPath is stored as given, neither resolved nor checked, so relative and dangling links
	// can be made. Only the place of the link itself goes through _Resolve().
	if (symlink(linkToPath, absolute) != 0)
		status = _vkit_status_for_errno(errno);
	else if (link != NULL)
		status = link->SetTo(absolute);
	free(absolute);
	return status;
}


status_t
BDirectory::GetStatFor(const char* path, struct stat* st) const
{
	if (st == NULL)
		return B_BAD_VALUE;
	char* absolute = NULL;
	status_t status = _Resolve(path, &absolute);
	if (status != B_OK)
		return status;
	if (lstat(absolute, st) != 0)
		status = _vkit_status_for_errno(errno);
	free(absolute);
	return status;
}


int32
BDirectory::GetNextDirents(struct dirent* direntBuffer, size_t length, int32 count)
{
	if (direntBuffer == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (fIterator == NULL) {
		fIterator = opendir(fPath);
		if (fIterator == NULL)
			return _vkit_status_for_errno(errno);
	}
	// Entries one after the other, each as long as its name needs.
	int32 filled = 0;
	char* out = (char*)direntBuffer;
	size_t left = length;
	while (filled < count) {
		// Remembered before reading, so that an entry that does not fit can be put back with
		// seekdir().
		long position = telldir((DIR*)fIterator);
		struct dirent* found = readdir((DIR*)fIterator);
		if (found == NULL)
			break;
		if (strcmp(found->d_name, ".") == 0 || strcmp(found->d_name, "..") == 0)
			continue;
		// Header, name and terminating NUL, rounded up so that the next record is aligned. On
		// 64-bit glibc the header is 19 bytes and the alignment 8: "abc" needs 19 + 3 + 1 = 23 and
		// takes 24.
		size_t size = offsetof(struct dirent, d_name) + strlen(found->d_name) + 1;
		size = (size + alignof(struct dirent) - 1) & ~(alignof(struct dirent) - 1);
		if (size > left) {
			// Kept for the next call; a buffer too small for even one entry is an error.
			seekdir((DIR*)fIterator, position);
			if (filled == 0)
				return B_BAD_VALUE;
			break;
		}
		struct dirent* entry = (struct dirent*)out;
		memcpy(entry, found, offsetof(struct dirent, d_name));
		strcpy(entry->d_name, found->d_name);
		// The packed size replaces the one readdir() gave; callers step to the next record by
		// d_reclen.
		entry->d_reclen = (unsigned short)size;
		out += size;
		left -= size;
		filled++;
	}
	return filled;
}


// Opens the same path anew, so the iteration position of dir is not copied. From an unusable dir
// only the emptiness is taken over, not its error code.
BDirectory&
BDirectory::operator=(const BDirectory& dir)
{
	if (this != &dir) {
		if (dir.fStatus == B_OK)
			SetTo(dir.fPath);
		else
			Unset();
	}
	return *this;
}


status_t
create_directory(const char* path, mode_t mode)
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;
	std::string normalized = vkit::NormalizePath(path);
	if (normalized.empty())
		return B_ENTRY_NOT_FOUND;
	// Starts behind the leading slash. For "/a/b" the slash at 2 gives "/a", then next is 3, no
	// slash is found and the whole "/a/b" is made.
	size_t next = 1;
	while (true) {
		size_t slash = normalized.find('/', next);
		std::string part = normalized.substr(0, slash);
		if (mkdir(part.c_str(), mode) != 0 && errno != EEXIST)
			return _vkit_status_for_errno(errno);
		if (slash == std::string::npos)
			break;
		next = slash + 1;
	}
	// EEXIST is also what mkdir() reports for a plain file, so the final path is checked. stat()
	// follows links, which lets a link to a directory pass.
	struct stat st;
	if (stat(normalized.c_str(), &st) != 0)
		return _vkit_status_for_errno(errno);
	return S_ISDIR(st.st_mode) ? (status_t)B_OK : (status_t)B_NOT_A_DIRECTORY;
}


BEntryList::BEntryList()
{
}


BEntryList::~BEntryList()
{
}
