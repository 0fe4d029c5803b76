#include "NewProjectWindow.h"


NewProjectWindow::NewProjectWindow(BRect frame)
	:
	BWindow(frame, "New Project", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	Show();
}


NewProjectWindow::~NewProjectWindow()
{
}
