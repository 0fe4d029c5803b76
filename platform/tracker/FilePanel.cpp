/* BFilePanel and BRefFilter: the public face of the panel's window. */
#include <FilePanel.h>

#include <Application.h>
#include <Path.h>

#include "tracker/PanelWindow.h"

#include <string.h>

namespace {

// Runs the function with the panel's window locked; nothing when it has ended (the
// application quit it).
template<typename Function>
void
with_window(vkit::PanelWindow* window, Function function)
{
	// Most of BFilePanel works through this function, so its methods can be called from any
	// thread. LockTarget() fails once the window is gone, and then the function is skipped.
	// Callers that return something therefore set a default first, which is what they return in
	// that case. The function runs before this call returns, so its captures may refer to the
	// caller's locals.
	BMessenger messenger(window);
	if (!messenger.LockTarget())
		return;
	function();
	// The first Show() starts the window's thread, which takes the lock over.
	if (window->LockingThread() == find_thread(NULL))
		window->Unlock();
}

} // namespace

// Copies field by field, because the two structures need not share a layout. If either pointer is
// null, the target keeps what it held.
void
convert_to_stat_beos(const struct stat* stat, struct stat_beos* beosStat)
{
	if (stat == NULL || beosStat == NULL)
		return;
	beosStat->st_dev = stat->st_dev;
	beosStat->st_ino = stat->st_ino;
	beosStat->st_mode = stat->st_mode;
	beosStat->st_nlink = stat->st_nlink;
	beosStat->st_uid = stat->st_uid;
	beosStat->st_gid = stat->st_gid;
	beosStat->st_size = stat->st_size;
	beosStat->st_rdev = stat->st_rdev;
	beosStat->st_blksize = stat->st_blksize;
	beosStat->st_atime = stat->st_atime;
	beosStat->st_mtime = stat->st_mtime;
	beosStat->st_ctime = stat->st_ctime;
	// Linux keeps no creation time the C library hands out: the change time stands in.
	beosStat->st_crtime = stat->st_ctime;
}

void
convert_from_stat_beos(const struct stat_beos* beosStat, struct stat* stat)
{
	if (stat == NULL || beosStat == NULL)
		return;
	// Clears the fields that have no counterpart in stat_beos, such as the nanoseconds of the
	// times. The creation time is not carried back.
	memset(stat, 0, sizeof(*stat));
	stat->st_dev = beosStat->st_dev;
	stat->st_ino = beosStat->st_ino;
	stat->st_mode = beosStat->st_mode;
	stat->st_nlink = beosStat->st_nlink;
	stat->st_uid = beosStat->st_uid;
	stat->st_gid = beosStat->st_gid;
	stat->st_size = beosStat->st_size;
	stat->st_rdev = beosStat->st_rdev;
	stat->st_blksize = beosStat->st_blksize;
	stat->st_atime = beosStat->st_atime;
	stat->st_mtime = beosStat->st_mtime;
	stat->st_ctime = beosStat->st_ctime;
}

BRefFilter::~BRefFilter()
{
}

// Converts the stat and passes the question on to the stat_beos overload, whose version here
// accepts every entry.
bool
BRefFilter::Filter(const entry_ref* ref, BNode* node, struct stat* stat, const char* mimeType)
{
	struct stat_beos beosStat;
	// With a null stat the conversion writes nothing, so the other overload then sees zeros and
	// not leftover stack contents.
	memset(&beosStat, 0, sizeof(beosStat));
	convert_to_stat_beos(stat, &beosStat);
	return Filter(ref, node, &beosStat, mimeType);
}

bool
BRefFilter::Filter(const entry_ref*, BNode*, struct stat_beos*, const char*)
{
	return true;
}

BFilePanel::BFilePanel(file_panel_mode mode, BMessenger* target, const entry_ref* directory,
	uint32 nodeFlavors, bool allowMultipleSelection, BMessage* message, BRefFilter* filter,
	bool modal, bool hideWhenDone)
{
	// Without a target, messages go to the application.
	BMessenger to = target != NULL ? *target : be_app_messenger;
	fWindow = new vkit::PanelWindow(this, mode, to, directory, nodeFlavors, allowMultipleSelection,
		message, filter, modal, hideWhenDone);
	// Made locked, as every window is: let go, so that any thread may show it.
	fWindow->Unlock();
}

BFilePanel::~BFilePanel()
{
	BMessenger messenger(fWindow);
	// When the window has already ended there is nothing left to take down.
	if (!messenger.LockTarget())
		return;
	// Both calls need the lock. Detach() has to come first, since Quit() destroys the window; for
	// the same reason no Unlock() follows.
	fWindow->Detach();
	fWindow->Quit();
}

void
BFilePanel::Show()
{
	with_window(fWindow, [this]() { fWindow->ShowPanel(); });
}

void
BFilePanel::Hide()
{
	with_window(fWindow, [this]() { fWindow->HidePanel(); });
}

bool
BFilePanel::IsShowing() const
{
	// A window that has ended counts as not showing.
	bool showing = false;
	with_window(fWindow, [this, &showing]() { showing = !fWindow->IsHidden(); });
	return showing;
}

void
BFilePanel::WasHidden()
{
}

void
BFilePanel::SelectionChanged()
{
}

void
BFilePanel::SendMessage(const BMessenger* target, BMessage* message)
{
	if (target == NULL || message == NULL)
		return;
	// Sent before this method takes the window's lock. The status is handed over afterwards
	// whatever it is, B_OK included.
	status_t status = target->SendMessage(message);
	with_window(fWindow, [this, status]() { fWindow->SendFailed(status); });
}

BWindow*
BFilePanel::Window() const
{
	// Returned without a lock: the caller must lock the window before using it.
	return fWindow;
}

BMessenger
BFilePanel::Messenger() const
{
	// Stays an invalid messenger if the window has ended.
	BMessenger target;
	with_window(fWindow, [this, &target]() { target = fWindow->Target(); });
	return target;
}

BRefFilter*
BFilePanel::RefFilter() const
{
	BRefFilter* filter = NULL;
	with_window(fWindow, [this, &filter]() { filter = fWindow->Filter(); });
	return filter;
}

file_panel_mode
BFilePanel::PanelMode() const
{
	file_panel_mode mode = B_OPEN_PANEL;
	with_window(fWindow, [this, &mode]() { mode = fWindow->Mode(); });
	return mode;
}

void
BFilePanel::SetTarget(BMessenger target)
{
	with_window(fWindow, [this, &target]() { fWindow->SetTarget(target); });
}

void
BFilePanel::SetMessage(BMessage* message)
{
	with_window(fWindow, [this, message]() { fWindow->SetPanelMessage(message); });
}

void
BFilePanel::SetRefFilter(BRefFilter* filter)
{
	with_window(fWindow, [this, filter]() { fWindow->SetFilter(filter); });
}

void
BFilePanel::SetSaveText(const char* text)
{
	with_window(fWindow, [this, text]() { fWindow->SetSaveText(text); });
}

void
BFilePanel::SetButtonLabel(file_panel_button button, const char* label)
{
	with_window(fWindow, [this, button, label]() { fWindow->SetButtonLabel(button, label); });
}

void
BFilePanel::SetNodeFlavors(uint32 flavors)
{
	with_window(fWindow, [this, flavors]() { fWindow->SetFlavors(flavors); });
}

// The overloads form a chain: a directory becomes an entry, an entry becomes a path, and the path
// version does the work. Any failure on the way ends as a null path. The cast on NULL is needed to
// pick that version, as plain NULL would fit several overloads.
void
BFilePanel::SetPanelDirectory(const BEntry* entry)
{
	BPath path;
	if (entry != NULL && entry->GetPath(&path) == B_OK)
		SetPanelDirectory(path.Path());
	else
		SetPanelDirectory((const char*)NULL);
}

void
BFilePanel::SetPanelDirectory(const BDirectory* directory)
{
	BEntry entry;
	if (directory != NULL && directory->GetEntry(&entry) == B_OK)
		SetPanelDirectory(&entry);
	else
		SetPanelDirectory((const char*)NULL);
}

void
BFilePanel::SetPanelDirectory(const entry_ref* ref)
{
	// This buffer lives only until the method returns, which is enough because the path version
	// copies it into a string.
	char path[B_PATH_NAME_LENGTH * 4];
	SetPanelDirectory(ref != NULL && ref->_GetPath(path, sizeof(path)) ? path : NULL);
}

void
BFilePanel::SetPanelDirectory(const char* path)
{
	// A null path is passed on as an empty string, since a std::string cannot be built from null.
	std::string folder = path != NULL ? path : "";
	with_window(fWindow, [this, &folder]() { fWindow->SetFolder(folder); });
}

void
BFilePanel::GetPanelDirectory(entry_ref* ref) const
{
	if (ref == NULL)
		return;
	// The folder is copied under the lock and turned into a ref after it is released, so the
	// window is not held up by the file system.
	std::string folder;
	with_window(fWindow, [this, &folder]() { folder = fWindow->Folder(); });
	// On failure the caller gets an empty ref, not the one it passed in.
	if (folder.empty() || get_ref_for_path(folder.c_str(), ref) != B_OK)
		*ref = entry_ref();
}

void
BFilePanel::SetHideWhenDone(bool hideWhenDone)
{
	with_window(fWindow, [this, hideWhenDone]() { fWindow->SetHideWhenDone(hideWhenDone); });
}

bool
BFilePanel::HidesWhenDone() const
{
	// Here the default for a window that has ended is true.
	bool hides = true;
	with_window(fWindow, [this, &hides]() { hides = fWindow->HidesWhenDone(); });
	return hides;
}

void
BFilePanel::Refresh()
{
	with_window(fWindow, [this]() { fWindow->Refresh(); });
}

void
BFilePanel::Rewind()
{
	with_window(fWindow, [this]() { fWindow->Rewind(); });
}

status_t
BFilePanel::GetNextSelectedRef(entry_ref* ref)
{
	// A caller that loops until the status is no longer B_OK also stops when the window has ended.
	status_t status = B_ENTRY_NOT_FOUND;
	with_window(fWindow, [this, ref, &status]() { status = fWindow->NextSelectedRef(ref); });
	return status;
}
