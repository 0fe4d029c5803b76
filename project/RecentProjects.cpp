/* The recent-projects list: read, added to and written back whole. */

#include "RecentProjects.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

#include <FindDirectory.h>
#include <Path.h>

#include "TextFile.h"


namespace {

// Ten paths of the longest kind fit many times over.
const off_t kRecentProjectsSizeLimit = 64 * 1024;

// Held across each read and rewrite of the list, so that two threads adding
// at once both get their entry in.
std::mutex sRecentLock;


// Only writing passes create as true, so merely reading the list does not make the settings
// folder. Any failure gives an empty string, which callers test by its length.
BString
SettingsPath(bool create)
{
	BPath path;
	if (find_directory(B_USER_SETTINGS_DIRECTORY, &path, create) != B_OK
		|| path.Append(kRecentProjectsFile) != B_OK || path.Path() == NULL) {
		return BString();
	}
	return BString(path.Path());
}


bool
Keeps(const std::vector<BString>& list, const BString& path)
{
	for (const BString& entry : list) {
		if (entry == path)
			return true;
	}
	return false;
}


// Callers hold sRecentLock; taking it here as well would lock it twice. A file that cannot be
// opened or is refused gives an empty list, while a read that fails midway keeps the lines that
// arrived.
std::vector<BString>
ReadList()
{
	std::vector<BString> list;
	BString path = SettingsPath(false);
	if (path.Length() == 0)
		return list;
	// O_NONBLOCK keeps the open from waiting on a FIFO, which the check on the open descriptor
	// then turns away.
	int descriptor = open(path.String(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
	if (descriptor < 0)
		return list;
	struct stat info;
	if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)
		|| info.st_size > kRecentProjectsSizeLimit) {
		close(descriptor);
		return list;
	}
	std::vector<char> text((size_t)info.st_size);
	size_t length = 0;
	// The file may shrink after fstat, so length counts what was really read; anything added since
	// is left out.
	while (length < text.size()) {
		ssize_t got = read(descriptor, text.data() + length, text.size() - length);
		if (got < 0 && errno == EINTR)
			continue;
		if (got <= 0)
			break;
		length += (size_t)got;
	}
	close(descriptor);

	size_t start = 0;
	while (start < length && list.size() < (size_t)kRecentProjectsLimit) {
		// A last line without a line feed runs to length: "/a\n/b" gives lines at 0 to 2 and 3 to
		// 5, then start becomes 6 and the loop ends.
		const char* end = (const char*)memchr(text.data() + start, '\n', length - start);
		size_t stop = end != NULL ? (size_t)(end - text.data()) : length;
		const char* line = text.data() + start;
		size_t size = stop - start;
		start = stop + 1;
		if (size == 0 || line[0] != '/' || memchr(line, '\0', size) != NULL)
			continue;
		BString entry(line, (int32)size);
		// The first of several repeats stays, which is the most recent one. Skipped lines do not
		// count towards the limit.
		if (!Keeps(list, entry))
			list.push_back(entry);
	}
	return list;
}


WriteResult
WriteList(const std::vector<BString>& list)
{
	BString path = SettingsPath(true);
	if (path.Length() == 0) {
		return WriteResult::Failure(
			kRecentProjectsFile, B_ENTRY_NOT_FOUND, "There is no settings folder.");
	}
	// An empty list writes an empty file; the file is not removed.
	BString text;
	for (const BString& entry : list)
		text << entry << "\n";
	return WriteTextFile(path.String(), text);
}

} // namespace


BString
RecentProjectsPath()
{
	return SettingsPath(false);
}


std::vector<BString>
RecentProjects()
{
	std::lock_guard<std::mutex> hold(sRecentLock);
	return ReadList();
}


WriteResult
AddRecentProject(const char* path)
{
	if (path == NULL || path[0] != '/' || strchr(path, '\n') != NULL)
		return WriteResult();
	std::lock_guard<std::mutex> hold(sRecentLock);
	std::vector<BString> old = ReadList();
	// The new path goes first and its old entry is skipped below: adding /b to /a, /b, /c gives
	// /b, /a, /c. A new path added to a full list pushes out the tenth.
	std::vector<BString> list(1, BString(path));
	for (const BString& entry : old) {
		if (list.size() == (size_t)kRecentProjectsLimit)
			break;
		if (entry != path)
			list.push_back(entry);
	}
	// The path was already at the head, so the file is left alone.
	if (list == old)
		return WriteResult();
	return WriteList(list);
}


WriteResult
RemoveRecentProject(const char* path)
{
	std::lock_guard<std::mutex> hold(sRecentLock);
	std::vector<BString> list = ReadList();
	std::vector<BString> kept;
	for (const BString& entry : list) {
		if (path == NULL || entry != path)
			kept.push_back(entry);
	}
	// Entries are only ever dropped, so equal sizes mean nothing changed. A NULL path ends here
	// too.
	if (kept.size() == list.size())
		return WriteResult();
	return WriteList(kept);
}
