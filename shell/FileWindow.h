/*
 * The main window: a wide, low window across the top of the screen with the
 * menu bar and a toolbar of ten picture buttons. Every item and button posts
 * its command code to this window.
 */
#ifndef VILO_FILE_WINDOW_H
#define VILO_FILE_WINDOW_H

#include <Messenger.h>
#include <View.h>
#include <Window.h>

class BFilePanel;
class BMenu;
class BMenuBar;
class ProjectSwitch;
class BMenuItem;
class BPictureButton;


// The main window's background, in the panel colour.
class FileWindowView : public BView {
public:
	explicit FileWindowView(BRect frame);
};


class FileWindow : public BWindow {
public:
	explicit FileWindow(BRect frame);
	~FileWindow() override;

	void MessageReceived(BMessage* message) override;
	bool QuitRequested() override;
	// Brings File > Open Recent up to date with the list in the settings.
	void MenusBeginning() override;

	// Asks whether to save the open project, then returns the workbench to
	// no project and tells the other windows. False when the user cancelled.
	virtual bool CloseProject();
	// Writes the current project's project file, or says there is none.
	void SaveProject();
	// Opens a project file as the current project: it is read and checked
	// first, then the closing question comes when a project is open, then
	// every window shows the project as after New Project. A file that fails
	// a check is named in an alert with what is wrong, and nothing changes.
	// Answers whether the file's project is the current one afterwards.
	bool OpenProjectFile(const char* path);

	// The build files of the current project; each says when there is none.
	void CreateMakeFile();
	void CreateJamFile();
	// Writes compile.sh and runs it in a Terminal, waiting until it ends.
	void CompileGCC();

	// Sets ProjectPath to the folder that holds the running program.
	void GetCurrentPath();
	// Retitles the window for a project and prints the new title.
	void SetProject(const char* name);

	static const int32 kToolbarButtonCount = 10;

private:
	void InitWindow();

	// The closing question when a project is open; true when there is none.
	bool _AskToClose();
	// Hides a shown tool window or shows a hidden one; an ended one is left.
	void _ToggleToolWindow(const BMessenger& target, ProjectSwitch& shown);
	void _OpenHelpManual();
	void _Compile();
	// File > Open Recent: one item per entry of the list, most recent first.
	void _BuildRecentMenu();
	// A recent project chosen: opened, or taken off the list when it is gone.
	void _OpenRecent(const char* path);
	// Load Project after its tip: the kit's file panel, in the projects folder,
	// showing folders and project files; the file chosen comes back as
	// B_REFS_RECEIVED.
	void _ChooseProjectFile();

	FileWindowView* fBackground;
	BMenuBar* fMenuBar;
	BMenu* fRecentMenu;
	BMenuItem* fSaveProject;
	BMenuItem* fSaveProjectAs;
	BMenuItem* fShowHideProject;
	BMenuItem* fCreateMakeFile;
	BMenuItem* fCreateJamFile;
	BMenuItem* fCompile;
	BMenuItem* fCreateDoxygen;
	BPictureButton* fButtons[kToolbarButtonCount];
	BFilePanel* fProjectPanel;
};

#endif // VILO_FILE_WINDOW_H
