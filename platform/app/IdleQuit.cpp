/* Ending a program once it is idle, and the report of its windows. */

#include "IdleQuit.h"

#include <AppDefs.h>
#include <Application.h>
#include <View.h>
#include <Window.h>
#include <vkit/Registry.h>
#include <vkit/ViewState.h>

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <sstream>
#include <thread>

namespace vkit {

namespace {

const bigtime_t kIdleLook = 1000000;
const bigtime_t kLockWait = 100000;

void
AppendFrame(std::ostringstream& out, const BRect& frame)
{
	out << "(" << frame.left << ", " << frame.top << ", " << frame.right << ", " << frame.bottom
		<< ")";
}


void
AppendView(std::ostringstream& out, BView* view, int depth)
{
	ViewState state;
	view->GetKitState(&state);
	out << std::string(depth, '\t') << state.className << " \"" << state.name << "\" ";
	AppendFrame(out, state.frame);
	if (state.hidden)
		out << " hidden";
	out << "\n";
	for (int32 i = 0; i < view->CountChildren(); i++)
		AppendView(out, view->ChildAt(i), depth + 1);
}


void
WriteReport(const char* path)
{
	std::string report = ShownWindowsReport();
	FILE* file = fopen(path, "w");
	if (file == NULL) {
		fprintf(stderr, "VILO_WINDOW_REPORT: cannot write %s: %s\n", path, strerror(errno));
		return;
	}
	fputs(report.c_str(), file);
	if (fclose(file) != 0)
		fprintf(stderr, "VILO_WINDOW_REPORT: cannot write %s: %s\n", path, strerror(errno));
}


// Has its own copy of the messenger: the application may end first, some
// other way, and then the message finds no one.
void
WatchForIdle(BMessenger application, std::string reportPath)
{
	while (WaitForIdle(kIdleLook) != B_OK)
		;
	if (!reportPath.empty())
		WriteReport(reportPath.c_str());
	application.SendMessage(B_QUIT_REQUESTED);
}

} // namespace


std::string
ShownWindowsReport()
{
	std::ostringstream out;
	for (const BMessenger& messenger : Windows()) {
		// A window never shown is still locked by the thread that made it.
		if (messenger.LockTargetWithTimeout(kLockWait) != B_OK)
			continue;
		BLooper* looper = NULL;
		messenger.Target(&looper);
		BWindow* window = dynamic_cast<BWindow*>(looper);
		if (window != NULL && !window->IsHidden()) {
			out << "window \"" << window->Title() << "\" ";
			AppendFrame(out, window->Frame());
			out << "\n";
			for (int32 i = 0; i < window->CountChildren(); i++)
				AppendView(out, window->ChildAt(i), 1);
		}
		looper->Unlock();
	}
	return out.str();
}


void
StartQuitWhenIdle()
{
	const char* quit = getenv("VILO_QUIT_WHEN_IDLE");
	if (quit == NULL || quit[0] == '\0' || strcmp(quit, "0") == 0)
		return;
	const char* report = getenv("VILO_WINDOW_REPORT");
	std::thread(WatchForIdle, be_app_messenger, std::string(report != NULL ? report : ""))
		.detach();
}

} // namespace vkit
