/*

DemoApp View

Author: Jane Doe

2003 Created using VILO (https://vilo.example.org)

*/

// Includes ------------------------------------------------------------------------------------------ //
#include <Alert.h>
#include <Application.h>
#include <Screen.h>
#include <stdio.h>
#include <Window.h>
#include <View.h>

#include "DemoAppWindows.h"
#include "DemoAppViews.h"
// -------------------------------------------------------------------------------------------------- //

// DemoAppView - Constructor
DemoAppView::DemoAppView (BRect frame) : BView (frame, "DemoAppView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW )
{
	// The app server fills exposed areas with the view colour before Draw() is called, so the
	// background needs no drawing code. The system's panel colour is read here once, when the view
	// is constructed.
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
}
// ------------------------------------------------------------------------------------------------- //

void DemoAppView::Draw(BRect /*updateRect*/)
{
	BRect r;
	r = Bounds();
}
// ------------------------------------------------------------------------------------------------- //
