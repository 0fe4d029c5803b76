// A program for the watchdog's tests: a window that, as its argument says, gets stuck inside a
// message ("stuck") or waits in an alert for the user ("alert"). In the second case the
// application is asked to quit a second later, and waits for that window's lock; two seconds
// later still the program ends itself.
#include <Alert.h>
#include <Application.h>
#include <Window.h>

#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <thread>

namespace {

class WatchedWindow : public BWindow {
public:
	explicit WatchedWindow(bool stuck) :
		BWindow(BRect(10, 10, 109, 109), "Watched", B_TITLED_WINDOW, 0),
		fStuck(stuck)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what != 'wait') {
			BWindow::MessageReceived(message);
			return;
		}
		fprintf(stderr, "waiting\n");
		if (fStuck) {
			while (true)
				pause();
		}
		(new BAlert("", "Nobody answers.", "Okay"))->Go();
	}

private:
	bool fStuck;
};

} // namespace

int
main(int argc, char** argv)
{
	BApplication app("application/x-vnd.vkit-watchdog-child");
	WatchedWindow* window = new WatchedWindow(argc > 1 && strcmp(argv[1], "stuck") == 0);
	window->Show();
	window->PostMessage('wait');
	// The window's queue holds one more, never taken.
	window->PostMessage('more');
	if (argc > 1 && strcmp(argv[1], "alert") == 0) {
		std::thread([] {
			snooze(1000000);
			be_app_messenger.SendMessage(B_QUIT_REQUESTED);
			snooze(2000000);
			_exit(0);
		}).detach();
	}
	app.Run();
	return 0;
}
