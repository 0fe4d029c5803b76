/*
 * Windows built with the layout builder, as programs of the later releases build them: every
 * view placed from the sizes its font and the look give it, with the look's spacing, before
 * and after the person resizes the window.
 */
#include "DriverFixture.h"

#include <Box.h>
#include <Button.h>
#include <CheckBox.h>
#include <ColorControl.h>
#include <ControlLook.h>
#include <LayoutBuilder.h>
#include <ListView.h>
#include <MenuBar.h>
#include <MenuField.h>
#include <PopUpMenu.h>
#include <RadioButton.h>
#include <ScrollView.h>
#include <SeparatorView.h>
#include <Slider.h>
#include <StatusBar.h>
#include <SplitView.h>
#include <StringView.h>
#include <TabView.h>
#include <TextControl.h>

#include <math.h>

namespace {

// The look's spacing and window insets with the plain font at 10.
const float kSpacing = 8;

// A dialog in the style of the later releases: no frame anywhere but the window's.
class LayoutDialog : public BWindow {
public:
	LayoutDialog() :
		BWindow(BRect(100, 100, 100, 100), "Layout", B_TITLED_WINDOW, B_ASYNCHRONOUS_CONTROLS)
	{
		BMenuBar* bar = new BMenuBar("bar");
		// The builders' nesting shows in their indentation.
		// clang-format off
		BLayoutBuilder::Menu<>(bar)
			.AddMenu("File")
				.AddItem("Quit", B_QUIT_REQUESTED, 'Q')
			.End()
			.AddMenu("Edit")
				.AddItem("Copy", 'copy', 'C')
				.AddSeparator()
				.AddItem("Paste", 'past', 'V')
					.SetEnabled(false)
			.End();
		BPopUpMenu* kinds = new BPopUpMenu("Application");
		kinds->AddItem(new BMenuItem("Application", NULL));
		kinds->AddItem(new BMenuItem("Shared library", NULL));
		BListView* list = new BListView("list");
		BLayoutBuilder::Group<>(this, B_VERTICAL, 0)
			.Add(bar)
			.AddGroup(B_VERTICAL)
				.SetInsets(B_USE_WINDOW_SPACING)
				.AddGrid()
					.AddTextControl(new BTextControl("name", "Name:", "", NULL), 0, 0)
					.AddTextControl(new BTextControl("author", "Author name:", "", NULL), 0, 1)
					.AddMenuField(new BMenuField("kind", "Kind:", kinds), 0, 2)
				.End()
				.Add(new BCheckBox("check", "Load and save settings", NULL))
				.Add(new BScrollView("scroll", list, 0, false, true))
				.AddGroup(B_HORIZONTAL)
					.AddGlue()
					.Add(new BButton("cancel", "Cancel", NULL))
					.Add(new BButton("ok", "Create", NULL))
				.End()
			.End();
		// clang-format on
		ResizeToPreferred();
	}
};

class LayoutWindowTest : public DriverTest {
protected:
	BRect Frame(const char* name)
	{
		vkit::ViewState state;
		EXPECT_TRUE(drv::GetViewState(BMessenger(fWindow), name, &state)) << name;
		return state.windowFrame;
	}

	BSize Preferred(const char* name)
	{
		BSize size;
		Locked(fWindow, [&]() { size = fWindow->FindView(name)->PreferredSize(); });
		return size;
	}

	BWindow* fWindow = NULL;
};

} // namespace

TEST_F(LayoutWindowTest, ABuiltWindowTakesTheSizesAndSpacingOfTheLook)
{
	fWindow = new LayoutDialog();
	fWindow->Show();
	Settle();
	BRect window = fWindow->Bounds();
	BRect bar = Frame("bar");
	BRect name = Frame("name");
	BRect author = Frame("author");
	BRect check = Frame("check");
	BRect scroll = Frame("scroll");
	BRect cancel = Frame("cancel");
	BRect ok = Frame("ok");

	// The menu bar across the top, one item high.
	EXPECT_EQ(bar, BRect(0, 0, window.right, Preferred("bar").height));
	// The rest within the window's insets, the look's spacing between the rows.
	EXPECT_EQ(name.LeftTop(), BPoint(kSpacing, bar.bottom + 1 + kSpacing));
	EXPECT_EQ(author.top, name.bottom + 1 + kSpacing);
	BRect kind = Frame("kind");
	EXPECT_EQ(kind.top, author.bottom + 1 + kSpacing);
	EXPECT_EQ(check.LeftTop(), BPoint(kSpacing, kind.bottom + 1 + kSpacing));
	EXPECT_EQ(scroll.left, kSpacing);
	EXPECT_EQ(scroll.right, window.right - kSpacing);
	EXPECT_EQ(scroll.top, check.bottom + 1 + kSpacing);
	EXPECT_EQ(ok.RightBottom(), BPoint(window.right - kSpacing, window.bottom - kSpacing));
	EXPECT_EQ(cancel.right, ok.left - 1 - kSpacing);
	EXPECT_EQ(cancel.top, ok.top);
	EXPECT_EQ(scroll.bottom, ok.top - 1 - kSpacing);
	// Buttons and the check box keep their preferred sizes.
	EXPECT_EQ(ok.Width(), Preferred("ok").width);
	EXPECT_EQ(ok.Height(), Preferred("ok").height);
	EXPECT_EQ(check.Height(), Preferred("check").height);

	// The labels share a column: both fields start where the longer label and the spacing end.
	float labelWidth = 0;
	Locked(fWindow, [&]() {
		BView* view = fWindow->FindView("author");
		labelWidth = ceilf(view->StringWidth("Author name:"));
	});
	EXPECT_EQ(name.left, author.left);
	EXPECT_EQ(name.right, author.right);
	EXPECT_EQ(name.right, window.right - kSpacing);
	BTextControl* nameControl = NULL;
	Locked(fWindow, [&]() {
		nameControl = dynamic_cast<BTextControl*>(fWindow->FindView("name"));
		EXPECT_EQ(nameControl->Divider(), labelWidth + kSpacing);
		EXPECT_EQ(nameControl->TextView()->Frame().left, labelWidth + kSpacing);
		// The menu field's label shares the column too: its menu starts where the fields do.
		BMenuField* kindField = dynamic_cast<BMenuField*>(fWindow->FindView("kind"));
		EXPECT_EQ(kindField->Divider(), labelWidth + kSpacing);
		EXPECT_EQ(kindField->MenuBar()->Frame().left, labelWidth + kSpacing);
	});
	EXPECT_EQ(kind.left, name.left);
	EXPECT_EQ(kind.right, name.right);

	// The window came up at the size the layout prefers.
	BSize preferred;
	Locked(fWindow, [&]() { preferred = fWindow->GetLayout()->PreferredSize(); });
	EXPECT_EQ(window.Width(), preferred.width);
	EXPECT_EQ(window.Height(), preferred.height);

	// The person makes it larger: the list takes the height, the fields and the list the
	// width, the buttons keep to the right.
	drv::ResizeWindow(BMessenger(fWindow), window.Width() + 100, window.Height() + 80);
	Settle();
	EXPECT_EQ(fWindow->Bounds(), BRect(0, 0, window.right + 100, window.bottom + 80));
	EXPECT_EQ(Frame("bar"), BRect(0, 0, window.right + 100, bar.bottom));
	EXPECT_EQ(Frame("name"), BRect(name.left, name.top, name.right + 100, name.bottom));
	EXPECT_EQ(Frame("check"), check);
	EXPECT_EQ(
		Frame("scroll"), BRect(scroll.left, scroll.top, scroll.right + 100, scroll.bottom + 80));
	EXPECT_EQ(Frame("ok"), ok.OffsetByCopy(100, 80));
	EXPECT_EQ(Frame("cancel"), cancel.OffsetByCopy(100, 80));
	// The list fills its scroll view, the bar at its right.
	BRect list = Frame("list");
	EXPECT_EQ(list.bottom, scroll.bottom + 80 - 2);

	// And back: everything where it was.
	drv::ResizeWindow(BMessenger(fWindow), window.Width(), window.Height());
	Settle();
	EXPECT_EQ(Frame("scroll"), scroll);
	EXPECT_EQ(Frame("ok"), ok);
	EXPECT_EQ(Frame("name"), name);
}

// A window that follows its layout's limits: no smaller than its views need, no taller than
// its one row of fixed height allows, and the limits move when the views' sizes do.
TEST_F(LayoutWindowTest, AWindowFollowsTheLimitsOfItsLayout)
{
	fWindow = new BWindow(BRect(100, 100, 400, 300), "Limits", B_TITLED_WINDOW,
		B_ASYNCHRONOUS_CONTROLS | B_AUTO_UPDATE_SIZE_LIMITS);
	BTextControl* field = new BTextControl("field", "Label:", "", NULL);
	BButton* button = new BButton("button", "Go", NULL);
	BLayoutBuilder::Group<>(fWindow, B_HORIZONTAL)
		.SetInsets(B_USE_WINDOW_SPACING)
		.Add(field)
		.Add(button);
	fWindow->Show();
	Settle();

	BSize min, max;
	float minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
	Locked(fWindow, [&]() {
		min = fWindow->GetLayout()->View()->MinSize();
		max = fWindow->GetLayout()->View()->MaxSize();
		fWindow->GetSizeLimits(&minWidth, &maxWidth, &minHeight, &maxHeight);
	});
	EXPECT_EQ(minWidth, min.width);
	EXPECT_EQ(minHeight, min.height);
	EXPECT_EQ(maxHeight, max.height);
	EXPECT_EQ(maxWidth, 32768);
	// The window was made taller than its row allows: it came down to the limit at once.
	EXPECT_EQ(fWindow->Bounds().Height(), max.height);
	EXPECT_EQ(fWindow->Bounds().Width(), 300);

	// The person cannot make it smaller than its views, nor taller than the row.
	drv::ResizeWindow(BMessenger(fWindow), 10, 10);
	Settle();
	EXPECT_EQ(fWindow->Bounds(), BRect(0, 0, min.width, min.height));
	drv::ResizeWindow(BMessenger(fWindow), 500, 500);
	Settle();
	EXPECT_EQ(fWindow->Bounds(), BRect(0, 0, 500, max.height));
	EXPECT_EQ(Frame("button").right, 500 - kSpacing);

	// A longer label needs more room: the minimum follows.
	Locked(fWindow, [&]() { field->SetLabel("A much longer label than before:"); });
	Settle();
	float newMin = 0;
	Locked(fWindow, [&]() { fWindow->GetSizeLimits(&newMin, NULL, NULL, NULL); });
	EXPECT_GT(newMin, minWidth);
}

namespace {

// A view of the program's own that draws a button's frame and face with the controls' look,
// and notes where the frame left the face.
class LookView : public BView {
public:
	LookView() :
		BView("look", B_WILL_DRAW)
	{
		SetExplicitMinSize(BSize(39, 19));
	}

	virtual void Draw(BRect updateRect)
	{
		BRect rect = Bounds();
		rgb_color base = make_color(200, 100, 50);
		be_control_look->DrawButtonFrame(
			this, rect, updateRect, base, ViewColor(), BControlLook::B_DEFAULT_BUTTON);
		fFace = rect;
		be_control_look->DrawButtonBackground(this, rect, updateRect, base);
	}

	BRect fFace;
};

uint32
rgb(uint8 red, uint8 green, uint8 blue)
{
	return (uint32)red << 16 | (uint32)green << 8 | blue;
}

} // namespace

// Views of the program's own look like the controls through be_control_look, and separators
// run across the layout at the thickness of their line.
TEST_F(LayoutWindowTest, CustomViewsDrawWithTheControlLookBesideSeparators)
{
	fWindow = new BWindow(BRect(100, 100, 299, 199), "Look", B_TITLED_WINDOW, 0);
	LookView* look = new LookView();
	BSeparatorView* plain = new BSeparatorView(B_HORIZONTAL);
	plain->SetName("plain");
	BSeparatorView* labelled = new BSeparatorView("labelled", "Options");
	BLayoutBuilder::Group<>(fWindow, B_VERTICAL, 0).Add(look).Add(plain).Add(labelled).AddGlue();
	fWindow->Show();
	Settle();

	// The frame of a default button: its outline and bevel, as the insets say.
	float left, top, right, bottom;
	be_control_look->GetFrameInsets(
		BControlLook::B_BUTTON_FRAME, BControlLook::B_DEFAULT_BUTTON, left, top, right, bottom);
	BRect lookFrame = Frame("look");
	EXPECT_EQ(
		look->fFace, BRect(left, top, lookFrame.Width() - right, lookFrame.Height() - bottom));
	vkit::Image shot;
	ASSERT_EQ(drv::CaptureWindow(BMessenger(fWindow), &shot), B_OK);
	BPoint inside = look->fFace.LeftTop() + BPoint(3, 3);
	EXPECT_EQ(drv::PixelAt(shot, inside.x, inside.y), rgb(200, 100, 50));

	// The separators run across the window, a plain line one pixel high, the labelled one as
	// high as its label, its line etched: dark above light.
	BRect plainFrame = Frame("plain");
	BRect labelFrame = Frame("labelled");
	EXPECT_EQ(plainFrame.left, 0);
	EXPECT_EQ(plainFrame.right, fWindow->Bounds().right);
	EXPECT_EQ(plainFrame.Height(), 0);
	EXPECT_EQ(labelFrame.right, fWindow->Bounds().right);
	float lineHeight = 0;
	Locked(fWindow, [&]() {
		font_height height;
		labelled->GetFontHeight(&height);
		lineHeight = ceilf(height.ascent + height.descent + height.leading);
	});
	EXPECT_EQ(labelFrame.Height(), lineHeight - 1);
	EXPECT_EQ(drv::PixelAt(shot, 2, plainFrame.top), 0x606060u);
	float middle = labelFrame.top + floorf((labelFrame.Height() + 1 - 2) / 2);
	EXPECT_NE(drv::PixelAt(shot, 2, middle), drv::PixelAt(shot, 2, middle + 1));
}

// Every control made without a frame takes room in a layout by what it needs: at least its
// preferred size, stretching only where it can, and no more than it needs once the window
// is smaller again.
TEST_F(LayoutWindowTest, EveryControlTakesItsRoomInALayout)
{
	struct Case {
		const char* name;
		bool stretches; // across the window
	};
	const Case cases[] = {
		{"radio", false},
		{"slider", true},
		{"status", true},
		{"menu", true},
		{"color", false},
		{"box", false}, // its content keeps its size
		{"tabs", true},
	};
	fWindow = new BWindow(BRect(100, 100, 110, 110), "Controls", B_TITLED_WINDOW, 0);
	BPopUpMenu* menu = new BPopUpMenu("Choice");
	menu->AddItem(new BMenuItem("First choice", NULL));
	BBox* box = new BBox("box");
	box->SetLabel("Box");
	box->AddChild(BLayoutBuilder::Group<>(B_VERTICAL)
					  .SetInsets(B_USE_SMALL_SPACING)
					  .Add(new BCheckBox("in_box", "In the box", NULL))
					  .View());
	BTabView* tabs = new BTabView("tabs");
	tabs->AddTab(new BView("Tab", 0));
	BLayoutBuilder::Group<>(fWindow, B_VERTICAL, 0)
		.Add(new BRadioButton("radio", "Radio button", NULL))
		.Add(new BSlider("slider", "Slider", NULL, 0, 100, B_HORIZONTAL))
		.Add(new BStatusBar("status", "Status"))
		.Add(new BMenuField("menu", "Menu:", menu))
		.Add(new BColorControl(BPoint(0, 0), B_CELLS_32x8, 4, "color", NULL))
		.Add(box)
		.Add(tabs);
	fWindow->Show();
	Locked(fWindow, [&]() { fWindow->ResizeToPreferred(); });
	Settle();
	std::vector<BRect> before;
	for (const Case& c : cases) {
		BRect frame = Frame(c.name);
		float width = 0, height = 0;
		Locked(fWindow, [&]() { fWindow->FindView(c.name)->GetPreferredSize(&width, &height); });
		EXPECT_GE(frame.Width(), width) << c.name;
		EXPECT_GE(frame.Height(), height) << c.name;
		EXPECT_GT(frame.Width(), 0) << c.name;
		before.push_back(frame);
	}

	float wider = fWindow->Bounds().Width() + 200;
	drv::ResizeWindow(BMessenger(fWindow), wider, fWindow->Bounds().Height());
	Settle();
	for (const Case& c : cases) {
		BRect frame = Frame(c.name);
		if (c.stretches)
			EXPECT_EQ(frame.right, wider) << c.name;
		else
			EXPECT_EQ(frame.Width(), before[&c - cases].Width()) << c.name;
	}

	// The box's content lies inside its border, below its label.
	BRect boxFrame = Frame("box");
	BRect inBox = Frame("in_box");
	EXPECT_TRUE(boxFrame.Contains(inBox));
	EXPECT_GT(inBox.top, boxFrame.top + 8);

	// Back at the preferred size: the views' preferences did not grow with the window.
	Locked(fWindow, [&]() { fWindow->ResizeToPreferred(); });
	Settle();
	for (const Case& c : cases)
		EXPECT_EQ(Frame(c.name), before[&c - cases]) << c.name;
}

namespace {

// A view that deletes another the first time a layout resizes it.
class Remover : public BView {
public:
	Remover(BView** victim) :
		BView("remover", B_FRAME_EVENTS),
		fVictim(victim)
	{
		SetExplicitMinSize(BSize(20, 20));
	}

	virtual void FrameResized(float, float)
	{
		if (*fVictim == NULL)
			return;
		BView* victim = *fVictim;
		*fVictim = NULL;
		victim->RemoveSelf();
		delete victim;
	}

	BView** fVictim;
};

} // namespace

// Views deleted while their layout places them, and windows of no size: a defined result.
TEST_F(LayoutWindowTest, ViewsGoingDuringALayoutAndWindowsOfNoSize)
{
	fWindow = new BWindow(BRect(100, 100, 300, 200), "Going", B_TITLED_WINDOW, 0);
	BView* victim = new BButton("victim", "Victim", NULL);
	BButton* last = new BButton("last", "Last", NULL);
	BLayoutBuilder::Group<>(fWindow, B_HORIZONTAL).Add(new Remover(&victim)).Add(victim).Add(last);
	fWindow->Show();
	Settle();
	drv::ResizeWindow(BMessenger(fWindow), 400, 150);
	Settle();
	EXPECT_EQ(victim, (BView*)NULL);
	Locked(fWindow, [&]() {
		EXPECT_EQ(fWindow->FindView("victim"), (BView*)NULL);
		EXPECT_EQ(fWindow->GetLayout()->CountItems(), 2);
	});
	EXPECT_EQ(Frame("last").right, 400);

	// No room at all: the views keep sizes of their own, the window stays whole.
	Locked(fWindow, [&]() {
		fWindow->ResizeTo(0, 0);
		fWindow->Layout(false);
	});
	drv::ResizeWindow(BMessenger(fWindow), 0, 0);
	Settle();
	BRect lastFrame = Frame("last");
	EXPECT_GE(lastFrame.Width(), 0);
	EXPECT_GE(lastFrame.Height(), 0);
	drv::ResizeWindow(BMessenger(fWindow), 300, 100);
	Settle();
	EXPECT_EQ(Frame("last").right, 300);
}

// The person drags a split view's splitter: the items share the room anew within their
// limits; a collapsible item dragged to less than half its minimum collapses, and comes back
// when the splitter is dragged out again.
TEST_F(LayoutWindowTest, SplittersAreDraggedAndItemsCollapse)
{
	fWindow = new BWindow(BRect(100, 100, 499, 299), "Split", B_TITLED_WINDOW, 0);
	BView* left = new BView("left", 0);
	BView* right = new BView("right", 0);
	left->SetExplicitMinSize(BSize(59, 10));
	right->SetExplicitMinSize(BSize(59, 10));
	BSplitView* split = NULL;
	BLayoutBuilder::Group<>(fWindow, B_VERTICAL, 0)
		.AddSplit(B_HORIZONTAL)
		.GetSplitView(&split)
		.Add(left)
		.Add(right)
		.End();
	fWindow->Show();
	Settle();
	BRect leftFrame = Frame("left");
	BRect rightFrame = Frame("right");
	EXPECT_EQ(leftFrame.left, 0);
	EXPECT_EQ(rightFrame.right, 399);
	float gap = rightFrame.left - leftFrame.right - 1;
	EXPECT_GT(gap, 0);

	// The splitter's middle, on the screen.
	auto splitter = [&]() {
		BPoint point;
		Locked(fWindow, [&]() {
			BRect frame = split->_SplitterFrame(0);
			point = split->ConvertToScreen(BPoint(
				floorf((frame.left + frame.right) / 2), floorf((frame.top + frame.bottom) / 2)));
		});
		return point;
	};
	auto drag = [&](float dx) {
		BPoint from = splitter();
		drv::MouseMove(from);
		drv::MouseDown(from);
		drv::MouseMove(from + BPoint(dx / 2, 0), B_PRIMARY_MOUSE_BUTTON);
		drv::MouseMove(from + BPoint(dx, 0), B_PRIMARY_MOUSE_BUTTON);
		drv::MouseUp(from + BPoint(dx, 0));
		Settle();
	};

	drag(40);
	EXPECT_EQ(Frame("left").Width(), leftFrame.Width() + 40);
	EXPECT_EQ(Frame("right").left, rightFrame.left + 40);
	EXPECT_EQ(Frame("right").right, 399);

	// Not past the other item's minimum.
	drag(400);
	EXPECT_EQ(Frame("right").Width(), 59);
	EXPECT_EQ(Frame("left").right + 1 + gap, Frame("right").left);

	// A collapsible item collapses below half its minimum, and comes back.
	Locked(fWindow, [&]() { split->SetCollapsible(0, true); });
	drag(-(Frame("left").Width() - 10));
	bool collapsed = false, hidden = false;
	Locked(fWindow, [&]() {
		collapsed = split->IsItemCollapsed(0);
		hidden = left->IsHidden();
	});
	EXPECT_TRUE(collapsed);
	EXPECT_TRUE(hidden);
	EXPECT_LE(Frame("right").left, gap + 1);
	drag(150);
	Locked(fWindow, [&]() {
		collapsed = split->IsItemCollapsed(0);
		hidden = left->IsHidden();
	});
	EXPECT_FALSE(collapsed);
	EXPECT_FALSE(hidden);
	EXPECT_GE(Frame("left").Width(), 59);
}
