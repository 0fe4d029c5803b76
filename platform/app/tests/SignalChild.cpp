// A program that a test ends by signals: it leaves a line in its output buffer, tells on
// standard error when it is ready and when its window is asked to quit, and that window agrees
// to quit or refuses, as the argument says ("agree", "refuse"). With "own" it sets a SIGTERM
// handler of its own once the application is made; with "children" it tells how the programs
// it starts find SIGTERM, and quits.
#include <Application.h>
#include <Window.h>
#include <vkit/Launcher.h>

#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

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

void
own_handler(int)
{
	const char line[] = "own handler\n";
	if (write(2, line, sizeof(line) - 1) < 0)
		_exit(4);
	_exit(3);
}

// A child made by fork(), one started by the kit and one by system(), each ending itself by
// SIGTERM.
void
tell_how_children_end()
{
	pid_t child = fork();
	if (child == 0) {
		raise(SIGTERM);
		_exit(0);
	}
	int status = 0;
	waitpid(child, &status, 0);
	fprintf(stderr, "forked: %s\n", WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "lives");
	thread_id started;
	int32 exitStatus = 0;
	if (vkit::StartProgram({"/bin/sh", "-c", "kill -TERM $$; exit 0"}, &started) == B_OK)
		vkit::WaitForProgram(started, &exitStatus);
	fprintf(stderr, "started: %s\n", exitStatus > 128 ? strsignal(exitStatus - 128) : "lives");
	status = system("kill -TERM $$; exit 0");
	fprintf(stderr, "system: %s\n", WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "lives");
}

} // namespace

int
main(int argc, char** argv)
{
	const char* mode = argc > 1 ? argv[1] : "";
	SignalledApp app;
	if (strcmp(mode, "own") == 0)
		signal(SIGTERM, own_handler);
	if (strcmp(mode, "children") == 0) {
		tell_how_children_end();
		return 0;
	}
	(new AskedWindow(strcmp(mode, "agree") == 0 || strcmp(mode, "own") == 0))->Show();
	app.Run();
	printf(", quit\n");
	return 0;
}
