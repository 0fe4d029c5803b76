/*
 * How the example programs run: until they are quit, for --seconds N, or on the headless
 * screen until everything has drawn. With whole set, the headless screen's screenshot
 * (VILO_SCREENSHOT) is taken then, of all the windows together, not of what is left as they
 * close.
 */
#ifndef EXAMPLE_RUN_H
#define EXAMPLE_RUN_H

#include <Application.h>
#include <vkit/Registry.h>

#include "server/DisplayBackend.h"
#include "server/headless/HeadlessBackend.h"

#include <stdlib.h>
#include <string.h>

#include <thread>

inline int
run_example(BApplication& app, int argc, char** argv, bool whole)
{
	double seconds = -1;
	for (int i = 1; i + 1 < argc; i++) {
		if (strcmp(argv[i], "--seconds") == 0)
			seconds = atof(argv[i + 1]);
	}
	bool headless = strcmp(vkit::display_backend()->Name(), "headless") == 0;
	std::thread timer;
	if (seconds >= 0 || headless) {
		timer = std::thread([seconds, headless, whole]() {
			if (seconds >= 0)
				snooze((bigtime_t)(seconds * 1000000));
			else
				vkit::WaitForIdle(10000000);
			if (headless && whole) {
				vkit::HeadlessBackend* screen =
					static_cast<vkit::HeadlessBackend*>(vkit::display_backend());
				screen->Quitting();
				screen->SetScreenshotPath("");
			}
			be_app_messenger.SendMessage(B_QUIT_REQUESTED);
		});
	}
	app.Run();
	if (timer.joinable())
		timer.join();
	return 0;
}

#endif // EXAMPLE_RUN_H
