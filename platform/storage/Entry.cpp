/* entry_ref and BEntry: places in the file system, named by absolute paths. */

#include <Entry.h>

#include <Directory.h>
#include <Path.h>

#include "NodeRefs.h"
#include "PathUtil.h"

#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

using vkit::CopyString;


// Names places in the file system by path text, without holding anything open. A BEntry keeps one
// absolute path, set through _SetPath(), which requires the parent folder to exist but not the
// leaf. An entry_ref keeps the same place split into folder and leaf: GetRef() splits the path
// through _SetToPath(), and _GetPath() joins it again when a BEntry is set from a ref. Both types
// own their strings and duplicate them on copying. In a BEntry, fPath may be used only while
// fStatus is B_OK.
entry_ref::entry_ref() :
	device(-1),
	directory(-1),
	name(NULL),
	fDirectoryPath(NULL)
{
}


// The two numbers give no folder path, so _GetPath() returns false for such a ref until
// _SetDirectoryPath() has supplied one.
entry_ref::entry_ref(dev_t dev, ino_t dir, const char* entryName) :
	device(dev),
	directory(dir),
	name(entryName != NULL ? strdup(entryName) : NULL),
	fDirectoryPath(NULL)
{
}


entry_ref::entry_ref(const entry_ref& ref) :
	device(ref.device),
	directory(ref.directory),
	name(ref.name != NULL ? strdup(ref.name) : NULL),
	fDirectoryPath(ref.fDirectoryPath != NULL ? strdup(ref.fDirectoryPath) : NULL)
{
}


entry_ref::~entry_ref()
{
	free(name);
	free(fDirectoryPath);
}


status_t
entry_ref::set_name(const char* newName)
{
	// Copied before the old name is freed, because newName may be that very string.
	char* copy = newName != NULL ? strdup(newName) : NULL;
	free(name);
	name = copy;
	return B_OK;
}


status_t
entry_ref::_SetDirectoryPath(const char* path)
{
	char* copy = path != NULL ? strdup(path) : NULL;
	free(fDirectoryPath);
	fDirectoryPath = copy;
	return B_OK;
}


// Splits a path into folder and leaf. A parent that cannot be examined is no error: the numbers
// become -1, while the text, which comparison and _GetPath() work from, is stored all the same.
status_t
entry_ref::_SetToPath(const char* path)
{
	if (path == NULL || path[0] == '\0')
		return B_BAD_VALUE;
	std::string normalized = vkit::NormalizePath(path);
	if (normalized.empty())
		return B_ENTRY_NOT_FOUND;
	std::string parent = vkit::ParentOf(normalized);
	struct stat st;
	if (stat(parent.c_str(), &st) == 0) {
		device = st.st_dev;
		directory = st.st_ino;
		// So that node_ref(device, directory) can be watched.
		vkit::RememberNode(node_ref(device, directory), parent);
	} else {
		device = -1;
		directory = -1;
	}
	_SetDirectoryPath(parent.c_str());
	set_name(vkit::LeafOf(normalized).c_str());
	return B_OK;
}


// Joins folder and leaf: "/home" and "a" give "/home/a", while "/" and "etc" give "/etc" without a
// doubled slash. The leaf "." stands for the folder itself and adds nothing.
bool
entry_ref::_GetPath(char* buffer, size_t size) const
{
	if (fDirectoryPath == NULL || name == NULL || size == 0)
		return false;
	std::string path = fDirectoryPath;
	if (strcmp(name, ".") != 0) {
		if (path != "/")
			path += "/";
		path += name;
	}
	// size must leave room for the NUL: "/home/a" has 7 characters and needs a buffer of 8. On
	// failure the buffer is not written.
	if (path.size() >= size)
		return false;
	memcpy(buffer, path.c_str(), path.size() + 1);
	return true;
}


// Two NULLs are equal and a NULL differs from a string, which strcmp() could not be asked.
static bool
SameText(const char* a, const char* b)
{
	if (a == NULL || b == NULL)
		return a == b;
	return strcmp(a, b) == 0;
}


// Goes by text only; device and directory take no part, so a ref keeps its identity even if those
// numbers change.
bool
entry_ref::operator==(const entry_ref& ref) const
{
	return SameText(fDirectoryPath, ref.fDirectoryPath) && SameText(name, ref.name);
}


bool
entry_ref::operator!=(const entry_ref& ref) const
{
	return !(*this == ref);
}


entry_ref&
entry_ref::operator=(const entry_ref& ref)
{
	if (this != &ref) {
		device = ref.device;
		directory = ref.directory;
		set_name(ref.name);
		_SetDirectoryPath(ref.fDirectoryPath);
	}
	return *this;
}


// Orders by folder first and by leaf within it, so refs of one folder sort together. NULL is
// treated as an empty string.
bool
operator<(const entry_ref& a, const entry_ref& b)
{
	int byFolder = strcmp(a._DirectoryPath() != NULL ? a._DirectoryPath() : "",
		b._DirectoryPath() != NULL ? b._DirectoryPath() : "");
	if (byFolder != 0)
		return byFolder < 0;
	return strcmp(a.name != NULL ? a.name : "", b.name != NULL ? b.name : "") < 0;
}


status_t
get_ref_for_path(const char* path, entry_ref* ref)
{
	if (path == NULL || ref == NULL)
		return B_BAD_VALUE;
	BEntry entry(path);
	if (entry.InitCheck() != B_OK)
		return entry.InitCheck();
	return entry.GetRef(ref);
}


BEntry::BEntry() :
	fPath(NULL),
	fStatus(B_NO_INIT)
{
}


BEntry::BEntry(const BDirectory* dir, const char* path, bool traverse) :
	BEntry()
{
	SetTo(dir, path, traverse);
}


BEntry::BEntry(const entry_ref* ref, bool traverse) :
	BEntry()
{
	SetTo(ref, traverse);
}


BEntry::BEntry(const char* path, bool traverse) :
	BEntry()
{
	SetTo(path, traverse);
}


BEntry::BEntry(const BEntry& entry) :
	BEntry()
{
	*this = entry;
}


BEntry::~BEntry()
{
	free(fPath);
}


status_t
BEntry::InitCheck() const
{
	return fStatus;
}


// Because of lstat(), a link whose target is gone still exists.
bool
BEntry::Exists() const
{
	struct stat st;
	return fStatus == B_OK && lstat(fPath, &st) == 0;
}


status_t
BEntry::GetStat(struct stat* st) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (st == NULL)
		return B_BAD_VALUE;
	if (lstat(fPath, st) != 0)
		return _vkit_status_for_errno(errno);
	return B_OK;
}


// Callers must have called Unset() before, since fPath is overwritten here without being freed.
// The error returns leave it NULL and put the reason in fStatus.
status_t
BEntry::_SetPath(const char* absolute, bool traverse)
{
	std::string path = vkit::NormalizePath(absolute);
	if (path.empty())
		return fStatus = B_ENTRY_NOT_FOUND;
	if (traverse) {
		// Follow links at the leaf until a real entry (or a dangling link's target).
		for (int hops = 0; hops < B_MAX_SYMLINKS; hops++) {
			struct stat st;
			// A path that is missing or no link ends the search and is kept as the result.
			if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
				break;
			char target[PATH_MAX];
			// readlink() does not terminate its result; the byte held back is for the NUL set
			// below.
			ssize_t length = readlink(path.c_str(), target, sizeof(target) - 1);
			if (length < 0)
				break;
			target[length] = '\0';
			// A relative target counts from the folder of the link, not from the working
			// directory: "/a/l" pointing to "b" leads to "/a/b".
			std::string next =
				target[0] == '/' ? std::string(target) : vkit::ParentOf(path) + "/" + target;
			path = vkit::NormalizePath(next);
			// The last permitted hop is already refused, whatever it leads to. With a limit of 4,
			// three links in a row would resolve and a fourth would return B_LINK_LIMIT. This also
			// ends loops of links.
			if (hops == B_MAX_SYMLINKS - 1)
				return fStatus = B_LINK_LIMIT;
		}
	}
	struct stat st;
	// Only the parent is checked, so an entry can name something yet to be created. stat() lets
	// the parent itself be a link to a directory.
	std::string parent = vkit::ParentOf(path);
	if (stat(parent.c_str(), &st) != 0)
		return fStatus = _vkit_status_for_errno(errno);
	if (!S_ISDIR(st.st_mode))
		return fStatus = B_NOT_A_DIRECTORY;
	fPath = CopyString(path);
	return fStatus = B_OK;
}


status_t
BEntry::SetTo(const BDirectory* dir, const char* path, bool traverse)
{
	// Without a directory the path is taken by itself; a NULL path goes the same way and ends as
	// B_BAD_VALUE.
	if (dir == NULL || path == NULL)
		return SetTo(path, traverse);
	char* absolute = NULL;
	status_t status = dir->_Resolve(path, &absolute);
	if (status != B_OK) {
		Unset();
		return fStatus = status;
	}
	status = SetTo(absolute, traverse);
	free(absolute);
	return status;
}


status_t
BEntry::SetTo(const entry_ref* ref, bool traverse)
{
	if (ref == NULL) {
		Unset();
		return fStatus = B_BAD_VALUE;
	}
	char path[B_PATH_NAME_LENGTH * 4];
	// Fails for a ref lacking folder or name and for a path longer than the buffer; both are
	// reported as B_ENTRY_NOT_FOUND.
	if (!ref->_GetPath(path, sizeof(path))) {
		Unset();
		return fStatus = B_ENTRY_NOT_FOUND;
	}
	return SetTo(path, traverse);
}


status_t
BEntry::SetTo(const char* path, bool traverse)
{
	// Copied first, as path may be this entry's own fPath, which Unset() frees.
	std::string copy = path != NULL ? path : "";
	Unset();
	if (copy.empty())
		return fStatus = B_BAD_VALUE;
	return _SetPath(copy.c_str(), traverse);
}


void
BEntry::Unset()
{
	free(fPath);
	fPath = NULL;
	fStatus = B_NO_INIT;
}


status_t
BEntry::GetRef(entry_ref* ref) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (ref == NULL)
		return B_BAD_VALUE;
	return ref->_SetToPath(fPath);
}


status_t
BEntry::GetPath(BPath* path) const
{
	if (path == NULL)
		return B_BAD_VALUE;
	// The caller's path is cleared too, so it cannot be mistaken for the result.
	if (fStatus != B_OK) {
		path->Unset();
		return fStatus;
	}
	return path->SetTo(fPath);
}


status_t
BEntry::GetParent(BEntry* entry) const
{
	if (entry == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (strcmp(fPath, "/") == 0)
		return B_ENTRY_NOT_FOUND;
	// The parent's text is built before SetTo() runs, so an entry may be passed to its own
	// GetParent() and move up one level.
	return entry->SetTo(vkit::ParentOf(fPath).c_str());
}


status_t
BEntry::GetParent(BDirectory* dir) const
{
	if (dir == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (strcmp(fPath, "/") == 0)
		return B_ENTRY_NOT_FOUND;
	return dir->SetTo(vkit::ParentOf(fPath).c_str());
}


// The buffer must hold B_FILE_NAME_LENGTH bytes, as no size is passed. The root is named "/".
status_t
BEntry::GetName(char* buffer) const
{
	if (buffer == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	std::string leaf = strcmp(fPath, "/") == 0 ? "/" : vkit::LeafOf(fPath);
	if (leaf.size() >= B_FILE_NAME_LENGTH)
		return B_NAME_TOO_LONG;
	memcpy(buffer, leaf.c_str(), leaf.size() + 1);
	return B_OK;
}


status_t
BEntry::Rename(const char* path, bool clobber)
{
	if (fStatus != B_OK)
		return fStatus;
	if (path == NULL)
		return B_BAD_VALUE;
	// A relative path counts from the entry's own folder: renaming "/a/b" to "c" gives "/a/c".
	std::string target = path[0] == '/' ? vkit::NormalizePath(path)
										: vkit::NormalizePath(vkit::ParentOf(fPath) + "/" + path);
	struct stat st;
	// lstat() makes a dangling link at the target count as existing too.
	if (!clobber && lstat(target.c_str(), &st) == 0)
		return B_FILE_EXISTS;
	if (rename(fPath, target.c_str()) != 0)
		return _vkit_status_for_errno(errno);
	// The entry follows the file to its new place. When rename() fails, it keeps the old path.
	return SetTo(target.c_str());
}


status_t
BEntry::Remove()
{
	if (fStatus != B_OK)
		return fStatus;
	struct stat st;
	if (lstat(fPath, &st) != 0)
		return _vkit_status_for_errno(errno);
	// lstat() above reports a link to a directory as a link, so the link is unlinked and its
	// target left alone. rmdir() succeeds only on an empty directory. The entry keeps its path and
	// status afterwards; Exists() then tells that the file is gone.
	int result = S_ISDIR(st.st_mode) ? rmdir(fPath) : unlink(fPath);
	return result == 0 ? B_OK : _vkit_status_for_errno(errno);
}


// Hands out a copy of the path and sets noFollow, in keeping with the lstat() calls of Exists()
// and GetStat(): an entry means the link, not its target.
status_t
BEntry::_StatPath(char* path, size_t size, bool* noFollow) const
{
	if (fStatus != B_OK)
		return fStatus;
	if (path == NULL || noFollow == NULL)
		return B_BAD_VALUE;
	if (strlen(fPath) >= size)
		return B_NAME_TOO_LONG;
	strcpy(path, fPath);
	*noFollow = true;
	return B_OK;
}


const char*
BEntry::_KnownPath() const
{
	return fStatus == B_OK ? fPath : NULL;
}


bool
BEntry::operator==(const BEntry& item) const
{
	// Unusable entries are equal when they hold the same status, so two that failed for different
	// reasons differ.
	if (fStatus != B_OK || item.fStatus != B_OK)
		return fStatus == item.fStatus;
	return strcmp(fPath, item.fPath) == 0;
}


bool
BEntry::operator!=(const BEntry& item) const
{
	return !(*this == item);
}


// Takes over an error status as well, unlike a SetTo() with the other's path, and does not look at
// the file system again.
BEntry&
BEntry::operator=(const BEntry& item)
{
	if (this != &item) {
		Unset();
		if (item.fPath != NULL)
			fPath = strdup(item.fPath);
		fStatus = item.fStatus;
	}
	return *this;
}
