// Input to screen on the headless display: a key pressed in a control until the control is
// redrawn and handed to the display (the display counts what it is handed), and a click on a
// control until its window has the control's message. Each figure is the median of many
// rounds, with the floor beside it: a message posted to the same window and handled (the
// queue hop every input takes).
//
//   bench_controls [rounds]
#include <Button.h>
#include <CheckBox.h>
#include <ColorControl.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <MenuItem.h>
#include <OutlineListView.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <Slider.h>
#include <TabView.h>
#include <TextControl.h>
#include <TextView.h>
#include <Window.h>

#include <vkit/Registry.h>

#include "driver/Driver.h"
#include "server/headless/HeadlessBackend.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

namespace drv = vkit::driver;

namespace {

std::atomic<int32> sReceived(0);
std::atomic<int32> sPresented(0);
// When each counter last grew: a round ends there, not when this thread looks. This thread
// sleeps while it waits, so that it takes no core from the threads it times.
std::atomic<bigtime_t> sReceivedAt(0);
std::atomic<bigtime_t> sPresentedAt(0);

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
		sPresentedAt.store(system_time(), std::memory_order_relaxed);
		sPresented.fetch_add(1, std::memory_order_release);
	}
};

// Counts the controls' messages ('Ctl?') and the floor's ('Ping').
class BenchWindow : public BWindow {
public:
	BenchWindow(BRect frame = BRect(100, 100, 699, 499)) :
		BWindow(frame, "Bench", B_TITLED_WINDOW, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		if ((message->what & 0xffffff00) == 'Ctl\0' || message->what == 'Ping') {
			sReceivedAt.store(system_time(), std::memory_order_relaxed);
			sReceived.fetch_add(1, std::memory_order_release);
		} else
			BWindow::MessageReceived(message);
	}
};

double
median(std::vector<double> values)
{
	std::sort(values.begin(), values.end());
	return values[values.size() / 2];
}

// Waits until the counter reaches count; a round that never ends stops the benchmark.
void
wait_for(const std::atomic<int32>& counter, int32 count)
{
	bigtime_t deadline = system_time() + 5000000;
	while (counter.load(std::memory_order_acquire) < count) {
		if (system_time() > deadline) {
			fprintf(stderr, "bench_controls: a round did not end within 5 s\n");
			exit(1);
		}
		snooze(20);
	}
}

// When the counter last grew.
bigtime_t
grown_at(const std::atomic<int32>& counter)
{
	return (&counter == &sReceived ? sReceivedAt : sPresentedAt).load(std::memory_order_relaxed);
}

// The median time from each act until the counter has grown by one; between rounds the
// program settles, and between may set up the next round (untimed).
double
time_rounds(int rounds, const std::atomic<int32>& counter, const std::function<void(int)>& act,
	const std::function<void(int)>& between = nullptr)
{
	std::vector<double> times;
	for (int i = 0; i < rounds; i++) {
		int32 before = counter.load(std::memory_order_acquire);
		bigtime_t start = system_time();
		act(i);
		wait_for(counter, before + 1);
		times.push_back((double)(grown_at(counter) - start));
		vkit::WaitForIdle(10000000);
		if (between)
			between(i);
	}
	return median(times);
}

BMessage*
control_message(char which)
{
	return new BMessage('Ctl\0' | (uint8)which);
}

} // namespace

int
main(int argc, char** argv)
{
	int rounds = argc > 1 ? atoi(argv[1]) : 1000;
	if (rounds < 1)
		rounds = 1;
	CountingScreen* screen = new CountingScreen();
	if (vkit::set_display_backend(screen) != B_OK)
		return 1;
	BenchWindow* window = new BenchWindow();
	BView* panel = new BView(window->Bounds(), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	panel->SetViewColor(216, 216, 216);
	window->AddChild(panel);
	panel->AddChild(new BTextControl(BRect(10, 10, 280, 30), "field", "Name:", "", NULL));
	panel->AddChild(new BButton(BRect(10, 50, 90, 73), "button", "Button", control_message('b')));
	panel->AddChild(
		new BCheckBox(BRect(100, 55, 200, 67), "check", "Check box", control_message('c')));
	panel->AddChild(
		new BRadioButton(BRect(210, 55, 300, 67), "radio", "Radio", control_message('r')));
	BSlider* slider =
		new BSlider(BRect(10, 90, 280, 130), "slider", "Slider", control_message('s'), 0, 100);
	panel->AddChild(slider);
	BColorControl* color =
		new BColorControl(BPoint(10, 140), B_CELLS_32x8, 6, "color", control_message('k'));
	panel->AddChild(color);
	BPopUpMenu* menu = new BPopUpMenu("Choice");
	for (int i = 0; i < 4; i++)
		menu->AddItem(new BMenuItem("Choice", control_message('m')));
	panel->AddChild(new BMenuField(BRect(300, 10, 500, 30), "menu", "Menu:", menu));
	BOutlineListView* list = new BOutlineListView(BRect(300, 50, 500, 200), "outline");
	list->SetSelectionMessage(control_message('l'));
	BStringItem* top = new BStringItem("Top");
	list->AddItem(top);
	for (int i = 0; i < 8; i++)
		list->AddUnder(new BStringItem("Item"), top);
	panel->AddChild(list);
	BTabView* tabs =
		new BTabView(BRect(10, 220, 500, 380), "tabs", B_WIDTH_AS_USUAL, B_FOLLOW_NONE);
	for (int i = 0; i < 3; i++)
		tabs->AddTab(new BView(BRect(0, 0, 10, 10), "Tab", B_FOLLOW_NONE, B_WILL_DRAW));
	panel->AddChild(tabs);
	window->Show();
	// A second window: a menu bar, and a styled text view of 200 lines in runs of two fonts
	// and two colours, a word each.
	BenchWindow* editor = new BenchWindow(BRect(720, 100, 1019, 499));
	BMenuBar* menuBar = new BMenuBar(editor->Bounds(), "bar");
	BMenu* edit = new BMenu("Edit");
	for (const char* label : {"Undo", "Cut", "Copy", "Paste", "Select All"})
		edit->AddItem(new BMenuItem(label, control_message('e')));
	menuBar->AddItem(edit);
	editor->AddChild(menuBar);
	BTextView* styled = new BTextView(BRect(0, 30, 299, 399), "styled", BRect(4, 4, 295, 365),
		B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE);
	styled->SetStylable(true);
	BString text;
	for (int line = 0; line < 200; line++)
		text << "line " << line << ": some words in styles of their own\n";
	styled->SetText(text.String());
	BFont bold(be_bold_font);
	const rgb_color blue = {0, 0, 200, 255};
	for (int32 at = 0; at < styled->TextLength(); at += 12)
		styled->SetFontAndColor(at, at + 5, &bold, B_FONT_ALL, &blue);
	editor->AddChild(styled);
	editor->Show();
	vkit::WaitForIdle(10000000);
	BMessenger messenger(window);
	auto click = [screen](BPoint where) {
		screen->InjectMouseMoved(where, 0, 0);
		screen->InjectMouseDown(where, B_PRIMARY_MOUSE_BUTTON, 0, 1);
		screen->InjectMouseUp(where, 0);
	};
	auto key = [screen](const char* bytes, uint32 modifiers) {
		screen->InjectKeyDown(bytes, 0, modifiers);
		screen->InjectKeyUp(bytes, 0, modifiers);
	};
	auto focus = [&](BView* view) {
		if (window->Lock()) {
			view->MakeFocus(true);
			window->Unlock();
		}
		vkit::WaitForIdle(10000000);
	};
	// A point of a view on the screen, from its left top.
	auto at = [&](const char* name, float x, float y) {
		BPoint point;
		if (window->Lock()) {
			BView* view = window->FindView(name);
			point = view->ConvertToScreen(BPoint(x, y));
			window->Unlock();
		}
		return point;
	};
	BPoint field;
	drv::ViewCenter(messenger, "_input_", &field);
	click(field);
	vkit::WaitForIdle(10000000);

	// Keystroke to redrawn field: the key goes in, the field redraws and the window hands its
	// buffer to the display.
	double typed = time_rounds(
		rounds, sPresented, [&](int) { key("a", 0); },
		[&](int i) {
			if (i % 40 == 39) {
				// Keep the field short: select all and delete.
				key("a", B_COMMAND_KEY);
				key("\b", 0);
				vkit::WaitForIdle(10000000);
			}
		});
	// The new controls' keys, each time to and fro so that every one changes what shows.
	const char* kArrows[2] = {"\x1d", "\x1c"}; // right, left
	focus(slider);
	double sliderKey = time_rounds(rounds, sPresented, [&](int i) { key(kArrows[i % 2], 0); });
	focus(color);
	double colorKey = time_rounds(rounds, sPresented, [&](int i) { key(kArrows[i % 2], 0); });
	focus(tabs);
	double tabKey = time_rounds(rounds, sPresented, [&](int i) { key(kArrows[i % 2], 0); });
	focus(list);
	if (window->Lock()) {
		list->Select(0);
		window->Unlock();
	}
	vkit::WaitForIdle(10000000);
	const char* kUpDown[2] = {"\x1f", "\x1e"}; // down, up
	double listKey = time_rounds(rounds, sPresented, [&](int i) { key(kUpDown[i % 2], 0); });
	// Space on a menu field until its menu is on the display.
	BView* menuField = window->FindView("menu");
	focus(menuField);
	double menuKey = time_rounds(
		rounds, sPresented, [&](int) { key(" ", 0); },
		[&](int) {
			key("\x1b", 0);
			vkit::WaitForIdle(10000000);
		});

	// A key in the styled text view, in its middle, typed and taken back in turn.
	BPoint middle;
	BPoint title;
	if (editor->Lock()) {
		middle = styled->ConvertToScreen(styled->PointAt(styled->TextLength() / 20));
		title = menuBar->ConvertToScreen(menuBar->ItemAt(0)->Frame().LeftTop() + BPoint(5, 5));
		editor->Unlock();
	}
	click(middle + BPoint(0, 3));
	vkit::WaitForIdle(10000000);
	double styledKey =
		time_rounds(rounds, sPresented, [&](int i) { key(i % 2 == 0 ? "a" : "\b", 0); });
	// A menu of the bar open (untimed): a click on an item, and its trigger, until its
	// message.
	auto openMenu = [&](int) {
		click(title);
		vkit::WaitForIdle(10000000);
	};
	BPoint copyItem = title + BPoint(10, 2 * 17 + 12);
	openMenu(0);
	double menuItemClick = time_rounds(
		rounds, sReceived, [&](int) { click(copyItem); }, openMenu);
	double triggerKey = time_rounds(
		rounds, sReceived, [&](int) { key("p", 0); }, openMenu);
	key("\x1b", 0);
	vkit::WaitForIdle(10000000);

	// Click to message.
	BPoint button = at("button", 20, 10);
	double buttonClick = time_rounds(rounds, sReceived, [&](int) { click(button); });
	BPoint check = at("check", 3, 5);
	double checkClick = time_rounds(rounds, sReceived, [&](int) { click(check); });
	BPoint radio = at("radio", 3, 5);
	double radioClick = time_rounds(rounds, sReceived, [&](int) { click(radio); });
	BRect bar;
	if (window->Lock()) {
		bar = slider->BarFrame();
		window->Unlock();
	}
	BPoint sliderPoints[2] = {
		at("slider", bar.left + 40, bar.top + 2), at("slider", bar.right - 40, bar.top + 2)};
	double sliderClick =
		time_rounds(rounds, sReceived, [&](int i) { click(sliderPoints[i % 2]); });
	BPoint rampPoints[2] = {at("color", 20, 20), at("color", 150, 20)};
	double colorClick = time_rounds(rounds, sReceived, [&](int i) { click(rampPoints[i % 2]); });
	// From the first row selected, the clicks begin on the second.
	if (window->Lock()) {
		list->Select(0);
		window->Unlock();
	}
	vkit::WaitForIdle(10000000);
	BPoint rows[2] = {at("outline", 60, 20), at("outline", 60, 5)};
	double listClick = time_rounds(rounds, sReceived, [&](int i) { click(rows[i % 2]); });
	// A menu field: its menu opened (untimed), then the click on an item until its message.
	BPoint menuOpen = at("_mc_mb_", 10, 5);
	BPoint menuItem = menuOpen + BPoint(0, 28);
	click(menuOpen);
	vkit::WaitForIdle(10000000);
	double menuClick = time_rounds(
		rounds, sReceived, [&](int) { click(menuItem); },
		[&](int) {
			click(menuOpen);
			vkit::WaitForIdle(10000000);
		});
	key("\x1b", 0);
	vkit::WaitForIdle(10000000);

	// The floor: a message posted to the window and handled.
	double floor = time_rounds(rounds, sReceived, [&](int) { messenger.SendMessage('Ping'); });

	printf("keystroke to redrawn control, median:\n");
	printf("  text control        %6.1f us\n", typed);
	printf("  slider (arrow)      %6.1f us\n", sliderKey);
	printf("  colour control      %6.1f us\n", colorKey);
	printf("  tab view (arrow)    %6.1f us\n", tabKey);
	printf("  outline list        %6.1f us\n", listKey);
	printf("  menu field (Space, until the menu shows) %6.1f us\n", menuKey);
	printf("  styled text view    %6.1f us\n", styledKey);
	printf("  open menu, trigger to the item's message %6.1f us\n", triggerKey);
	printf("click to the control's message, median:\n");
	printf("  button              %6.1f us\n", buttonClick);
	printf("  check box           %6.1f us\n", checkClick);
	printf("  radio button        %6.1f us\n", radioClick);
	printf("  slider (on the bar) %6.1f us\n", sliderClick);
	printf("  colour control      %6.1f us\n", colorClick);
	printf("  outline list        %6.1f us\n", listClick);
	printf("  menu field item     %6.1f us\n", menuClick);
	printf("  menu bar's item     %6.1f us\n", menuItemClick);
	printf("floor, post to handled, median: %.1f us\n", floor);
	if (messenger.LockTarget())
		window->Quit();
	if (editor->Lock())
		editor->Quit();
	return 0;
}
