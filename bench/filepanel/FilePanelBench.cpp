// The file panel on a folder of many files, on the headless display: from Show() until the
// panel lists the whole folder and is idle with its rows drawn, beside `ls -f` of the same
// folder started and waited for in the same run; and a notch of the wheel over the list until
// the scrolled rows are drawn and the program is idle, beside a frame of a 60 Hz display.
// Each figure is the median of the rounds; the times end with the idle query that sees the
// work done, so they include it.
//
//   bench_filepanel [files] [rounds]
#include <Entry.h>
#include <FilePanel.h>
#include <Window.h>

#include "driver/Driver.h"
#include "tracker/PanelList.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace drv = vkit::driver;

namespace {

double
median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

// `ls -f folder` with its output thrown away, started and waited for: microseconds.
double
time_ls(const std::string& folder)
{
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	const char* args[] = {"ls", "-f", folder.c_str(), NULL};
	bigtime_t start = system_time();
	pid_t child;
	if (posix_spawnp(&child, "ls", &actions, NULL, (char**)args, environ) != 0) {
		perror("bench_filepanel: ls");
		exit(1);
	}
	int status;
	waitpid(child, &status, 0);
	double elapsed = (double)(system_time() - start);
	posix_spawn_file_actions_destroy(&actions);
	return elapsed;
}

void
settle()
{
	if (drv::WaitForIdle(30000000) != B_OK) {
		fprintf(stderr, "bench_filepanel: the program did not become idle\n");
		exit(1);
	}
}

// The rows the panel's list holds, and the middle of the list on the screen.
int32
rows_of(BFilePanel* panel, BPoint* middle)
{
	int32 rows = -1;
	drv::WithWindow(BMessenger(panel->Window()), [&](BWindow* window) {
		vkit::PanelList* list = dynamic_cast<vkit::PanelList*>(window->FindView("PoseView"));
		if (list == NULL)
			return;
		rows = list->CountRows();
		BRect frame = list->ConvertToScreen(list->Bounds());
		*middle = BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
	});
	return rows;
}

} // namespace

int
main(int argc, char** argv)
{
	int32 files = argc > 1 ? atoi(argv[1]) : 10000;
	int32 rounds = argc > 2 ? atoi(argv[2]) : 9;
	std::string appDirectory = drv::Start(1024, 768, "/tmp");
	std::string folder = appDirectory + "/many";
	mkdir(folder.c_str(), 0755);
	for (int32 i = 0; i < files; i++) {
		std::string path = folder + "/file " + std::to_string(i) + ".txt";
		int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0644);
		if (fd < 0) {
			perror("bench_filepanel: a file");
			return 1;
		}
		close(fd);
	}
	entry_ref ref;
	get_ref_for_path(folder.c_str(), &ref);

	std::vector<double> ls, shown, scrolled;
	for (int32 round = 0; round < rounds; round++) {
		ls.push_back(time_ls(folder));
		BFilePanel* panel = new BFilePanel(B_OPEN_PANEL, NULL, &ref);
		bigtime_t start = system_time();
		panel->Show();
		settle();
		shown.push_back((double)(system_time() - start));
		BPoint middle;
		int32 rows = rows_of(panel, &middle);
		if (rows != files) {
			fprintf(
				stderr, "bench_filepanel: %d rows listed of %d files\n", (int)rows, (int)files);
			return 1;
		}
		for (int32 notch = 0; notch < 20; notch++) {
			start = system_time();
			drv::Wheel(middle, 0, 1);
			settle();
			scrolled.push_back((double)(system_time() - start));
		}
		delete panel;
		settle();
	}
	printf("file panel, %d files: shown in %.1f ms (ls -f: %.1f ms); a notch of the wheel "
		   "scrolled and drawn in %.2f ms (a 60 Hz frame: 16.7 ms); medians of %d rounds\n",
		(int)files, median(shown) / 1000, median(ls) / 1000, median(scrolled) / 1000, (int)rounds);
	std::filesystem::remove_all(appDirectory);
	return 0;
}
