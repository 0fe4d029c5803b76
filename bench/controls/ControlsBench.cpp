// Input to screen on the headless display: a key typed into a text control until the field is
// redrawn and handed to the display (the display counts what it is handed), and a click on a
// button until its window has the button's message. Each figure is the median of many rounds, with the floor beside it: a
// message posted to the same window and handled (the queue hop every input takes).
//
//   bench_controls [rounds]
#include <Button.h>
#include <TextControl.h>
#include <Window.h>

#include <vkit/Registry.h>

#include "driver/Driver.h"
#include "server/headless/HeadlessBackend.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <vector>

namespace drv = vkit::driver;

namespace {

std::atomic<int32> sReceived(0);
std::atomic<int32> sPresented(0);

// The headless screen, counting the buffers windows hand it.
class CountingScreen : public vkit::HeadlessBackend {
public:
	CountingScreen() :
		HeadlessBackend(1024, 768)
	{
	}

	void Present(vkit::surface_id id, const uint32* bits, int32 width, int32 height,
		int32 bytesPerRow, const vkit::IntRect* rects, int32 count) override
	{
		HeadlessBackend::Present(id, bits, width, height, bytesPerRow, rects, count);
		sPresented.fetch_add(1, std::memory_order_release);
	}
};

class BenchWindow : public BWindow {
public:
	BenchWindow() :
		BWindow(BRect(100, 100, 399, 199), "Bench", B_TITLED_WINDOW, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'Btn1' || message->what == 'Ping')
			sReceived.fetch_add(1, std::memory_order_release);
		else
			BWindow::MessageReceived(message);
	}
};

double
median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

void
wait_for(const std::atomic<int32>& counter, int32 count)
{
	while (counter.load(std::memory_order_acquire) < count) {
	}
}

} // namespace

int
main(int argc, char** argv)
{
	int rounds = argc > 1 ? atoi(argv[1]) : 2000;
	CountingScreen* screen = new CountingScreen();
	if (vkit::set_display_backend(screen) != B_OK)
		return 1;
	BenchWindow* window = new BenchWindow();
	BView* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	panel->SetViewColor(216, 216, 216);
	window->AddChild(panel);
	panel->AddChild(new BTextControl(BRect(10, 10, 280, 30), "field", "Name:", "", NULL));
	panel->AddChild(new BButton(BRect(10, 50, 90, 73), "button", "Button", new BMessage('Btn1')));
	window->Show();
	vkit::WaitForIdle(10000000);
	BMessenger messenger(window);
	BPoint field, center;
	drv::ViewCenter(messenger, "_input_", &field);
	drv::ViewCenter(messenger, "button", &center);
	auto click = [screen](BPoint where) {
		screen->InjectMouseMoved(where, 0, 0);
		screen->InjectMouseDown(where, B_PRIMARY_MOUSE_BUTTON, 0, 1);
		screen->InjectMouseUp(where, 0);
	};
	auto key = [screen](const char* bytes, uint32 modifiers) {
		screen->InjectKeyDown(bytes, 0, modifiers);
		screen->InjectKeyUp(bytes, 0, modifiers);
	};
	click(field);
	vkit::WaitForIdle(10000000);

	// Keystroke to redrawn field: the key goes in, the field redraws and the window hands its
	// buffer to the display.
	std::vector<double> keys;
	for (int i = 0; i < rounds; i++) {
		int32 presented = sPresented.load(std::memory_order_acquire);
		bigtime_t start = system_time();
		key("a", 0);
		wait_for(sPresented, presented + 1);
		keys.push_back((double)(system_time() - start));
		vkit::WaitForIdle(10000000);
		if (i % 40 == 39) {
			// Keep the field short: select all and delete.
			key("a", B_COMMAND_KEY);
			key("\b", 0);
			vkit::WaitForIdle(10000000);
		}
	}

	// Click to message.
	std::vector<double> clicks;
	int32 expected = 0;
	for (int i = 0; i < rounds; i++) {
		expected++;
		bigtime_t start = system_time();
		click(center);
		wait_for(sReceived, expected);
		clicks.push_back((double)(system_time() - start));
		vkit::WaitForIdle(10000000);
	}

	// The floor: a message posted to the window and handled.
	std::vector<double> posts;
	for (int i = 0; i < rounds; i++) {
		expected++;
		bigtime_t start = system_time();
		messenger.SendMessage('Ping');
		wait_for(sReceived, expected);
		posts.push_back((double)(system_time() - start));
		vkit::WaitForIdle(10000000);
	}

	printf("keystroke to redrawn field, median: %.1f us\n", median(keys));
	printf("click to button message, median:    %.1f us\n", median(clicks));
	printf("floor, post to handled, median:     %.1f us\n", median(posts));
	if (messenger.LockTarget())
		window->Quit();
	return 0;
}
