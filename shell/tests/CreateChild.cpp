// A first run of the workbench, as a user makes it: New Project, the name and the author of
// the command line typed in, Create, Continue, and Quit. The application directory and the
// settings folder come from the environment. Ends with status 0 (the Properties window's end)
// once the project is written.
#include <Messenger.h>

#include "FileWindow.h"
#include "ProjectState.h"
#include "VILO.h"

#include "driver/ControlsDriver.h"
#include "driver/Driver.h"

#include <stdio.h>
#include <unistd.h>

#include <future>
#include <thread>

namespace drv = vkit::driver;

int
main(int argc, char** argv)
{
	if (argc != 3)
		return 2;
	drv::Start(1024, 768, NULL);
	std::promise<void> built;
	std::thread loop([&built]() {
		VILO* app = new VILO;
		built.set_value();
		app->Run();
		delete app;
	});
	built.get_future().wait();

	auto fail = [](const char* what) {
		fprintf(stderr, "create child: %s\n", what);
		fflush(stderr);
		_exit(4);
	};
	if (drv::WaitForIdle() != B_OK)
		fail("the workbench did not come up");
	BMessenger(ptrFileWindow.Get()).SendMessage('Mfne');
	if (drv::WaitForIdle() != B_OK)
		fail("no New Project dialog");
	BMessenger dialog = drv::FindWindow("NewProjectWindow");
	for (const char* field : {"txtNewProject", "txtAuthor"}) {
		if (!drv::ClickView(dialog, field))
			fail("no field");
		drv::PressKey('a', B_COMMAND_KEY);
		drv::PressKey(B_BACKSPACE);
		drv::TypeText(field[3] == 'N' ? argv[1] : argv[2]);
	}
	if (!drv::ClickView(dialog, "Create") || drv::WaitForIdle() != B_OK)
		fail("Create did nothing");
	std::vector<drv::AlertInfo> alerts = drv::Alerts();
	if (alerts.size() != 1 || !drv::PressAlertButton(alerts[0].messenger, "   Continue   "))
		fail("no completion alert");
	if (drv::WaitForIdle() != B_OK)
		fail("the dialog did not close");
	BMessenger(ptrFileWindow.Get()).SendMessage('Mfex');
	loop.join();
	return 3;
}
