// The Properties window: the properties of the object being designed.
#include "PropertiesWindow.h"

#include <InterfaceDefs.h>
#include <ListItem.h>
#include <ListView.h>
#include <Messenger.h>

#include "Placement.h"
#include "ProgramEnd.h"
#include "ProjectState.h"
#include "WindowAccess.h"

#include <stdio.h>


PropertiesWindowView::PropertiesWindowView(BRect frame) :
	BView(frame, "PropertiesWindowView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


PropertiesWindowView::~PropertiesWindowView()
{
}


PropertiesWindow::PropertiesWindow(BRect frame) :
	BWindow(frame, "Properties", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	ptrPropertiesWindow = this;
	InitWindow();
	TopOfScreen(this, kPropertiesWindowRow);
	Show();
}


PropertiesWindow::~PropertiesWindow()
{
	// The rows are this window's, not the list's; a program that hosts the window without
	// ending with it (a test) goes on after this.
	while (lsvProperties->CountItems() > 0)
		delete lsvProperties->RemoveItem((int32)0);
	// Other windows may still be running and reading the project's globals, so the
	// process ends here without running the destructors of globals.
	EndProgram(0);
}


void
PropertiesWindow::InitWindow()
{
	BRect bounds = Bounds();
	lsvProperties = new BListView(BRect(6, 6, bounds.right - 6, bounds.bottom - 6),
		"lsvProperties", B_SINGLE_SELECTION_LIST, B_FOLLOW_LEFT | B_FOLLOW_TOP,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE);
	ptrPropertiesWindowView = new PropertiesWindowView(bounds);
	AddChild(ptrPropertiesWindowView, ChildAt(0));
	ptrPropertiesWindowView->AddChild(lsvProperties);

	// Built before the application sets the current project: an empty name shows as
	// "Untitled", and the global is left as it is.
	BString name = ProjectName.Get();
	if (name.Length() == 0)
		name = "Untitled";
	ShowProperties("Window", name);
}


void
PropertiesWindow::ShowProperties(BString objectType, BString objectName)
{
	{
		WindowLock lock(this);
		if (!lock.IsLocked())
			return;
		while (lsvProperties->CountItems() > 0)
			delete lsvProperties->RemoveItem((int32)0);
	}

	if (objectType == "Window") {
		AddPropertyItem("Object Name", objectName);
		AddPropertyItem("Left", "0");
		AddPropertyItem("Top", "0");
		AddPropertyItem("Right", "0");
		AddPropertyItem("Bottom", "0");
		AddPropertyItem("Title", objectName);
	} else
		AddPropertyItem("No Properties", "");
}


void
PropertiesWindow::AddPropertyItem(BString name, BString value)
{
	WindowLock lock(this);
	if (!lock.IsLocked())
		return;
	lsvProperties->DeselectAll();
	BString text(name);
	text << ": " << value;
	// Printed by design: part of what the workbench says on standard output.
	printf("AddPropertyItem - %s\n\n", text.String());
	lsvProperties->AddItem(new BStringItem(text.String(), 0, true));
	lsvProperties->Select(lsvProperties->CountItems() - 1, true);
}


void
PropertiesWindow::MessageReceived(BMessage* message)
{
	BWindow::MessageReceived(message);
}


bool
PropertiesWindow::QuitRequested()
{
	return true;
}
