// Showing a large log in a text view, as the Compile log window does, on the headless display:
// logs of 1, 10 and 100 MB of compiler lines and a single line of 1 and 10 MB, each
//   read       the file read in chunks of 4096 bytes into one string (the floor);
//   whole      read so, inserted at once, laid out and drawn until the program is idle;
//   chunks     each chunk inserted as it is read, then drawn until idle;
// and, in the view that shows it, a key typed at the end, a scroll to the middle and the
// window closed, each until idle; then a string view given a text of 1 and 10 MB until it has
// drawn. Medians over the rounds go to standard error.
//
//   bench_textview [rounds]
#include <Message.h>
#include <Messenger.h>
#include <String.h>
#include <StringView.h>
#include <TextView.h>
#include <Window.h>

#include "driver/Driver.h"

#include "../Figures.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace drv = vkit::driver;

namespace {

const int32 kMegabyte = 1024 * 1024;

// Compiler lines, or one line of words with blanks between them.
void
write_log(const std::string& path, int32 bytes, bool oneLine)
{
	FILE* log = fopen(path.c_str(), "w");
	if (log == NULL) {
		perror(path.c_str());
		exit(1);
	}
	int32 written = 0;
	for (int32 i = 0; written < bytes; i++) {
		written += fprintf(log,
			"g++ -c -O2 -Wall -I./ -I/boot/develop/headers source%d.cpp -o obj.x86/source%d.o%c",
			(int)i, (int)i, oneLine ? ' ' : '\n');
	}
	fclose(log);
}

// The way the Compile log window reads: fgets() into a buffer of 4096 bytes.
void
read_log(const std::string& path, const std::function<void(const char*)>& chunk)
{
	FILE* log = fopen(path.c_str(), "r");
	char line[4096];
	while (fgets(line, sizeof(line), log) != NULL)
		chunk(line);
	fclose(log);
}

class LogWindow : public BWindow {
public:
	LogWindow() :
		BWindow(BRect(5, 598, 898, 763), "Compile Log", B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
		BRect bounds = Bounds();
		fLog = new BTextView(BRect(2, 2, bounds.right - 2, bounds.bottom - 2), "Log",
			BRect(0, 0, bounds.right, bounds.bottom), B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		fLog->SetWordWrap(true);
		fLog->MakeEditable(true);
		fLog->SetStylable(true);
		AddChild(fLog);
	}

	BTextView* fLog;
};

// Runs the function on the window's thread, with the window locked, and waits until idle.
double
timed(const BMessenger& window, const std::function<void(LogWindow*)>& function)
{
	bigtime_t start = system_time();
	drv::WithWindow(window, [&](BWindow* w) { function(static_cast<LogWindow*>(w)); });
	drv::WaitForIdle(600000000);
	return milliseconds(start);
}

void
bench(const std::string& folder, const char* name, int32 bytes, bool oneLine, int rounds)
{
	std::string path = folder + "/compile.log";
	write_log(path, bytes, oneLine);
	std::vector<double> reads, wholes, chunked, keys, scrolls, closes;
	int32 lines = 0;
	for (int round = 0; round < rounds; round++) {
		bigtime_t start = system_time();
		BString text;
		read_log(path, [&text](const char* chunk) { text << chunk; });
		reads.push_back(milliseconds(start));

		LogWindow* window = new LogWindow();
		window->Show();
		drv::WaitForIdle();
		BMessenger messenger(window);
		wholes.push_back(timed(messenger, [&path](LogWindow* w) {
			BString all;
			read_log(path, [&all](const char* chunk) { all << chunk; });
			w->fLog->Insert(all.String());
		}));
		keys.push_back(timed(messenger, [](LogWindow* w) {
			w->fLog->MakeFocus(true);
			w->fLog->KeyDown("x", 1);
		}));
		scrolls.push_back(timed(messenger, [&lines](LogWindow* w) {
			lines = w->fLog->CountLines();
			w->fLog->ScrollToOffset(w->fLog->ContentHeight() / 2);
		}));
		start = system_time();
		messenger.SendMessage(B_QUIT_REQUESTED);
		drv::WaitForIdle(600000000);
		closes.push_back(milliseconds(start));

		window = new LogWindow();
		window->Show();
		drv::WaitForIdle();
		messenger = BMessenger(window);
		chunked.push_back(timed(messenger, [&path](LogWindow* w) {
			read_log(path, [w](const char* chunk) { w->fLog->Insert(chunk); });
		}));
		messenger.SendMessage(B_QUIT_REQUESTED);
		drv::WaitForIdle(600000000);
	}
	fprintf(stderr,
		"%-18s read %8.1f ms | whole %8.1f ms (%5.2fx) | chunks %8.1f ms | %8d lines | "
		"key %6.2f ms, scroll %6.2f ms, close %6.2f ms\n",
		name, median(reads), median(wholes), median(wholes) / median(reads), median(chunked),
		(int)lines, median(keys), median(scrolls), median(closes));
}

// A string view given a text of that many bytes, until it has drawn and the program is idle.
void
bench_label(int32 bytes, int rounds)
{
	std::string text;
	while ((int32)text.size() < bytes)
		text += "g++ -c -O2 -Wall -I./ -I/boot/develop/headers source.cpp -o obj.x86/source.o ";
	BWindow* window = new BWindow(BRect(100, 100, 499, 129), "Label", B_TITLED_WINDOW, 0);
	BStringView* label = new BStringView(window->Bounds(), "label", "");
	window->AddChild(label);
	window->Show();
	drv::WaitForIdle();
	BMessenger messenger(window);
	std::vector<double> times;
	for (int round = 0; round < rounds; round++) {
		times.push_back(timed(
			messenger, [&](LogWindow*) { label->SetText(round % 2 == 0 ? text.c_str() : ""); }));
	}
	messenger.SendMessage(B_QUIT_REQUESTED);
	drv::WaitForIdle();
	fprintf(stderr, "string view, %3d MB: set and drawn %8.2f ms\n", (int)(bytes / kMegabyte),
		median(times));
}

} // namespace

int
main(int argc, char** argv)
{
	int rounds = argc > 1 ? atoi(argv[1]) : 3;
	std::string folder =
		drv::Start(1024, 768, std::filesystem::temp_directory_path().string().c_str());
	bench(folder, "log, 1 MB", kMegabyte, false, rounds);
	bench(folder, "log, 10 MB", 10 * kMegabyte, false, rounds);
	bench(folder, "log, 100 MB", 100 * kMegabyte, false, rounds);
	bench(folder, "one line, 1 MB", kMegabyte, true, rounds);
	bench(folder, "one line, 10 MB", 10 * kMegabyte, true, rounds);
	bench_label(kMegabyte, rounds * 2 + 1);
	bench_label(10 * kMegabyte, rounds * 2 + 1);
	std::error_code error;
	std::filesystem::remove_all(folder, error);
	return 0;
}
