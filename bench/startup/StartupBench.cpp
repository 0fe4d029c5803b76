/*
 * The workbench's start-up, as main() does it: from the start of main to the moment the four
 * windows (Properties, Project, Toolbox and the main window) are built, drawn and handed to
 * the display, with every looper idle again. Prints one line:
 *
 *   startup_ms=<ms> built_ms=<ms> peak_kib=<peak resident memory>
 *
 * built_ms is the application object's constructor alone (the windows built and shown, their
 * first frames not yet drawn). The display is the usual choice (VILO_BACKEND=headless|sdl).
 * run.sh runs it many times, each in a fresh process, and gathers the figures.
 */
#include <Window.h>
#include <vkit/Registry.h>

#include "VILO.h"

#include <stdio.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

int
main()
{
	typedef std::chrono::steady_clock Clock;
	Clock::time_point start = Clock::now();
	VILO* application = new VILO;
	Clock::time_point built = Clock::now();
	if (vkit::WaitForIdle(10000000) != B_OK) {
		fprintf(stderr, "startup_bench: the windows did not settle\n");
		return 1;
	}
	Clock::time_point drawn = Clock::now();

	struct rusage usage;
	getrusage(RUSAGE_SELF, &usage);
	printf("startup_ms=%.2f built_ms=%.2f peak_kib=%ld\n",
		std::chrono::duration<double, std::milli>(drawn - start).count(),
		std::chrono::duration<double, std::milli>(built - start).count(), usage.ru_maxrss);
	fflush(stdout);
	(void)application;
	// The windows' end would end the process anyway (the Properties window's); no need to
	// tear down four windows for a figure.
	_exit(0);
}
