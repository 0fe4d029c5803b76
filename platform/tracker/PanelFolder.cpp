/* The entries of a file panel's folder, read at once and looked at only when shown. */

#include "tracker/PanelFolder.h"

#include <Errors.h>

#include "storage/PathUtil.h"

#include <ctype.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace vkit {

namespace {

// Lists a panel's folder, sorts it and finds the folders a user may want to go to.
// ReadPanelFolder() takes the kind of most plain entries from the listing itself, without a stat.
// Size and time are filled in later by StatPanelEntry(), which SortPanelEntries() calls for the
// whole list only when it sorts by something other than the name. The statted flag keeps an entry
// from being looked up twice.
PanelEntry::Kind
kind_of(mode_t mode)
{
	if (S_ISDIR(mode))
		return PanelEntry::kFolder;
	if (S_ISREG(mode))
		return PanelEntry::kFile;
	return PanelEntry::kOther;
}

void
fill_from(const struct stat& info, PanelEntry* entry)
{
	entry->size = info.st_size;
	entry->modified = info.st_mtime;
	entry->statted = true;
}

} // namespace

status_t
ReadPanelFolder(const std::string& path, std::vector<PanelEntry>* entries)
{
	// Cleared before anything can fail, so after an error the list is empty and not that of an
	// earlier folder.
	entries->clear();
	int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (folder < 0)
		return B_FROM_POSIX_ERROR(errno);
	DIR* dir = fdopendir(folder);
	if (dir == NULL) {
		// Saved before close(), which may change errno. Once fdopendir() succeeds the stream owns
		// the descriptor, and closedir() closes it.
		status_t error = B_FROM_POSIX_ERROR(errno);
		close(folder);
		return error;
	}
	while (struct dirent* found = readdir(dir)) {
		const char* name = found->d_name;
		if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
			continue;
		PanelEntry entry;
		entry.name = name;
		switch (found->d_type) {
			case DT_DIR:
				entry.kind = PanelEntry::kFolder;
				break;
			case DT_REG:
				entry.kind = PanelEntry::kFile;
				break;
			default:
			{
				// A link, or a folder that does not say: what it leads to decides.
				struct stat info;
				entry.link = found->d_type == DT_LNK;
				// Without flags this follows links, so a link to a folder is a folder. A broken
				// link fails here and becomes kOther.
				if (fstatat(folder, name, &info, 0) == 0) {
					entry.kind = kind_of(info.st_mode);
					fill_from(info, &entry);
				} else {
					entry.kind = PanelEntry::kOther;
				}
				if (found->d_type == DT_UNKNOWN) {
					// The first look went through any link, so a second one that does not follow
					// is needed to tell whether the entry itself is a link.
					struct stat own;
					entry.link = fstatat(folder, name, &own, AT_SYMLINK_NOFOLLOW) == 0
						&& S_ISLNK(own.st_mode);
				}
				break;
			}
		}
		entries->push_back(std::move(entry));
	}
	closedir(dir);
	return B_OK;
}

void
StatPanelEntry(const std::string& folder, PanelEntry* entry)
{
	if (entry->statted)
		return;
	struct stat info;
	// Avoids a doubled slash at the root: "/" and "etc" give "/etc".
	std::string path = folder == "/" ? "/" + entry->name : folder + "/" + entry->name;
	if (stat(path.c_str(), &info) == 0)
		fill_from(info, entry);
	else
		entry->statted = true;
}

// Orders names without regard to case and with numbers by value; the result is negative, zero or
// positive. For "file10" and "file9" the digit runs are 2 and 1 long, so the result is 1 and
// "file10" comes later. "a07" and "a7" compare as equal.
int
CompareNames(const char* a, const char* b)
{
	while (*a != '\0' && *b != '\0') {
		if (isdigit((unsigned char)*a) && isdigit((unsigned char)*b)) {
			// Runs of digits by their value: leading zeros aside, the longer run is larger.
			while (*a == '0' && isdigit((unsigned char)a[1]))
				a++;
			while (*b == '0' && isdigit((unsigned char)b[1]))
				b++;
			const char* endA = a;
			const char* endB = b;
			while (isdigit((unsigned char)*endA))
				endA++;
			while (isdigit((unsigned char)*endB))
				endB++;
			if (endA - a != endB - b)
				return (int)(endA - a) - (int)(endB - b);
			// Runs of equal length order by their digits just as by value. Nothing is converted to
			// a number, so long runs cannot overflow.
			int digits = strncmp(a, b, endA - a);
			if (digits != 0)
				return digits;
			a = endA;
			b = endB;
			continue;
		}
		int ca = tolower((unsigned char)*a);
		int cb = tolower((unsigned char)*b);
		if (ca != cb)
			return ca - cb;
		a++;
		b++;
	}
	// At least one name has ended: the one that is a prefix of the other comes first.
	return (unsigned char)*a - (unsigned char)*b;
}

void
SortPanelEntries(const std::string& folder, std::vector<PanelEntry>* entries, PanelColumn column,
	bool ascending)
{
	// Done before sorting, since the comparison sees the entries as const and cannot fill them in.
	if (column != kNameColumn) {
		for (PanelEntry& entry : *entries)
			StatPanelEntry(folder, &entry);
	}
	std::sort(entries->begin(), entries->end(),
		[column, ascending](const PanelEntry& a, const PanelEntry& b) {
			// Decided before the direction is looked at, so folders stay on top in descending
			// order too.
			if (a.IsFolder() != b.IsFolder())
				return a.IsFolder();
			int order = 0;
			if (column == kSizeColumn && a.size != b.size)
				order = a.size < b.size ? -1 : 1;
			else if (column == kModifiedColumn && a.modified != b.modified)
				order = a.modified < b.modified ? -1 : 1;
			if (order == 0) {
				order = CompareNames(a.name.c_str(), b.name.c_str());
				// Names such as "A" and "a" tie above; comparing bytes gives them a fixed order.
				if (order == 0)
					order = strcmp(a.name.c_str(), b.name.c_str());
			}
			// Equal entries must give false in both directions, as std::sort requires; negating
			// the ascending result would break that.
			return ascending ? order < 0 : order > 0;
		});
}

std::string
HomeFolder()
{
	return HomePath();
}

std::vector<PlaceFolder>
PlaceFolders()
{
	struct Known {
		const char* label;
		const char* name;
		const char* fallback;
	};
	static const Known kKnown[] = {
		{"Desktop", "DESKTOP", "Desktop"},
		{"Documents", "DOCUMENTS", "Documents"},
		{"Downloads", "DOWNLOAD", "Downloads"},
		{"Music", "MUSIC", "Music"},
		{"Pictures", "PICTURES", "Pictures"},
		{"Videos", "VIDEOS", "Videos"},
	};
	std::vector<PlaceFolder> places;
	std::string home = HomePath();
	places.push_back({"Home", home});
	for (const Known& known : kKnown) {
		std::string path = UserDirectory(known.name, known.fallback);
		struct stat info;
		// user-dirs.dirs names the home folder itself for a folder the user does without.
		if (path != home && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
			places.push_back({known.label, path});
	}
	places.push_back({"Disk", "/"});
	return places;
}

std::string
ResolveTypedPath(const std::string& typed, const std::string& folder)
{
	if (typed.empty())
		return folder;
	std::string path = typed;
	// With "/home/u" as home, "~/docs" becomes "/home/u" plus "/docs". A name such as "~bob" is
	// not expanded and counts as relative to the folder.
	if (path == "~" || path.compare(0, 2, "~/") == 0)
		path = HomePath() + path.substr(1);
	else if (path[0] != '/')
		path = folder + "/" + path;
	return NormalizePath(path);
}

} // namespace vkit
