/* What the control tests share: a window that notes the commands it receives. */
#ifndef CONTROLS_FIXTURE_H
#define CONTROLS_FIXTURE_H

#include "DriverFixture.h"
#include "driver/ControlsDriver.h"

#include <Picture.h>

#include <string.h>

// Notes each message's command as four characters, with "which" or "be:value" when present:
// "Btn1", "Chk1 value=1", "Alrt which=2"; and, when asked, "menus beginning", "menus ended".
class RecordingWindow : public BWindow {
public:
	RecordingWindow(BRect frame, const char* title) :
		BWindow(frame, title, B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS)
	{
		BView* panel = new BView(Bounds(), "panel", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		panel->SetViewColor(216, 216, 216);
		AddChild(panel);
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what < 0x20202020) {
			BWindow::MessageReceived(message);
			return;
		}
		char code[5] = {(char)(message->what >> 24), (char)(message->what >> 16),
			(char)(message->what >> 8), (char)message->what, '\0'};
		std::string text = code;
		int32 number;
		if (message->FindInt32("which", &number) == B_OK)
			text += " which=" + std::to_string(number);
		if (message->FindInt32("be:value", &number) == B_OK)
			text += " value=" + std::to_string(number);
		if (message->FindInt32("index", &number) == B_OK)
			text += " index=" + std::to_string(number);
		_Note(text);
	}

	void MenusBeginning() override
	{
		if (noteMenus)
			_Note("menus beginning");
	}

	void MenusEnded() override
	{
		if (noteMenus)
			_Note("menus ended");
	}

	std::vector<std::string> Received()
	{
		std::lock_guard<std::mutex> guard(fLock);
		std::vector<std::string> received = fReceived;
		fReceived.clear();
		return received;
	}

	BView* Panel() const { return ChildAt(0); }

	std::atomic<bool> noteMenus{false};

private:
	void _Note(const std::string& text)
	{
		std::lock_guard<std::mutex> guard(fLock);
		fReceived.push_back(text);
	}

	std::mutex fLock;
	std::vector<std::string> fReceived;
};

typedef std::vector<std::string> Received;

// A picture of a filled 24 x 24 square of one colour, recorded by a view attached to a window.
inline BPicture*
RecordSquare(BView* recorder, rgb_color color)
{
	BPicture* picture = new BPicture();
	recorder->BeginPicture(picture);
	recorder->SetHighColor(color);
	recorder->FillRect(BRect(0, 0, 23, 23));
	return recorder->EndPicture();
}

class ControlsTest : public DriverTest {
protected:
	RecordingWindow* Open(BRect frame = BRect(100, 100, 399, 299), const char* title = "W")
	{
		fWindow = new RecordingWindow(frame, title);
		return fWindow;
	}

	// Adds the view to the window's panel.
	template<typename T>
	T* Add(T* view)
	{
		fWindow->Panel()->AddChild(view);
		return view;
	}

	void Show()
	{
		fWindow->Show();
		Settle();
	}

	BMessenger Window() const { return BMessenger(fWindow); }

	vkit::ViewState State(const char* name)
	{
		vkit::ViewState state;
		EXPECT_TRUE(drv::GetViewState(Window(), name, &state)) << name;
		return state;
	}

	void ClickAt(const char* view, float x, float y, uint32 modifiers = 0)
	{
		vkit::ViewState state = State(view);
		BPoint screen = fWindow->Frame().LeftTop() + state.windowFrame.LeftTop() + BPoint(x, y);
		drv::Click(screen, modifiers);
		Settle();
	}

	BPoint ScreenPoint(const char* view, float x, float y)
	{
		vkit::ViewState state = State(view);
		return fWindow->Frame().LeftTop() + state.windowFrame.LeftTop() + BPoint(x, y);
	}

	RecordingWindow* fWindow = NULL;
};

#endif // CONTROLS_FIXTURE_H
