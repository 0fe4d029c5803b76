/*

DemoAppWindow

Author: Jane Doe

2003 Created using VILO (https://vilo.example.org)

*/

// Includes ------------------------------------------------------------------------------------------ //
#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <MenuBar.h>
#include <Menu.h>
#include <MenuItem.h>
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
	pt.x = screenFrame.Width()/2 - w->Bounds().Width()/2;
	pt.y = screenFrame.Height()/2 - w->Bounds().Height()/2;

	if (screenFrame.Contains(pt))
		w->MoveTo(pt);
}
// -------------------------------------------------------------------------------------------------- //

// DemoAppWindow - Constructor
DemoAppWindow::DemoAppWindow(BRect frame) : BWindow (frame, "DemoApp v0.1", B_TITLED_WINDOW, B_NORMAL_WINDOW_FEEL , 0)
{
	InitWindow();
	CenterWindowOnScreen(this);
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

	// MenuBar - Created by VILO Menu Creator
	BMenu *menu;
	BMenuBar *menubar;
	BRect rMenuBar;

	rMenuBar = Bounds();
	rMenuBar.top = 20;

	// Add the menu bar
	rMenuBar.top = 0;
	rMenuBar.bottom = 19;
	menubar = new BMenuBar(rMenuBar, "menu_bar");
	AddChild(menubar);

	// ### INSERT MENU HERE FROM MENU CREATOR ### 

	// EndMenuBar (please do not remove this line)

	// Create the Views
	AddChild(ptrDemoAppView = new DemoAppView(r));
}
// -------------------------------------------------------------------------------------------------- //

// DemoAppWindow::QuitRequested -- Post a message to the app to quit
bool DemoAppWindow::QuitRequested()
{
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}
// -------------------------------------------------------------------------------------------------- //

// DemoAppWindow::MessageReceived -- receives messages
void DemoAppWindow::MessageReceived (BMessage *message)
{
	switch(message->what)
	{
		default:
			BWindow::MessageReceived(message);
			break;
	}
}
// -------------------------------------------------------------------------------------------------- //

