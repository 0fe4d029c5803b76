#include <Screen.h>

#include "server/DisplayBackend.h"

BScreen::BScreen(screen_id id) :
	fValid(id == B_MAIN_SCREEN_ID)
{
}

BScreen::BScreen(BWindow*) :
	fValid(true)
{
}

BScreen::~BScreen()
{
}

bool
BScreen::IsValid()
{
	return fValid;
}

status_t
BScreen::SetToNext()
{
	// One screen only.
	return B_ERROR;
}

color_space
BScreen::ColorSpace()
{
	return fValid ? B_RGB32 : B_NO_COLOR_SPACE;
}

BRect
BScreen::Frame()
{
	if (!fValid)
		return BRect();
	return vkit::display_backend()->ScreenFrame();
}

screen_id
BScreen::ID()
{
	return B_MAIN_SCREEN_ID;
}

rgb_color
BScreen::DesktopColor()
{
	return ui_color(B_DESKTOP_COLOR);
}
