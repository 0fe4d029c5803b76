// Picture buttons: the on picture while held over, a message only when released over it,
// and the two-state toggle.
#include "ControlsFixture.h"

#include <PictureButton.h>

TEST_F(ControlsTest, PictureButtonShowsOnWhileHeldAndSendsOnlyWhenReleasedOver)
{
	Open();
	BView* recorder = Add(new BView(BRect(0, 0, 23, 23), "tmpBPictureView",
		B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_NAVIGABLE));
	BPicture* off = RecordSquare(recorder, {0, 0, 255, 255});
	BPicture* on = RecordSquare(recorder, {255, 0, 0, 255});
	Add(new BPictureButton(BRect(40, 40, 63, 63), "one", off, on, new BMessage('Tbnp')));
	BPictureButton* two = Add(new BPictureButton(
		BRect(80, 40, 103, 63), "two", off, on, new BMessage('Tgl '), B_TWO_STATE_BUTTON));
	// The button keeps copies.
	delete off;
	delete on;
	recorder->RemoveSelf();
	delete recorder;
	Show();
	BPoint origin = fWindow->Frame().LeftTop();
	auto pixel = [&](int x, int y) { return drv::PixelAt(Capture(fWindow), x, y); };
	EXPECT_EQ(pixel(50, 50), 0x0000ffu);
	BPoint inside = origin + BPoint(50, 50);
	drv::MouseDown(inside);
	Settle();
	EXPECT_EQ(pixel(50, 50), 0xff0000u);
	// Moved off while held: the off picture; released outside: nothing sent.
	drv::MouseMove(inside + BPoint(100, 100), B_PRIMARY_MOUSE_BUTTON);
	Settle();
	EXPECT_EQ(pixel(50, 50), 0x0000ffu);
	drv::MouseUp(inside + BPoint(100, 100));
	Settle();
	EXPECT_TRUE(fWindow->Received().empty());
	drv::Click(inside);
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Tbnp value=0"}));
	EXPECT_EQ(pixel(50, 50), 0x0000ffu);
	// Two-state: toggles and shows the picture of its value.
	drv::Click(origin + BPoint(90, 50));
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Tgl  value=1"}));
	EXPECT_EQ(pixel(90, 50), 0xff0000u);
	drv::Click(origin + BPoint(90, 50));
	Settle();
	EXPECT_EQ(fWindow->Received(), Received({"Tgl  value=0"}));
	(void)two;
}
