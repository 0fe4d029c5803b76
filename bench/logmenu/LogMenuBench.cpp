// The Compile log window and the Menu Creator on the headless display:
// - a compile log of a given size, from 'lcpl' until the window has shown it and is idle;
// - Add Menu Item clicked until the input box is on screen, and its Okay clicked until the
//   item is listed.
// Each figure is the median over the rounds. The window prints every line it reads, so
// standard output goes to /dev/null; the figures go to standard error.
//
//   bench_logmenu [rounds]
#include <Message.h>
#include <Messenger.h>

#include "CompileLogWindow.h"
#include "MenuCreator.h"
#include "MessageCodes.h"
#include "ProjectState.h"
#include "driver/Driver.h"

#include "../Figures.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

void
write_log(const std::string& path, int32 lines)
{
	FILE* log = fopen(path.c_str(), "w");
	if (log == NULL) {
		perror(path.c_str());
		exit(1);
	}
	for (int32 i = 0; i < lines; i++) {
		fprintf(log,
			"g++ -c -O2 -Wall -I./ -I/boot/develop/headers source%d.cpp -o "
			"obj.x86/source%d.o\n",
			(int)i, (int)i);
	}
	fclose(log);
}

void
bench_log(const std::string& folder, int32 lines, int rounds)
{
	std::string path = folder + "/compile.log";
	write_log(path, lines);
	struct stat info;
	stat(path.c_str(), &info);
	std::vector<double> times;
	for (int round = 0; round < rounds; round++) {
		BMessenger window(new CompileLogWindow(BRect(0, 0, 800, 170)));
		drv::WaitForIdle();
		bigtime_t start = system_time();
		window.SendMessage(kMsgLoadCompileLog);
		drv::WaitForIdle();
		times.push_back(milliseconds(start));
		window.SendMessage(B_QUIT_REQUESTED);
		drv::WaitForIdle();
	}
	fprintf(stderr, "compile log, %6d lines (%7ld bytes): %8.2f ms\n", (int)lines,
		(long)info.st_size, median(times));
}

} // namespace

int
main(int argc, char** argv)
{
	int rounds = argc > 1 ? atoi(argv[1]) : 20;
	std::string appDirectory =
		drv::Start(1024, 768, std::filesystem::temp_directory_path().string().c_str());
	if (freopen("/dev/null", "w", stdout) == NULL)
		return 1;
	SetCurrentProject("Bench", appDirectory.c_str(), "");
	std::string folder = appDirectory + "/projects/Bench";
	mkdir(folder.c_str(), 0755);

	for (int32 lines : {10, 1000, 10000})
		bench_log(folder, lines, rounds);

	BMessenger creator(new MenuCreator(BRect(367, 268, 657, 500)));
	drv::WaitForIdle();
	std::vector<double> asked;
	std::vector<double> answered;
	for (int round = 0; round < rounds; round++) {
		bigtime_t start = system_time();
		drv::ClickView(creator, "Add Menu Item");
		drv::WaitForIdle();
		asked.push_back(milliseconds(start));
		BMessenger box = drv::FindWindow("Add Menu Item");
		start = system_time();
		drv::ClickView(box, "Okay");
		drv::WaitForIdle();
		answered.push_back(milliseconds(start));
	}
	vkit::ViewState list;
	drv::GetViewState(creator, "lsvMenuItems", &list);
	fprintf(stderr, "menu creator, Add to input box shown:  %8.2f ms\n", median(asked));
	fprintf(stderr, "menu creator, Okay to item listed:     %8.2f ms (%d items)\n",
		median(answered), (int)list.items.size());
	std::error_code error;
	std::filesystem::remove_all(appDirectory, error);
	return 0;
}
