/* Tests of bitmaps that accept views: drawing into them in every space, from any thread. */

#include "BitmapFixture.h"

#include <View.h>
#include <Window.h>

#include <thread>

namespace {

// Tells when it is attached and deleted.
class NotingView : public BView {
public:
	// The flag belongs to the caller and must outlive the view, since the destructor writes to it.
	NotingView(BRect frame, const char* name, bool* deleted = NULL) :
		BView(frame, name, B_FOLLOW_NONE, 0),
		fDeleted(deleted)
	{
	}
	~NotingView() override
	{
		if (fDeleted != NULL)
			*fDeleted = true;
	}
	void AttachedToWindow() override { attached = true; }

	bool attached = false;

private:
	bool* fDeleted;
};

} // namespace

TEST(BitmapViewsTest, ViewsDrawIntoTheBitmapAsEachCallReturns)
{
	BBitmap bitmap(BRect(0, 0, 19, 9), B_RGB32, true);
	ASSERT_EQ(bitmap.InitCheck(), B_OK);
	EXPECT_TRUE((bitmap.Flags() & B_BITMAP_ACCEPTS_VIEWS) != 0);
	NotingView* view = new NotingView(BRect(0, 0, 19, 9), "drawer");
	NotingView* inner = new NotingView(BRect(10, 2, 14, 6), "inner");
	bitmap.AddChild(view);
	view->AddChild(inner);
	// Both views are attached by the time AddChild() returns, the inner one through a parent that
	// was already in the bitmap.
	EXPECT_TRUE(view->attached);
	EXPECT_TRUE(inner->attached);
	ASSERT_NE(view->Window(), nullptr);
	EXPECT_EQ(bitmap.CountChildren(), 1);
	EXPECT_EQ(bitmap.ChildAt(0), view);
	EXPECT_EQ(bitmap.FindView("inner"), inner);
	// The point lies in both views; the innermost one is found.
	EXPECT_EQ(bitmap.FindView(BPoint(12, 4)), inner);
	EXPECT_EQ(inner->Parent(), view);

	ASSERT_TRUE(bitmap.Lock());
	EXPECT_TRUE(bitmap.IsLocked());
	view->SetHighColor(255, 0, 0);
	view->FillRect(view->Bounds());
	view->SetHighColor(0, 0, 255);
	view->StrokeLine(BPoint(0, 9), BPoint(19, 9));
	// A child draws only inside its frame, from its own (0, 0).
	inner->SetHighColor(0, 255, 0);
	// The rectangle is far larger than the view, so only the clipping to (10, 2)-(14, 6) keeps
	// (15, 6) and (12, 7) red below.
	inner->FillRect(BRect(-100, -100, 100, 100));
	inner->Sync();
	bitmap.Unlock();

	EXPECT_EQ(bitmap_pixel(bitmap, 0, 0), rgb(255, 0, 0));
	EXPECT_EQ(bitmap_pixel(bitmap, 19, 9), rgb(0, 0, 255));
	EXPECT_EQ(bitmap_pixel(bitmap, 10, 2), rgb(0, 255, 0));
	EXPECT_EQ(bitmap_pixel(bitmap, 14, 6), rgb(0, 255, 0));
	EXPECT_EQ(bitmap_pixel(bitmap, 15, 6), rgb(255, 0, 0));
	EXPECT_EQ(bitmap_pixel(bitmap, 12, 7), rgb(255, 0, 0));

	EXPECT_TRUE(bitmap.RemoveChild(view));
	EXPECT_EQ(view->Window(), nullptr);
	EXPECT_EQ(bitmap.CountChildren(), 0);
	// A removed view belongs to the caller again.
	delete view;

	// A bitmap that does not accept views takes none.
	BBitmap plain(BRect(0, 0, 3, 3), B_RGB32);
	// A local view works here only because the bitmap refuses it: a bitmap deletes the views it
	// holds.
	NotingView loose(BRect(0, 0, 3, 3), "loose");
	plain.AddChild(&loose);
	EXPECT_EQ(loose.Window(), nullptr);
	EXPECT_FALSE(plain.Lock());
}

TEST(BitmapViewsTest, EverySpaceTakesDrawingAndKeepsWhatTheProgramWrote)
{
	const color_space spaces[] = {B_RGB32, B_RGBA32, B_RGB24, B_RGB16, B_RGB15, B_RGBA15, B_CMAP8,
		B_GRAY8, B_GRAY1, B_RGB32_BIG, B_RGBA32_BIG, B_RGB24_BIG, B_RGB16_BIG, B_RGB15_BIG,
		B_RGBA15_BIG};
	for (color_space space : spaces) {
		SCOPED_TRACE(space_name(space));
		BBitmap bitmap(BRect(0, 0, 9, 3), space, true);
		ASSERT_EQ(bitmap.InitCheck(), B_OK);
		BView* view = new BView(bitmap.Bounds(), "drawer", B_FOLLOW_NONE, 0);
		bitmap.AddChild(view);
		ASSERT_TRUE(bitmap.Lock());
		view->SetHighColor(255, 255, 255);
		view->FillRect(view->Bounds());
		view->SetHighColor(0, 0, 0);
		view->FillRect(BRect(2, 1, 3, 2));
		bitmap.Unlock();
		EXPECT_EQ(bitmap_pixel(bitmap, 2, 1), rgb(0, 0, 0));
		EXPECT_EQ(bitmap_pixel(bitmap, 4, 1), rgb(255, 255, 255));

		// The program writes a pixel itself (black at (8, 0), in the bitmap's own space);
		// inverting it through the view then gives white there.
		BBitmap black(BRect(0, 0, 0, 0), space);
		// One packed pixel of red, green and blue; SetBits() converts it to whatever space is
		// being tested.
		uint8 none[3] = {0, 0, 0};
		black.SetBits(none, 3, 0, B_RGB32);
		ASSERT_TRUE(bitmap.Lock());
		bitmap.ImportBits(&black, BPoint(0, 0), BPoint(8, 0), 1, 1);
		EXPECT_EQ(bitmap_pixel(bitmap, 8, 0), rgb(0, 0, 0));
		// Pixel 7 was white from the fill and turns black. Pixel 8 was also filled white but then
		// overwritten with black, so it turns white only if the view's drawing starts from the
		// bits as they are now; from an earlier picture of its own it would give black.
		view->InvertRect(BRect(7, 0, 8, 0));
		bitmap.Unlock();
		EXPECT_EQ(bitmap_pixel(bitmap, 8, 0), rgb(255, 255, 255));
		EXPECT_EQ(bitmap_pixel(bitmap, 7, 0), rgb(0, 0, 0));
		// The black rectangle drawn before the import is still there.
		EXPECT_EQ(bitmap_pixel(bitmap, 2, 2), rgb(0, 0, 0));
	}
}

TEST(BitmapViewsTest, AnyThreadHoldingTheLockDraws)
{
	BBitmap bitmap(BRect(0, 0, 63, 63), B_CMAP8, true);
	BView* view = new BView(bitmap.Bounds(), "drawer", B_FOLLOW_NONE, 0);
	bitmap.AddChild(view);
	// The lock is taken anew for each column. Even columns are red and odd ones blue, so column 0
	// ends red and column 63 blue.
	std::thread drawer([&bitmap, view] {
		for (int32 i = 0; i < 64; i++) {
			// A failed ASSERT leaves only this lambda; the test itself goes on to the join.
			ASSERT_TRUE(bitmap.Lock());
			view->SetHighColor(i % 2 == 0 ? make_color(255, 0, 0) : make_color(0, 0, 255));
			view->FillRect(BRect(i, 0, i, 63));
			bitmap.Unlock();
		}
	});
	// The lock must not be held here, or the drawer would wait for it while this thread waits for
	// the drawer.
	drawer.join();
	ASSERT_TRUE(bitmap.Lock());
	EXPECT_EQ(bitmap_pixel(bitmap, 0, 10), rgb(255, 0, 0));
	EXPECT_EQ(bitmap_pixel(bitmap, 63, 10), rgb(0, 0, 255));
	bitmap.Unlock();
}

TEST(BitmapViewsTest, TheBitmapDeletesItsViews)
{
	// The flags are declared outside the block because they are read after the bitmap and its view
	// are gone. From then on the pointer to the first view must not be used.
	bool kept = false;
	bool removed = false;
	NotingView* stays;
	NotingView* leaves;
	{
		BBitmap bitmap(BRect(0, 0, 9, 9), B_RGB32, true);
		stays = new NotingView(BRect(0, 0, 4, 4), "stays", &kept);
		leaves = new NotingView(BRect(5, 5, 9, 9), "leaves", &removed);
		bitmap.AddChild(stays);
		bitmap.AddChild(leaves);
		bitmap.RemoveChild(leaves);
	}
	EXPECT_TRUE(kept);
	// Removed before the bitmap went, this view is still alive and is left to the test to delete.
	EXPECT_FALSE(removed);
	delete leaves;
	EXPECT_TRUE(removed);

	// A copy has views of its own, none of the original's.
	BBitmap original(BRect(0, 0, 3, 3), B_RGB32, true);
	original.AddChild(new BView(BRect(0, 0, 3, 3), "view", B_FOLLOW_NONE, 0));
	BBitmap copy(original);
	EXPECT_EQ(copy.CountChildren(), 0);
	// Lock() fails on a bitmap that takes no views, so its success shows that the copy accepts
	// them as the original does.
	EXPECT_TRUE(copy.Lock());
	copy.Unlock();
}
