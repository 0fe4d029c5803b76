/*
 * the Menu Creator (being built: only its frame and title so far).
 */
#ifndef VILO_MENU_CREATOR_H
#define VILO_MENU_CREATOR_H

#include <Window.h>

class MenuCreator : public BWindow {
public:
	MenuCreator(BRect frame);
	virtual ~MenuCreator();
};

#endif // VILO_MENU_CREATOR_H
