// vilo-ide: runs the workbench.
#include "Resources.h"
#include "VILO.h"


int
main()
{
	// Before the first window, so that every window carries the program's icons.
	InstallApplicationIcons();
	VILO* application = new VILO;
	application->Run();
	delete application;
	return 0;
}
