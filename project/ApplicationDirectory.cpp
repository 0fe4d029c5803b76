// Finding the folder that holds the running program.
#include "ApplicationDirectory.h"

#include <Application.h>
#include <Entry.h>
#include <Path.h>
#include <Roster.h>


// Asks the application object for its own file, then for that entry's parent folder, then for the
// folder's path. directory is assigned only after every step has succeeded, so a failure leaves
// the caller's string untouched.
status_t
FindApplicationDirectory(BString* directory)
{
	if (be_app == NULL)
		return B_NO_INIT;
	app_info info;
	status_t status = be_app->GetAppInfo(&info);
	if (status != B_OK)
		return status;
	BEntry entry(&info.ref, false);
	BEntry parent;
	status = entry.GetParent(&parent);
	if (status != B_OK)
		return status;
	BPath path;
	status = parent.GetPath(&path);
	if (status != B_OK)
		return status;
	if (path.Path() == NULL)
		return B_ENTRY_NOT_FOUND;
	*directory = path.Path();
	return B_OK;
}
