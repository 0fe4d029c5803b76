#include <ScrollView.h>

#include <Message.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <ScrollBar.h>
#include <Window.h>

#include "interface/ControlLook.h"

namespace {

float
border_width(border_style border)
{
	return border == B_FANCY_BORDER ? 2 : border == B_PLAIN_BORDER ? 1 : 0;
}

BRect
frame_for(BView* target, bool horizontal, bool vertical, border_style border)
{
	BRect frame = target->Frame();
	float inset = border_width(border);
	frame.InsetBy(-inset, -inset);
	if (vertical)
		frame.right += B_V_SCROLL_BAR_WIDTH;
	if (horizontal)
		frame.bottom += B_H_SCROLL_BAR_HEIGHT;
	return frame;
}

} // namespace

BScrollView::BScrollView(const char* name, BView* target, uint32 resizingMode, uint32 flags,
	bool horizontal, bool vertical, border_style border) :
	BView(frame_for(target, horizontal, vertical, border), name, resizingMode,
		flags | B_WILL_DRAW | B_FRAME_EVENTS),
	fTarget(target),
	fVertical(NULL),
	fHorizontal(NULL),
	fBorder(border)
{
	SetViewColor(vkit::kPanelColor);
	float inset = border_width(border);
	BRect bounds = Bounds();
	if (target->Parent() != NULL)
		target->RemoveSelf();
	target->MoveTo(inset, inset);
	AddChild(target);
	BRect inner = target->Frame();
	if (vertical) {
		BRect bar(inner.right + 1, bounds.top + inset, bounds.right - inset, inner.bottom);
		if (border == B_FANCY_BORDER)
			bar.right = bounds.right - inset + 1, bar.top -= 1, bar.bottom += 1;
		fVertical = new BScrollBar(bar, "_VSB_", target, 0, 0, B_VERTICAL);
		AddChild(fVertical);
	}
	if (horizontal) {
		BRect bar(bounds.left + inset, inner.bottom + 1, inner.right, bounds.bottom - inset);
		fHorizontal = new BScrollBar(bar, "_HSB_", target, 0, 0, B_HORIZONTAL);
		AddChild(fHorizontal);
	}
}

BScrollView::~BScrollView()
{
}

void
BScrollView::Draw(BRect)
{
	BRect bounds = Bounds();
	// The frame of a scrolled list or text that has the keyboard is the focus mark.
	bool focused = fTarget != NULL && fTarget->Parent() == this && fTarget->IsFocus()
		&& Window() != NULL && Window()->IsActive();
	if (fBorder == B_FANCY_BORDER) {
		vkit::DrawBevel(this, bounds, false);
		if (focused) {
			SetHighColor(vkit::kFocusColor);
			StrokeRect(bounds.InsetByCopy(1, 1));
		}
	} else if (fBorder == B_PLAIN_BORDER) {
		SetHighColor(focused ? vkit::kFocusColor : vkit::kDarkEdge);
		StrokeRect(bounds);
	}
}

void
BScrollView::MessageReceived(BMessage* message)
{
	// The wheel over the frame scrolls what the frame holds.
	if (message->what == B_MOUSE_WHEEL_CHANGED && fTarget != NULL && fTarget->Parent() == this
		&& (fTarget->ScrollBar(B_VERTICAL) != NULL || fTarget->ScrollBar(B_HORIZONTAL) != NULL)) {
		fTarget->MessageReceived(message);
		return;
	}
	BView::MessageReceived(message);
}

void
BScrollView::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	Invalidate();
}

BScrollBar*
BScrollView::ScrollBar(orientation direction) const
{
	return direction == B_VERTICAL ? fVertical : fHorizontal;
}

BView*
BScrollView::Target() const
{
	return fTarget;
}

border_style
BScrollView::Border() const
{
	return fBorder;
}

static const bool sBScrollViewRegistered =
	(vkit::RegisterInstantiationFunc("BScrollView", BScrollView::Instantiate), true);

// The target made again from the scroll view's archive, or an empty view when it cannot be.
static BView*
ArchivedTarget(BMessage* archive)
{
	BMessage target;
	BView* view = NULL;
	if (archive != NULL && archive->FindMessage("_target", &target) == B_OK)
		view = vkit::InstantiateAs<BView>(&target);
	return view != NULL ? view : new BView(BRect(0, 0, 10, 10), "target", B_FOLLOW_ALL, 0);
}

static border_style
ArchivedBorder(BMessage* archive)
{
	int32 border = vkit::ArchivedInt32(archive, "_style", B_FANCY_BORDER);
	return border == B_PLAIN_BORDER || border == B_NO_BORDER ? (border_style)border
															 : B_FANCY_BORDER;
}

BScrollView::BScrollView(BMessage* archive) :
	BScrollView(vkit::ArchivedName(archive), ArchivedTarget(archive),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP),
		(uint32)vkit::ArchivedInt32(archive, "_flags", 0),
		archive != NULL && archive->GetBool("_hscroll", false),
		archive != NULL && archive->GetBool("_vscroll", false), ArchivedBorder(archive))
{
	vkit::RestoreView(this, archive, false);
	if (archive != NULL && archive->HasRect("_frame"))
		MoveTo(archive->GetRect("_frame", Frame()).LeftTop());
}

status_t
BScrollView::Archive(BMessage* archive, bool deep) const
{
	// The scroll bars are made again with the view; the target goes whole, as the one child.
	status_t status = BView::Archive(archive, false);
	if (status != B_OK)
		return status;
	archive->AddInt32("_style", (int32)fBorder);
	archive->AddBool("_hscroll", fHorizontal != NULL);
	archive->AddBool("_vscroll", fVertical != NULL);
	if (fTarget == NULL)
		return B_OK;
	BMessage target;
	status = fTarget->Archive(&target, deep);
	if (status == B_OK)
		status = archive->AddMessage("_target", &target);
	return status;
}

BArchivable*
BScrollView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BScrollView"))
		return NULL;
	return new BScrollView(archive);
}
