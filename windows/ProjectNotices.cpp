#include "ProjectNotices.h"

#include <Message.h>
#include <Messenger.h>
#include <String.h>

#include "MessageCodes.h"
#include "ProjectState.h"
#include "PropertiesWindow.h"


namespace {

// Posted without waiting for a reply, as long as it takes for room in the
// queue; the answer is not examined.
void
SendNotice(const BMessenger& window, BMessage* message)
{
	window.SendMessage(message, (BHandler*)NULL, B_INFINITE_TIMEOUT);
}

} // namespace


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

	PropertiesWindow* properties = ptrPropertiesWindow;
	if (properties != NULL && ptrPropertiesWindow.Messenger().LockTarget()) {
		properties->ShowProperties("Window", name);
		properties->Unlock();
	}
}
