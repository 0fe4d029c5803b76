/*
 * The window of a BFilePanel: a menu bar (Go: the parent folder, home, the user's folders, a
 * typed path; View: hidden files), the folder's path (typed into, Enter goes there), the list
 * of the folder, a line that says what the panel shows or what went wrong, the name to save
 * under in a save panel, and the Cancel and default buttons. Closing it, Cancel and Escape
 * hide it; it ends with its BFilePanel, or when the application quits. Not part of the
 * platform's API.
 *
 * Its views carry the names programs look for: "PoseView" (the list), "text view" (the name
 * field), "default button" and "cancel button".
 */
#ifndef _VKIT_PANEL_WINDOW_H
#define _VKIT_PANEL_WINDOW_H

#include <FilePanel.h>
#include <Messenger.h>
#include <Window.h>

#include <string>
#include <vector>

class BButton;
class BMenuItem;
class BStringView;
class BTextControl;

namespace vkit {

class PanelList;
struct PanelEntry;

class PanelWindow : public BWindow {
public:
	PanelWindow(BFilePanel* panel, file_panel_mode mode, const BMessenger& target,
		const entry_ref* directory, uint32 flavors, bool multiple, const BMessage* message,
		BRefFilter* filter, bool modal, bool hideWhenDone);
	virtual ~PanelWindow();

	// Called with the window locked, from any thread.
	void Detach() { fPanel = NULL; }
	void ShowPanel();
	void HidePanel();
	file_panel_mode Mode() const { return fMode; }
	BMessenger Target() const { return fTarget; }
	void SetTarget(const BMessenger& target) { fTarget = target; }
	void SetPanelMessage(const BMessage* message);
	BRefFilter* Filter() const { return fFilter; }
	void SetFilter(BRefFilter* filter);
	void SetSaveText(const char* text);
	void SetButtonLabel(file_panel_button button, const char* label);
	void SetFlavors(uint32 flavors);
	// Shows the folder; one that cannot be read shows the home folder instead, and says so.
	void SetFolder(const std::string& path);
	const std::string& Folder() const { return fFolder; }
	void SetHideWhenDone(bool hide) { fHideWhenDone = hide; }
	bool HidesWhenDone() const { return fHideWhenDone; }
	void Refresh();
	void Rewind() { fNext = 0; }
	status_t NextSelectedRef(entry_ref* ref);
	// What the default BFilePanel::SendMessage() reports of its send.
	void SendFailed(status_t status) { fSendStatus = status; }

	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();
	virtual void WindowActivated(bool active);

private:
	void _BuildViews();
	// Reads and shows the folder, selecting the named entries. False when it cannot be read:
	// with fallBack the home folder shows instead, else the folder stays as it was; either way
	// the status line says why.
	bool _Load(const std::string& path, const std::vector<std::string>& select, bool fallBack);
	bool _Shows(const PanelEntry& entry, const std::string& path);
	bool _MayChoose(const PanelEntry& entry) const;
	void _SetStatus(const std::string& text, bool problem);
	void _SetName(const std::string& name);
	void _ShowCount();
	void _UpdateButton();
	void _Choose(int32 row);
	void _Open(const std::vector<int32>& rows, bool invoked);
	void _Save(const std::string& name, bool confirmed);
	void _SaveTo(const std::string& folder, const std::string& name, bool confirmed);
	void _GoTyped(const std::string& typed);
	void _Deliver(BMessage* message);
	void _Hide(bool byPerson);
	void _ReadSettings();
	void _WriteSettings();
	uint32 _OwnWhat() const;

	BFilePanel* fPanel;
	file_panel_mode fMode;
	BMessenger fTarget;
	uint32 fFlavors;
	bool fMultiple;
	BMessage* fMessage;
	BRefFilter* fFilter;
	bool fHideWhenDone;
	bool fShowHidden;
	std::string fFolder;
	time_t fFolderChanged; // the folder's modification time when read
	size_t fNext;
	status_t fSendStatus;
	std::string fPendingName; // waiting for the answer whether to replace it
	std::string fPendingFolder;

	PanelList* fList;
	BTextControl* fLocation;
	BTextControl* fName;
	BStringView* fStatus;
	BButton* fDefault;
	BButton* fCancel;
	BMenuItem* fHiddenItem;
	bool fDefaultLabelSet;
};

// The panel's name for the program, and where each program's panel keeps its frame and folder.
std::string PanelSettingsFile();

} // namespace vkit

#endif // _VKIT_PANEL_WINDOW_H
