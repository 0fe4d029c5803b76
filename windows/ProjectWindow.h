/*
 * The Project window: the current project's name and its source files.
 */
#ifndef VILO_PROJECT_WINDOW_H
#define VILO_PROJECT_WINDOW_H

#include <String.h>
#include <View.h>
#include <Window.h>

class BListView;
class BPictureButton;
class BStringView;

class ProjectWindowView : public BView {
public:
	ProjectWindowView(BRect frame);
	virtual ~ProjectWindowView();
	virtual void Draw(BRect updateRect);
};

class ProjectWindow : public BWindow {
public:
	ProjectWindow(BRect frame);
	virtual ~ProjectWindow();
	virtual void MessageReceived(BMessage* message);
	virtual bool QuitRequested();

	void InitWindow();
	// Appends " name" and selects it; locks the window itself, so any thread may call it.
	void AddProjectFile(BString name);

private:
	BStringView* stvProjectName;
	BListView* ltvProjectFiles;
	ProjectWindowView* ptrProjectWindowView;
	BPictureButton* btnAddFile;
	BPictureButton* btnRemoveFile;
};

#endif // VILO_PROJECT_WINDOW_H
