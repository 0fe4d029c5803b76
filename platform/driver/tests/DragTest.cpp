// Drag and drop within a program: a view drags a message, the views under the pointer hear of
// it, the one where the button is let go receives it and answers the one that dragged it.
#include "DriverFixture.h"

#include <Bitmap.h>
#include <TextView.h>

#include "server/headless/HeadlessBackend.h"

namespace {

enum {
	kDragged = 'drag',
	kThanks = 'thx!'
};

// Drags a message on a press: the rectangle (10, 10, 59, 59) or, with image set, a 4 × 2
// bitmap of that colour.
class SourceView : public ProbeView {
public:
	SourceView(BRect frame) :
		ProbeView(frame, "source")
	{
	}

	void MouseDown(BPoint where) override
	{
		ProbeView::MouseDown(where);
		SetMouseEventMask(B_POINTER_EVENTS);
		BMessage message(kDragged);
		message.AddString("text", "hello");
		if (forOthers) {
			// What other programs can take: text as the platform drags it, and a file.
			message.AddData("text/plain", B_MIME_TYPE, "hello", 5);
			entry_ref ref;
			if (get_ref_for_path("/tmp/dragged file", &ref) == B_OK)
				message.AddRef("refs", &ref);
		}
		if (image == 0) {
			DragMessage(&message, BRect(10, 10, 59, 59));
			return;
		}
		BBitmap* bitmap = new BBitmap(BRect(0, 0, 3, 1), B_RGBA32);
		uint32* bits = (uint32*)bitmap->Bits();
		for (int32 i = 0; i < 8; i++)
			bits[i] = image;
		DragMessage(&message, bitmap, mode, BPoint(1, 1));
	}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kThanks)
			Add("thanked");
		else if (message->what == B_MESSAGE_NOT_UNDERSTOOD)
			Add("not understood");
		else
			ProbeView::MessageReceived(message);
	}

	uint32 image = 0;
	drawing_mode mode = B_OP_COPY;
	bool forOthers = false;
};

// Notes the moves that carry a dragged message, and what is dropped on it; answers a drop.
class TargetView : public ProbeView {
public:
	TargetView(BRect frame, const char* name) :
		ProbeView(frame, name)
	{
	}

	void MouseMoved(BPoint, uint32 transit, const BMessage* dragged) override
	{
		static const char* kTransit[] = {"entered", "inside", "exited", "outside"};
		if (dragged != NULL)
			Add(std::string("drag ") + kTransit[transit] + " " + dragged->GetString("text", ""));
	}

	void MessageReceived(BMessage* message) override
	{
		const void* text;
		ssize_t size;
		if (message->what == B_MIME_DATA
			&& message->FindData("text/plain", B_MIME_TYPE, &text, &size) == B_OK) {
			BPoint point = message->DropPoint();
			Add("text " + std::string((const char*)text, size) + " at "
				+ std::to_string((int)point.x) + "," + std::to_string((int)point.y));
			return;
		}
		if (message->what != kDragged) {
			ProbeView::MessageReceived(message);
			return;
		}
		BPoint offset;
		BPoint point = message->DropPoint(&offset);
		Add(std::string("dropped ") + message->GetString("text", "") + " at "
			+ std::to_string((int)point.x) + "," + std::to_string((int)point.y) + " offset "
			+ std::to_string((int)offset.x) + "," + std::to_string((int)offset.y)
			+ (message->WasDropped() ? "" : " not dropped"));
		replied = message->SendReply(kThanks);
	}

	std::atomic<status_t> replied{B_ERROR};
};

class DragTest : public DriverTest {
protected:
	// A window at (0, 0) with the source at its left and a target at its right, and a second
	// window at (300, 0) with a target filling it.
	void SetUp() override
	{
		DriverTest::SetUp();
		fFirst = new BWindow(BRect(0, 0, 199, 99), "First", B_TITLED_WINDOW, 0);
		fSource = new SourceView(BRect(0, 0, 99, 99));
		fNear = new TargetView(BRect(100, 0, 199, 99), "near");
		fFirst->AddChild(fSource);
		fFirst->AddChild(fNear);
		fFirst->Show();
		fSecond = new BWindow(BRect(300, 0, 399, 99), "Second", B_TITLED_WINDOW, 0);
		fFar = new TargetView(BRect(0, 0, 99, 99), "far");
		fSecond->AddChild(fFar);
		fSecond->Show();
		Settle();
	}

	// Presses at from, moves through the points, lets go at the last.
	// A shown window with two text views side by side, "from" and "to".
	BWindow* TextsWindow(BTextView** from, BTextView** to)
	{
		BWindow* window = new BWindow(BRect(0, 200, 399, 299), "Texts", B_TITLED_WINDOW, 0);
		*from = new BTextView(
			BRect(0, 0, 199, 99), "from", BRect(0, 0, 199, 99), B_FOLLOW_NONE, B_WILL_DRAW);
		*to = new BTextView(
			BRect(200, 0, 399, 99), "to", BRect(0, 0, 199, 99), B_FOLLOW_NONE, B_WILL_DRAW);
		window->AddChild(*from);
		window->AddChild(*to);
		window->Show();
		return window;
	}

	void Drag(BPoint from, const std::vector<BPoint>& path)
	{
		drv::MouseDown(from);
		Settle();
		for (BPoint point : path) {
			drv::MouseMove(point, B_PRIMARY_MOUSE_BUTTON);
			Settle();
		}
		drv::MouseUp(path.back());
		Settle();
	}

	typedef std::vector<std::string> Events;

	BWindow* fFirst;
	BWindow* fSecond;
	SourceView* fSource;
	TargetView* fNear;
	TargetView* fFar;
};

} // namespace

TEST_F(DragTest, TheViewsUnderThePointerHearOfTheDragAndTheLastOneReceivesIt)
{
	// Within the window, though the source holds the pointer.
	Drag(BPoint(20, 25), {BPoint(50, 50), BPoint(150, 50), BPoint(160, 60)});
	EXPECT_EQ(fNear->Events(),
		Events({"drag entered hello", "drag inside hello", "drag inside hello",
			"dropped hello at 160,60 offset 10,15"}));
	EXPECT_EQ(fNear->replied.load(), B_OK);
	EXPECT_EQ(fSource->Events(), Events({"down 20,25", "up 160,60", "thanked"}));

	// Into another window, passing over the first window's target on the way.
	fNear->Clear();
	fSource->Clear();
	Drag(BPoint(30, 30), {BPoint(150, 50), BPoint(350, 40)});
	EXPECT_EQ(fNear->Events(), Events({"drag entered hello", "drag exited hello"}));
	EXPECT_EQ(fFar->Events(),
		Events(
			{"drag entered hello", "drag inside hello", "dropped hello at 350,40 offset 20,20"}));
	EXPECT_EQ(fSource->Events(), Events({"down 30,30", "up 350,40", "thanked"}));

	// Once let go, the pointer is the plain one again and moves carry nothing.
	EXPECT_EQ(drv::Screen()->Cursor().kind, vkit::PointerShape().kind);
	fFar->Clear();
	drv::MouseMove(BPoint(360, 50));
	Settle();
	EXPECT_TRUE(fFar->Events().empty());
}

TEST_F(DragTest, AnImageIsThePointerWhileItIsDragged)
{
	struct Case {
		drawing_mode mode;
		uint32 pixel;
		uint32 shown;
	};
	const rgb_color& clear = B_TRANSPARENT_32_BIT;
	uint32 transparent =
		0x80000000 | (uint32)clear.red << 16 | (uint32)clear.green << 8 | clear.blue;
	const Case kCases[] = {
		{B_OP_COPY, 0x40102030, 0xFF102030},  // opaque
		{B_OP_ALPHA, 0x40102030, 0x40102030}, // its own alpha
		{B_OP_OVER, transparent, 0x00000000}, // the transparent colour shows nothing
		{B_OP_COPY, transparent, transparent | 0xFF000000},
	};
	for (const Case& c : kCases) {
		fSource->image = c.pixel;
		fSource->mode = c.mode;
		drv::MouseDown(BPoint(20, 20));
		Settle();
		drv::MouseMove(BPoint(40, 40), B_PRIMARY_MOUSE_BUTTON);
		Settle();
		vkit::PointerShape shown = drv::Screen()->Cursor();
		EXPECT_EQ(shown.kind, 0);
		EXPECT_EQ(shown.width, 4);
		EXPECT_EQ(shown.height, 2);
		EXPECT_EQ(shown.hotX, 1);
		EXPECT_EQ(shown.hotY, 1);
		ASSERT_EQ(shown.pixels.size(), 8u);
		EXPECT_EQ(shown.pixels[5], c.shown) << c.mode;
		drv::MouseUp(BPoint(150, 50));
		Settle();
		EXPECT_EQ(drv::Screen()->Cursor().kind, vkit::PointerShape().kind);
	}
	EXPECT_EQ(fNear->Events().size(), 8u); // an entry and a drop each time
}

TEST_F(DragTest, DragsThatCannotBeOrLandNowhereLeaveNothingBehind)
{
	// Outside a press, and without a message: nothing is dragged.
	Locked(fFirst, [&]() {
		BMessage message(kDragged);
		fSource->DragMessage(&message, BRect(0, 0, 9, 9));
		fSource->DragMessage(NULL, BRect(0, 0, 9, 9));
	});
	drv::Click(BPoint(150, 50));
	Settle();
	EXPECT_EQ(fNear->Events(), Events({"down 50,50", "up 50,50"}));

	// The view that dragged goes while the message is on its way: the drop still arrives, and
	// its answer is lost harmlessly.
	fNear->Clear();
	drv::MouseDown(BPoint(20, 20));
	Settle();
	drv::MouseMove(BPoint(150, 50), B_PRIMARY_MOUSE_BUTTON);
	Settle();
	Locked(fFirst, [&]() {
		fFirst->RemoveChild(fSource);
		delete fSource;
	});
	drv::MouseUp(BPoint(150, 50));
	Settle();
	ASSERT_FALSE(fNear->Events().empty());
	EXPECT_EQ(fNear->Events().back(), "dropped hello at 150,50 offset 10,10");

	// Let go where no window is, or on a window that a modal one has come to block: no drop,
	// and the next press is a press again.
	fSource = new SourceView(BRect(0, 0, 99, 99));
	Locked(fFirst, [&]() { fFirst->AddChild(fSource); });
	fNear->Clear();
	Drag(BPoint(20, 20), {BPoint(250, 50)});
	drv::Click(BPoint(150, 50));
	Settle();
	EXPECT_EQ(fNear->Events(), Events({"down 50,50", "up 50,50"}));
	drv::MouseDown(BPoint(20, 20));
	Settle();
	drv::MouseMove(BPoint(350, 50), B_PRIMARY_MOUSE_BUTTON);
	Settle();
	OpenWindow(BRect(600, 300, 699, 399), "Dialog", NULL, B_MODAL_WINDOW);
	Settle();
	drv::MouseUp(BPoint(350, 50));
	Settle();
	EXPECT_EQ(fFar->Events(), Events({"drag entered hello"}));
}

// Text let go on a window by another program arrives as the platform's programs drag text.
TEST_F(DragTest, TextFromAnotherProgramArrivesAsMimeData)
{
	drv::DropText(BPoint(150, 50), std::string("two\nlines\0and a NUL", 19));
	Settle();
	EXPECT_EQ(fNear->Events(), Events({std::string("text two\nlines\0and a NUL at 150,50", 34)}));
}

// A drag that leaves the program's windows is offered to the display's other programs, with
// what they can take of it; coming back takes it from them, and a release out there gives it.
TEST_F(DragTest, DragsOutsideTheWindowsAreOfferedToOtherPrograms)
{
	fSource->forOthers = true;
	drv::MouseDown(BPoint(20, 20));
	Settle();
	drv::MouseMove(BPoint(250, 50), B_PRIMARY_MOUSE_BUTTON);
	Settle();
	vkit::HeadlessBackend::DragOutsideCall call = drv::Screen()->LastDragOutside();
	ASSERT_NE(call.offer, nullptr);
	EXPECT_TRUE(call.offer->hasText);
	EXPECT_EQ(call.offer->text, "hello");
	EXPECT_EQ(call.offer->paths, std::vector<std::string>({"/tmp/dragged file"}));
	EXPECT_EQ(call.screen, BPoint(250, 50));
	EXPECT_FALSE(call.released);

	drv::MouseMove(BPoint(150, 50), B_PRIMARY_MOUSE_BUTTON);
	Settle();
	EXPECT_EQ(drv::Screen()->LastDragOutside().offer, nullptr);
	int32 calls = drv::Screen()->LastDragOutside().calls;
	drv::MouseMove(BPoint(160, 50), B_PRIMARY_MOUSE_BUTTON);
	Settle();
	EXPECT_EQ(drv::Screen()->LastDragOutside().calls, calls); // said once

	drv::MouseUp(BPoint(260, 60));
	Settle();
	call = drv::Screen()->LastDragOutside();
	ASSERT_NE(call.offer, nullptr);
	EXPECT_EQ(call.screen, BPoint(260, 60));
	EXPECT_TRUE(call.released);
	EXPECT_EQ(
		fNear->Events(), Events({"drag entered hello", "drag inside hello", "drag exited hello"}));
}

// Any message crosses to another program of the kit whole: the one offered out there, let go
// on a window of such a program, arrives as the same message, dropped where it was let go,
// with the offset within what was dragged. A program that cannot take it tells the one who
// dragged it.
TEST_F(DragTest, MessagesCrossToOtherProgramsOfTheKitWhole)
{
	Drag(BPoint(20, 25), {BPoint(250, 50), BPoint(260, 60)});
	vkit::HeadlessBackend::DragOutsideCall call = drv::Screen()->LastDragOutside();
	ASSERT_NE(call.offer, nullptr);
	EXPECT_TRUE(call.released);
	EXPECT_FALSE(call.offer->hasText);
	ASSERT_FALSE(call.offer->message.empty());
	EXPECT_EQ(fSource->Events(), Events({"down 20,25", "up 260,60"}));

	drv::DropMessage(BPoint(350, 40), call.offer->message);
	Settle();
	EXPECT_EQ(fFar->Events(), Events({"dropped hello at 350,40 offset 10,15"}));
	// Its answer has nowhere to go: the one who dragged it is in another program.
	EXPECT_NE(fFar->replied.load(), B_OK);

	// What is damaged in the crossing is no message, and arrives as none.
	fFar->Clear();
	std::string damaged = call.offer->message.substr(0, call.offer->message.size() / 2);
	drv::DropMessage(BPoint(350, 40), damaged);
	drv::DropMessage(BPoint(350, 40), "");
	Settle();
	EXPECT_TRUE(fFar->Events().empty());

	fSource->Clear();
	drv::RefuseDrop();
	Settle();
	EXPECT_EQ(fSource->Events(), Events({"not understood"}));
}

// Selected text is dragged out of a text view: let go in another, it goes in there; in the same
// one, it moves; out of the program's windows, it is offered as text. A click on the selection
// without moving puts the caret there.
TEST_F(DragTest, SelectedTextIsDraggedCopiedAndMoved)
{
	BTextView* from;
	BTextView* to;
	BWindow* window = TextsWindow(&from, &to);
	// The middle of the line at an offset of a view, on the screen.
	auto at = [&](BTextView* view, int32 offset) {
		BPoint point;
		Locked(window, [&]() {
			float height;
			point = view->ConvertToScreen(view->PointAt(offset, &height));
			point.y += height / 2;
		});
		return point;
	};
	auto text = [&](BTextView* view) {
		std::string result;
		Locked(window, [&]() { result = view->Text(); });
		return result;
	};
	Locked(window, [&]() {
		from->SetText("hello world");
		from->Select(6, 11);
		to->SetText("abc");
	});
	Settle();

	BPoint word = at(from, 8) + BPoint(1, 0);
	Drag(word, {word + BPoint(6, 0), at(to, 3) + BPoint(3, 0)});
	EXPECT_EQ(text(to), "abcworld");
	EXPECT_EQ(text(from), "hello world");

	Locked(window, [&]() { from->Select(0, 6); });
	BPoint hello = at(from, 2) + BPoint(1, 0);
	Drag(hello, {hello + BPoint(6, 0), at(from, 11) + BPoint(3, 0)});
	EXPECT_EQ(text(from), "worldhello ");
	int32 start, end;
	Locked(window, [&]() { from->GetSelection(&start, &end); });
	EXPECT_EQ(start, 5);
	EXPECT_EQ(end, 11);

	BPoint caret = at(from, 7) + BPoint(1, 0);
	drv::Click(caret);
	Settle();
	Locked(window, [&]() { from->GetSelection(&start, &end); });
	EXPECT_EQ(start, end);
	EXPECT_EQ(start, 7);

	Locked(window, [&]() { from->Select(0, 5); });
	BPoint first = at(from, 1) + BPoint(1, 0);
	Drag(first, {first + BPoint(6, 0), BPoint(700, 500)});
	vkit::HeadlessBackend::DragOutsideCall call = drv::Screen()->LastDragOutside();
	ASSERT_NE(call.offer, nullptr);
	EXPECT_EQ(call.offer->text, "world");
	EXPECT_TRUE(call.released);
	EXPECT_EQ(text(from), "worldhello ");
}

// Text dragged over an editable text view shows where it would go: the caret at the offset
// under the pointer, following it, gone when the drag leaves the view and once it is let go.
TEST_F(DragTest, ATextViewShowsWhereDraggedTextWouldGo)
{
	BTextView* from;
	BTextView* to;
	BWindow* window = TextsWindow(&from, &to);
	Locked(window, [&]() {
		from->SetText("hello world");
		from->Select(6, 11);
		to->SetText("ab\nabc");
	});
	Settle();
	// Where the caret at an offset of the target stands, on the screen and in the window.
	struct Mark {
		BPoint screen;
		BPoint inWindow;
	};
	auto mark = [&](int32 offset) {
		Mark result;
		Locked(window, [&]() {
			float height;
			BPoint point = to->PointAt(offset, &height);
			point.y += floorf(height / 2);
			result.screen = to->ConvertToScreen(point);
			result.inWindow = to->ConvertToParent(point);
		});
		return result;
	};
	auto shown = [&](const Mark& at) {
		vkit::Image image;
		EXPECT_EQ(drv::CaptureWindow(BMessenger(window), &image), B_OK);
		return drv::PixelAt(image, (int32)at.inWindow.x, (int32)at.inWindow.y) == 0x000000u;
	};
	// The ends of the lines, where no letter's ink can stand.
	Mark first = mark(2), second = mark(6);
	EXPECT_FALSE(shown(first));
	EXPECT_FALSE(shown(second));

	BPoint word;
	Locked(window, [&]() { word = from->ConvertToScreen(from->PointAt(8)) + BPoint(1, 5); });
	auto over = [&](BPoint point) {
		drv::MouseMove(point, B_PRIMARY_MOUSE_BUTTON);
		Settle();
	};
	// The selected word pressed, and dragged until it is over a mark.
	auto drag_to = [&](const Mark& at) {
		drv::MouseDown(word);
		Settle();
		over(word + BPoint(6, 0));
		over(at.screen + BPoint(3, 0));
	};
	drag_to(first);
	EXPECT_TRUE(shown(first));
	EXPECT_FALSE(shown(second));
	over(second.screen + BPoint(3, 0));
	EXPECT_FALSE(shown(first));
	EXPECT_TRUE(shown(second));
	// Out of the view: no mark.
	over(word);
	EXPECT_FALSE(shown(second));
	// Back, and let go: the text goes in there, and the mark goes.
	over(second.screen + BPoint(3, 0));
	EXPECT_TRUE(shown(second));
	drv::MouseUp(second.screen + BPoint(3, 0));
	Settle();
	std::string text;
	Locked(window, [&]() {
		text = to->Text();
		// The text as it was, unselected, the view without the focus: no caret of its own.
		to->SetText("ab\nabc");
		to->Select(0, 0);
		to->MakeFocus(false);
	});
	EXPECT_EQ(text, "ab\nabcworld");
	Settle();
	EXPECT_FALSE(shown(second));
	// A view that cannot be edited takes no drop and shows no mark.
	Locked(window, [&]() {
		to->MakeEditable(false);
		from->Select(6, 11);
	});
	Settle();
	drag_to(first);
	EXPECT_FALSE(shown(first));
	drv::MouseUp(first.screen + BPoint(3, 0));
	Settle();
	Locked(window, [&]() { text = to->Text(); });
	EXPECT_EQ(text, "ab\nabc");
}
