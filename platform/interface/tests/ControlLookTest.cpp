/*
 * be_control_look's tabs, sliders, scroll bars and rounded corners, probed on small bitmaps,
 * and the kit's own tab views, sliders and scroll bars drawing through whatever look the
 * program sets.
 */
#include "ViewFixture.h"

#include <ControlLook.h>
#include <ScrollBar.h>
#include <Slider.h>
#include <TabView.h>

#include <gtest/gtest.h>

#include <string>

namespace {

const rgb_color kBase = {216, 216, 216, 255};

uint32
grey(uint8 level)
{
	return rgb(level, level, level);
}

uint32
pixel(rgb_color color)
{
	return rgb(color.red, color.green, color.blue);
}

// The look's shades of the panel colour.
const uint32 kLight = grey(255);
const uint32 kShadow = grey(152);
const uint32 kDark = grey(96);
const uint32 kFace = grey(216);

// A bitmap view cleared to a colour that no part of the look draws, so that white shows.
const rgb_color kBack = {40, 80, 120, 255};
const uint32 kBackPixel = pixel(kBack);

struct Canvas : BitmapView {
	Canvas(int32 width, int32 height) :
		BitmapView(width, height)
	{
		View()->SetHighColor(kBack);
		View()->FillRect(Bitmap()->Bounds());
	}
};

} // namespace

TEST(ControlLookTest, SliderBarsFillFromTheMinimumsEndInsideASunkenEdge)
{
	const rgb_color red = {255, 0, 0, 255}, blue = {0, 0, 255, 255};
	Canvas across(22, 8);
	be_control_look->DrawSliderBar(across.View(), BRect(0, 0, 21, 7), BRect(0, 0, 21, 7), kBase,
		red, blue, 0.5f, 0, B_HORIZONTAL);
	// Twenty pixels inside the edge: ten of each colour.
	EXPECT_EQ(across.At(10, 3), pixel(red));
	EXPECT_EQ(across.At(11, 3), pixel(blue));
	EXPECT_EQ(across.At(1, 1), pixel(red));
	EXPECT_EQ(across.At(20, 6), pixel(blue));
	// Sunken: shadow above and left (with the two far corners), light below and right.
	EXPECT_EQ(across.At(0, 0), kShadow);
	EXPECT_EQ(across.At(21, 0), kShadow);
	EXPECT_EQ(across.At(0, 7), kShadow);
	EXPECT_EQ(across.At(21, 3), kLight);
	EXPECT_EQ(across.At(5, 7), kLight);

	// Upright, the minimum is at the bottom.
	Canvas upright(8, 22);
	be_control_look->DrawSliderBar(upright.View(), BRect(0, 0, 7, 21), BRect(0, 0, 7, 21), kBase,
		red, blue, 0.25f, 0, B_VERTICAL);
	EXPECT_EQ(upright.At(3, 16), pixel(red));
	EXPECT_EQ(upright.At(3, 15), pixel(blue));
	EXPECT_EQ(upright.At(3, 20), pixel(red));

	// Disabled, both sides are paler; one colour fills the whole bar.
	Canvas disabled(22, 8);
	be_control_look->DrawSliderBar(disabled.View(), BRect(0, 0, 21, 7), BRect(0, 0, 21, 7), kBase,
		red, BControlLook::B_DISABLED, B_HORIZONTAL);
	EXPECT_EQ(disabled.At(1, 3), pixel(tint_color(red, B_LIGHTEN_1_TINT)));
	EXPECT_EQ(disabled.At(20, 3), pixel(tint_color(red, B_LIGHTEN_1_TINT)));
}

TEST(ControlLookTest, SliderThumbsAndHashMarks)
{
	Canvas block(15, 13);
	BRect thumb(0, 0, 14, 12);
	be_control_look->DrawSliderThumb(block.View(), thumb, thumb, kBase, 0, B_HORIZONTAL);
	// A raised bevel with an etched groove down the middle.
	EXPECT_EQ(block.At(0, 0), kLight);
	EXPECT_EQ(block.At(14, 12), kDark);
	EXPECT_EQ(block.At(13, 11), kShadow);
	EXPECT_EQ(block.At(7, 6), kShadow);
	EXPECT_EQ(block.At(8, 6), kLight);
	EXPECT_EQ(block.At(4, 6), kFace);
	EXPECT_EQ(thumb, BRect(2, 2, 12, 10));

	// A triangle: its point at the top's middle, lit on its left, dark on its right and base.
	Canvas triangle(11, 8);
	BRect frame(0, 0, 10, 7);
	be_control_look->DrawSliderTriangle(triangle.View(), frame, frame, kBase, 0, B_HORIZONTAL);
	EXPECT_EQ(triangle.At(5, 0), kDark);
	EXPECT_EQ(triangle.At(1, 5), kLight);
	EXPECT_EQ(triangle.At(9, 5), kDark);
	EXPECT_EQ(triangle.At(5, 7), kDark);
	EXPECT_EQ(triangle.At(5, 4), kFace);
	EXPECT_EQ(triangle.At(0, 0), kBackPixel);

	// Three marks from one end to the other, above and below, each a pixel in from its side.
	Canvas marks(21, 16);
	BRect hash(0, 0, 20, 15);
	be_control_look->DrawSliderHashMarks(
		marks.View(), hash, hash, kBase, 3, B_HASH_MARKS_BOTH, 0, B_HORIZONTAL);
	EXPECT_EQ(marks.Row(1, kShadow), "#.........#.........#");
	EXPECT_EQ(marks.Row(5, kLight, 0, 11), ".#.........#");
	EXPECT_EQ(marks.Row(14, kShadow), "#.........#.........#");
	EXPECT_EQ(marks.Row(0, kBackPixel), std::string(21, '#'));
	EXPECT_EQ(marks.Row(7, kBackPixel), std::string(21, '#'));
	EXPECT_EQ(marks.Row(15, kBackPixel), std::string(21, '#'));
}

TEST(ControlLookTest, TheActiveTabStandsOutAndOpensIntoItsBox)
{
	struct Case {
		const char* name;
		bool active;
		uint32 side;
		BPoint outerEdge, intoBox, behind;
		uint32 outerColor;
	};
	// A tab 30 by 16 in a bitmap of that size: the box's edge is its last row (column).
	const Case cases[] = {
		{"active on top", true, BControlLook::B_TOP_BORDER, BPoint(10, 0), BPoint(10, 15),
			BPoint(-1, -1), kLight},
		{"inactive on top", false, BControlLook::B_TOP_BORDER, BPoint(10, 2), BPoint(-1, -1),
			BPoint(10, 15), kLight},
		{"active below", true, BControlLook::B_BOTTOM_BORDER, BPoint(10, 15), BPoint(10, 0),
			BPoint(-1, -1), kDark},
		{"inactive below", false, BControlLook::B_BOTTOM_BORDER, BPoint(10, 13), BPoint(-1, -1),
			BPoint(10, 0), kDark},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Canvas view(30, 16);
		BRect tab(0, 0, 29, 15);
		if (c.active)
			be_control_look->DrawActiveTab(
				view.View(), tab, tab, kBase, 0, BControlLook::B_ALL_BORDERS, c.side);
		else
			be_control_look->DrawInactiveTab(
				view.View(), tab, tab, kBase, 0, BControlLook::B_ALL_BORDERS, c.side);
		EXPECT_EQ(view.At(c.outerEdge.x, c.outerEdge.y), c.outerColor);
		if (c.intoBox.x >= 0) {
			EXPECT_EQ(view.At(c.intoBox.x, c.intoBox.y), kFace);
		}
		if (c.behind.x >= 0) {
			EXPECT_EQ(view.At(c.behind.x, c.behind.y), kBackPixel);
		}
		// The cut corners stay untouched, the sides are light left and dark right.
		EXPECT_EQ(view.At(0, c.side == BControlLook::B_TOP_BORDER ? 0 : 15), kBackPixel);
		EXPECT_EQ(view.At(0, 7), kLight);
		EXPECT_EQ(view.At(29, 7), kDark);
		EXPECT_EQ(view.At(28, 7), kShadow);
		EXPECT_TRUE(BRect(0, 0, 29, 15).Contains(tab));
		EXPECT_EQ(view.At(tab.left + 2, (tab.top + tab.bottom) / 2), kFace);
	}

	// The box: raised, its shadow inside the dark edge; rect comes back inside it.
	Canvas box(20, 20);
	BRect frame(0, 0, 19, 19);
	be_control_look->DrawTabFrame(box.View(), frame, frame, kBase);
	EXPECT_EQ(box.At(0, 0), kLight);
	EXPECT_EQ(box.At(19, 0), kLight);
	EXPECT_EQ(box.At(19, 5), kDark);
	EXPECT_EQ(box.At(18, 5), kShadow);
	EXPECT_EQ(box.At(5, 19), kDark);
	EXPECT_EQ(box.At(5, 18), kShadow);
	EXPECT_EQ(box.At(5, 5), kBackPixel);
	EXPECT_EQ(frame, BRect(1, 1, 17, 17));
}

TEST(ControlLookTest, ScrollBarsHaveATrackArrowButtonsAndARaisedThumb)
{
	Canvas bar(14, 60);
	BRect rect(0, 0, 13, 59);
	be_control_look->DrawScrollBar(bar.View(), rect, rect, kBase, 0, B_VERTICAL, false, 1);
	// The up button raised, the down one pressed, the track darker between them.
	EXPECT_EQ(bar.At(0, 0), kLight);
	EXPECT_EQ(bar.At(13, 13), kDark);
	EXPECT_EQ(bar.At(0, 46), kShadow);
	EXPECT_EQ(bar.At(13, 59), kLight);
	EXPECT_EQ(bar.At(7, 30), pixel(tint_color(kBase, B_DARKEN_1_TINT)));
	EXPECT_EQ(bar.At(6, 6), kBlackPixel);
	EXPECT_EQ(bar.At(6, 52), kBlackPixel);
	EXPECT_EQ(rect, BRect(0, 14, 13, 45));

	// Nothing to scroll: grey arrows.
	Canvas disabled(60, 14);
	BRect across(0, 0, 59, 13);
	be_control_look->DrawScrollBar(
		disabled.View(), across, across, kBase, BControlLook::B_DISABLED, B_HORIZONTAL);
	EXPECT_EQ(disabled.At(6, 6), grey(128));
	EXPECT_EQ(disabled.At(52, 6), grey(128));

	Canvas thumb(14, 30);
	BRect knob(0, 0, 13, 29);
	be_control_look->DrawScrollBarThumb(
		thumb.View(), knob, knob, kBase, 0, B_VERTICAL, BControlLook::B_KNOB_LINES);
	EXPECT_EQ(thumb.At(0, 0), kLight);
	EXPECT_EQ(thumb.At(13, 29), kDark);
	EXPECT_EQ(thumb.At(6, 14), kShadow);
	EXPECT_EQ(thumb.At(6, 15), kLight);
	EXPECT_EQ(thumb.At(6, 10), kFace);
}

TEST(ControlLookTest, ScrollViewFramesShowTheFocus)
{
	const uint32 focus = pixel(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
	struct Case {
		border_style border;
		uint32 flags;
		uint32 outer, inner;
		BRect inside;
	} cases[] = {
		{B_FANCY_BORDER, 0, kShadow, kDark, BRect(2, 2, 17, 17)},
		{B_FANCY_BORDER, BControlLook::B_FOCUSED, kShadow, focus, BRect(2, 2, 17, 17)},
		{B_PLAIN_BORDER, 0, kDark, kBackPixel, BRect(1, 1, 18, 18)},
		{B_PLAIN_BORDER, BControlLook::B_FOCUSED, focus, kBackPixel, BRect(1, 1, 18, 18)},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.border << " " << c.flags);
		Canvas view(20, 20);
		BRect rect(0, 0, 19, 19);
		be_control_look->DrawScrollViewFrame(
			view.View(), rect, rect, BRect(), BRect(), kBase, c.border, c.flags);
		EXPECT_EQ(view.At(0, 0), c.outer);
		EXPECT_EQ(view.At(1, 1), c.inner);
		EXPECT_EQ(rect, c.inside);
	}
}

TEST(ControlLookTest, RadiiRoundTheCornersOfFramesAndBackgrounds)
{
	for (float radius : {0.0f, 5.0f}) {
		SCOPED_TRACE(radius);
		uint32 corner = radius > 0 ? kBackPixel : kFace;
		Canvas background(20, 20);
		BRect rect(0, 0, 19, 19);
		be_control_look->DrawButtonBackground(background.View(), rect, rect, radius, kBase);
		EXPECT_EQ(background.At(0, 0), corner);
		EXPECT_EQ(background.At(19, 19), corner);
		EXPECT_EQ(background.At(10, 0), kFace);
		EXPECT_EQ(background.At(0, 10), kFace);
		EXPECT_EQ(background.At(10, 10), kFace);

		Canvas frame(20, 20);
		rect = BRect(0, 0, 19, 19);
		be_control_look->DrawButtonFrame(frame.View(), rect, rect, radius, kBase, kBase);
		EXPECT_EQ(frame.At(0, 0), radius > 0 ? kBackPixel : kLight);
		EXPECT_EQ(frame.At(19, 19), radius > 0 ? kBackPixel : kDark);
		EXPECT_EQ(frame.At(10, 0), kLight);
		EXPECT_EQ(frame.At(0, 10), kLight);
		EXPECT_EQ(frame.At(10, 19), kDark);
		EXPECT_EQ(frame.At(19, 10), kDark);
		EXPECT_EQ(rect, BRect(2, 2, 17, 17));
	}
	// Each corner its own: only the top left one rounded.
	Canvas one(20, 20);
	BRect rect(0, 0, 19, 19);
	be_control_look->DrawButtonBackground(one.View(), rect, rect, 6, 0, 0, 0, kBase);
	EXPECT_EQ(one.At(0, 0), kBackPixel);
	EXPECT_EQ(one.At(19, 0), kFace);
	EXPECT_EQ(one.At(0, 19), kFace);
	EXPECT_EQ(one.At(19, 19), kFace);
}

namespace {

// A look of the program's own that counts what the controls ask of it.
class CountingLook : public BControlLook {
public:
	void DrawSliderBar(BView* view, BRect rect, const BRect& updateRect, const rgb_color& base,
		rgb_color left, rgb_color right, float scale, uint32 flags, orientation posture) override
	{
		fCalls += "bar ";
		BControlLook::DrawSliderBar(
			view, rect, updateRect, base, left, right, scale, flags, posture);
	}
	void DrawSliderThumb(BView* view, BRect& rect, const BRect& updateRect, const rgb_color& base,
		uint32 flags, orientation posture) override
	{
		fCalls += "thumb ";
		BControlLook::DrawSliderThumb(view, rect, updateRect, base, flags, posture);
	}
	void DrawSliderHashMarks(BView*, BRect&, const BRect&, const rgb_color&, int32 count,
		hash_mark_location, uint32, orientation) override
	{
		fCalls += "marks" + std::to_string(count) + " ";
	}
	void DrawActiveTab(BView*, BRect&, const BRect&, const rgb_color&, uint32, uint32, uint32,
		int32, int32, int32, int32) override
	{
		fCalls += "active ";
	}
	void DrawInactiveTab(BView*, BRect&, const BRect&, const rgb_color&, uint32, uint32, uint32,
		int32, int32, int32, int32) override
	{
		fCalls += "inactive ";
	}
	void DrawTabFrame(BView*, BRect&, const BRect&, const rgb_color&, uint32, uint32, border_style,
		uint32) override
	{
		fCalls += "box ";
	}
	void DrawScrollBar(BView*, BRect&, const BRect&, const rgb_color&, uint32 flags, orientation,
		bool, int32) override
	{
		fCalls += (flags & B_DISABLED) != 0 ? "still-bar " : "bar ";
	}
	void DrawScrollBarThumb(
		BView*, BRect&, const BRect&, const rgb_color&, uint32, orientation, uint32) override
	{
		fCalls += "thumb ";
	}

	std::string fCalls;
};

// Sets the look for a test and puts the kit's back after it.
struct LookSwap {
	explicit LookSwap(BControlLook* look) :
		fSaved(be_control_look)
	{
		be_control_look = look;
	}
	~LookSwap() { be_control_look = fSaved; }
	BControlLook* fSaved;
};

} // namespace

TEST(ControlLookTest, TheControlsDrawThroughTheLookTheProgramSets)
{
	CountingLook look;
	LookSwap swap(&look);
	Canvas canvas(200, 120);

	BSlider* slider = new BSlider(BRect(0, 0, 150, 40), "slider", NULL, NULL, 0, 10);
	slider->SetHashMarks(B_HASH_MARKS_BOTTOM);
	slider->SetHashMarkCount(4);
	canvas->AddChild(slider);
	slider->Draw(slider->Bounds());
	EXPECT_EQ(look.fCalls, "bar marks4 thumb ");

	look.fCalls.clear();
	BTabView* tabs = new BTabView(BRect(0, 0, 190, 100), "tabs");
	tabs->AddTab(new BView(BRect(), "one", 0, 0));
	tabs->AddTab(new BView(BRect(), "two", 0, 0));
	tabs->AddTab(new BView(BRect(), "three", 0, 0));
	canvas->AddChild(tabs);
	tabs->Select(1);
	look.fCalls.clear();
	tabs->Draw(tabs->Bounds());
	EXPECT_EQ(look.fCalls, "box inactive inactive active ");

	look.fCalls.clear();
	BScrollBar* bar = new BScrollBar(BRect(0, 0, 13, 100), "bar", NULL, 0, 100, B_VERTICAL);
	canvas->AddChild(bar);
	bar->Draw(bar->Bounds());
	bar->SetRange(0, 0);
	bar->Draw(bar->Bounds());
	EXPECT_EQ(look.fCalls, "bar thumb still-bar ");
}
