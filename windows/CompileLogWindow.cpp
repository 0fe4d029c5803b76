#include "CompileLogWindow.h"


CompileLogWindow::CompileLogWindow(BRect frame)
	:
	BWindow(frame, "Compile Log", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	Show();
}


CompileLogWindow::~CompileLogWindow()
{
}
