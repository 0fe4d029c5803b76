// The workbench as main() runs it, ended the way its argument says: "properties" closes the
// Properties window by its close box, "quit" chooses Quit in the main window. Either way the
// program must end with status 0.
#include <Messenger.h>

#include "FileWindow.h"
#include "ProjectState.h"
#include "PropertiesWindow.h"
#include "VILO.h"

#include <stdio.h>
#include <string.h>

int
main(int argc, char** argv)
{
	if (argc != 2)
		return 2;
	VILO* application = new VILO;
	printf("started\n");
	if (strcmp(argv[1], "properties") == 0)
		BMessenger(ptrPropertiesWindow.Get()).SendMessage(B_QUIT_REQUESTED);
	else
		BMessenger(ptrFileWindow.Get()).SendMessage('Mfex');
	application->Run();
	delete application;
	// Only the Properties window's end gives 0.
	return 3;
}
