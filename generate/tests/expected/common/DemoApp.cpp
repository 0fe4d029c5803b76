/*

DemoApp

Author: Jane Doe

2003 Created using VILO (https://vilo.example.org)

*/

// Includes ------------------------------------------------------------------------------------------ //
#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <Entry.h>
#include <File.h>
#include <FilePanel.h>
#include <ListView.h>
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
#include "DemoAppConstants.h"
// Constants ---------------------------------------------------------------------------------------- //

const char *APP_SIGNATURE = "application/x-vnd.Jane Doe.DemoApp";  // Application Signature and Title

// -------------------------------------------------------------------------------------------------- //

DemoAppWindow		*ptrDemoAppWindow;

// DemoApp - Constructor
DemoApp::DemoApp() : BApplication (APP_SIGNATURE)
{
	// Default Window Size - Position doesn't matter as we centre the form to the current screen size
	BRect	screenFrame = (BScreen(B_MAIN_SCREEN_ID).Frame());

	float FormTopDefault = 0;
	float FormLeftDefault = 0;
	float FormWidthDefault = screenFrame.Width() - 500;
	float FormHeightDefault = screenFrame.Height() - 500;
	BRect DemoAppWindowRect(FormTopDefault,FormLeftDefault,FormLeftDefault+FormWidthDefault,FormTopDefault+FormHeightDefault);

	ptrDemoAppWindow = new DemoAppWindow(DemoAppWindowRect);
}
// ------------------------------------------------------------------------------------------------- //

// DemoApp::MessageReceived -- handles incoming messages
void DemoApp::MessageReceived (BMessage *message)
{
	switch(message->what)
	{
		default:
			BApplication::MessageReceived(message); // pass it along ... 
			break;
	}
}
// ------------------------------------------------------------------------------------------------- //

// DemoApp Main
int main(void)
{
	DemoApp theApp;
	theApp.Run();
	return 0;
}
// end --------------------------------------------------------------------------------------------- //

