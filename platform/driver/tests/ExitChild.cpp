// A program whose main window ends it by calling exit() from its destructor, as generated
// windows do, while another window keeps posting to it and drawing.
#include <Application.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <stdio.h>
#include <stdlib.h>

namespace {

class Busy : public BView {
public:
	Busy(BRect frame) :
		BView(frame, "busy", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
	{
	}
	void Draw(BRect) override
	{
		SetHighColor(0, 0, 0);
		DrawString("drawing text all along", BPoint(5, 20));
	}
};

class Chatter : public BWindow {
public:
	Chatter(BMessenger target) :
		BWindow(BRect(200, 10, 399, 109), "Chatter", B_TITLED_WINDOW, 0),
		fTarget(target)
	{
		AddChild(fView = new Busy(Bounds()));
	}
	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'tick') {
			// Each tick pings the main window, asks for a redraw and posts the next tick, so the
			// traffic never stops by itself and is still running when the main window goes.
			fTarget.SendMessage('ping');
			fView->Invalidate();
			PostMessage('tick');
			return;
		}
		BWindow::MessageReceived(message);
	}

private:
	BMessenger fTarget;
	BView* fView;
};

class MainWindow : public BWindow {
public:
	MainWindow() :
		BWindow(BRect(10, 10, 109, 109), "Main", B_TITLED_WINDOW, 0),
		fPings(0)
	{
		AddChild(new Busy(Bounds()));
	}
	~MainWindow() override
	{
		printf("bye\n");
		// Runs in the window's own thread, with the application loop and the other window still
		// alive. Status 0 tells this ending from the 1 that main() returns.
		exit(0);
	}
	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'ping') {
			// Equality, not "at least", so the quit is asked for once, at the fiftieth ping; later
			// pings are only counted.
			if (++fPings == 50)
				PostMessage(B_QUIT_REQUESTED);
			return;
		}
		BWindow::MessageReceived(message);
	}

private:
	int fPings;
};

} // namespace

int
main()
{
	BApplication app("application/x-vnd.vkit-exit-child");
	MainWindow* main = new MainWindow();
	main->Show();
	Chatter* chatter = new Chatter(BMessenger(main));
	chatter->Show();
	chatter->PostMessage('tick');
	app.Run();
	// Reached only if the application loop ends before the destructor has called exit().
	return 1;
}
