/*

DemoAppWindow

Author: Jane Doe

2003 Created using VILO (https://vilo.example.org)

*/

// Includes ------------------------------------------------------------------------------------------ //
#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <File.h>
#include <FindDirectory.h>
#include <Path.h>
#include <Screen.h>
#include <ScrollView.h>
#include <stdio.h>
#include <string.h>
#include <TextControl.h>
#include <Window.h>
#include <View.h>

#include "DemoApp.h"
#include "DemoAppWindows.h"
#include "DemoAppViews.h"
// -------------------------------------------------------------------------------------------------- //

// CenterWindowOnScreen -- Centers the BWindow to the Current Screen
static void CenterWindowOnScreen(BWindow* w)
{
	BRect	screenFrame = (BScreen(B_MAIN_SCREEN_ID).Frame());
	BPoint	pt;
	// Half the screen minus half the window gives the left edge. With a screen width of 1023 and a
	// window width of 523 that is 511.5 - 261.5 = 250.
	pt.x = screenFrame.Width()/2 - w->Bounds().Width()/2;
	pt.y = screenFrame.Height()/2 - w->Bounds().Height()/2;

	// A window larger than the screen yields a negative coordinate, which the frame does not
	// contain, so such a window stays where it is.
	if (screenFrame.Contains(pt))
		w->MoveTo(pt);
}
// -------------------------------------------------------------------------------------------------- //

// DemoAppWindow - Constructor
DemoAppWindow::DemoAppWindow(BRect frame) : BWindow (frame, "DemoApp v0.1", B_TITLED_WINDOW, B_NORMAL_WINDOW_FEEL , 0)
{
	InitWindow();
	// Centring comes before the settings are loaded, so a saved frame overrides it and a first
	// start without one keeps the centred position.
	CenterWindowOnScreen(this);

	// Load User Settings 
	BPath path;
	find_directory(B_USER_SETTINGS_DIRECTORY,&path);
	// The leaf name must stay the same as in SaveSettings(), or the saved frame is not found
	// again.
	path.Append("DemoApp_Settings",true);
	BFile file(path.Path(),B_READ_ONLY);
	BMessage msg;
	// Without a settings file this fails and the message holds no "windowframe"; LoadSettings()
	// then changes nothing.
	msg.Unflatten(&file);
	LoadSettings (&msg);

	// Shown last, so the window first appears at its final place and size.
	Show();
}
// -------------------------------------------------------------------------------------------------- //

// DemoAppWindow - Destructor
DemoAppWindow::~DemoAppWindow()
{
	exit(0);
}
// -------------------------------------------------------------------------------------------------- //

// DemoAppWindow::InitWindow -- Initialization Commands here
void DemoAppWindow::InitWindow(void)
{
	BRect r;
	r = Bounds(); // the whole view
	// Create the Views
	AddChild(ptrDemoAppView = new DemoAppView(r));
}
// -------------------------------------------------------------------------------------------------- //

// DemoAppWindow::QuitRequested -- Post a message to the app to quit
bool DemoAppWindow::QuitRequested()
{
	// Saved while the window still exists, because SaveSettings() asks it for its current frame.
	SaveSettings();
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}
// -------------------------------------------------------------------------------------------------- //

// DemoAppWindow::LoadSettings -- Loads your current settings
void DemoAppWindow::LoadSettings(BMessage *msg)
{
	BRect frame;

	if (B_OK == msg->FindRect("windowframe",&frame)) {
		MoveTo(frame.left,frame.top);
		// ResizeTo() takes distances between edges, not pixel counts: left 100 and right 400 give
		// 300. The child view follows, since it was created with B_FOLLOW_ALL_SIDES.
		ResizeTo(frame.right-frame.left,frame.bottom-frame.top);
	}
}
// -------------------------------------------------------------------------------------------------- //

// DemoAppWindow::SaveSettings -- Saves the Users settings
void DemoAppWindow::SaveSettings(void)
{
	BMessage msg;
	// The field name and the rectangle type must match what LoadSettings() looks up.
	msg.AddRect("windowframe",Frame());

	BPath path;
	status_t result = find_directory(B_USER_SETTINGS_DIRECTORY,&path);
	if (result == B_OK) {
		path.Append("DemoApp_Settings",true);
		// The file is created on the first save and emptied on later ones, so no bytes of an
		// older, longer message remain behind the new one.
		BFile file(path.Path(),B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
		msg.Flatten(&file);
	}
}
// -------------------------------------------------------------------------------------------------- //

// DemoAppWindow::MessageReceived -- receives messages
void DemoAppWindow::MessageReceived (BMessage *message)
{
	switch(message->what)
	{
		default:
			// BWindow handles the system's own window messages here, so whatever is not recognised
			// has to be passed on.
			BWindow::MessageReceived(message);
			break;
	}
}
// -------------------------------------------------------------------------------------------------- //

