/* BScrollView: a target view with scroll bars and a border around it. */

#include <ScrollView.h>

#include <Message.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <ScrollBar.h>
#include <ControlLook.h>
#include <Window.h>

#include "interface/ControlLook.h"

#include <LayoutUtils.h>

#include <math.h>

namespace {

// Wraps a target view in a border and optional scroll bars. The outer frame is computed from the
// target before the base view is built; the constructor then adopts the target, makes the bars and
// lets _Layout place them all. _Around turns the target's size limits into those of the whole
// view, using the same border and bar widths as _Layout, so these must change together. A bar that
// was not asked for stays NULL and takes no room.
float
border_width(border_style border)
{
	return border == B_FANCY_BORDER ? 2 : border == B_PLAIN_BORDER ? 1 : 0;
}

BRect
frame_for(BView* target, bool horizontal, bool vertical, border_style border)
{
	// A target made without a frame takes its preferred size, and the scroll view's size.
	if (target != NULL && !target->Frame().IsValid()) {
		BSize size = target->PreferredSize();
		target->ResizeTo(size.width, size.height);
		target->SetResizingMode(B_FOLLOW_ALL_SIDES);
	}
	BRect frame = target != NULL ? target->Frame() : BRect(0, 0, 0, 0);
	float inset = border_width(border);
	// A negative inset grows the frame: a target of (0, 0, 99, 199) with a fancy border gives (-2,
	// -2, 101, 201), before room for the bars is added.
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
	fBorder(border),
	fHighlighted(false)
{
	SetViewColor(vkit::kPanelColor);
	if (target != NULL) {
		// A view has one parent at a time, so the target must leave its old one before it is added
		// here.
		if (target->Parent() != NULL)
			target->RemoveSelf();
		AddChild(target);
	}
	// Only a placeholder; _Layout gives the bars their real frames.
	BRect bar(0, 0, 10, 10);
	if (vertical) {
		// The range starts empty. A vertical bar takes the real one at once if the target is a
		// Scrollable.
		fVertical = new BScrollBar(bar, "_VSB_", target, 0, 0, B_VERTICAL);
		fVertical->SetResizingMode(B_FOLLOW_RIGHT | B_FOLLOW_TOP_BOTTOM);
		AddChild(fVertical);
	}
	if (horizontal) {
		fHorizontal = new BScrollBar(bar, "_HSB_", target, 0, 0, B_HORIZONTAL);
		fHorizontal->SetResizingMode(B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM);
		AddChild(fHorizontal);
	}
	_Layout();
}

void
BScrollView::_Layout()
{
	// The target fills what the border and the bars leave; the bars run along its edges, over
	// a fancy border's inner line.
	float inset = border_width(fBorder);
	BRect bounds = Bounds();
	BRect inner(
		bounds.left + inset, bounds.top + inset, bounds.right - inset, bounds.bottom - inset);
	if (fVertical != NULL)
		inner.right -= B_V_SCROLL_BAR_WIDTH;
	if (fHorizontal != NULL)
		inner.bottom -= B_H_SCROLL_BAR_HEIGHT;
	// The target may have been removed or moved to another parent since; its frame is then not
	// this view's to set.
	if (fTarget != NULL && fTarget->Parent() == this) {
		fTarget->MoveTo(inner.LeftTop());
		fTarget->ResizeTo(inner.Width(), inner.Height());
	}
	float overlap = fBorder == B_FANCY_BORDER ? 1 : 0;
	if (fVertical != NULL) {
		// With a fancy border, bounds from 0 to 199 across and a bar width of W, the target ends
		// at 197 - W and the bar runs from 198 - W to 198. It is one pixel wider than W because it
		// covers the border's inner line.
		BRect bar(inner.right + 1, inner.top - overlap, bounds.right - inset + overlap,
			inner.bottom + overlap);
		fVertical->MoveTo(bar.LeftTop());
		fVertical->ResizeTo(bar.Width(), bar.Height());
	}
	if (fHorizontal != NULL) {
		BRect bar(inner.left - overlap, inner.bottom + 1, inner.right + overlap,
			bounds.bottom - inset + overlap);
		fHorizontal->MoveTo(bar.LeftTop());
		fHorizontal->ResizeTo(bar.Width(), bar.Height());
	}
}

BScrollView::BScrollView(const char* name, BView* target, uint32 flags, bool horizontal,
	bool vertical, border_style border) :
	BScrollView(name, target, B_FOLLOW_LEFT | B_FOLLOW_TOP, flags, horizontal, vertical, border)
{
}

BScrollView::~BScrollView()
{
}

BSize
BScrollView::_Around(BSize inner) const
{
	float inset = 2 * border_width(fBorder);
	// An unlimited size must stay exactly that; adding the border to it would make it a different
	// number.
	if (inner.width < B_SIZE_UNLIMITED)
		inner.width += inset + (fVertical != NULL ? B_V_SCROLL_BAR_WIDTH : 0);
	if (inner.height < B_SIZE_UNLIMITED)
		inner.height += inset + (fHorizontal != NULL ? B_H_SCROLL_BAR_HEIGHT : 0);
	return inner;
}

BSize
BScrollView::MinSize()
{
	BSize inner = fTarget != NULL ? fTarget->MinSize() : BSize(0, 0);
	// Room for the bars' arrows beside the target.
	if (fVertical != NULL)
		inner.height = fmaxf(inner.height, fVertical->MinSize().height);
	// The same for the horizontal bar, across the width.
	if (fHorizontal != NULL)
		inner.width = fmaxf(inner.width, fHorizontal->MinSize().width);
	return BLayoutUtils::ComposeSize(ExplicitMinSize(), _Around(inner));
}

BSize
BScrollView::MaxSize()
{
	// Without a target nothing limits the view's growth.
	BSize inner = fTarget != NULL ? fTarget->MaxSize() : BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED);
	return BLayoutUtils::ComposeSize(ExplicitMaxSize(), _Around(inner));
}

BSize
BScrollView::PreferredSize()
{
	BSize inner = fTarget != NULL ? fTarget->PreferredSize() : BSize(0, 0);
	return BLayoutUtils::ComposeSize(ExplicitPreferredSize(), _Around(inner));
}

void
BScrollView::Draw(BRect updateRect)
{
	BRect bounds = Bounds();
	// The frame of a scrolled list or text that has the keyboard is the focus mark.
	bool focused = fTarget != NULL && fTarget->Parent() == this && fTarget->IsFocus()
		&& Window() != NULL && Window()->IsActive();
	// A highlight asked for by SetBorderHighlighted looks the same as keyboard focus, but counts
	// with a fancy border only.
	uint32 flags =
		focused || (fHighlighted && fBorder == B_FANCY_BORDER) ? BControlLook::B_FOCUSED : 0;
	BScrollBar* vertical = ScrollBar(B_VERTICAL);
	BScrollBar* horizontal = ScrollBar(B_HORIZONTAL);
	// A bar that does not exist is passed as an empty rectangle.
	be_control_look->DrawScrollViewFrame(this, bounds, updateRect,
		vertical != NULL ? vertical->Frame() : BRect(),
		horizontal != NULL ? horizontal->Frame() : BRect(), vkit::kPanelColor, fBorder, flags);
}

void
BScrollView::MessageReceived(BMessage* message)
{
	// The wheel over the frame scrolls what the frame holds.
	if (message->what == B_MOUSE_WHEEL_CHANGED && fTarget != NULL && fTarget->Parent() == this
		&& (fTarget->ScrollBar(B_VERTICAL) != NULL || fTarget->ScrollBar(B_HORIZONTAL) != NULL)) {
		// Called directly, so it is handled within this call. A target with no bar in either
		// direction is passed over, and the wheel goes to BView below.
		fTarget->MessageReceived(message);
		return;
	}
	BView::MessageReceived(message);
}

void
BScrollView::WindowActivated(bool active)
{
	BView::WindowActivated(active);
	// The focus mark depends on the window being active, so it must be redrawn on both changes.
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

void
BScrollView::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	// Only a fancy border can be highlighted. Dropping the flag here means that going back to a
	// fancy border later starts without it.
	if (border != B_FANCY_BORDER)
		fHighlighted = false;
	// The border's width changes the room inside: going from fancy to none moves the target's
	// edges out by 2 pixels.
	_Layout();
	Invalidate();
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
	// The view is new either way, and the constructor makes it a child, so a restored scroll view
	// has a target even if the archive held none.
	BView* view = vkit::InstantiateField<BView>(archive, "_target");
	return view != NULL ? view : new BView(BRect(0, 0, 10, 10), "target", B_FOLLOW_ALL, 0);
}

static border_style
ArchivedBorder(BMessage* archive)
{
	// A missing or unknown style becomes the fancy border, so a bad number never reaches fBorder.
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
	// Only the position is taken from the archive. The size was already worked out from the
	// target, its border and its bars.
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
	// An archive without a target is still valid; reading it back puts an empty view in its place.
	if (fTarget == NULL)
		return B_OK;
	return vkit::ArchiveInto(fTarget, archive, "_target", deep);
}

BArchivable*
BScrollView::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BScrollView"))
		return NULL;
	return new BScrollView(archive);
}

status_t
BScrollView::SetBorderHighlighted(bool highlighted)
{
	if (fBorder != B_FANCY_BORDER)
		return B_ERROR;
	// Repeating the current state succeeds without a redraw.
	if (highlighted != fHighlighted) {
		fHighlighted = highlighted;
		Invalidate();
	}
	return B_OK;
}

bool
BScrollView::IsBorderHighlighted() const
{
	return fHighlighted;
}

void
BScrollView::GetPreferredSize(float* width, float* height)
{
	// Asks the target through the same older call and adds the border and bars. Unlike
	// PreferredSize, it does not apply this view's explicit sizes. Either pointer may be NULL.
	float targetWidth = 0, targetHeight = 0;
	if (fTarget != NULL)
		fTarget->GetPreferredSize(&targetWidth, &targetHeight);
	float inset = 2 * border_width(fBorder);
	if (width != NULL)
		*width = targetWidth + inset + (fVertical != NULL ? B_V_SCROLL_BAR_WIDTH : 0);
	if (height != NULL)
		*height = targetHeight + inset + (fHorizontal != NULL ? B_H_SCROLL_BAR_HEIGHT : 0);
}
