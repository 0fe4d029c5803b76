// A program that a test ends by signals: it leaves a line in its output buffer, tells on
// standard error when it is ready and when its window is asked to quit, and that window agrees
// to quit or refuses, as the argument says ("agree", "refuse").
#include <Application.h>
#include <Window.h>

#include <stdio.h>
#include <string.h>

namespace {

class AskedWindow : public BWindow {
public:
	explicit AskedWindow(bool agree) :
		BWindow(BRect(10, 10, 109, 109), "Signalled", B_TITLED_WINDOW, 0),
		fAgree(agree)
	{
	}

	bool QuitRequested() override
	{
		fprintf(stderr, "asked\n");
		return fAgree;
	}

private:
	bool fAgree;
};

class SignalledApp : public BApplication {
public:
	SignalledApp() :
		BApplication("application/x-vnd.vkit-signal-child")
	{
	}

	void ReadyToRun() override
	{
		// Not flushed: only the kit's flush gets it out before the program ends.
		printf("ready and waiting");
		fprintf(stderr, "ready\n");
	}
};

} // namespace

int
main(int argc, char** argv)
{
	SignalledApp app;
	(new AskedWindow(argc > 1 && strcmp(argv[1], "agree") == 0))->Show();
	app.Run();
	printf(", quit\n");
	return 0;
}
