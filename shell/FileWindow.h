/*
 * The main window: a wide, low window across the top of the screen with the
 * menu bar and a toolbar of ten picture buttons. Every item and button posts
 * its command code to this window.
 */
#ifndef VILO_FILE_WINDOW_H
#define VILO_FILE_WINDOW_H

#include <View.h>
#include <Window.h>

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

	// Asks whether to save the open project, then returns the workbench to
	// no project and tells the other windows. False when the user cancelled.
	virtual bool CloseProject();
	// Writes the current project's project file, or says there is none.
	void SaveProject();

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
	void _ToggleToolWindow(BWindow* window, ProjectSwitch& shown);
	void _OpenHelpManual();
	void _Compile();

	FileWindowView* fBackground;
	BMenuBar* fMenuBar;
	BMenuItem* fSaveProject;
	BMenuItem* fSaveProjectAs;
	BMenuItem* fShowHideProject;
	BMenuItem* fCreateMakeFile;
	BMenuItem* fCreateJamFile;
	BMenuItem* fCompile;
	BMenuItem* fCreateDoxygen;
	BPictureButton* fButtons[kToolbarButtonCount];
};

#endif // VILO_FILE_WINDOW_H
