// Replicants: a view with a dragger's handle is dragged by it onto a shelf, which makes the view
// again there; a shelf keeps, deletes and saves what it holds.
#include "DriverFixture.h"

#include <Dragger.h>
#include <File.h>
#include <MenuItem.h>
#include <MessageFilter.h>
#include <PopUpMenu.h>
#include <Shelf.h>
#include <StringView.h>

#include <stdio.h>

#include <atomic>

namespace {

class ReplicantTest : public DriverTest {
protected:
	// A window at (0, 0) with a string view whose handle is at its bottom right, and a window
	// at (300, 0) whose background is a shelf.
	void SetUp() override
	{
		DriverTest::SetUp();
		fSource = new BWindow(BRect(0, 0, 199, 99), "Source", B_TITLED_WINDOW, 0);
		fTick = new BStringView(BRect(10, 10, 109, 39), "tick", "Tick");
		fTick->AddChild(new BDragger(BRect(92, 22, 99, 29), NULL));
		fSource->AddChild(fTick);
		fSource->Show();
		fDesk = new BWindow(BRect(300, 0, 599, 199), "Desk", B_TITLED_WINDOW, 0);
		fContainer = new BView(fDesk->Bounds(), "container", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
		fDesk->AddChild(fContainer);
		fShelf = new BShelf(fContainer);
		fDesk->Show();
		Settle();
	}

	void TearDown() override
	{
		Locked(fDesk, [&]() { delete fShelf; });
		DriverTest::TearDown();
	}

	// Presses on the handle (the tick's (96, 26)), drags to the point and lets go.
	void DragHandleTo(BPoint to)
	{
		drv::MouseDown(BPoint(106, 36));
		Settle();
		drv::MouseMove(BPoint(110, 40), B_PRIMARY_MOUSE_BUTTON);
		Settle();
		drv::MouseMove(to, B_PRIMARY_MOUSE_BUTTON);
		Settle();
		drv::MouseUp(to);
		Settle();
	}

	BWindow* fSource;
	BStringView* fTick;
	BWindow* fDesk;
	BView* fContainer;
	BShelf* fShelf;
};

} // namespace

TEST_F(ReplicantTest, ADraggedHandleLeavesTheViewAgainOnTheShelf)
{
	DragHandleTo(BPoint(400, 100));
	Locked(fDesk, [&]() {
		ASSERT_EQ(fShelf->CountReplicants(), 1);
		BView* view = NULL;
		uint32 id = 0;
		BMessage* archive = fShelf->ReplicantAt(0, &view, &id);
		ASSERT_NE(archive, nullptr);
		EXPECT_STREQ(archive->GetString("class", ""), "BStringView");
		BStringView* copy = dynamic_cast<BStringView*>(view);
		ASSERT_NE(copy, nullptr);
		EXPECT_STREQ(copy->Text(), "Tick");
		EXPECT_EQ(copy->Parent(), fContainer);
		// Let go with the pointer where it was in the view when the drag began, (100, 30).
		EXPECT_EQ(copy->Frame().LeftTop(), BPoint(100 - 100, 100 - 30));
		// Its handle came with it, and works for it now.
		ASSERT_EQ(copy->CountChildren(), 1);
		BDragger* handle = dynamic_cast<BDragger*>(copy->ChildAt(0));
		ASSERT_NE(handle, nullptr);
		EXPECT_EQ(handle->Target(), copy);
		EXPECT_TRUE(handle->InShelf());
		EXPECT_EQ(fShelf->IndexOf(id), 0);
		EXPECT_EQ(fShelf->IndexOf(copy), 0);
		EXPECT_TRUE(fShelf->IsDirty());
	});
	// The original stays where it was.
	Locked(fSource, [&]() { EXPECT_EQ(fTick->Window(), fSource); });

	// With the draggers hidden, the handle drags nothing.
	BDragger::HideAllDraggers();
	EXPECT_FALSE(BDragger::AreDraggersDrawn());
	DragHandleTo(BPoint(500, 150));
	BDragger::ShowAllDraggers();
	Locked(fDesk, [&]() { EXPECT_EQ(fShelf->CountReplicants(), 1); });
}

TEST_F(ReplicantTest, TheShelfRefusesWhatIsNoViewDeletesAndSavesWhatItHolds)
{
	struct Case {
		const char* className;
		status_t status;
	};
	const Case kCases[] = {
		{"BStringView", B_OK}, {"BMessage", B_ERROR}, // no such archivable class
		{"NoSuchClass", B_ERROR},                     // nor this
		{"BBitmap", B_ERROR},                         // archivable, but no view
	};
	Locked(fDesk, [&]() {
		for (const Case& c : kCases) {
			BMessage archive(B_ARCHIVED_OBJECT);
			if (strcmp(c.className, "BStringView") == 0)
				BStringView(BRect(0, 0, 49, 19), "kept", "Kept").Archive(&archive);
			else
				archive.AddString("class", c.className);
			EXPECT_EQ(fShelf->AddReplicant(&archive, BPoint(20, 30)), c.status) << c.className;
		}
		EXPECT_EQ(fShelf->AddReplicant(NULL, BPoint(0, 0)), B_BAD_VALUE);
		ASSERT_EQ(fShelf->CountReplicants(), 1);
		BView* view = NULL;
		fShelf->ReplicantAt(0, &view);
		EXPECT_EQ(view->Frame().LeftTop(), BPoint(20, 30));
		EXPECT_EQ(fShelf->ReplicantAt(1), nullptr);
		EXPECT_EQ(fShelf->DeleteReplicant(5), B_BAD_INDEX);
	});

	// Saved to a file, and read again by another shelf.
	std::string path = testing::TempDir() + "/shelf";
	entry_ref ref;
	ASSERT_EQ(get_ref_for_path(path.c_str(), &ref), B_OK);
	Locked(fDesk, [&]() {
		fShelf->SetSaveLocation(&ref);
		EXPECT_EQ(fShelf->Save(), B_OK);
		EXPECT_FALSE(fShelf->IsDirty());
		EXPECT_EQ(fShelf->DeleteReplicant((int32)0), B_OK);
		EXPECT_EQ(fShelf->CountReplicants(), 0);
		EXPECT_EQ(fContainer->CountChildren(), 0);
	});
	BView* other = new BView(BRect(0, 0, 99, 99), "other", B_FOLLOW_NONE, B_WILL_DRAW);
	BShelf* again = new BShelf(&ref, other);
	ASSERT_EQ(again->CountReplicants(), 1);
	BView* view = NULL;
	again->ReplicantAt(0, &view);
	ASSERT_NE(dynamic_cast<BStringView*>(view), nullptr);
	EXPECT_STREQ(((BStringView*)view)->Text(), "Kept");
	EXPECT_EQ(view->Frame().LeftTop(), BPoint(20, 30));
	delete again;
	delete other;
}

namespace {

// Takes replicants only where they fit (not beyond the container's left or top), and puts them
// on a grid of 10 pixels.
class GridShelf : public BShelf {
public:
	GridShelf(BView* container) :
		BShelf(container)
	{
	}

	bool CanAcceptReplicantView(BRect frame, BView*, BMessage*) const override
	{
		return frame.left >= 0 && frame.top >= 0;
	}

	BPoint AdjustReplicantBy(BRect frame, BMessage*) const override
	{
		return BPoint(-((int)frame.left % 10), -((int)frame.top % 10));
	}
};

// Notes that a view was asked about itself.
class AboutFilter : public BMessageFilter {
public:
	AboutFilter() :
		BMessageFilter(B_ABOUT_REQUESTED)
	{
	}

	filter_result Filter(BMessage*, BHandler**) override
	{
		asked++;
		return B_SKIP_MESSAGE;
	}

	std::atomic<int32> asked{0};
};

} // namespace

// Let go on a replicant already on the shelf, a dragged view is added there as on the shelf
// itself; a replicant dragged by its own handle moves instead. The shelf's hooks refuse or
// adjust where either lands.
TEST_F(ReplicantTest, DropsOnReplicantsAddAndTheirOwnHandlesMoveThem)
{
	GridShelf* grid = NULL;
	Locked(fDesk, [&]() {
		delete fShelf;
		fShelf = grid = new GridShelf(fContainer);
	});
	// The first one lands at (50, 90), its handle's middle at the screen's (446, 116).
	DragHandleTo(BPoint(450, 120));
	BView* first = NULL;
	Locked(fDesk, [&]() {
		ASSERT_EQ(fShelf->CountReplicants(), 1);
		fShelf->ReplicantAt(0, &first);
		EXPECT_EQ(first->Frame().LeftTop(), BPoint(50, 90));
	});

	struct Case {
		const char* name;
		bool byItsHandle; // else by the original's, in the other window
		BPoint to;
		int32 count;
		BPoint firstAt;  // where the first replicant is then
		BPoint secondAt; // where the second one is, if there is one
	};
	const Case kCases[] = {
		// Dragged, the pointer is where it was 4 pixels on from the press: (100, 30) in the view.
		// On the first replicant: another comes, where it fits, on the grid.
		{"too far left", false, BPoint(350, 100), 1, BPoint(50, 90), BPoint()},
		{"on the first", false, BPoint(400, 95), 2, BPoint(50, 90), BPoint(0, 60)},
		// By its own handle, let go on itself and elsewhere: it moves, on the grid.
		{"moved on itself", true, BPoint(420, 118), 2, BPoint(20, 80), BPoint(0, 60)},
		{"moved away", true, BPoint(560, 170), 2, BPoint(160, 140), BPoint(0, 60)},
		{"moved too far up", true, BPoint(500, 10), 2, BPoint(160, 140), BPoint(0, 60)},
	};
	BPoint handle(446, 116);
	for (const Case& c : kCases) {
		SCOPED_TRACE(c.name);
		if (c.byItsHandle) {
			drv::MouseDown(handle);
			Settle();
			drv::MouseMove(handle + BPoint(4, 4), B_PRIMARY_MOUSE_BUTTON);
			Settle();
			drv::MouseMove(c.to, B_PRIMARY_MOUSE_BUTTON);
			Settle();
			drv::MouseUp(c.to);
			Settle();
		} else {
			DragHandleTo(c.to);
		}
		Locked(fDesk, [&]() {
			ASSERT_EQ(fShelf->CountReplicants(), c.count);
			EXPECT_EQ(fShelf->IndexOf(first), 0);
			EXPECT_EQ(first->Frame().LeftTop(), c.firstAt);
			BView* second = NULL;
			if (c.count == 2 && fShelf->ReplicantAt(1, &second) != NULL) {
				EXPECT_EQ(second->Frame().LeftTop(), c.secondAt);
			}
			// The handle is where the replicant is.
			handle = BPoint(300, 0) + first->Frame().LeftTop() + BPoint(96, 26);
		});
	}
	EXPECT_EQ(grid, fShelf);
}

// The handle's menu, at first the default one: "About" the replicant asks its view about
// itself, "Remove replicant" has the shelf delete it (only a replicant on a shelf can be).
TEST_F(ReplicantTest, TheHandlesMenuAsksAboutTheReplicantAndRemovesIt)
{
	Locked(fSource, [&]() {
		BDragger* original = dynamic_cast<BDragger*>(fTick->ChildAt(0));
		ASSERT_NE(original, nullptr);
		ASSERT_NE(original->PopUp(), nullptr);
		ASSERT_EQ(original->PopUp()->CountItems(), 2);
		EXPECT_STREQ(original->PopUp()->ItemAt(1)->Label(), "Remove replicant");
	});
	DragHandleTo(BPoint(400, 100));
	AboutFilter* about = new AboutFilter();
	Locked(fDesk, [&]() {
		BView* view = NULL;
		fShelf->ReplicantAt(0, &view);
		ASSERT_NE(view, nullptr);
		view->AddFilter(about);
	});

	// Opened by the secondary button on the handle, chosen where the button is let go.
	auto choose = [&](int32 index) {
		drv::MouseDown(BPoint(396, 96), B_SECONDARY_MOUSE_BUTTON);
		Settle();
		BRect menu;
		for (const vkit::WindowInfo& info : drv::Windows()) {
			if (!info.hidden && info.title == "_popup_")
				menu = info.frame;
		}
		ASSERT_TRUE(menu.IsValid());
		float row = menu.Height() / 2;
		drv::MouseUp(BPoint(menu.left + 20, menu.top + row * index + row / 2));
		Settle();
	};
	choose(0);
	EXPECT_EQ(about->asked.load(), 1);
	Locked(fDesk, [&]() { EXPECT_EQ(fShelf->CountReplicants(), 1); });
	choose(1);
	Locked(fDesk, [&]() {
		EXPECT_EQ(fShelf->CountReplicants(), 0);
		EXPECT_EQ(fContainer->CountChildren(), 0);
	});

	// The program's own menu takes the default one's place.
	Locked(fSource, [&]() {
		BDragger* original = dynamic_cast<BDragger*>(fTick->ChildAt(0));
		BPopUpMenu* own = new BPopUpMenu("own");
		EXPECT_EQ(original->SetPopUp(own), B_OK);
		EXPECT_EQ(original->PopUp(), own);
	});
}
