#include "AboutWindow.h"


AboutWindow::AboutWindow(BRect frame)
	:
	BWindow(frame, "About VILO ...", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	Show();
}


AboutWindow::~AboutWindow()
{
}
