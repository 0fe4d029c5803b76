// Where drawing lands: origins, scales and clipping, each kept by the view's state.
#include "ViewFixture.h"

#include <Picture.h>
#include <Region.h>

#include <math.h>

// Each check turns on how a state's origin and scale compound with those beneath it, so the pixel
// numbers below come from adding origins and multiplying scales down the stack.
TEST(CoordinatesTest, OriginsAndScalesNestThroughTheStates)
{
	BitmapView view(40, 40);
	view->SetOrigin(5, 5);
	view->FillRect(BRect(0, 0, 1, 1));
	EXPECT_EQ(view.At(5, 5), kBlackPixel);
	EXPECT_EQ(view.At(6, 6), kBlackPixel);
	EXPECT_EQ(view.At(7, 7), kWhitePixel);

	view->PushState();
	// A fresh state reports its own origin and scale, not the sum: drawing still starts at (5, 5)
	// here although Origin() says (0, 0).
	EXPECT_EQ(view->Origin(), BPoint(0, 0));
	EXPECT_EQ(view->Scale(), 1.0f);
	view->SetOrigin(10, 0); // in the coordinates below: (15, 5) in the view's
	view->SetScale(2);
	view->SetHighColor(255, 0, 0);
	// Two units at scale 2 make four pixels a side: x 15 to 18 and y 5 to 8, which leaves (19, 9)
	// white.
	view->FillRect(BRect(0, 0, 1, 1));
	EXPECT_EQ(view.At(15, 5), rgb(255, 0, 0));
	EXPECT_EQ(view.At(18, 8), rgb(255, 0, 0));
	EXPECT_EQ(view.At(19, 9), kWhitePixel);
	// The pen grows with the scale.
	view->StrokeLine(BPoint(0, 10), BPoint(4, 10));
	// The line's y is 5 + 10 * 2 = 25, and a pen of one unit covers rows 25 and 26. Its ends scale
	// to x 15 and 23, hence nine marks.
	EXPECT_EQ(view.Row(25, rgb(255, 0, 0), 14, 25), ".#########..");
	EXPECT_EQ(view.Row(26, rgb(255, 0, 0), 14, 25), ".#########..");
	EXPECT_EQ(view.At(15, 27), kWhitePixel);
	view->PushState();
	view->SetScale(2); // on top of the 2 below
	view->SetHighColor(0, 0, 255);
	// The scales multiply to 4 from the corner at (15, 5), so the one unit at (1, 1) lands on x 19
	// to 22 and y 9 to 12.
	view->FillRect(BRect(1, 1, 1, 1));
	EXPECT_EQ(view.At(19, 9), rgb(0, 0, 255));
	EXPECT_EQ(view.At(22, 12), rgb(0, 0, 255));
	view->PopState();
	view->PopState();
	EXPECT_EQ(view->Origin(), BPoint(5, 5));
	EXPECT_EQ(view->Scale(), 1.0f);

	// Scales that cannot be are ignored.
	for (float bad : {0.0f, -2.0f, (float)NAN, (float)INFINITY}) {
		view->SetScale(bad);
		EXPECT_EQ(view->Scale(), 1.0f) << bad;
	}
}

TEST(CoordinatesTest, TextGrowsWithTheScale)
{
	BitmapView plain(80, 30);
	plain->DrawString("MMM", BPoint(1, 12));
	BitmapView scaled(80, 30);
	scaled->SetScale(2);
	// Half the plain text's point, since scale 2 brings (0.5, 6) back to pixel (1, 12).
	scaled->DrawString("MMM", BPoint(0.5f, 6));
	auto widest = [](const BitmapView& view) {
		int32 right = 0;
		for (int32 y = 0; y < 30; y++) {
			for (int32 x = 0; x < 80; x++) {
				if (view.At(x, y) != kWhitePixel)
					right = std::max(right, x);
			}
		}
		return right;
	};
	// The left margin of 1 pixel is not doubled in the scaled text, and glyph edges round
	// differently at the two sizes, so the match is loose.
	EXPECT_NEAR(widest(scaled), 2 * widest(plain), 6);
	// Measured in the drawing's units, it is as wide as ever.
	EXPECT_EQ(scaled->StringWidth("MMM"), plain->StringWidth("MMM"));
	EXPECT_NEAR(scaled->PenLocation().x, 0.5f + plain->StringWidth("MMM"), 0.5f);
}

TEST(CoordinatesTest, ClippingNarrowsWithEachStateAndIsLiftedStateByState)
{
	BitmapView view(10, 10);
	BRegion outer(BRect(0, 0, 4, 4));
	view->ConstrainClippingRegion(&outer);
	BRegion asked;
	view->GetClippingRegion(&asked);
	EXPECT_EQ(asked.Frame(), BRect(0, 0, 4, 4));
	view->PushState();
	BRegion inner(BRect(3, 3, 9, 9));
	view->ConstrainClippingRegion(&inner);
	view->FillRect(view->Bounds());
	// The two limits intersect: 0 to 4 and 3 to 9 share 3 to 4 both ways, which is 2 * 2 pixels.
	EXPECT_EQ(view.CountNot(kWhitePixel), 4);
	EXPECT_EQ(view.At(3, 3), kBlackPixel);
	// Lifting this state's own limit leaves those below.
	view->ConstrainClippingRegion(NULL);
	view->SetHighColor(255, 0, 0);
	view->FillRect(view->Bounds());
	EXPECT_EQ(view.CountNot(kWhitePixel), 25);
	view->PopState();
	// The outer limit belongs to the base state, so it can be lifted once the pushed state is
	// gone.
	view->ConstrainClippingRegion(NULL);
	view->SetHighColor(0, 0, 255);
	view->FillRect(BRect(9, 9, 9, 9));
	EXPECT_EQ(view.At(9, 9), rgb(0, 0, 255));
	// An empty region allows nothing.
	BRegion none;
	view->ConstrainClippingRegion(&none);
	view->FillRect(view->Bounds());
	EXPECT_EQ(view.At(9, 9), rgb(0, 0, 255));
	view->GetClippingRegion(&asked);
	EXPECT_EQ(asked.CountRects(), 0);
	// A region given at an origin and scale is where they put it.
	view->ConstrainClippingRegion(NULL);
	view->SetOrigin(6, 0);
	view->SetScale(2);
	BRegion scaled(BRect(0, 0, 0, 0));
	view->ConstrainClippingRegion(&scaled);
	// Resetting scale and origin after the region is given shows that it was converted when set:
	// it stays on pixels 6 to 7 by 0 to 1, the 4 counted below.
	view->SetScale(1);
	view->SetOrigin(0, 0);
	view->SetHighColor(0, 255, 0);
	view->FillRect(view->Bounds());
	EXPECT_EQ(view.CountNot(rgb(0, 255, 0)) + 4, 100);
	EXPECT_EQ(view.At(7, 1), rgb(0, 255, 0));
}

TEST(CoordinatesTest, ClipToPictureKeepsDrawingToWhatThePictureDraws)
{
	BitmapView view(20, 20);
	BPicture disc;
	view->BeginPicture(&disc);
	view->FillEllipse(BRect(0, 0, 9, 9));
	view->EndPicture();

	view->PushState();
	view->ClipToPicture(&disc, BPoint(5, 5));
	view->SetHighColor(255, 0, 0);
	view->FillRect(view->Bounds());
	// Popping drops the picture's clip. Were it still in force, the inverse clip below would leave
	// nothing to paint.
	view->PopState();
	EXPECT_EQ(view.At(10, 10), rgb(255, 0, 0));
	EXPECT_EQ(view.At(5, 5), kWhitePixel) << "the disc's corner";
	EXPECT_EQ(view.At(1, 1), kWhitePixel);

	view->PushState();
	view->ClipToInversePicture(&disc, BPoint(5, 5));
	view->SetHighColor(0, 0, 255);
	view->FillRect(view->Bounds());
	view->PopState();
	EXPECT_EQ(view.At(10, 10), rgb(255, 0, 0));
	EXPECT_EQ(view.At(1, 1), rgb(0, 0, 255));
	EXPECT_FALSE(view->IsPrinting());
}
