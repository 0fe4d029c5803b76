/*
 * What the benchmarks of the workbench's windows share: a fresh application directory (with
 * the settings folder inside it, so the user's own settings stay untouched) under $TMPDIR or
 * /tmp, standard output sent nowhere while the windows print their lines, the median of the
 * rounds.
 */
#ifndef VILO_BENCH_WORKBENCH_BENCH_H
#define VILO_BENCH_WORKBENCH_BENCH_H

#include "driver/Driver.h"

#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

// The rounds the command line asks for: 200 unless told, at least one.
inline int
Rounds(int argc, char** argv)
{
	int rounds = argc > 1 ? atoi(argv[1]) : 200;
	return rounds < 1 ? 1 : rounds;
}


// The application directory the kit reports for this process, made afresh; empty on failure.
inline std::string
MakeAppDirectory()
{
	const char* base = getenv("TMPDIR");
	std::string pattern =
		std::string(base != NULL && base[0] != '\0' ? base : "/tmp") + "/vilo-bench-XXXXXX";
	std::vector<char> folder(pattern.begin(), pattern.end());
	folder.push_back('\0');
	if (mkdtemp(folder.data()) == NULL || vkit::driver::SetAppDirectory(folder.data()) != B_OK)
		return std::string();
	std::string directory = folder.data();
	setenv("XDG_CONFIG_HOME", (directory + "/settings").c_str(), 1);
	return directory;
}

// Makes the process draw on screen, and gives it its application directory (see below).
inline std::string
StartOn(vkit::DisplayBackend* screen)
{
	if (vkit::set_display_backend(screen) != B_OK)
		return std::string();
	return MakeAppDirectory();
}

inline int
RemoveEntry(const char* path, const struct stat*, int, struct FTW*)
{
	return remove(path);
}

inline void
RemoveTree(const std::string& directory)
{
	nftw(directory.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// Sends standard output nowhere ("newtitle - ...", "AddPropertyItem - ..."); answers where it
// went, for RestoreOutput(), or -1.
inline int
SilenceOutput()
{
	fflush(stdout);
	int output = dup(STDOUT_FILENO);
	int nowhere = open("/dev/null", O_WRONLY);
	if (output < 0 || nowhere < 0 || dup2(nowhere, STDOUT_FILENO) < 0)
		return -1;
	close(nowhere);
	return output;
}

inline void
RestoreOutput(int output)
{
	fflush(stdout);
	dup2(output, STDOUT_FILENO);
	close(output);
}

inline double
Median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

} // namespace bench

#endif // VILO_BENCH_WORKBENCH_BENCH_H
