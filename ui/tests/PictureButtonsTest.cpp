// Picture buttons: the faces they show and when they post.
#include "PictureButtons.h"

#include <Icons.h>
#include <Looper.h>
#include <Message.h>
#include <PictureButton.h>
#include <Window.h>

#include "driver/Driver.h"

#include <gtest/gtest.h>

#include <atomic>

namespace drv = vkit::driver;

namespace {

class ToolbarWindow : public BWindow {
public:
	ToolbarWindow() :
		BWindow(BRect(100, 100, 199, 149), "Toolbar", B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
		// The recorder has to sit in the window while the pictures are made, and it comes out
		// again before the button goes in: the test below fails if a view named tmpBPictureView is
		// still attached.
		BView* recorder = AttachPictureRecorder(this);
		BPictureButton* button = MakePictureButton(
			recorder, BRect(30, 10, 53, 33), "New", vilonew, vilonewinverse, 'Tbnp');
		RemovePictureRecorder(recorder);
		AddChild(button);
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == 'Tbnp')
			presses++;
		else
			BWindow::MessageReceived(message);
	}

	// Counted on the window's thread and read from the test's, hence atomic.
	std::atomic<int> presses{0};
};

uint32
IconPixel(const unsigned char* icon, int x, int y)
{
	// Rows of 24 pixels, three bytes each: pixel (12, 12) starts at byte (12 * 24 + 12) * 3 = 900.
	const unsigned char* p = icon + (y * 24 + x) * 3;
	return (uint32)p[0] << 16 | (uint32)p[1] << 8 | p[2];
}

} // namespace

TEST(PictureButtons, ShowTheirFacesAndPostOnlyWhenReleasedOver)
{
	drv::Start(1024, 768, NULL);
	ToolbarWindow* window = new ToolbarWindow;
	window->Show();
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	BMessenger target(window);
	EXPECT_EQ(drv::DumpViews(target).find("tmpBPictureView"), std::string::npos);

	vkit::Image screen;
	ASSERT_EQ(drv::CaptureScreen(&screen), B_OK);
	// The button's top-left corner is at (130, 110) on the screen.
	EXPECT_EQ(drv::PixelAt(screen, 130, 110), IconPixel(vilonew, 0, 0));
	EXPECT_EQ(drv::PixelAt(screen, 142, 122), IconPixel(vilonew, 12, 12));

	drv::MouseDown(BPoint(140, 120));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	ASSERT_EQ(drv::CaptureScreen(&screen), B_OK);
	EXPECT_EQ(drv::PixelAt(screen, 130, 110), IconPixel(vilonewinverse, 0, 0));
	// The button is let go outside the window, which ends at (199, 149), so the press must not
	// post.
	drv::MouseUp(BPoint(300, 300));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(window->presses, 0);

	ASSERT_TRUE(drv::ClickView(target, "New"));
	ASSERT_EQ(drv::WaitForIdle(), B_OK);
	EXPECT_EQ(window->presses, 1);

	// Quit needs the window locked and deletes it, so presses has to be read before this.
	ASSERT_TRUE(window->Lock());
	window->Quit();
}
