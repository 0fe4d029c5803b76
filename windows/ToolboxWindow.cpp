// The Toolbox window: one picture button for each kind of control.
#include "ToolboxWindow.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <PictureButton.h>

#include "Icons.h"
#include "PictureButtons.h"
#include "Placement.h"
#include "ProjectState.h"

#include <stdio.h>


// Builds a window of four picture buttons, two by two, and prints a line for each press. The
// constructor stores the window in ptrToolboxWindow, makes the views and only then calls Show(),
// which starts the message loop. Each button is given its own four-character code, and a press
// brings that code back to MessageReceived.
ToolboxWindowView::ToolboxWindowView(BRect frame) :
	BView(frame, "ToolboxWindowView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}


ToolboxWindowView::~ToolboxWindowView()
{
}


ToolboxWindow::ToolboxWindow(BRect frame) :
	BWindow(frame, "Toolbox", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	ptrToolboxWindow = this;
	InitWindow();
	TopOfScreen(this, kToolboxWindowRow);
	Show();
}


ToolboxWindow::~ToolboxWindow()
{
}


void
ToolboxWindow::InitWindow()
{
	// Attached to the window for as long as the buttons are being made, since a detached view
	// cannot record pictures.
	BView* recorder = AttachPictureRecorder(this);
	btnStringView = MakePictureButton(recorder, BRect(1, 0, 24, 23), "StringView", stringviewicon,
		stringviewiconinverse, 'tbsv');
	btnTextControl = MakePictureButton(recorder, BRect(26, 0, 50, 23), "TextControl",
		vilotextcontrol, vilotextcontrolinverse, 'tbtc');
	btnButtonControl = MakePictureButton(
		recorder, BRect(1, 25, 24, 48), "Button", stringviewicon, stringviewiconinverse, 'tbbc');
	btnPictureControl = MakePictureButton(recorder, BRect(26, 25, 50, 48), "TextControl",
		stringviewicon, stringviewiconinverse, 'tbpc');
	RemovePictureRecorder(recorder);

	AddChild(btnPictureControl);
	AddChild(btnButtonControl);
	AddChild(btnTextControl);
	AddChild(btnStringView);
	ptrToolboxWindowView = new ToolboxWindowView(Bounds());
	// Goes in before the first button, so the background is at the back and the buttons stay
	// visible.
	AddChild(ptrToolboxWindowView, ChildAt(0));
}


void
ToolboxWindow::MessageReceived(BMessage* message)
{
	// Printed by design: part of what the workbench says on standard output.
	switch (message->what) {
		// These codes must match the ones given to MakePictureButton in InitWindow; a code changed
		// in one place only ends up in the default case and prints nothing.
		case 'tbsv':
			printf("New StringView\n");
			break;
		case 'tbtc':
			printf("New TextControl\n");
			break;
		case 'tbbc':
			printf("New ButtonControl\n");
			break;
		case 'tbpc':
			printf("New PictureControl\n");
			break;
		default:
			BWindow::MessageReceived(message);
	}
}


bool
ToolboxWindow::QuitRequested()
{
	return true;
}
