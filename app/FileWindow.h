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

	// Sets ProjectPath to the folder that holds the running program.
	void GetCurrentPath();
	// Retitles the window for a project and prints the new title.
	void SetProject(const char* name);

	static const int32 kToolbarButtonCount = 10;

private:
	void InitWindow();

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
