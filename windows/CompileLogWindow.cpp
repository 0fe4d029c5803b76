// The Compile log window.
#include "CompileLogWindow.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <String.h>
#include <TextView.h>

#include "MessageCodes.h"
#include "Placement.h"
#include "ProjectState.h"

#include <stdio.h>


CompileLogView::CompileLogView(BRect frame) :
	BView(frame, "CompileLogView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


CompileLogView::~CompileLogView()
{
}


CompileLogWindow::CompileLogWindow(BRect frame) :
	BWindow(frame, "Compile Log", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	InitWindow();
	TopOfScreen(this, kCompileLogRow);
	Show();
}


CompileLogWindow::~CompileLogWindow()
{
}


void
CompileLogWindow::InitWindow()
{
	BRect bounds = Bounds();
	txvLog = new BTextView(BRect(2, 2, bounds.right - 2, bounds.bottom - 2), "Log",
		BRect(0, 0, bounds.right, bounds.bottom), B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	txvLog->SetWordWrap(true);
	txvLog->MakeEditable(true);
	txvLog->SetStylable(true);

	ptrCompileLogView = new CompileLogView(bounds);
	AddChild(ptrCompileLogView, ChildAt(0));
	ptrCompileLogView->AddChild(txvLog);
}


void
CompileLogWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case kMsgLoadCompileLog:
			_LoadLog();
			break;
		default:
			BWindow::MessageReceived(message);
	}
}


bool
CompileLogWindow::QuitRequested()
{
	return true;
}


void
CompileLogWindow::_LoadLog()
{
	CurrentProjectInfo project = CurrentProject();
	BString path(project.path);
	path << "/projects/" << project.name << "/compile.log";

	BString text;
	FILE* log = fopen(path.String(), "r");
	if (log == NULL) {
		txvLog->Insert("ERROR: Loading Log File.\n");
	} else {
		// A line longer than the buffer comes in several chunks, each printed on its own.
		char line[4096];
		while (fgets(line, sizeof(line), log) != NULL) {
			// Printed by design: part of what the workbench says on standard output.
			printf("%s\n", line);
			text << line;
		}
		fclose(log);
	}
	txvLog->Insert(text.String());
}
