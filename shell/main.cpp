#include "UserFolder.h"
#include "VILO.h"


int
main(int, char** argv)
{
	// An installed workbench works in the user's own folder; this may start it again there.
	std::string problem = StartInUserFolder(argv);
	VILO* application = new VILO;
	ShowUserFolderProblem(problem);
	application->Run();
	delete application;
	return 0;
}
