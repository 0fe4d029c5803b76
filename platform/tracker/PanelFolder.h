/*
 * What a file panel lists: the entries of one folder, read at once without looking at each
 * (the kind comes from the folder itself where it says), and looked at only when a size or
 * a date is shown or sorted by. Not part of the platform's API.
 */
#ifndef _VKIT_PANEL_FOLDER_H
#define _VKIT_PANEL_FOLDER_H

#include <SupportDefs.h>

#include <sys/types.h>
#include <time.h>

#include <string>
#include <vector>

namespace vkit {

struct PanelEntry {
	enum Kind : uint8 {
		kFile,
		kFolder,
		kOther // a device, a pipe, a link that leads nowhere
	};

	std::string name;
	Kind kind = kFile;
	bool link = false;    // a symbolic link; kind is what it leads to
	bool enabled = true;  // may be chosen
	bool statted = false; // size and modified are known
	off_t size = 0;
	time_t modified = 0;

	bool IsFolder() const { return kind == kFolder; }
	bool IsHidden() const { return !name.empty() && name[0] == '.'; }
};

enum PanelColumn {
	kNameColumn,
	kSizeColumn,
	kModifiedColumn
};

// Reads the entries of a folder (without "." and ".."); an error (errno's) when it cannot.
status_t ReadPanelFolder(const std::string& path, std::vector<PanelEntry>* entries);
// Fills in the size and date of an entry of the folder, once.
void StatPanelEntry(const std::string& folder, PanelEntry* entry);
// Folders first, then the rest, each by the column (names as a person reads them: without
// regard to case, numbers by their value), the name breaking ties.
void SortPanelEntries(const std::string& folder, std::vector<PanelEntry>* entries,
	PanelColumn column, bool ascending);
// Less than zero when a comes before b by name, as a person reads names.
int CompareNames(const char* a, const char* b);

// The folders a person goes to: home, the desktop, documents... (those that exist, from the
// XDG user directories), and the disk's root.
struct PlaceFolder {
	std::string label;
	std::string path;
};
std::vector<PlaceFolder> PlaceFolders();
std::string HomeFolder();
// A path as typed: "~" and "~/..." are the home folder, a relative one lies in folder; the
// result is normalised.
std::string ResolveTypedPath(const std::string& typed, const std::string& folder);

} // namespace vkit

#endif // _VKIT_PANEL_FOLDER_H
