/*
 * The screen a window is shown on. The kit knows one screen: the display backend's.
 */
#ifndef _SCREEN_H
#define _SCREEN_H

#include <BeBuild.h>
#include <InterfaceDefs.h>
#include <Rect.h>
#include <Accelerant.h>
#include <GraphicsDefs.h>
#include <OS.h>

class BWindow;

class BScreen {
public:
	BScreen(screen_id id = B_MAIN_SCREEN_ID);
	BScreen(BWindow* window);
	~BScreen();

	bool IsValid();
	status_t SetToNext();
	color_space ColorSpace();
	BRect Frame();
	screen_id ID();
	rgb_color DesktopColor();

	// The colour map of B_CMAP8 pixels: the system palette (see system_colors()).
	const color_map* ColorMap();
	// The index of the map's colour nearest to the colour; B_TRANSPARENT_32_BIT gives
	// B_TRANSPARENT_MAGIC_CMAP8.
	uint8 IndexForColor(rgb_color color);
	uint8 IndexForColor(uint8 red, uint8 green, uint8 blue, uint8 alpha = 255);
	rgb_color ColorForIndex(const uint8 index);
	// The index of the colour nearest to the inverse of the index's colour.
	uint8 InvertIndex(uint8 index);

private:
	bool fValid;
};

#endif /* _SCREEN_H */
