/*
 * A view driven by the window's pulse, the way the platform's samples animate a clock: every
 * pulse moves the hand one step and asks for a redraw. The window stays until the clock has
 * ticked a few times, whoever asks it to close before, and then the program quits.
 */
#include <Application.h>
#include <View.h>
#include <Window.h>

#include <math.h>
#include <stdio.h>

const int32 kTicks = 5;

class ClockView : public BView {
public:
	ClockView(BRect frame) :
		BView(frame, "clock", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_PULSE_NEEDED),
		fTicks(0),
		fDraws(0),
		fStart(0)
	{
		SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	}

	virtual void AttachedToWindow() { fStart = system_time(); }

	virtual void Draw(BRect)
	{
		fDraws++;
		BRect bounds = Bounds();
		BPoint center((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2);
		float radius = fminf(bounds.Width(), bounds.Height()) / 2 - 4;
		double angle = fTicks * M_PI / 30;
		SetHighColor(0, 0, 0);
		StrokeEllipse(center, radius, radius);
		StrokeLine(center, center + BPoint(radius * sin(angle), -radius * cos(angle)));
	}

	virtual void Pulse()
	{
		fTicks++;
		Invalidate();
		if (fTicks == kTicks) {
			bigtime_t elapsed = system_time() - fStart;
			printf("ticked %d times\n", (int)fTicks);
			printf("at the window's pulse rate: %s\n",
				elapsed >= (kTicks - 1) * Window()->PulseRate() ? "yes" : "no");
			be_app->PostMessage(B_QUIT_REQUESTED);
		}
	}

	bool Done() const { return fTicks >= kTicks; }

	virtual void DetachedFromWindow()
	{
		printf("drawn after every tick: %s\n", fDraws > kTicks ? "yes" : "no");
	}

private:
	int32 fTicks;
	int32 fDraws;
	bigtime_t fStart;
};

class ClockWindow : public BWindow {
public:
	ClockWindow() :
		BWindow(BRect(100, 100, 259, 259), "Clock", B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
		SetPulseRate(50000);
		fClock = new ClockView(Bounds());
		AddChild(fClock);
	}

	virtual bool QuitRequested() { return fClock->Done(); }

private:
	ClockView* fClock;
};

int
main()
{
	BApplication application("application/x-vnd.VILO-PulseClock");
	(new ClockWindow())->Show();
	application.Run();
	printf("quit\n");
	return 0;
}
