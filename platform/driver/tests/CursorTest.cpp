// The pointer's shape: the program's, a view's own while the pointer is over it, hidden.
#include "DriverFixture.h"

#include <Application.h>
#include <Cursor.h>

#include "server/headless/HeadlessBackend.h"

namespace {

// Checks which pointer shape the headless screen shows as the program, its views and the mouse
// change it, and how cursor objects are built, compared and archived. The fixture supplies the
// application object through which the program's cursor is set, hidden and obscured. The second
// test works on BCursor objects alone and needs no window.
class CursorTest : public DriverTest {
protected:
	void SetUp() override
	{
		DriverTest::SetUp();
		fApp = new BApplication("application/x-vnd.VILO-cursor-test");
	}

	void TearDown() override
	{
		// The base fixture is torn down while the application still exists; the application goes
		// last, the reverse of SetUp.
		DriverTest::TearDown();
		delete fApp;
	}

	vkit::PointerShape Shown() { return drv::Screen()->Cursor(); }

	BApplication* fApp;
};

} // namespace

TEST_F(CursorTest, TheProgramsCursorAndAViewsOwn)
{
	BWindow* window = new BWindow(BRect(0, 0, 199, 99), "Cursors", B_TITLED_WINDOW, 0);
	ProbeView* plain = new ProbeView(BRect(0, 0, 99, 99), "plain");
	ProbeView* text = new ProbeView(BRect(100, 0, 199, 99), "text");
	window->AddChild(plain);
	window->AddChild(text);
	text->SetViewCursor(B_CURSOR_I_BEAM);
	window->Show();
	Settle();

	fApp->SetCursor(B_HAND_CURSOR);
	vkit::PointerShape hand = Shown();
	// Kind 0 goes with a shape given by its pixels, so size, hot spot and pixels are checked; the
	// built-in cursors below are told by their ID.
	EXPECT_EQ(hand.kind, 0);
	EXPECT_EQ(hand.width, 16);
	EXPECT_EQ(hand.hotX, 5);
	EXPECT_EQ(hand.hotY, 1);
	// Black where the colour bit is set, nothing outside the mask.
	EXPECT_EQ(hand.pixels[0 * 16 + 5], 0xff000000u);
	// Pixels are stored row by row, so 1 * 16 + 5 is row 1, column 5: the hot spot itself, opaque
	// white.
	EXPECT_EQ(hand.pixels[1 * 16 + 5], 0xffffffffu);
	EXPECT_EQ(hand.pixels[0], 0u);

	drv::MouseMove(BPoint(150, 50));
	Settle();
	EXPECT_EQ(Shown().kind, B_CURSOR_ID_I_BEAM);
	drv::MouseMove(BPoint(50, 50));
	Settle();
	EXPECT_EQ(Shown().pixels, hand.pixels) << "back to the program's";
	// No mouse move follows: the pointer still rests at (50, 50) over this view, so setting its
	// cursor alone must change the shape.
	Locked(window, [&] { plain->SetViewCursor(B_CURSOR_SYSTEM_DEFAULT); });
	EXPECT_EQ(Shown().kind, B_CURSOR_ID_SYSTEM_DEFAULT)
		<< "changed under the pointer, shown at once";

	fApp->HideCursor();
	EXPECT_TRUE(fApp->IsCursorHidden());
	EXPECT_FALSE(drv::Screen()->CursorShown());
	fApp->ShowCursor();
	EXPECT_TRUE(drv::Screen()->CursorShown());
	fApp->ObscureCursor();
	EXPECT_FALSE(drv::Screen()->CursorShown());
	EXPECT_FALSE(fApp->IsCursorHidden());
	drv::MouseMove(BPoint(60, 50));
	Settle();
	EXPECT_TRUE(drv::Screen()->CursorShown()) << "an obscured pointer comes back when it moves";
}

TEST(Cursor, MadeFromDataIdsAndBitmapsAndArchived)
{
	BCursor hand(B_HAND_CURSOR);
	EXPECT_EQ(hand.InitCheck(), B_OK);
	// A size byte of 32 is refused where cursor data must say 16; the 68 bytes are a 4-byte header
	// and two 16 x 16 one-bit planes of 32 bytes.
	unsigned char bad[68] = {32, 1, 0, 0};
	EXPECT_EQ(BCursor(bad).InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(BCursor((const void*)NULL).InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(BCursor((BCursorID)999).InitCheck(), B_BAD_VALUE);
	EXPECT_TRUE(BCursor(B_CURSOR_ID_GRAB) == BCursor(B_CURSOR_ID_GRAB));
	EXPECT_TRUE(BCursor(B_CURSOR_ID_GRAB) != hand);

	// One cursor made from data and one built-in, so both kinds make the round trip through an
	// archive.
	for (const BCursor* cursor : {(const BCursor*)&hand, B_CURSOR_I_BEAM}) {
		BMessage archive;
		ASSERT_EQ(cursor->Archive(&archive), B_OK);
		EXPECT_STREQ(archive.FindString("class"), "BCursor");
		BArchivable* object = instantiate_object(&archive);
		BCursor* back = dynamic_cast<BCursor*>(object);
		ASSERT_NE(back, nullptr);
		EXPECT_TRUE(*back == *cursor);
		delete back;
	}
	BMessage damaged;
	damaged.AddString("class", "BCursor");
	damaged.AddInt32("_width", 100000);
	damaged.AddInt32("_height", 1);
	// A 100000 x 1 image needs far more than these 4 bytes, so the size must be checked against
	// the data before pixels are read.
	damaged.AddData("_pixels", B_RAW_TYPE, "abcd", 4);
	BCursor fromDamage(&damaged);
	EXPECT_EQ(fromDamage.InitCheck(), B_BAD_DATA);
}
