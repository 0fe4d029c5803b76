/*
 * The New Project dialog: a project name, an author and the options, and on
 * confirmation the new project's files, written on the dialog's own thread.
 *
 * Two modes, chosen by PanelType when the dialog is built: 0 offers the
 * defaults and creates, asking first only when the project folder already
 * holds files of the project; 1 starts from the current project and always
 * asks before writing its files again.
 */
#ifndef VILO_NEW_PROJECT_WINDOW_H
#define VILO_NEW_PROJECT_WINDOW_H

#include <String.h>
#include <View.h>
#include <Window.h>

#include "WriteResult.h"
#include "ModalWindow.h"

class BButton;
class BCheckBox;
class BTextControl;


// The dialog's background: the panel colour and an etched line between the
// text fields and the check boxes.
class NewProjectWindowView : public BView {
public:
	NewProjectWindowView(BRect frame);
	virtual ~NewProjectWindowView();
	virtual void Draw(BRect updateRect);
};


class NewProjectWindow : public BWindow, public ModalWindow<NewProjectWindow> {
public:
	NewProjectWindow(BRect frame);
	virtual ~NewProjectWindow();
	virtual void MessageReceived(BMessage* message);

	void InitWindow();
	// Writes the new project's files and tells the other windows; answers
	// false when a failure was reported (the dialog then stays open).
	bool CreateNewProject();
	// The shared header writer: the comment block with the typed name and
	// author, then the body.
	WriteResult CreateFile(const char* path, const char* title, BString body);
	// The completion alert, and the Tracker on the project folder if asked.
	void ShowTracker(const char* directory, const char* name);
	// Save mode: asks whether to write every file again or only to save.
	// Answers false when the dialog should stay open.
	bool CreateExistingProject();

private:
	bool _Confirm();
	bool _AskToRecreate(const char* name);
	BString _InitialName() const;

	NewProjectWindowView* ptrNewProjectWindowView;
	BButton* btnCreate;
	BButton* btnCancel;
	BTextControl* txtNewProject;
	BTextControl* txtAuthor;
	BCheckBox* chkLoadSavePrefs;
	BCheckBox* chkMenuBar;
	BCheckBox* chkCustomAboutBox;
};

#endif // VILO_NEW_PROJECT_WINDOW_H
