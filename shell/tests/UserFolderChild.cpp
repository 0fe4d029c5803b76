// The workbench's start in its user's folder as main() makes it, then the application
// directory that the kit reports, printed.
#include <vkit/AppFile.h>

#include "UserFolder.h"

#include <stdio.h>

int
main(int, char** argv)
{
	StartInUserFolder(argv);
	std::string file = vkit::AppFile();
	printf("%s\n", file.substr(0, file.rfind('/')).c_str());
	return 0;
}
