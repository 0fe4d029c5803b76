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

private:
	bool fValid;
};

#endif /* _SCREEN_H */
