// Prints the folder that the application's own file lies in, as a program sees it.
#include <Application.h>
#include <Entry.h>
#include <Path.h>

#include <stdio.h>

int
main()
{
	BApplication application("application/x-vnd.VILO-started");
	app_info info;
	if (application.GetAppInfo(&info) != B_OK)
		return 1;
	BPath file(&info.ref);
	BPath folder;
	if (file.InitCheck() != B_OK || file.GetParent(&folder) != B_OK)
		return 1;
	printf("%s\n", folder.Path());
	return 0;
}
