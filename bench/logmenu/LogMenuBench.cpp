// The Compile log window and the Menu Creator on the headless display:
// - a compile log of a given size, from 'lcpl' until the window has shown it and is idle;
// - a 10 000-line log of a failed build, three lines in ten a diagnostic that the window marks,
//   against as many lines of commands alone, which it shows unmarked;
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
write_log(const std::string& path, int32 lines, bool diagnostics)
{
	FILE* log = fopen(path.c_str(), "w");
	if (log == NULL) {
		perror(path.c_str());
		exit(1);
	}
	for (int32 i = 0; i < lines; i++) {
		int source = (int)i / 10;
		switch (diagnostics ? i % 10 : 0) {
			case 1:
				fprintf(
					log, "source%d.cpp: In member function 'void View::Draw(BRect)':\n", source);
				break;
			case 2:
				fprintf(log,
					"source%d.cpp:%d:9: error: 'nothing' was not declared in this scope\n", source,
					(int)i);
				break;
			case 3:
				fprintf(log, "   %d |  return nothing;\n", (int)i);
				break;
			case 4:
				fprintf(log, "      |         ^~~~~~~\n");
				break;
			case 5:
				fprintf(log,
					"source%d.cpp:%d:7: warning: unused variable 'x' [-Wunused-variable]\n",
					source, (int)i);
				break;
			case 6:
				fprintf(log, "/boot/develop/headers/be/View.h:%d: note: declared here\n", (int)i);
				break;
			default:
				fprintf(log,
					"g++ -c -O2 -Wall -I./ -I/boot/develop/headers source%d.cpp -o "
					"obj.x86/source%d.o\n",
					(int)i, (int)i);
		}
	}
	fclose(log);
}

void
bench_log(const std::string& folder, int32 lines, int rounds, bool diagnostics = false)
{
	std::string path = folder + "/compile.log";
	write_log(path, lines, diagnostics);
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
	fprintf(stderr, "compile log, %6d lines (%7ld bytes)%s: %8.2f ms\n", (int)lines,
		(long)info.st_size, diagnostics ? ", 3 in 10 marked" : "", median(times));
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
	bench_log(folder, 10000, rounds, true);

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
