/* BScreen: the screen's frame, colour space, colour map and what it shows. */

#include <Screen.h>

#include "interface/PixelFormats.h"
#include "interface/Pixels.h"
#include "server/DisplayBackend.h"

// Describes one main screen: an object made with another id is invalid, and then reports no colour
// space and an empty frame. The frame comes from the display backend. ColorForIndex and
// InvertIndex read the shared system colour map, whether or not the object is valid.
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

const color_map*
BScreen::ColorMap()
{
	return system_colors();
}

uint8
BScreen::IndexForColor(rgb_color color)
{
	return vkit::index_for_pixel(vkit::make_pixel(color));
}

uint8
BScreen::IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha)
{
	// Goes through the rgb_color overload, so both give the same index for the same colour.
	return IndexForColor(make_color(red, green, blue, alpha));
}

rgb_color
BScreen::ColorForIndex(const uint8 index)
{
	return system_colors()->color_list[index];
}

uint8
BScreen::InvertIndex(uint8 index)
{
	return system_colors()->inversion_map[index];
}

const color_map*
system_colors()
{
	return vkit::system_color_map();
}
