#include "HelpTipWindow.h"


HelpTipWindow::HelpTipWindow(BRect frame)
	:
	BWindow(frame, "Help Tips", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	Show();
}


HelpTipWindow::~HelpTipWindow()
{
}
