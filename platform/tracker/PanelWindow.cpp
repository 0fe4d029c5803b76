/* A file panel's window: the menus, the path, the list, the status line and the buttons. */

#include "tracker/PanelWindow.h"

#include <Alert.h>
#include <AppDefs.h>
#include <Application.h>
#include <Button.h>
#include <Entry.h>
#include <FindDirectory.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <MessageFilter.h>
#include <Node.h>
#include <NodeInfo.h>
#include <Path.h>
#include <Screen.h>
#include <ScrollView.h>
#include <StringView.h>
#include <TextControl.h>
#include <TextView.h>
#include <vkit/AppFile.h>

#include "app/MessageFile.h"
#include "interface/ControlLook.h"
#include "storage/MimeGuess.h"
#include "storage/PathUtil.h"
#include "tracker/PanelList.h"

#include <errno.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vkit {

namespace {

// Runs the open or save panel: it reads a folder into the list, follows what the person picks or
// types, and sends the outcome to a target. Controls and the list post messages to the window, and
// MessageReceived leads them to _Load for moving about or to _Choose for a decision. _Choose goes
// on to _Open or to _Save and _SaveTo, and both ways end in _Deliver, which hides the panel only
// when sending worked. Each change of folder passes through _Load, which keeps the list, the
// folder field, the status line and the default button in step.
enum {
	kMsgCancel = '_pcl',
	kMsgDefault = '_pdf',
	kMsgParent = '_ppf',
	kMsgGoTo = '_pgo',     // "path"
	kMsgGoTyped = '_pgt',  // Enter in the folder field
	kMsgLocation = '_pfl', // Command-L: to the folder field
	kMsgHidden = '_phd',
	kMsgNameChanged = '_pnm',
	kMsgReplace = '_prp' // the answer whether to replace a file ("which")
};

const BRect kDefaultFrame(0, 0, 519, 359);
const float kMargin = 8;

// Enter in the folder field goes to the folder typed, and presses no default button.
class EnterFilter : public BMessageFilter {
public:
	EnterFilter() :
		BMessageFilter(B_KEY_DOWN)
	{
	}

	virtual filter_result Filter(BMessage* message, BHandler**)
	{
		const char* bytes = NULL;
		// Every key but Enter goes on to the text field as usual.
		if (message->FindString("bytes", &bytes) != B_OK || bytes == NULL
			|| strcmp(bytes, "\n") != 0) {
			return B_DISPATCH_MESSAGE;
		}
		// Posted instead of handled here, so the folder is loaded after this key event is over.
		Looper()->PostMessage(kMsgGoTyped);
		return B_SKIP_MESSAGE;
	}
};

std::string
program_name()
{
	// The running application's file name where it is known, else the last part of the program
	// file's path.
	app_info info;
	if (be_app != NULL && be_app->GetAppInfo(&info) == B_OK && info.ref.name != NULL)
		return info.ref.name;
	std::string file = AppFile();
	size_t slash = file.rfind('/');
	return slash == std::string::npos ? file : file.substr(slash + 1);
}

std::string
join(const std::string& folder, const std::string& name)
{
	// The root already ends in a slash: "/" and "etc" give "/etc", not "//etc".
	return folder == "/" ? "/" + name : folder + "/" + name;
}

bool
is_folder(const std::string& path)
{
	struct stat info;
	// stat follows links, so a link to a folder counts as a folder.
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string
path_of(const entry_ref* ref)
{
	char buffer[B_PATH_NAME_LENGTH * 4];
	// An empty string is the answer for no ref or one without a path.
	if (ref == NULL || !ref->_GetPath(buffer, sizeof(buffer)))
		return std::string();
	return buffer;
}

std::string
reason(status_t error)
{
	// Kit errors are negative and are turned back into errno's for strerror. Whatever has no
	// counterpart there reads as an input/output error.
	if (error >= B_GENERAL_ERROR_BASE && error < 0) {
		int posix = B_TO_POSIX_ERROR(error);
		if (posix > 0)
			return strerror(posix);
	}
	return strerror(EIO);
}

} // namespace

// One file for each application, named by its signature or, without one, by its program name. An
// empty result means there is no settings folder, and nothing is kept.
std::string
PanelSettingsFile()
{
	BPath path;
	if (find_directory(B_USER_SETTINGS_DIRECTORY, &path) != B_OK)
		return std::string();
	std::string key = be_app != NULL && be_app->Signature() != NULL && be_app->Signature()[0]
		? be_app->Signature()
		: program_name();
	// The signature has to become a single file name: "application/x-vnd.Demo" is stored as
	// "application_x-vnd.Demo".
	for (char& c : key) {
		if (c == '/' || c == '\0')
			c = '_';
	}
	// A leading dot would make the file hidden, and "." or ".." would name a folder; ".." becomes
	// "_..".
	if (key.empty() || key[0] == '.')
		key = "_" + key;
	return std::string(path.Path()) + "/vilo/file-panels/" + key;
}

// The message is copied and belongs to the window; the panel and the filter are only pointed to
// and must outlive their use here. No flavors at all means files, and several choices are possible
// only when opening. The folder is merely noted: ShowPanel reads it.
PanelWindow::PanelWindow(BFilePanel* panel, file_panel_mode mode, const BMessenger& target,
	const entry_ref* directory, uint32 flavors, bool multiple, const BMessage* message,
	BRefFilter* filter, bool modal, bool hideWhenDone) :
	BWindow(kDefaultFrame, "", B_TITLED_WINDOW_LOOK,
		modal ? B_MODAL_APP_WINDOW_FEEL : B_NORMAL_WINDOW_FEEL,
		B_CLOSE_ON_ESCAPE | B_ASYNCHRONOUS_CONTROLS),
	fPanel(panel),
	fMode(mode),
	fTarget(target),
	fFlavors(flavors != 0 ? flavors : B_FILE_NODE),
	fMultiple(multiple && mode == B_OPEN_PANEL),
	fMessage(message != NULL ? new BMessage(*message) : NULL),
	fFilter(filter),
	fHideWhenDone(hideWhenDone),
	fShowHidden(false),
	fFolderChanged(0),
	fNext(0),
	fSendStatus(B_OK),
	fName(NULL),
	fDefaultLabelSet(false)
{
	std::string title = program_name() + (mode == B_SAVE_PANEL ? ": Save" : ": Open");
	SetTitle(title.c_str());
	SetSizeLimits(379, 32768, 239, 32768);
	// The order matters: the views must exist before the settings resize the window, and centring
	// comes first so that a remembered frame overrides it. For the folder, the one given wins over
	// the remembered one, and home is the last resort.
	_BuildViews();
	CenterOnScreen();
	_ReadSettings();
	std::string given = path_of(directory);
	if (!given.empty())
		fFolder = given;
	if (fFolder.empty())
		fFolder = HomeFolder();
}

PanelWindow::~PanelWindow()
{
	// The filter is not deleted, as it belongs to whoever passed it.
	delete fMessage;
}

void
PanelWindow::_BuildViews()
{
	BRect bounds = Bounds();
	BView* background = new BView(bounds, "background", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	background->SetViewColor(kPanelColor);
	AddChild(background);

	BMenuBar* bar = new BMenuBar(BRect(0, 0, bounds.right, 19), "menu bar");
	BMenu* go = new BMenu("Go");
	go->AddItem(new BMenuItem("Parent Folder", new BMessage(kMsgParent)));
	go->AddSeparatorItem();
	// Each place's item carries its own path, so one message constant serves them all.
	for (const PlaceFolder& place : PlaceFolders()) {
		BMessage* goTo = new BMessage(kMsgGoTo);
		goTo->AddString("path", place.path.c_str());
		go->AddItem(new BMenuItem(place.label.c_str(), goTo));
	}
	go->AddSeparatorItem();
	go->AddItem(new BMenuItem("Go to Folder" B_UTF8_ELLIPSIS, new BMessage(kMsgLocation), 'L'));
	bar->AddItem(go);
	BMenu* view = new BMenu("View");
	fHiddenItem = new BMenuItem("Show Hidden Files", new BMessage(kMsgHidden), 'H');
	view->AddItem(fHiddenItem);
	bar->AddItem(view);
	background->AddChild(bar);
	// Command is implied in a window's shortcuts, so this is Command and the up arrow.
	AddShortcut(B_UP_ARROW, 0, new BMessage(kMsgParent));

	float top = bar->Frame().bottom + kMargin;
	BButton* parent =
		new BButton(BRect(bounds.right - kMargin - 60, top, bounds.right - kMargin, top + 20),
			"parent button", "Parent", new BMessage(kMsgParent), B_FOLLOW_RIGHT | B_FOLLOW_TOP,
			B_WILL_DRAW | B_NAVIGABLE);
	// Made without a message, since Enter is caught by the filter added below. It is placed after
	// the Parent button because its right edge is measured from that button.
	fLocation = new BTextControl(BRect(kMargin, top + 1, parent->Frame().left - kMargin, top + 19),
		"location", "Folder:", "", NULL, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP);
	fLocation->SetDivider(be_plain_font->StringWidth("Folder:") + 8);
	fLocation->TextView()->AddFilter(new EnterFilter());
	background->AddChild(fLocation);
	background->AddChild(parent);

	float bottom = bounds.bottom - kMargin;
	// The lower part is laid out from the bottom up and from the right: this button, Cancel to its
	// left, the name in what remains. The status line and the list's lower edge follow from the
	// same bottom.
	fDefault = new BButton(
		BRect(bounds.right - kMargin - 80, bottom - 20, bounds.right - kMargin, bottom),
		"default button", fMode == B_SAVE_PANEL ? "Save" : "Open", new BMessage(kMsgDefault),
		B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, B_WILL_DRAW | B_NAVIGABLE);
	fCancel = new BButton(
		BRect(fDefault->Frame().left - 10 - 80, bottom - 20, fDefault->Frame().left - 10, bottom),
		"cancel button", "Cancel", new BMessage(kMsgCancel), B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM,
		B_WILL_DRAW | B_NAVIGABLE);
	// fName exists only in a save panel and is NULL otherwise, which other methods test before
	// they use it.
	if (fMode == B_SAVE_PANEL) {
		fName = new BTextControl(
			BRect(kMargin, bottom - 19, fCancel->Frame().left - 2 * kMargin, bottom - 1),
			"text view", "Name:", "", NULL, B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
		fName->SetDivider(be_plain_font->StringWidth("Name:") + 8);
		// Editing the name has the default button enabled or disabled anew.
		fName->SetModificationMessage(new BMessage(kMsgNameChanged));
		background->AddChild(fName);
	}
	background->AddChild(fCancel);
	background->AddChild(fDefault);
	SetDefaultButton(fDefault);

	float statusBottom = bottom - 20 - 6;
	fStatus =
		new BStringView(BRect(kMargin, statusBottom - 12, bounds.right - kMargin, statusBottom),
			"status", "", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
	background->AddChild(fStatus);

	// The list inside a scroll view's fancy border and beside its bar.
	BRect list(kMargin + 2, top + 20 + kMargin + 2,
		bounds.right - kMargin - 2 - B_V_SCROLL_BAR_WIDTH, statusBottom - 12 - 6 - 2);
	fList = new PanelList(list, "PoseView");
	fList->SetMultipleSelection(fMultiple);
	BScrollView* scroll =
		new BScrollView("scroll view", fList, B_FOLLOW_ALL_SIDES, 0, false, true, B_FANCY_BORDER);
	background->AddChild(scroll);
	fList->MakeFocus(true);
}

void
PanelWindow::_ReadSettings()
{
	BMessage settings;
	// With no settings file yet, the centred default frame stays and the folder remains empty.
	if (ReadMessageFile(PanelSettingsFile(), &settings) != B_OK)
		return;
	BRect frame;
	if (settings.FindRect("frame", &frame) == B_OK && frame.IsValid()) {
		// Where it was, as far as it still fits on the screen.
		BRect screen = BScreen(this).Frame();
		ResizeTo(frame.Width(), frame.Height());
		// Read back after resizing, since the size limits may have changed what was asked for; the
		// position must suit the real size.
		BRect now = Frame();
		// On a screen ending at 1023, a window 519 wide remembered at 900 is moved to 504. If it
		// is wider than the screen, the left edge wins, so the title stays reachable.
		float left = std::max(screen.left, std::min(frame.left, screen.right - now.Width()));
		float top = std::max(screen.top, std::min(frame.top, screen.bottom - now.Height()));
		MoveTo(left, top);
	}
	const char* folder = NULL;
	// Only a full path is taken over. Whether the folder still exists shows when it is loaded, and
	// _Load then falls back.
	if (settings.FindString("folder", &folder) == B_OK && folder != NULL && folder[0] == '/')
		fFolder = folder;
}

void
PanelWindow::_WriteSettings()
{
	std::string file = PanelSettingsFile();
	if (file.empty())
		return;
	BMessage settings;
	settings.AddRect("frame", Frame());
	settings.AddString("folder", fFolder.c_str());
	// A settings folder that cannot be written costs only the memory of the panel.
	WriteMessageFile(file, settings);
}

// The code of the message the target expects from this panel. _Hide sends it along with B_CANCEL,
// so that a target with several panels can tell which one closed.
uint32
PanelWindow::_OwnWhat() const
{
	if (fMessage != NULL)
		return fMessage->what;
	return fMode == B_SAVE_PANEL ? (uint32)B_SAVE_REQUESTED : (uint32)B_REFS_RECEIVED;
}

void
PanelWindow::SetPanelMessage(const BMessage* message)
{
	delete fMessage;
	fMessage = message != NULL ? new BMessage(*message) : NULL;
}

void
PanelWindow::SetFilter(BRefFilter* filter)
{
	fFilter = filter;
	// The filter is applied while loading, so the folder has to be read again for it to show.
	Refresh();
}

void
PanelWindow::SetSaveText(const char* text)
{
	if (fName == NULL)
		return;
	fName->SetText(text != NULL ? text : "");
	// Ready to type over, all but an extension.
	int32 length = (int32)strlen(fName->Text());
	const char* dot = strrchr(fName->Text(), '.');
	// "report.txt" gets its first 6 characters selected, so typing replaces "report" and keeps
	// ".txt". A name whose only dot comes first, such as ".profile", is selected whole.
	fName->TextView()->Select(
		0, dot != NULL && dot != fName->Text() ? (int32)(dot - fName->Text()) : length);
	// While the window is hidden the focus is left alone; ShowPanel sets it from whether there is
	// a name.
	if (!IsHidden())
		fName->MakeFocus(true);
	_UpdateButton();
}

void
PanelWindow::SetButtonLabel(file_panel_button button, const char* label)
{
	if (label == NULL)
		return;
	if (button == B_CANCEL_BUTTON) {
		fCancel->SetLabel(label);
	} else {
		fDefault->SetLabel(label);
		fDefaultLabelSet = true;
	}
}

void
PanelWindow::SetFlavors(uint32 flavors)
{
	fFlavors = flavors != 0 ? flavors : B_FILE_NODE;
	Refresh();
}

void
PanelWindow::SetFolder(const std::string& path)
{
	// A negative thread means the window's loop has not been started. Then the path is only kept,
	// and ShowPanel reads the folder.
	if (IsHidden() && Thread() < 0) {
		// Not shown yet: read when it is.
		fFolder = path.empty() ? HomeFolder() : NormalizePath(path);
		return;
	}
	_Load(path.empty() ? HomeFolder() : NormalizePath(path), std::vector<std::string>(), true);
}

void
PanelWindow::Refresh()
{
	if (Thread() < 0 && IsHidden())
		return;
	std::vector<std::string> selected;
	// Names and not rows are handed on, as the rows may be different ones after reading again.
	for (int32 row : fList->Selection())
		selected.push_back(fList->EntryAt(row)->name);
	_Load(fFolder, selected, true);
}

void
PanelWindow::ShowPanel()
{
	if (!IsHidden()) {
		Activate();
		return;
	}
	// Read before the window appears, so it opens already filled and shows the folder as it is
	// now. A folder that has gone gives way to home or the root.
	_Load(fFolder, std::vector<std::string>(), true);
	if (fName != NULL && fName->Text()[0] != '\0')
		fName->MakeFocus(true);
	else
		fList->MakeFocus(true);
	Show();
}

void
PanelWindow::HidePanel()
{
	// Hidden by the program and not by the person: the target still hears B_CANCEL, but the
	// panel's WasHidden is not called.
	_Hide(false);
}

// Decides which rows are enabled. An entry's kind is that of its link's target, so a link to a
// file passes as a file, while one that leads nowhere needs the symbolic link flavor.
bool
PanelWindow::_MayChoose(const PanelEntry& entry) const
{
	if (fMode == B_SAVE_PANEL || entry.IsFolder())
		return true; // folders open; a save panel's files give their names
	if (entry.link && (fFlavors & B_SYMLINK_NODE) != 0)
		return true;
	return entry.kind == PanelEntry::kFile && (fFlavors & B_FILE_NODE) != 0;
}

bool
PanelWindow::_Shows(const PanelEntry& entry, const std::string& folder)
{
	// Tested first, as it costs nothing; the filter below needs several looks at the disk for each
	// entry.
	if (entry.IsHidden() && !fShowHidden)
		return false;
	if (fFilter == NULL)
		return true;
	std::string path = join(folder, entry.name);
	entry_ref ref;
	if (get_ref_for_path(path.c_str(), &ref) != B_OK)
		return false;
	BNode node(&ref);
	struct stat info;
	memset(&info, 0, sizeof(info));
	// lstat describes a link itself, not its target, which is how the filter gets told about
	// links. An entry that vanished since the folder was read is left out.
	if (lstat(path.c_str(), &info) != 0)
		return false;
	char type[B_MIME_TYPE_LENGTH] = "";
	if (S_ISDIR(info.st_mode)) {
		strcpy(type, "application/x-vnd.Be-directory");
	} else if (S_ISLNK(info.st_mode)) {
		strcpy(type, "application/x-vnd.Be-symlink");
	} else {
		BNodeInfo nodeInfo(&node);
		// The type stored with the file comes first, then a guess from its name, then the general
		// type for plain bytes, so the filter never gets an empty type for a file.
		if (nodeInfo.InitCheck() != B_OK || nodeInfo.GetType(type) != B_OK || type[0] == '\0') {
			std::string guessed = GuessTypeForName(entry.name.c_str());
			snprintf(type, sizeof(type), "%s",
				guessed.empty() ? "application/octet-stream" : guessed.c_str());
		}
	}
	return fFilter->Filter(&ref, &node, &info, type);
}

// Reads a folder and shows it, returning true only when the folder asked for could be read.
// Without fallBack a failure changes nothing but the status line, so a person stays where they
// are. With it, home and then the root are tried, and the result is still false although a folder
// shows.
bool
PanelWindow::_Load(const std::string& path, const std::vector<std::string>& select, bool fallBack)
{
	std::vector<PanelEntry> entries;
	// A copy of its own: it may change to the fallback, and path can be a reference to fFolder
	// itself, which is overwritten below.
	std::string folder = path;
	status_t status = ReadPanelFolder(folder, &entries);
	std::string problem;
	if (status != B_OK) {
		problem =
			"\xe2\x80\x9c" + folder + "\xe2\x80\x9d could not be opened: " + reason(status) + ".";
		if (!fallBack) {
			_SetStatus(problem, true);
			return false;
		}
		folder = HomeFolder();
		if (ReadPanelFolder(folder, &entries) != B_OK) {
			folder = "/";
			ReadPanelFolder(folder, &entries);
		}
		problem += folder == "/" ? " Showing the disk instead." : " Showing your home folder.";
	}
	std::vector<PanelEntry> shown;
	shown.reserve(entries.size());
	for (PanelEntry& entry : entries) {
		if (!_Shows(entry, folder))
			continue;
		// Set before the entry is moved into the list, since SetEntries selects enabled entries
		// only.
		entry.enabled = _MayChoose(entry);
		shown.push_back(std::move(entry));
	}
	bool changed = folder != fFolder;
	fFolder = folder;
	struct stat info;
	// The folder's date at this reading; WindowActivated compares it to notice changes.
	fFolderChanged = stat(folder.c_str(), &info) == 0 ? info.st_mtime : 0;
	fList->SetEntries(folder, std::move(shown), select);
	// Also puts the true path back when something else was typed in the field, even if the folder
	// is the same.
	if (changed || fLocation->Text() != fFolder)
		fLocation->SetText(fFolder.c_str());
	// Row numbers are new now, so NextSelectedRef begins again at the first selected row.
	fNext = 0;
	if (!problem.empty())
		_SetStatus(problem, true);
	else
		_ShowCount();
	// SetEntries posts no selection message, so the button would keep its old state without this.
	_UpdateButton();
	return status == B_OK;
}

void
PanelWindow::_SetName(const std::string& name)
{
	fName->SetText(name.c_str());
	_UpdateButton();
}

void
PanelWindow::_SetStatus(const std::string& text, bool problem)
{
	fStatus->SetHighColor(problem ? make_color(160, 0, 0) : kBlack);
	fStatus->SetText(text.c_str());
	fStatus->Invalidate();
}

void
PanelWindow::_ShowCount()
{
	int32 count = fList->CountRows();
	std::string text = count == 1 ? "1 item" : std::to_string(count) + " items";
	_SetStatus(text, false);
}

// A save panel needs a name or a single selected folder to enter. An open panel needs a selection,
// unless folders may be chosen: then the folder shown is itself an answer.
void
PanelWindow::_UpdateButton()
{
	bool enabled;
	if (fMode == B_SAVE_PANEL) {
		enabled = fName != NULL && fName->Text()[0] != '\0';
		if (!enabled) {
			// A folder chosen in the list opens with the button.
			std::vector<int32> rows = fList->Selection();
			enabled = rows.size() == 1 && fList->EntryAt(rows[0])->IsFolder();
		}
	} else {
		enabled = !fList->Selection().empty() || (fFlavors & B_DIRECTORY_NODE) != 0;
	}
	fDefault->SetEnabled(enabled);
}

void
PanelWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgCancel:
			_Hide(true);
			break;
		case kMsgDefault:
			_Choose(-1);
			break;
		case kMsgPanelInvoke:
			// A row means a double click on it; -1, also used when the field is missing, means the
			// selection, as with the default button.
			_Choose(message->GetInt32("index", -1));
			break;
		case kMsgPanelSelection:
		{
			std::vector<int32> rows = fList->Selection();
			// Picking one file offers its name for saving. A folder or several rows leave the
			// typed name alone, so a person can look through folders without losing it.
			if (fName != NULL && rows.size() == 1 && !fList->EntryAt(rows[0])->IsFolder()) {
				fName->SetText(fList->EntryAt(rows[0])->name.c_str());
				fName->TextView()->SelectAll();
			}
			fNext = 0;
			_UpdateButton();
			if (fPanel != NULL)
				fPanel->SelectionChanged();
			break;
		}
		case kMsgPanelTypedPath:
			fLocation->MakeFocus(true);
			fLocation->SetText(message->GetString("text", ""));
			// An empty selection at the end puts the cursor behind the character typed, so the
			// rest of the path is added to it and does not replace it.
			fLocation->TextView()->Select(
				fLocation->TextView()->TextLength(), fLocation->TextView()->TextLength());
			break;
		case kMsgParent:
		{
			std::string folder = fFolder;
			if (folder != "/") {
				// The folder just left is selected in its parent: from "/home/docs", "/home" shows
				// with "docs" selected. The root has no parent, so nothing happens there.
				std::vector<std::string> select(1, LeafOf(folder));
				_Load(ParentOf(folder), select, false);
			}
			break;
		}
		case kMsgGoTo:
			_Load(message->GetString("path", "/"), std::vector<std::string>(), false);
			break;
		case kMsgGoTyped:
			_GoTyped(fLocation->Text());
			break;
		case kMsgLocation:
			fLocation->MakeFocus(true);
			fLocation->TextView()->SelectAll();
			break;
		case kMsgHidden:
			fShowHidden = !fShowHidden;
			fHiddenItem->SetMarked(fShowHidden);
			Refresh();
			break;
		case kMsgNameChanged:
			_UpdateButton();
			break;
		case kMsgReplace:
		{
			// Taken out and cleared before use, so one answer saves at most once. Button 1 is
			// Replace; Cancel and Escape give 0 and only forget the name.
			std::string folder = fPendingFolder, name = fPendingName;
			fPendingFolder.clear();
			fPendingName.clear();
			if (message->GetInt32("which", 0) == 1 && !name.empty())
				_SaveTo(folder, name, true);
			break;
		}
		case B_SIMPLE_DATA:
		{
			// A file dropped on the panel: its folder shows, with it selected.
			entry_ref ref;
			// Dropped data without a file is left to BWindow.
			if (message->FindRef("refs", &ref) != B_OK) {
				BWindow::MessageReceived(message);
				break;
			}
			std::string path = path_of(&ref);
			if (is_folder(path))
				_Load(path, std::vector<std::string>(), false);
			else
				_Load(ParentOf(path), std::vector<std::string>(1, LeafOf(path)), false);
			break;
		}
		default:
			BWindow::MessageReceived(message);
			break;
	}
}

// Tries the text as a folder, then as an existing file within its folder, and otherwise says so in
// the status line. In the last case nothing moves and the field keeps what was typed.
void
PanelWindow::_GoTyped(const std::string& typed)
{
	std::string path = ResolveTypedPath(typed, fFolder);
	if (is_folder(path)) {
		_Load(path, std::vector<std::string>(), false);
		fList->MakeFocus(true);
		return;
	}
	// A file's path: its folder, with the file selected (named, in a save panel).
	std::string parent = ParentOf(path);
	if (is_folder(parent) && access(path.c_str(), F_OK) == 0) {
		// The name is set only once the folder shows; otherwise it would be meant for the folder
		// still on view.
		if (_Load(parent, std::vector<std::string>(1, LeafOf(path)), false)) {
			if (fName != NULL)
				_SetName(LeafOf(path));
			fList->MakeFocus(true);
		}
		return;
	}
	_SetStatus("There is no folder \xe2\x80\x9c" + path + "\xe2\x80\x9d.", true);
}

// Carries out a double click (row is 0 or more) or the button and Enter (row is -1). When saving,
// a folder is entered and a file lends its name, which is then saved like a typed one and so asks
// before replacing.
void
PanelWindow::_Choose(int32 row)
{
	if (fMode == B_SAVE_PANEL) {
		if (row >= 0) {
			const PanelEntry* entry = fList->EntryAt(row);
			if (entry == NULL)
				return;
			if (entry->IsFolder()) {
				// join builds a new string before _Load replaces the list's entries. The entry
				// pointer is stale afterwards, so the method returns at once.
				_Load(join(fFolder, entry->name), std::vector<std::string>(), false);
				return;
			}
			_SetName(entry->name);
		}
		std::string name = fName->Text();
		// Only without a name does the button enter a selected folder. A typed name wins, and the
		// file goes into the folder shown, not the one selected.
		if (name.empty()) {
			std::vector<int32> rows = fList->Selection();
			if (rows.size() == 1 && fList->EntryAt(rows[0])->IsFolder())
				_Load(join(fFolder, fList->EntryAt(rows[0])->name), std::vector<std::string>(),
					false);
			return;
		}
		_Save(name, false);
		return;
	}
	std::vector<int32> rows;
	if (row >= 0)
		rows.push_back(row);
	else
		rows = fList->Selection();
	_Open(rows, row >= 0);
}

void
PanelWindow::_Open(const std::vector<int32>& rows, bool invoked)
{
	bool folders = (fFlavors & B_DIRECTORY_NODE) != 0;
	// A folder double-clicked opens; so does one chosen where folders are not what is chosen.
	if (rows.size() == 1) {
		const PanelEntry* entry = fList->EntryAt(rows[0]);
		if (entry == NULL)
			return;
		// Where folders can be chosen, a double click enters one while the button hands it over.
		// Where they cannot, both enter it.
		if (entry->IsFolder() && (invoked || !folders)) {
			_Load(join(fFolder, entry->name), std::vector<std::string>(), false);
			return;
		}
	}
	BMessage message(fMessage != NULL ? *fMessage : BMessage(B_REFS_RECEIVED));
	// The program's message is a template and may already hold refs, which must not mix with the
	// choice.
	message.RemoveName("refs");
	int32 count = 0;
	for (int32 index : rows) {
		const PanelEntry* entry = fList->EntryAt(index);
		// Folders caught in a selection of several are dropped where only files are wanted, and so
		// are disabled rows. If nothing remains, no message goes out and the panel stays.
		if (entry == NULL || !entry->enabled || (entry->IsFolder() && !folders))
			continue;
		entry_ref ref;
		if (get_ref_for_path(join(fFolder, entry->name).c_str(), &ref) == B_OK) {
			message.AddRef("refs", &ref);
			count++;
		}
	}
	if (count == 0 && rows.empty() && folders) {
		// Nothing selected where folders are chosen: the folder shown.
		entry_ref ref;
		if (get_ref_for_path(fFolder.c_str(), &ref) == B_OK) {
			message.AddRef("refs", &ref);
			count++;
		}
	}
	if (count == 0)
		return;
	_Deliver(&message);
}

void
PanelWindow::_Save(const std::string& name, bool confirmed)
{
	// Only a slash or a lone "~" makes it a path: "~notes" is an ordinary name, "~/notes" lies in
	// the home folder.
	if (name.find('/') == std::string::npos && name != "~") {
		_SaveTo(fFolder, name, confirmed);
		return;
	}
	// A path typed in place of a name: a folder goes there; else the file in its folder.
	std::string path = ResolveTypedPath(name, fFolder);
	if (is_folder(path)) {
		// Clearing the name keeps the path just followed from being taken for a file's name at the
		// next press.
		if (_Load(path, std::vector<std::string>(), false))
			_SetName("");
		return;
	}
	std::string parent = ParentOf(path);
	if (!is_folder(parent)) {
		_SetStatus("There is no folder \xe2\x80\x9c" + parent + "\xe2\x80\x9d.", true);
		return;
	}
	if (parent != fFolder)
		_Load(parent, std::vector<std::string>(), false);
	_SetName(LeafOf(path));
	// The parent is passed on instead of fFolder, since a failed _Load would leave fFolder at the
	// old folder.
	_SaveTo(parent, LeafOf(path), confirmed);
}

// Settles one folder and name, then hands them to the target; no file is written here. With
// confirmed false an existing file first brings up a question, and the answer leads back here with
// confirmed true.
void
PanelWindow::_SaveTo(const std::string& folder, const std::string& name, bool confirmed)
{
	if (name == "." || name == "..") {
		_SetStatus("\xe2\x80\x9c" + name + "\xe2\x80\x9d cannot be a file's name.", true);
		return;
	}
	std::string path = join(folder, name);
	struct stat info;
	// Checked even after confirmation, as a folder is never replaced. A link to a folder is
	// entered as well.
	if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
		// The name of a folder: into it.
		if (_Load(path, std::vector<std::string>(), false))
			_SetName("");
		return;
	}
	// lstat also finds a link that leads nowhere, so replacing such a link is asked about too.
	if (!confirmed && lstat(path.c_str(), &info) == 0) {
		// The alert does not wait for its answer, so folder and name are kept until kMsgReplace
		// arrives. The person may have moved to another folder by then.
		fPendingFolder = folder;
		fPendingName = name;
		std::string text = "A file named \xe2\x80\x9c" + name
			+ "\xe2\x80\x9d already exists in this folder.\n\nDo you want to replace it?";
		BAlert* alert = new BAlert(
			"", text.c_str(), "Cancel", "Replace", NULL, B_WIDTH_FROM_WIDEST, B_WARNING_ALERT);
		alert->SetShortcut(0, B_ESCAPE);
		alert->Go(new BInvoker(new BMessage(kMsgReplace), this));
		return;
	}
	BMessage message(fMessage != NULL ? *fMessage : BMessage(B_SAVE_REQUESTED));
	entry_ref directory;
	if (get_ref_for_path(folder.c_str(), &directory) != B_OK) {
		_SetStatus("\xe2\x80\x9c" + folder + "\xe2\x80\x9d cannot be saved into.", true);
		return;
	}
	// Fields the template already has would come first, and the target would read those instead of
	// the choice.
	message.RemoveName("directory");
	message.RemoveName("name");
	message.AddRef("directory", &directory);
	message.AddString("name", name.c_str());
	_Deliver(&message);
}

void
PanelWindow::_Deliver(BMessage* message)
{
	// The outcome is read from this field and not from a return value; a failure left over from an
	// earlier try would otherwise count against this one.
	fSendStatus = B_OK;
	if (fPanel != NULL)
		fPanel->SendMessage(&fTarget, message);
	else
		SendFailed(fTarget.SendMessage(message));
	if (fSendStatus != B_OK) {
		// Nothing is lost without a word: the panel stays, and says why.
		std::string text = fSendStatus == B_BAD_PORT_ID
			? "The choice could not be handed over: what asked for it has gone."
			: std::string("The choice could not be handed over: ") + reason(fSendStatus) + ".";
		_SetStatus(text, true);
		BAlert* alert =
			new BAlert("", text.c_str(), "OK", NULL, NULL, B_WIDTH_AS_USUAL, B_STOP_ALERT);
		// Shown without waiting, so the panel's window goes on handling messages.
		alert->Go(NULL);
		return;
	}
	if (fHideWhenDone)
		_Hide(true);
}

void
PanelWindow::_Hide(bool byPerson)
{
	// Makes hiding twice harmless: the settings are written and B_CANCEL is sent once for each
	// time the panel was showing.
	if (IsHidden())
		return;
	_WriteSettings();
	Hide();
	// Sent after a successful choice as well, since _Deliver hides through here; the target must
	// take it as "the panel closed" and not only as "nothing was chosen".
	BMessage cancel(B_CANCEL);
	cancel.AddInt32("old_what", (int32)_OwnWhat());
	cancel.AddPointer("source", fPanel);
	fTarget.SendMessage(&cancel);
	if (byPerson && fPanel != NULL)
		fPanel->WasHidden();
}

bool
PanelWindow::QuitRequested()
{
	// The close box hides the panel; the application's end ends it.
	BMessage* current = CurrentMessage();
	// Only a quit message handled in the window's own thread counts as the close box: the panel
	// hides and the window lives on to be shown again. A call from another thread is answered with
	// true, once the settings of a panel still showing are kept.
	if (find_thread(NULL) == Thread() && current != NULL && current->what == B_QUIT_REQUESTED) {
		_Hide(true);
		return false;
	}
	if (!IsHidden())
		_WriteSettings();
	return true;
}

void
PanelWindow::WindowActivated(bool active)
{
	BWindow::WindowActivated(active);
	if (!active)
		return;
	// Back at the panel: what changed in the folder meanwhile shows.
	struct stat info;
	// A folder's date changes when entries are added, removed or renamed, not when a file in it is
	// merely written to, so sizes already read can stay as they were.
	if (stat(fFolder.c_str(), &info) == 0 && info.st_mtime != fFolderChanged)
		Refresh();
}

// Gives one selected entry at each call, with fNext remembering the place between calls.
// B_ENTRY_NOT_FOUND marks the end, and it repeats until a new selection or a load sets fNext back
// to 0.
status_t
PanelWindow::NextSelectedRef(entry_ref* ref)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	std::vector<int32> rows = fList->Selection();
	while (fNext < rows.size()) {
		// The place moves on before the entry is tried, so one that no longer gives a ref is
		// skipped and cannot hold up the loop.
		const PanelEntry* entry = fList->EntryAt(rows[fNext++]);
		if (entry != NULL && get_ref_for_path(join(fFolder, entry->name).c_str(), ref) == B_OK)
			return B_OK;
	}
	return B_ENTRY_NOT_FOUND;
}

} // namespace vkit
