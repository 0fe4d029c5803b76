/* What the window tests share: a fresh headless screen per test process, and a view that
 * records what reaches it. */
#ifndef DRIVER_FIXTURE_H
#define DRIVER_FIXTURE_H

#include <Entry.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace drv = vkit::driver;

// Events as text ("down 5,5", "moved 3,4 entered", "key a"), in the order they came.
class ProbeView : public BView {
public:
	ProbeView(BRect frame, const char* name, uint32 mode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
		uint32 flags = B_WILL_DRAW) :
		BView(frame, name, mode, flags)
	{
	}

	// Runs in the window's thread while the test reads from its own, which is why the counter is
	// atomic. The paint function, when a test sets one, draws in that same thread with the view
	// ready for drawing.
	void Draw(BRect) override
	{
		draws++;
		if (paint)
			paint(this);
	}

	void MouseDown(BPoint where) override
	{
		_Note("down", where);
		// The mask set here lasts until the button is released, so the view goes on hearing moves
		// and the release even when they fall outside its bounds.
		if (capture)
			SetMouseEventMask(B_POINTER_EVENTS);
	}

	void MouseUp(BPoint where) override { _Note("up", where); }

	void MouseMoved(BPoint where, uint32 transit, const BMessage*) override
	{
		if (!trackMoves)
			return;
		// Indexed by the transit code, so the order must stay that of B_ENTERED_VIEW (0),
		// B_INSIDE_VIEW, B_EXITED_VIEW and B_OUTSIDE_VIEW (3).
		static const char* kTransit[] = {"entered", "inside", "exited", "outside"};
		_Note("moved", where, kTransit[transit]);
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		// Noted before the base class sees the key, so a Tab that moves the focus away is still
		// recorded by the view it leaves.
		Add(std::string("key ") + bytes);
		BView::KeyDown(bytes, numBytes);
	}

	void FrameResized(float width, float height) override
	{
		Add("resized " + std::to_string((int)width) + "x" + std::to_string((int)height));
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == vkit::kMsgPressDefaultButton) {
			Add("pressed");
		} else if (message->what == B_SIMPLE_DATA && message->WasDropped() && takeDrops) {
			// "dropped a b at 10,20": the files' names and where, on the screen, they were let go.
			std::string text = "dropped";
			entry_ref ref;
			for (int32 i = 0; message->FindRef("refs", i, &ref) == B_OK; i++)
				text += std::string(" ") + ref.name;
			_Note(text + " at", message->DropPoint());
		} else {
			// A drop refused through takeDrops ends here too, and the base class can then offer it
			// to the parent view.
			BView::MessageReceived(message);
		}
	}

	void Add(const std::string& event)
	{
		std::lock_guard<std::mutex> guard(fLock);
		fEvents.push_back(event);
	}

	std::vector<std::string> Events()
	{
		// Events are added in the window's thread and read in the test's. The copy is made under
		// the lock, so the caller can compare it while more arrive.
		std::lock_guard<std::mutex> guard(fLock);
		return fEvents;
	}

	void Clear()
	{
		std::lock_guard<std::mutex> guard(fLock);
		fEvents.clear();
	}

	std::function<void(BView*)> paint;
	std::atomic<int> draws{0};
	bool capture = false;
	bool trackMoves = false;
	bool takeDrops = true;

private:
	void _Note(const char* what, BPoint where, const char* extra = NULL)
	{
		_Note(std::string(what), where, extra);
	}

	void _Note(const std::string& what, BPoint where, const char* extra = NULL)
	{
		// The casts cut fractions off toward zero: 10.7 is written as 10.
		std::string text =
			what + " " + std::to_string((int)where.x) + "," + std::to_string((int)where.y);
		if (extra != NULL)
			text += std::string(" ") + extra;
		Add(text);
	}

	std::mutex fLock;
	std::vector<std::string> fEvents;
};

class DriverTest : public testing::Test {
protected:
	void SetUp() override { drv::Start(1024, 768, testing::TempDir().c_str()); }

	void TearDown() override
	{
		// Closings and messages still under way finish first, so the list below is a settled one.
		ASSERT_EQ(drv::WaitForIdle(), B_OK);
		for (const vkit::WindowInfo& info : drv::Windows()) {
			BLooper* looper = NULL;
			// Fails for a window that went away since the list was made. Quit() needs the lock and
			// destroys the window with it, so no Unlock() follows.
			if (info.messenger.LockTarget()) {
				info.messenger.Target(&looper);
				looper->Quit();
			}
		}
	}

	// A window shown with one probe view filling it.
	BWindow* OpenWindow(BRect frame, const char* title, ProbeView** view = NULL,
		window_type type = B_TITLED_WINDOW)
	{
		BWindow* window = new BWindow(frame, title, type, 0);
		ProbeView* probe = new ProbeView(window->Bounds(), title, B_FOLLOW_ALL_SIDES);
		window->AddChild(probe);
		if (view != NULL)
			*view = probe;
		window->Show();
		return window;
	}

	void Settle() { ASSERT_EQ(drv::WaitForIdle(), B_OK); }

	// Runs the function with the window locked, as anything touching a shown window must.
	template<typename Function>
	void Locked(BWindow* window, Function function)
	{
		// A failed lock leaves only this helper: the function is skipped and the test goes on. An
		// ASSERT inside a lambda likewise leaves just the lambda, so the window is still unlocked.
		ASSERT_TRUE(window->Lock());
		function();
		window->Unlock();
	}

	vkit::Image Capture(BWindow* window)
	{
		vkit::Image image;
		// EXPECT, since ASSERT cannot be used in a function that returns a value.
		EXPECT_EQ(drv::CaptureWindow(BMessenger(window), &image), B_OK);
		return image;
	}
};

#endif // DRIVER_FIXTURE_H
