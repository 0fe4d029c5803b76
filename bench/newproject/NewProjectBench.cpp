// New Project, from the Create button's message to the completion alert on the headless
// screen: the dialog checks the folder, writes the nine files, tells the Project, main and
// Properties windows, and shows the alert. The time runs until the alert's first frame is
// handed to the display. Beside it the floor: GenerateProject alone, the same files written
// with no window around.
//
//   bench_newproject [rounds]      (a fresh application directory under $TMPDIR or /tmp)
#include <Application.h>
#include <Control.h>
#include <Message.h>
#include <Messenger.h>
#include <TextControl.h>
#include <Window.h>

#include <vkit/Registry.h>

#include "FileWindow.h"
#include "NewProjectWindow.h"
#include "ProjectGenerator.h"
#include "ProjectState.h"
#include "ProjectWindow.h"
#include "PropertiesWindow.h"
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
#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

const bigtime_t kIdleTimeout = 10000000;

std::atomic<vkit::surface_id> sAlert(-1);
std::atomic<bigtime_t> sAlertDrawn(0);

// The headless screen, noting when an alert (the only windows with the empty title) is first
// drawn.
class AlertWatchingScreen : public vkit::HeadlessBackend {
public:
	AlertWatchingScreen() :
		HeadlessBackend(1024, 768)
	{
	}

	void ShowSurface(vkit::surface_id id) override
	{
		HeadlessBackend::ShowSurface(id);
		if (SurfaceTitle(id) == "")
			sAlert.store(id, std::memory_order_release);
	}

	void Present(vkit::surface_id id, const uint32* bits, int32 width, int32 height,
		int32 bytesPerRow, const vkit::IntRect* rects, int32 count) override
	{
		HeadlessBackend::Present(id, bits, width, height, bytesPerRow, rects, count);
		if (id == sAlert.load(std::memory_order_acquire)
			&& sAlertDrawn.load(std::memory_order_acquire) == 0) {
			sAlertDrawn.store(system_time(), std::memory_order_release);
		}
	}
};


} // namespace

int
main(int argc, char** argv)
{
	int rounds = bench::Rounds(argc, argv);
	AlertWatchingScreen* screen = new AlertWatchingScreen();
	std::string directory = bench::StartOn(screen);
	if (directory.empty())
		return 1;
	int output = bench::SilenceOutput();
	if (output < 0)
		return 1;

	new BApplication("application/x-vnd.VILO");
	new PropertiesWindow(propertieswindowRect);
	new ProjectWindow(projectwindowRect);
	new FileWindow(windowRect);
	SetCurrentProject("Untitled", "", "");
	vkit::WaitForIdle(kIdleTimeout);

	std::vector<double> creates;
	for (int i = 0; i < rounds; i++) {
		new NewProjectWindow(BRect(367, 268, 657, 500));
		vkit::WaitForIdle(kIdleTimeout);
		std::vector<vkit::WindowInfo> windows = drv::Windows();
		BMessenger dialog = windows.back().messenger;
		// A new name each round: a project already on disk would be asked about first.
		std::string name = "Bench" + std::to_string(i);
		drv::WithWindow(dialog, [&name](BWindow* window) {
			static_cast<BTextControl*>(window->FindView("txtNewProject"))->SetText(name.c_str());
			static_cast<BControl*>(window->FindView("chkLoadSavePrefs"))->SetValue(1);
		});
		vkit::WaitForIdle(kIdleTimeout);

		sAlert.store(-1);
		sAlertDrawn.store(0);
		bigtime_t start = system_time();
		dialog.SendMessage('BAdd');
		while (sAlertDrawn.load(std::memory_order_acquire) == 0) {
		}
		creates.push_back((double)(sAlertDrawn.load() - start));

		// Enter answers Continue, the alert's last button.
		screen->InjectKeyDown("\n");
		screen->InjectKeyUp("\n");
		vkit::WaitForIdle(kIdleTimeout);
	}

	TemplateOptions options;
	options.loadSavePrefs = true;
	std::vector<double> floors;
	for (int i = 0; i < rounds; i++) {
		bigtime_t start = system_time();
		std::string name = "Floor" + std::to_string(i);
		WriteResult result =
			GenerateProject(directory.c_str(), name.c_str(), "DeveloperName", options);
		floors.push_back((double)(system_time() - start));
		if (!result.IsOk())
			return 1;
	}

	bench::RestoreOutput(output);
	bench::RemoveTree(directory);

	double create = bench::Median(creates);
	printf("Create to the completion alert drawn, median: %.2f ms (max %.2f ms)\n", create / 1000,
		*std::max_element(creates.begin(), creates.end()) / 1000);
	printf(
		"floor, GenerateProject alone, median:         %.2f ms\n", bench::Median(floors) / 1000);
	fflush(stdout);
	// The Properties window's end would end the process; the windows stay as they are.
	return create < 20000 ? 0 : 1;
}
