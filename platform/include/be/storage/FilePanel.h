/*
 * BFilePanel: the window in which the person chooses files to open, or a folder and a name to
 * save under. Show() shows it; the choice goes to the target (be_app unless set) as
 * B_REFS_RECEIVED with the entry references in "refs", or as B_SAVE_REQUESTED with the folder
 * in "directory" and the name in "name" (a message given to SetMessage() is sent in their
 * place, with the same fields added). Whenever the panel is hidden the target gets B_CANCEL
 * with "old_what" (the what of that message) and "source" (the panel).
 *
 * The panel lists its folder's entries; a BRefFilter chooses which it shows, and node flavors
 * which may be chosen (0 is B_FILE_NODE); a folder that may not be chosen opens when chosen.
 * A panel made without a folder starts in the one the program's panel showed last, else the
 * home folder; it remembers its frame too. A folder that does not exist or cannot be read
 * shows the home folder, and the panel says why.
 *
 * The panel's window runs on a thread of its own; the hooks (SelectionChanged(), WasHidden(),
 * SendMessage()) are called there.
 */
#ifndef _FILE_PANEL_H
#define _FILE_PANEL_H

#include <BeBuild.h>
#include <Directory.h>
#include <Entry.h>
#include <Node.h>
#include <sys/stat.h>

class BMessage;
class BMessenger;
class BWindow;

namespace vkit {
class PanelWindow;
} // namespace vkit

enum file_panel_mode {
	B_OPEN_PANEL,
	B_SAVE_PANEL
};

enum file_panel_button {
	B_CANCEL_BUTTON,
	B_DEFAULT_BUTTON
};

// What a filter of the platform's later releases is handed for each entry. Where the C
// library makes st_atime and its kin names for the seconds of st_atim and its kin, the times
// are kept that way too, so that st->st_mtime reads the same in either.
struct stat_beos {
	dev_t st_dev;
	ino_t st_ino;
	mode_t st_mode;
	nlink_t st_nlink;
	uid_t st_uid;
	gid_t st_gid;
	off_t st_size;
	dev_t st_rdev;
	size_t st_blksize;
#if defined(st_atime) && defined(st_mtime) && defined(st_ctime)
	struct timespec st_atim;
	struct timespec st_mtim;
	struct timespec st_ctim;
#else
	time_t st_atime;
	time_t st_mtime;
	time_t st_ctime;
#endif
	time_t st_crtime;
};

void convert_to_stat_beos(const struct stat* stat, struct stat_beos* beosStat);
void convert_from_stat_beos(const struct stat_beos* beosStat, struct stat* stat);

// Chooses the entries a panel shows. A filter overrides one of the two forms: the first
// releases hand a struct stat, the later ones a struct stat_beos; the panel asks the first,
// which by default asks the second, which by default shows everything.
class BRefFilter {
public:
	virtual ~BRefFilter();
	virtual bool Filter(
		const entry_ref* ref, BNode* node, struct stat* stat, const char* mimeType);
	virtual bool Filter(
		const entry_ref* ref, BNode* node, struct stat_beos* stat, const char* mimeType);
};

class BFilePanel {
public:
	BFilePanel(file_panel_mode mode = B_OPEN_PANEL, BMessenger* target = NULL,
		const entry_ref* directory = NULL, uint32 nodeFlavors = 0,
		bool allowMultipleSelection = true, BMessage* message = NULL, BRefFilter* filter = NULL,
		bool modal = false, bool hideWhenDone = true);
	virtual ~BFilePanel();

	void Show();
	void Hide();
	bool IsShowing() const;

	// Hooks: the panel was hidden by the person (or after a choice), its selection changed,
	// and the choice goes to the target.
	virtual void WasHidden();
	virtual void SelectionChanged();
	virtual void SendMessage(const BMessenger* target, BMessage* message);

	BWindow* Window() const;
	BMessenger Messenger() const;
	BRefFilter* RefFilter() const;
	file_panel_mode PanelMode() const;

	void SetTarget(BMessenger target);
	// The panel keeps a copy; NULL goes back to the panel's own message.
	void SetMessage(BMessage* message);
	// The panel does not own the filter; NULL shows everything.
	void SetRefFilter(BRefFilter* filter);
	void SetSaveText(const char* text);
	void SetButtonLabel(file_panel_button button, const char* label);
	void SetNodeFlavors(uint32 flavors);

	void SetPanelDirectory(const BEntry* entry);
	void SetPanelDirectory(const BDirectory* directory);
	void SetPanelDirectory(const entry_ref* ref);
	void SetPanelDirectory(const char* path);
	void GetPanelDirectory(entry_ref* ref) const;

	void SetHideWhenDone(bool hideWhenDone);
	bool HidesWhenDone() const;

	// Reads the folder again.
	void Refresh();
	// The selected entries one after the other, from the first after Rewind();
	// B_ENTRY_NOT_FOUND after the last.
	void Rewind();
	status_t GetNextSelectedRef(entry_ref* ref);

private:
	BFilePanel(const BFilePanel&) = delete;
	BFilePanel& operator=(const BFilePanel&) = delete;

	vkit::PanelWindow* fWindow;
};

#endif /* _FILE_PANEL_H */
