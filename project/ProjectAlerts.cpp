// The alerts about the project files, and Save Project.
#include "ProjectAlerts.h"

#include <Alert.h>
#include <String.h>

#include "ProjectFile.h"
#include "ProjectState.h"


// Turns failures around the project file into one-button alerts, and saves through them:
// SaveCurrentProject tests for a project, writes, and passes the result to ShowWriteFailure.
bool
ShowWriteFailure(const WriteResult& result)
{
	if (result.IsOk())
		return false;
	BAlert* alert = new BAlert(
		"", result.AlertText().String(), "Okay", NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	// Go() without an invoker waits for the answer and the alert then deletes itself, so nothing
	// here frees it.
	alert->Go();
	return true;
}


void
ShowOpenFailure(const char* path, const char* problem)
{
	BString text("Could not open ");
	text << path << ".\n\n" << problem;
	BAlert* alert =
		new BAlert("", text.String(), "Okay", NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
}


void
ShowNoProjectAlert()
{
	BAlert* alert = new BAlert("", "You have to create a Project first before you can Save.",
		"Okay", NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
	alert->Go();
}


bool
SaveCurrentProject()
{
	if (HasNoProject()) {
		ShowNoProjectAlert();
		return false;
	}
	// ShowWriteFailure answers true for a failure, hence the negation.
	return !ShowWriteFailure(SaveProjectFile());
}
