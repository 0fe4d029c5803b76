/*
 * the About window (being built: only its frame and title so far).
 */
#ifndef VILO_ABOUT_WINDOW_H
#define VILO_ABOUT_WINDOW_H

#include <Window.h>

class AboutWindow : public BWindow {
public:
	AboutWindow(BRect frame);
	virtual ~AboutWindow();
};

#endif // VILO_ABOUT_WINDOW_H
