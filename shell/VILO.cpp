// The application object: the four windows at start-up, files handed to it, the end.
#include "VILO.h"

#include <Entry.h>
#include <File.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <StringView.h>
#include <TypeConstants.h>

#include <string.h>
#include <strings.h>

#include "FileWindow.h"
#include "ProjectFile.h"
#include "ProjectState.h"
#include "ProjectWindow.h"
#include "PropertiesWindow.h"
#include "ToolboxWindow.h"
#include "WindowAccess.h"


namespace {

// A project file by its name (what a file manager goes by) or, under any
// other name, by how it begins.
bool
IsProjectFile(const char* path)
{
	size_t length = strlen(path);
	const char kExtension[] = ".vprj";
	size_t extension = sizeof(kExtension) - 1;
	if (length > extension && strcasecmp(path + length - extension, kExtension) == 0)
		return true;
	return LooksLikeProjectFile(path);
}

} // namespace


VILO::VILO() :
	BApplication(APP_SIGNATURE),
	fFileWindow(NULL),
	fToolboxWindow(NULL),
	fPropertiesWindow(NULL)
{
	// Each window places and shows itself; they come up in this order.
	fPropertiesWindow = new PropertiesWindow(propertieswindowRect);
	ptrProjectWindow = new ProjectWindow(projectwindowRect);
	fToolboxWindow = new ToolboxWindow(toolboxwindowRect);
	fFileWindow = new FileWindow(windowRect);

	// Forget the application directory the main window found while it was
	// built: commands fill it again when they need it.
	SetCurrentProject("Untitled", "", "");
}


VILO::~VILO()
{
}


void
VILO::MessageReceived(BMessage* message)
{
	BApplication::MessageReceived(message);
}


void
VILO::RefsReceived(BMessage* message)
{
	type_code type = 0;
	int32 count = 0;
	if (message->GetInfo("refs", &type, &count) != B_OK || type != B_REF_TYPE)
		return;

	// The first project file among the entries is opened by the main window,
	// where Save and the closing question run too.
	for (int32 index = 0; index < count; index++) {
		entry_ref ref;
		BPath path;
		if (message->FindRef("refs", index, &ref) != B_OK
			|| BEntry(&ref, true).GetPath(&path) != B_OK || path.Path() == NULL
			|| !IsProjectFile(path.Path())) {
			continue;
		}
		BMessage open(B_REFS_RECEIVED);
		open.AddRef("refs", &ref);
		ptrFileWindow.Messenger().SendMessage(&open);
		return;
	}

	// Any other file only names the project. From the last entry to the
	// first, so the first one that opens stays.
	for (int32 index = count - 1; index >= 0; index--) {
		entry_ref ref;
		if (message->FindRef("refs", index, &ref) != B_OK)
			continue;
		BFile file(&ref, B_READ_ONLY);
		if (file.InitCheck() != B_OK)
			continue;
		BPath path;
		if (BEntry(&ref).GetPath(&path) != B_OK || path.Path() == NULL)
			continue;

		// The label belongs to the Project window; skipped once it has ended.
		{
			WindowLock lock(ptrProjectWindow.Messenger());
			BStringView* label = lock.IsLocked()
				? dynamic_cast<BStringView*>(ptrProjectWindow->FindView("Project Name"))
				: NULL;
			if (label != NULL)
				label->SetText(path.Path());
		}
		ProjectName = path.Path();
		file.Unset();
	}
}
