/* BAbstractLayout: a layout that keeps its own explicit sizes, alignment, frame and visibility. */

#include <AbstractLayout.h>

#include <LayoutUtils.h>
#include <View.h>

// Answers a layout's size, alignment, frame and visibility questions, taking each answer from one
// of two places. Sizes and alignment set explicitly win over what the Base...() methods return,
// and setting one invalidates the layout. Frame and visibility live in the owner view when there
// is one; fFrame and fVisible serve a layout without an owner, which starts visible with an empty
// frame.
BAbstractLayout::BAbstractLayout() :
	fFrame(0, 0, -1, -1),
	fVisible(true)
{
}

BAbstractLayout::BAbstractLayout(BMessage* from) :
	BAbstractLayout()
{
	(void)from;
}

BAbstractLayout::~BAbstractLayout()
{
}

BSize
BAbstractLayout::MinSize()
{
	return fExplicit.Min(BaseMinSize());
}

BSize
BAbstractLayout::MaxSize()
{
	return fExplicit.Max(BaseMaxSize());
}

BSize
BAbstractLayout::PreferredSize()
{
	return fExplicit.Preferred(BasePreferredSize());
}

BAlignment
BAbstractLayout::Alignment()
{
	return fExplicit.Aligned(BaseAlignment());
}

void
BAbstractLayout::SetExplicitMinSize(BSize size)
{
	fExplicit.min = size;
	InvalidateLayout();
}

void
BAbstractLayout::SetExplicitMaxSize(BSize size)
{
	fExplicit.max = size;
	InvalidateLayout();
}

void
BAbstractLayout::SetExplicitPreferredSize(BSize size)
{
	fExplicit.preferred = size;
	InvalidateLayout();
}

void
BAbstractLayout::SetExplicitAlignment(BAlignment alignment)
{
	fExplicit.alignment = alignment;
	InvalidateLayout();
}

BSize
BAbstractLayout::BaseMinSize()
{
	return BSize(0, 0);
}

BSize
BAbstractLayout::BaseMaxSize()
{
	return BSize(B_SIZE_UNLIMITED, B_SIZE_UNLIMITED);
}

BSize
BAbstractLayout::BasePreferredSize()
{
	return BSize(0, 0);
}

BAlignment
BAbstractLayout::BaseAlignment()
{
	return BAlignment(B_ALIGN_USE_FULL_WIDTH, B_ALIGN_USE_FULL_HEIGHT);
}

BRect
BAbstractLayout::Frame()
{
	if (Owner() != NULL)
		return Owner()->Frame();
	return fFrame;
}

void
BAbstractLayout::SetFrame(BRect frame)
{
	if (Owner() != NULL) {
		Owner()->MoveTo(frame.LeftTop());
		Owner()->ResizeTo(frame.Width(), frame.Height());
		return;
	}
	// An unchanged frame stops here, so setting the same one again asks for no new layout.
	if (frame == fFrame)
		return;
	fFrame = frame;
	RequireLayout();
}

bool
BAbstractLayout::IsVisible()
{
	// Passing the view itself as the onlooker leaves its ancestors out: the answer is whether this
	// view was hidden, not whether it can be seen.
	if (Owner() != NULL)
		return !Owner()->IsHidden(Owner());
	return fVisible;
}

void
BAbstractLayout::SetVisible(bool visible)
{
	if (Owner() != NULL) {
		// Hide() and Show() nest on a view, so a repeated Hide() would need as many Show() calls
		// to undo. Calling them on a real change avoids that.
		if (visible != IsVisible()) {
			if (visible)
				Owner()->Show();
			else
				Owner()->Hide();
		}
		return;
	}
	if (fVisible == visible)
		return;
	fVisible = visible;
	// Items count as shown only if everything above this layout is visible too.
	_TellItemsShown(visible && AncestorsVisible());
	InvalidateLayout();
}

status_t
BAbstractLayout::Archive(BMessage* into, bool deep) const
{
	return BLayout::Archive(into, deep);
}

void
BAbstractLayout::OwnerChanged(BView* was)
{
	BLayout::OwnerChanged(was);
}

void
BAbstractLayout::AncestorVisibilityChanged(bool shown)
{
	BLayout::AncestorVisibilityChanged(shown);
}
