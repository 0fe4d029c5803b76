/*
 * the New Project dialog (being built: only its frame and title so far).
 */
#ifndef VILO_NEW_PROJECT_WINDOW_H
#define VILO_NEW_PROJECT_WINDOW_H

#include <Window.h>

class NewProjectWindow : public BWindow {
public:
	NewProjectWindow(BRect frame);
	virtual ~NewProjectWindow();
};

#endif // VILO_NEW_PROJECT_WINDOW_H
