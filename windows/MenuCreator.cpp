#include "MenuCreator.h"


MenuCreator::MenuCreator(BRect frame)
	:
	BWindow(frame, "Menu Creator", B_TITLED_WINDOW, B_NOT_RESIZABLE, B_CURRENT_WORKSPACE)
{
	Show();
}


MenuCreator::~MenuCreator()
{
}
