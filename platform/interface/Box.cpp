/* BBox: a border around a group of views, with an optional label or label view. */

#include <Box.h>
#include "interface/ViewArchive.h"
#include <vkit/Instantiation.h>

#include <Font.h>
#include <Window.h>
#include <vkit/ViewState.h>

#include "interface/ControlLook.h"
#include "interface/ViewLayout.h"

#include <Layout.h>
#include <LayoutUtils.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Where the label starts, from the left of the box.
const float kLabelLeft = 10;

} // namespace

BBox::BBox(BRect frame, const char* name, uint32 resizingMode, uint32 flags, border_style border) :
	BView(frame, name, resizingMode, flags)
{
	_Init(border);
}

// _Init() clears fChild, so it is set afterwards. It marks the one view that _PlaceChild() fits to
// the inside; views added with AddChild() are not marked and keep to DoLayout().
BBox::BBox(const char* name, uint32 flags, border_style border, BView* child) :
	BView(vkit::FramelessFrame(), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, flags)
{
	_Init(border);
	if (child != NULL) {
		fChild = child;
		AddChild(child);
	}
}

BBox::BBox(border_style border, BView* child) :
	BBox(NULL, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE_JUMP, border, child)
{
}

BBox::~BBox()
{
	free(fLabel);
}

static const bool sRegistered = (vkit::RegisterInstantiationFunc("BBox", BBox::Instantiate), true);

BBox::BBox(BMessage* archive) :
	BView(vkit::ArchivedFrame(archive), vkit::ArchivedName(archive),
		(uint32)vkit::ArchivedInt32(archive, "_resize_mode", B_FOLLOW_LEFT | B_FOLLOW_TOP),
		(uint32)vkit::ArchivedInt32(archive, "_flags", B_WILL_DRAW | B_FRAME_EVENTS))
{
	// A style that is missing or not one of the three becomes the fancy border.
	_Init((border_style)vkit::ArchivedChoice(
		archive, "_style", B_FANCY_BORDER, {B_PLAIN_BORDER, B_FANCY_BORDER, B_NO_BORDER}));
	// The children have to be back before the label view can be looked up among them. fChild stays
	// NULL after this; _Content() finds the restored child instead.
	vkit::RestoreView(this, archive, true);
	if (archive == NULL)
		return;
	// A view as label is the first child, archived with the others.
	if (archive->GetBool("_lblview", false) && CountChildren() > 0)
		fLabelView = ChildAt(0);
	else if (const char* label = vkit::ArchivedString(archive, "_label"))
		fLabel = strdup(label);
}

status_t
BBox::Archive(BMessage* archive, bool deep) const
{
	status_t status = BView::Archive(archive, deep);
	if (status != B_OK)
		return status;
	archive->AddInt32("_style", (int32)fBorder);
	if (fLabel != NULL)
		archive->AddString("_label", fLabel);
	// Only when the children are archived too; without them the mark would point at a view that is
	// not there.
	if (fLabelView != NULL && deep)
		archive->AddBool("_lblview", true);
	return B_OK;
}

BArchivable*
BBox::Instantiate(BMessage* archive)
{
	if (!validate_instantiation(archive, "BBox"))
		return NULL;
	return new BBox(archive);
}

// For constructors only: it clears the label fields without freeing them. The bold font set here
// is the one _LabelFrame() measures the label with.
void
BBox::_Init(border_style border)
{
	fLabel = NULL;
	fLabelView = NULL;
	fChild = NULL;
	fBorder = border;
	SetFont(be_bold_font);
	SetViewColor(vkit::kPanelColor);
	SetLowColor(vkit::kPanelColor);
}

void
BBox::AttachedToWindow()
{
	BView::AttachedToWindow();
	vkit::AdoptParentColor(this);
	// From the inside out: the box's preferred size is built from its child's, and the child is
	// placed once the box has its own size.
	if (fChild != NULL && fChild->Parent() == this)
		vkit::FitFrameless(fChild);
	vkit::FitFrameless(this);
	_PlaceChild();
}

void
BBox::FrameResized(float width, float height)
{
	BView::FrameResized(width, height);
	_PlaceChild();
	// The border follows the edges: draw it anew where it was and where it is.
	Invalidate();
}

// The fancy border takes 2 pixels because Draw() strokes two lines, one pixel apart.
float
BBox::_BorderWidth() const
{
	switch (fBorder) {
		case B_FANCY_BORDER:
			return 2;
		case B_PLAIN_BORDER:
			return 1;
		default:
			return 0;
	}
}

// The label's place in the box's coordinates, or a rectangle that is not valid when there is no
// label; the callers test for that.
BRect
BBox::_LabelFrame()
{
	if (fLabelView != NULL && vkit::MadeWithoutFrame(fLabelView)) {
		// Placed at its preferred size, whether it is yet or not.
		BSize size = fLabelView->PreferredSize();
		return BRect(kLabelLeft, 0, kLabelLeft + size.width, size.height);
	}
	if (fLabelView != NULL)
		return fLabelView->Frame();
	if (fLabel == NULL)
		return BRect(0, 0, -1, -1);
	font_height height;
	GetFontHeight(&height);
	float width = ceilf(StringWidth(fLabel));
	// Leaves 2 pixels free on each side of the text. A text 40.3 wide counts as 41 and gives
	// columns 8 to 52; an ascent of 9.2 and a descent of 2.4 make 12 rows, 0 to 11.
	return BRect(
		kLabelLeft - 2, 0, kLabelLeft + width + 1, ceilf(height.ascent + height.descent) - 1);
}

float
BBox::TopBorderOffset()
{
	BRect label = _LabelFrame();
	if (!label.IsValid())
		return 0;
	// Puts the border's top line at half the label's height: a label 12 rows high gives 6.
	return floorf((label.Height() + 1) / 2);
}

BRect
BBox::InnerFrame()
{
	float border = _BorderWidth();
	BRect inner = Bounds().InsetByCopy(border, border);
	BRect label = _LabelFrame();
	// The label reaches further down than the border's top line, so the inside starts below
	// whichever ends lower: with a label ending at row 11 and a fancy border, at row 12.
	if (label.IsValid())
		inner.top = fmaxf(inner.top, label.bottom + 1);
	return inner;
}

// Fits the constructor's child to the inside. Nothing happens if the child has since been moved to
// another parent or the box has no valid frame yet.
void
BBox::_PlaceChild()
{
	// A box's own layout places what it holds.
	if (fChild == NULL || fChild->Parent() != this || !Frame().IsValid() || GetLayout() != NULL)
		return;
	BRect inner = InnerFrame();
	fChild->MoveTo(inner.LeftTop());
	fChild->ResizeTo(fmaxf(inner.Width(), 0), fmaxf(inner.Height(), 0));
}

void
BBox::Draw(BRect)
{
	BRect bounds = Bounds();
	float top = TopBorderOffset();
	BRect frame(bounds.left, bounds.top + top, bounds.right, bounds.bottom);
	switch (fBorder) {
		case B_FANCY_BORDER:
		{
			// Etched: a shadow line with a light one just below and right of it.
			SetHighColor(vkit::kShadowEdge);
			// One pixel short on the right and at the bottom, which leaves room for the light
			// line.
			StrokeRect(BRect(frame.left, frame.top, frame.right - 1, frame.bottom - 1));
			SetHighColor(vkit::kLightEdge);
			StrokeRect(BRect(frame.left + 1, frame.top + 1, frame.right, frame.bottom));
			break;
		}
		case B_PLAIN_BORDER:
			vkit::DrawEdge(this, frame, true, vkit::kShadowEdge);
			break;
		default:
			break;
	}
	// Drawn after the border, since the fill in the view's colour is what breaks the border line
	// behind the text. A label view draws itself.
	if (fLabel != NULL && fLabelView == NULL) {
		BRect label = _LabelFrame();
		SetHighColor(ViewColor());
		FillRect(label);
		font_height height;
		GetFontHeight(&height);
		SetLowColor(ViewColor());
		SetHighColor(vkit::kBlack);
		DrawString(fLabel, BPoint(kLabelLeft, label.top + ceilf(height.ascent)));
	}
}

void
BBox::SetBorder(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	_PlaceChild();
	Invalidate();
}

border_style
BBox::Border() const
{
	return fBorder;
}

void
BBox::_ClearLabel()
{
	free(fLabel);
	fLabel = NULL;
	// Forgotten first, so that the box no longer treats it as its label while it is removed. It is
	// deleted only while still a child of the box; a view that has been taken out belongs to
	// whoever took it.
	if (fLabelView != NULL) {
		BView* view = fLabelView;
		fLabelView = NULL;
		vkit::SetOutsideLayout(view, false);
		if (view->Parent() == this) {
			RemoveChild(view);
			delete view;
		}
	}
}

// Keeps a copy of the text and replaces a label view as well; NULL leaves the box without a label.
void
BBox::SetLabel(const char* label)
{
	_ClearLabel();
	if (label != NULL)
		fLabel = strdup(label);
	_PlaceChild();
	InvalidateLayout();
	Invalidate();
}

status_t
BBox::SetLabel(BView* viewLabel)
{
	if (viewLabel != NULL && viewLabel == fLabelView)
		return B_OK;
	// A view that is already in use elsewhere is refused before the old label is touched, so on
	// failure the box is unchanged and the view stays the caller's.
	if (viewLabel != NULL && (viewLabel->Parent() != NULL || viewLabel->Window() != NULL))
		return B_BAD_VALUE;
	_ClearLabel();
	if (viewLabel != NULL) {
		fLabelView = viewLabel;
		viewLabel->MoveTo(kLabelLeft, 0);
		// Marked before it is added, so that it does not join the box's layout as an item.
		vkit::SetOutsideLayout(viewLabel, true);
		// Placed ahead of the other children, because the archive constructor takes the first
		// child for the label view.
		AddChild(viewLabel, ChildAt(0));
		if (Window() != NULL)
			vkit::FitFrameless(viewLabel);
	}
	_PlaceChild();
	InvalidateLayout();
	Invalidate();
	return B_OK;
}

const char*
BBox::Label() const
{
	return fLabel;
}

BView*
BBox::LabelView() const
{
	return fLabelView;
}

void
BBox::GetPreferredSize(float* width, float* height)
{
	float border = _BorderWidth();
	BRect label = _LabelFrame();
	float labelWidth = label.IsValid() ? label.right + kLabelLeft : 0;
	float top = label.IsValid() ? fmaxf(label.bottom + 1, border) : border;
	float innerWidth = 0, innerHeight = 0;
	if (fChild != NULL && fChild->Parent() == this) {
		fChild->GetPreferredSize(&innerWidth, &innerHeight);
		// Sizes are one less than the pixels they cover, so 1 is added here and taken off at the
		// end. A child of 99 by 19 in a fancy box, with a label ending at column 52 and row 11,
		// gives max(62, 104) - 1 = 103 by 12 + 20 + 2 - 1 = 33.
		innerWidth += 1;
		innerHeight += 1;
	}
	if (width != NULL)
		*width = fmaxf(labelWidth, innerWidth + 2 * border) - 1;
	if (height != NULL)
		*height = top + innerHeight + border - 1;
}

void
BBox::GetKitState(vkit::ViewState* state) const
{
	BView::GetKitState(state);
	if (fLabel != NULL) {
		state->hasText = true;
		state->text = fLabel;
	}
	// Indexed by the border's value, so the names must keep the order of border_style; a value
	// beyond the last one reads as "none".
	static const char* kBorders[] = {"plain", "fancy", "none"};
	state->details["border"] = kBorders[fBorder <= B_NO_BORDER ? fBorder : B_NO_BORDER];
}

// The one view the box's sizes are worked out from: the constructor's child while it is still
// here, otherwise the first child that is not the label view.
BView*
BBox::_Content() const
{
	if (fChild != NULL && fChild->Parent() == this)
		return fChild;
	for (int32 i = 0; i < CountChildren(); i++) {
		if (ChildAt(i) != fLabelView)
			return ChildAt(i);
	}
	return NULL;
}

// Adds border and label around a size, in step with GetPreferredSize(): 99 by 19 becomes 103 by 33
// with the same border and label.
BSize
BBox::_Around(BSize inner)
{
	float border = _BorderWidth();
	BRect label = _LabelFrame();
	float top = label.IsValid() ? fmaxf(label.bottom + 1, border) : border;
	float labelWidth = label.IsValid() ? label.right + kLabelLeft : 0;
	// An unlimited size stays as it is; adding to it would take it past the limit.
	if (inner.width < B_SIZE_UNLIMITED)
		inner.width = fmaxf(labelWidth - 1, inner.width + 2 * border);
	if (inner.height < B_SIZE_UNLIMITED)
		inner.height += top + border;
	return inner;
}

// The box's own layout decides first, then the content, and without either GetPreferredSize(). The
// explicit size is combined last, so it overrides what was worked out. MaxSize() and
// PreferredSize() go the same way.
BSize
BBox::MinSize()
{
	if (GetLayout() != NULL)
		return BLayoutUtils::ComposeSize(ExplicitMinSize(), _Around(GetLayout()->MinSize()));
	BView* content = _Content();
	if (content == NULL)
		return vkit::MinFromGetPreferredSize(this);
	return BLayoutUtils::ComposeSize(ExplicitMinSize(), _Around(content->MinSize()));
}

BSize
BBox::MaxSize()
{
	if (GetLayout() != NULL)
		return BLayoutUtils::ComposeSize(ExplicitMaxSize(), _Around(GetLayout()->MaxSize()));
	BView* content = _Content();
	if (content == NULL)
		return vkit::MaxFromGetPreferredSize(this, true, true);
	return BLayoutUtils::ComposeSize(ExplicitMaxSize(), _Around(content->MaxSize()));
}

BSize
BBox::PreferredSize()
{
	if (GetLayout() != NULL)
		return BLayoutUtils::ComposeSize(
			ExplicitPreferredSize(), _Around(GetLayout()->PreferredSize()));
	BView* content = _Content();
	if (content == NULL)
		return vkit::PreferredFromGetPreferredSize(this);
	return BLayoutUtils::ComposeSize(ExplicitPreferredSize(), _Around(content->PreferredSize()));
}

void
BBox::SetLayout(BLayout* layout)
{
	BView::SetLayout(layout);
	// Has an effect when the layout is taken away: the constructor's child then fills the inside
	// again.
	_PlaceChild();
}

void
BBox::_PlaceLabelView()
{
	// A label view made without a frame stands at its preferred size.
	if (fLabelView == NULL || fLabelView->Parent() != this || !vkit::MadeWithoutFrame(fLabelView))
		return;
	BRect frame = _LabelFrame();
	fLabelView->MoveTo(frame.LeftTop());
	fLabelView->ResizeTo(frame.Width(), frame.Height());
}

void
BBox::DoLayout()
{
	_PlaceLabelView();
	if (GetLayout() != NULL) {
		// The layout places its items inside the border and below the label.
		BRect bounds = Bounds();
		BRect inner = InnerFrame();
		// Must come before BView::DoLayout(), which places the items within these insets. With a
		// fancy border and a label ending at row 11 they are 2 left, 12 top, 2 right and 2 bottom.
		vkit::SetLayoutInsets(this,
			BRect(inner.left - bounds.left, inner.top - bounds.top, bounds.right - inner.right,
				bounds.bottom - inner.bottom));
	}
	BView::DoLayout();
	// Content made for layouts fills the inside; content with a frame stays where it is.
	BView* content = _Content();
	if (GetLayout() != NULL || content == NULL
		|| (!vkit::MadeWithoutFrame(content) && content->GetLayout() == NULL)) {
		return;
	}
	BRect inner = InnerFrame();
	content->MoveTo(inner.LeftTop());
	content->ResizeTo(fmaxf(inner.Width(), 0), fmaxf(inner.Height(), 0));
}
