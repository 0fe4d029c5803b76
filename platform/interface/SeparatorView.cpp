/* BSeparatorView: an etched or plain line across a layout, with an optional label in it. */

#include <SeparatorView.h>

#include <ControlLook.h>
#include <LayoutUtils.h>

#include "interface/ControlLook.h"

#include <math.h>

namespace {

// The line shows at least this long on either side of the label.
const float kMinLine = 5;

} // namespace

BSeparatorView::BSeparatorView(orientation orientation, border_style border) :
	BView(NULL, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE)
{
	_Init(NULL, NULL, orientation, border,
		BAlignment(B_ALIGN_HORIZONTAL_CENTER, B_ALIGN_VERTICAL_CENTER));
}

BSeparatorView::BSeparatorView(const char* name, const char* label, orientation orientation,
	border_style border, const BAlignment& alignment) :
	BView(name, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE)
{
	_Init(label, NULL, orientation, border, alignment);
}

BSeparatorView::BSeparatorView(const char* name, BView* labelView, orientation orientation,
	border_style border, const BAlignment& alignment) :
	BView(name, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE)
{
	_Init(NULL, labelView, orientation, border, alignment);
}

BSeparatorView::BSeparatorView(
	const char* label, orientation orientation, border_style border, const BAlignment& alignment) :
	BView(NULL, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE)
{
	_Init(label, NULL, orientation, border, alignment);
}

BSeparatorView::BSeparatorView(
	BView* labelView, orientation orientation, border_style border, const BAlignment& alignment) :
	BView(NULL, B_WILL_DRAW | B_FULL_UPDATE_ON_RESIZE)
{
	_Init(NULL, labelView, orientation, border, alignment);
}

BSeparatorView::~BSeparatorView()
{
}

// Shared by the constructors. The plain fields are set before SetLabel(), because that ends in
// _Changed(), which may ask for sizes that depend on the orientation and border.
void
BSeparatorView::_Init(const char* label, BView* labelView, orientation orientation,
	border_style border, const BAlignment& alignment)
{
	// SetLabel() compares the new view with this field and removes what it finds there, so it has
	// to be NULL first.
	fLabelView = NULL;
	fOrientation = orientation;
	fAlignment = alignment;
	fBorder = border;
	// Draw() fills the background itself, so nothing needs to be erased before it.
	SetViewColor(B_TRANSPARENT_COLOR);
	SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	if (labelView != NULL)
		SetLabel(labelView, false);
	else
		fLabel = label != NULL ? label : "";
}

// The line's width in pixels, not a BRect extent: 2 when fancy, 1 when plain, 0 for other styles,
// which draw no line.
float
BSeparatorView::_Thickness() const
{
	return fBorder == B_FANCY_BORDER ? 2 : fBorder == B_PLAIN_BORDER ? 1 : 0;
}

// Sizes follow BRect, one less than the pixels covered; a width of -1 means there is no label. A
// hidden label view falls through to the text, which SetLabel() emptied when it took the view, so
// it takes no room either.
BSize
BSeparatorView::_LabelSize()
{
	if (fLabelView != NULL && !fLabelView->IsHidden())
		return fLabelView->PreferredSize();
	if (fLabel.Length() == 0)
		return BSize(-1, -1);
	// Text 40.3 wide is rounded up to 41 pixels and gives a width of 40.
	return BSize(ceilf(StringWidth(fLabel.String())) - 1, vkit::LineHeight(this) - 1);
}

// Places the label along the line by the alignment and centres it across. With a gap of 6, bounds
// 199 wide and a label 40 wide, room is 199 - 40 - 22 = 137: the label starts at 11 on the left,
// 148 on the right and 11 + 68 = 79 in the centre. Without a label the frame is invalid, which
// Draw() tests for.
BRect
BSeparatorView::_LabelFrame()
{
	BSize label = _LabelSize();
	if (label.width < 0)
		return BRect(0, 0, -1, -1);
	BRect bounds = Bounds();
	float gap = be_control_look->DefaultLabelSpacing();
	BRect frame(0, 0, label.width, label.height);
	if (fOrientation == B_HORIZONTAL) {
		float room = bounds.Width() - label.width - 2 * (kMinLine + gap);
		float x = kMinLine + gap;
		// Anything but right or left is centred. A negative room counts as 0, so in a view that is
		// too small the label keeps its leading piece of line and runs over the far end.
		if (fAlignment.horizontal == B_ALIGN_RIGHT)
			x += fmaxf(0, room);
		else if (fAlignment.horizontal != B_ALIGN_LEFT)
			x += fmaxf(0, floorf(room / 2));
		frame.OffsetTo(x, floorf((bounds.Height() - label.height) / 2));
	} else {
		float room = bounds.Height() - label.height - 2 * (kMinLine + gap);
		float y = kMinLine + gap;
		if (fAlignment.vertical == B_ALIGN_BOTTOM)
			y += fmaxf(0, room);
		else if (fAlignment.vertical != B_ALIGN_TOP)
			y += fmaxf(0, floorf(room / 2));
		frame.OffsetTo(floorf((bounds.Width() - label.width) / 2), y);
	}
	return frame;
}

void
BSeparatorView::Draw(BRect updateRect)
{
	BRect bounds = Bounds();
	rgb_color base = LowColor();
	// The parent's colour is preferred, so that the separator blends in; the low colour serves
	// when there is no parent or it is transparent.
	if (Parent() != NULL && Parent()->ViewColor() != B_TRANSPARENT_COLOR)
		base = Parent()->ViewColor();
	SetHighColor(base);
	FillRect(updateRect);

	BRect label = _LabelFrame();
	float gap = be_control_look->DefaultLabelSpacing();
	rgb_color dark = tint_color(base, B_DARKEN_2_TINT);
	rgb_color light = tint_color(base, B_LIGHTEN_MAX_TINT);
	float thickness = _Thickness();
	// The line in the middle across, broken where the label stands.
	auto line = [&](float from, float to) {
		// In a view too short for its label, the piece behind the label would end before it
		// starts.
		if (to < from || thickness == 0)
			return;
		if (fOrientation == B_HORIZONTAL) {
			// Height() + 1 is the number of pixels: with 20 rows and a fancy border, y is 9 and
			// the line fills rows 9 and 10.
			float y = floorf((bounds.Height() + 1 - thickness) / 2);
			SetHighColor(fBorder == B_FANCY_BORDER ? dark : vkit::kDarkEdge);
			StrokeLine(BPoint(from, y), BPoint(to, y));
			if (fBorder == B_FANCY_BORDER) {
				SetHighColor(light);
				StrokeLine(BPoint(from, y + 1), BPoint(to, y + 1));
			}
		} else {
			float x = floorf((bounds.Width() + 1 - thickness) / 2);
			SetHighColor(fBorder == B_FANCY_BORDER ? dark : vkit::kDarkEdge);
			StrokeLine(BPoint(x, from), BPoint(x, to));
			if (fBorder == B_FANCY_BORDER) {
				SetHighColor(light);
				StrokeLine(BPoint(x + 1, from), BPoint(x + 1, to));
			}
		}
	};
	bool horizontal = fOrientation == B_HORIZONTAL;
	float end = horizontal ? bounds.right : bounds.bottom;
	if (!label.IsValid()) {
		line(0, end);
	} else {
		// A label at 11 with a gap of 6 ends this piece at 4, which makes pixels 0 to 4, the five
		// of kMinLine.
		line(0, (horizontal ? label.left : label.top) - gap - 1);
		line((horizontal ? label.right : label.bottom) + gap + 1, end);
	}
	// A label view draws itself as a child; only text is drawn here, left-aligned since its frame
	// is already in place.
	if (label.IsValid() && fLabelView == NULL) {
		be_control_look->DrawLabel(this, fLabel.String(), label, updateRect, base, 0,
			BAlignment(B_ALIGN_LEFT, B_ALIGN_VERTICAL_CENTER));
	}
}

void
BSeparatorView::GetPreferredSize(float* width, float* height)
{
	BSize size = PreferredSize();
	if (width != NULL)
		*width = size.width;
	if (height != NULL)
		*height = size.height;
}

// Along the line there is room for the label, a gap on both sides and kMinLine beyond each. A
// label 40 wide with gaps of 6 gives 62, that is 63 pixels: 5 + 6 + 41 + 6 + 5.
BSize
BSeparatorView::MinSize()
{
	BSize label = _LabelSize();
	float gap = be_control_look->DefaultLabelSpacing();
	// Back to a BRect extent, and at least one pixel even without a border.
	float thickness = fmaxf(_Thickness(), 1) - 1;
	BSize size;
	if (label.width < 0) {
		size = fOrientation == B_HORIZONTAL ? BSize(2 * kMinLine - 1, thickness)
											: BSize(thickness, 2 * kMinLine - 1);
	} else if (fOrientation == B_HORIZONTAL) {
		size = BSize(label.width + 2 * (kMinLine + gap), fmaxf(label.height, thickness));
	} else {
		size = BSize(fmaxf(label.width, thickness), label.height + 2 * (kMinLine + gap));
	}
	return BLayoutUtils::ComposeSize(ExplicitMinSize(), size);
}

// Grows without limit along the line but stays at its minimum across it.
BSize
BSeparatorView::MaxSize()
{
	BSize size = MinSize();
	if (fOrientation == B_HORIZONTAL)
		size.width = B_SIZE_UNLIMITED;
	else
		size.height = B_SIZE_UNLIMITED;
	return BLayoutUtils::ComposeSize(ExplicitMaxSize(), size);
}

BSize
BSeparatorView::PreferredSize()
{
	BSize size = MinSize();
	// Some room more along the line than it needs.
	if (fOrientation == B_HORIZONTAL)
		size.width = fmaxf(size.width, 4 * kMinLine + size.width);
	else
		size.height = fmaxf(size.height, 4 * kMinLine + size.height);
	return BLayoutUtils::ComposeSize(ExplicitPreferredSize(), size);
}

// The label view is placed after the base class has done its layout, so the frame from
// _LabelFrame() is the one that stands.
void
BSeparatorView::DoLayout()
{
	BView::DoLayout();
	if (fLabelView == NULL)
		return;
	BRect frame = _LabelFrame();
	fLabelView->MoveTo(frame.LeftTop());
	fLabelView->ResizeTo(frame.Width(), frame.Height());
}

void
BSeparatorView::SetOrientation(orientation orientation)
{
	if (orientation == fOrientation)
		return;
	fOrientation = orientation;
	_Changed();
}

void
BSeparatorView::SetAlignment(const BAlignment& alignment)
{
	if (alignment == fAlignment)
		return;
	fAlignment = alignment;
	_Changed();
}

void
BSeparatorView::SetBorderStyle(border_style border)
{
	if (border == fBorder)
		return;
	fBorder = border;
	_Changed();
}

// Deletes a label view that was set before; to keep that view, take it out with the other
// SetLabel() first.
void
BSeparatorView::SetLabel(const char* label)
{
	if (fLabelView != NULL) {
		BView* view = fLabelView;
		// Cleared before the removal, so that nothing run by RemoveSelf() finds the outgoing view
		// here.
		fLabelView = NULL;
		view->RemoveSelf();
		delete view;
	}
	fLabel = label != NULL ? label : "";
	_Changed();
}

// The separator holds either a view or text, so the text is emptied. Without deletePrevious the
// old view is only detached and belongs to the caller again.
void
BSeparatorView::SetLabel(BView* view, bool deletePrevious)
{
	if (view == fLabelView)
		return;
	if (fLabelView != NULL) {
		fLabelView->RemoveSelf();
		if (deletePrevious)
			delete fLabelView;
	}
	fLabelView = view;
	fLabel = "";
	if (view != NULL) {
		// A view can have only one parent, so it leaves its old one before AddChild().
		if (view->Parent() != NULL)
			view->RemoveSelf();
		AddChild(view);
	}
	_Changed();
}

// The sizes are dropped before the new layout, and the redraw comes last so that it shows the
// label in its new place.
void
BSeparatorView::_Changed()
{
	InvalidateLayout();
	Relayout();
	Invalidate();
}
