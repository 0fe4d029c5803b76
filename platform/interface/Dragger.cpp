#include <Dragger.h>

#include <AppDefs.h>
#include <Bitmap.h>
#include <MenuItem.h>
#include <Message.h>
#include <Messenger.h>
#include <PopUpMenu.h>
#include <Shelf.h>
#include <String.h>
#include <Window.h>
#include <vkit/Instantiation.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace {

// Found by instantiate_object() also in a program that does not export its symbols.
const bool sRegistered =
	(vkit::RegisterInstantiationFunc("BDragger", BDragger::Instantiate), true);

// Whether draggers are drawn, and every dragger in a window, to be drawn again when it changes.
std::atomic<bool> sDrawn(true);
std::atomic<bool> sChanging(false);
std::mutex sLock;
std::vector<std::pair<const BDragger*, BMessenger>> sDraggers;

enum {
	kMsgVisibilityChanged = '_DVC'
};

// How far the pointer moves, pressed on the handle, before the target is dragged.
const float kDragDistance = 2;

status_t
set_drawn(bool drawn)
{
	sDrawn.store(drawn);
	std::vector<BMessenger> draggers;
	{
		std::lock_guard<std::mutex> guard(sLock);
		for (const auto& dragger : sDraggers)
			draggers.push_back(dragger.second);
	}
	// Each draws again on its own window's thread.
	for (const BMessenger& dragger : draggers)
		dragger.SendMessage(kMsgVisibilityChanged);
	return B_OK;
}

// The menu a dragger has until the program gives it another.
BPopUpMenu*
default_pop_up()
{
	BPopUpMenu* menu = new BPopUpMenu("Shelf", false, false);
	menu->AddItem(new BMenuItem("About", new BMessage(B_ABOUT_REQUESTED)));
	menu->AddItem(new BMenuItem("Remove replicant", new BMessage(B_TRASH_TARGET)));
	return menu;
}

} // namespace


BDragger::BDragger(BRect frame, BView* target, uint32 resizingMode, uint32 flags) :
	BView(frame, "_dragger_", resizingMode, flags),
	fTarget(target),
	fPopUp(default_pop_up()),
	fShelf(NULL),
	fPressed(false),
	fDefaultPopUp(true)
{
}


BDragger::BDragger(BMessage* archive) :
	BView(archive),
	fTarget(NULL),
	fPopUp(default_pop_up()),
	fShelf(NULL),
	fPressed(false),
	fDefaultPopUp(true)
{
}


BDragger::~BDragger()
{
	delete fPopUp;
}


BArchivable*
BDragger::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BDragger"))
		return NULL;
	return new BDragger(archive);
}


status_t
BDragger::Archive(BMessage* archive, bool deep) const
{
	// Made again from its archive, a dragger works for its parent (it was its target's
	// child) or for the view it was given.
	return BView::Archive(archive, deep);
}


void
BDragger::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (Parent() != NULL)
		SetViewColor(Parent()->ViewColor());
	std::lock_guard<std::mutex> guard(sLock);
	sDraggers.push_back({this, BMessenger(this)});
}


void
BDragger::DetachedFromWindow()
{
	{
		std::lock_guard<std::mutex> guard(sLock);
		for (size_t i = 0; i < sDraggers.size(); i++) {
			if (sDraggers[i].first == this)
				sDraggers.erase(sDraggers.begin() + i--);
		}
	}
	BView::DetachedFromWindow();
}


void
BDragger::Draw(BRect)
{
	if (!sDrawn.load())
		return;
	// A raised square with the stripes of a grip, in the bottom right corner.
	BRect bounds = Bounds();
	BRect handle(bounds.right - 6, bounds.bottom - 6, bounds.right, bounds.bottom);
	SetHighColor(255, 255, 255);
	FillRect(handle);
	SetHighColor(96, 96, 96);
	StrokeRect(handle);
	SetHighColor(152, 152, 152);
	for (float i = 2; i <= 4; i += 2)
		StrokeLine(
			BPoint(handle.left + i, handle.bottom - 1), BPoint(handle.right - 1, handle.top + i));
}


void
BDragger::MouseDown(BPoint where)
{
	if (!sDrawn.load() || Target() == NULL)
		return;
	int32 buttons = B_PRIMARY_MOUSE_BUTTON;
	if (Window()->CurrentMessage() != NULL)
		Window()->CurrentMessage()->FindInt32("buttons", &buttons);
	if ((buttons & B_SECONDARY_MOUSE_BUTTON) != 0) {
		if (fPopUp == NULL)
			return;
		if (fDefaultPopUp && fPopUp->CountItems() == 2) {
			// About the target, by its name; only a replicant on a shelf can be removed.
			BMenuItem* about = fPopUp->ItemAt(0);
			BMenuItem* remove = fPopUp->ItemAt(1);
			BString label("About");
			if (Target()->Name() != NULL && Target()->Name()[0] != '\0')
				label << " " << Target()->Name();
			about->SetLabel(label.String());
			about->SetTarget(Target());
			remove->SetTarget(this);
			remove->SetEnabled(InShelf());
		}
		fPopUp->Go(ConvertToScreen(where), true, false, true);
		return;
	}
	fPressed = true;
	fPressPoint = where;
	SetMouseEventMask(B_POINTER_EVENTS);
}


void
BDragger::MouseUp(BPoint)
{
	fPressed = false;
}


void
BDragger::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!fPressed)
		return;
	BPoint moved = where - fPressPoint;
	if (moved.x < kDragDistance && moved.x > -kDragDistance && moved.y < kDragDistance
		&& moved.y > -kDragDistance)
		return;
	fPressed = false;
	BView* target = Target();
	if (target == NULL)
		return;
	BMessage archive(B_ARCHIVED_OBJECT);
	if (target->Archive(&archive, true) != B_OK)
		return;
	BPoint offset;
	drawing_mode mode = B_OP_COPY;
	BBitmap* image = DragBitmap(&offset, &mode);
	if (image != NULL) {
		DragMessage(&archive, image, mode, offset, this);
		return;
	}
	// The outline of the target's frame, wherever it is beside the dragger.
	BRect frame = ConvertFromScreen(target->ConvertToScreen(target->Bounds()));
	DragMessage(&archive, frame, this);
}


void
BDragger::MessageReceived(BMessage* message)
{
	if (message->what == kMsgVisibilityChanged) {
		sChanging.store(true);
		Invalidate();
		sChanging.store(false);
		return;
	}
	if (message->what == B_TRASH_TARGET && fShelf != NULL) {
		// The replicant goes, and the dragger with it: after this message is done with.
		fShelf->_RemoveLater(this);
		return;
	}
	BView::MessageReceived(message);
}


void
BDragger::FrameMoved(BPoint newPosition)
{
	BView::FrameMoved(newPosition);
}


void
BDragger::FrameResized(float newWidth, float newHeight)
{
	BView::FrameResized(newWidth, newHeight);
}


status_t
BDragger::ShowAllDraggers()
{
	return set_drawn(true);
}


status_t
BDragger::HideAllDraggers()
{
	return set_drawn(false);
}


bool
BDragger::AreDraggersDrawn()
{
	return sDrawn.load();
}


status_t
BDragger::SetPopUp(BPopUpMenu* contextMenu)
{
	if (contextMenu != fPopUp)
		delete fPopUp;
	fDefaultPopUp = fDefaultPopUp && contextMenu == fPopUp;
	fPopUp = contextMenu;
	return B_OK;
}


BPopUpMenu*
BDragger::PopUp() const
{
	return fPopUp;
}


bool
BDragger::InShelf() const
{
	return fShelf != NULL;
}


BView*
BDragger::Target() const
{
	return fTarget != NULL ? fTarget : Parent();
}


BBitmap*
BDragger::DragBitmap(BPoint*, drawing_mode*)
{
	return NULL;
}


bool
BDragger::IsVisibilityChanging() const
{
	return sChanging.load();
}
