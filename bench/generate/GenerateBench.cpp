/*
 * Writing a whole new project against its floor: the same nine files, with
 * the same bytes, each written as safely as generation writes it, with the
 * fewest calls: one new file beside it, one write, one flush to the disk, one
 * close and one rename over the old file. A second figure without the flush
 * shows what the disk's flushes cost. Both run side by side, interleaved, in
 * one folder; the figures are medians.
 *
 *   build/bench/generate/bench_generate [rounds]
 *
 * Exits with status 1 when generation costs more than twice the floor.
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ProjectGenerator.h"


static const char* const kFiles[] = {
	"DemoApp/DemoApp.h",
	"DemoApp/DemoAppConstants.h",
	"DemoApp/DemoAppWindows.h",
	"DemoApp/DemoAppViews.h",
	"DemoApp/DemoAppView.cpp",
	"DemoApp/DemoApp.cpp",
	"DemoApp/DemoAppWindow.cpp",
	"DemoApp.vprj",
	"DemoApp/makefile",
};


static std::string
ReadWhole(const std::string& path)
{
	std::string text;
	FILE* file = fopen(path.c_str(), "rb");
	if (file == NULL)
		return text;
	char buffer[4096];
	size_t got;
	while ((got = fread(buffer, 1, sizeof(buffer), file)) > 0)
		text.append(buffer, got);
	fclose(file);
	return text;
}


// Each file as a new file beside it, written at once, flushed (or not) and renamed over it.
static bool
WriteFloor(
	const std::vector<std::string>& paths, const std::vector<std::string>& texts, bool flush)
{
	for (size_t i = 0; i < paths.size(); i++) {
		std::string temporary = paths[i] + ".new";
		int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
		if (fd < 0 || write(fd, texts[i].data(), texts[i].size()) != (ssize_t)texts[i].size()
			|| (flush && fdatasync(fd) != 0) || close(fd) != 0
			|| rename(temporary.c_str(), paths[i].c_str()) != 0) {
			perror(paths[i].c_str());
			return false;
		}
	}
	return true;
}


static double
Median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}


int
main(int argc, char** argv)
{
	int rounds = argc > 1 ? atoi(argv[1]) : 2000;
	if (rounds < 1)
		rounds = 1;

	const char* base = getenv("TMPDIR");
	std::string pattern =
		std::string(base != NULL && base[0] != '\0' ? base : "/tmp") + "/vilo-bench-XXXXXX";
	std::vector<char> buffer(pattern.begin(), pattern.end());
	buffer.push_back('\0');
	if (mkdtemp(buffer.data()) == NULL) {
		perror("mkdtemp");
		return 2;
	}
	std::string appDir = buffer.data();
	std::string projects = appDir + "/projects";
	mkdir(projects.c_str(), 0755);

	TemplateOptions options;
	options.loadSavePrefs = true;
	options.menuBar = true;
	WriteResult first = GenerateProject(appDir.c_str(), "DemoApp", "Jane Doe", options);
	if (!first.IsOk()) {
		fprintf(stderr, "%s\n", first.AlertText().String());
		return 2;
	}
	std::vector<std::string> paths;
	std::vector<std::string> texts;
	size_t bytes = 0;
	for (const char* file : kFiles) {
		paths.push_back(projects + "/" + file);
		texts.push_back(ReadWhole(paths.back()));
		bytes += texts.back().size();
	}

	using Clock = std::chrono::steady_clock;
	std::vector<double> generate;
	std::vector<double> floor;
	std::vector<double> noFlush;
	for (int round = 0; round < rounds; round++) {
		Clock::time_point start = Clock::now();
		WriteResult result = GenerateProject(appDir.c_str(), "DemoApp", "Jane Doe", options);
		Clock::time_point middle = Clock::now();
		if (!WriteFloor(paths, texts, true))
			return 2;
		Clock::time_point end = Clock::now();
		if (!WriteFloor(paths, texts, false))
			return 2;
		Clock::time_point unflushed = Clock::now();
		if (!result.IsOk()) {
			fprintf(stderr, "%s\n", result.AlertText().String());
			return 2;
		}
		generate.push_back(std::chrono::duration<double, std::micro>(middle - start).count());
		floor.push_back(std::chrono::duration<double, std::micro>(end - middle).count());
		noFlush.push_back(std::chrono::duration<double, std::micro>(unflushed - end).count());
	}

	double generateMedian = Median(generate);
	double floorMedian = Median(floor);
	double ratio = generateMedian / floorMedian;
	printf("new project, nine files, %zu bytes, %d rounds\n", bytes, rounds);
	printf("generate:  %8.1f us (median)\n", generateMedian);
	printf("floor:     %8.1f us (median, one write, flush and rename per file)\n", floorMedian);
	printf("no flush:  %8.1f us (median, the floor without its flushes)\n", Median(noFlush));
	printf("ratio:     %8.2f (target at most 2.00)\n", ratio);

	for (const std::string& path : paths)
		unlink(path.c_str());
	rmdir((projects + "/DemoApp").c_str());
	rmdir(projects.c_str());
	rmdir(appDir.c_str());
	return ratio <= 2.0 ? 0 : 1;
}
