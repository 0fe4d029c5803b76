/* What the windows are told when the current project changes. */

#include "ProjectNotices.h"

#include <Message.h>
#include <Messenger.h>
#include <String.h>

#include "MessageCodes.h"
#include "ProjectState.h"
#include "PropertiesWindow.h"
#include "WindowAccess.h"


// Carries a project name to the windows in two ways. Messages go out through SendNotice, while
// ShowProperties is a direct call and so needs its window locked.
void
ListProjectSources(const char* name)
{
	const char* suffixes[] = {".cpp", "Window.cpp", "View.cpp"};
	for (const char* suffix : suffixes) {
		BMessage notice(kMsgAddProjectFile);
		BString file(name);
		file << suffix;
		notice.AddString(kProjectFile, file.String());
		SendNotice(ptrProjectWindow.Messenger(), &notice);
	}
}


void
ShowProjectName(const char* name)
{
	BMessage project(kMsgSetProject);
	project.AddString(kProjectName, name);
	SendNotice(ptrFileWindow.Messenger(), &project);
	SendNotice(ptrProjectWindow.Messenger(), &project);

	// ptrPropertiesWindow is dereferenced only once the lock has succeeded, and the lock is held
	// until ShowProperties returns.
	WindowLock lock(ptrPropertiesWindow.Messenger());
	if (lock.IsLocked())
		ptrPropertiesWindow->ShowProperties("Window", name);
}
