// The Project window: the current project's name and source files.
#include "ProjectWindow.h"

#include <Alert.h>
#include <InterfaceDefs.h>
#include <ListItem.h>
#include <ListView.h>
#include <Message.h>
#include <Messenger.h>
#include <PictureButton.h>
#include <StringView.h>

#include "Icons.h"
#include "MessageCodes.h"
#include "PictureButtons.h"
#include "Placement.h"
#include "ProjectState.h"
#include "WindowAccess.h"

// Shows the current project's name and file list, and changes both in answer to messages. The
// constructor stores the window in ptrProjectWindow, builds the views and shows the window; after
// that, button presses and notices from other windows arrive in MessageReceived on the window's
// own thread. Rows are added through AddProjectFile, which can also be called directly. BListView
// does not own its items, so the code that removes a row also deletes it.
ProjectWindowView::ProjectWindowView(BRect frame) :
	BView(frame, "ProjectWindowView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


ProjectWindowView::~ProjectWindowView()
{
}


void
ProjectWindowView::Draw(BRect)
{
}


ProjectWindow::ProjectWindow(BRect frame) :
	BWindow(frame, "Project Window", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	ptrProjectWindow = this;
	// Must come before Show(), which starts the message loop: MessageReceived uses the label and
	// the list without checking that they exist.
	InitWindow();
	TopOfScreen(this, kProjectWindowRow);
	Show();
}


ProjectWindow::~ProjectWindow()
{
	// The list's entries are this window's, not the list's.
	while (ltvProjectFiles->CountItems() > 0)
		delete ltvProjectFiles->RemoveItem((int32)0);
}


void
ProjectWindow::InitWindow()
{
	BRect bounds = Bounds();
	stvProjectName = new BStringView(BRect(7, 11, bounds.right, 21), "Project Name", "Untitled",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW);

	// A view can record pictures only while it is attached to a window, so the recorder stays
	// attached until both buttons are made.
	BView* recorder = AttachPictureRecorder(this);
	btnAddFile = MakePictureButton(recorder, BRect(167, 3, 191, 26), "New Project",
		projectplusicon, projectplusiconinverse, 'tbaf');
	btnRemoveFile = MakePictureButton(recorder, BRect(195, 3, 219, 26), "Remove Files",
		projectremoveicon, projectremoveiconinverse, 'tbrf');
	RemovePictureRecorder(recorder);

	ltvProjectFiles = new BListView(BRect(6, 29, bounds.right - 6, bounds.bottom - 6),
		"ltvProjectFiles", B_SINGLE_SELECTION_LIST, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);

	// The buttons overlap the name label, so they come after it and stay on top.
	AddChild(stvProjectName);
	AddChild(btnRemoveFile);
	AddChild(btnAddFile);
	ptrProjectWindowView = new ProjectWindowView(bounds);
	ptrProjectWindowView->AddChild(ltvProjectFiles);
	// Inserting before ChildAt(0), the name label, makes the background the first child, so it
	// lies beneath the label and the buttons instead of covering them.
	AddChild(ptrProjectWindowView, ChildAt(0));
}


void
ProjectWindow::AddProjectFile(BString name)
{
	// MessageReceived calls this with the window already locked; a looper's lock nests, so the
	// same thread passes straight through while other threads wait.
	WindowLock lock(this);
	if (!lock.IsLocked())
		return;
	ltvProjectFiles->DeselectAll();
	BString text(" ");
	text << name;
	ltvProjectFiles->AddItem(new BStringItem(text.String(), 0, true));
	ltvProjectFiles->Select(ltvProjectFiles->CountItems() - 1, true);
}


void
ProjectWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case 'tbaf':
			if (!HasNoProject()) {
				AddProjectFile("Test.cpp");
			} else {
				BAlert* alert = new BAlert("",
					"You have to create a Project first before you "
					"can Add Files.\n\nHint: Select New Project from the Menu or Click on the "
					"New Project Icon (first)",
					"Okay", NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
				// Go() without an invoker returns only when the alert is dismissed, and the alert
				// then deletes itself, so the pointer is dead after this call.
				alert->Go();
			}
			break;
		case 'tbrf':
		{
			int32 selected = ltvProjectFiles->CurrentSelection();
			if (selected >= 0)
				delete ltvProjectFiles->RemoveItem(selected);
			// Selects the row above the removed one: after removing row 2, row 1; after removing
			// row 0, the row that moved up into its place. With nothing selected (-1) no row is
			// removed and row 0 becomes selected. The count check covers a list that is now empty.
			int32 next = selected - 1 < 0 ? 0 : selected - 1;
			if (next < ltvProjectFiles->CountItems())
				ltvProjectFiles->Select(next, true);
			break;
		}
		case kMsgAddProjectFile:
		{
			const char* file;
			// Stops at the first index that holds no string, so one message may carry several
			// files, although ListProjectSources sends one in each.
			for (int32 i = 0; message->FindString(kProjectFile, i, &file) == B_OK; i++)
				AddProjectFile(file);
			break;
		}
		case kMsgSetProject:
		{
			// A message without kProjectName blanks the label; it is kMsgClearProjectList that
			// brings "Untitled" back.
			const char* name = "";
			if (message->FindString(kProjectName, &name) != B_OK)
				name = "";
			stvProjectName->SetText(name);
			break;
		}
		case kMsgClearProjectList:
		{
			// This window's thread waits here until the alert is dismissed.
			BAlert* alert = new BAlert("", "Clearing Project List\n", "Debug", NULL, NULL,
				B_WIDTH_AS_USUAL, B_INFO_ALERT);
			alert->Go();
			// The cast selects the RemoveItem that takes an index and returns the item; a bare 0
			// could also be read as a null item pointer.
			while (ltvProjectFiles->CountItems() > 0)
				delete ltvProjectFiles->RemoveItem((int32)0);
			stvProjectName->SetText("Untitled");
			break;
		}
		default:
			BWindow::MessageReceived(message);
	}
}


bool
ProjectWindow::QuitRequested()
{
	return true;
}
