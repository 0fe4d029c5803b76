// Random input for the stress test: pointer moves, clicks, double clicks, drags, bursts of
// motion and keys (some with Shift, Ctrl or Alt) over the mapped windows of an X display, sent
// through XTest. The same seed gives the same choices (where the windows are may still differ).
//
//   stress_input SEED SECONDS [PID]
//
// Ends after SECONDS, or as soon as process PID (the program under test) has ended. Prints a
// line per thousand actions on standard output.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <random>
#include <vector>

namespace {

struct Area {
	int x, y, width, height;
};

typedef std::mt19937 Random;

int
pick(Random& random, int from, int to)
{
	return std::uniform_int_distribution<int>(from, to)(random);
}

double
now()
{
	struct timespec time;
	clock_gettime(CLOCK_MONOTONIC, &time);
	return time.tv_sec + time.tv_nsec / 1e9;
}

void
nap(int milliseconds)
{
	struct timespec time = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
	nanosleep(&time, NULL);
}

// The viewable windows at the top of the stacking, in root coordinates.
std::vector<Area>
windows(Display* display)
{
	std::vector<Area> areas;
	Window root = DefaultRootWindow(display), parent, *children = NULL;
	unsigned int count = 0;
	if (XQueryTree(display, root, &root, &parent, &children, &count) == 0)
		return areas;
	for (unsigned int i = 0; i < count; i++) {
		XWindowAttributes attributes;
		if (XGetWindowAttributes(display, children[i], &attributes) == 0
			|| attributes.map_state != IsViewable || attributes.width < 4
			|| attributes.height < 4) {
			continue;
		}
		areas.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
	}
	if (children != NULL)
		XFree(children);
	return areas;
}

class Input {
public:
	Input(Display* display, Random& random) :
		fDisplay(display),
		fRandom(random)
	{
		Screen* screen = DefaultScreenOfDisplay(display);
		fScreen = {0, 0, WidthOfScreen(screen), HeightOfScreen(screen)};
	}

	void Act()
	{
		std::vector<Area> areas = windows(fDisplay);
		Area area = fScreen;
		if (!areas.empty() && pick(fRandom, 0, 9) > 0)
			area = areas[pick(fRandom, 0, (int)areas.size() - 1)];
		int what = pick(fRandom, 0, 99);
		if (what < 30) {
			Move(area);
		} else if (what < 55) {
			Move(area);
			Click(pick(fRandom, 0, 9) == 0 ? 3 : 1, pick(fRandom, 0, 9) == 0 ? 2 : 1);
		} else if (what < 63) {
			Drag(area);
		} else if (what < 95) {
			Key();
		} else {
			Burst(area);
		}
		XFlush(fDisplay);
	}

private:
	void Move(const Area& area)
	{
		XTestFakeMotionEvent(fDisplay, -1, area.x + pick(fRandom, 0, area.width - 1),
			area.y + pick(fRandom, 0, area.height - 1), CurrentTime);
	}

	void Click(unsigned int button, int times)
	{
		for (int i = 0; i < times; i++) {
			XTestFakeButtonEvent(fDisplay, button, True, CurrentTime);
			XTestFakeButtonEvent(fDisplay, button, False, CurrentTime);
		}
	}

	void Drag(const Area& area)
	{
		Move(area);
		XTestFakeButtonEvent(fDisplay, 1, True, CurrentTime);
		for (int i = pick(fRandom, 2, 12); i > 0; i--) {
			XFlush(fDisplay);
			nap(pick(fRandom, 0, 15));
			Move(area);
		}
		XTestFakeButtonEvent(fDisplay, 1, False, CurrentTime);
	}

	// Hundreds of motions and some clicks at once, as a hurried hand makes them.
	void Burst(const Area& area)
	{
		for (int i = 0; i < 400; i++) {
			Move(area);
			if (pick(fRandom, 0, 6) == 0)
				Click(1, 1);
		}
	}

	void Key()
	{
		static const KeySym kSpecial[] = {XK_Return, XK_Escape, XK_Tab, XK_BackSpace, XK_Delete,
			XK_Left, XK_Right, XK_Up, XK_Down, XK_Home, XK_End, XK_space};
		static const char kPrintable[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
										 "0123456789 .,-_/";
		KeySym key;
		if (pick(fRandom, 0, 3) == 0)
			key = kSpecial[pick(fRandom, 0, sizeof(kSpecial) / sizeof(kSpecial[0]) - 1)];
		else
			key = (KeySym)kPrintable[pick(fRandom, 0, sizeof(kPrintable) - 2)];
		std::vector<KeySym> modifiers;
		int modifier = pick(fRandom, 0, 39);
		if (modifier == 0)
			modifiers.push_back(XK_Control_L);
		else if (modifier == 1)
			modifiers.push_back(XK_Alt_L);
		else if (modifier < 5 || (key >= 'A' && key <= 'Z'))
			modifiers.push_back(XK_Shift_L);
		if (key >= 'A' && key <= 'Z')
			key += 'a' - 'A';
		KeyCode code = XKeysymToKeycode(fDisplay, key);
		if (code == 0)
			return;
		for (KeySym modifier : modifiers)
			XTestFakeKeyEvent(fDisplay, XKeysymToKeycode(fDisplay, modifier), True, CurrentTime);
		XTestFakeKeyEvent(fDisplay, code, True, CurrentTime);
		XTestFakeKeyEvent(fDisplay, code, False, CurrentTime);
		for (KeySym modifier : modifiers)
			XTestFakeKeyEvent(fDisplay, XKeysymToKeycode(fDisplay, modifier), False, CurrentTime);
	}

	Display* fDisplay;
	Random& fRandom;
	Area fScreen;
};

// Windows come and go between the query and the look at them: such errors are expected.
int
ignore_error(Display*, XErrorEvent*)
{
	return 0;
}

} // namespace

int
main(int argc, char** argv)
{
	if (argc < 3) {
		fprintf(stderr, "usage: stress_input SEED SECONDS [PID]\n");
		return 1;
	}
	Random random((unsigned int)strtoul(argv[1], NULL, 10));
	double end = now() + atof(argv[2]);
	pid_t watched = argc > 3 ? (pid_t)atoi(argv[3]) : 0;
	Display* display = XOpenDisplay(NULL);
	if (display == NULL) {
		fprintf(stderr, "stress_input: no X display\n");
		return 1;
	}
	XSetErrorHandler(ignore_error);
	int eventBase, errorBase, major, minor;
	if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
		fprintf(stderr, "stress_input: the X server has no XTest\n");
		return 1;
	}
	Input input(display, random);
	long actions = 0;
	while (now() < end && (watched == 0 || kill(watched, 0) == 0)) {
		input.Act();
		if (++actions % 1000 == 0)
			printf("stress_input: %ld actions\n", actions);
		fflush(stdout);
		nap(pick(random, 2, 25));
	}
	XCloseDisplay(display);
	printf("stress_input: %ld actions in all\n", actions);
	return 0;
}
