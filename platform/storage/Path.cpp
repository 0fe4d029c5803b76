/* BPath and the path text helpers. */

#include <Path.h>

#include <Directory.h>
#include <Entry.h>

#include "PathUtil.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <vector>

namespace vkit {

// Turns path text into one absolute, normalised form and keeps it in BPath objects. SetTo() for a
// ref, an entry or a directory first gets that object's path as text, then hands it to the text
// form of SetTo(), which runs NormalizePath() and stores a heap copy in fName. fStatus goes with
// that copy: a failed SetTo() leaves fName NULL and the error in fStatus. Leaf(), GetParent() and
// the comparisons rely on the stored text being normalised already. The helpers in vkit also find
// the home and user folders.
std::string
HomePath()
{
	const char* home = getenv("HOME");
	if (home != NULL && home[0] == '/')
		return home;
	struct passwd* entry = getpwuid(getuid());
	if (entry != NULL && entry->pw_dir != NULL)
		return entry->pw_dir;
	return "/";
}

// The first usable line wins. With name "MUSIC" and home /home/u, the line
// XDG_MUSIC_DIR="$HOME/Music" gives /home/u/Music. A missing file simply yields no lines, so the
// fallback is used.
std::string
UserDirectory(const char* name, const char* fallback)
{
	const char* config = getenv("XDG_CONFIG_HOME");
	std::string folder = config != NULL && config[0] == '/' ? config : HomePath() + "/.config";
	std::ifstream dirs(folder + "/user-dirs.dirs");
	std::string key = std::string("XDG_") + name + "_DIR=\"";
	std::string line;
	while (std::getline(dirs, line)) {
		// The key ends with the opening quote, so a line no longer than the key would have that
		// quote taken for the closing one, and the length computed below would wrap around.
		if (line.compare(0, key.size(), key) != 0 || line.size() <= key.size()
			|| line.back() != '"')
			continue;
		std::string value = line.substr(key.size(), line.size() - key.size() - 1);
		if (value.compare(0, 5, "$HOME") == 0)
			value = HomePath() + value.substr(5);
		// An empty or relative value does not end the search; a later line with the same key may
		// still match.
		if (!value.empty() && value[0] == '/')
			return value;
	}
	return HomePath() + "/" + fallback;
}

// Works on the text alone, apart from getcwd(): nothing has to exist and no symbolic link is
// followed, so "/a/b/../c" becomes "/a/c" even where b is a link. Returns "" when the path is
// empty or the current directory cannot be read.
std::string
NormalizePath(const std::string& path)
{
	if (path.empty())
		return "";
	std::string full = path;
	if (full[0] != '/') {
		char cwd[B_PATH_NAME_LENGTH * 4];
		if (getcwd(cwd, sizeof(cwd)) == NULL)
			return "";
		full = std::string(cwd) + "/" + full;
	}
	std::vector<std::string> parts;
	size_t start = 0;
	// "<=" lets the piece after the last slash through, even an empty one; start then becomes size
	// + 1 and ends the loop. "/a/" is cut into "", "a" and "", and only "a" is kept.
	while (start <= full.size()) {
		size_t end = full.find('/', start);
		if (end == std::string::npos)
			end = full.size();
		std::string part = full.substr(start, end - start);
		if (part == "..") {
			// At the root there is nothing to go up from, so "/../a" gives "/a".
			if (!parts.empty())
				parts.pop_back();
		} else if (!part.empty() && part != ".") {
			parts.push_back(part);
		}
		start = end + 1;
	}
	std::string result;
	for (const std::string& part : parts)
		result += "/" + part;
	return result.empty() ? "/" : result;
}


// "/a/b" gives "/a", "/a" gives "/", and the root is its own parent.
std::string
ParentOf(const std::string& normalized)
{
	size_t slash = normalized.rfind('/');
	if (normalized == "/" || slash == std::string::npos)
		return "/";
	return slash == 0 ? "/" : normalized.substr(0, slash);
}


std::string
LeafOf(const std::string& normalized)
{
	if (normalized == "/")
		return ".";
	size_t slash = normalized.rfind('/');
	return slash == std::string::npos ? normalized : normalized.substr(slash + 1);
}


char*
CopyString(const std::string& text)
{
	return strdup(text.c_str());
}

} // namespace vkit


// The other constructors delegate here first, because SetTo() and operator= call Unset(), which
// frees fName and so needs it to be NULL or a real allocation.
BPath::BPath() :
	fName(NULL),
	fStatus(B_NO_INIT)
{
}


BPath::BPath(const BPath& path) :
	BPath()
{
	*this = path;
}


BPath::BPath(const entry_ref* ref) :
	BPath()
{
	SetTo(ref);
}


BPath::BPath(const BEntry* entry) :
	BPath()
{
	SetTo(entry);
}


BPath::BPath(const char* dir, const char* leaf, bool normalize) :
	BPath()
{
	SetTo(dir, leaf, normalize);
}


BPath::BPath(const BDirectory* dir, const char* leaf, bool normalize) :
	BPath()
{
	SetTo(dir, leaf, normalize);
}


BPath::~BPath()
{
	free(fName);
}


status_t
BPath::InitCheck() const
{
	return fStatus;
}


status_t
BPath::SetTo(const entry_ref* ref)
{
	Unset();
	if (ref == NULL)
		return fStatus = B_BAD_VALUE;
	char path[B_PATH_NAME_LENGTH * 4];
	if (!ref->_GetPath(path, sizeof(path)))
		return fStatus = B_ENTRY_NOT_FOUND;
	return SetTo(path);
}


status_t
BPath::SetTo(const BEntry* entry)
{
	Unset();
	if (entry == NULL)
		return fStatus = B_BAD_VALUE;
	if (entry->InitCheck() != B_OK)
		return fStatus = entry->InitCheck();
	return SetTo(entry->_Path());
}


// The other SetTo() forms and Append() end here. The text is normalised whatever normalize says. A
// leaf may have several parts or go up: "/a/b" with "../c" gives "/a/c". An absolute leaf is
// refused, and an empty one adds nothing.
status_t
BPath::SetTo(const char* path, const char* leaf, bool normalize)
{
	(void)normalize;
	// Copy first: path may be this object's own text.
	std::string full = path != NULL ? path : "";
	Unset();
	if (full.empty())
		return fStatus = B_BAD_VALUE;
	if (leaf != NULL) {
		if (leaf[0] == '/')
			return fStatus = B_BAD_VALUE;
		full += "/";
		full += leaf;
	}
	std::string normalized = vkit::NormalizePath(full);
	if (normalized.empty())
		return fStatus = B_ENTRY_NOT_FOUND;
	// The limit applies to the normalised text, so a longer input that shrinks below it is
	// accepted. ">=" keeps one byte for the NUL.
	if (normalized.size() >= B_PATH_NAME_LENGTH)
		return fStatus = B_NAME_TOO_LONG;
	fName = vkit::CopyString(normalized);
	return fStatus = B_OK;
}


status_t
BPath::SetTo(const BDirectory* dir, const char* leaf, bool normalize)
{
	Unset();
	if (dir == NULL || dir->InitCheck() != B_OK)
		return fStatus = B_BAD_VALUE;
	return SetTo(dir->_Path(), leaf, normalize);
}


void
BPath::Unset()
{
	free(fName);
	fName = NULL;
	fStatus = B_NO_INIT;
}


// A NULL or absolute argument is refused with the object left as it was, but a failure inside
// SetTo() leaves it unset with the error in fStatus.
status_t
BPath::Append(const char* path, bool normalize)
{
	if (fStatus != B_OK)
		return fStatus;
	if (path == NULL || path[0] == '/')
		return B_BAD_VALUE;
	if (path[0] == '\0')
		return B_OK;
	std::string base = fName;
	return SetTo(base.c_str(), path, normalize);
}


const char*
BPath::Path() const
{
	return fName;
}


const char*
BPath::Leaf() const
{
	if (fName == NULL)
		return NULL;
	if (strcmp(fName, "/") == 0)
		return "";
	// The stored text starts with a slash, so strrchr() finds one. The result points into fName
	// and goes stale once this object is changed or destroyed.
	return strrchr(fName, '/') + 1;
}


status_t
BPath::GetParent(BPath* path) const
{
	if (path == NULL)
		return B_BAD_VALUE;
	if (fStatus != B_OK)
		return fStatus;
	if (strcmp(fName, "/") == 0) {
		path->Unset();
		return B_ENTRY_NOT_FOUND;
	}
	// ParentOf() builds a string of its own, so path may be this very object.
	return path->SetTo(vkit::ParentOf(fName).c_str());
}


bool
BPath::IsAbsolute() const
{
	return fName != NULL && fName[0] == '/';
}


bool
BPath::operator==(const BPath& item) const
{
	return *this == item.Path();
}


bool
BPath::operator==(const char* path) const
{
	// Two unset paths are equal to each other, and an unset path equals a NULL string.
	if (fName == NULL || path == NULL)
		return fName == NULL && path == NULL;
	return strcmp(fName, path) == 0;
}


bool
BPath::operator!=(const BPath& item) const
{
	return !(*this == item);
}


bool
BPath::operator!=(const char* path) const
{
	return !(*this == path);
}


BPath&
BPath::operator=(const BPath& item)
{
	// Without this test, self-assignment would free the text before copying it.
	if (this != &item) {
		Unset();
		if (item.fName != NULL)
			fName = strdup(item.fName);
		fStatus = item.fStatus;
	}
	return *this;
}


BPath&
BPath::operator=(const char* path)
{
	if (path == NULL)
		Unset();
	else
		SetTo(path);
	return *this;
}
