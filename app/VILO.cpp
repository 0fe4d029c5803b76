#include "VILO.h"

#include "FileWindow.h"
#include "ProjectState.h"


VILO::VILO()
	:
	BApplication(APP_SIGNATURE),
	fFileWindow(NULL),
	fToolboxWindow(NULL),
	fPropertiesWindow(NULL)
{
	// The tool windows come first, in this order: the Properties window
	// (propertieswindowRect, kept in fPropertiesWindow), the Project window
	// (projectwindowRect, stored in ptrProjectWindow) and the Toolbox window
	// (toolboxwindowRect, kept in fToolboxWindow).

	fFileWindow = new FileWindow(windowRect);

	// Forget the application directory the main window found while it was
	// built: commands fill it again when they need it.
	SetCurrentProject("Untitled", "", "");
}


VILO::~VILO()
{
}


void
VILO::MessageReceived(BMessage* message)
{
	BApplication::MessageReceived(message);
}
