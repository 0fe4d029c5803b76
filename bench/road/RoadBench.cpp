/*
 * The road of a generated project: compile.sh run through the Terminal
 * stand-in (make clean, a build with the kit's make and engine, the program
 * run until idle), and the built program alone, from its start until it has
 * shown its window, settled and quit. Floor for the latter: starting and
 * waiting for /bin/true the same way. Prints medians over the rounds.
 *
 *   bench_road [rounds]     (default 7; project under $TMPDIR or /tmp)
 */
#include <vkit/AppFile.h>
#include <vkit/Launcher.h>

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "ProjectGenerator.h"

extern char** environ;

namespace {

double
Median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}


// Milliseconds from the start of argv until it has ended; its output goes to /dev/null.
double
TimeRun(const std::vector<std::string>& argv, const char* const* environment, int32* status)
{
	fflush(stdout);
	int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
	int savedOut = dup(1);
	int savedError = dup(2);
	dup2(null, 1);
	dup2(null, 2);
	auto start = std::chrono::steady_clock::now();
	thread_id id = -1;
	status_t started = vkit::LaunchSystemProgram(argv, &id, environment);
	dup2(savedOut, 1);
	dup2(savedError, 2);
	close(savedOut);
	close(savedError);
	close(null);
	if (started != B_OK || vkit::WaitForProgram(id, status) != B_OK)
		*status = -1;
	auto end = std::chrono::steady_clock::now();
	return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace


int
main(int argc, char** argv)
{
	int rounds = argc > 1 ? atoi(argv[1]) : 7;
	if (rounds < 1)
		rounds = 1;
	const char* base = getenv("TMPDIR");
	std::string pattern =
		std::string(base != NULL && base[0] != '\0' ? base : "/tmp") + "/vilo-road-XXXXXX";
	if (mkdtemp(pattern.data()) == NULL) {
		perror("mkdtemp");
		return 1;
	}
	std::string root = pattern;
	std::string appDir = root + "/app";
	std::filesystem::create_directories(appDir + "/projects");
	std::filesystem::create_directories(root + "/settings");
	vkit::SetAppFile(VILO_APP_DIR "/vilo-ide");

	const char* name = "Road";
	TemplateOptions options;
	options.loadSavePrefs = true;
	options.menuBar = true;
	if (!GenerateProject(appDir.c_str(), name, "Bench", options).IsOk()
		|| !WriteCompileScript(appDir.c_str(), name).IsOk()) {
		fprintf(stderr, "bench_road: cannot write the project\n");
		return 1;
	}

	std::vector<std::string> variables;
	for (char** entry = environ; *entry != NULL; entry++) {
		std::string variable = *entry;
		std::string key = variable.substr(0, variable.find('='));
		if (key != "DISPLAY" && key != "WAYLAND_DISPLAY" && key != "VILO_BACKEND"
			&& key != "XDG_CONFIG_HOME" && key != "MAKEFLAGS" && key != "VILO_APP_FILE")
			variables.push_back(variable);
	}
	variables.push_back("VILO_BACKEND=headless");
	variables.push_back("VILO_QUIT_WHEN_IDLE=1");
	variables.push_back("XDG_CONFIG_HOME=" + root + "/settings");
	std::vector<const char*> environment;
	for (const std::string& variable : variables)
		environment.push_back(variable.c_str());
	environment.push_back(NULL);

	std::string script = CompileScriptPath(appDir.c_str(), name).String();
	std::string program = std::string(ProjectFolderPath(appDir.c_str(), name).String())
		+ "/obj.x86/" + std::string(name);
	std::vector<double> compiles, runs, floors;
	int failures = 0;
	for (int round = 0; round < rounds; round++) {
		int32 status = 0;
		compiles.push_back(
			TimeRun({"Terminal", "-t", "Compiling Road", script}, environment.data(), &status));
		failures += status != 0;
		runs.push_back(TimeRun({program}, environment.data(), &status));
		failures += status != 0;
		floors.push_back(TimeRun({"/bin/true"}, environment.data(), &status));
	}
	std::filesystem::remove_all(root);
	if (failures > 0) {
		fprintf(stderr, "bench_road: %d runs failed\n", failures);
		return 1;
	}
	printf("compile.sh (clean build of 3 sources and run to idle): %.0f ms\n", Median(compiles));
	printf("generated program, start to window shown, idle and quit: %.1f ms\n", Median(runs));
	printf("floor: /bin/true started and waited for: %.2f ms\n", Median(floors));
	return 0;
}
