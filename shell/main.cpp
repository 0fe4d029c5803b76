// vilo-ide: runs the workbench.
#include "Resources.h"
#include "UserFolder.h"
#include "VILO.h"


int
main(int, char** argv)
{
	// An installed workbench works in the user's own folder; this may start it again there.
	std::string problem = StartInUserFolder(argv);
	// Before the first window, so that every window carries the program's icons.
	InstallApplicationIcons();
	VILO* application = new VILO;
	ShowUserFolderProblem(problem);
	application->Run();
	delete application;
	return 0;
}
