/*
 * the Help tips window (being built: only its frame and title so far).
 */
#ifndef VILO_HELP_TIP_WINDOW_H
#define VILO_HELP_TIP_WINDOW_H

#include <Window.h>

class HelpTipWindow : public BWindow {
public:
	HelpTipWindow(BRect frame);
	virtual ~HelpTipWindow();
};

#endif // VILO_HELP_TIP_WINDOW_H
