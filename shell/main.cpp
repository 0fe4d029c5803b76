// vilo-ide: runs the workbench.
#include "VILO.h"


int
main()
{
	VILO* application = new VILO;
	application->Run();
	delete application;
	return 0;
}
