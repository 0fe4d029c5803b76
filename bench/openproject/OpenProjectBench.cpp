// Opening a project, from the project file handed to the main window (B_REFS_RECEIVED, as the
// application passes on a file given to the program) until the main, Project and Properties
// windows have each shown it on the headless screen (a frame handed over, a new title): the file read and checked,
// the current project set, the notices sent, three windows redrawn, the recent-projects list
// rewritten. Beside it the floor: ReadProjectFile alone, the same file read and checked with
// no window around.
//
//   bench_openproject [rounds]      (a fresh application directory under $TMPDIR or /tmp)
#include <Application.h>
#include <Entry.h>
#include <ListItem.h>
#include <ListView.h>
#include <Message.h>
#include <Messenger.h>
#include <Window.h>

#include <vkit/Registry.h>

#include "FileWindow.h"
#include "ProjectFile.h"
#include "ProjectGenerator.h"
#include "ProjectState.h"
#include "ProjectWindow.h"
#include "PropertiesWindow.h"
#include "RecentProjects.h"
#include "TextTemplate.h"
#include "common/WorkbenchBench.h"
#include "driver/Driver.h"
#include "server/headless/HeadlessBackend.h"

#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

const bigtime_t kIdleTimeout = 10000000;

// The headless screen, noting when each surface was last changed: a frame handed over, or a
// new title (the main window only changes its title).
class WatchingScreen : public vkit::HeadlessBackend {
public:
	WatchingScreen() :
		HeadlessBackend(1024, 768)
	{
	}

	void Present(vkit::surface_id id, const uint32* bits, int32 width, int32 height,
		int32 bytesPerRow, const vkit::IntRect* rects, int32 count) override
	{
		HeadlessBackend::Present(id, bits, width, height, bytesPerRow, rects, count);
		_Note(id);
	}

	void SetSurfaceTitle(vkit::surface_id id, const char* title) override
	{
		HeadlessBackend::SetSurfaceTitle(id, title);
		_Note(id);
	}

	bigtime_t Changed(vkit::surface_id id)
	{
		std::lock_guard<std::mutex> hold(fLock);
		return fPresented[id];
	}

private:
	void _Note(vkit::surface_id id)
	{
		std::lock_guard<std::mutex> hold(fLock);
		fPresented[id] = system_time();
	}

	std::mutex fLock;
	std::map<vkit::surface_id, bigtime_t> fPresented;
};


vkit::surface_id
surface_of(BWindow* window)
{
	for (const vkit::WindowInfo& info : drv::Windows()) {
		if (info.messenger == BMessenger(window))
			return info.surface;
	}
	return -1;
}

} // namespace

int
main(int argc, char** argv)
{
	int rounds = bench::Rounds(argc, argv);
	WatchingScreen* screen = new WatchingScreen();
	std::string directory = bench::StartOn(screen);
	if (directory.empty())
		return 1;

	// Two projects, opened in turn: opening the one that is open already does nothing.
	const char* names[] = {"Bench", "Other"};
	std::string files[2];
	for (int k = 0; k < 2; k++) {
		if (!GenerateProject(directory.c_str(), names[k], "DeveloperName", TemplateOptions())
				 .IsOk()) {
			return 1;
		}
		files[k] = ProjectFilePath(directory.c_str(), names[k]).String();
	}

	int output = bench::SilenceOutput();
	if (output < 0)
		return 1;

	new BApplication("application/x-vnd.VILO");
	PropertiesWindow* properties = new PropertiesWindow(propertieswindowRect);
	ProjectWindow* project = new ProjectWindow(projectwindowRect);
	FileWindow* main = new FileWindow(windowRect);
	SetCurrentProject("Untitled", "", "");
	vkit::WaitForIdle(kIdleTimeout);
	vkit::surface_id surfaces[] = {surface_of(main), surface_of(project), surface_of(properties)};

	std::vector<double> opens;
	for (int i = 0; i < rounds; i++) {
		// As after closing the other project, without the question: no project, no files.
		SetCurrentProject("Untitled", "", "");
		drv::WithWindow(BMessenger(project), [](BWindow* window) {
			BListView* list = static_cast<BListView*>(window->FindView("ltvProjectFiles"));
			while (list->CountItems() > 0)
				delete list->RemoveItem((int32)0);
		});
		vkit::WaitForIdle(kIdleTimeout);

		entry_ref ref;
		if (get_ref_for_path(files[i % 2].c_str(), &ref) != B_OK)
			return 1;
		BMessage refs(B_REFS_RECEIVED);
		refs.AddRef("refs", &ref);
		bigtime_t start = system_time();
		BMessenger(main).SendMessage(&refs);
		vkit::WaitForIdle(kIdleTimeout);
		bigtime_t end = 0;
		for (vkit::surface_id surface : surfaces) {
			bigtime_t presented = screen->Changed(surface);
			if (presented < start)
				return 1; // a window was not updated
			end = std::max(end, presented);
		}
		if (ProjectName.Get() != names[i % 2])
			return 1;
		opens.push_back((double)(end - start));
	}

	std::vector<double> floors;
	for (int i = 0; i < rounds; i++) {
		ProjectFileContents contents;
		BString problem;
		bigtime_t start = system_time();
		bool read = ReadProjectFile(files[i % 2].c_str(), &contents, &problem);
		floors.push_back((double)(system_time() - start));
		if (!read)
			return 1;
	}

	// What the list's rewrite alone costs: the file is flushed before it replaces the old one.
	std::vector<double> lists;
	for (int i = 0; i < rounds; i++) {
		bigtime_t start = system_time();
		bool written = AddRecentProject(files[i % 2].c_str()).IsOk();
		lists.push_back((double)(system_time() - start));
		if (!written)
			return 1;
	}

	bench::RestoreOutput(output);
	bench::RemoveTree(directory);

	double open = bench::Median(opens);
	printf("project file to every window updated, median: %.3f ms (max %.3f ms)\n", open / 1000,
		*std::max_element(opens.begin(), opens.end()) / 1000);
	printf(
		"floor, ReadProjectFile alone, median:          %.3f ms\n", bench::Median(floors) / 1000);
	printf("of the opening, the recent-projects list's rewrite alone, median: %.3f ms\n",
		bench::Median(lists) / 1000);
	fflush(stdout);
	// The Properties window's end would end the process; the windows stay as they are.
	return open < 20000 ? 0 : 1;
}
