// The New Project dialog and the generation it runs on its own thread.
#include "NewProjectWindow.h"

#include <Alert.h>
#include <Button.h>
#include <CheckBox.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>
#include <StringView.h>
#include <TextControl.h>
#include <image.h>

#include "ApplicationDirectory.h"
#include "HelpTipWindow.h"
#include "MenuCreator.h"
#include "Placement.h"
#include "ProjectAlerts.h"
#include "ProjectFile.h"
#include "ProjectGenerator.h"
#include "ProjectNotices.h"
#include "ProjectState.h"
#include "ProjectWindow.h"
#include "RecentProjects.h"
#include "TextTemplate.h"
#include "WindowAccess.h"

#include <string.h>

namespace {

const uint32 kMsgCreate = 'BAdd';
const uint32 kMsgCancel = 'BCnl';
const uint32 kControlFlags = B_WILL_DRAW | B_NAVIGABLE;
const uint32 kControlResizing = B_FOLLOW_LEFT | B_FOLLOW_TOP;


void
show_refused_name()
{
	BAlert* alert = new BAlert("",
		"A project name can't be empty, \".\" or \"..\", or contain "
		"\"/\", \"$\" or control characters.",
		"Okay", NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
}

} // namespace


NewProjectWindowView::NewProjectWindowView(BRect frame) :
	BView(frame, "NewProjectWindowView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


NewProjectWindowView::~NewProjectWindowView()
{
}


void
NewProjectWindowView::Draw(BRect)
{
	BRect r = Bounds();
	SetHighColor(255, 255, 255, 0);
	StrokeLine(BPoint(8, 66), BPoint(r.right - 9, 66), B_SOLID_HIGH);
	SetHighColor(160, 160, 160, 0);
	StrokeLine(BPoint(8, 67), BPoint(r.right - 9, 67), B_SOLID_HIGH);
}


NewProjectWindow::NewProjectWindow(BRect frame) :
	BWindow(frame, "NewProjectWindow", B_MODAL_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	InitWindow();
	CenterWindowOnScreen(this);
	Show();
}


NewProjectWindow::~NewProjectWindow()
{
}


void
NewProjectWindow::InitWindow()
{
	BRect bounds = Bounds();
	float r = bounds.right;
	float b = bounds.bottom;
	bool saveMode = PanelType == 1;

	BString name = saveMode ? _InitialName() : BString("Untitled");
	BString author = saveMode ? ProjectAuthor.Get() : BString("DeveloperName");

	txtNewProject = new BTextControl(BRect(14, 10, r - 10, 20), "txtNewProject",
		"Project Name:", name.String(), new BMessage('nPrj'), kControlResizing, kControlFlags);
	txtNewProject->SetDivider(88);
	txtAuthor = new BTextControl(BRect(14, 35, r - 10, 45), "txtAuthor",
		"Author:", author.String(), new BMessage('auth'), kControlResizing, kControlFlags);
	txtAuthor->SetDivider(88);
	chkLoadSavePrefs = new BCheckBox(BRect(14, 75, r - 10, 87), "chkLoadSavePrefs",
		"Add Load/Save Preferences Functions", new BMessage('cals'), kControlResizing,
		kControlFlags);
	chkMenuBar = new BCheckBox(BRect(14, 95, r - 10, 107), "chkMenuBar",
		"Add MenuBar and MenuItems", new BMessage('camb'), kControlResizing, kControlFlags);
	chkCustomAboutBox = new BCheckBox(BRect(14, 115, r - 10, 127), "chkCustomAboutBox",
		"Add a Custom About Box", new BMessage('cabx'), kControlResizing, kControlFlags);
	chkCustomAboutBox->SetEnabled(false);
	btnCancel = new BButton(BRect(r - 171, b - 34, r - 96, b - 14), "Cancel", "Cancel",
		new BMessage(kMsgCancel), kControlResizing, kControlFlags);
	const char* confirm = saveMode ? "Save" : "Create";
	btnCreate = new BButton(BRect(r - 85, b - 34, r - 10, b - 14), confirm, confirm,
		new BMessage(kMsgCreate), kControlResizing, kControlFlags);
	SetDefaultButton(btnCreate);

	ptrNewProjectWindowView = new NewProjectWindowView(bounds);
	AddChild(ptrNewProjectWindowView, ChildAt(0));
	ptrNewProjectWindowView->AddChild(txtNewProject);
	ptrNewProjectWindowView->AddChild(txtAuthor);
	ptrNewProjectWindowView->AddChild(chkLoadSavePrefs);
	ptrNewProjectWindowView->AddChild(chkMenuBar);
	ptrNewProjectWindowView->AddChild(chkCustomAboutBox);
	ptrNewProjectWindowView->AddChild(btnCancel);
	ptrNewProjectWindowView->AddChild(btnCreate);

	txtNewProject->MakeFocus(true);
}


// Save mode starts from the name the Project window shows; when that window
// has ended, from the current project.
BString
NewProjectWindow::_InitialName() const
{
	BString name = ProjectName.Get();
	ProjectWindow* projectWindow = ptrProjectWindow;
	WindowLock lock(ptrProjectWindow.Messenger());
	if (!lock.IsLocked())
		return name;
	BStringView* label = dynamic_cast<BStringView*>(projectWindow->FindView("Project Name"));
	if (label != NULL && label->Text() != NULL)
		name = label->Text();
	return name;
}


void
NewProjectWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgCreate:
			if (_Confirm()) {
				Lock();
				Quit();
			}
			break;
		case kMsgCancel:
			Lock();
			Quit();
			break;
		default:
			BWindow::MessageReceived(message);
			break;
	}
}


// Answers whether the dialog is done.
bool
NewProjectWindow::_Confirm()
{
	const char* name = txtNewProject->Text();
	if (strcmp(name, "Untitled") == 0) {
		// One tip at a time, however quickly Create is pressed again.
		if (!HelpTipWindow::IsOpen()) {
			TipNumber = 2;
			new HelpTipWindow(BRect(0, 0, 350, 120));
		}
		return false;
	}
	if (!IsValidProjectName(name)) {
		show_refused_name();
		return false;
	}
	if (PanelType == 1)
		return CreateExistingProject();
	// A project of that name on disk may hold edited sources: they are not
	// written over without asking.
	BString directory;
	if (FindApplicationDirectory(&directory) == B_OK && ProjectFilesExist(directory.String(), name)
		&& !_AskToRecreate(name)) {
		return false;
	}
	return CreateNewProject();
}


// The recreate question; answers whether the user chose to write the files again.
bool
NewProjectWindow::_AskToRecreate(const char* name)
{
	BString text;
	text.SetToFormat(
		"Would you like to Recreate your Project \"%s\".\n\nPlease note this "
		"means all the existing files will be overwritten.\n\nIf you are unsure, click No.",
		name);
	BAlert* alert =
		new BAlert("", text.String(), " Yes ", " No ", NULL, B_WIDTH_FROM_WIDEST, B_WARNING_ALERT);
	// Escape keeps the files: it answers No.
	alert->SetShortcut(1, B_ESCAPE);
	return alert->Go() == 0;
}


bool
NewProjectWindow::CreateExistingProject()
{
	if (_AskToRecreate(ProjectName.Get().String()))
		return CreateNewProject();
	// With no project open, the alert says so and the dialog is done; a
	// project file that cannot be written keeps it open, like any other
	// failure.
	if (HasNoProject()) {
		ShowNoProjectAlert();
		return true;
	}
	return SaveCurrentProject();
}


bool
NewProjectWindow::CreateNewProject()
{
	BString name = txtNewProject->Text();
	BString author = txtAuthor->Text();
	TemplateOptions options;
	options.loadSavePrefs = chkLoadSavePrefs->Value() == 1;
	options.menuBar = chkMenuBar->Value() == 1;

	BString directory;
	status_t status = FindApplicationDirectory(&directory);
	if (status != B_OK) {
		ShowWriteFailure(WriteResult::Failure(ProjectFolderPath("", name.String()).String(),
			status, "The folder of the running program could not be found."));
		return false;
	}
	// The current project changes only once every file is written: after a
	// failure the globals and every window still show the project before.
	GenerateHooks hooks;
	hooks.openMenuCreator = []() { new MenuCreator(BRect(367, 268, 657, 500)); };
	if (ShowWriteFailure(
			GenerateProject(directory.String(), name.String(), author.String(), options, hooks))) {
		return false;
	}

	SetCurrentProject(name.String(), directory.String(), author.String());
	ListProjectSources(name.String());
	ShowProjectName(name.String());
	// A settings folder that cannot be written only costs the list its entry.
	AddRecentProject(ProjectFilePath(directory.String(), name.String()).String());

	ShowTracker(directory.String(), name.String());
	return true;
}


WriteResult
NewProjectWindow::CreateFile(const char* path, const char* title, BString body)
{
	return WriteSharedHeader(path, txtNewProject->Text(), title, txtAuthor->Text(), body);
}


void
NewProjectWindow::ShowTracker(const char* directory, const char* name)
{
	BAlert* alert = new BAlert("", TrackerAlertText(directory, name).String(), "   Tracker   ",
		"   Continue   ", NULL, B_WIDTH_FROM_WIDEST, B_WARNING_ALERT);
	alert->SetShortcut(0, B_ESCAPE);
	if (alert->Go() != 0)
		return;

	BString folder = ProjectFolderPath(directory, name);
	const char* argv[] = {"/boot/beos/system/Tracker", folder.String(), NULL};
	thread_id tracker = load_image(2, argv, (const char**)environ);
	if (tracker >= 0)
		resume_thread(tracker);
}
