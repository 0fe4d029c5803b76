// Replicants: a view with a dragger's handle is dragged by it onto a shelf, which makes the view
// again there; a shelf keeps, deletes and saves what it holds.
#include "DriverFixture.h"

#include <Dragger.h>
#include <File.h>
#include <Shelf.h>
#include <StringView.h>

#include <stdio.h>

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
